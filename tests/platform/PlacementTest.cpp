/*
 * Checks how windows are moved, sized, shown, stacked and hit by points, and how the monitor and
 * its work area are reported. Tests make windows through the fixture, change them with the public
 * calls, and then compare rectangles, stacking order or the logged messages with what is expected.
 * Clearing the log after creation keeps creation messages out of a comparison, and a test that
 * must step into a message installs its own handler. Stacking and activation are shared by the
 * top-level windows, so the loops destroy their windows before the next case begins.
 */
#include "platform/window/SystemMetrics.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Placement : public WindowTest {};

}  // namespace

TEST_F(Placement, EachFlagLeavesOutItsPartOfTheChange) {
    struct Case {
        UINT flags;
        // The expected messages in order. SWP_NOSIZE takes out WM_NCCALCSIZE and WM_SIZE,
        // SWP_NOMOVE takes out WM_MOVE, and SWP_NOSENDCHANGING takes out only the first message.
        // SWP_FRAMECHANGED brings WM_NCCALCSIZE and WM_SIZE back although neither place nor size
        // changes.
        std::vector<UINT> messages;
        // The window starts at (10, 10) and is 60 x 60; the call asks for (30, 40) and 50 x 60. A
        // full change ends at 30 + 50 = 80 and 40 + 60 = 100. With SWP_NOSIZE the old width stays,
        // so the right edge is 30 + 60 = 90.
        RECT rect;
    } cases[] = {
        {SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         {30, 40, 80, 100}},
        {SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
         {30, 40, 90, 100}},
        {SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         {10, 10, 60, 70}},
        {SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING,
         {WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         {30, 40, 80, 100}},
        {SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         {10, 10, 70, 70}},
    };
    for (const Case& c : cases) {
        HWND window = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 60, 60);
        // Drops the messages sent while the window was being made, several of which are of the
        // kinds compared below.
        Log().clear();
        SetWindowPos(window, nullptr, 30, 40, 50, 60, c.flags);
        EXPECT_EQ(MessagesOf(window, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
                  c.messages)
            << std::hex << c.flags;
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect, c.rect) << std::hex << c.flags;
        DestroyWindow(window);
    }
}

TEST_F(Placement, TheChangingMessageMayAlterTheChange) {
    HWND window = Make(WS_POPUP | WS_VISIBLE, 10, 10, 60, 60);
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_WINDOWPOSCHANGING) {
            // The structure is changed in place, and the move is then carried out with the values
            // left in it.
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            position->cx = std::max(position->cx, 100);  // a minimum width, as forms keep
        }
        return 0;
    };
    // Asks for 20 x 20. The handler raises the width to max(20, 100) = 100 and leaves the height
    // alone, so the window ends up 100 x 20.
    MoveWindow(window, 0, 0, 20, 20, TRUE);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect, (RECT{0, 0, 100, 20}));
}

TEST_F(Placement, HidingTheActiveWindowHandsActivationToItsOwner) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 100, owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    Log().clear();
    // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
    // the first hide returns true and the second false.
    EXPECT_TRUE(ShowWindow(dialog, SW_HIDE));
    EXPECT_FALSE(ShowWindow(dialog, SW_HIDE));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The log covers both hide calls, so finding each message once also shows that hiding a hidden
    // window sends none of these. The dialog loses activation between the changing and the changed
    // message.
    EXPECT_EQ(MessagesOf(dialog, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE,
                                  WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE,
                                 WM_WINDOWPOSCHANGED}));
    EXPECT_FALSE(IsWindowVisible(dialog));
    // Showing without activation leaves the owner active.
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Placement, PointsMapBetweenWindowsAndTheScreen) {
    HWND form = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200);  // client at (104, 72)
    HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 50, form);  // client at (115, 93)
    POINT p{0, 0};
    // The child's client origin is the form's client origin plus the child's position plus its
    // one-pixel border: 104 + 10 + 1 = 115 and 72 + 20 + 1 = 93.
    ClientToScreen(child, &p);
    EXPECT_EQ(p, (POINT{115, 93}));
    ScreenToClient(form, &p);
    EXPECT_EQ(p, (POINT{11, 21}));
    POINT q{5, 5};
    // The offset between the two client areas is (11, 21), as found above, so (5, 5) in the child
    // is (16, 26) in the form.
    MapWindowPoints(child, form, &q, 1);
    EXPECT_EQ(q, (POINT{16, 26}));
    // These points are in the form's client coordinates, where the child spans 10 to 60 and 20 to
    // 70. A point in the client area but on no child gives the form itself, and a point outside
    // the client area gives null.
    EXPECT_EQ(ChildWindowFromPoint(form, POINT{15, 25}), child);
    EXPECT_EQ(ChildWindowFromPoint(form, POINT{150, 150}), form);
    EXPECT_EQ(ChildWindowFromPoint(form, POINT{-5, 0}), nullptr);
    // This point is in screen coordinates: less the form's client origin it is (16, 28), which is
    // on the child.
    EXPECT_EQ(WindowFromPoint(POINT{120, 100}), child);
    EnableWindow(child, FALSE);  // a disabled child hands the point to its parent
    EXPECT_EQ(WindowFromPoint(POINT{120, 100}), form);
    EXPECT_EQ(ChildWindowFromPointEx(form, POINT{15, 25}, CWP_SKIPDISABLED), form);
}

