/*
 * Checks where the progress window is placed: first the centring arithmetic alone, on made-up work
 * areas, then a real window started with and without an active form. Start is called twice in the
 * window tests with a move in between, so the second call shows whether the window is placed anew.
 */
#include "../ui/ModalSteps.h"

#include "report/forms/ProgressForm.h"

#include "ui/forms/Screen.h"

#include "platform/window/SystemMetrics.h"

#include <memory>

namespace {

using ProgressPlacementTest = ModalDialogFixture;

// Half the free space goes on either side, with fractions dropped: (1280 - 271) / 2 is 504 and
// (1024 - 101) / 2 is 461. A monitor's own offset is added afterwards, and a work area smaller
// than the window gives a negative margin, such as (201 - 271) / 2 = -35.
TEST(ProgressPlacement, TheWindowIsCentredInTheWorkAreaOfTheMonitorGiven) {
    struct Case {
        TRect workArea;
        TRect expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, {504, 461, 775, 562}},
        // A second monitor right of the first.
        {{1280, 0, 2560, 1024}, {1784, 461, 2055, 562}},
        // One left of and lower than the primary one.
        {{-1920, 100, 0, 1180}, {-1096, 589, -825, 690}},
        // Smaller than the window: it overhangs evenly.
        {{0, 0, 201, 81}, {-35, -10, 236, 91}},
    };
    for (const Case& c : cases) {
        TRect placed = CentredInWorkArea(271, 101, c.workArea);
        EXPECT_EQ(placed.Left, c.expected.Left) << c.workArea.Left;
        EXPECT_EQ(placed.Top, c.expected.Top) << c.workArea.Left;
        EXPECT_EQ(placed.Right, c.expected.Right) << c.workArea.Left;
        EXPECT_EQ(placed.Bottom, c.expected.Bottom) << c.workArea.Left;
    }
}

TEST_F(ProgressPlacementTest, StartingBringsTheWindowOntoTheActiveFormsMonitor) {
    ShowForm();
    form->SetFocus();
    Pump();
    auto progress = std::make_unique<TrpProgress>(nullptr);
    progress->Start(3, "Printing page 1", true, true);
    // Dragged far off every monitor, then started again.
    progress->SetBounds(9000, 9000, progress->Width(), progress->Height());
    progress->Start(3, "Printing page 1", true, true);
    platform::MONITORINFO monitor;
    // The work area is looked up from the form's window, so the test holds on whichever monitor
    // the form is shown.
    ASSERT_TRUE(platform::GetMonitorInfo(
        platform::MonitorFromWindow(form->Handle(), platform::MONITOR_DEFAULTTONEAREST), &monitor));
    TRect work = monitor.rcWork;
    EXPECT_EQ(progress->Left(), work.Left + (work.Width() - progress->Width()) / 2);
    EXPECT_EQ(progress->Top(), work.Top + (work.Height() - progress->Height()) / 2);
}

TEST_F(ProgressPlacementTest, WithNoActiveFormTheWindowStaysWhereItIs) {
    // Without an active form there is no monitor to choose, so the second Start must keep the
    // position set between the calls.
    Screen->SetActiveForm(nullptr);
    auto progress = std::make_unique<TrpProgress>(nullptr);
    progress->Start(3, "Printing page 1", true, true);
    progress->SetBounds(40, 30, progress->Width(), progress->Height());
    progress->Start(3, "Printing page 1", true, true);
    EXPECT_EQ(progress->Left(), 40);
    EXPECT_EQ(progress->Top(), 30);
}

}  // namespace
