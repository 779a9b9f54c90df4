// Another program (a window manager, a taskbar, a pager) raising one of our
// windows or giving it the keyboard: the window system's stacking follows
// the X server's, so a click there reaches the window that shows there, and
// the window given the keyboard becomes the active one.

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Placement.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <X11/Xlib.h>

#include <chrono>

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

}  // namespace
