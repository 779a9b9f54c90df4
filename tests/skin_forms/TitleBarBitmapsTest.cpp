// The title-bar items' bitmap routines: the keyed copy and the nine-piece
// stretch the menu buttons are painted with.

#include "skin/forms/titlebar/TitleBarBitmaps.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

// The marker is opaque and appears in none of the sources built below, so a destination pixel that
// still equals it was never written.
constexpr std::uint32_t kKey = 0x00FF00FF, kBitmapMarker = 0xFF101010;

std::unique_ptr<TBitmap> Filled(int width, int height, std::uint32_t pixel) {
    auto bitmap = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) PixelRow(*bitmap, y)[x] = pixel;
    return bitmap;
}

class TitleBarBitmaps : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so that the bitmaps can be made without a
    // real screen.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

TEST_F(TitleBarBitmaps, AKeyedCopyLeavesOutKeyPixelsAndStaysInsideBothBitmaps) {
    auto source = std::make_unique<TBitmap>(4, 3, TPixelFormat::pf32bit);
    // Each pixel's low byte spells its own place as y * 16 + x, so (2, 1) holds 0x12. With x below
    // 16 no two pixels share a value, and a wrong offset shows as a wrong number.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) PixelRow(*source, y)[x] = 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x);
    PixelRow(*source, 1)[1] = kKey;
    auto dest = Filled(5, 5, kBitmapMarker);
    // Right and bottom inclusive and beyond the source: cut to it; placed
    // one row above the destination, whose first row is skipped.
    CopyKeyed(*dest, *source, 2, TRect(0, 0, 9, 9), -1);
    EXPECT_EQ(PixelRow(*dest, 0)[2], 0xFF000010u);      // source (0, 1)
    EXPECT_EQ(PixelRow(*dest, 0)[3], kBitmapMarker);          // the key pixel is left out
    EXPECT_EQ(PixelRow(*dest, 0)[4], 0xFF000012u);      // source (2, 1); (3, 1) falls outside
    EXPECT_EQ(PixelRow(*dest, 1)[2], 0xFF000020u);
    EXPECT_EQ(PixelRow(*dest, 2)[2], kBitmapMarker);          // nothing below the source
    EXPECT_EQ(PixelRow(*dest, 0)[1], kBitmapMarker);
}

TEST_F(TitleBarBitmaps, ASourceNoWiderThanItsBordersHasNoTopBottomOrCentre) {
    // 8 wide with borders 4 and 4: corners and side strips only.
    auto source = Filled(8, 10, 0xFF00A000);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows 0 to 1 and 7 to 9 match the top border of 2 and the bottom border of 3. The
            // rows between are red on the left half and green on the right, so swapped strips
            // would be noticed.
            const bool corner = (y < 2 || y >= 7) ;
            PixelRow(*source, y)[x] = corner ? 0xFF0000C0u : (x < 4 ? 0xFFC00000u : 0xFF00C000u);
        }
    auto dest = Filled(30, 20, kBitmapMarker);
    // The side borders take 4 + 4 = 8 of 8 source columns, which leaves nothing to stretch between
    // them. Destination columns 4 to 25 must therefore keep the marker.
    StretchNinePieces(*dest, *source, TRect(0, 0, 30, 20), TxBorderWidths{4, 2, 4, 3}, TRect(0, 0, 8, 10));
    EXPECT_EQ(PixelRow(*dest, 0)[0] & 0xFFFFFFu, 0x0000C0u) << "top-left corner";
    EXPECT_EQ(PixelRow(*dest, 19)[29] & 0xFFFFFFu, 0x0000C0u) << "bottom-right corner";
    EXPECT_EQ(PixelRow(*dest, 10)[1] & 0xFFFFFFu, 0xC00000u) << "left strip stretched down";
    EXPECT_EQ(PixelRow(*dest, 10)[28] & 0xFFFFFFu, 0x00C000u) << "right strip";
    EXPECT_EQ(PixelRow(*dest, 0)[15], kBitmapMarker) << "no top strip";
    EXPECT_EQ(PixelRow(*dest, 19)[15], kBitmapMarker) << "no bottom strip";
    EXPECT_EQ(PixelRow(*dest, 10)[15], kBitmapMarker) << "no centre";
}

TEST_F(TitleBarBitmaps, AWideSourceFillsEveryPiece) {
    auto source = Filled(20, 10, 0xFF303030);
    auto dest = Filled(40, 20, kBitmapMarker);
    // Here 20 - 8 - 8 = 4 columns and 10 - 2 - 4 = 4 rows remain between the borders, so the
    // strips and the centre all have something to stretch.
    StretchNinePieces(*dest, *source, TRect(0, 0, 40, 20), TxBorderWidths{8, 2, 8, 4}, TRect(0, 0, 20, 10));
    // One point each in the top, bottom, centre, left and right pieces. The top byte is masked
    // off, so only the colour is compared.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{20, 0}, {20, 19}, {20, 10}, {0, 10}, {39, 10}})
        EXPECT_EQ(PixelRow(*dest, y)[x] & 0xFFFFFFu, 0x303030u) << x << "," << y;
}

TEST_F(TitleBarBitmaps, TheMenuButtonPictureIsOpaqueAndPremultipliedButItsKeyedCorners) {
    auto image = MakeMenuButtonImage();
    ASSERT_EQ(image->Width(), kMenuButtonImageWidth);
    ASSERT_EQ(image->Height(), kMenuButtonImageHeight);
    int keyed = 0;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
            const std::uint32_t p = PixelRow(*image, y)[x];
            // Key pixels are counted and skip the two checks below, which hold for picture pixels
            // only.
            if (IsExactKeyPixel(p)) {
                ++keyed;
                continue;
            }
            EXPECT_EQ(p >> 24, 255u);
            // Even a full channel drops under this scaling: 255 * 255 / 256 is 254 in whole
            // numbers.
            EXPECT_LT(ChannelOf(p, kRedShift), 255u) << "premultiplied by 255/256";
        }
    EXPECT_EQ(keyed, 12) << "four corners of three frames";
    // The frames differ: normal, hot, pressed.
    const int frame = kMenuButtonImageWidth / 3;
    EXPECT_NE(PixelRow(*image, 10)[frame / 2], PixelRow(*image, 10)[frame + frame / 2]);
    EXPECT_NE(PixelRow(*image, 10)[frame + frame / 2], PixelRow(*image, 10)[2 * frame + frame / 2]);
}

}  // namespace
