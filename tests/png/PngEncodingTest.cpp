// The encoder: colour rows turned into the file's order, the filters and their choice per
// row, IDAT chunk sizes, the header's 2-bit rule, 16-bit samples, and a compressor that
// refuses to start.
#include "SampleChecks.h"

#include "png/chunks/PngHeaderChunk.h"
#include "png/codec/PngExceptions.h"
#include "png/image/PngRgbOrder.h"
#include "png/image/PngRowFilters.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace fixture;

namespace {

// The filter-type byte of every row of a sequential picture's image data.
std::vector<int> RowFilterTypes(const std::string& file, std::size_t rowLength, int rows) {
    std::string data = ImageDataOf(file);
    std::vector<int> types;
    for (int y = 0; y < rows; ++y) types.push_back(std::uint8_t(data.at(std::size_t(y) * (rowLength + 1))));
    return types;
}

// Rows of noise and of a few extreme levels (where Paeth's distances tie and
// reach their largest), as long as every split into sixteen-byte blocks and
// a tail needs.
std::vector<std::vector<std::uint8_t>> FilterTestRows(std::size_t n, std::uint32_t seed) {
    static constexpr std::uint8_t kLevels[] = {0, 1, 127, 128, 254, 255};
    std::vector<std::uint8_t> noise(n), levels(n);
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise[i] = std::uint8_t(seed >> 24);
        levels[i] = kLevels[(seed >> 8) % std::size(kLevels)];
    }
    return {noise, levels};
}

std::vector<std::size_t> FilterTestLengths(std::size_t stride) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 50; ++n) lengths.push_back(n);
    for (std::size_t n : {16 * stride - 1, 16 * stride, 16 * stride + 1, 97 * stride, 97 * stride + 5})
        lengths.push_back(n);
    return lengths;
}

// Each filter as its definition gives it, a byte at a time.
std::uint8_t FilteredByte(TPngFilter filter, const std::vector<std::uint8_t>& row,
                          const std::vector<std::uint8_t>& previous, std::size_t i, std::size_t stride) {
    const int left = i >= stride ? row[i - stride] : 0;
    const int upperLeft = i >= stride ? previous[i - stride] : 0;
    switch (filter) {
        case pfSub: return std::uint8_t(row[i] - left);
        case pfUp: return std::uint8_t(row[i] - previous[i]);
        case pfAverage: return std::uint8_t(row[i] - (left + previous[i]) / 2);
        case pfPaeth: return std::uint8_t(row[i] - PaethPredictor(left, previous[i], upperLeft));
        default: return row[i];
    }
}

TEST(EncodeFilters, EachFilterGivesTheBytesOfItsDefinitionAndWritesNothingPastTheRow) {
    constexpr std::uint8_t kUntouched = 0xA5;
    constexpr std::size_t kGuardBytes = 16;
    for (std::size_t stride : {1, 2, 3, 4, 6, 8})
        for (std::size_t n : FilterTestLengths(stride)) {
            const auto rows = FilterTestRows(n, std::uint32_t(stride * 1000 + n));
            const auto above = FilterTestRows(n, std::uint32_t(stride * 1000 + n + 7));
            for (std::size_t kind = 0; kind < rows.size(); ++kind)
                for (TPngFilter filter : {pfNone, pfSub, pfUp, pfAverage, pfPaeth}) {
                    SCOPED_TRACE("stride " + std::to_string(stride) + ", " + std::to_string(n) + " bytes, rows " +
                                 std::to_string(kind) + ", filter " + std::to_string(int(filter)));
                    const auto& row = rows[kind];
                    const auto& previous = above[kind];
                    std::vector<std::uint8_t> expected(n + kGuardBytes, kUntouched);
                    for (std::size_t i = 0; i < n; ++i) expected[i] = FilteredByte(filter, row, previous, i, stride);
                    std::vector<std::uint8_t> out(n + kGuardBytes, kUntouched);
                    ApplyRowFilter(filter, row.data(), previous.data(), out.data(), n, stride);
                    ASSERT_EQ(out, expected);
                }
        }
}

