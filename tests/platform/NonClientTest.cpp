/*
 * Checks how a window's frame behaves: the room it leaves for the client area, the hit codes of
 * its parts, dragging and sizing, the caption buttons, and how it is painted. Mouse and key input
 * is simulated and then pumped, so that the window procedure and the move and size loop can act on
 * it before results are read. Those results are the window's rectangle, its pixels and the
 * fixture's message log, which is cleared after the setup where creating the window would add
 * entries of its own. Button positions come from LayoutCaption and are relative to the window, so
 * the tests add the window's screen position.
 */
#include "platform/gdi/Regions.h"
#include "platform/window/FramePainting.h"
#include "platform/window/Input.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowRegions.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

class NonClient : public WindowTest {
protected:
    // Takes screen coordinates, as WM_NCHITTEST does. It asks the given window directly, so a
    // window lying over that point does not change the answer.
    LRESULT HitAt(HWND window, int x, int y) {
        return SendMessage(window, WM_NCHITTEST, 0, MakePointParam(x, y));
    }
    // Screen coordinates with right and bottom just past the last pixel: a window 200 wide at 100
    // ends at 300.
    RECT WindowRect(HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }
};

}  // namespace

TEST_F(NonClient, TheClientAreaIsWhatTheFrameCaptionAndBarsLeave) {
    // Client rectangles are relative to the window's top left corner. With WS_CAPTION the frame
    // takes 3 pixels and the caption 18, so the client starts at 3, 21 and ends at 200 - 3 = 197
    // and 100 - 3 = 97. The sizing frame takes 4, a tool window's caption 15, and a scroll bar 17,
    // which leaves 183 and 83.
    struct Case {
        DWORD style;
        DWORD exStyle;
        RECT client;  // in a 200 x 100 window
    } cases[] = {
        {WS_POPUP, 0, {0, 0, 200, 100}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
        {WS_POPUP | WS_CAPTION, 0, {3, 21, 197, 97}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 22, 196, 96}},
        {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
        {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 183, 83}},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 97}},
    };
    for (const Case& c : cases) {
        HWND window = Make(c.style, 10, 10, 200, 100, nullptr, c.exStyle);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        RECT client;
        GetClientRect(window, &client);
        // GetClientRect starts at 0, 0 whatever the frame is. The client origin on the screen,
        // less the window's own position of 10, 10, puts it where the table has it.
        OffsetRect(&client, origin.x - 10, origin.y - 10);
        EXPECT_EQ(client, c.client) << std::hex << c.style;
        RECT adjusted = c.client;
        // The same row read backwards: growing the client rectangle by its frame has to give the
        // whole window back, with the scroll bars' 17 pixels counted in.
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(adjusted, (RECT{0, 0, 200, 100}));
    }
}

TEST_F(NonClient, EveryPartOfAFramedWindowAnswersItsHitCode) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                       WS_EX_CONTEXTHELP);
    CaptionLayout layout = LayoutCaption(window);
    // The middle of a button as a screen point: the layout is relative to the window, which stands
    // at 100, 100.
    auto at = [&](const RECT& r) { return POINT{100 + (r.left + r.right) / 2, 100 + (r.top + r.bottom) / 2}; };
    // The window covers 100 to 399 across and 100 to 299 down. With a frame of 4 pixels, 101 and
    // 398 lie on the side borders and 101 and 298 on the top and bottom ones. The scroll bar fills
    // the 17 pixels up to 396, so 388 is on it.
    struct Case {
        POINT point;
        LRESULT hit;
    } cases[] = {
        {{50, 50}, HTNOWHERE},
        {{250, 200}, HTCLIENT},
        {{200, 110}, HTCAPTION},
        {at(layout.closeButton), HTCLOSE},
        {at(layout.maximizeButton), HTMAXBUTTON},
        {at(layout.minimizeButton), HTMINBUTTON},
        {at(layout.icon), HTSYSMENU},
        {{101, 200}, HTLEFT},
        {{398, 200}, HTRIGHT},
        {{250, 101}, HTTOP},
        {{250, 298}, HTBOTTOM},
        {{101, 101}, HTTOPLEFT},
        {{398, 101}, HTTOPRIGHT},
        {{101, 298}, HTBOTTOMLEFT},
        {{398, 298}, HTBOTTOMRIGHT},
        {{388, 200}, HTVSCROLL},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(window, c.point.x, c.point.y), c.hit) << c.point.x << "," << c.point.y;
    // Without the boxes the help button takes the place beside close.
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200, nullptr, WS_EX_CONTEXTHELP);
    EXPECT_EQ(HitAt(dialog, at(LayoutCaption(dialog).helpButton).x, at(LayoutCaption(dialog).helpButton).y), HTHELP);
    EXPECT_EQ(HitAt(dialog, 101, 200), HTBORDER);  // a fixed frame does not size
}

