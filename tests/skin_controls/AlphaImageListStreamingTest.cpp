/*
 * Round-trips an alpha image list through a component stream and through Assign, then checks that
 * items and drawn images survive. The fixture fills one list with a PNG, an ICO and a BMP item and
 * builds its images. The tests write that list, rewind the stream and read a second list from it,
 * or assign it to another list. Items are compared by their stored file bytes, images by the
 * pixels DrawAll renders.
 */
#include "skin/controls/images/ImageListDrawing.h"
#include "skin/controls/images/SkAlphaImageList.h"
#include "tests/skin_controls/ImageFixtures.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace image_fixtures;

namespace {

// Reading with no instance given has to create the list from the class named in the stream, so the
// class is registered while the fixture lives and taken out again afterwards.
struct Registered {
    Registered() { RegisterClass(TSkAlphaImageList::StaticClass()); }
    ~Registered() { UnRegisterClass(TSkAlphaImageList::StaticClass()); }
};

Picture Sample(std::uint32_t seed) {
    return MakePicture(6, 4, [seed](int x, int y) {
        // The first value runs 60, 90, 120, 150, 180 over columns 0 to 4 and is 0 in column 5. The
        // seed tells the pictures apart: seed 3 gives 120 + 10y for the second value and 270 &
        // 0xFF = 14 for the third.
        return MakePixel(x == 5 ? 0u : 60u + 30u * static_cast<std::uint32_t>(x), (seed * 40 + 10 * y) & 0xFF,
                         (seed * 90) & 0xFF, 255u - 20u * static_cast<std::uint32_t>(y));
    });
}

// Every image of the list drawn side by side over grey.
std::vector<std::uint32_t> DrawAll(TSkAlphaImageList& list) {
    auto target = NewBitmap32(6 * list.Count(), 4);
    for (int y = 0; y < 4; ++y) std::fill_n(PixelRow(*target, y), target->Width(), 0xFF808080u);
    for (int i = 0; i < list.Count(); ++i) DrawImageListItem(&list, *target, 6 * i, 0, i, 0, kNoKeyColor, 0, 1, false);
    std::vector<std::uint32_t> pixels;
    // Rows follow one another without gaps, so pixel (x, y) is at y * width + x. Lists of
    // different counts give vectors of different lengths and never compare equal.
    for (int y = 0; y < 4; ++y) pixels.insert(pixels.end(), PixelRow(*target, y), PixelRow(*target, y) + target->Width());
    return pixels;
}

class AlphaImageListStreaming : public ::testing::Test {
protected:
    AlphaImageListStreaming() {
        list.SetName("Glyphs");
        list.SetSize(6, 4);
        list.SetUseCache(false);
        AddItem(list, TSkImageFormat::ifPNG, PngFile(Sample(1)));
        AddItem(list, TSkImageFormat::ifICO, IcoFile(Sample(2)));
        // The file holds 32 bits a pixel while the item asks for 24, so the item's format has to
        // come through the stream on its own.
        AddItem(list, TSkImageFormat::ifBMP32, BmpFile(Sample(3)))->PixelFormat = TPixelFormat::pf24bit;
        list.GenerateStdList();
    }
    // Declared before the list, so the class is registered before the list is made and
    // unregistered only after the list is gone.
    Registered registered;
    TSkAlphaImageList list{nullptr};
};

TEST_F(AlphaImageListStreaming, ItemsKeepTheirFilesAndTheReadListDrawsTheSame) {
    TMemoryStream stream;
    stream.WriteComponent(&list);
    // Writing leaves the position at the end, so reading needs it moved back to the start.
    stream.SetPosition(0);
    std::unique_ptr<TComponent> read(stream.ReadComponent(nullptr));
    auto* copy = dynamic_cast<TSkAlphaImageList*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->UseCache());
    EXPECT_EQ(copy->Width(), 6);
    ASSERT_EQ(copy->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TSkImgListItem& was = *list.Items()->Item(i);
        const TSkImgListItem& now = *copy->Items()->Item(i);
        EXPECT_EQ(now.ImageFormat, was.ImageFormat);
        EXPECT_EQ(now.PixelFormat, was.PixelFormat);
        EXPECT_EQ(now.ImgData().Bytes(), was.ImgData().Bytes());
    }
    // Loading made the list's own images from the items.
    EXPECT_TRUE(copy->SystemListBuilt());
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->Items()->Item(1)->DecodedWidth, 6);
    // Two lists that both drew nothing would be equal as well, which is why a single pixel is
    // checked against the grey afterwards.
    EXPECT_EQ(DrawAll(*copy), DrawAll(list));
    // The first image really has its picture: the opaque-ish pixel shows.
    EXPECT_NE(DrawAll(*copy)[1], 0xFF808080u);
}

TEST_F(AlphaImageListStreaming, AnEmptyFileIsStoredAndReadBackEmpty) {
    AddItem(list, TSkImageFormat::ifPNG, "");
    TMemoryStream stream;
    stream.WriteComponent(&list);
    stream.SetPosition(0);
    std::unique_ptr<TComponent> read(stream.ReadComponent(nullptr));
    auto* copy = dynamic_cast<TSkAlphaImageList*>(read.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Items()->Count(), 4);
    EXPECT_EQ(copy->Items()->Item(3)->ImgData().Size(), 0);
    EXPECT_EQ(copy->Count(), 4);
    // It keeps its place among the images and draws nothing.
    std::vector<std::uint32_t> drawn = DrawAll(*copy);
    // The fourth image starts at 6 * 3 = 18 in a row of 24 pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 18; x < 24; ++x) EXPECT_EQ(drawn[static_cast<std::size_t>(y * 24 + x)], 0xFF808080u);
}

TEST_F(AlphaImageListStreaming, AssignCopiesItemsAndImagesAndStaysApart) {
    TSkAlphaImageList copy(nullptr);
    copy.Assign(&list);
    ASSERT_EQ(copy.Items()->Count(), 3);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(DrawAll(copy), DrawAll(list));
    // Emptying the source's bytes shows that the copy holds a buffer of its own.
    list.Items()->Item(0)->ImgData().SetSize(0);
    EXPECT_GT(copy.Items()->Item(0)->ImgData().Size(), 0);

    // Assigning null empties the list, after which asking for image 0 must answer false.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
    TBitmap bitmap;
    EXPECT_FALSE(GetImageBitmap32(&copy, 0, &bitmap));
}

}  // namespace
