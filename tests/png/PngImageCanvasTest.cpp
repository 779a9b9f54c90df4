// The picture's canvas: it draws on the picture in memory, follows the
// picture through resizing and copying, and has nothing to draw on while the
// picture is empty.
#include "SampleChecks.h"

#include "png/chunks/PngHeaderChunk.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// FillRect paints with the current brush, so the colour is set first. The right and bottom edges
// of the rectangle are not painted.
void FillOnCanvas(TPngPicture& picture, const TRect& rect, TPngColor color) {
    picture.ImageCanvas.Brush()->SetColor(TColor(color));
    picture.ImageCanvas.FillRect(rect);
}

TEST(ImageCanvas, DrawsOnThePictureOfEachSampleFormat) {
    struct Case {
        TSampleImage image;
        TPngColor fill;  // a colour the format holds exactly
    };
    // Each image lists width, height, colour type and bit depth. Since the fills are exact in
    // their format, the pixels can be compared for equality without allowing for rounding.
    const Case cases[] = {
        {{6, 5, 2, 8}, RgbColor(200, 10, 30)},
        {{6, 5, 6, 16}, RgbColor(1, 2, 3)},
        {{6, 5, 3, 8}, TSampleImage::PaletteColor(77)},
        {{6, 5, 3, 4}, TSampleImage::PaletteColor(9)},
        {{6, 5, 0, 4}, RgbColor(255, 255, 255)},
        {{6, 5, 0, 1}, RgbColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatName(c.image, false));
        auto picture = Load(c.image.File(false));
        // Read before the fill; the rectangle starts at 2, 1, so this corner must come through
        // unchanged.
        const TPngColor outside = picture->ReadPixelColor(0, 0);
        FillOnCanvas(*picture, TRect(2, 1, 5, 4), c.fill);
        for (int y = 1; y < 4; ++y)
            for (int x = 2; x < 5; ++x) EXPECT_EQ(picture->ReadPixelColor(x, y), c.fill) << x << "," << y;
        EXPECT_EQ(picture->ReadPixelColor(0, 0), outside);
    }
}

TEST(ImageCanvas, FollowsThePictureThroughResizing) {
    auto picture = Load(TSampleImage{4, 4, 2, 8}.File(false));
    // Two separate resizes, 4 × 4 to 9 × 4 to 9 × 7, so the canvas has to follow more than one
    // change.
    picture->SetWidth(9);
    picture->SetHeight(7);
    // The rectangle lies wholly in the area added by resizing; a canvas still tied to the old 4 ×
    // 4 pixels could not fill it.
    FillOnCanvas(*picture, TRect(6, 5, 9, 7), RgbColor(10, 20, 30));
    EXPECT_EQ(picture->ReadPixelColor(8, 6), RgbColor(10, 20, 30));
    // Just left of the rectangle and also new, so it keeps the black that resizing gives.
    EXPECT_EQ(picture->ReadPixelColor(5, 6), 0u);
}

TEST(ImageCanvas, ACopyDrawsOnItsOwnPixels) {
    TSampleImage image{5, 5, 2, 8};
    auto source = Load(image.File(false));
    TPngPicture copy;
    copy.Assign(source.get());
    FillOnCanvas(copy, TRect(0, 0, 5, 5), RgbColor(1, 1, 1));
    EXPECT_EQ(copy.ReadPixelColor(3, 3), RgbColor(1, 1, 1));
    // The fill covered the whole copy, so pixels shared with the source would show up here.
    ExpectPixelsOf(*source, image);
}

TEST(ImageCanvas, HasNothingToDrawOnWhileThePictureIsEmpty) {
    TPngPicture fresh;
    EXPECT_THROW(fresh.ImageCanvas.Handle(), EInvalidOperation);
    auto cleared = Load(TSampleImage{3, 3, 2, 8}.File(false));
    // The handle is taken once while there are pixels, so the last check also proves that emptying
    // the picture ends the use of a handle already given out.
    EXPECT_NO_THROW(cleared->ImageCanvas.Handle());
    cleared->Assign(nullptr);
    EXPECT_THROW(cleared->ImageCanvas.Handle(), EInvalidOperation);
}

}  // namespace
