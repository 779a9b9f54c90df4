// Moves and sizes the desktop makes of a window become the window's own,
// except inside the window's own move/size loop; reports of rectangles we
// asked for ourselves are told apart from the desktop's own moves.

#include "platform/display/DesktopEchoes.h"
#include "platform/window/DesktopPlacement.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

class DesktopPlacement : public WindowTest {
protected:
    static RECT WindowRect(HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }
};

const std::vector<UINT> kPlacementMessages = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};

}  // namespace

TEST_F(DesktopPlacement, TheDesktopsRectangleBecomesTheWindowsWithItsMessages) {
    struct Case {
        const char* what;
        RECT reported;
        std::vector<UINT> messages;
    } cases[] = {
        {"keyboard move", {140, 90, 340, 240}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size from the far edge", {100, 100, 360, 300}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"tiled to a half", {0, 0, 400, 600}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"where it already is", {100, 100, 300, 250}, {}},
    };
    for (const Case& c : cases) {
        HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
        platform::testing::PumpMessages();
        Log().clear();
        EXPECT_TRUE(AdoptDesktopPlacement(window, c.reported)) << c.what;
        EXPECT_EQ(WindowRect(window), c.reported) << c.what;
        EXPECT_EQ(MessagesOf(window, kPlacementMessages), c.messages) << c.what;
        DestroyWindow(window);
    }
}

// The window's procedure has the last word, as for any move; a minimized
// window stays where minimized windows stand.
TEST_F(DesktopPlacement, WhatTheWindowRefusesIsNotTaken) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_WINDOWPOSCHANGING) {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            position->cx = std::max(position->cx, 180);
        }
        return 0;
    };
    EXPECT_FALSE(AdoptDesktopPlacement(window, RECT{100, 100, 150, 250}));
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 280, 250}));
    CurrentHandler() = nullptr;

    ShowWindow(window, SW_MINIMIZE);
    const RECT minimized = WindowRect(window);
    Log().clear();
    EXPECT_FALSE(AdoptDesktopPlacement(window, RECT{10, 10, 210, 160}));
    EXPECT_EQ(WindowRect(window), minimized);
    EXPECT_TRUE(MessagesOf(window, kPlacementMessages).empty());
}

// While the user drags the window in its own loop, the desktop only echoes
// the loop's moves: a report of an older place changes nothing.
TEST_F(DesktopPlacement, InsideTheOwnMoveLoopNothingIsTaken) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    static bool adopted = true;
    static bool inLoop = false;
    CurrentHandler() = [](HWND hwnd, UINT message, WPARAM, LPARAM, bool&) -> LRESULT {
        if (message == WM_MOVING && !inLoop) {
            inLoop = InMoveSizeLoop(hwnd);
            adopted = AdoptDesktopPlacement(hwnd, RECT{0, 0, 200, 150});
        }
        return 0;
    };
    platform::testing::MoveMouse(150, 110);  // on the caption
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(170, 130);
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    EXPECT_TRUE(inLoop);
    EXPECT_FALSE(adopted);
    EXPECT_FALSE(InMoveSizeLoop(window));
    EXPECT_EQ(WindowRect(window), (RECT{120, 120, 320, 270}));
    // Once the loop is over the desktop's moves count again.
    EXPECT_TRUE(AdoptDesktopPlacement(window, RECT{0, 0, 200, 150}));
}

// A maximize from the desktop runs the window's own maximize, and none
// when the window is maximized already; the
// desktop's restore gives the window back its normal rectangle.
TEST_F(DesktopPlacement, DesktopMaximizeAndRestoreRunTheSystemCommands) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    Log().clear();
    AdoptDesktopMaximize(window, true);
    platform::testing::PumpMessages();
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_EQ(MessagesOf(window, {WM_SYSCOMMAND}).size(), 1u);
    AdoptDesktopMaximize(window, true);
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(window, {WM_SYSCOMMAND}).size(), 1u);
    AdoptDesktopMaximize(window, false);
    platform::testing::PumpMessages();
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 300, 250}));
    EXPECT_EQ(MessagesOf(window, {WM_SYSCOMMAND}).size(), 2u);
}

TEST(DesktopEchoes, ReportsOfOurOwnRectanglesAreEchoesForAWhile) {
    DesktopEchoes echoes;
    HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x20);
    const RECT first{0, 0, 100, 100}, second{10, 0, 110, 100}, desktops{50, 50, 150, 150};
    echoes.Record(a, first, 1000);
    echoes.Record(a, second, 1100);
    struct Case {
        const char* what;
        HWND window;
        RECT reported;
        DWORD at;
        bool echo;
    } cases[] = {
        {"the older of ours, late", a, first, 1200, true},
        {"the newer of ours", a, second, 1200, true},
        {"the desktop's own", a, desktops, 1200, false},
        {"ours, for another window", b, second, 1200, false},
        {"the older of ours, too late", a, first, 1000 + DesktopEchoes::kEchoTime + 1, false},
        {"the newer, still in time", a, second, 1100 + DesktopEchoes::kEchoTime, true},
    };
    for (const Case& c : cases) EXPECT_EQ(echoes.IsEcho(c.window, c.reported, c.at), c.echo) << c.what;
    echoes.Forget(a);
    EXPECT_FALSE(echoes.IsEcho(a, second, 1200));
}
