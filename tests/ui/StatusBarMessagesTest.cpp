// The status bar's window tells its mode, parts and their rectangles
// through the SB_* messages, sizes the form from its grip, and leaves an
// owner-drawn panel to OnDrawPanel.

#include "ControlFixture.h"

#include "ui/controls/StatusBar.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"

#include <vector>

namespace {

using StatusBarMessages = ControlFixture;

// Returns the bar it was given, so a call can wrap the Add that creates it.
TStatusBar* BarWithPanels(TStatusBar* bar, const std::vector<int>& widths) {
    for (int w : widths) bar->Panels()->Add()->SetWidth(w);
    return bar;
}

// Each case builds a bar, then compares the answers to SB_ISSIMPLE, SB_GETPARTS and SB_GETRECT
// with the table. With a border of 2 the parts lie within 2..298 by 2..18: the first, 50 wide,
// ends at 52, and the second runs on to 298 despite its width of 80.
TEST_F(StatusBarMessages, PartsAndTheirRectanglesFollowThePanelsInsideTheBorder) {
    struct Case {
        const char* Name;
        std::vector<int> Widths;
        bool Simple;
        int Border;
        int Parts;
        std::vector<platform::RECT> Rects;
    };
    // The bar is 300 x 20; the last panel takes what is left.
    const Case cases[] = {
        {"no panels: one part, the whole bar", {}, false, 0, 1, {{0, 0, 300, 20}}},
        {"three panels", {50, 80, 10}, false, 0, 3, {{0, 0, 50, 20}, {50, 0, 130, 20}, {130, 0, 300, 20}}},
        {"inside a border of 2", {50, 80}, false, 2, 2, {{2, 2, 52, 18}, {52, 2, 298, 18}}},
        {"simple mode keeps the part count, each part the whole bar", {50, 80}, true, 0, 2, {{0, 0, 300, 20}, {0, 0, 300, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* bar = BarWithPanels(Add<TStatusBar>(0, 0, 300, 20), c.Widths);
        // Alignment goes off before the bounds are set, so the bar keeps the 300 x 20 that the
        // expected rectangles rely on.
        bar->SetAlign(TAlign::alNone);
        bar->SetBounds(0, 0, 300, 20);
        bar->SetSimplePanel(c.Simple);
        bar->SetBorderWidth(c.Border);
        ShowForm();
        EXPECT_EQ(SendToControl(bar, platform::SB_ISSIMPLE), c.Simple ? 1 : 0);
        EXPECT_EQ(SendToControl(bar, platform::SB_GETPARTS), c.Parts) << "without an array";
        // Filled with -1, which is no right edge in the table, so that a slot the bar did not
        // write can be told from one it did.
        std::vector<int> edges(8, -1);
        EXPECT_EQ(SendToControl(bar, platform::SB_GETPARTS, 8, reinterpret_cast<platform::LPARAM>(edges.data())), c.Parts);
        for (int i = 0; i < c.Parts; ++i) {
            platform::RECT r{};
            EXPECT_EQ(SendToControl(bar, platform::SB_GETRECT, static_cast<platform::WPARAM>(i), reinterpret_cast<platform::LPARAM>(&r)), 1);
            EXPECT_EQ(r.left, c.Rects[i].left) << i;
            EXPECT_EQ(r.top, c.Rects[i].top) << i;
            EXPECT_EQ(r.right, c.Rects[i].right) << i;
            EXPECT_EQ(r.bottom, c.Rects[i].bottom) << i;
            // SB_GETPARTS reports right edges, so each must agree with the rectangle of the same
            // part; in simple mode both are 300.
            EXPECT_EQ(edges[i], c.Rects[i].right) << i;
        }
        EXPECT_EQ(edges[c.Parts], -1) << "nothing written past the parts";
        // A part that is not there: refused, the rectangle untouched.
        platform::RECT untouched{7, 7, 7, 7};
        // Parts count from 0, so the index c.Parts is the first one past the end.
        EXPECT_EQ(SendToControl(bar, platform::SB_GETRECT, static_cast<platform::WPARAM>(c.Parts),
                       reinterpret_cast<platform::LPARAM>(&untouched)),
                  0);
        EXPECT_EQ(untouched.left, 7);
        // Removes the bar so the next case starts on a form without it.
        delete bar;
    }
}

TEST_F(StatusBarMessages, OnlyTheGripAnswersBottomRight) {
    auto* bar = Add<TStatusBar>(0, 0, 300, 20);
    bar->SetAlign(TAlign::alNone);
    bar->SetBounds(0, 0, 300, 20);
    ShowForm();
    const TRect grip = bar->GripRect();
    ASSERT_FALSE(grip.IsEmpty());
    EXPECT_EQ(grip.Right, 300);
    EXPECT_EQ(grip.Bottom, bar->Height());
    // WM_NCHITTEST carries screen coordinates packed into one parameter, so the bar's own point is
    // converted first.
    auto hit = [bar](int x, int y) {
        const TPoint at = bar->ClientToScreen(TPoint{x, y});
        return SendToControl(bar, platform::WM_NCHITTEST, 0, platform::MAKELPARAM(at.X, at.Y));
    };
    // Right and Bottom lie just outside the grip, hence the -1; Left and Top still belong to it.
    // One pixel further left already answers HTCLIENT.
    EXPECT_EQ(hit(grip.Right - 1, grip.Bottom - 1), platform::HTBOTTOMRIGHT);
    EXPECT_EQ(hit(grip.Left, grip.Top), platform::HTBOTTOMRIGHT);
    EXPECT_EQ(hit(grip.Left - 1, grip.Bottom - 1), platform::HTCLIENT);
    EXPECT_EQ(hit(10, 5), platform::HTCLIENT);
    bar->SetSizeGrip(false);
    EXPECT_TRUE(bar->GripRect().IsEmpty());
    // The same corner that answered HTBOTTOMRIGHT is plain client area once the grip is off.
    EXPECT_EQ(hit(299, bar->Height() - 1), platform::HTCLIENT);
}

TEST_F(StatusBarMessages, AnOwnerDrawnPanelIsLeftToOnDrawPanelWithItsRectangle) {
    auto* bar = BarWithPanels(Add<TStatusBar>(0, 0, 300, 20), {60, 100});
    bar->SetAlign(TAlign::alNone);
    bar->SetBounds(0, 0, 300, 20);
    bar->Panels()->Items(1)->SetStyle(TStatusPanelStyle::psOwnerDraw);
    // Keeps every call, since showing the form may paint as well as Repaint; the checks use the
    // last entry and do not count them.
    std::vector<std::pair<TStatusPanel*, TRect>> drawn;
    bar->OnDrawPanel = [&drawn](TStatusBar*, TStatusPanel* panel, const TRect& r) { drawn.emplace_back(panel, r); };
    ShowForm();
    bar->Repaint();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().first, bar->Panels()->Items(1));
    // The panel starts where the first one ends, at 60, and being last it reaches 300 rather than
    // stopping at 60 + 100 = 160.
    EXPECT_EQ(drawn.back().second, TRect(60, 0, 300, 20));
    for (const auto& [panel, r] : drawn) EXPECT_NE(panel, bar->Panels()->Items(0)) << "a text panel is the bar's";
}

}  // namespace
