/*
 * Feeds PNG files built in memory to TPNGGraphic and compares the picture, its properties or its
 * error with values worked out here. A TSampleImage holds the samples; RawImageData turns them
 * into filtered rows, Deflated packs these, and Chunk and MakePng wrap them into a file. Tests
 * that need a cut, a wrong checksum or an unusual header put the chunks together by hand. Pixels
 * are read back as 0xAARRGGBB, row after row, and failed loads are compared as class name and
 * message.
 */
#include "PngFixtures.h"

#include "skin/core/png/PngGraphic.h"
#include "skin/core/png/SkinPngErrors.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/display/Display.h"
#include "ui/controls/Image.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/ImagePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// WriteBuffer leaves the stream behind the last byte, so it is rewound before loading. Exceptions
// pass through to the caller, and the picture keeps whatever state the load left it in.
void Load(TPNGGraphic& picture, const TBytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    picture.LoadFromStream(stream);
}

// Gives the class name and message joined by a colon, or an empty string when the load succeeds,
// so one comparison covers both outcomes. The picture is dropped, so tests that look at a
// half-loaded one call Load themselves.
std::string LoadError(const TBytes& bytes) {
    TPNGGraphic picture;
    try {
        Load(picture, bytes);
    } catch (const Exception& e) {
        return std::string(e.ClassName()) + ": " + e.Message();
    }
    return "";
}

// The pixel at x, y is found at index y * width + x.
TPixels SkinPngReaderPixelsOf(TPNGGraphic& picture) { return ReadPixels(picture, TRect(0, 0, picture.Width(), picture.Height())); }

// Integer division rounds down: 257 * 255 / 65535 is exactly 1, while 256 falls just short and
// gives 0. Samples of any other depth come back unchanged, so shallow grey has to be widened by
// the caller.
std::uint32_t Eight(std::uint32_t sample, int depth) { return depth == 16 ? sample * 255 / 65535 : sample; }

// The 0xAARRGGBB pixel a decoded sample image should show.
std::uint32_t SkinPngReaderExpected(const TSampleImage& image, int x, int y, const TBytes& palette) {
    int d = image.Depth;
    auto opaque = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; };
    switch (image.ColorType) {
        case 0: {
            // Spreads the sample over 0 to 255. At depth 2 the divisor is 3, so sample 1 becomes
            // 85; at depth 8 it is 255 and the value stays.
            std::uint32_t v = d == 16 ? Eight(image.At(x, y, 0), 16) : image.At(x, y, 0) * 255 / ((1u << d) - 1);
            return opaque(v, v, v);
        }
        case 2: return opaque(Eight(image.At(x, y, 0), d), Eight(image.At(x, y, 1), d), Eight(image.At(x, y, 2), d));
        case 3: {
            // The sample is a palette index, and each palette entry takes three bytes. Only this
            // colour type reads the palette, so callers may pass an empty one for the others.
            std::size_t i = image.At(x, y, 0) * 3;
            return opaque(palette[i], palette[i + 1], palette[i + 2]);
        }
        // Grey with alpha is expected to be opaque: the alpha sample is left out, in line with the
        // 8-bit picture format this type is loaded into.
        case 4: {
            std::uint32_t v = Eight(image.At(x, y, 0), d);
            return opaque(v, v, v);
        }
        // Colour type 6 is left: red, green, blue and alpha samples, of which alpha is the fourth
        // in the file but the top byte of the pixel.
        default:
            return (Eight(image.At(x, y, 3), d) << 24) | (Eight(image.At(x, y, 0), d) << 16) |
                   (Eight(image.At(x, y, 1), d) << 8) | Eight(image.At(x, y, 2), d);
    }
}

