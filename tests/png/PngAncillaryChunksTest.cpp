// Text, time, physical size, gamma, palette and transparency chunks.
#include "SampleImages.h"

#include "png/chunks/PngGammaChunk.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngPaletteChunk.h"
#include "png/chunks/PngPhysicalSizeChunk.h"
#include "png/chunks/PngTextChunks.h"
#include "png/chunks/PngTimeChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngExceptions.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Builds tiny PNG files in memory, loads them, and checks both the parsed chunk fields and the
// bytes written when the picture is saved again. Most tests follow one path: assemble chunks,
// Load, find the chunk object by class, then compare its fields, or the saved data that SavedChunk
// extracts. RgbFile and PaletteFile supply the two common hosts, a one-pixel RGB picture of colour
// (1, 2, 3) and a one-pixel picture with a three-entry palette. Both place the chunks under test
// before the image data.
std::string RgbFile(std::initializer_list<std::string> extra) {
    std::string file = Signature() + Ihdr(1, 1, 8, 2);
    for (const auto& c : extra) file += c;
    return file + Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))) + Iend();
}

// Saves the whole picture and returns the data of the first chunk of the type. The marker text
// keeps an absent chunk apart from one written with no data, which some transparency tests expect.
std::string SavedChunk(TPngPicture& picture, const std::string& type) {
    for (const auto& c : Chunks(Save(picture)))
        if (c.Type == type) return c.Data;
    return "(missing)";
}

TEST(TextChunks, PlainTextReadsAndWritesBackByteForByte) {
    // The separator is added as a char, because a zero byte inside a literal would end the string
    // there.
    std::string data = std::string("Title") + '\0' + "Chart";
    auto picture = Load(RgbFile({Chunk("tEXt", data)}));
    auto* text = picture->ChunkList.FindChunkOfClass<TChunktEXt>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Keyword, "Title");
    EXPECT_EQ(text->Text, "Chart");
    EXPECT_EQ(SavedChunk(*picture, "tEXt"), data);
}

TEST(TextChunks, DeflatedTextReadsWhole) {
    std::string long_text;
    for (int i = 0; i < 10000; ++i) long_text += char('a' + i % 26);
    // After the keyword come its zero terminator and a zero compression method byte, then the zlib
    // stream.
    auto picture = Load(RgbFile({Chunk("zTXt", std::string("Comment") + '\0' + '\0' + Deflate(long_text))}));
    auto* text = picture->ChunkList.FindChunkOfClass<TChunkzTXt>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Keyword, "Comment");
    EXPECT_EQ(text->Text, long_text);
    std::string saved = SavedChunk(*picture, "zTXt");
    // Nine bytes are the seven letters of the keyword, the terminator and the method byte. The
    // rest is compared after inflating, since recompressing need not give the same bytes.
    EXPECT_EQ(saved.substr(0, 9), std::string("Comment") + '\0' + '\0');
    EXPECT_EQ(Inflate(saved.substr(9)), long_text);
}

TEST(TextChunks, DamagedOrCutDeflatedTextReadsEmpty) {
    std::string good = Deflate("some words");
    std::string damaged = good;
    // A zlib stream opens with a two-byte header, so index 3 lies in the deflate data and the
    // header stays valid.
    damaged[3] = char(0xFF);
    // Three ways to fail: corrupt data, a stream cut in half, and a lone first header byte. Each
    // must give an empty text, not a partial one, while the keyword survives and the picture still
    // loads.
    for (const std::string& stream : {damaged, good.substr(0, good.size() / 2), std::string("\x78")}) {
        auto picture = Load(RgbFile({Chunk("zTXt", std::string("K") + '\0' + '\0' + stream)}));
        auto* text = picture->ChunkList.FindChunkOfClass<TChunkzTXt>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Keyword, "K");
        EXPECT_EQ(text->Text, "");
    }
}