// Bitmap rows (blue, green, red, and an alpha plane) turned into the file's
// order, alone and Sub-filtered in the same pass, against the byte-by-byte
// definitions, over every split into vector blocks and a tail. The inputs
// are exactly as long as their pixels, so that a read past them shows in
// the sanitizer build.
TEST(EncodeRows, ColourRowsAreTurnedAndSubFilteredByTheirDefinition) {
    constexpr std::uint8_t kUntouched = 0xA5;
    constexpr std::size_t kGuardBytes = 16;
    std::vector<std::size_t> counts;
    for (std::size_t count = 0; count <= 40; ++count) counts.push_back(count);
    for (std::size_t count : {95, 96, 97, 1920}) counts.push_back(count);
    for (bool withAlpha : {false, true})
        for (std::size_t count : counts)
            for (std::size_t kind = 0; kind < 2; ++kind) {
                SCOPED_TRACE(std::string(withAlpha ? "RGBA, " : "RGB, ") + std::to_string(count) + " pixels, rows " +
                             std::to_string(kind));
                const std::size_t stride = withAlpha ? 4 : 3;
                const std::vector<std::uint8_t> bgr = FilterTestRows(3 * count, std::uint32_t(count))[kind];
                const std::vector<std::uint8_t> alpha = FilterTestRows(count, std::uint32_t(count + 7))[kind];
                std::vector<std::uint8_t> turned(stride * count);
                for (std::size_t x = 0; x < count; ++x) {
                    for (std::size_t c = 0; c < 3; ++c) turned[stride * x + c] = bgr[3 * x + 2 - c];
                    if (withAlpha) turned[stride * x + 3] = alpha[x];
                }
                std::vector<std::uint8_t> expected(turned.size() + kGuardBytes, kUntouched);
                std::copy(turned.begin(), turned.end(), expected.begin());
                std::vector<std::uint8_t> out(expected.size(), kUntouched);
                if (withAlpha) ReverseRgbPixelsAddingAlpha(bgr.data(), alpha.data(), out.data(), count);
                else ReverseRgbPixels(bgr.data(), out.data(), count);
                ASSERT_EQ(out, expected);

                const std::vector<std::uint8_t> noRowAbove(turned.size());
                for (std::size_t i = 0; i < turned.size(); ++i)
                    expected[i] = FilteredByte(pfSub, turned, noRowAbove, i, stride);
                std::fill(out.begin(), out.end(), kUntouched);
                if (withAlpha) ReverseRgbPixelsAddingAlphaSubFiltered(bgr.data(), alpha.data(), out.data(), count);
                else ReverseRgbPixelsSubFiltered(bgr.data(), out.data(), count);
                ASSERT_EQ(out, expected);
            }
}

TEST(EncodeFilters, RepeatedBytesAreCountedOverEveryLength) {
    for (std::size_t n : FilterTestLengths(3))
        for (const auto& bytes : FilterTestRows(n, std::uint32_t(n))) {
            SCOPED_TRACE(std::to_string(n) + " bytes");
            std::size_t expected = 0;
            for (std::size_t j = 2; j < n; ++j) expected += bytes[j] == bytes[j - 1] || bytes[j] == bytes[j - 2];
            ASSERT_EQ(RepeatedByteCount(bytes.data(), n), expected);
        }
}

TEST(EncodeFilters, ASetOfOneFilterIsUsedOnEveryRow) {
    TSampleImage image{16, 6, 2, 8};
    for (int filter = 0; filter <= 4; ++filter) {
        auto picture = Load(image.File(false));
        picture->RowFilters = TFilterSet(1u << filter);
        EXPECT_EQ(RowFilterTypes(Save(*picture), 48, 6), std::vector<int>(6, filter)) << "filter " << filter;
    }
}