// Each pair of colour type and depth is loaded plain and interlaced and must give the same pixels.
// Two-bit samples end up in a 4-bit picture and 16-bit ones in a format with 8 bits per sample. At
// 11 by 9 pixels each of the seven interlace passes has something to carry, and rows of 1-bit
// samples end inside a byte.
TEST(SkinPngReader, EveryColourTypeAndDepthPlainAndInterlaced) {
    struct Case {
        int ColorType, Depth;
        TPixelFormat Format;
    };
    const Case cases[] = {
        {0, 1, TPixelFormat::pf1bit},  {0, 2, TPixelFormat::pf4bit},  {0, 4, TPixelFormat::pf4bit},
        {0, 8, TPixelFormat::pf8bit},  {0, 16, TPixelFormat::pf8bit}, {2, 8, TPixelFormat::pf24bit},
        {2, 16, TPixelFormat::pf24bit}, {3, 1, TPixelFormat::pf1bit}, {3, 2, TPixelFormat::pf4bit},
        {3, 4, TPixelFormat::pf4bit},  {3, 8, TPixelFormat::pf8bit},  {4, 8, TPixelFormat::pf8bit},
        {4, 16, TPixelFormat::pf8bit}, {6, 8, TPixelFormat::pf32bit}, {6, 16, TPixelFormat::pf32bit},
    };
    for (const Case& c : cases) {
        for (bool interlaced : {false, true}) {
            TSampleImage image = PatternImage(11, 9, c.ColorType, c.Depth);
            TBytes palette;
            std::vector<TBytes> before;
            if (c.ColorType == 3) {
                // One entry for each value the depth can express. The cast wraps at 256, which
                // keeps the colours spread out; entry 0 is 7, 98, 189.
                for (int i = 0; i < (1 << c.Depth); ++i)
                    for (int k = 0; k < 3; ++k) palette.push_back(std::uint8_t(i * 53 + k * 91 + 7));
                before.push_back(Chunk("PLTE", palette));
            }
            TPNGGraphic picture;
            Load(picture, MakePng(image, interlaced, before));
            SCOPED_TRACE(::testing::Message() << "type " << c.ColorType << " depth " << c.Depth << " interlaced "
                                              << interlaced);
            ASSERT_EQ(picture.Width(), 11);
            ASSERT_EQ(picture.Height(), 9);
            EXPECT_EQ(picture.PixelFormat(), c.Format);
            EXPECT_EQ(picture.ImageProperties().Interlaced, interlaced);
            TPixels pixels = SkinPngReaderPixelsOf(picture);
            int wrong = 0;
            // Only the first three wrong pixels are reported, so a broken format does not flood
            // the log; the first of them already fails the test.
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 11; ++x)
                    if (pixels[std::size_t(y * 11 + x)] != SkinPngReaderExpected(image, x, y, palette) && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixels[std::size_t(y * 11 + x)]
                                      << " expected " << SkinPngReaderExpected(image, x, y, palette);
        }
    }
}

TEST(SkinPngReader, SixteenBitSamplesAreScaledDown) {
    // Width, height, colour type and depth come first, then the samples: three pixels with red,
    // green and blue each.
    TSampleImage image{3, 1, 2, 16, {65535, 257, 256, 256, 65535, 257, 257, 256, 65535}};
    TPNGGraphic picture;
    Load(picture, MakePng(image, false));
    ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
    auto* row = static_cast<std::uint8_t*>(picture.ScanLine(0));
    // Blue, green, red per pixel: 65535 gives 255, 257 gives 1, 256 gives 0.
    EXPECT_EQ(TBytes(row, row + 9), (TBytes{0, 1, 255, 1, 255, 0, 255, 0, 1}));
}

// Samples 0 to 3 become the indices 0, 5, 10 and 15, two to a byte with the left pixel in the high
// half: 05 and AF. The table rises by 17 for each index, so sample 1 shows as 5 * 17 = 85, the
// same grey as 1 * 255 / 3.
TEST(SkinPngReader, TwoBitGreyBecomesAFourBitPictureOverAGreyRamp) {
    TSampleImage image{4, 1, 0, 2, {0, 1, 2, 3}};
    TPNGGraphic picture;
    Load(picture, MakePng(image, false));
    ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf4bit);
    auto* row = static_cast<std::uint8_t*>(picture.ScanLine(0));
    EXPECT_EQ(row[0], 0x05);
    EXPECT_EQ(row[1], 0xAF);
    platform::RGBQUAD table[16];
    ASSERT_EQ(platform::GetDIBColorTable(picture.Canvas()->Handle(), 0, 16, table), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(table[i].rgbRed, i * 17) << i;
}

