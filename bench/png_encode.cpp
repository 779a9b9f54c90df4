// module: png
// Saving the two 1920 × 1080 pictures of the PNG benchmarks with the codec
// at its settings (filter Sub on every row, deflate level 7): the time and
// the bytes of the file written (file_bytes). The pictures reach the codec
// as files of unfiltered rows that zlib deflated.
#include "PngBenchPictures.h"

#include "png/PngPicture.h"
#include "ui/core/MemoryStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace png_bench;

// Wraps the shared pictures' raw pixels in hand-built PNG files, loads each into the codec once,
// and times saving it again. Building and loading stay outside the timed loop, so the settings
// used for the input file don't count towards the encoding time.
constexpr int kBitDepth = 8;
constexpr int kColorTypeRgb = 2, kColorTypeRgbAlpha = 6;

std::string BigEndian32(std::uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

std::string Chunk(std::string_view type, std::string_view data) {
    // Type and data are joined first because the checksum runs over both, while the length written
    // in front counts the data alone.
    const std::string typeAndData = std::string(type) + std::string(data);
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), uInt(typeAndData.size())));
    return BigEndian32(std::uint32_t(data.size())) + typeAndData + BigEndian32(crc);
}

std::string FileOf(PictureKind kind) {
    const std::vector<std::uint8_t>& pixels = Pixels(kind);
    const std::size_t rowBytes = std::size_t(Width) * std::size_t(ChannelsOf(kind));
    std::string rows;
    for (std::size_t y = 0; y < std::size_t(Height); ++y) {
        rows.push_back('\0');  // filter None
        rows.append(reinterpret_cast<const char*>(&pixels[y * rowBytes]), rowBytes);
    }
    uLongf size = compressBound(uLong(rows.size()));
    std::string deflated(size, '\0');
    // The fastest level will do, since this stream is merely input for the load before timing.
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), Z_BEST_SPEED);
    // compress2 has put the real length into size; the unused rest of the bound must not reach
    // IDAT.
    deflated.resize(size);
    const std::string header = BigEndian32(Width) + BigEndian32(Height) +
                               std::string{char(kBitDepth), char(kind == kScreen ? kColorTypeRgbAlpha : kColorTypeRgb),
                                           '\0', '\0', '\0'};
    // The length 8 takes exactly the signature's bytes from the literal.
    return std::string("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", deflated) + Chunk("IEND", "");
}

void BM_Encode(benchmark::State& state) {
    const auto kind = PictureKind(state.range(0));
    TPngPicture picture;
    TStringStream input(FileOf(kind));
    picture.LoadFromStream(input);
    std::size_t size = 0;
    for (auto _ : state) {
        TMemoryStream output;
        picture.SaveToStream(output);
        size = std::size_t(output.Size());
    }
    state.counters["file_bytes"] = double(size);
    // Throughput counts unpacked pixels, not file bytes: 1920 * 1080 * 4 = 8,294,400 a save for
    // the RGBA picture and 6,220,800 for the RGB one.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Width * Height * ChannelsOf(kind));
}
BENCHMARK(BM_Encode)->ArgName("picture")->DenseRange(0, kPictureKinds - 1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
