// A click the desktop sent to one of our windows that is destroyed before
// the click is read (a cover shown for a moment over a window appearing)
// reaches the window that lies under it, as a user who clicked there meant;
// and a release lost that way does not cost the next click.

#include "platform/window/DefaultWindowProcedure.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace platform;

constexpr const char* kClass = "VelzarDesktopButtonsWindow";
constexpr int kSide = 200;
constexpr POINT kClick{40, 30};

// WM_LBUTTONDOWN and WM_LBUTTONUP counted per window.
std::map<std::pair<HWND, UINT>, int>& Counted() {
    static std::map<std::pair<HWND, UINT>, int> counted;
    return counted;
}

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ++Counted()[{window, message}];
    return DefWindowProc(window, message, wParam, lParam);
}

class DesktopButtons : public OtherClientDesktopTest {
protected:
    void SetUp() override {
        OtherClientDesktopTest::SetUp();
        if (!DesktopReady()) return;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = CountingProcedure;
        windowClass.lpszClassName = kClass;
        RegisterClass(&windowClass);
        Counted().clear();
    }
    HWND ShownWindow(const char* title) { return OtherClientDesktopTest::ShownWindow(kClass, title, kSide); }

    // The desktop's left button going down or up at kClick over `window`;
    // the server has it queued for us when this returns.
    void Button(::Window window, bool down) {
        XEvent event{};
        event.type = down ? ButtonPress : ButtonRelease;
        event.xbutton.display = other_;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(other_);
        event.xbutton.x = event.xbutton.x_root = kClick.x;
        event.xbutton.y = event.xbutton.y_root = kClick.y;
        event.xbutton.button = Button1;
        event.xbutton.state = down ? 0 : Button1Mask;
        event.xbutton.same_screen = True;
        XSendEvent(other_, window, False, down ? ButtonPressMask : ButtonReleaseMask, &event);
        XSync(other_, False);
    }

    int CountOf(HWND window, UINT message) { return Counted()[{window, message}]; }
};

TEST_F(DesktopButtons, AClickOnAWindowDestroyedBeforeItIsReadReachesTheWindowUnderIt) {
    HWND under = ShownWindow("under");
    HWND cover = ShownWindow("cover");
    const ::Window coverOnDesktop = DesktopWindow("cover");
    Button(coverOnDesktop, true);
    Button(coverOnDesktop, false);
    DestroyWindow(cover);

    EXPECT_TRUE(Serve([&] { return CountOf(under, WM_LBUTTONUP) > 0; }));
    EXPECT_EQ(CountOf(under, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CountOf(under, WM_LBUTTONUP), 1);
    DestroyWindow(under);
}

TEST_F(DesktopButtons, AReleaseLostWithItsWindowDoesNotCostTheNextClick) {
    HWND under = ShownWindow("under");
    HWND cover = ShownWindow("cover");
    const ::Window coverOnDesktop = DesktopWindow("cover");
    Button(coverOnDesktop, true);
    ASSERT_TRUE(Serve([&] { return CountOf(cover, WM_LBUTTONDOWN) > 0; }));
    Button(coverOnDesktop, false);
    DestroyWindow(cover);
    Serve([&] { return CountOf(under, WM_LBUTTONUP) > 0; });

    const ::Window underOnDesktop = DesktopWindow("under");
    Button(underOnDesktop, true);
    Button(underOnDesktop, false);
    EXPECT_TRUE(Serve([&] { return CountOf(under, WM_LBUTTONUP) > 1; }));
    EXPECT_EQ(CountOf(under, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CountOf(under, WM_LBUTTONUP), 2);
    DestroyWindow(under);
}

}  // namespace