// In a picture of one pixel the six later passes are empty and have no rows in the data, so a
// reader that expected a row from them would run short. Alpha 40 is 0x28, followed by 0A, 14 and
// 1E for 10, 20 and 30.
TEST(SkinPngReader, OnePixelInterlacedComesFromTheFirstPass) {
    TSampleImage image{1, 1, 6, 8, {10, 20, 30, 40}};
    TPNGGraphic picture;
    Load(picture, MakePng(image, true));
    EXPECT_EQ(SkinPngReaderPixelsOf(picture), (TPixels{0x280A141E}));
}

// Image data that runs out inside sound chunks is no error here: the load succeeds and the rows
// without data stay zero, alpha included.
TEST(SkinPngReader, RowsBeyondTruncatedImageDataAreZero) {
    TSampleImage image{4, 6, 6, 8, {}};
    for (int i = 0; i < 4 * 6; ++i) image.Samples.insert(image.Samples.end(), {200, 150, 100, 255});
    // Stored deflate blocks keep the rows in order: cut inside the third row.
    TBytes raw = RawImageData(image, false);
    // The raw data has 6 * 17 = 102 bytes, and storing it adds only a few for headers and
    // checksum, so 64 spare bytes let a single deflate call finish.
    TBytes stored(raw.size() + 64);
    z_stream z{};
    deflateInit(&z, 0);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = stored.data();
    z.avail_out = uInt(stored.size());
    deflate(&z, Z_FINISH);
    stored.resize(z.total_out);
    deflateEnd(&z);
    // A row is one filter byte and four pixels of four bytes, 17 in all. A stored zlib stream
    // opens with a two-byte header and the block's five bytes.
    const std::size_t rowBytes = 1 + 4 * 4, zlibHeader = 2, blockHeader = 5;
    TBytes file = Signature();
    // 2 + 5 + 34 + 6 gives 47 bytes: two whole rows, then the third row's filter byte, its first
    // pixel and one byte more. Chunk works out the CRC over this cut body, so the chunk itself is
    // sound.
    TBytes cut(stored.begin(), stored.begin() + std::ptrdiff_t(zlibHeader + blockHeader + 2 * rowBytes + 6));
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(4, 6, 8, 6)), Chunk("IDAT", cut), Chunk("IEND", {})})
        file.insert(file.end(), b.begin(), b.end());
    TPNGGraphic picture;
    Load(picture, file);
    TPixels p = SkinPngReaderPixelsOf(picture);
    // Row 2 is cut after its first pixel and a byte; its filter (Up) makes
    // the missing bytes repeat row 1. Rows 3 to 5 have no data at all.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            // 0xFFC89664 is the one colour of the source image: 200, 150, 100 with full alpha.
            std::uint32_t expected = y <= 2 ? 0xFFC89664u : 0u;
            EXPECT_EQ(p[std::size_t(y * 4 + x)], expected) << x << "," << y;
        }
}

