#include "ControlFixture.h"

#include <set>
#include <string>
#include <vector>

#include "ui/controls/CustomEdit.h"
#include "ui/controls/Panels.h"
#include "ui/graphics/FontTextHeight.h"
#include "ui/graphics/MeasureCanvas.h"

namespace {

using PanelControls = ControlFixture;

TEST_F(PanelControls, AlignedChildrenStayInsideBevelsAndBelowTheCaption) {
    auto* panel = Add<TPanel>(10, 10, 200, 100);
    panel->SetBevelInner(TPanelBevel::bvLowered);
    panel->SetBevelWidth(2);
    auto* inner = new TEdit(form.get());
    inner->SetParent(panel);
    inner->SetAlign(TAlign::alClient);
    EXPECT_EQ(inner->BoundsRect(), Rect(4, 4, 196, 96));

    auto* group = Add<TGroupBox>(220, 10, 150, 100);
    group->SetCaption("Маркеры");
    auto* top = new TEdit(form.get());
    top->SetParent(group);
    top->SetAlign(TAlign::alTop);
    EXPECT_GT(top->Top(), 8);  // below the caption's text
    EXPECT_EQ(top->Left(), 2);
    ShowForm();
    EXPECT_TRUE(top->IsShowing());
}

// A panel's border width, set as any window control's, is room inside its
// bevels that the aligned children keep clear of; the window keeps no frame
// for it.
TEST_F(PanelControls, ThePanelsBorderWidthIsRoomInsideItsBevelsNotAFrame) {
    auto* panel = Add<TPanel>(10, 10, 200, 100);
    auto* inner = new TEdit(form.get());
    inner->SetParent(panel);
    inner->SetAlign(TAlign::alClient);
    ShowForm();
    TWinControl& window = *panel;
    window.SetBorderWidth(5);
    EXPECT_EQ(panel->BorderWidth(), 5);
    EXPECT_EQ(inner->BoundsRect(), Rect(6, 6, 194, 94));  // the raised bevel's pixel, then the border width
    platform::RECT client{};
    platform::GetClientRect(panel->Handle(), &client);
    EXPECT_EQ(client.right, panel->Width());
    EXPECT_EQ(client.bottom, panel->Height());
    window.SetBorderWidth(0);
    EXPECT_EQ(inner->BoundsRect(), Rect(1, 1, 199, 99));
}

// The caption's height is measured once per font: a box whose font changes
// must keep its children's area below the caption in the new font.
TEST_F(PanelControls, GroupBoxClientAreaFollowsTheCaptionFontWhenItChanges) {
    auto* group = Add<TGroupBox>(10, 10, 200, 150);
    group->SetCaption("Маркеры");
    ShowForm();
    const int smallTop = group->ClientRect().Top;

    group->Font()->SetHeight(-30);
    const int largeTop = group->ClientRect().Top;
    EXPECT_GT(largeTop, smallTop + 10);

    group->Font()->SetHeight(-11);
    EXPECT_EQ(group->ClientRect().Top, smallTop);
    group->Font()->SetStyle({TFontStyle::fsBold});
    group->Font()->SetHeight(-30);
    EXPECT_GE(group->ClientRect().Top, largeTop);
}

TEST_F(PanelControls, GroupBoxChildrenMoveBelowTheCaptionWhenItsFontChanges) {
    auto* group = Add<TGroupBox>(10, 10, 200, 150);
    group->SetCaption("Маркеры");
    auto* filling = new TEdit(form.get());
    filling->SetParent(group);
    filling->SetAlign(TAlign::alClient);
    ShowForm();

    group->Font()->SetHeight(-30);
    EXPECT_EQ(filling->Top(), group->ClientRect().Top);
    EXPECT_EQ(filling->Top() + filling->Height(), group->ClientRect().Bottom);
}

int PanelsFreshTextHeight(const TFont& font) {
    TMeasureCanvas measure;
    measure.SetFont(&font);
    return measure.TextHeight("Ay");
}

// Each font is asked for twice in an interleaved order, so an answer kept
// for the wrong font shows as a difference from a fresh measurement.
TEST(FontTextHeight, EachFontGetsItsOwnMeasurement) {
    struct Case {
        std::string name;
        int height;
        TFontStyles style;
    };
    const std::vector<Case> cases = {
            {"MS Sans Serif", -11, {}},
            {"MS Sans Serif", -24, {}},
            {"MS Sans Serif", 20, {}},
            {"MS Sans Serif", -24, {TFontStyle::fsBold}},
            {"Courier New", -24, {}},
            {"Courier New", -40, {TFontStyle::fsItalic}},
    };
    std::set<int> distinct;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            TFont font;
            font.SetName(c.name);
            font.SetHeight(c.height);
            font.SetStyle(c.style);
            SCOPED_TRACE(c.name + " " + std::to_string(c.height));
            const int fresh = PanelsFreshTextHeight(font);
            EXPECT_EQ(FontTextHeight(font), fresh);
            distinct.insert(fresh);
        }
    }
    EXPECT_GE(distinct.size(), 4u);  // the sizes really measure differently
}

}  // namespace
