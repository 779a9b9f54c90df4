/*
 * Checks the recolouring of a loaded skin and the cutting of its shadow pictures. One small
 * fixture holds the same pure red in bitmaps, section colours, gradients and global data, so a
 * single hue or saturation change can be followed into each of them. The adjustments alter the
 * skin in place, which is why each case builds a new fixture. The shadow tests feed border records
 * and flags to UpdateShadowTemplates and read back the margins and pixels.
 */
#include "PixelFixtures.h"

#include "skin/core/adjust/ShadowTemplates.h"
#include "skin/core/adjust/SkinColorAdjust.h"
#include "skin/core/colors/ColorOps.h"
#include "skin/core/options/SkinOptions.h"

#include <gtest/gtest.h>

namespace {

// Pixels hold red in the third byte, while the skin's colour values hold it in the lowest one:
// 0xFFFF0000 here and 0x0000FF in the fixture are the same red.
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kGreenPixel = 0xFF00FF00;

// Without an image of its own, the record refers to the part of the master bitmap inside its
// rectangle.
TSkMaskData GlobalMask(const std::string& key, platform::RECT rect, std::shared_ptr<TBitmap> own = nullptr) {
    TSkMaskData m;
    m.Section = "GLOBALINFO";
    m.Key = key;
    m.SourceRect = rect;
    m.FrameCount = 1;
    m.Image = std::move(own);
    return m;
}

// A master bitmap of three red pixels: the close glyph, the maximize glyph
// and one more; an own image; one section with every kind of colour.
struct TSkinFixture {
    TSkinContent Skin;
    TSkinData Data;
    TSkinFixture() {
        Skin.MasterBitmap = std::shared_ptr<TBitmap>(SolidBitmap32(3, 1, kRedPixel));
        Skin.Masks.push_back(GlobalMask("BICONCLOSE", {0, 0, 1, 1}));
        Skin.Masks.push_back(GlobalMask("BICONMAX", {1, 0, 2, 1}));
        Skin.Masks.push_back(GlobalMask("OWN", {0, 0, 1, 1}, std::shared_ptr<TBitmap>(SolidBitmap32(1, 1, kRedPixel))));
        TSkGeneralData s;
        s.SectionName = "BUTTON";
        s.Color = 0x0000FF;
        s.HotColor = 0x0000FF;
        // The entries of -1 stand for no colour and must come through each adjustment unchanged.
        s.FontColor = {0x0000FF, -1, 0x0000FF, -1, -1};
        s.HotFontColor = {0x0000FF, -1, -1, -1, -1};
        s.GradientData = "255;255;100;0;0";
        s.GradientArray = {{0x0000FF, 0x0000FF, 100, 0, 0}};
        s.HotGradientArray = {{0x0000FF, 0x0000FF, 100, 0, 0}};
        s.StateProps[NormalState].Color = 0x0000FF;
        s.StateProps[NormalState].TextGlowColor = -1;
        // The state holds copies of the section's colours, so an adjustment has to reach both
        // places, and each of them once.
        s.StateProps[NormalState].FontColor = s.FontColor;
        s.StateProps[NormalState].GradientArray = s.GradientArray;
        Skin.GeneralData.push_back(s);
        Data.Shadow1Color = 0x0000FF;
        Data.BorderColor = 0x0000FF;
    }
    std::uint32_t Master(int x) { return ReadPixel32(*Skin.MasterBitmap, x, 0); }
};

TEST(SkinColorAdjust, ZeroAmountsLeaveEverythingAsRead) {
    TSkinFixture f;
    ApplyHueOffset(f.Skin, f.Data, 0);
    // The amount counts modulo 101, so 101, -101 and 202 come out as zero as well.
    for (int amount : {0, 101, -101, 202})
        ApplySaturation(f.Skin, f.Data, amount);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(f.Master(x), kRedPixel);
    EXPECT_EQ(ReadPixel32(*f.Skin.Masks[2].Image, 0, 0), kRedPixel);
    EXPECT_EQ(f.Skin.GeneralData[0].Color, 0x0000FF);
    EXPECT_EQ(f.Data.BorderColor, 0x0000FF);
}

TEST(SkinColorAdjust, HueTurnsEveryColourOnceAndLeavesNoContourAlone) {
    TSkinFixture f;
    // A turn of 120 degrees makes pure red pure green. A value turned twice would be blue, so
    // comparing with green also proves that it was turned once.
    ApplyHueOffset(f.Skin, f.Data, 120);
    const std::int32_t green = 0x00FF00;
    const TSkGeneralData& s = f.Skin.GeneralData[0];
    EXPECT_EQ(s.Color, green);
    EXPECT_EQ(s.HotColor, green);
    EXPECT_EQ(s.FontColor, (std::array<std::int32_t, 5>{green, -1, green, -1, -1}));
    EXPECT_EQ(s.HotFontColor[0], green);
    EXPECT_EQ(s.HotFontColor[1], -1);
    EXPECT_EQ(s.GradientArray[0].Color1, green);
    EXPECT_EQ(s.StateProps[NormalState].GradientArray[0].Color2, green);  // once, not twice
    EXPECT_EQ(s.HotGradientArray[0].Color2, green);
    EXPECT_EQ(s.StateProps[NormalState].TextGlowColor, -1);
    EXPECT_EQ(s.StateProps[NormalState].FontColor[1], -1);
    EXPECT_EQ(f.Data.Shadow1Color, green);
    EXPECT_EQ(ReadPixel32(*f.Skin.Masks[2].Image, 0, 0), kGreenPixel);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(f.Master(x), kGreenPixel) << x;  // BIKEEPHUE 0: nothing kept
}

TEST(SkinColorAdjust, KeptTitleGlyphsKeepTheirPixels) {
    struct Case {
        int KeepHue;
        std::uint32_t Close, Max, Own;
    };
    // With 2 only the close glyph stays red, with 1 the maximize glyph does too. The third master
    // pixel belongs to neither glyph and turns in both cases.
    const Case cases[] = {
        {2, kRedPixel, kGreenPixel, kGreenPixel},
        {1, kRedPixel, kRedPixel, kGreenPixel},
    };
    for (const Case& c : cases) {
        TSkinFixture f;
        f.Data.TitleIconKeepHue = static_cast<std::int16_t>(c.KeepHue);
        ApplyHueOffset(f.Skin, f.Data, 120);
        EXPECT_EQ(f.Master(0), c.Close) << c.KeepHue;
        EXPECT_EQ(f.Master(1), c.Max) << c.KeepHue;
        EXPECT_EQ(f.Master(2), kGreenPixel) << c.KeepHue;
        EXPECT_EQ(ReadPixel32(*f.Skin.Masks[2].Image, 0, 0), c.Own) << c.KeepHue;
    }
}

TEST(SkinColorAdjust, OwnGlowOfAKeptGlyphKeepsItsColours) {
    TSkinFixture f;
    f.Data.TitleIconKeepHue = 2;
    f.Skin.Masks.push_back(GlobalMask("BICONCLOSEGLOW0", {0, 0, 1, 1},
                                      std::shared_ptr<TBitmap>(SolidBitmap32(1, 1, kRedPixel))));
    ApplyHueOffset(f.Skin, f.Data, 120);
    EXPECT_EQ(ReadPixel32(*f.Skin.Masks[3].Image, 0, 0), kRedPixel);
}

TEST(SkinColorAdjust, APictureSharedByTwoRecordsTurnsOnce) {
    TSkinFixture f;
    // Both records share one bitmap. Turned once for each record, its pixel would end up blue.
    f.Skin.Masks.push_back(GlobalMask("OTHER", {0, 0, 1, 1}, f.Skin.Masks[2].Image));
    ApplyHueOffset(f.Skin, f.Data, 120);
    EXPECT_EQ(ReadPixel32(*f.Skin.Masks[2].Image, 0, 0), kGreenPixel);
}

// The 32-bit painters read a state's own gradient steps: both adjustments
// reach them in a section with a hot state and in one without.
TEST(SkinColorAdjust, EveryStatesGradientStepsAreRecoloured) {
    TStringList lines;
    // The numbers are decimal colours: 255 is red, 0x0000FF, and 16711680 is blue, 0xFF0000.
    // GLOBALINFO comes first, so BUTTON has index 1 and EDIT index 2.
    lines.SetText("[GLOBALINFO]\nVERSION=8\n"
                  "[BUTTON]\nGRADIENTDATA=255;255;100;0;0\nHOTGRADIENTDATA=255;16711680;100;0;0\n"
                  "[EDIT]\nSTATES=1\nGRADIENTDATA=255;255;100;0;0\n");
    TSkIniSections ini;
    ParseSkinOptions(lines, ini);
    using TAdjust = void (*)(TSkinContent&, TSkinData&, int);
    const std::pair<TAdjust, std::uint32_t (*)(std::uint32_t)> adjustments[] = {
        {ApplyHueOffset, [](std::uint32_t c) { return ShiftColorHue(120, c); }},
        {ApplySaturation, [](std::uint32_t c) { return ChangeColorSaturation(c, -60); }},
    };
    for (const auto& [adjust, expected] : adjustments) {
        TSkinContent skin;
        TSkinData data;
        LoadSkinOptions(ini, skin);
        // Both functions share one signature, so the table can hold either, and the comparison
        // picks the amount that belongs to it. The expected colours come from the single-colour
        // functions with the same amount.
        adjust(skin, data, adjust == ApplyHueOffset ? 120 : -60);
        const TSkGeneralData& button = skin.GeneralData.at(1);
        const TSkGradArray& hot = button.StateProps[HotState].GradientArray;
        ASSERT_EQ(hot.size(), 1u);
        EXPECT_EQ(std::uint32_t(hot[0].Color1), expected(0x0000FF));
        EXPECT_EQ(std::uint32_t(hot[0].Color2), expected(0xFF0000));
        EXPECT_EQ(hot[0].Color2, button.HotGradientArray[0].Color2);
        const TSkGeneralData& edit = skin.GeneralData.at(2);
        // The section gives its gradient once, yet each entry of StateProps must have a step of
        // its own, already recoloured.
        for (const TSkGenState& state : edit.StateProps) {
            ASSERT_EQ(state.GradientArray.size(), 1u);
            EXPECT_EQ(std::uint32_t(state.GradientArray[0].Color1), expected(0x0000FF));
        }
    }
}

TEST(SkinColorAdjust, SaturationUsesTheAmountModulo101) {
    // The remainder keeps the sign of the amount: -150 leaves -49, 250 - 2 * 101 leaves 48, and
    // -100 stays as it is.
    for (auto [amount, used] : {std::pair{-150, -49}, {250, 48}, {-100, -100}}) {
        TSkinFixture f;
        f.Skin.GeneralData[0].Color = 0x204060;
        ApplySaturation(f.Skin, f.Data, amount);
        EXPECT_EQ(f.Skin.GeneralData[0].Color, std::int32_t(SaturateColorValue(used, 0x204060))) << amount;
        EXPECT_EQ(f.Skin.GeneralData[0].FontColor[1], -1);
        EXPECT_EQ(f.Master(0), ChangeColorSaturation(kRedPixel, used)) << amount;
    }
}

TEST(ShadowTemplates, InactiveOrWithoutExtendedBordersTheMarginsAreZero) {
    TSkinFixture f;
    auto shadow = SolidBitmap32(2, 2, 0x80000000);
    TSkDefaultShadows defaults{shadow.get(), shadow.get()};
    TSkShadowTemplates t;
    // Starts from margins other than zero, so the checks show that they are reset and not merely
    // left alone. Either flag alone is not enough for a shadow.
    t.Margins = TRect(1, 2, 3, 4);
    UpdateShadowTemplates(f.Skin, f.Data, true, false, defaults, t);
    EXPECT_EQ(t.Margins, TRect());
    UpdateShadowTemplates(f.Skin, f.Data, false, true, defaults, t);
    EXPECT_EQ(t.Margins, TRect());
    // No EXBORDER: the default shadows with 9 on every side.
    UpdateShadowTemplates(f.Skin, f.Data, true, true, defaults, t);
    EXPECT_EQ(t.Margins, TRect(9, 9, 9, 9));
    ASSERT_TRUE(t.Active);
    EXPECT_EQ(ReadPixel32(*t.Active, 1, 1), 0x80000000u);
    // With neither an EXBORDER record nor default shadows there is nothing to cut, and the margins
    // of 9 from the call before must not remain.
    UpdateShadowTemplates(f.Skin, f.Data, true, true, TSkDefaultShadows{}, t);
    EXPECT_EQ(t.Margins, TRect());
}

TEST(ShadowTemplates, CutFromTheExBorderImage) {
    TSkinFixture f;
    auto own = std::shared_ptr<TBitmap>(MakeBitmap32(4, 1, {0x00FFFFFF, 1, 0x00FFFFFF, 3}));
    TSkMaskData exborder = GlobalMask("EXBORDER", {0, 0, 4, 1}, own);
    // Two frames share the width of 4, so each is 2 pixels wide: the first becomes the inactive
    // shadow, the second the active one.
    exborder.FrameCount = 2;
    exborder.BorderLeft = 10, exborder.BorderTop = 11, exborder.BorderRight = 12, exborder.BorderBottom = 13;
    f.Skin.Masks.push_back(exborder);
    // The fixture already has three masks, so the record just added has index 3. The index must
    // name that position for the record to be found.
    f.Skin.StdIndexes.GlobalMasks["EXBORDER"] = 3;
    f.Data.FormOffset = 4;
    f.Data.Version = 7.5;
    TSkShadowTemplates t;
    UpdateShadowTemplates(f.Skin, f.Data, true, true, {}, t);
    // Each margin is the record's border less the form offset of 4: 10, 11, 12 and 13 give 6, 7, 8
    // and 9.
    EXPECT_EQ(t.Margins, TRect(6, 7, 8, 9));
    EXPECT_EQ(PixelsOf(*t.Inactive), (std::vector<std::uint32_t>{0, 1}));  // white of alpha 0 cleared below 7.6
    EXPECT_EQ(PixelsOf(*t.Active), (std::vector<std::uint32_t>{0, 3}));
    // The white pixels are cleared in the cut copies only, and the skin's own image stays as it
    // was read.
    EXPECT_EQ(PixelsOf(*own), (std::vector<std::uint32_t>{0x00FFFFFF, 1, 0x00FFFFFF, 3}));

    f.Data.BorderMode = 1;
    f.Data.Version = 8;
    // Now a single frame covers the first two pixels, and the active shadow is cut from it. At
    // version 8 the white pixel of alpha 0 is kept.
    f.Skin.Masks[3].FrameCount = 1;
    f.Skin.Masks[3].SourceRect = {0, 0, 2, 1};
    UpdateShadowTemplates(f.Skin, f.Data, true, true, {}, t);
    EXPECT_EQ(t.Margins, TRect(4, 4, 4, 4));
    EXPECT_EQ(PixelsOf(*t.Active), (std::vector<std::uint32_t>{0x00FFFFFF, 1}));
}

}  // namespace
