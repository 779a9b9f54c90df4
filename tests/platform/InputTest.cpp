/*
 * Feeds simulated mouse, key and wheel input to the platform layer and checks which windows get
 * which messages, in what order and with what coordinates. The testing helpers produce the input,
 * PumpMessages delivers it, and the recorded log is then read through Sequence, MessagesOf or
 * Last. Tests clear the log after their setup, so that messages from creating and activating
 * windows do not count. Time comes from a virtual clock that moves when a test advances it, which
 * makes the double click and hover limits exact.
 */
#include "platform/system/Clock.h"
#include "platform/window/Cursors.h"
#include "platform/window/Input.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

// Runs each test on the virtual clock. The real clock comes back after the base class has torn
// down, so the windows live on one clock throughout.
class Input : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::testing::UseVirtualClock(true);
    }
    void TearDown() override {
        WindowTest::TearDown();
        platform::testing::UseVirtualClock(false);
    }
    // Scans the whole log and keeps the latest match, or returns nullptr when there is none. The
    // pointer leads into the log itself, so use it before the log is cleared.
    const Logged* Last(HWND window, UINT message) {
        const Logged* found = nullptr;
        for (const Logged& entry : Log())
            if (entry.window == window && entry.message == message) found = &entry;
        return found;
    }
};

}  // namespace

TEST_F(Input, AClickActivatesTheFormAndReachesTheChildInItsOwnCoordinates) {
    HWND other = Make(WS_POPUP | WS_VISIBLE, 400, 0, 50, 50);
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, form);
    SetActiveWindow(other);
    // Delivers what the setup left pending, so that the clear below removes it and the click's own
    // messages stand alone.
    platform::testing::PumpMessages();
    Log().clear();
    platform::testing::Click(125, 140);
    platform::testing::PumpMessages();
    auto sequence = Sequence({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // The activation question goes to the child first and climbs to the form. The old window is
    // then told it lost the activation before the form gains it and the focus, and the press
    // reaches the child after all that.
    std::vector<std::pair<HWND, UINT>> expected = {{child, WM_MOUSEACTIVATE}, {form, WM_MOUSEACTIVATE},
                                                   {other, WM_ACTIVATE},      {form, WM_ACTIVATE},
                                                   {form, WM_SETFOCUS},       {child, WM_LBUTTONDOWN},
                                                   {child, WM_LBUTTONUP}};
    EXPECT_EQ(sequence, expected);
    const Logged* down = Last(child, WM_LBUTTONDOWN);
    // Screen (125, 140) less the form's (100, 100) and the child's (20, 30) leaves (5, 10).
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 10);
    EXPECT_EQ(down->wParam, MK_LBUTTON);
    EXPECT_EQ(GetActiveWindow(), form);
}

TEST_F(Input, MouseActivationCanBeRefusedAndTheClickEaten) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND other = Make(WS_POPUP | WS_VISIBLE, 400, 0, 50, 50);
    SetActiveWindow(other);
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        // Just the activation question is answered here; other messages are left unhandled, so the
        // return value does not count for them.
        handled = message == WM_MOUSEACTIVATE;
        return MA_NOACTIVATEANDEAT;
    };
    Log().clear();
    platform::testing::Click(150, 150);
    platform::testing::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_TRUE(MessagesOf(form, {WM_LBUTTONDOWN}).empty());
    // Eating applies to the press alone: the release still reaches the form.
    EXPECT_EQ(MessagesOf(form, {WM_LBUTTONUP}).size(), 1u);
}

