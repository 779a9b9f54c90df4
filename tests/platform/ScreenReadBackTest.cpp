// The screen read back for a colour picker: our windows composed in their
// order, a half-transparent one over what lies below, black where none is.

#include "platform/gdi/PensBrushes.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/ScreenReadBack.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

class ScreenReadBack : public WindowTest {
protected:
    HWND Filled(const char* className, COLORREF colour, int x, int y, int width, int height, DWORD exStyle = 0) {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = CALLBACK_Record;
        windowClass.lpszClassName = className;
        windowClass.hbrBackground = CreateSolidBrush(colour);
        RegisterClass(&windowClass);
        HWND window = CreateWindowEx(exStyle, className, "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                                     nullptr, nullptr, nullptr);
        made_.push_back(window);
        platform::testing::PumpMessages();
        return window;
    }
};

}  // namespace

TEST_F(ScreenReadBack, ComposesOurWindowsInTheirOrderOverBlack) {
    Filled("Velzar.ReadBack.Red", RGB(255, 0, 0), 10, 10, 20, 20);
    HWND blue = Filled("Velzar.ReadBack.Blue", RGB(0, 0, 255), 20, 20, 20, 20);
    auto screen = ReadBackScreen(RECT{0, 0, 50, 50});
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Width(), 50);
    const struct {
        int x, y;
        Pixel expected;
    } cases[] = {
        {5, 5, 0xFF000000u},    // no window
        {12, 12, 0xFFFF0000u},  // red alone
        {25, 25, 0xFF0000FFu},  // blue made later lies on top
        {45, 45, 0xFF000000u},
    };
    for (const auto& c : cases) EXPECT_EQ(screen->Row32(c.y)[c.x], c.expected) << c.x << "," << c.y;

    // Brought below, the red one shows where they overlap.
    SetWindowPos(blue, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ReadBackScreen(RECT{0, 0, 50, 50})->Row32(25)[25], 0xFFFF0000u);
    // A hidden window is not on the screen.
    ShowWindow(blue, SW_HIDE);
    EXPECT_EQ(ReadBackScreen(RECT{0, 0, 50, 50})->Row32(35)[35], 0xFF000000u);
}

TEST_F(ScreenReadBack, AnAreaAwayFromTheOriginAndAHalfTransparentWindow) {
    Filled("Velzar.ReadBack.White", RGB(255, 255, 255), 100, 100, 10, 10);
    HWND veil = Filled("Velzar.ReadBack.Black", RGB(0, 0, 0), 100, 100, 5, 10, WS_EX_LAYERED);
    ASSERT_TRUE(SetLayeredWindowAttributes(veil, 0, 128, LWA_ALPHA));
    auto screen = ReadBackScreen(RECT{100, 100, 110, 110});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Row32(0)[7], 0xFFFFFFFFu);
    // Half of the white below shows through the half-transparent black.
    EXPECT_EQ(screen->Row32(0)[2], 0xFF7F7F7Fu);
    EXPECT_FALSE(ReadBackScreen(RECT{10, 10, 10, 20}));
}