// The picture is filled with its background colour before any row is
// read: rows a failed load never reached show that colour, not white.
TEST(SkinPngReader, RowsAFailedLoadNeverReachedShowTheBackgroundColour) {
    TSampleImage image{4, 4, 2, 8, {}};
    for (int i = 0; i < 4 * 4; ++i) image.Samples.insert(image.Samples.end(), {200, 150, 100});
    // A stored deflate block keeps the rows in order: the first chunk holds
    // two rows, the second (its checksum wrong) the rest.
    const TBytes raw = RawImageData(image, false);
    uLongf size = compressBound(uLong(raw.size()));
    TBytes stored(size);
    ASSERT_EQ(compress2(stored.data(), &size, raw.data(), uLong(raw.size()), 0), Z_OK);
    stored.resize(size);
    const std::size_t rowBytes = 1 + 4 * 3, zlibHeader = 2, blockHeader = 5;
    // 2 + 5 + 2 * 13 gives 33 bytes, which ends the first chunk exactly between the second and
    // third row.
    const auto split = stored.begin() + std::ptrdiff_t(zlibHeader + blockHeader + 2 * rowBytes);
    TBytes damaged = Chunk("IDAT", TBytes(split, stored.end()));
    // The chunk's last byte belongs to its CRC, so the data inside stays intact and the checksum
    // alone stops the load.
    damaged[damaged.size() - 1] ^= 0xFF;
    TBytes file = Signature();
    // The background chunk holds two bytes for each channel even at depth 8, with the value in the
    // low one; here they make 0x204060.
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(4, 4, 8, 2)), Chunk("bKGD", {0, 0x20, 0, 0x40, 0, 0x60}),
                            Chunk("IDAT", TBytes(stored.begin(), split)), damaged, Chunk("IEND", {})})
        file.insert(file.end(), b.begin(), b.end());
    TPNGGraphic picture;
    // The exception does not empty the picture: its size and the rows of the first chunk remain
    // and are checked below.
    EXPECT_THROW(Load(picture, file), EInvalidGraphic);
    ASSERT_EQ(picture.Width(), 4);
    ASSERT_EQ(picture.Height(), 4);
    const TPixels p = SkinPngReaderPixelsOf(picture);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(p[std::size_t(y * 4 + x)], y < 2 ? 0xFFC89664u : 0xFF204060u) << x << "," << y;
}

// Twenty bytes are the 12 of the end chunk, the four of the image data's CRC and the last four
// data bytes. The chunk's length field then promises more than the stream holds, and the stream's
// own error class comes through instead of EInvalidGraphic.
TEST(SkinPngReader, AStreamEndingInsideAChunkFailsAsAShortRead) {
    TBytes file = MakePng(PatternImage(5, 5, 2, 8), false);
    file.resize(file.size() - 20);
    EXPECT_EQ(LoadError(file).rfind("EReadError", 0), 0u) << LoadError(file);
}

// One header is very wide, one very high and one large in both directions. There is no image data
// at all, so the refusal has to come from the header's numbers.
TEST(SkinPngReader, SizesAreCapped) {
    for (auto [w, h] : {std::pair{100000u, 1u}, {1u, 20000u}, {5000u, 5000u}}) {
        TBytes file = Signature();
        for (const TBytes& b : {Chunk("IHDR", HeaderBody(w, h, 8, 6)), Chunk("IEND", {})})
            file.insert(file.end(), b.begin(), b.end());
        EXPECT_EQ(LoadError(file), "EInvalidGraphic: Картинка PNG не читается: она слишком велика.") << w << "x" << h;
    }
}

// The gAMA chunk stores gamma times 100000. The same picture object is loaded three times, so a
// table or flag left over from the first load would show in the second.
TEST(SkinPngReader, GammaOfOneLoadDoesNotCarryIntoTheNext) {
    TSampleImage image{1, 1, 2, 8, {128, 128, 128}};
    TBytes gamma;
    PutBig32(gamma, 100000);
    TPNGGraphic picture;
    Load(picture, MakePng(image, false, {Chunk("gAMA", gamma)}));
    EXPECT_EQ(SkinPngReaderPixelsOf(picture), (TPixels{0xFFBABABA}));  // round(255 (128/255)^(1/2.2)) = 186
    EXPECT_TRUE(picture.ImageProperties().Options & TPngImageProperties::ipGammaApplied);
    Load(picture, MakePng(image, false));
    EXPECT_EQ(SkinPngReaderPixelsOf(picture), (TPixels{0xFF808080}));
    EXPECT_FALSE(picture.ImageProperties().Options & TPngImageProperties::ipGammaApplied);

    TBytes nearlyLinear;
    // 45455 stands for 0.45455, which times 2.2 is almost exactly 1. The correction then has an
    // exponent of about 1, and 128 stays 128.
    PutBig32(nearlyLinear, 45455);
    Load(picture, MakePng(image, false, {Chunk("gAMA", nearlyLinear)}));
    EXPECT_EQ(SkinPngReaderPixelsOf(picture), (TPixels{0xFF808080}));
}

// Places one extra chunk ahead of the image data, where the reader still interprets or skips
// chunks by their type.
TBytes WithChunkAfterHeader(const TBytes& chunk, const TSampleImage& image) { return MakePng(image, false, {chunk}); }

