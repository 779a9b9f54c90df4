/*
 * Tests how a section's font colours turn into drawn text, at three levels. SectionTextColors is
 * checked as plain data: a main colour plus contour offsets. DrawSectionTextAlpha and
 * DrawTextOnAlpha are checked by collecting the colours left on a 32-bit bitmap whose alpha must
 * become opaque where text lands, and DrawSectionText by the same means on an ordinary canvas. The
 * levels treat the hot record of a one-state section differently, which the cases pin down.
 * Expected colours are in TColor order and must be converted before being compared with pixels.
 */
#include "SkinPaintFixtures.h"
#include "TextFixtures.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/SectionTextColors.h"
#include "skin/core/text/TextOnAlpha.h"

#include "ui/graphics/Colors.h"

#include "platform/display/Display.h"
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Marks a contour that is not drawn. Zero cannot serve for this, as it is the valid colour black.
constexpr std::int32_t kNone = -1;
constexpr unsigned kSkinTextColorsFormat = platform::DT_SINGLELINE | platform::DT_NOPREFIX;

using TFontColors = std::array<std::int32_t, 5>;

// A section whose normal and hot states carry the given text colours. A
// one-state section's hot record is left as a skin without hot keys leaves
// it: all zero.
TSkGeneralData TextSection(int states, TFontColors normal, TFontColors hot) {
    // The normal colours are stored both in the state record and in the section's own FontColor,
    // and the hot ones likewise in HotFontColor, so the two places agree whichever is read. With
    // one state, the hot argument is ignored.
    TSkGeneralData s = PlainSection("TEXT", 0xE0E0E0, states);
    s.StateProps[NormalState].FontColor = normal;
    s.FontColor = normal;
    if (states > 1) s.StateProps[HotState].FontColor = s.HotFontColor = hot;
    return s;
}

// Converts a TColor, with red in the low byte, to an opaque 32-bit pixel, with blue there:
// 0x000080 becomes 0xFF800000.
std::uint32_t Px(std::int32_t color) { return ExchangeRedBlue(static_cast<std::uint32_t>(color)) | kOpaque; }

// Entry 0 is the main colour and the others are contours. As the cases below show, entry 1 is
// drawn one pixel to the left, entry 2 one pixel up and entry 4 one pixel down.
const TFontColors kNormal{0x000080, 0x00C000, kNone, kNone, 0xC00000};
const TFontColors kHot{0x0000FF, kNone, 0x808000, kNone, kNone};
const TFontColors kZero{0, 0, 0, 0, 0};

// One expected outcome; the contours are compared in order, so their sequence counts as well as
// their offsets and colours.
struct ColorCase {
    const char* name;
    int states;
    bool hot;
    std::uint32_t main;
    std::vector<std::pair<TPoint, std::int32_t>> contours;
};

class SkinTextColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(SkinTextColors, MainColourAndContoursByStateAndSection) {
    const ColorCase& c = GetParam();
    const TSkTextColors colors = SectionTextColors(TextSection(c.states, kNormal, c.states > 1 ? kHot : kZero), c.hot);
    EXPECT_EQ(colors.Main, c.main);
    std::vector<std::pair<TPoint, std::int32_t>> got;
    for (const TSkContour& contour : colors.Contours()) got.emplace_back(contour.Offset, contour.Color);
    EXPECT_EQ(got, c.contours);
}

