/*
 * Checks the colour, underline and clipping of text drawn for a skinned control. Drawn paints a
 * short caption on a plain background and collects the distinct ink colours, which the tests
 * compare with font colours read straight from the loaded skin. The set-up must load the skin and
 * choose the section first, since both helpers rely on the section held in data. Separate tests
 * cover the clipping around graphic children and the font style left on the canvas.
 */
#include "TextFixtures.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/InternalSkinSetUp.h"

#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"

#include "platform/display/Display.h"
#include "platform/gdi/Clipping.h"
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kFormat = platform::DT_SINGLELINE | platform::DT_NOPREFIX;
constexpr std::uint32_t kSkinControlTextBack = 0x00405060;

class SkinControlText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        UseClassicInternalSkin(manager, folder);
        panel.SetBounds(0, 0, 200, 100);
        data.SetSkinSection("BUTTON");
        ASSERT_TRUE(data.HasSkin());
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }
    // The colour values drawn (red in the low byte).
    std::set<std::uint32_t> Drawn(bool enabled, bool hot) {
        auto bitmap = SolidBitmap32(60, 24, kSkinControlTextBack);
        UseFixedFont(*bitmap->Canvas(), 14);
        DrawControlText(*bitmap->Canvas(), "ЖШ", enabled, hot, data, kFormat, TRect(2, 2, 58, 22));
        std::set<std::uint32_t> colors;
        for (std::uint32_t p : InkOf(*bitmap, kSkinControlTextBack)) colors.insert(ExchangeRedBlue(p & 0xFFFFFF));
        return colors;
    }
    std::uint32_t FontColor(int state) const {
        const TSkGeneralData& s = manager.Skin().GeneralData[std::size_t(data.SectionIndex)];
        return ColorToRGB(static_cast<TColor>(s.StateProps[std::size_t(state)].FontColor[0]));
    }
    // Members are destroyed in reverse order: the skin data goes before the panel it points to,
    // and the folder goes last.
    TempFolder folder;
    TSkinManager manager{nullptr};
    TPanel panel{nullptr};
    TSkCommonData data{&panel, false};
};

TEST_F(SkinControlText, ColoursOfTheControlsSection) {
    // A set of one colour also proves that the whole caption, not just part of it, was drawn in
    // it.
    EXPECT_EQ(Drawn(true, false), std::set<std::uint32_t>{FontColor(0)});
    EXPECT_EQ(Drawn(true, true), std::set<std::uint32_t>{FontColor(1)});
    EXPECT_NE(FontColor(0), FontColor(1));
    // Disabled text is expected in the normal state's colour, mixed with the skin's global back
    // colour by 0.4.
    const std::uint32_t pale = MixTwoColors(FontColor(0), GlobalBackColor(manager.Skin()), 0.4);
    EXPECT_EQ(Drawn(false, false), std::set<std::uint32_t>{pale});
}

TEST_F(SkinControlText, HueOffsetTurnsTheTextColour) {
    data.HUEOffset = 120;
    EXPECT_EQ(Drawn(true, true), std::set<std::uint32_t>{ShiftColorHue(120, FontColor(1))});
}

// Graphic children are cut out of the clipping unless the library option keeps them.
TEST_F(SkinControlText, GraphicControlsLeaveTheClipping) {
    TLabel label(nullptr);
    label.SetParent(&panel);
    label.SetBounds(10, 10, 20, 20);
    label.SetVisible(true);
    auto bitmap = SolidBitmap32(60, 40, kSkinControlTextBack);
    platform::HDC dc = bitmap->Canvas()->Handle();
    // The 2 moves the label down and the 5 moves it right, so its 20 x 20 square at (10, 10) is
    // cut out at x 15 to 34, y 12 to 31. That hides (16, 13), while x = 14 and x = 35 stay
    // visible.
    ExcludeGraphicControls(dc, panel, 2, 5);
    EXPECT_EQ(platform::PtVisible(dc, 16, 13), 0);
    EXPECT_NE(platform::PtVisible(dc, 14, 13), 0);
    EXPECT_NE(platform::PtVisible(dc, 35, 13), 0);
    KeepGraphicControlsClipped = true;
    auto other = SolidBitmap32(60, 40, kSkinControlTextBack);
    platform::HDC kept = other->Canvas()->Handle();
    ExcludeGraphicControls(kept, panel, 2, 5);
    // A process-wide option, put back at once so that it does not reach other tests.
    KeepGraphicControlsClipped = false;
    EXPECT_NE(platform::PtVisible(kept, 16, 13), 0);
}

}  // namespace

// A hot web button's caption is underlined whatever colours it is drawn in:
// the skin's, or the control's own font.
TEST_F(SkinControlText, AHotWebButtonIsUnderlinedAlsoInItsOwnFont) {
    data.SetSkinSection("WEBBUTTON");
    ASSERT_EQ(data.SectionIndex, manager.Skin().StdIndexes.WebButton);
    const struct {
        bool customFont;
        bool hot;
        bool underlined;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        data.SetCustomFont(c.customFont);
        auto bitmap = SolidBitmap32(60, 24, kSkinControlTextBack);
        UseFixedFont(*bitmap->Canvas(), 14);
        DrawControlText(*bitmap->Canvas(), "ЖШ", true, c.hot, data, kFormat, TRect(2, 2, 58, 22));
        // DrawControlText leaves its font on the canvas, so the style can be read after the call;
        // a fresh bitmap per case keeps one case's underline from the next.
        EXPECT_EQ(bitmap->Canvas()->Font()->Style().Contains(TFontStyle::fsUnderline), c.underlined)
            << "custom font " << c.customFont << " hot " << c.hot;
    }
}
