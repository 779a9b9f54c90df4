// The picture object: its empty state, copying, settings, pixel access,
// row addresses and resizing.
#include "SampleChecks.h"

#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngExceptions.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

TEST(PictureObject, NewPictureIsEmptyAndRefusesHeaderQuestions) {
    TPngPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_FALSE(picture.HasHeader());
    try {
        // Caught by hand instead of with EXPECT_THROW because the message is checked as well. It
        // says that the action is impossible since the PNG image has no valid header.
        picture.Transparent();
        ADD_FAILURE();
    } catch (const EPNGHeaderNotPresent& e) {
        EXPECT_EQ(e.Message(), "Действие невозможно: у изображения PNG нет верного заголовка.");
    }
    EXPECT_THROW(picture.GetPalette(), EPNGHeaderNotPresent);
    EXPECT_THROW(picture.ReadPixelColor(0, 0), EPNGHeaderNotPresent);
    EXPECT_THROW(picture.RowAddress(0), EPNGHeaderNotPresent);
    // 2 × 2 would be a valid size, so the refusal comes from the missing header and not from the
    // numbers.
    EXPECT_THROW(picture.ResizeImage(2, 2), EPNGHeaderNotPresent);
}

TEST(PictureObject, MaxDataChunkSizeHasAFloor) {
    TPngPicture picture;
    EXPECT_EQ(picture.MaxDataChunkSize(), 65535);
    // A value under 65535 leaves the limit at 65535; a larger one is taken as given.
    picture.SetMaxDataChunkSize(1000);
    EXPECT_EQ(picture.MaxDataChunkSize(), 65535);
    picture.SetMaxDataChunkSize(100000);
    EXPECT_EQ(picture.MaxDataChunkSize(), 100000);
}

TEST(PictureObject, AssigningNothingEmptiesThePicture) {
    auto picture = Load(TSampleImage{3, 3, 2, 8}.File(false));
    picture->Assign(nullptr);
    EXPECT_TRUE(picture->Empty());
}

TEST(PictureObject, CopyKeepsPixelsChunksAndSettings) {
    TSampleImage image{13, 11, 6, 8};
    // Interlace 1 in the header has to go with ImageData(true), which lays out the rows for it.
    // The zero between keyword and text is added as a char, because inside a literal it would end
    // the string.
    std::string file = Signature() + Ihdr(13, 11, 8, 6, 1) + Chunk("tEXt", std::string("K") + '\0' + "V") +
                       Chunk("IDAT", Deflate(image.ImageData(true))) + Iend();
    auto source = Load(file);
    // Neither setting comes from the file, so the copy can have them only through Assign.
    source->DeflateLevel = 3;
    source->RowFilters = TFilterSet(0b11111);
    TPngPicture copy;
    copy.Assign(source.get());
    EXPECT_EQ(copy.InterlaceKind, 1);
    EXPECT_EQ(copy.DeflateLevel, 3);
    EXPECT_EQ(copy.RowFilters, TFilterSet(0b11111));
    ASSERT_EQ(copy.ChunkList.Count(), source->ChunkList.Count());
    ExpectPixelsOf(copy, image);
    // Freeing the source leaves the copy whole.
    source.reset();
    // Saving walks the copy's own chunks and pixels after the source is gone, so anything still
    // borrowed from the source would be used here.
    auto saved = Load(Save(copy));
    EXPECT_EQ(saved->InterlaceKind, 1);
    ExpectPixelsOf(*saved, image);
}