TEST(TextChunks, EmptyDeflatedTextIsWrittenAsOneBlank) {
    auto picture = Load(RgbFile({Chunk("zTXt", std::string("K") + '\0' + '\0' + Deflate(""))}));
    // Three bytes are skipped: the keyword K, its terminator and the method byte.
    EXPECT_EQ(Inflate(SavedChunk(*picture, "zTXt").substr(3)), " ");
}

TEST(TimeChunk, SevenBytesAreTheTimeAndAnyOtherLengthGivesZeros) {
    // The year is a big-endian pair: 0x07EA is 7 * 256 + 234 = 2026. Month, day, hour, minute and
    // second follow in one byte each.
    auto picture = Load(RgbFile({Chunk("tIME", Bytes({0x07, 0xEA, 12, 10, 13, 5, 59}))}));
    auto* time = picture->ChunkList.FindChunkOfClass<TChunktIME>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Year, 2026);
    EXPECT_EQ(time->Month, 12);
    EXPECT_EQ(time->Second, 59);

    // Without the seconds byte none of the six given values is kept, yet saving still writes a
    // full seven-byte chunk.
    auto shortTime = Load(RgbFile({Chunk("tIME", Bytes({0x07, 0xEA, 12, 10, 13, 5}))}));
    EXPECT_EQ(SavedChunk(*shortTime, "tIME"), std::string(7, '\0'));
}

TEST(PhysicalSizeChunk, NineBytesArePixelsPerUnit) {
    // Each density is a big-endian 32-bit number: 0x0B13 is 11 * 256 + 19 = 2835. With unit 1, the
    // metre, that is about 72 pixels per inch.
    auto picture = Load(RgbFile({Chunk("pHYs", Bytes({0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}))}));
    auto* size = picture->ChunkList.FindChunkOfClass<TChunkpHYs>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->PixelsPerUnitX, 2835u);
    EXPECT_EQ(size->PixelsPerUnitY, 2835u);
    EXPECT_EQ(size->UnitSpecifier, 1);
    EXPECT_EQ(SavedChunk(*picture, "pHYs"), Bytes({0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}));
}

TEST(GammaChunk, SetsTheTablesForWhatFollows) {
    // The chunk stores gamma times 100000, so this is a gamma of 1.0. The expected 186 agrees with
    // 255 * (128 / 255) ^ (1 / 2.2), about 186.4; the ends of the range stay fixed, and the
    // inverse table leads from 186 back to 128.
    auto picture = Load(RgbFile({Chunk("gAMA", Be32(100000))}));
    EXPECT_EQ(picture->GammaTable[128], 186);
    EXPECT_EQ(picture->GammaTable[0], 0);
    EXPECT_EQ(picture->GammaTable[255], 255);
    EXPECT_EQ(picture->InverseGammaTable[186], 128);
    // The pixel is read through the table.
    EXPECT_EQ(picture->ReadPixelColor(0, 0),
              RgbColor(picture->GammaTable[1], picture->GammaTable[2], picture->GammaTable[3]));

    // A gamma of zero yields no usable exponent, so the table must stay the identity.
    auto zero = Load(RgbFile({Chunk("gAMA", Be32(0))}));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(zero->GammaTable[std::size_t(i)], i);

    // A gamma chunk made directly, with no data read into it, reports 1 and not 0.
    TPngPicture empty;
    TChunkgAMA gamma(&empty);
    EXPECT_EQ(gamma.GammaValue(), 1u);
}

