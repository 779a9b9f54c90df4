// Where a panel tells a window's taskbar button stands: read off the
// window's _NET_WM_ICON_GEOMETRY as the panel (another program) set it.

#include "platform/display/X11WindowProperties.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "tests/support/SdlOnPrivateXServer.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

namespace {

class X11IconGeometryTest : public SdlOnPrivateXServerTest {
protected:
    void SetUp() override {
        SdlOnPrivateXServerTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // a window or connection is made.
        if (IsSkipped()) return;
        window_ = SDL_CreateWindow("taskbar", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
        // A second connection plays the panel, so the property comes from another client than the
        // window's owner.
        panel_ = XOpenDisplay(Server()->Name().c_str());
        ASSERT_TRUE(window_ && panel_);
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when either pointer may still be
        // null.
        if (panel_) XCloseDisplay(panel_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // What the panel writes, as items of `type` and `format`.
    void PanelSets(Atom type, int format, const std::vector<long>& numbers) {
        std::vector<unsigned char> bytes;
        for (long n : numbers) {
            // Xlib takes format 32 items as an array of long, whatever the size of long, so each
            // number is copied whole. Where long has 8 bytes, four numbers make 32 bytes, yet the
            // count passed below is 4, since it counts items and not bytes.
            if (format == 32) {
                const auto* p = reinterpret_cast<const unsigned char*>(&n);
                bytes.insert(bytes.end(), p, p + sizeof n);
            } else {
                bytes.push_back(static_cast<unsigned char>(n));
            }
        }
        XChangeProperty(panel_, platform::X11WindowOf(window_),
                        XInternAtom(panel_, "_NET_WM_ICON_GEOMETRY", False), type, format, PropModeReplace,
                        bytes.data(), static_cast<int>(numbers.size()));
        // Waits until the server has stored the property; otherwise the read through the window's
        // own connection could come first.
        XSync(panel_, False);
    }

    SDL_Window* window_ = nullptr;
    ::Display* panel_ = nullptr;
};

TEST_F(X11IconGeometryTest, ABoxThePanelSetIsTheButtonsPlace) {
    PanelSets(XA_CARDINAL, 32, {120, 570, 160, 28});
    platform::RECT button{};
    ASSERT_TRUE(platform::X11IconGeometry(window_, button));
    EXPECT_EQ(button.left, 120);
    EXPECT_EQ(button.top, 570);
    // The property holds x, y, width and height while RECT holds edges: 120 + 160 = 280, and below
    // 570 + 28 = 598.
    EXPECT_EQ(button.right, 280);
    EXPECT_EQ(button.bottom, 598);
}

TEST_F(X11IconGeometryTest, NothingUsableIsNoPlace) {
    struct Case {
        const char* what;
        Atom type;
        int format;
        std::vector<long> numbers;
    } cases[] = {
        {"three numbers", XA_CARDINAL, 32, {120, 570, 160}},
        {"no width", XA_CARDINAL, 32, {120, 570, 0, 28}},
        {"no height", XA_CARDINAL, 32, {120, 570, 160, 0}},
        {"not cardinals", XA_INTEGER, 32, {120, 570, 160, 28}},
        {"bytes", XA_CARDINAL, 8, {120, 57, 16, 28}},
    };
    for (const Case& c : cases) {
        // Each case replaces the property on the same window, its type and format included, so
        // nothing of the case before remains.
        PanelSets(c.type, c.format, c.numbers);
        platform::RECT button{1, 2, 3, 4};
        EXPECT_FALSE(platform::X11IconGeometry(window_, button)) << c.what;
    }
}

TEST_F(X11IconGeometryTest, AWindowNoPanelSpokeOfHasNoPlace) {
    platform::RECT button{};
    EXPECT_FALSE(platform::X11IconGeometry(window_, button));
}

}  // namespace