// A chunk's first letter tells whether it may be ignored: lower case marks it as ancillary, upper
// case as critical. The CRC counts only for chunks the reader uses: a wrong one is passed over in
// tEXt but refused in gAMA. Every case is judged by its error text alone, so an accepted file says
// nothing here about its pixels.
TEST(SkinPngReader, ChunkRules) {
    TSampleImage rgb = PatternImage(3, 2, 2, 8);
    TBytes damaged = Chunk("tEXt", {'a', 'b'});
    damaged.back() ^= 1;
    TBytes damagedGamma = Chunk("gAMA", {0, 1, 0x86, 0xA0});
    damagedGamma.back() ^= 1;
    struct Case {
        const char* Name;
        TBytes File;
        std::string Error;
    };
    // Same picture as rgb, but the data chunk is named in lower case; it only has to load without
    // an error.
    TBytes lowerIdat = Signature();
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(3, 2, 8, 2)), Chunk("idat", Deflated(RawImageData(rgb, false))),
                            Chunk("IEND", {})})
        lowerIdat.insert(lowerIdat.end(), b.begin(), b.end());
    // Ten bytes cannot be split into entries of three, so the palette itself is at fault, whatever
    // the samples refer to.
    TBytes paletteImage = MakePng(PatternImage(2, 2, 3, 1), false, {Chunk("PLTE", TBytes(10, 1))});
    TBytes badSignature = MakePng(rgb, false);
    badSignature[1] = 'Q';
    TBytes zeroWidth = Signature();
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(0, 2, 8, 2)), Chunk("IEND", {})})
        zeroWidth.insert(zeroWidth.end(), b.begin(), b.end());
    // The final argument is the compression method, for which PNG defines only 0.
    TBytes compression = Signature();
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(3, 2, 8, 2, 0, 1)), Chunk("IEND", {})})
        compression.insert(compression.end(), b.begin(), b.end());
    // PNG allows RGB at depths 8 and 16 only. The data has the length such a picture would need:
    // three pixels of 12 bits fill five bytes, with the filter byte six, and two rows make 12.
    TBytes rgb4 = Signature();
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(3, 2, 4, 2)), Chunk("IDAT", Deflated(TBytes(12, 0))),
                            Chunk("IEND", {})})
        rgb4.insert(rgb4.end(), b.begin(), b.end());
    const std::string invalid = "EInvalidGraphic: ";
    const Case cases[] = {
        {"text", WithChunkAfterHeader(Chunk("tEXt", {'k', 0, 'v'}), rgb), ""},
        {"unknown ancillary", WithChunkAfterHeader(Chunk("zzZz", {1, 2}), rgb), ""},
        {"damaged skipped chunk", WithChunkAfterHeader(damaged, rgb), ""},
        {"lower-case idat", lowerIdat, ""},
        {"unknown critical", WithChunkAfterHeader(Chunk("ZZzz", {1}), rgb),
         invalid + "Картинка PNG не читается: в ней неизвестный обязательный блок."},
        {"damaged read chunk", WithChunkAfterHeader(damagedGamma, rgb),
         invalid + "Картинка PNG не читается: контрольная сумма не сходится, файл повреждён."},
        {"palette of 10 bytes", paletteImage, invalid + "Картинка PNG не читается: её палитра повреждена."},
        {"signature", badSignature, invalid + "Картинка PNG не читается: это не PNG или её заголовок повреждён."},
        {"zero width", zeroWidth, invalid + "Картинка PNG не читается: это не PNG или её заголовок повреждён."},
        {"compression", compression, invalid + "Картинка PNG не читается: её способ сжатия не поддерживается."},
        {"RGB of depth 4", rgb4, invalid + "Картинка PNG не читается: такой формат цвета не поддерживается."},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.File), c.Error) << c.Name;
}