TEST_F(NonClient, ARegionCutsTheWindowOutOfHitTestingAndPointing) {
    HWND below = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Covers the same pixels as the first window and is made later, so it lies on top; the check
    // below makes sure of that before the region is set.
    HWND above = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EXPECT_EQ(WindowFromPoint(POINT{80, 80}), above);
    // The region is in window coordinates and belongs to the window after this call, so the test
    // does not delete it.
    SetWindowRgn(above, CreateRectRgn(0, 0, 50, 50), TRUE);
    EXPECT_EQ(HitAt(above, 20, 20), HTCLIENT);
    EXPECT_EQ(HitAt(above, 80, 80), HTNOWHERE);
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), above);
    EXPECT_EQ(WindowFromPoint(POINT{80, 80}), below);
    // A click there reaches the window below.
    Log().clear();
    platform::testing::Click(80, 80);
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(below, {WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_TRUE(MessagesOf(above, {WM_LBUTTONDOWN}).empty());
}

TEST_F(NonClient, DraggingTheCaptionMovesTheWindowThroughTheLoop) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    // Creating and showing the window sends position messages too, and they would spoil the exact
    // sequence compared below.
    Log().clear();
    // On the caption, 50 pixels from the left edge and 10 from the top, clear of the icon and the
    // buttons.
    platform::testing::MoveMouse(150, 110);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(170, 140);
    platform::testing::MoveMouse(180, 150);
    // The release is given before the pump, so the loop that the press starts finds its own end
    // and returns.
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    // The pointer went from 150, 110 to 180, 150, which is 30 across and 40 down. The corner
    // follows to 130, 140 and the size stays 200 x 150.
    EXPECT_EQ(WindowRect(window), (RECT{130, 140, 330, 290}));
    std::vector<UINT> loop = MessagesOf(window, {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_WINDOWPOSCHANGING,
                                                 WM_WINDOWPOSCHANGED, WM_MOVE, WM_EXITSIZEMOVE});
    // Two mouse moves make two rounds of WM_MOVING and the position messages, between one enter
    // and one exit. A move that was merged or handled twice would change the list.
    std::vector<UINT> expected = {WM_SYSCOMMAND,       WM_ENTERSIZEMOVE, WM_MOVING, WM_WINDOWPOSCHANGING,
                                  WM_WINDOWPOSCHANGED, WM_MOVE,          WM_MOVING, WM_WINDOWPOSCHANGING,
                                  WM_WINDOWPOSCHANGED, WM_MOVE,          WM_EXITSIZEMOVE};
    EXPECT_EQ(loop, expected);
}

TEST_F(NonClient, SizingKeepsToTheTrackingSizesTheWindowGives) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    // Answers by writing into the structure that lParam points to, so the sender sees the limits
    // when the call returns.
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_GETMINMAXINFO) {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = POINT{150, 120};
            limits->ptMaxTrackSize = POINT{260, 400};
        }
        return 0;
    };
    platform::testing::PumpMessages();
    Log().clear();
    platform::testing::MoveMouse(298, 248);  // the bottom-right corner
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(150, 150);  // far inside: stops at the minimum
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    // The pointer moved by -148, -98, which alone would leave a window of 52 x 52. The minimum of
    // 150 x 120 holds instead: 100 + 150 = 250 and 100 + 120 = 220.
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 250, 220}));
    // Ends up at the last WM_SIZING. It points into the log, so it is used before further input
    // adds entries.
    const Logged* sizing = nullptr;
    for (const Logged& entry : Log())
        if (entry.message == WM_SIZING) sizing = &entry;
    ASSERT_NE(sizing, nullptr);
    EXPECT_EQ(sizing->wParam, WMSZ_BOTTOMRIGHT);

    // The corner has moved to 250, 220, so the second drag takes hold one pixel inside it.
    platform::testing::MoveMouse(249, 219);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(600, 219);  // far out: stops at the maximum
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    // Only the width was dragged, and it stops at 260: 100 + 260 = 360. The height keeps the 120
    // of the first drag.
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 360, 220}));
}

