// What the X server offers for per-pixel alpha, asked through a bare
// connection of its own before any window exists: the same answers as
// through an Xlib connection, with and without a compositing manager.

#include "platform/display/DesktopAlpha.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "tests/support/SdlOnPrivateXServer.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace {

class X11AlphaSupportTest : public SdlOnPrivateXServerTest {
protected:
    void SetUp() override {
        SdlOnPrivateXServerTest::SetUp();
        if (IsSkipped()) return;
        manager_ = XOpenDisplay(Server()->Name().c_str());
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        if (manager_) XCloseDisplay(manager_);
    }

    // As a compositing manager does: owns the screen's compositing selection.
    void StartCompositor() {
        const Window owner = XCreateSimpleWindow(manager_, DefaultRootWindow(manager_), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(manager_, XInternAtom(manager_, "_NET_WM_CM_S0", False), owner, CurrentTime);
        XSync(manager_, False);
    }

    void ExpectSameAnswers(bool compositorRunning) {
        const platform::X11AlphaSupport alone = platform::ReadX11AlphaSupportAlone();
        const platform::X11AlphaSupport throughXlib = platform::ReadX11AlphaSupport(manager_);
        EXPECT_EQ(alone.compositorRunning, compositorRunning);
        EXPECT_EQ(throughXlib.compositorRunning, compositorRunning);
        EXPECT_NE(alone.argbVisual, 0u) << "the test server has a 32-bit visual";
        EXPECT_EQ(alone.argbVisual, throughXlib.argbVisual);
    }

    Display* manager_ = nullptr;
};

TEST_F(X11AlphaSupportTest, ABareConnectionAnswersAsXlibDoesWithAndWithoutACompositor) {
    ExpectSameAnswers(false);
    StartCompositor();
    ExpectSameAnswers(true);
}

TEST_F(X11AlphaSupportTest, WithoutAServerThereIsNothingToAskAndNothingFails) {
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::setenv("DISPLAY", ":999999", 1);
    const platform::X11AlphaSupport none = platform::ReadX11AlphaSupportAlone();
    ::setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_FALSE(none.compositorRunning);
    EXPECT_EQ(none.argbVisual, 0u);
}

}  // namespace