TEST(HeaderChunk, GreyPaletteFollowsTheBitDepth) {
    auto picture = Load(File({Ihdr(2, 1, 4, 0), Chunk("IDAT", Deflate(Bytes({0, 0x0F}))), Iend()}));
    // A grey picture has no palette chunk, so the palette comes from the bit depth: 4 bits give 16
    // levels, 255 / 15 = 17 apart, from 0 to 255.
    const auto& palette = picture->GetPalette();
    ASSERT_EQ(palette.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(palette[std::size_t(i)].Red, i * 17);
}

TEST(PaletteChunk, EntriesBeyondTheCountAreRefused) {
    auto picture = Load(File({Ihdr(1, 1, 8, 3), Chunk("PLTE", Bytes({10, 20, 30, 40, 50, 60})),
                              Chunk("IDAT", Deflate(Bytes({0, 1}))), Iend()}));
    auto* palette = picture->ChunkList.FindChunkOfClass<TChunkPLTE>();
    ASSERT_NE(palette, nullptr);
    // The colour is packed with red in the highest byte: 0x28, 0x32, 0x3C are 40, 50, 60.
    EXPECT_EQ(palette->EntryColor(1), 0x28323Cu);
    try {
        // Six bytes make two entries, so index 2 is the first one out of range. The call is caught
        // by hand so that the message can be compared as well as the type.
        palette->EntryColor(2);
        ADD_FAILURE();
    } catch (const EPngError& e) {
        EXPECT_EQ(e.Message(), "В палитре изображения PNG нет такого цвета.");
    }
    EXPECT_EQ(picture->ReadPixelColor(0, 0), RgbColor(40, 50, 60));
}

TEST(PaletteChunk, SuggestedPaletteOfAnRgbPictureIsWrittenBlack) {
    auto picture = Load(RgbFile({Chunk("PLTE", Bytes({10, 20, 30, 40, 50, 60}))}));
    // The entry count survives, two entries of three bytes, but the colours do not.
    EXPECT_EQ(SavedChunk(*picture, "PLTE"), std::string(6, '\0'));
}

TEST(ChunkCopies, OtherClassesAreRefused) {
    TPngPicture picture;
    TChunkPLTE palette(&picture);
    TChunktRNS transparency(&picture);
    try {
        // Refusal is checked in both directions, since each class has its own copy to guard.
        palette.CopyFrom(transparency);
        ADD_FAILURE();
    } catch (const EPngError& e) {
        EXPECT_EQ(e.Message(), "Блоки изображения PNG разных видов не присваиваются друг другу.");
    }
    EXPECT_THROW(transparency.CopyFrom(palette), EPngError);
}

// The alpha list may be shorter than the three palette entries; entries it does not reach count as
// opaque. The single pixel uses entry 0.
std::string PaletteFile(const std::string& alphas) {
    return File({Ihdr(1, 1, 8, 3), Chunk("PLTE", Bytes({1, 1, 1, 2, 2, 2, 3, 3, 3})), Chunk("tRNS", alphas),
                 Chunk("IDAT", Deflate(Bytes({0, 0}))), Iend()});
}

TEST(TransparencyChunk, KindsByColourTypeAndValues) {
    // Only one fully transparent entry among opaque ones is a single colour key;
    // one entry of partial alpha needs blending.
    const std::pair<std::string, bool> palettes[] = {
        {Bytes({255, 0, 255}), true}, {Bytes({0}), true}, {Bytes({255, 128, 255}), false}, {Bytes({255, 254}), false}};
    for (const auto& [alphas, single] : palettes) {
        auto picture = Load(PaletteFile(alphas));
        EXPECT_EQ(picture->ChunkList.FindChunkOfClass<TChunktRNS>()->SingleTransparentColor, single);
        // Kind 1 is a single colour key and kind 2 is everything that needs blending. Even an
        // alpha of 254 counts as partial.
        EXPECT_EQ(picture->TransparencyKind(), single ? 1 : 2);
    }

    // One fully transparent entry is not enough for a colour key when another is partly
    // transparent. The third entry, absent from the chunk, is filled in as 255.
    auto two = Load(PaletteFile(Bytes({0, 128})));
    EXPECT_FALSE(two->ChunkList.FindChunkOfClass<TChunktRNS>()->SingleTransparentColor);
    EXPECT_EQ(two->TransparencyKind(), 2);
    EXPECT_EQ(two->ChunkList.FindChunkOfClass<TChunktRNS>()->AlphaValues[2], 255);

    // No transparency chunk gives kind 0, an RGB colour key gives 1, and colour type 6 gives 2
    // from its alpha channel without any such chunk.
    EXPECT_EQ(Load(RgbFile({}))->TransparencyKind(), 0);
    EXPECT_EQ(Load(RgbFile({Chunk("tRNS", Bytes({0, 1, 0, 2, 0, 3}))}))->TransparencyKind(), 1);
    EXPECT_EQ(Load(TSampleImage{2, 2, 6, 8}.File(false))->TransparencyKind(), 2);
}

// Found by fuzzing: an empty tRNS chunk has no data to copy.
TEST(TransparencyChunk, EmptyChunkMakesEveryEntryOpaque) {
    auto picture = Load(PaletteFile(""));
    auto* t = picture->ChunkList.FindChunkOfClass<TChunktRNS>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AlphaValues[0], 255);
    EXPECT_FALSE(t->SingleTransparentColor);
    // The chunk is still written, with no data; a dropped chunk would have returned the marker
    // text instead.
    EXPECT_EQ(SavedChunk(*picture, "tRNS"), "");
}