TEST_F(Input, CaptureTakesTheMouseWhereverItGoesUntilReleased) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, form);
    HWND elsewhere = Make(WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
    SetCapture(child);
    Log().clear();
    platform::testing::MoveMouse(410, 410);
    platform::testing::PumpMessages();
    const Logged* move = Last(child, WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    // The child's left edge is at 100 + 20 = 120 on the screen, so x is 290, far outside its width
    // of 50. Captured coordinates are neither clipped nor made relative to the window under the
    // pointer.
    EXPECT_EQ(GET_X_LPARAM(move->lParam), 410 - 120);
    EXPECT_TRUE(MessagesOf(elsewhere, {WM_MOUSEMOVE}).empty());
    SetCapture(form);  // the child hears it lost the capture
    // Read without pumping: the notice is sent during SetCapture itself, and its lParam names the
    // new owner.
    const Logged* lost = Last(child, WM_CAPTURECHANGED);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(lost->lParam), form);
    ReleaseCapture();
    // The pointer is still over the other popup, which covers 400 to 450 both ways, and with the
    // capture gone that window hears the move.
    platform::testing::MoveMouse(420, 420);
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(elsewhere, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(Input, TwoQuickPressesAreADoubleClickOnlyWithinTheSystemsInterval) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    struct Case {
        DWORD pause;
        int dx;
        bool isDouble;
    } cases[] = {{100, 0, true}, {500, 1, true}, {501, 0, false}, {100, 5, false}};
    for (const Case& c : cases) {
        Log().clear();
        platform::testing::Click(150, 150);
        // Both clicks are made before anything is pumped, so the pause can be told only from the
        // time of the input, not from the time of its delivery.
        platform::testing::AdvanceClock(c.pause);
        platform::testing::Click(150 + c.dx, 150);
        platform::testing::PumpMessages();
        EXPECT_EQ(MessagesOf(form, {WM_LBUTTONDBLCLK}).size(), c.isDouble ? 1u : 0u) << c.pause << " " << c.dx;
        platform::testing::AdvanceClock(1000);  // keep the cases apart
    }
    // A class without CS_DBLCLKS gets two presses; the caption gets its own.
    WNDCLASS plain;
    plain.lpfnWndProc = CALLBACK_Record;
    plain.lpszClassName = "Velzar.Input.NoDouble";
    RegisterClass(&plain);
    HWND window = CreateWindowEx(0, "Velzar.Input.NoDouble", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150,
                                 nullptr, nullptr, nullptr, nullptr);
    made_.push_back(window);
    Log().clear();
    platform::testing::Click(350, 350);
    platform::testing::Click(350, 350);
    // The window's top is at 300, so y = 310 falls in the caption, whereas y = 350 was in the
    // client area.
    platform::testing::Click(350, 310);
    platform::testing::Click(350, 310);
    // The caption's double click maximizes, which we undo by hand here.
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        // Installed after the clicks but before the pump that delivers them. The first caption
        // press is answered too, because default handling of it would, as in Windows, begin a
        // move.
        handled = message == WM_NCLBUTTONDBLCLK || message == WM_NCLBUTTONDOWN;
        return 0;
    };
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(window, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    EXPECT_EQ(MessagesOf(window, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
}

TEST_F(Input, LeaveIsReportedOnceWhenThePointerLeavesATrackedWindow) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    // The pointer has to be inside the form before tracking starts, since a leave is reported
    // relative to a window it is in.
    platform::testing::MoveMouse(150, 150);
    platform::testing::PumpMessages();
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = form;
    EXPECT_TRUE(TrackMouseEvent(&track));
    Log().clear();
    // The pointer moves within the form, leaves, returns and leaves again. The first departure
    // uses up the request, so the second goes unreported until somebody asks anew.
    platform::testing::MoveMouse(160, 150);
    platform::testing::MoveMouse(600, 600);
    platform::testing::MoveMouse(150, 150);
    platform::testing::MoveMouse(610, 600);
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(form, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(Input, KeysGoToTheFocusAndTypedTextArrivesAsCharacters) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND edit = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
    SetFocus(edit);
    Log().clear();
    // Pressing 'A' yields a key message but no character; the characters come from TypeText. Enter
    // is different: its character is made from the key press while pumping, which is why WM_CHAR
    // closes the expected list.
    platform::testing::PressKey(VK_SHIFT);
    platform::testing::PressKey('A');
    platform::testing::TypeText("Aж");
    platform::testing::ReleaseKey('A');
    platform::testing::ReleaseKey(VK_SHIFT);
    platform::testing::PressKey(VK_RETURN);
    platform::testing::PumpMessages();  // translates Enter into a character
    EXPECT_EQ(MessagesOf(edit, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_CHAR, WM_KEYUP, WM_KEYUP, WM_KEYDOWN, WM_CHAR}));
    std::vector<WPARAM> characters;
    for (const Logged& entry : Log())
        if (entry.message == WM_CHAR) characters.push_back(entry.wParam);
    // A character message carries a whole code point: the two UTF-8 bytes of the Cyrillic letter
    // arrive as the single value 0x436.
    EXPECT_EQ(characters, (std::vector<WPARAM>{'A', 0x436, '\r'}));
    // The high bit means held down. Enter has not been released yet, while Shift has.
    EXPECT_TRUE(GetKeyState(VK_RETURN) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    platform::testing::ReleaseKey(VK_RETURN);
    platform::testing::PumpMessages();
    // With Alt held the keys are system keys.
    Log().clear();
    // Alt's own press and release are system keys as well. WM_KEYUP is in the filter to show that
    // no release arrives as an ordinary one.
    platform::testing::PressKey(VK_MENU);
    platform::testing::PressKey('F');
    platform::testing::ReleaseKey('F');
    platform::testing::ReleaseKey(VK_MENU);
    platform::testing::PumpMessages();
    EXPECT_EQ(MessagesOf(edit, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP}));
}

// A window manager that takes Alt+F4 sees Alt go down in the box it then
// asks us to close; the release comes to the window activated after. Read
// together, as a busy program reads them, the press still reaches the box,
// so the release arms no menu in the window that comes back.
TEST_F(Input, AltPressedInABoxTheDesktopClosesArmsNoMenuInTheWindowAfter) {
    HWND main = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HWND box = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 80);
    SetActiveWindow(main);
    SetFocus(box);
    platform::testing::PumpMessages();
    Log().clear();
    platform::testing::PressKey(VK_MENU);
    // Asked for before pumping, so that the Alt press and the close request are both waiting when
    // the messages are read.
    ReportCloseRequest(box);
    platform::testing::PumpMessages();
    // Both conditions must hold before Alt is released, or the release would not go to the main
    // window and the test would prove nothing.
    ASSERT_FALSE(IsWindow(box));
    ASSERT_EQ(GetFocus(), main);
    platform::testing::ReleaseKey(VK_MENU);
    platform::testing::PumpMessages();
    // The log outlives the window, so the destroyed box's handle still identifies what it
    // received.
    EXPECT_EQ(MessagesOf(box, {WM_SYSKEYDOWN}).size(), 1u);
    EXPECT_EQ(MessagesOf(main, {WM_SYSKEYDOWN}).size(), 0u);
    // The low four bits of a WM_SYSCOMMAND wParam are reserved for the system, so they are masked
    // off before comparing.
    for (const Logged& entry : Log())
        EXPECT_FALSE(entry.message == WM_SYSCOMMAND && (entry.wParam & 0xFFF0) == SC_KEYMENU)
            << "the release armed the menu line";
}

TEST_F(Input, TheWheelGoesToTheFocusAndClimbsToTheParentUnanswered) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
    SetFocus(child);
    Log().clear();
    platform::testing::TurnWheel(-120);
    platform::testing::PumpMessages();
    auto sequence = Sequence({WM_MOUSEWHEEL});
    // Nobody handles the message, so the child and then the form record it; the size must hold
    // before the entries are indexed.
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(sequence[0].first, child);
    EXPECT_EQ(sequence[1].first, form);
    // The delta is the signed high word of wParam; reading it unsigned would lose the direction of
    // the turn.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(form, WM_MOUSEWHEEL)->wParam), -120);
}

