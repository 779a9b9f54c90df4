#pragma once
// A desktop-display test beside another X client (a window manager, a
// taskbar, a pager, a screen reader) that sees and moves our windows as the
// server holds them, while the test runs our message loop.

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/DesktopDisplayTest.h"

#include <X11/Xlib.h>

#include <chrono>
#include <string>

class OtherClientDesktopTest : public DesktopDisplayTest {
protected:
    void SetUp() override {
        DesktopDisplayTest::SetUp();
        if (!DesktopReady()) return;
        other_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(other_, nullptr);
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        DesktopDisplayTest::TearDown();
    }

    // Runs the message loop until `done` or 5 s have passed; what `done` said last.
    template <typename Done>
    bool Serve(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            platform::MSG message;
            while (platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE))
                platform::DispatchMessage(&message);
            if (done() || std::chrono::steady_clock::now() > until) return done();
        }
    }

    // A top-level window of `windowClass`, `side` pixels square over the
    // screen's corner, shown and on the desktop.
    platform::HWND ShownWindow(const char* windowClass, const char* title, int side) {
        platform::HWND window = platform::CreateWindowEx(0, windowClass, title, platform::WS_POPUP | platform::WS_VISIBLE,
                                                         0, 0, side, side, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(Serve([&] { return DesktopWindow(title) != 0; })) << title << " never reached the desktop";
        return window;
    }

    // The X window titled `title`, as the other client sees it; 0 if none is shown.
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

    ::Display* other_ = nullptr;
};
