// Another program (a window manager, a taskbar, a pager) raising one of our
// windows or giving it the keyboard: the window system's stacking follows
// the X server's, so a click there reaches the window that shows there, and
// the window given the keyboard becomes the active one.

#include "platform/display/DesktopRestacks.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Placement.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <X11/Xlib.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

using namespace platform;

constexpr const char* kClass = "VelzarDesktopStackingWindow";
constexpr int kSide = 200;
constexpr POINT kMiddle{kSide / 2, kSide / 2};
// Longer than a window just shown keeps the desktop's keyboard to the
// window system's choice.
constexpr auto kSettled = std::chrono::milliseconds(800);

class DesktopStacking : public OtherClientDesktopTest {
protected:
    void SetUp() override {
        OtherClientDesktopTest::SetUp();
        if (!DesktopReady()) return;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.lpszClassName = kClass;
        RegisterClass(&windowClass);
    }
    HWND ShownWindow(const char* title) { return OtherClientDesktopTest::ShownWindow(kClass, title, kSide); }

    // The loop run for a while, whatever comes.
    void ServeFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        Serve([&] { return std::chrono::steady_clock::now() > until; });
    }
};

TEST_F(DesktopStacking, AWindowRaisedByAnotherProgramTakesTheClicksThereAndTheKeyboardActivatesIt) {
    HWND first = ShownWindow("first");
    HWND second = ShownWindow("second");
    SetActiveWindow(first);
    ServeFor(kSettled);
    ASSERT_EQ(WindowFromPoint(kMiddle), first);
    ASSERT_EQ(GetActiveWindow(), first);

    XRaiseWindow(other_, DesktopWindow("second"));
    XSync(other_, False);
    EXPECT_TRUE(Serve([&] { return WindowFromPoint(kMiddle) == second; })) << "the raise was not followed";
    EXPECT_EQ(GetActiveWindow(), first) << "a raise alone activated";

    XSetInputFocus(other_, DesktopWindow("second"), RevertToParent, CurrentTime);
    XSync(other_, False);
    EXPECT_TRUE(Serve([&] { return GetActiveWindow() == second; })) << "the keyboard given was not followed";
    ServeFor(kSettled);
    EXPECT_EQ(GetActiveWindow(), second) << "the keyboard was taken back";
    DestroyWindow(second);
    DestroyWindow(first);
}

// The desktop raises one window, then the other back over it, before the
// loop next reads the stacking: the order read is the one read last time,
// but ours had meanwhile put the other on top, as a click on it does before
// the window manager's own raise comes. The window shown on top is ours too.
TEST_F(DesktopStacking, TwoRaisesBetweenReadingsAreFollowedThoughTheOrderEndsAsItWas) {
    HWND first = ShownWindow("first");
    HWND second = ShownWindow("second");
    XRaiseWindow(other_, DesktopWindow("first"));
    XSync(other_, False);
    ASSERT_TRUE(Serve([&] { return WindowFromPoint(kMiddle) == first; })) << "the raise was not followed";

    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(WindowFromPoint(kMiddle), second);
    XRaiseWindow(other_, DesktopWindow("second"));
    XRaiseWindow(other_, DesktopWindow("first"));
    XSync(other_, False);
    EXPECT_TRUE(Serve([&] { return WindowFromPoint(kMiddle) == first; })) << "the raises were not followed";
    DestroyWindow(second);
    DestroyWindow(first);
}

// Between two readings of the stacking, a window holding one of ours that
// the server reports above another window than before was restacked; a move
// or a size, or a window not ours, is no restack.
TEST(DesktopRestacks, OnlyAHolderReportedAboveAnotherWindowCountsAsRestacked) {
    constexpr unsigned long kHolder = 0x10, kOtherHolder = 0x20, kForeign = 0x30, kBelow = 0x40;
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned long, unsigned long>> reports;
        bool restacked;
    } cases[] = {
        {"nothing reported", {}, false},
        {"moved in its place", {{kHolder, kBelow}}, false},
        {"raised over the other", {{kHolder, kOtherHolder}}, true},
        {"raised, then back in its place", {{kHolder, kOtherHolder}, {kHolder, kBelow}}, true},
        {"a window not ours raised", {{kForeign, kHolder}}, false},
    };
    for (const Case& c : cases) {
        DesktopRestacks restacks;
        restacks.Read({{kHolder, kBelow}, {kOtherHolder, 0}});
        for (const auto& [window, below] : c.reports) restacks.Reported(window, below);
        EXPECT_EQ(restacks.Restacked(), c.restacked) << c.what;
        restacks.Read({{kHolder, kBelow}});
        EXPECT_FALSE(restacks.Restacked()) << c.what << ": a new reading starts afresh";
    }
}

}  // namespace