TEST_F(Input, TheWheelGoesToTheWindowUnderThePointerWhenItTakesInput) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND focused = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
    HWND under = Make(WS_CHILD | WS_VISIBLE, 10, 60, 50, 20, form);
    HWND inactive = Make(WS_POPUP | WS_VISIBLE, 400, 100, 50, 50);
    HWND dialog = Make(WS_POPUP | WS_VISIBLE, 500, 300, 100, 100);
    HWND dialogEdit = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, dialog);
    // Each case names a screen point, a window to disable, the focus and the window expected to
    // hear the wheel first. The point (125, 175) lies in the lower child, which covers x 110 to
    // 160 and y 160 to 180, while (700, 700) is over none of the windows.
    struct Case {
        const char* what;
        int x, y;
        HWND disabled;
        HWND focus;
        HWND expected;
    } cases[] = {
        {"a child that has no focus", 125, 175, nullptr, focused, under},
        {"a window that is not active", 420, 120, nullptr, focused, inactive},
        {"a disabled child: its enabled parent", 125, 175, under, focused, form},
        {"a window a dialog disables: the dialog's focus", 125, 175, form, dialogEdit, dialogEdit},
        {"nothing of ours: the focus", 700, 700, nullptr, focused, focused},
    };
    for (const Case& c : cases) {
        if (c.disabled) EnableWindow(c.disabled, FALSE);
        // Activation comes first because activating a form can move the focus to it; SetFocus then
        // puts it where the case wants it.
        SetActiveWindow(GetAncestor(c.focus, GA_ROOT));
        SetFocus(c.focus);
        platform::testing::MoveMouse(c.x, c.y);
        platform::testing::PumpMessages();
        // The pointer is in place and its move delivered before the clear, leaving just the turn
        // of the wheel to record.
        Log().clear();
        platform::testing::TurnWheel(120);
        platform::testing::PumpMessages();
        auto sequence = Sequence({WM_MOUSEWHEEL});
        ASSERT_FALSE(sequence.empty()) << c.what;
        // Later entries are not compared, as an unanswered wheel message climbs on to the parents.
        EXPECT_EQ(sequence[0].first, c.expected) << c.what;
        // The windows are shared by the cases, so a disabled one must be enabled again before the
        // next.
        if (c.disabled) EnableWindow(c.disabled, TRUE);
    }
}

