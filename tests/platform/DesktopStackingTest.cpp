// Another program (a window manager, a taskbar, a pager) raising one of our
// windows or giving it the keyboard: the window system's stacking follows
// the X server's, so a click there reaches the window that shows there, and
// the window given the keyboard becomes the active one.

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/DesktopDisplayTest.h"

#include <X11/Xlib.h>

#include <chrono>
#include <string>

namespace {

using namespace platform;

constexpr const char* kClass = "VelzarDesktopStackingWindow";
constexpr int kSide = 200;
constexpr POINT kMiddle{kSide / 2, kSide / 2};
// Longer than a window just shown keeps the desktop's keyboard to the
// window system's choice.
constexpr auto kSettled = std::chrono::milliseconds(800);

class DesktopStacking : public DesktopDisplayTest {
protected:
    void SetUp() override {
        DesktopDisplayTest::SetUp();
        if (!DesktopReady()) return;
        other_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(other_, nullptr);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.lpszClassName = kClass;
        RegisterClass(&windowClass);
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        DesktopDisplayTest::TearDown();
    }

    // A top-level window over the screen's corner, shown and on the desktop.
    HWND ShownWindow(const char* title) {
        HWND window = CreateWindowEx(0, kClass, title, WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr,
                                     nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(Serve([&] { return DesktopWindow(title) != 0; })) << title << " never reached the desktop";
        return window;
    }

    // The X window titled `title`, as another program sees it; 0 if none is shown.
    ::Window DesktopWindow(const std::string& title) {
        ::Window root = DefaultRootWindow(other_), parent = 0, *children = nullptr;
        unsigned count = 0;
        ::Window found = 0;
        if (!XQueryTree(other_, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes{};
            if (XFetchName(other_, children[i], &name) && name && title == name &&
                XGetWindowAttributes(other_, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        XFree(children);
        return found;
    }

    // Runs the message loop until `done` or 5 s have passed; what `done` said last.
    template <typename Done>
    bool Serve(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
            if (done() || std::chrono::steady_clock::now() > until) return done();
        }
    }

    // The loop run for a while, whatever comes.
    void ServeFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        Serve([&] { return std::chrono::steady_clock::now() > until; });
    }

    ::Display* other_ = nullptr;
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
