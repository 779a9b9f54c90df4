// The region blurred behind a border window: its image less the shadow, and
// less the black pixels in the corners of what is left.

#include "skin/forms/borders/BlurRegion.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"

#include <gtest/gtest.h>

namespace {

TEST(BlurRegion, LeavesOutTheShadowAndTheBlackPixelsOfTheCornersOnly) {
    constexpr std::uint32_t kGrey = 0xFF808080u, kBlack = 0xFF000000u;
    auto image = NewBitmap32(40, 30);
    for (int y = 0; y < 30; ++y) FillDWords(PixelRow(*image, y), 40, kGrey);
    // Inside the shadow margins, one pixel larger: x 4 to 34, y 3 to 27.
    const TRect shadow(5, 4, 6, 3);
    const struct {
        const char* name;
        int x, y;
        bool black, inside;
    } points[] = {
        {"left of the rectangle", 3, 15, false, false},
        {"its left edge", 4, 15, false, true},
        {"its right edge", 34, 15, false, true},
        {"right of it", 35, 15, false, false},
        {"below it", 20, 28, false, false},
        {"black, top-left corner", 4, 3, true, false},
        {"black, top-right corner", 34, 6, true, false},
        {"black, bottom-left corner", 7, 27, true, false},
        {"black, bottom-right corner", 31, 24, true, false},
        {"black, beside the corner square", 8, 3, true, true},
        {"black, in the middle", 20, 15, true, true},
    };
    for (const auto& p : points)
        if (p.black) PixelRow(*image, p.y)[p.x] = kBlack;
    platform::HRGN region = MakeBlurRegion(*image, shadow, 4);
    for (const auto& p : points) EXPECT_EQ(platform::PtInRegion(region, p.x, p.y) != 0, p.inside) << p.name;
    platform::DeleteObject(region);
}

}  // namespace