TEST_F(NonClient, EscapePutsTheWindowBackWhereTheDragBegan) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    platform::testing::MoveMouse(150, 110);
    platform::testing::PressMouse(0);
    // Moves the pointer by 40, 50 first, so that there is something for Escape to undo.
    platform::testing::MoveMouse(190, 160);
    platform::testing::PressKey(VK_ESCAPE);
    // Pumped while the button is still down, so it is Escape and not the release that ends the
    // drag.
    platform::testing::PumpMessages();
    platform::testing::ReleaseKey(VK_ESCAPE);
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 300, 250}));
    // A capture left behind would go on sending the mouse to this window after the drag.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NonClient, CaptionButtonsMaximizeRestoreAndClose) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    // Reads the layout and the window's rectangle anew for each click, because maximizing changes
    // both. A code other than HTMAXBUTTON means the close button.
    auto click = [&](LRESULT hit) {
        CaptionLayout layout = LayoutCaption(window);
        const RECT& button = hit == HTMAXBUTTON ? layout.maximizeButton : layout.closeButton;
        RECT rect = WindowRect(window);
        platform::testing::Click(rect.left + (button.left + button.right) / 2, rect.top + (button.top + button.bottom) / 2);
        platform::testing::PumpMessages();
    };
    click(HTMAXBUTTON);
    EXPECT_TRUE(IsZoomed(window));
    RECT work = WorkArea();
    // The frame hangs off the work area; the caption stays on it.
    EXPECT_EQ(WindowRect(window), (RECT{work.left - 4, work.top - 4, work.right + 4, work.bottom + 4}));
    EXPECT_EQ(HitAt(window, work.left + 1, work.top + 100), HTCLIENT);  // no sizing borders when maximized
    // On a maximized window the same button restores, which brings back the rectangle from before:
    // 100, 100, 300, 250.
    click(HTMAXBUTTON);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 300, 250}));
    Log().clear();
    click(HTCLOSE);
    // The click becomes a system command, the command becomes WM_CLOSE, and the default answer to
    // that destroys the window. The window sees each step in this order.
    EXPECT_EQ(MessagesOf(window, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window));
}

// The second press of a quick pair on a caption button is that button's
// press again, sent through the window's own procedure: two clicks, two
// commands. A pair on the caption keeps its own meaning.
TEST_F(NonClient, ADoubleClickOnACaptionButtonIsItsPressAgain) {
    struct Row {
        const char* name;
        // A pointer to member, so that a row can name its button before there is a window whose
        // layout holds the rectangle.
        RECT CaptionLayout::*button;
        LRESULT hit;
        WPARAM command;
    };
    const Row rows[] = {
        {"maximize", &CaptionLayout::maximizeButton, HTMAXBUTTON, SC_MAXIMIZE},
        {"minimize", &CaptionLayout::minimizeButton, HTMINBUTTON, SC_MINIMIZE},
        {"close", &CaptionLayout::closeButton, HTCLOSE, SC_CLOSE},
    };
    // The commands are written down, not carried out, so the window stays put.
    std::vector<WPARAM> commands;
    CurrentHandler() = [&](HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) -> LRESULT {
        // The low four bits of a system command's wParam are used by the system, so they are
        // masked off before comparing and before the command is noted.
        handled = message == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_MOVE;
        if (handled) commands.push_back(wParam & 0xFFF0);
        return 0;
    };
    for (const Row& row : rows) {
        HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
        platform::testing::PumpMessages();
        const RECT button = LayoutCaption(window).*row.button;
        Log().clear();
        commands.clear();
        // Both clicks land on one point with no pump between them, so the second press counts as a
        // double click.
        for (int i = 0; i < 2; ++i)
            platform::testing::Click(100 + (button.left + button.right) / 2, 100 + (button.top + button.bottom) / 2);
        platform::testing::PumpMessages();
        // The first press, the double click, and the press that the double click is turned into.
        // The last one shows up in the log because it goes through the window procedure.
        EXPECT_EQ(MessagesOf(window, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
                  (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDOWN}))
            << row.name;
        EXPECT_EQ(commands, (std::vector<WPARAM>{row.command, row.command})) << row.name;
        for (const Logged& entry : Log()) {
            if (entry.window == window && entry.message == WM_NCLBUTTONDOWN) {
                // The repeated press has to name the same button as the first, not just any part
                // of the frame.
                EXPECT_EQ(static_cast<LRESULT>(entry.wParam), row.hit) << row.name;
            }
        }
        DestroyWindow(window);
    }
    // Codes the window answers for elements of its own are presses again too;
    // the caption and the borders are not. The window takes its presses
    // itself here, as a window drawing its own title does.
    std::vector<LRESULT> presses;
    // WM_SYSCOMMAND is swallowed as well, so that the double click on HTCAPTION cannot maximize
    // the window between rows.
    CurrentHandler() = [&](HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) -> LRESULT {
        handled = message == WM_NCLBUTTONDOWN || message == WM_SYSCOMMAND;
        if (message == WM_NCLBUTTONDOWN) presses.push_back(static_cast<LRESULT>(wParam));
        return 0;
    };
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    const struct {
        LRESULT hit;
        bool pressed;
    } codes[] = {{HTHELP, true}, {1000, true}, {2003, true}, {HTCAPTION, false}, {HTLEFT, false}, {HTCLIENT, false},
                 {HTNOWHERE, false}};
    for (const auto& c : codes) {
        presses.clear();
        // Calls the default procedure directly and with one fixed point, so the code in wParam is
        // all that differs between rows.
        DefWindowProc(window, WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(c.hit), MakePointParam(150, 110));
        EXPECT_EQ(presses, c.pressed ? std::vector<LRESULT>{c.hit} : std::vector<LRESULT>{}) << c.hit;
    }
}

