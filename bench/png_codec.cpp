// module: png PNG::PNG
// Decoding and encoding two 1920 × 1080 pictures with the codec and with the
// reference PNG library at the same settings (filter Sub on every row,
// deflate level 7): a screen-like RGBA one (picture:0) and an RGB one with a
// camera photo's noise (picture:1). The last lines give the codec's CPU time over the reference's.
// Both deflate the same rows with the same settings into the same deflate stream, so on a
// busy machine the ratio follows the load more than the code: there
// --benchmark_enable_random_interleaving=true runs their repetitions in turn.
#include "PngBenchPictures.h"

#include "png/PngPicture.h"
#include "ui/core/MemoryStream.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace png_bench;

// The share of a picture's bytes after the Sub filter that lie 4 or more
// from zero: a camera photo's is most of them.
double FilteredFarFromZero(PictureKind kind, const std::vector<std::uint8_t>& pixels) {
    constexpr int kNear = 4;
    const std::size_t rowBytes = std::size_t(Width) * std::size_t(ChannelsOf(kind));
    const std::size_t step = std::size_t(ChannelsOf(kind));
    std::size_t far = 0;
    for (std::size_t row = 0; row < std::size_t(Height); ++row)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::uint8_t* b = &pixels[row * rowBytes];
            const auto d = std::int8_t(std::uint8_t(b[i] - (i >= step ? b[i - step] : 0)));
            far += std::abs(int(d)) >= kNear;
        }
    return double(far) / double(rowBytes * std::size_t(Height));
}

struct MemoryWriter {
    std::string bytes;
    static void Write(png_structp png, png_bytep data, png_size_t length) {
        static_cast<MemoryWriter*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<char*>(data), length);
    }
    static void Flush(png_structp) {}
};

std::string ReferenceEncode(const std::vector<std::uint8_t>& pixels, PictureKind kind) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryWriter writer;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("reference encoder failed");
    }
    png_set_write_fn(png, &writer, MemoryWriter::Write, MemoryWriter::Flush);
    png_set_IHDR(png, info, Width, Height, 8, kind == kScreen ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_compression_level(png, 7);
    png_write_info(png, info);
    const std::size_t rowBytes = std::size_t(Width) * std::size_t(ChannelsOf(kind));
    for (int y = 0; y < Height; ++y) png_write_row(png, &pixels[std::size_t(y) * rowBytes]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return writer.bytes;
}

void ReferenceDecode(const std::string& file, PictureKind kind, std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw std::runtime_error("reference decoder failed");
    image.format = kind == kScreen ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        throw std::runtime_error("reference decoder failed");
}


// The same picture as a file, written by the reference library.
const std::string& PictureFile(PictureKind kind) {
    static const std::array<std::string, kPictureKinds> files{ReferenceEncode(Pixels(kScreen), kScreen),
                                                              ReferenceEncode(Pixels(kPhoto), kPhoto)};
    return files[kind];
}

PictureKind KindOf(const benchmark::State& state) { return PictureKind(state.range(0)); }

std::int64_t PixelBytes(const benchmark::State& state) {
    return std::int64_t(state.iterations()) * Width * Height * ChannelsOf(KindOf(state));
}

void BM_Decode_Codec(benchmark::State& state) {
    for (auto _ : state) {
        TPngPicture picture;
        TStringStream stream(PictureFile(KindOf(state)));
        picture.LoadFromStream(stream);
        benchmark::DoNotOptimize(picture.RowAddress(0));
    }
    state.SetBytesProcessed(PixelBytes(state));
}
BENCHMARK(BM_Decode_Codec)->ArgName("picture")->DenseRange(0, kPictureKinds - 1)->Unit(benchmark::kMillisecond);

void BM_Decode_Reference(benchmark::State& state) {
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        ReferenceDecode(PictureFile(KindOf(state)), KindOf(state), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(PixelBytes(state));
}
BENCHMARK(BM_Decode_Reference)->ArgName("picture")->DenseRange(0, kPictureKinds - 1)->Unit(benchmark::kMillisecond);

void BM_Encode_Codec(benchmark::State& state) {
    TPngPicture picture;
    TStringStream input(PictureFile(KindOf(state)));
    picture.LoadFromStream(input);
    std::size_t size = 0;
    for (auto _ : state) {
        TMemoryStream output;
        picture.SaveToStream(output);
        size = std::size_t(output.Size());
    }
    state.counters["file_bytes"] = double(size);
    state.SetBytesProcessed(PixelBytes(state));
}
BENCHMARK(BM_Encode_Codec)->ArgName("picture")->DenseRange(0, kPictureKinds - 1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Encode_Reference(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) size = ReferenceEncode(Pixels(KindOf(state)), KindOf(state)).size();
    state.counters["file_bytes"] = double(size);
    state.SetBytesProcessed(PixelBytes(state));
}
BENCHMARK(BM_Encode_Reference)->ArgName("picture")->DenseRange(0, kPictureKinds - 1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Keeps each run's time per iteration so that the ratios can be printed after.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median of them.
        for (const auto& run : runs) {
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration && !medians_.contains(name))
                times_[name] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedCPUTime();
                medians_.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const std::string& codec, const std::string& reference) const {
        auto c = times_.find(codec), r = times_.find(reference);
        if (c == times_.end() || r == times_.end() || r->second <= 0) return;
        std::printf("%s: codec / reference CPU time = %.2f\n", what, c->second / r->second);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PictureFile(kScreen);  // both made once before timing starts
    std::printf("filtered bytes 4 or more from zero: screen %.0f %%, photo %.0f %%\n",
                100 * FilteredFarFromZero(kScreen, Pixels(kScreen)), 100 * FilteredFarFromZero(kPhoto, Pixels(kPhoto)));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, args] : {std::pair{"1920x1080 RGBA screen", "picture:0"}, std::pair{"1920x1080 RGB photo", "picture:1"}}) {
        reporter.PrintRatio((std::string("decode ") + name).c_str(), std::string("BM_Decode_Codec/") + args,
                            std::string("BM_Decode_Reference/") + args);
        reporter.PrintRatio((std::string("encode ") + name).c_str(), std::string("BM_Encode_Codec/") + args,
                            std::string("BM_Encode_Reference/") + args);
    }
    benchmark::Shutdown();
    return 0;
}
