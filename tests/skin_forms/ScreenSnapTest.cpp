// Screen snapping: a skinned form with ScreenSnap moved near an edge of its
// monitor's work area lands on that edge.

#include "FormSkinFixture.h"

#include "skin/forms/states/MaximizedPlacement.h"
#include "skin/forms/states/ScreenSnap.h"

#include "platform/window/Placement.h"

namespace {

TEST(SnapCoordinate, PullsOnlyWhatComesCloserThanTheBuffer) {
    struct Case {
        int pos, edge, buffer, extent, expected;
    };
    for (const Case& c : {Case{91, 200, 10, 100, 100}, Case{90, 200, 10, 100, 90}, Case{109, 200, 10, 100, 100},
                          Case{110, 200, 10, 100, 110}, Case{3, 0, 10, 0, 0}, Case{-4, 0, 10, 0, 0},
                          Case{5, 0, 10, -7, 7}, Case{5, 0, 0, 0, 5}}) {
        int pos = c.pos;
        SnapCoordinate(pos, c.edge, c.buffer, c.extent);
        EXPECT_EQ(pos, c.expected) << c.pos << " to " << c.edge << " by " << c.buffer << " with " << c.extent;
    }
}

// The left and top edges are tried last: a form narrower than the buffer
// near both sides ends at the left.
TEST(SnapToArea, TheLeftAndTopEdgesWinForAFormSmallerThanTheBuffer) {
    int x = 3, y = 4;
    SnapToArea(x, y, 5, 5, TRect(0, 0, 9, 9), 10, 0, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

using ScreenSnap = FormSkinTest;

TEST_F(ScreenSnap, AFormMovedNearAnEdgeOfTheWorkAreaLandsOnIt) {
    struct Case {
        const char* what;
        bool snap;
        int buffer;
        // Distances from the right and the top edge of the work area.
        int fromRight, fromTop;
        bool flushRight, flushTop;
    };
    for (const Case& c : {Case{"9 px from the right", true, 10, 9, 50, true, false},
                          Case{"10 px from the right", true, 10, 10, 50, false, false},
                          Case{"9 px inside the right edge", true, 10, -9, 50, true, false},
                          Case{"near the top", true, 10, 60, 4, false, true},
                          Case{"near both with a wider buffer", true, 30, 25, 25, true, true},
                          Case{"without ScreenSnap", false, 10, 5, 5, false, false}}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Прилипает");
        TSkinProvider& provider = Provider(form);
        EXPECT_FALSE(provider.ScreenSnap);
        EXPECT_EQ(provider.SnapBuffer, 10);
        provider.ScreenSnap = c.snap;
        provider.SnapBuffer = c.buffer;
        const TRect area = MonitorRect(&form);
        const int x = area.Right - form.Width() - c.fromRight, y = area.Top + c.fromTop;
        form.SetBounds(x, y, form.Width(), form.Height());
        Settle();
        EXPECT_EQ(form.Left(), c.flushRight ? area.Right - form.Width() : x) << c.what;
        EXPECT_EQ(form.Top(), c.flushTop ? area.Top : y) << c.what;
    }
}

// A form given a size without a move is left where it is.
TEST_F(ScreenSnap, ASizeWithoutAMoveIsNotSnapped) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Размер");
    Provider(form).ScreenSnap = true;
    const TRect area = MonitorRect(&form);
    form.SetBounds(area.Right - 305, area.Top + 100, 300, 200);
    Settle();
    ASSERT_EQ(form.Left(), area.Right - 300);
    platform::SetWindowPos(form.Handle(), nullptr, 0, 0, 296, 200,
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    Settle();
    EXPECT_EQ(form.Left(), area.Right - 300);
    EXPECT_EQ(form.Width(), 296);
}

}  // namespace