TEST(EncodeFilters, TheDefaultIsSubOnEveryRow) {
    auto picture = Load(TSampleImage{16, 6, 6, 8}.File(false));
    EXPECT_EQ(RowFilterTypes(Save(*picture), 64, 6), std::vector<int>(6, 1));
}

// With a choice, the filter whose output repeats most bytes wins; ties go to the lower number.
TEST(EncodeFilters, ChoiceCountsRepeatedBytes) {
    struct Case {
        const char* Name;
        std::string Row, Previous;
        TFilterSet Filters;
        TPngFilter Expected;
    };
    const std::string zeros(9, '\0');
    const Case cases[] = {
        // A ramp: Sub gives 1 1 1 ..., the raw row repeats nothing.
        {"ramp prefers Sub", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), zeros, TFilterSet(0b00011), pfSub},
        // Noise-like bytes that repeat as they are and not after Sub.
        {"repeats prefer None", Bytes({5, 5, 9, 9, 2, 2, 7, 7, 3}), zeros, TFilterSet(0b00011), pfNone},
        // Sub and Paeth give the same bytes against a zero row: the lower one wins.
        {"tie goes to Sub", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), zeros, TFilterSet(0b10010), pfSub},
        // Same as the row above: Up gives all zeros.
        {"copy of the row above prefers Up", Bytes({1, 9, 3, 7, 5, 2, 8, 4, 6}), Bytes({1, 9, 3, 7, 5, 2, 8, 4, 6}),
         TFilterSet(0b00110), pfUp},
        // Fewer than 3 bytes score nothing: filter 0 even though None is not allowed.
        {"short row falls back to None", Bytes({1, 2}), Bytes({0, 0}), TFilterSet(0b00110), pfNone},
        {"only Paeth", Bytes({5, 5, 9, 9, 2, 2, 7, 7, 3}), zeros, TFilterSet(0b10000), pfPaeth},
        {"empty set", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), zeros, TFilterSet(), pfNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::array<std::vector<std::uint8_t>, 5> storage;
        std::array<std::uint8_t*, 5> buffers{};
        for (std::size_t f = pfSub; f <= pfPaeth; ++f) {
            storage[f].assign(c.Row.size(), 0);
            buffers[f] = storage[f].data();
        }
        auto row = reinterpret_cast<const std::uint8_t*>(c.Row.data());
        auto previous = reinterpret_cast<const std::uint8_t*>(c.Previous.data());
        EXPECT_EQ(TPngImageEncoder::ChooseRowFilter(c.Filters, row, previous, buffers, c.Row.size(), 1), c.Expected);
    }
}

// Noise does not compress: about 180 000 bytes of image data, for a
// 300 × 200 RGB picture, every row with filter None.
std::string NoiseImageData() {
    std::string raw;
    std::uint32_t state = 12345;
    for (int y = 0; y < 200; ++y) {
        raw += '\0';
        for (int i = 0; i < 900; ++i) {
            state = state * 1103515245u + 12345u;
            raw += char(state >> 24);
        }
    }
    return raw;
}

std::string IdatBytesOf(const std::string& file) {
    std::string compressed;
    for (const auto& c : Chunks(file))
        if (c.Type == "IDAT") compressed += c.Data;
    return compressed;
}

std::vector<std::size_t> IdatSizesOf(const std::string& file) {
    std::vector<std::size_t> sizes;
    for (const auto& c : Chunks(file))
        if (c.Type == "IDAT") sizes.push_back(c.Data.size());
    return sizes;
}