TEST_F(NonClient, ReleasingOffTheButtonDoesNothing) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::PumpMessages();
    CaptionLayout layout = LayoutCaption(window);
    platform::testing::MoveMouse(100 + layout.closeButton.left + 3, 100 + layout.closeButton.top + 3);
    platform::testing::PressMouse(0);
    // Moves into the client area with the button still held. A caption button acts on the release,
    // and only if the pointer is then over it.
    platform::testing::MoveMouse(150, 200);
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    // Had the press counted, the window would be gone, since a click on close destroys it.
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(NonClient, MinimizedWindowsGoOffScreenAndComeBack) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_EQ(WindowRect(window).left, MinimizedPosition);
    EXPECT_NE(GetActiveWindow(), window);
    // Keeps the last WM_SIZE, because showing the window may have logged an earlier one with
    // another wParam.
    const Logged* size = nullptr;
    for (const Logged& entry : Log())
        if (entry.window == window && entry.message == WM_SIZE) size = &entry;
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->wParam, SIZE_MINIMIZED);
    // The position from before minimizing must have been kept, since the window's current
    // rectangle is off the screen.
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(WindowRect(window), (RECT{100, 100, 300, 250}));
}

TEST_F(NonClient, TheDefaultFrameShowsActivationAndTheCaptionText) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    SetWindowText(window, "Велзар");
    platform::testing::PumpMessages();
    // Counts the pixels of exactly this colour in a strip inside the frame, rows 4 to 20, above
    // the client area that starts at 22. It fetches the pixels anew at each call and so sees the
    // latest paint.
    auto count = [&](COLORREF color) {
        auto pixels = platform::testing::WindowPixels(window);
        int n = 0;
        for (int y = 4; y < 21; ++y)
            for (int x = 4; x < 100; ++x) n += ColorFromPixel(pixels->Get(x, y)) == color;
        return n;
    };
    const COLORREF activeCaption = RGB(10, 36, 106), inactiveCaption = RGB(128, 128, 128);
    EXPECT_GT(count(activeCaption), 0);
    EXPECT_GT(count(RGB(255, 255, 255)), 20);  // the title's letters
    // Showing a second window takes the activation away. It stands at 300, 300 and does not touch
    // the first one.
    HWND other = Make(WS_POPUP | WS_VISIBLE, 300, 300, 10, 10);
    platform::testing::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), other);
    // Not one pixel of the active colour may be left, so the caption has to be repainted across
    // the whole strip.
    EXPECT_EQ(count(activeCaption), 0);
    EXPECT_GT(count(inactiveCaption), 0);
    // The pressed close button shows sunken while it is held.
    CaptionLayout layout = LayoutCaption(window);
    // The button's corner pixel lies on its edge, which is the part that differs between raised
    // and sunken.
    Pixel before = platform::testing::WindowPixels(window)->Get(layout.closeButton.left, layout.closeButton.top);
    {
        // The button is held for the lifetime of this object. The closing brace releases it, and
        // the last check sees the old pixel again without a pump.
        PressedCaptionButton pressed(window, HTCLOSE);
        Pixel held = platform::testing::WindowPixels(window)->Get(layout.closeButton.left, layout.closeButton.top);
        EXPECT_NE(held, before);
    }
    EXPECT_EQ(platform::testing::WindowPixels(window)->Get(layout.closeButton.left, layout.closeButton.top), before);
}

TEST_F(NonClient, NonClientMetricsFillTheClassicRecordWhateverItsSizeSays) {
    NONCLIENTMETRICSA metrics;
    metrics.cbSize = 4;  // callers built for other layouts pass other sizes
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(metrics.iCaptionHeight, GetSystemMetrics(SM_CYSIZE));
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_STREQ(metrics.lfMessageFont.lfFaceName, "Tahoma");
    // Starts as FALSE, so the TRUE checked below must have been written by the call.
    BOOL full = FALSE;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_TRUE(full);
    RECT work;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    // The work area is the whole screen: nothing is taken off it for a taskbar.
    EXPECT_EQ(work, ScreenRect());
}