// A copy is the same picture: saved, it holds the samples the source saves,
// so read back with the file's gamma it shows what the source shows.
TEST(PictureObject, ACopyOfAPictureWithGammaIsSavedAsTheSourceWouldBe) {
    const struct {
        // The name also steers the test: one that begins with "no" leaves out the gAMA chunk.
        const char* name;
        int colorType;
        std::string samples;
    } cases[] = {
        {"rgb", 2, Bytes({0x88, 0x88, 0x88})},
        {"grey", 0, Bytes({0x88})},
        {"no gamma rgb", 2, Bytes({0x88, 0x40, 0x20})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool withGamma = std::string_view(c.name).substr(0, 2) != "no";
        // gAMA stores the gamma times 100000, so this is a gamma of 1.0.
        const std::string gamma = withGamma ? Chunk("gAMA", Be32(100000)) : "";
        auto source = Load(Signature() + Ihdr(1, 1, 8, c.colorType) + gamma +
                           Chunk("IDAT", Deflate(std::string(1, '\0') + c.samples)) + Iend());
        TPngPicture copy;
        copy.Assign(source.get());
        // Compares the colours shown, whereas the image data below compares the samples written. A
        // copy that saved its gamma-corrected pixels as samples would pass here but fail there, as
        // the correction would be applied again on loading.
        EXPECT_EQ(copy.ReadPixelColor(0, 0), source->ReadPixelColor(0, 0));
        const std::string saved = Save(copy);
        EXPECT_EQ(ImageDataOf(saved), ImageDataOf(Save(*source)));
        EXPECT_EQ(Load(saved)->ReadPixelColor(0, 0), source->ReadPixelColor(0, 0));
    }
}

TEST(PixelAccess, OutsideThePictureReadsZeroAndWritesNothing) {
    auto picture = Load(TSampleImage{3, 2, 2, 8}.File(false));
    // Rows lie bottom up in memory, so row 1, the last of the two, has the lowest address, and two
    // row sizes from there cover the whole picture.
    std::vector<std::uint8_t> before(picture->RowAddress(1), picture->RowAddress(1) + 2 * picture->HeaderChunk().Image.RowSize());
    EXPECT_EQ(picture->ReadPixelColor(-1, 0), 0u);
    EXPECT_EQ(picture->ReadPixelColor(3, 0), 0u);
    EXPECT_EQ(picture->ReadPixelColor(0, 2), 0u);
    // One step past each of the four edges. The bytes are compared afterwards because a stray
    // write could land in a neighbouring row, where reading outside pixels would not show it.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) picture->WritePixelColor(x, y, 0xFFFFFF);
    EXPECT_EQ(std::vector<std::uint8_t>(picture->RowAddress(1), picture->RowAddress(1) + before.size()), before);
}

TEST(PixelAccess, WritingAOneBitPixelChangesOneBit) {
    auto picture = Load(File({Ihdr(8, 1, 1, 3), Chunk("PLTE", Bytes({0, 0, 0, 255, 255, 255})),
                              Chunk("IDAT", Deflate(Bytes({0, 0xA5}))), Iend()}));
    // The nearest palette entry is white, index 1. The leftmost pixel is the highest bit, so x 1
    // is bit 6 and 0xA5 (10100101) becomes 0xE5 (11100101).
    picture->WritePixelColor(1, 0, RgbColor(250, 250, 250));
    EXPECT_EQ(picture->RowAddress(0)[0], 0xE5);
    // Nearest to black, index 0, which clears bit 7: 0xE5 becomes 0x65.
    picture->WritePixelColor(0, 0, RgbColor(3, 3, 3));
    EXPECT_EQ(picture->RowAddress(0)[0], 0x65);
    EXPECT_EQ(picture->ReadPixelColor(1, 0), RgbColor(255, 255, 255));
}

TEST(PixelAccess, WritesByColourType) {
    auto rgb = Load(TSampleImage{2, 2, 6, 8}.File(false));
    // A colour write must leave the pixel's alpha alone, so it is noted beforehand.
    std::uint8_t alpha = rgb->AlphaRowAddress(1)[1];
    rgb->WritePixelColor(1, 1, RgbColor(1, 2, 3));
    EXPECT_EQ(rgb->ReadPixelColor(1, 1), RgbColor(1, 2, 3));
    EXPECT_EQ(rgb->AlphaRowAddress(1)[1], alpha);

    auto greyAlpha = Load(TSampleImage{2, 2, 4, 8}.File(false));
    // In a grey format the red part becomes the grey value; green 2 and blue 3 are dropped.
    greyAlpha->WritePixelColor(0, 1, RgbColor(90, 2, 3));
    EXPECT_EQ(greyAlpha->ReadPixelColor(0, 1), RgbColor(90, 90, 90));

    auto grey = Load(TSampleImage{2, 2, 0, 4}.File(false));
    grey->WritePixelColor(1, 0, RgbColor(120, 120, 120));
    // Four bits hold 16 greys in steps of 17, so 120 is stored as 7 and reads back as 7 × 17 =
    // 119.
    EXPECT_EQ(grey->ReadPixelColor(1, 0), RgbColor(119, 119, 119));
}

TEST(RowAddresses, RowsCountFromTheTop) {
    // Each row is filter byte 0, a grey and an alpha: 1 and 11, 2 and 22, 3 and 33. The values
    // tell the rows apart, so a flipped order fails.
    auto picture = Load(File({Ihdr(1, 3, 8, 4), Chunk("IDAT", Deflate(Bytes({0, 1, 11, 0, 2, 22, 0, 3, 33}))), Iend()}));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(picture->RowAddress(y)[0], y + 1);
        EXPECT_EQ(picture->AlphaRowAddress(y)[0], 11 * (y + 1));
    }
    // Low bytes exist only at 16 bits and separate alpha only in formats with alpha; otherwise the
    // address is null, so callers have to test it.
    EXPECT_EQ(picture->LowByteRowAddress(0), nullptr);
    auto rgb = Load(TSampleImage{1, 1, 2, 8}.File(false));
    EXPECT_EQ(rgb->AlphaRowAddress(0), nullptr);
}