TEST_F(Input, FocusMovesWithKillBeforeSetAndFollowsWindowsThatGo) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    HWND first = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
    HWND second = Make(WS_CHILD | WS_VISIBLE, 10, 40, 50, 20, form);
    SetFocus(first);
    Log().clear();
    // SetFocus returns the previous holder and sends both messages before it returns, so the log
    // is read without pumping.
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(Sequence({WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<std::pair<HWND, UINT>>{{first, WM_KILLFOCUS}, {second, WM_SETFOCUS}}));
    EnableWindow(second, FALSE);  // a disabled window gives the focus up
    EXPECT_EQ(GetFocus(), nullptr);
    SetFocus(first);
    // Unlike disabling, which leaves no focus at all, destroying the focused child hands the focus
    // to its parent.
    DestroyWindow(first);
    EXPECT_EQ(GetFocus(), form);
}

TEST_F(Input, SizingBordersShowSizingCursors) {
    HWND form = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    // The window spans x 100 to 300 and y 100 to 250. Points one or two pixels inside an edge hit
    // the border, two edges together make a corner, and (200, 110) is below the top border, in the
    // caption, where the arrow stays.
    struct Case {
        int x, y;
        const char* cursor;
    } cases[] = {{101, 170, IDC_SIZEWE}, {200, 101, IDC_SIZENS}, {298, 248, IDC_SIZENWSE}, {101, 248, IDC_SIZENESW},
                 {200, 110, IDC_ARROW}};
    for (const Case& c : cases) {
        platform::testing::MoveMouse(c.x, c.y);
        platform::testing::PumpMessages();
        // Comparing handles works because loading the same system cursor again gives the same
        // handle.
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.x << "," << c.y;
    }
    (void)form;
}

TEST_F(Input, HoverIsReportedOnceThePointerHasRestedItsTime) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    platform::testing::MoveMouse(150, 160);
    platform::testing::PumpMessages();
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER;
    track.hwndTrack = form;
    track.dwHoverTime = 300;
    TrackMouseEvent(&track);
    Log().clear();
    // 299 ms is one short of the requested 300, so nothing may come yet; the next millisecond
    // completes it. The further second shows that the request is spent after one report.
    platform::testing::AdvanceClock(299);
    platform::testing::PumpMessages();
    EXPECT_TRUE(MessagesOf(form, {WM_MOUSEHOVER}).empty());
    platform::testing::AdvanceClock(1);
    platform::testing::PumpMessages();
    platform::testing::AdvanceClock(1000);
    platform::testing::PumpMessages();
    ASSERT_EQ(MessagesOf(form, {WM_MOUSEHOVER}).size(), 1u);
    const Logged* hover = Last(form, WM_MOUSEHOVER);
    // The resting point (150, 160) less the form's origin (100, 100) gives (50, 60) in client
    // coordinates.
    EXPECT_EQ(GET_X_LPARAM(hover->lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(hover->lParam), 60);
}
