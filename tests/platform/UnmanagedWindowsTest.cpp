/*
 * Checks that top-level windows which refuse activation, such as hints and balloons, leave the
 * active window and the keyboard focus where they were. One test covers how styles decide whether
 * a window counts as unmanaged. The others first give a child edit the focus, then show, change,
 * click or destroy a balloon, pump, and compare activation and focus with the handles kept in the
 * fixture.
 */
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/WindowStyles.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

#include <functional>

using namespace windowtest;

namespace {

class UnmanagedWindows : public WindowTest {
protected:
    // An active window whose child edit has the keyboard focus.
    void MakeActiveWindowWithFocus() {
        owner_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
        edit_ = Make(WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, owner_);
        SetActiveWindow(owner_);
        SetFocus(edit_);
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // with the wrong starting state.
        ASSERT_EQ(GetActiveWindow(), owner_);
        ASSERT_EQ(GetFocus(), edit_);
    }

    HWND MakeBalloon() {
        return Make(WS_POPUP, 0, 0, 10, 10, nullptr, WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    }

    // The window expected to stay active; the balloons are made without an owner and so do not
    // belong to it.
    HWND owner_ = nullptr;
    HWND edit_ = nullptr;
};

}  // namespace

TEST_F(UnmanagedWindows, TopLevelWindowsThatNeverActivateAreUnmanaged) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    const struct {
        DWORD style;
        DWORD exStyle;
        bool child;
        bool unmanaged;
    } cases[] = {
        {WS_POPUP, WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOPMOST, false, true},
        {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false, true},
        {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, false, false},
        {WS_OVERLAPPEDWINDOW, 0, false, false},
        {WS_CHILD, WS_EX_NOACTIVATE, true, false},
    };
    // WS_EX_NOACTIVATE on a top-level window decides: a topmost tool window without it is managed,
    // and a child with it is managed too.
    for (const auto& c : cases) {
        HWND window = Make(c.style, 0, 0, 10, 10, c.child ? parent : nullptr, c.exStyle);
        EXPECT_EQ(IsUnmanagedWindow(window), c.unmanaged) << std::hex << c.style << " " << c.exStyle;
    }
    EXPECT_FALSE(IsUnmanagedWindow(nullptr));
}

// Each way a hint shows and goes: the active window and the focus stay.
TEST_F(UnmanagedWindows, ShowingAndHidingABalloonLeavesActivationAndFocusAlone) {
    MakeActiveWindowWithFocus();
    PixelCanvas picture(10, 10);
    picture.SetRaw(1, 1, 0xFF203040);
    // The steps run in order on one balloon, each from the state the last one left, so destruction
    // must come last. The picture is captured by reference and has to outlive the list.
    const std::pair<const char*, std::function<void(HWND)>> steps[] = {
        {"placed topmost and shown",
         [](HWND w) {
             SetWindowPos(w, HWND_TOPMOST, 30, 40, 10, 10, SWP_NOACTIVATE | SWP_SHOWWINDOW);
         }},
        {"given its picture",
         [&picture](HWND w) {
             BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
             POINT source{0, 0};
             SIZE size{10, 10};
             UpdateLayeredWindow(w, nullptr, nullptr, &size, picture.Dc(), &source, 0, &blend, ULW_ALPHA);
         }},
        {"shown without activation", [](HWND w) { ShowWindow(w, SW_SHOWNOACTIVATE); }},
        {"faded", [](HWND w) { SetLayeredWindowAttributes(w, 0, 40, LWA_ALPHA); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"shown again", [](HWND w) { ShowWindow(w, SW_SHOWNA); }},
        {"destroyed", [](HWND w) { DestroyWindow(w); }},
    };
    HWND balloon = MakeBalloon();
    for (const auto& [what, step] : steps) {
        step(balloon);
        // Pumping before the checks lets queued activation or focus messages take effect, so a
        // late change is caught at the step that caused it.
        platform::testing::PumpMessages();
        EXPECT_EQ(GetActiveWindow(), owner_) << what;
        EXPECT_EQ(GetFocus(), edit_) << what;
    }
}

TEST_F(UnmanagedWindows, AClickOnABalloonLeavesActivationAndFocusAlone) {
    MakeActiveWindowWithFocus();
    HWND balloon = MakeBalloon();
    // The owner covers x 10 to 210 and y 10 to 160, so the click at (305, 305) lies on the balloon
    // and clear of the owner.
    SetWindowPos(balloon, HWND_TOPMOST, 300, 300, 10, 10, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    platform::testing::PumpMessages();
    // The button reports carry no position, so the pointer has to be moved over the balloon first.
    ReportMouseMove(POINT{305, 305});
    ReportMouseButton(0, true);
    ReportMouseButton(0, false);
    platform::testing::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), owner_);
    EXPECT_EQ(GetFocus(), edit_);
}