// The closing lambda turns each case's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinTextColors,
    ::testing::Values(
        ColorCase{"TwoStatesNormal", 2, false, 0x000080, {{{-1, 0}, 0x00C000}, {{0, 1}, 0xC00000}}},
        ColorCase{"TwoStatesHot", 2, true, 0x0000FF, {{{0, -1}, 0x808000}}},
        ColorCase{"ThreeStatesHot", 3, true, 0x0000FF, {{{0, -1}, 0x808000}}},
        // One state: the unset hot record (black text, black contours) is never used.
        ColorCase{"OneStateHot", 1, true, 0x000080, {{{-1, 0}, 0x00C000}, {{0, 1}, 0xC00000}}},
        ColorCase{"OneStateNormal", 1, false, 0x000080, {{{-1, 0}, 0x00C000}, {{0, 1}, 0xC00000}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextOnAlpha : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the headless display is in place before a
    // canvas is used.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // Returns the index under which the drawing calls find the section. The section is taken by
    // value, so a test may go on changing its own copy and add it again.
    int AddSection(TSkGeneralData s) {
        skin.GeneralData.push_back(std::move(s));
        return static_cast<int>(skin.GeneralData.size()) - 1;
    }
    // The default pixel 0 is fully transparent black, which lets opaque black text still be told
    // apart from the background.
    std::unique_ptr<TBitmap> Clear(int w = 60, int h = 24, std::uint32_t pixel = 0) {
        auto bitmap = SolidBitmap32(w, h, pixel);
        UseFixedFont(*bitmap->Canvas(), 14);
        return bitmap;
    }
    TSkinContent skin;
};

// Each drawing touches only whole pixels in the section's colours, each
// made opaque. Hot text takes the hot record of any section with states:
// for a one-state section as a skin's reading makes it, a copy of the
// normal one; a section without states keeps its normal colours.
TEST_F(TextOnAlpha, SectionTextInItsColoursWithContours) {
    const int two = AddSection(TextSection(2, kNormal, kHot));
    TSkGeneralData oneState = TextSection(1, kNormal, kZero);
    oneState.StateProps[HotState].FontColor = kHot;
    const int one = AddSection(oneState);
    // The section added as "one" was a copy and keeps its hot colours; only "read" gets the normal
    // record in both places.
    oneState.StateProps[HotState] = oneState.StateProps[NormalState];
    const int read = AddSection(oneState);
    TSkGeneralData noStates = TextSection(1, kNormal, kZero);
    noStates.StateCount = 0;
    noStates.StateProps[HotState].FontColor = kHot;
    const int none = AddSection(noStates);
    struct Case {
        int section;
        bool hot, contours;
        std::set<std::uint32_t> ink;
    };
    // The hot row for "one" shows that this function uses the hot record even with a single state,
    // whereas SectionTextColors falls back to the normal colours there. The last row turns
    // contours off and leaves the main colour alone.
    const std::vector<Case> cases{
        {two, false, true, {Px(0x000080), Px(0x00C000), Px(0xC00000)}},
        {two, true, true, {Px(0x0000FF), Px(0x808000)}},
        {one, true, true, {Px(0x0000FF), Px(0x808000)}},
        {read, true, true, {Px(0x000080), Px(0x00C000), Px(0xC00000)}},
        {none, true, true, {Px(0x000080), Px(0x00C000), Px(0xC00000)}},
        {two, false, false, {Px(0x000080)}},
    };
    for (const Case& c : cases) {
        auto bitmap = Clear();
        DrawSectionTextAlpha(*bitmap, "ЖШ", c.contours, skin, c.hot, c.section, kSkinTextColorsFormat, TRect(4, 2, 56, 22));
        EXPECT_EQ(InkOf(*bitmap, 0), c.ink) << "section " << c.section << " hot " << c.hot;
    }
}

TEST_F(TextOnAlpha, ContoursOfMinusOneAddNothing) {
    const int plain = AddSection(TextSection(2, {0x000080, kNone, kNone, kNone, kNone}, kHot));
    auto withFlag = Clear(), once = Clear();
    DrawSectionTextAlpha(*withFlag, "Кнопка", true, skin, false, plain, kSkinTextColorsFormat, TRect(0, 0, 60, 24));
    DrawTextOnAlpha(*once, "Кнопка", 0x000080, kSkinTextColorsFormat, TRect(0, 0, 60, 24));
    EXPECT_EQ(PixelsOf(*withFlag), PixelsOf(*once));
    // Guards the comparison above, which two empty bitmaps would also pass.
    EXPECT_GT(CountOf(*once, Px(0x000080)), 0);
}

TEST_F(TextOnAlpha, WithoutASectionTheCanvasFontColour) {
    // A system colour is drawn as the colour it stands for, not its number's bytes.
    for (TColor font : {TColor(0x00A000), clHighlightText}) {
        auto bitmap = Clear();
        bitmap->Canvas()->Font()->SetColor(font);
        // No section has been added, so index 7 is out of range. The contour flag is set, yet only
        // the font's colour may appear.
        DrawSectionTextAlpha(*bitmap, "Да", true, skin, false, 7, kSkinTextColorsFormat, TRect(0, 0, 60, 24));
        EXPECT_EQ(InkOf(*bitmap, 0), std::set<std::uint32_t>{Px(ColorToRGB(font))}) << ColorToString(font);
    }
}

// Anti-aliased black text over 0x00336699: each touched pixel is the
// background times one coverage m (channel = d * m shr 8) with alpha 255;
// untouched pixels keep alpha 0.
TEST_F(TextOnAlpha, EdgesMixThroughTheCoverageAndTurnOpaque) {
    constexpr std::uint32_t kBack = 0x00336699;
    auto bitmap = SolidBitmap32(60, 24, kBack);
    UseFixedFont(*bitmap->Canvas(), 14, false);
    DrawTextOnAlpha(*bitmap, "ЖW", 0, kSkinTextColorsFormat, TRect(2, 2, 58, 22));
    int full = 0, partial = 0;
    for (std::uint32_t p : PixelsOf(*bitmap)) {
        if (p == kBack) continue;
        ASSERT_EQ(p >> 24, 0xFFu);
        bool explained = false;
        // Searches for a single m that explains all three channels together. With m = 128, 0x33,
        // 0x66 and 0x99 become 0x19, 0x33 and 0x4C. A small m means heavy ink: m = 0 gives opaque
        // black, counted as full.
        for (std::uint32_t m = 0; m < 256 && !explained; ++m)
            explained = p == MakePixel(0xFF, (0x33 * m) >> 8, (0x66 * m) >> 8, (0x99 * m) >> 8);
        EXPECT_TRUE(explained) << std::hex << p;
        (p == kOpaque ? full : partial)++;
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(partial, 0);
}

TEST_F(TextOnAlpha, TextReachingLeftOfTheBitmapIsCut) {
    auto whole = Clear(80, 24), cut = Clear(80, 24);
    DrawTextOnAlpha(*whole, "ЖЖЖ", 0x0000FF, kSkinTextColorsFormat, TRect(0, 0, 60, 24));
    // The same 60-pixel-wide rectangle moved 7 pixels left, so column x must equal column x + 7 of
    // the whole text, and 53 columns remain to compare.
    DrawTextOnAlpha(*cut, "ЖЖЖ", 0x0000FF, kSkinTextColorsFormat, TRect(-7, 0, 53, 24));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 53; ++x) ASSERT_EQ(ReadPixel32(*cut, x, y), ReadPixel32(*whole, x + 7, y)) << x << "," << y;
    EXPECT_GT(CountOf(*cut, Px(0x0000FF)), 0);
}

// On an ordinary canvas: contours then the main colour; disabled a 40 %
// mix with the section colour and no contours.
TEST_F(TextOnAlpha, CanvasSectionTextByState) {
    const int two = AddSection(TextSection(2, kNormal, kHot));
    const int one = AddSection(TextSection(1, kNormal, kZero));
    const std::uint32_t pale = MixTwoColors(0x000080, 0xE0E0E0, 0.4);
    struct Case {
        int section, state;
        bool enabled;
        std::set<std::uint32_t> ink;
    };
    // Here the state is a number, with 1 for hot. A one-state section keeps its normal colours,
    // and the disabled row mixes from the normal main colour although state 1 is asked for.
    const std::vector<Case> cases{
        {two, 0, true, {0x000080, 0x00C000, 0xC00000}},
        {two, 1, true, {0x0000FF, 0x808000}},
        {one, 1, true, {0x000080, 0x00C000, 0xC00000}},
        {two, 1, false, {pale}},
    };
    for (const Case& c : cases) {
        auto bitmap = Clear(60, 24, 0x00FFFFFF);
        DrawSectionText(*bitmap->Canvas(), "ЖШ", c.enabled, skin, c.state, c.section, kSkinTextColorsFormat, TRect(4, 2, 56, 22));
        std::set<std::uint32_t> colors;
        // Alpha is dropped and the bytes are swapped back to TColor order, so the set compares
        // directly with the listed colours.
        for (std::uint32_t p : InkOf(*bitmap, 0x00FFFFFF)) colors.insert(ExchangeRedBlue(p & 0xFFFFFF));
        EXPECT_EQ(colors, c.ink) << "section " << c.section << " state " << c.state;
    }
}

}  // namespace