// The inserted chunk names the colour of the first pixel as transparent, each channel in two
// bytes. Had it been read, the picture would have a key colour and call itself transparent.
TEST(SkinPngReader, TheChunkAfterTheImageDataIsNotInterpreted) {
    TSampleImage image = PatternImage(2, 2, 2, 8);
    TBytes file = MakePng(image, false);
    TBytes trns;
    for (int i = 0; i < 3; ++i) trns.insert(trns.end(), {0, std::uint8_t(image.At(0, 0, i))});
    TBytes chunk = Chunk("tRNS", trns);
    // The end chunk has no body, so it is 12 bytes long: length, type and CRC.
    file.insert(file.end() - 12, chunk.begin(), chunk.end());  // between IDAT and IEND
    TPNGGraphic picture;
    Load(picture, file);
    EXPECT_EQ(picture.PngTransparentColor(), clNone);
    EXPECT_FALSE(picture.Transparent());
}

// The body has two bytes for each channel at any depth, while a TColor keeps red in the lowest
// byte: 10, 20, 30 becomes 0x1E140A. Deep samples are rounded down like the pixels, so that the
// key matches them: 0x8000 gives 0x7F.
TEST(SkinPngReader, KeyColoursOfGreyAndRgbImages) {
    struct Case {
        int ColorType, Depth;
        TBytes Body;
        TColor Expected;
    };
    const Case cases[] = {
        {2, 8, {0, 10, 0, 20, 0, 30}, 0x1E140A},
        {2, 16, {0xFF, 0xFF, 0x01, 0x01, 0x01, 0x00}, 0x0001FF},
        {0, 8, {0, 77}, 0x4D4D4D},
        {0, 2, {0, 1}, 0x555555},  // as the grey ramp shows sample 1 of 3
        {0, 16, {0x80, 0x00}, 0x7F7F7F},
    };
    for (const Case& c : cases) {
        TPNGGraphic picture;
        Load(picture, MakePng(PatternImage(2, 2, c.ColorType, c.Depth), false, {Chunk("tRNS", c.Body)}));
        EXPECT_EQ(picture.PngTransparentColor(), c.Expected) << c.ColorType << "/" << c.Depth;
        EXPECT_TRUE(picture.Transparent());
    }
}

// The chunk's colour is taken for both RGB types, without and with alpha, and 16-bit values are
// reduced: 0xFFFF, 0x0101, 0x0100 give red 255, green 1, blue 0.
TEST(SkinPngReader, BackgroundColourOfRgbImages) {
    struct Case {
        int ColorType, Depth;
        TBytes Body;
        TColor Expected;
    };
    const Case cases[] = {
        {2, 16, {0xFF, 0xFF, 0x01, 0x01, 0x01, 0x00}, 0x0001FF},
        {6, 8, {0, 1, 0, 2, 0, 3}, 0x030201},
        {0, 8, {0, 9}, 0xFFFFFF},  // grey images keep white: every row is written anyway
    };
    for (const Case& c : cases) {
        TPNGGraphic picture;
        Load(picture, MakePng(PatternImage(2, 2, c.ColorType, c.Depth), false, {Chunk("bKGD", c.Body)}));
        EXPECT_EQ(picture.BackgroundColor(), c.Expected) << c.ColorType << "/" << c.Depth;
    }
}

// inflate stops at such a header and makes no further progress until it is given a dictionary, so
// a loop that waited only for output or an error code would not end.
TEST(SkinPngReader, AStreamAskingForADictionaryFailsInsteadOfWaiting) {
    TSampleImage image = PatternImage(3, 3, 2, 8);
    TBytes raw = RawImageData(image, false);
    z_stream z{};
    deflateInit(&z, 9);
    const std::uint8_t dictionary[] = {1, 2, 3, 4};
    // Has to come after deflateInit and before the first deflate call; it makes zlib set the
    // dictionary flag in the stream's header.
    deflateSetDictionary(&z, dictionary, sizeof dictionary);
    TBytes data(deflateBound(&z, uLong(raw.size())));
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = data.data();
    z.avail_out = uInt(data.size());
    deflate(&z, Z_FINISH);
    data.resize(z.total_out);
    deflateEnd(&z);
    TBytes file = Signature();
    for (const TBytes& b : {Chunk("IHDR", HeaderBody(3, 3, 8, 2)), Chunk("IDAT", data), Chunk("IEND", {})})
        file.insert(file.end(), b.begin(), b.end());
    EXPECT_EQ(LoadError(file), "EInvalidGraphic: Картинка PNG не читается: её сжатые данные повреждены.");
}

