/*
 * Checks colour arithmetic twice: on single colour values and on whole 32-bit bitmaps. The two
 * store channels in opposite order: a colour value has red in its lowest byte, a bitmap pixel has
 * blue there, so 0xFF0000 is blue as a value and red as a pixel. The bitmap functions change
 * pixels in place, keep the alpha byte and leave pixels equal to the key 0x00FF00FF alone.
 * Expected values are exact, so they also pin down the rounding.
 */
#include "PixelFixtures.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/colors/ColorOps.h"

#include <gtest/gtest.h>

namespace {

// Hue 360 gives the same red as hue 0. Hue 270 lies halfway between blue and magenta, so red is
// 127.5, rounded to 0x80, beside full blue.
TEST(ColorOps, HsvToColorEdges) {
    EXPECT_EQ(HsvToColor(360, 1, 1), 0x0000FFu);
    EXPECT_EQ(HsvToColor(0, 1, 1), 0x0000FFu);
    EXPECT_EQ(HsvToColor(200, 0, 0.5), 0x808080u);  // Round(127.5) = 128
    EXPECT_EQ(HsvToColor(270, 1, 1), 0xFF0080u);
}

TEST(ColorOps, ColorToHsvOfBlackAndGrey) {
    // The fields start away from zero so that the test notices if black leaves one of them
    // unwritten.
    TSkHsv hsv{7, 0.3, 0.3};
    ColorToHsv(0, hsv);
    EXPECT_EQ(hsv.Hue, 0);
    EXPECT_EQ(hsv.Saturation, 0);
    EXPECT_EQ(hsv.Value, 0);
    ColorToHsv(0x333333, hsv);
    EXPECT_EQ(hsv.Hue, 0);
    EXPECT_EQ(hsv.Saturation, 0);
    EXPECT_DOUBLE_EQ(hsv.Value, 0x33 / 255.0);
}

TEST(ColorOps, HsvRoundTripsOfPureColours) {
    struct Case {
        std::uint32_t Color;
        int Hue;
    };
    // These hues are exact multiples of 60, so storing the hue as an integer loses nothing and the
    // way back gives the same colour.
    const Case cases[] = {{0x0000FF, 0},   {0x00FFFF, 60},  {0x00FF00, 120}, {0xFFFF00, 180},
                          {0xFF0000, 240}, {0xFF00FF, 300}, {0xFFFFFF, 0},   {0x808080, 0}};
    for (const Case& c : cases) {
        TSkHsv hsv;
        ColorToHsv(c.Color, hsv);
        EXPECT_EQ(hsv.Hue, c.Hue) << std::hex << c.Color;
        EXPECT_EQ(HsvToColor(hsv.Hue, hsv.Saturation, hsv.Value), c.Color) << std::hex << c.Color;
    }
}

// Just below a full circle the rounded hue is 0, never 360.
TEST(ColorOps, AHueRoundingUpToAFullCircleIsZero) {
    // One step of blue beside full red is 60 / 255, about 0.24 degrees. Blue 1 and 2 give 359.76
    // and 359.53, which round to 360 and wrap to 0, while blue 3 gives 359.29 and stays at 359.
    const struct {
        std::uint32_t Color;
        int Hue;
    } cases[] = {{0x0100FF, 0}, {0x0200FF, 0}, {0x0300FF, 359}, {0x0001FF, 0}};
    for (const auto& c : cases) {
        TSkHsv hsv;
        ColorToHsv(c.Color, hsv);
        EXPECT_EQ(hsv.Hue, c.Hue) << std::hex << c.Color;
    }
}

TEST(ColorOps, HueShiftsOfAColourValue) {
    struct Case {
        int Offset;
        std::uint32_t Color, Expected;
    };
    // Offsets may be negative or more than a full turn: -90 from red lands on 270, and 480 from
    // green counts as 120 and lands on blue at 240.
    const Case cases[] = {
        {0, 0x12345678, 0x12345678},  // 0 returns the value itself, top byte and all
        {-360, 0x0000FF, 0x0000FF},
        {-90, 0x0000FF, 0xFF0080},
        {120, 0x0000FF, 0x00FF00},
        {120, 0x01808080, 0x01808080},  // grey stays; the top byte stays
        {480, 0x00FF00, 0xFF0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftColorHue(c.Offset, c.Color), c.Expected) << c.Offset << " " << std::hex << c.Color;
}

// The amount is a percentage by which each channel's distance from the channel average grows or
// shrinks. At -100 the distance is gone and the average is left: (16 + 32 + 48) / 3 = 32, or 0x20.
// Zero returns the colour unchanged, top byte included.
TEST(ColorOps, SaturationAmounts) {
    EXPECT_EQ(SaturateColorValue(0, 0x7F102030), 0x7F102030u);
    EXPECT_EQ(SaturateColorValue(-100, 0x7F102030), 0x7F202020u);
    // avg 32: 16 - 16 = 0, 48 + 16 = 64.
    EXPECT_EQ(SaturateColorValue(100, 0x102030), 0x002040u);
    EXPECT_EQ(SaturateColorValue(400, 0x10F030), 0x00FF00u);  // limited to 0..255
    EXPECT_EQ(ChangeColorSaturation(0xAB102030, 0), 0xAB102030u);
}

TEST(ColorOps, MixingAndAveraging) {
    EXPECT_EQ(AverageColors(0xFFFFFF, 0xFFFFFF), 0xFFFFFFu);
    // The order of the arguments matters: white with black gives 7E per channel, black with white
    // 80. Swapping them in a caller changes the result.
    EXPECT_EQ(AverageColors(0xFFFFFF, 0), 0x7E7E7Eu);
    EXPECT_EQ(AverageColors(0, 0xFFFFFF), 0x808080u);
    EXPECT_EQ(AverageColors(0xFF000000, 0), 0u);
    // The ratio is the share of the first colour, and the top byte comes from the first colour
    // too. Half of 255 is 127.5 and rounds to 0x80.
    EXPECT_EQ(MixTwoColors(0x010000FF, 0x00FF00, 0.5), 0x01008080u);
    EXPECT_EQ(MixTwoColors(0x102030, 0xFFFFFF, 1), 0x102030u);
    EXPECT_EQ(ReverseRgb(0x112233), 0x332211u);
}

TEST(BitmapColors, HueShiftSkipsGreyAndTheExactKey) {
    auto b = MakeBitmap32(4, 1, {0x00FF00FF, 0x80404040, 0x01FF00FF, 0x40FF0000});
    ShiftBitmapHue(b.get(), 120);
    // Magenta with alpha 1 is not the key: hue 300 + 120 = 60, yellow.
    EXPECT_EQ(PixelsOf(*b), (std::vector<std::uint32_t>{0x00FF00FF, 0x80404040, 0x01FFFF00, 0x4000FF00}));
    // A null bitmap has to be accepted and do nothing.
    ShiftBitmapHue(nullptr, 120);
}

TEST(BitmapColors, SaturationGreyAndTint) {
    auto b = MakeBitmap32(3, 1, {0x00FF00FF, 0x80102030, 0x40FFFFFF});
    ChangeBitmapSaturation(b.get(), -100);
    EXPECT_EQ(PixelsOf(*b), (std::vector<std::uint32_t>{0x00FF00FF, 0x80202020, 0x40FFFFFF}));

    auto g = MakeBitmap32(2, 1, {0x7F0A1423, 0x7F0A1423});
    // The second argument replaces the usual key: both pixels equal it, so neither changes until
    // the plain GrayBitmap runs.
    GrayBitmapKeyed(g.get(), 0x7F0A1423);
    EXPECT_EQ(ReadPixel32(*g, 0, 0), 0x7F0A1423u);
    GrayBitmap(g.get());
    EXPECT_EQ(ReadPixel32(*g, 1, 0), 0x7F151515u);  // (10 + 20 + 35) div 3 = 21

    // Ratio 1 keeps the pixel and 0 gives the pure tint. At 0.5 the blue channel is (48 + 255) / 2
    // = 151.5, rounded to 0x98, while red and green are halved to 0x08 and 0x10.
    for (auto [ratio, expected] : {std::pair{1.0, 0x40102030u}, {0.0, 0x400000FFu}, {0.5, 0x40081098u}}) {
        auto t = MakeBitmap32(2, 1, {0x40102030, 0x00FF00FF});
        TintBitmap(t.get(), 0xFF0000, ratio);  // blue as a colour value
        EXPECT_EQ(PixelsOf(*t), (std::vector<std::uint32_t>{expected, 0x00FF00FF})) << ratio;
    }
}

TEST(BitmapColors, TintSkipsOnlyTheExactKey) {
    // Magenta with any alpha but 0 is a colour of the image, and is tinted.
    auto t = MakeBitmap32(3, 1, {0x00FF00FF, 0xFFFF00FF, 0x80FF00FF});
    TintBitmap(t.get(), 0x00FF00, 0.5);  // green as a colour value
    EXPECT_EQ(PixelsOf(*t), (std::vector<std::uint32_t>{0x00FF00FF, 0xFF808080, 0x80808080}));
}

}  // namespace