// The filtered rows as zlib itself writes them at the level with its
// default settings, frame included, given a row at a time and written into
// room of the encoder's chunk size that is handed on only when full: stored
// blocks (level 0) follow how the input and the room come.
std::string ZlibStream(const std::string& raw, std::size_t rowBytes, int level) {
    constexpr std::size_t kRoom = 65535;
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, level), Z_OK);
    std::string out, room(kRoom, '\0');
    z.next_out = reinterpret_cast<Bytef*>(room.data());
    z.avail_out = uInt(kRoom);
    const auto handOn = [&] {
        out.append(room.data(), kRoom - z.avail_out);
        z.next_out = reinterpret_cast<Bytef*>(room.data());
        z.avail_out = uInt(kRoom);
    };
    for (std::size_t at = 0; at < raw.size(); at += rowBytes) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data() + at));
        z.avail_in = uInt(std::min(rowBytes, raw.size() - at));
        while (z.avail_in > 0) {
            EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
            if (z.avail_out == 0) handOn();
        }
    }
    int result;
    while ((result = deflate(&z, Z_FINISH)) == Z_OK) handOn();
    EXPECT_EQ(result, Z_STREAM_END);
    handOn();
    deflateEnd(&z);
    return out;
}

// The encoder writes zlib's frame and checksum itself: the bytes must still
// be zlib's own at every level, with and without a filter, and the chunks
// must cut them where the maximum size says, the frame's last bytes included.
TEST(EncodeChunks, TheImageDataIsTheStreamZlibWritesCutAtTheMaximumSize) {
    constexpr std::size_t kRowBytes = 1 + 300 * 3;
    const std::string raw = NoiseImageData();
    auto picture = Load(File({Ihdr(300, 200, 8, 2), Chunk("IDAT", Deflate(raw)), Iend()}));
    for (int level = 0; level <= 9; ++level)
        for (TPngFilter filter : {pfNone, pfSub}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", filter " + std::to_string(int(filter)));
            picture->DeflateLevel = std::uint8_t(level);
            picture->RowFilters = TFilterSet(1u << filter);
            picture->SetMaxDataChunkSize(65535);
            const std::string saved = Save(*picture);
            const std::string expected = ZlibStream(ImageDataOf(saved), kRowBytes, level);
            EXPECT_EQ(IdatBytesOf(saved), expected);
            // Stored blocks would change with the room; the others keep their bytes.
            if (level == 0 || expected.size() <= 65535 + 4) continue;
            // The last chunk holding all of the checksum, a part of it, or nothing past a full chunk.
            for (std::size_t tail : {0, 1, 2, 4}) {
                picture->SetMaxDataChunkSize(std::int32_t(expected.size() - tail));
                const std::string cut = Save(*picture);
                EXPECT_EQ(IdatBytesOf(cut), expected);
                const std::vector<std::size_t> sizes =
                    tail == 0 ? std::vector<std::size_t>{expected.size()}
                              : std::vector<std::size_t>{expected.size() - tail, tail};
                EXPECT_EQ(IdatSizesOf(cut), sizes) << "tail " << tail;
            }
        }
}

// Every picture, small or large, filtered or not, is deflated with zlib's
// own window, hash table and strategy: the stream is the one zlib writes at
// the level with its defaults, and reads back with the same pixels.
TEST(EncodeChunks, EveryPictureIsDeflatedWithZlibsDefaults) {
    struct Case {
        TSampleImage Image;
        bool Interlaced;
        TPngFilter Filter;
    };
    const Case cases[] = {
        {{249, 1, 0, 8}, false, pfSub},   {{15, 15, 0, 8}, true, pfSub},    {{16, 16, 2, 8}, false, pfPaeth},
        {{100, 50, 2, 8}, false, pfSub},  {{100, 50, 6, 8}, false, pfNone}, {{120, 100, 2, 8}, false, pfUp},
    };
    constexpr int kLevel = 7;
    constexpr int kWindowInfoShift = 4, kWindowInfoBase = 8, kLargestWindowBits = 15;
    for (const auto& [image, interlaced, filter] : cases) {
        SCOPED_TRACE(FormatName(image, interlaced) + " " + std::to_string(image.Width) + "x" +
                     std::to_string(image.Height));
        auto picture = Load(image.File(interlaced));
        picture->DeflateLevel = kLevel;
        picture->RowFilters = TFilterSet(1u << filter);
        const std::string saved = Save(*picture);
        const std::string compressed = IdatBytesOf(saved);
        ASSERT_FALSE(compressed.empty());
        EXPECT_EQ((std::uint8_t(compressed[0]) >> kWindowInfoShift) + kWindowInfoBase, kLargestWindowBits);
        const std::string raw = ImageDataOf(saved);
        EXPECT_EQ(compressed, ZlibStream(raw, raw.size(), kLevel));
        ExpectPixelsOf(*Load(saved), image);
    }
}