TEST(TransparencyChunk, TransparentColourByColourType) {
    // The chunk holds two bytes per sample whatever the bit depth; for 8-bit pictures the value
    // sits in the low byte.
    auto rgb = Load(RgbFile({Chunk("tRNS", Bytes({0, 10, 0, 20, 0, 30}))}));
    EXPECT_EQ(rgb->TransparentColorValue(), RgbColor(10, 20, 30));

    // The colour is looked up in the palette: entry 1 has alpha 0, and its colour is (2, 2, 2).
    auto palette = Load(PaletteFile(Bytes({255, 0})));
    EXPECT_EQ(palette->TransparentColorValue(), RgbColor(2, 2, 2));

    auto grey = Load(File({Ihdr(1, 1, 8, 0), Chunk("tRNS", Bytes({0, 77})), Chunk("IDAT", Deflate(Bytes({0, 0}))), Iend()}));
    EXPECT_EQ(grey->TransparentColorValue(), RgbColor(77, 77, 77));

    // A palette picture without a palette chunk names no colour.
    auto noPalette = Load(File({Ihdr(1, 1, 8, 3), Chunk("tRNS", Bytes({0})), Chunk("IDAT", Deflate(Bytes({0, 0}))), Iend()}));
    EXPECT_EQ(noPalette->TransparentColorValue(), 0u);
}

TEST(TransparencyChunk, MakeColorTransparent) {
    auto rgb = Load(RgbFile({Chunk("tRNS", Bytes({0, 0, 0, 0, 0, 0}))}));
    auto* t = rgb->ChunkList.FindChunkOfClass<TChunktRNS>();
    t->MakeColorTransparent(RgbColor(0x11, 0x22, 0x33));
    EXPECT_EQ(SavedChunk(*rgb, "tRNS"), Bytes({0, 0x11, 0, 0x22, 0, 0x33}));
    EXPECT_EQ(rgb->TransparentColorValue(), RgbColor(0x11, 0x22, 0x33));

    auto palette = Load(PaletteFile(Bytes({255})));
    auto* p = palette->ChunkList.FindChunkOfClass<TChunktRNS>();
    p->MakeColorTransparent(RgbColor(3, 3, 3));
    // The colour (3, 3, 3) is entry 2, so the chunk grows from one byte to three: opaque for the
    // entries before it, then the zero.
    EXPECT_EQ(SavedChunk(*palette, "tRNS"), Bytes({255, 255, 0}));
    EXPECT_EQ(palette->TransparencyKind(), 1);
    // A colour the palette lacks leaves every entry opaque.
    p->MakeColorTransparent(RgbColor(9, 9, 9));
    // The new call also undoes the earlier key on entry 2. The chunk stays in the picture without
    // data, and with no fully transparent entry the kind goes back to 2.
    EXPECT_EQ(SavedChunk(*palette, "tRNS"), "");
    EXPECT_EQ(palette->TransparencyKind(), 2);
}

}  // namespace
