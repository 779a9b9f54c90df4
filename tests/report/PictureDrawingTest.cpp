/*
 * Draws small made-up bitmaps onto plain canvases and reads single pixels to check transparent,
 * masked, stretched and opaque drawing, then cuts strips into image lists and checks counts and
 * alpha. The sample points sit on corners, centres and just past the edges, where a shift by one
 * pixel shows. The last tests load the button strip through the resources, whose preview and
 * object lists are filled separately and either added to or replaced.
 */
#include "report/resources/PreviewButtonArt.h"
#include "report/resources/Resources.h"
#include "report/utils/PictureDrawing.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"
#include "ui/core/ResourceStream.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr TColor kKey = clLime;  // the transparent colour of the fixtures

// A bitmap of the key colour with a red square inside, one pixel in from each edge.
void RedSquareOnKey(TBitmap& b, int size) {
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(size, size);
    b.Canvas()->Brush()->SetColor(kKey);
    b.Canvas()->FillRect(TRect(0, 0, size, size));
    b.Canvas()->Brush()->SetColor(clRed);
    // The right and bottom edges of the rectangle are not filled: for size 4, pixels 1 and 2 are
    // red while 0 and 3 keep the key colour.
    b.Canvas()->FillRect(TRect(1, 1, size - 1, size - 1));
}

void PictureDrawingFill(TBitmap& b, int width, int height, TColor color) {
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(width, height);
    b.Canvas()->Brush()->SetColor(color);
    b.Canvas()->FillRect(TRect(0, 0, width, height));
}

// The top byte of the pixel: 0 is fully transparent, 0xFF opaque.
std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

TEST(PictureDrawingTest, TransparentColourLeavesTheCanvasShowingAtAnyScale) {
    TBitmap picture;
    RedSquareOnKey(picture, 4);
    for (int scale : {1, 3}) {
        TBitmap canvas;
        PictureDrawingFill(canvas, 20, 20, clBlue);
        // At scale 3 the rectangle runs from 2 up to 14. The centre sample at 8 falls on picture
        // pixel (8 - 2) / 3 = 2, which is red, and 14 is the first pixel outside.
        rpDrawTransparentBitmap(*canvas.Canvas(), TRect(2, 2, 2 + 4 * scale, 2 + 4 * scale), picture, kKey);
        EXPECT_EQ(canvas.Canvas()->Pixels(2, 2), clBlue) << scale;             // key corner
        EXPECT_EQ(canvas.Canvas()->Pixels(2 + 2 * scale, 2 + 2 * scale), clRed) << scale;  // centre
        EXPECT_EQ(canvas.Canvas()->Pixels(2 + 4 * scale, 2), clBlue) << scale;  // beyond the rectangle
    }
}

TEST(PictureDrawingTest, MaskedDrawingLeavesTheBottomLeftColourOut) {
    TBitmap picture;
    RedSquareOnKey(picture, 6);
    TBitmap canvas;
    PictureDrawingFill(canvas, 20, 20, clYellow);
    // No colour is passed; the key comes from the picture's bottom left pixel. The 6 x 6 picture
    // covers 5 to 10 across and 7 to 12 down, so (10, 12) is its last corner, in the key colour,
    // and (11, 13) lies outside.
    rpDrawMasked(*canvas.Canvas(), 5, 7, picture);
    EXPECT_EQ(canvas.Canvas()->Pixels(5, 7), clYellow);
    EXPECT_EQ(canvas.Canvas()->Pixels(10, 12), clYellow);
    EXPECT_EQ(canvas.Canvas()->Pixels(6, 8), clRed);
    EXPECT_EQ(canvas.Canvas()->Pixels(9, 11), clRed);
    EXPECT_EQ(canvas.Canvas()->Pixels(11, 13), clYellow);
}

TEST(PictureDrawingTest, StretchedCopiesFillTheRectangle) {
    // Four quadrants of different colours, doubled in size.
    TBitmap picture;
    PictureDrawingFill(picture, 2, 2, clRed);
    picture.Canvas()->SetPixel(1, 0, clBlue);
    picture.Canvas()->SetPixel(0, 1, clLime);
    picture.Canvas()->SetPixel(1, 1, clYellow);
    // Both ways of stretching must give the same pixels. From 1 up to 5 each picture pixel becomes
    // a 2 x 2 block, so the four corner samples each meet another colour and (5, 5) stays white.
    for (bool dib : {false, true}) {
        TBitmap canvas;
        PictureDrawingFill(canvas, 10, 10, clWhite);
        if (dib) rpStretchDib(canvas.Canvas()->Handle(), TRect(1, 1, 5, 5), picture);
        else rpStretchDdb(canvas.Canvas()->Handle(), TRect(1, 1, 5, 5), picture);
        EXPECT_EQ(canvas.Canvas()->Pixels(1, 1), clRed) << dib;
        EXPECT_EQ(canvas.Canvas()->Pixels(4, 1), clBlue) << dib;
        EXPECT_EQ(canvas.Canvas()->Pixels(1, 4), clLime) << dib;
        EXPECT_EQ(canvas.Canvas()->Pixels(4, 4), clYellow) << dib;
        EXPECT_EQ(canvas.Canvas()->Pixels(5, 5), clWhite) << dib;
        EXPECT_EQ(canvas.Canvas()->Pixels(0, 0), clWhite) << dib;
    }
}