// The chunks form one zlib stream, so the reader must carry its inflate state from one to the
// next. The empty first chunk must not be taken for the end of the data.
TEST(SkinPngReader, ImageDataSplitOverManyChunks) {
    TSampleImage image = PatternImage(7, 5, 6, 8);
    TBytes data = Deflated(RawImageData(image, false));
    TBytes file = Signature();
    auto add = [&](const TBytes& b) { file.insert(file.end(), b.begin(), b.end()); };
    add(Chunk("IHDR", HeaderBody(7, 5, 8, 6)));
    add(Chunk("IDAT", {}));
    // Pieces of three bytes cut through headers and rows alike; the last piece may be shorter.
    for (std::size_t at = 0; at < data.size(); at += 3)
        add(Chunk("IDAT", TBytes(data.begin() + std::ptrdiff_t(at),
                                 data.begin() + std::ptrdiff_t(std::min(at + 3, data.size())))));
    add(Chunk("IEND", {}));
    TPNGGraphic picture;
    Load(picture, file);
    TPixels p = SkinPngReaderPixelsOf(picture);
    // Index 34 is 4 * 7 + 6, the last pixel, which comes out right only if the pieces were joined
    // in order up to the end.
    EXPECT_EQ(p[34], SkinPngReaderExpected(image, 6, 4, {}));
    EXPECT_EQ(p[0], SkinPngReaderExpected(image, 0, 0, {}));
}

}  // namespace

// The size a file's header promises is read without decoding, only from a
// sound header chunk, and the stream stays where it was.
TEST(SkinPngReader, TheHeadersSizeIsReadWithoutDecoding) {
    const TBytes sound = MakePng(PatternImage(300, 7, 6, 8), false);
    TBytes damaged = sound;
    // The header's body starts at byte 16 with the width, so byte 20 is the top byte of the
    // height. Taken unchecked, it would give an enormous height.
    damaged[20] ^= 0xFF;  // inside the header: its CRC no longer matches
    TBytes notPng = sound;
    notPng[1] = 'Q';
    // The header's body ends after 29 bytes and its CRC after 33. With 30 bytes both sizes are
    // there, but the CRC that vouches for them is not complete.
    const TBytes cut(sound.begin(), sound.begin() + 30);
    TBytes huge = Signature();
    // Far larger than a load accepts, yet the size is reported: judging it is left to the caller.
    // Nothing follows the header, so nothing else can be needed for the answer.
    const TBytes header = Chunk("IHDR", HeaderBody(100000, 70000, 8, 6));
    huge.insert(huge.end(), header.begin(), header.end());
    const struct {
        const char* what;
        TBytes bytes;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    } cases[] = {
        {"sound", sound, std::pair{300u, 7u}},
        {"a header beyond what the reader takes", huge, std::pair{100000u, 70000u}},
        {"damaged header", damaged, std::nullopt},
        {"not a PNG", notPng, std::nullopt},
        {"cut inside the header", cut, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream stream;
        const std::uint8_t before[3] = {1, 2, 3};
        // Bytes ahead of the picture show that the header is read from the current position and
        // not from the start of the stream.
        stream.WriteBuffer(before, sizeof before);
        if (!c.bytes.empty()) stream.WriteBuffer(c.bytes.data(), std::int64_t(c.bytes.size()));
        stream.SetPosition(sizeof before);
        const std::optional<TPNGGraphic::TPngSize> size = TPNGGraphic::HeaderSize(stream);
        // Holds for refused headers too, so a caller can go on to load from the same stream.
        EXPECT_EQ(stream.Position(), std::int64_t(sizeof before));
        // Stops the test when only one side has a value, because the comparison below reads both.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->Width, size->Height), *c.size);
        }
    }
}