TEST(EncodeChunks, CompressedDataIsCutIntoChunksOfTheMaximumSize) {
    const std::string raw = NoiseImageData();
    auto picture = Load(File({Ihdr(300, 200, 8, 2), Chunk("IDAT", Deflate(raw)), Iend()}));
    picture->RowFilters = TFilterSet(1u << pfNone);

    std::string saved = Save(*picture);
    const std::vector<std::size_t> sizes = IdatSizesOf(saved);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], 65535u);
    EXPECT_EQ(sizes[1], 65535u);
    EXPECT_GT(sizes[2], 0u);
    EXPECT_EQ(ImageDataOf(saved), raw);

    picture->SetMaxDataChunkSize(1000000);
    auto chunks = Chunks(Save(*picture));
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](const auto& c) { return c.Type == "IDAT"; }), 1);
}

TEST(EncodeHeader, TwoBitPicturesAreWrittenWithFourBits) {
    for (int type : {0, 3}) {
        TSampleImage image{7, 3, type, 2};
        auto picture = Load(image.File(false));
        auto chunks = Chunks(Save(*picture));
        ASSERT_EQ(chunks[0].Type, "IHDR");
        EXPECT_EQ(chunks[0].Data[8], 4);
        EXPECT_EQ(picture->HeaderChunk().BitDepth, 4);
        EXPECT_EQ(picture->HeaderChunk().Image.BitsPerPixel(), 4);
        if (type == 3) {
            ASSERT_EQ(chunks[1].Type, "PLTE");
            EXPECT_EQ(chunks[1].Data.size(), 4u * 3);
        }
    }
}

// The low bytes the decoder kept are written back; the low byte of alpha, not
// kept, is written as its high byte so that opaque stays 0xFFFF.
TEST(EncodeSamples, SixteenBitSamplesKeepBothBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {Ihdr(2, 1, 16, 0) + Chunk("IDAT", Deflate(Bytes({0, 0x12, 0xAB, 0xFE, 0x01}))),
         Bytes({0, 0x12, 0xAB, 0xFE, 0x01})},
        {Ihdr(1, 1, 16, 2) + Chunk("IDAT", Deflate(Bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}))),
         Bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})},
        {Ihdr(1, 1, 16, 4) + Chunk("IDAT", Deflate(Bytes({0, 0x12, 0x34, 0xFF, 0xFF}))), Bytes({0, 0x12, 0x34, 0xFF, 0xFF})},
        {Ihdr(1, 1, 16, 6) + Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3, 4, 5, 6, 0x80, 0x7F}))),
         Bytes({0, 1, 2, 3, 4, 5, 6, 0x80, 0x80})},
    };
    for (const auto& [chunks, written] : cases) {
        auto picture = Load(Signature() + chunks + Iend());
        picture->RowFilters = TFilterSet(1u << pfNone);
        EXPECT_EQ(ImageDataOf(Save(*picture)), written);
    }
}

TEST(EncodeFailure, ACompressorThatCannotStartStopsTheSave) {
    auto picture = Load(TSampleImage{4, 4, 2, 8}.File(false));
    picture->DeflateLevel = 10;
    TStringStream stream;
    try {
        picture->SaveToStream(stream);
        ADD_FAILURE() << "saved with an invalid level";
    } catch (const EPNGZLIBError& e) {
        EXPECT_EQ(e.Message(), "Сжатые данные изображения PNG не обработаны.\r\n Причина: ошибка потока (-2)");
    }
    EXPECT_LT(stream.Bytes().size(), 100u);
}

}  // namespace