TEST(Resizing, KeepsTheTopLeftAndFillsTheRestOpaqueBlack) {
    TSampleImage image{10, 10, 6, 8};
    auto picture = Load(image.File(false));
    // Wider and lower in one call, so rows must move to a new row size while others are cut off.
    picture->ResizeImage(20, 5);
    EXPECT_EQ(picture->Width(), 20);
    EXPECT_EQ(picture->Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x) {
            if (x < 10) {
                ASSERT_EQ(picture->ReadPixelColor(x, y),
                          RgbColor(std::uint8_t(image.Sample(x, y, 0)), std::uint8_t(image.Sample(x, y, 1)),
                                   std::uint8_t(image.Sample(x, y, 2))));
                // Channel 3 of the sample is alpha, which is kept apart from the colour rows and
                // has to be resized along with them.
                ASSERT_EQ(picture->AlphaRowAddress(y)[x], image.Sample(x, y, 3));
            } else {
                ASSERT_EQ(picture->ReadPixelColor(x, y), 0u);
                ASSERT_EQ(picture->AlphaRowAddress(y)[x], 255);
            }
        }
    // The resized picture saves and loads as a 20 × 5 picture.
    auto saved = Load(Save(*picture));
    EXPECT_EQ(saved->Width(), 20);
    EXPECT_EQ(saved->ReadPixelColor(19, 4), 0u);
}

TEST(Resizing, SixteenBitLowBytesFollowTheRows) {
    // Samples are 0x0102 and 0x0304, then 0x0506 and 0x0708. RowAddress gives the high bytes and
    // LowByteRowAddress the low ones, so row 0 has low bytes 2 and 4.
    auto picture = Load(File({Ihdr(2, 2, 16, 0), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3, 4, 0, 5, 6, 7, 8}))), Iend()}));
    picture->SetHeight(3);
    EXPECT_EQ(picture->LowByteRowAddress(0)[1], 4);
    EXPECT_EQ(picture->LowByteRowAddress(1)[0], 6);
    // The added row has zero low bytes as well, or its black would not be exact.
    EXPECT_EQ(picture->LowByteRowAddress(2)[0], 0);
    picture->SetWidth(1);
    // After the narrowing, row 1 must still start with 5, the high byte of its first sample.
    EXPECT_EQ(picture->RowAddress(1)[0], 5);
}

TEST(Resizing, SizesBelowOneAreRefused) {
    auto picture = Load(TSampleImage{2, 2, 2, 8}.File(false));
    // Zero width, zero height and a negative width; one bad side is enough for a refusal.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}}) {
        try {
            picture->ResizeImage(w, h);
            ADD_FAILURE();
        } catch (const EPNGInvalidNewSize& e) {
            // The text says that the new size of the PNG image is invalid.
            EXPECT_EQ(e.Message(), "Новый размер изображения PNG неверен.");
        }
    }
    // The refused calls must not have changed the picture on the way.
    EXPECT_EQ(picture->Width(), 2);
}