TEST(PictureDrawingTest, PictureViewsDrawOpaqueOrTransparentOnEveryRoad) {
    const struct {
        bool transparent, highQuality, printing;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false},
        {true, true, false},   {false, false, true}, {true, false, true},
    };
    TBitmap picture;
    RedSquareOnKey(picture, 4);
    for (const auto& c : cases) {
        TBitmap canvas;
        PictureDrawingFill(canvas, 16, 16, clBlue);
        // The 4 x 4 picture is doubled, so (4, 4) shows picture pixel 2, red, and (9, 9) lies past
        // the rectangle. The key colour is passed in every case but may be left out only when
        // transparent is set; otherwise it is drawn like any other.
        rpDrawPicture(*canvas.Canvas(), TRect(0, 0, 8, 8), picture, kKey, c.transparent, c.highQuality, c.printing);
        SCOPED_TRACE(::testing::Message() << c.transparent << c.highQuality << c.printing);
        EXPECT_EQ(canvas.Canvas()->Pixels(0, 0), c.transparent ? clBlue : kKey);
        EXPECT_EQ(canvas.Canvas()->Pixels(4, 4), clRed);
        EXPECT_EQ(canvas.Canvas()->Pixels(9, 9), clBlue);
    }
}

TEST(PictureDrawingTest, BitmapsAreCutIntoTilesRowByRow) {
    // Part tiles round up: 40 x 20 gives 3 columns and 2 rows, 6 tiles. With a second list, a 48
    // wide strip sends tiles 0 and 2 to the first and tile 1 to the second. A strip of no width
    // adds nothing.
    const struct {
        int width, height;
        bool second;
        int inList, inSecond;
    } cases[] = {
        {400, 16, false, 25, 0},
        {40, 20, false, 6, 0},  // tiles cut by the right and bottom edges still count
        {48, 16, true, 2, 1},   // even tiles into the list, odd ones into the second
        {0, 16, false, 0, 0},
    };
    for (const auto& c : cases) {
        TBitmap strip;
        PictureDrawingFill(strip, c.width, c.height, clSilver);
        TImageList list(nullptr), second(nullptr);
        list.SetSize(16, 16);
        second.SetSize(16, 16);
        rpBitmapToImageList(strip, 16, 16, c.second ? &second : nullptr, list);
        EXPECT_EQ(list.Count(), c.inList) << c.width << "x" << c.height;
        EXPECT_EQ(second.Count(), c.inSecond) << c.width << "x" << c.height;
    }
}

TEST(PictureDrawingTest, EachTileIsMaskedWithItsOwnBottomLeftColour) {
    TBitmap strip;
    PictureDrawingFill(strip, 32, 16, clRed);
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(TRect(16, 0, 32, 16));
    // With one key for the whole strip, the red of the first tile, this second tile's corner would
    // be opaque and its red dot would vanish.
    strip.Canvas()->SetPixel(5, 5, clBlue);  // opaque in the red tile
    strip.Canvas()->SetPixel(21, 5, clRed);  // opaque in the blue tile
    TImageList list(nullptr);
    list.SetSize(16, 16);
    rpBitmapToImageList(strip, 16, 16, nullptr, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Alpha(list.Pixels(0)[0]), 0u);
    // Pixels lie row by row, 16 to a row, so 5 * 16 + 5 is column 5 of row 5. In the second tile
    // that is strip column 16 + 5 = 21.
    EXPECT_EQ(Alpha(list.Pixels(0)[5 * 16 + 5]), 0xFFu);
    EXPECT_EQ(Alpha(list.Pixels(1)[0]), 0u);
    EXPECT_EQ(Alpha(list.Pixels(1)[5 * 16 + 5]), 0xFFu);
}

// True when no pixel of the picture has any alpha, whatever its colour bits hold.
bool Blank(const TCustomImageList& list, int index) {
    for (std::uint32_t pixel : list.Pixels(index))
        if (Alpha(pixel) != 0) return false;
    return true;
}

TEST(PictureDrawingTest, PreviewButtonsAreTwentyFivePicturesWithThreeEmptyPlaces) {
    TrpResources resources;
    TCustomImageList& icons = resources.PreviewIcons();
    // Stops the test on a wrong count, since the loop below indexes up to that number.
    ASSERT_EQ(icons.Count(), kPreviewButtonCount);
    for (int i = 0; i < kPreviewButtonCount; ++i)
        EXPECT_EQ(Blank(icons, i), i == 6 || i == 17 || i == 18) << i;
    EXPECT_EQ(resources.PreviewIcons().Count(), kPreviewButtonCount);  // drawn once

    TBitmap strip;
    DrawPreviewButtons(strip);
    // 25 pictures of 16 pixels side by side make 400, empty places included.
    EXPECT_EQ(strip.Width(), 400);
    EXPECT_EQ(strip.Height(), 16);
    // With false the strip is added behind the pictures already there, 25 + 25; with true it
    // replaces them. The reference taken above must stay good through both loads.
    resources.LoadPreviewIcons(strip, false);
    EXPECT_EQ(icons.Count(), 2 * kPreviewButtonCount);
    resources.LoadPreviewIcons(strip, true);
    EXPECT_EQ(icons.Count(), kPreviewButtonCount);
}

}  // namespace

namespace {

TEST(PictureDrawingTest, ObjectPicturesComeOnlyFromALoadedStrip) {
    TrpResources resources;
    EXPECT_THROW(resources.ObjectIcons(), EResNotFound);  // the program embeds no "ObjectButtons"

    TBitmap strip;
    DrawPreviewButtons(strip);
    // Adding to a list that has nothing yet gives one strip's worth, and from here on asking for
    // the list no longer throws.
    resources.LoadObjectIcons(strip, false);
    EXPECT_EQ(resources.ObjectIcons().Count(), kPreviewButtonCount);
    resources.LoadObjectIcons(strip, true);
    EXPECT_EQ(resources.ObjectIcons().Count(), kPreviewButtonCount);
    EXPECT_EQ(resources.PreviewIcons().Count(), kPreviewButtonCount);  // a list of its own
}

}  // namespace