TEST_F(Placement, OwnedWindowsStayAboveTheirOwner) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND hint = Make(WS_POPUP | WS_VISIBLE, 20, 20, 50, 20, owner);
    HWND stranger = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 200);
    // The window made last starts on top, so the hint has to be brought up by its owner's
    // activation.
    EXPECT_EQ(GetTopWindow(nullptr), stranger);
    SetActiveWindow(owner);
    EXPECT_EQ(GetTopWindow(nullptr), hint);
    EXPECT_EQ(GetWindow(hint, GW_HWNDNEXT), owner);
    // Asking for the top puts the owner only just below the window it owns.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), hint);
    EXPECT_EQ(WindowFromPoint(POINT{30, 25}), hint);
}

namespace {

// The stacking order of the given siblings, top first.
std::vector<HWND> StackOf(const std::vector<HWND>& siblings) {
    std::vector<HWND> order;
    // Walks down from the topmost sibling and skips windows that are not in the list, so other
    // top-level windows cannot disturb the result. The list must not be empty, as its first
    // element leads to the siblings.
    for (HWND w = GetWindow(siblings.front(), GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
        if (std::find(siblings.begin(), siblings.end(), w) != siblings.end()) order.push_back(w);
    return order;
}

}  // namespace

// Placed after itself, as "after the window before it" asks of a window
// that already is there, a window keeps its place and still moves.
TEST_F(Placement, AWindowPlacedAfterItselfKeepsItsPlaceInTheStack) {
    struct Case {
        const char* how;
        bool child;
        bool askedByTheChangingMessage;
    } cases[] = {{"top-level", false, false}, {"child", true, false}, {"set by the changing message", false, true}};
    for (const Case& c : cases) {
        HWND parent = c.child ? Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300) : nullptr;
        const DWORD style = (c.child ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
        HWND bottom = Make(style, 0, 0, 50, 50, parent);
        HWND middle = Make(style, 10, 10, 50, 50, parent);
        HWND top = Make(style, 20, 20, 50, 50, parent);
        // Raising the three one after another fixes the starting order, whatever order creation
        // gave them.
        for (HWND w : {bottom, middle, top}) SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_EQ(StackOf({bottom, middle, top}), (std::vector<HWND>{top, middle, bottom})) << c.how;
        // The handler captures this round's variables by reference, so it must be taken off again
        // before the round ends.
        CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
            if (c.askedByTheChangingMessage && window == middle && message == WM_WINDOWPOSCHANGING)
                reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = middle;
            return 0;
        };
        // In the message case the call itself asks for the top, which would lift the window above
        // its neighbour. An unchanged order therefore proves that the handler's choice was used.
        SetWindowPos(middle, c.askedByTheChangingMessage ? HWND_TOP : middle, 15, 25, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
        CurrentHandler() = nullptr;
        EXPECT_EQ(StackOf({bottom, middle, top}), (std::vector<HWND>{top, middle, bottom})) << c.how;
        RECT rect;
        GetWindowRect(middle, &rect);
        // A child is placed relative to its parent's client area while GetWindowRect answers in
        // screen coordinates, so the parent's client origin is added. For top-level windows the
        // origin stays (0, 0).
        POINT origin{0, 0};
        if (parent) ClientToScreen(parent, &origin);
        EXPECT_EQ(rect, (RECT{origin.x + 15, origin.y + 25, origin.x + 65, origin.y + 75})) << c.how;
        // The parent goes last, because destroying it would destroy its children as well and leave
        // their handles stale.
        for (HWND w : {top, middle, bottom, parent})
            if (w) DestroyWindow(w);
    }
}

TEST_F(Placement, AWindowOwnedByAStayOnTopWindowStandsAboveItAndTakesItsClicks) {
    struct Case {
        const char* how;
        bool ownedFromTheStart;  // else given its owner later, as a modal dialog is
    } cases[] = {{"made owned", true}, {"owner set later", false}};
    for (const Case& c : cases) {
        HWND onTop = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
        SetWindowPos(onTop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 100, c.ownedFromTheStart ? onTop : nullptr);
        if (!c.ownedFromTheStart) {
            // Though made later, the dialog has no owner yet and is an ordinary window, so it
            // starts below the stay-on-top one.
            EXPECT_EQ(GetTopWindow(nullptr), onTop) << c.how;
            // For a top-level window this index sets the owner, not a parent.
            SetWindowLongPtr(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(onTop));
        }
        // The dialog never asked for this style; it takes it over from its owner.
        EXPECT_TRUE(GetWindowLongPtr(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) << c.how;
        EXPECT_EQ(GetTopWindow(nullptr), dialog) << c.how;
        // The point lies in both windows, so the answer depends on the stacking order alone.
        EXPECT_EQ(WindowFromPoint(POINT{100, 100}), dialog) << c.how;
        // Activating the owner keeps its dialog above it.
        SetActiveWindow(onTop);
        EXPECT_EQ(WindowFromPoint(POINT{100, 100}), dialog) << c.how;
        // A plain window brought up stays below both.
        HWND plain = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
        SetActiveWindow(plain);
        EXPECT_EQ(WindowFromPoint(POINT{100, 100}), dialog) << c.how;
        // The point (20, 20) is outside the dialog, which starts at 50, but inside both the owner
        // and the plain window.
        EXPECT_EQ(WindowFromPoint(POINT{20, 20}), onTop) << c.how;
        // The owner leaving the stay-on-top band takes its dialog with it.
        SetWindowPos(onTop, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_FALSE(GetWindowLongPtr(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) << c.how;
        EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), onTop) << c.how;
        DestroyWindow(plain);
        // Owned before owner: destroying the owner first would destroy the dialog too.
        DestroyWindow(dialog);
        DestroyWindow(onTop);
    }
}

TEST_F(Placement, AnimationShowsAndHidesAtOnceAndTheOneMonitorIsTheScreen) {
    HWND window = Make(WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(AnimateWindow(window, 200, AW_BLEND));
    EXPECT_TRUE(IsWindowVisible(window));
    // There is nothing to animate when the window is already shown, so the call fails.
    EXPECT_FALSE(AnimateWindow(window, 200, AW_BLEND));
    EXPECT_TRUE(AnimateWindow(window, 200, AW_BLEND | AW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(monitor, &info));
    EXPECT_EQ(info.rcMonitor, ScreenRect());
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    // The point is far left of the only monitor, so the fallback flag decides between null and
    // that monitor.
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 0}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 0}, MONITOR_DEFAULTTONEAREST), monitor);
}

// The desktop's panels take part of the screen: the work area, the monitor's
// work rectangle and where a window maximizes all follow the usable bounds,
// kept inside the screen.
TEST_F(Placement, TheWorkAreaIsTheDisplaysUsableBounds) {
    // Puts the work area back when the test ends, even when a failed assertion leaves it early. An
    // empty rectangle stands for the whole screen, as the last case below shows.
    struct ScopedWorkArea {
        ~ScopedWorkArea() { SetWorkArea(RECT{}); }
    } restore;
    const RECT screen = ScreenRect();
    struct Case {
        RECT usable;
        RECT expected;
    } cases[] = {
        {{0, 24, screen.right, screen.bottom}, {0, 24, screen.right, screen.bottom}},       // top panel
        {{48, 0, screen.right, screen.bottom - 30}, {48, 0, screen.right, screen.bottom - 30}},  // dock and bar
        {{-100, -100, screen.right + 100, 500}, {0, 0, screen.right, 500}},                // clipped to the screen
        {{screen.right + 10, 0, screen.right + 300, 300}, screen},                          // off the screen
        {{}, screen},                                                                       // nothing reported
    };
    for (const Case& c : cases) {
        // The usable bounds are cut to the screen: -100 becomes 0 and the right edge comes back to
        // the screen's. When nothing of them is left, the whole screen is used.
        SetWorkArea(c.usable);
        RECT work{};
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_EQ(work, c.expected);
        MONITORINFO info;
        ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{1, 1}, MONITOR_DEFAULTTONEAREST), &info));
        EXPECT_EQ(info.rcWork, c.expected);
        EXPECT_EQ(info.rcMonitor, screen);

        HWND window = Make(WS_OVERLAPPEDWINDOW, 100, 100, 200, 150);
        ShowWindow(window, SW_SHOWMAXIMIZED);
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // The client area sits below the caption, inside the work area.
        EXPECT_EQ(origin.x, c.expected.left);
        // Only a lower bound, since the height of the caption is not fixed here.
        EXPECT_GE(origin.y, c.expected.top);
        // A client rectangle starts at (0, 0), so its right and bottom are a width and a height,
        // and adding the origin turns them into screen edges.
        EXPECT_EQ(origin.x + client.right, c.expected.right);
        EXPECT_EQ(origin.y + client.bottom, c.expected.bottom);
        DestroyWindow(window);
    }
}