TEST(Palette, ReplacingItChangesTheColourTable) {
    auto picture = Load(TSampleImage{2, 1, 3, 1}.File(false));
    // Each entry is red, green, blue and a fourth byte, here 0. At one bit per pixel two entries
    // cover every index.
    picture->SetPalette({{9, 8, 7, 0}, {6, 5, 4, 0}});
    EXPECT_EQ(picture->GetPalette().size(), 2u);
    // Reads the raw index of pixel 0 from its row, so the expected colour follows from the sample
    // image and need not be assumed.
    unsigned index = TPngDib::PixelBits(picture->RowAddress(0), 0, 1);
    EXPECT_EQ(picture->ReadPixelColor(0, 0), index ? RgbColor(6, 5, 4) : RgbColor(9, 8, 7));
    // An RGB picture has no palette to replace.
    auto rgb = Load(TSampleImage{1, 1, 2, 8}.File(false));
    // Without a palette the call is ignored and does not throw.
    rgb->SetPalette({{1, 2, 3, 0}});
    EXPECT_TRUE(rgb->GetPalette().empty());
}

}  // namespace

// A picture copied onto itself, by Assign or by the copy itself, keeps its
// chunks and pixels.
TEST(PictureObject, APictureGivenItselfStaysWhole) {
    TSampleImage image{5, 4, 2, 8};
    for (const bool into : {false, true}) {
        auto picture = Load(image.File(false));
        // Counted before the copy: one that cleared its target first would also clear its source,
        // and both sides would then agree on nothing.
        const std::size_t chunks = picture->ChunkList.Count();
        if (into)
            picture->CopyFromPNG(*picture);
        else
            picture->Assign(picture.get());
        ASSERT_EQ(picture->ChunkList.Count(), chunks) << into;
        ExpectPixelsOf(*picture, image);
    }
}

// Each chunk copied from itself keeps what it holds: the picture saves as it
// did and shows the same pixels.
TEST(PictureObject, AChunkGivenItselfStaysAsItWas) {
    struct Case {
        const char* name;
        TSampleImage image;
        std::string extra;  // chunks between the header and the image data
    };
    // The pHYs value 0x0B13 is 2835 pixels per metre, about 72 per inch. Only the RGB case has
    // extra chunks, so the file put together by hand below needs no PLTE.
    const Case cases[] = {
        {"RGB with text, time, size and gamma", {5, 4, 2, 8},
         Chunk("gAMA", Be32(45455)) + Chunk("tEXt", std::string("Key") + '\0' + "value") +
             Chunk("tIME", Bytes({0x07, 0xEA, 12, 10, 13, 5, 59})) +
             Chunk("pHYs", Bytes({0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}))},
        {"palette with transparency", {5, 4, 3, 4}, ""},
        {"grey with alpha, 16 bits", {5, 4, 4, 16}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.extra.empty()
                                     ? c.image.File(false)
                                     : File({Ihdr(std::uint32_t(c.image.Width), std::uint32_t(c.image.Height),
                                                  c.image.Depth, c.image.ColorType),
                                             c.extra, Chunk("IDAT", Deflate(c.image.ImageData(false))), Iend()});
        auto picture = Load(file);
        if (c.image.ColorType == 3) {
            // The palette case gets its transparency in memory, so the list also holds a chunk
            // that was not read from a file.
            auto transparency = std::make_unique<TChunktRNS>(picture.get());
            picture->ChunkList.Add(std::move(transparency));
            // The list owns the chunk after the move and the local pointer is empty, so it is
            // fetched again from the end, where Add has put it.
            static_cast<TChunktRNS*>(picture->ChunkList.Item(picture->ChunkList.Count() - 1))
                ->MakeColorTransparent(TSampleImage::PaletteColor(2));
        }
        // Saved only after the transparency is added, so both saves cover the same chunks.
        const std::string before = Save(*picture);
        for (std::size_t i = 0; i < picture->ChunkList.Count(); ++i) {
            TChunk& chunk = *picture->ChunkList.Item(i);
            // A CopyFrom that frees or clears its own data before reading the source would lose it
            // here.
            chunk.CopyFrom(chunk);
        }
        // Compares the whole files byte for byte, which also covers chunks that do not affect the
        // pixels, such as text and time.
        EXPECT_EQ(Save(*picture), before);
        ExpectPixelsOf(*picture, c.image);
    }
}