// A picture holding the skin's PNG class, as a control's glyph or image does
// once a PNG file was loaded, is stored with its form and comes back whole.
TEST(SkinPngReader, APictureHoldingItComesBackFromFormData) {
    platform::testing::UseHeadlessDisplay();
    RegisterSkinPngFormat();
    // Takes the registration back even if an assertion leaves the test early. The guard is
    // declared before the forms, so it runs after they are gone.
    ScopeExit unregister([] { UnregisterSkinPngFormat(); });
    TPNGGraphic png;
    Load(png, MakePng(PatternImage(5, 4, 6, 8), false));
    TForm form(nullptr);
    // The form is the owner and frees the image.
    auto* written = new TImage(&form);
    written->SetName("Image1");
    written->Picture()->Assign(&png);
    ASSERT_NE(dynamic_cast<TPNGGraphic*>(written->Picture()->Graphic()), nullptr);
    TMemoryStream stream;
    stream.WriteComponent(written);

    // A second form of its own, so the image read back does not share an owner with the written
    // one.
    TForm loading(nullptr);
    auto* read = new TImage(&loading);
    // Writing left the stream at its end.
    stream.SetPosition(0);
    stream.ReadComponent(read);
    auto* back = dynamic_cast<TPNGGraphic*>(read->Picture()->Graphic());
    ASSERT_NE(back, nullptr);
    // The source has an alpha channel, so the comparison covers transparency as well as colour.
    EXPECT_EQ(SkinPngReaderPixelsOf(*back), SkinPngReaderPixelsOf(png));
}

// A load tells the picture's progress handler where it stands: preparing,
// the image data reached, transferring, done; the last notice also when the
// load fails, and no notice of a running stage.
TEST(SkinPngReader, ALoadReportsItsStagesToTheProgressHandler) {
    struct Notice {
        TProgressStage stage;
        TRect rect;
        std::string message;
        bool operator==(const Notice&) const = default;
    };
    const TSampleImage image = PatternImage(3, 2, 2, 8);
    TBytes damaged = MakePng(image, false);
    // The last byte of the image data's CRC, just before the end chunk.
    damaged[damaged.size() - 12 - 1] ^= 1;
    struct Case {
        const char* what;
        TBytes file;
        std::vector<Notice> expected;
    };
    // The rectangle is one row high and marks the current row. In this picture of two rows it
    // starts at row 0 and, after both are transferred, stands at row 2, just below the last.
    const std::vector<Notice> whole{{TProgressStage::psStarting, TRect(0, 0, 3, 1), "Preparing..."},
                                    {TProgressStage::psEnding, TRect(0, 0, 3, 1), ""},
                                    {TProgressStage::psStarting, TRect(0, 0, 3, 1), "Transfering..."},
                                    {TProgressStage::psEnding, TRect(0, 2, 3, 3), ""}};
    for (const Case& c : {Case{"whole", MakePng(image, false), whole}, 
                          // Only the last pass moves the rectangle on: it holds the odd rows.
                          Case{"interlaced", MakePng(image, true),
                               {whole[0], whole[1], whole[2], {TProgressStage::psEnding, TRect(0, 1, 3, 2), ""}}},
                          Case{"damaged data", damaged,
                               {whole[0], whole[1], whole[2], {TProgressStage::psEnding, TRect(0, 0, 3, 1), ""}}}}) {
        TPNGGraphic picture;
        std::vector<Notice> seen;
        // The handler only records, so order and number of the notices can be compared after the
        // load, even one that throws.
        picture.OnProgress = [&](TObject* sender, TProgressStage stage, const TRect& rect, const std::string& message) {
            EXPECT_EQ(sender, &picture);
            seen.push_back({stage, rect, message});
        };
        // The damaged case throws and the others do not; here only the notices count, so the
        // exception is swallowed.
        try {
            Load(picture, c.file);
        } catch (const Exception&) {
        }
        EXPECT_EQ(seen.size(), c.expected.size()) << c.what;
        // The counts were compared without stopping the test, so the loop goes no further than the
        // shorter list.
        for (std::size_t i = 0; i < std::min(seen.size(), c.expected.size()); ++i) {
            EXPECT_EQ(seen[i].stage, c.expected[i].stage) << c.what << " notice " << i;
            EXPECT_EQ(seen[i].rect, c.expected[i].rect) << c.what << " notice " << i;
            EXPECT_EQ(seen[i].message, c.expected[i].message) << c.what << " notice " << i;
        }
    }
}
