/*
 * Checks the life of a window from creation to destruction: message order, hooks, classes, the
 * parent and owner tree, styles, properties and text. A CBT hook and the recording window
 * procedure write into the same log, so a test can compare hook calls and messages as one
 * sequence. Tests usually clear the log after building their windows, act, and then filter it. The
 * hook is installed after the base setup and removed before the base teardown, and its settings
 * live at file scope because a hook procedure has no parameter for caller data. The last test
 * forks a process to check debugger detection.
 */
#include <cstring>

#include "platform/system/LastError.h"
#include "platform/system/PlatformVersion.h"
#include "platform/system/ThreadId.h"
#include "platform/window/WindowHooks.h"
#include "tests/platform/WindowFixture.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace windowtest;

namespace {

// The class name and style are filled in for HCBT_CREATEWND and stay empty and zero for other
// codes. The name is copied because the creation data belongs to the call in progress.
struct HookRecord {
    int code;
    HWND window;
    std::string className;
    LONG style;
};
std::vector<HookRecord> hookLog;
HHOOK hook;
// A negative value leaves new windows where the caller put them; setup resets it so one test's
// placement does not reach the next.
int moveNewWindowsTo = -1;

LRESULT CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    HookRecord record{code, window, "", 0};
    if (code == HCBT_CREATEWND) {
        auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
        // The class may be given as an atom in place of a pointer, and reading an atom as text
        // would follow a meaningless address.
        record.className = IS_INTRESOURCE(cbt->lpcs->lpszClass) ? "#atom" : cbt->lpcs->lpszClass;
        record.style = cbt->lpcs->style;
        // The hook writes into the creation data itself, so the changed position is what creation
        // goes on with. One value serves for both x and y.
        if (moveNewWindowsTo >= 0) cbt->lpcs->x = cbt->lpcs->y = moveNewWindowsTo;
    }
    hookLog.push_back(record);
    // The hook marks its place in the window's message log too.
    Log().push_back({window, 0x7000u + static_cast<UINT>(code), 0, 0});
    // In Win32 a nonzero answer from a CBT hook refuses the action, so the next hook's answer is
    // passed on unchanged.
    return CallNextHookEx(hook, code, wParam, lParam);
}

class Lifecycle : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        hookLog.clear();
        moveNewWindowsTo = -1;
        // The hook is tied to this thread, so it hears of the windows this test thread makes.
        hook = SetWindowsHookEx(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        // Taken off first, so the windows the base class destroys next no longer reach the hook or
        // its records.
        UnhookWindowsHookEx(hook);
        WindowTest::TearDown();
    }
};

}  // namespace

// These must use the same base that CbtHook adds to its codes. It lies in the range Win32 leaves
// to private messages, so a mark cannot be taken for a system message in the log.
constexpr UINT CbtCreate = 0x7000 + HCBT_CREATEWND;
constexpr UINT CbtDestroy = 0x7000 + HCBT_DESTROYWND;
constexpr UINT CbtActivate = 0x7000 + HCBT_ACTIVATE;

TEST_F(Lifecycle, AVisibleTopLevelWindowIsMadeInThePlatformsOrder) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200);
    ASSERT_NE(window, nullptr);
    std::vector<UINT> expected = {CbtCreate,         WM_GETMINMAXINFO,     WM_NCCREATE,   WM_NCCALCSIZE,
                                  WM_CREATE,         WM_SIZE,              WM_MOVE,       WM_SHOWWINDOW,
                                  WM_WINDOWPOSCHANGING, CbtActivate,       WM_ACTIVATEAPP, WM_NCACTIVATE,
                                  WM_ACTIVATE,       WM_SETFOCUS,          WM_WINDOWPOSCHANGED};
    // The expected list is also the filter: messages not named in it may come in between, but a
    // named one that is missing, repeated or out of place fails the test.
    EXPECT_EQ(MessagesOf(window, expected), expected);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    // The hook saw the class and style as the caller gave them.
    ASSERT_FALSE(hookLog.empty());
    // Creation is the first thing the hook hears of, so the front record is the one with class and
    // style filled in.
    EXPECT_EQ(hookLog.front().className, RecordingClass);
    EXPECT_EQ(hookLog.front().style & WS_VISIBLE, static_cast<LONG>(WS_VISIBLE));
}

TEST_F(Lifecycle, TheCreationHookCanPlaceTheWindowBeforeItHearsOfItself) {
    moveNewWindowsTo = 222;
    RECT seenAtCreate{};
    // The handler refers to a local of this test, which is sound because the base teardown clears
    // the handler before it destroys windows.
    CurrentHandler() = [&](HWND w, UINT message, WPARAM, LPARAM, bool&) -> LRESULT {
        if (message == WM_CREATE) GetWindowRect(w, &seenAtCreate);
        return 0;
    };
    HWND window = Make(WS_POPUP, 10, 10, 40, 30);
    // The hook's 222 replaces the 10 asked for while the size stays: 222 + 40 = 262 and 222 + 30 =
    // 252. WM_CREATE already sees the final place.
    EXPECT_EQ(seenAtCreate, (RECT{222, 222, 262, 252}));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 222);
}

TEST_F(Lifecycle, DestroyingTakesOwnedWindowsFirstThenTheTreeParentsBeforeChildren) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, owner);
    HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 1, 1, 10, 10, child);
    HWND owned = Make(WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owner);
    // Drops the creation marks and messages, so the sequence below holds nothing but the
    // destruction.
    Log().clear();
    ASSERT_TRUE(DestroyWindow(owner));
    std::vector<std::pair<HWND, UINT>> expected = {
        {owner, CbtDestroy},        {owned, CbtDestroy},      {owned, WM_DESTROY},
        {owned, WM_NCDESTROY},      {owner, WM_DESTROY},      {child, CbtDestroy},
        {child, WM_DESTROY},        {grandchild, CbtDestroy}, {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},    {owner, WM_NCDESTROY}};
    // The owner's hook call comes first, then the owned popup goes completely before the owner
    // gets WM_DESTROY. In the tree WM_DESTROY runs downwards and WM_NCDESTROY comes back upwards,
    // so a parent still exists while its children finish.
    EXPECT_EQ(Sequence({CbtDestroy, WM_DESTROY, WM_NCDESTROY}), expected);
    for (HWND gone : {owner, child, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
    // A handle is never handed out again.
    HWND fresh = Make(WS_POPUP, 0, 0, 1, 1);
    // The fixture relies on this too: it keeps old handles and asks IsWindow at teardown, where a
    // reused number could name another window.
    for (HWND gone : {owner, child, grandchild, owned}) EXPECT_NE(fresh, gone);
}

TEST_F(Lifecycle, AChildGoingTellsItsParentAndHidesFirst) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // For a child the menu argument carries its control id, here 42, which the parent's notice
    // repeats.
    HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, parent, 0, 42);
    Log().clear();
    DestroyWindow(child);
    auto sequence = Sequence({WM_PARENTNOTIFY, WM_WINDOWPOSCHANGED, WM_DESTROY});
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0], std::make_pair(parent, WM_PARENTNOTIFY));
    // The position change stands for the hiding of the visible child, which comes before its
    // WM_DESTROY.
    EXPECT_EQ(sequence[1], std::make_pair(child, WM_WINDOWPOSCHANGED));
    EXPECT_EQ(sequence[2], std::make_pair(child, WM_DESTROY));
    const Logged* notice = nullptr;
    for (const Logged& entry : Log())
        if (entry.message == WM_PARENTNOTIFY) notice = &entry;
    // The low word of wParam holds the event and the high word the child's id; lParam holds the
    // child's handle.
    EXPECT_EQ(LOWORD(notice->wParam), WM_DESTROY);
    EXPECT_EQ(HIWORD(notice->wParam), 42);
    EXPECT_EQ(reinterpret_cast<HWND>(notice->lParam), child);
}

TEST_F(Lifecycle, RefusingCreationLeavesNoWindowBehind) {
    struct Case {
        UINT message;
        // Each message has its own way to refuse: WM_NCCREATE answers FALSE, WM_CREATE answers -1.
        LRESULT answer;
    } cases[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
    for (const Case& c : cases) {
        Log().clear();
        CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
            // The lambda returns the refusal for each message, but it counts only where handled is
            // set; the rest go on to DefWindowProc.
            handled = message == c.message;
            return c.answer;
        };
        EXPECT_EQ(Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10), nullptr);
        ASSERT_FALSE(Log().empty());
        // Make returned null, so the handle of the failed window is taken from the log, where the
        // creation hook wrote it first.
        HWND attempted = Log().front().window;
        EXPECT_FALSE(IsWindow(attempted));
        // Even a refused window gets its final message, and exactly once, so a procedure can free
        // what it set up.
        EXPECT_EQ(MessagesOf(attempted, {WM_NCDESTROY}).size(), 1u);
    }
}

TEST_F(Lifecycle, ClassesCompareNamesWithoutCaseAndKeepTheirWindowsCounted) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "Lifecycle.Counted";
    windowClass.cbWndExtra = 16;
    ATOM atom = RegisterClass(&windowClass);
    ASSERT_NE(atom, 0);
    // The name is taken, so the atom is zero; the error is read at once, before another call can
    // replace it.
    EXPECT_EQ(RegisterClass(&windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    HWND window = CreateWindowEx(0, "lifecycle.COUNTED", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    char name[64];
    // The result counts characters without the terminator: 9 + 1 + 7 = 17. The name comes back as
    // it was registered, not in the spelling used to create the window.
    EXPECT_EQ(GetClassName(window, name, sizeof name), 17);
    EXPECT_STREQ(name, "Lifecycle.Counted");
    EXPECT_EQ(GetClassLongPtr(window, GCW_ATOM), atom);
    // Refused while a window of the class lives; the same call succeeds below once that window is
    // destroyed.
    EXPECT_FALSE(UnregisterClass("Lifecycle.Counted", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    // Extra bytes start at zero and hold what is put there.
    EXPECT_EQ(GetWindowLongPtr(window, 8), 0);
    SetWindowLongPtr(window, 8, 1234);
    EXPECT_EQ(GetWindowLongPtr(window, 8), 1234);
    // The class asked for 16 extra bytes, so offset 8 is the last full slot and 16 starts past the
    // end. Zero is also a legitimate value, so the last error is what tells the failure apart.
    EXPECT_EQ(GetWindowLongPtr(window, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClass("Lifecycle.Counted", nullptr));
    // The system's dialog class answers to its atom and its name.
    HWND dialog = CreateWindowEx(0, MAKEINTATOM(DialogClassAtom), "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(dialog, nullptr);
    GetClassName(dialog, name, sizeof name);
    EXPECT_STREQ(name, "#32770");
    DestroyWindow(dialog);
}

TEST_F(Lifecycle, ParentOwnerAndZOrderAnswers) {
    HWND form = Make(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    HWND first = Make(WS_CHILD, 0, 0, 10, 10, form, 0, 1);
    HWND second = Make(WS_CHILD, 0, 0, 10, 10, form, 0, 2);
    HWND inner = Make(WS_CHILD, 0, 0, 5, 5, first, 0, 3);
    HWND popup = Make(WS_POPUP, 0, 0, 10, 10, first);
    HWND tool = Make(WS_OVERLAPPED, 0, 0, 10, 10, form);
    struct Case {
        HWND window;
        HWND parent;
    } cases[] = {{first, form}, {inner, first}, {popup, form}, {tool, nullptr}, {form, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(GetParent(c.window), c.parent);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), form);  // owners are top-level windows
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), form);
    EXPECT_EQ(GetAncestor(form, GA_PARENT), GetDesktopWindow());
    // Children stand in creation order, which dialogs use as tab order.
    EXPECT_EQ(GetWindow(form, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetDlgItem(form, 2), second);
    // Raising the second child changes the sibling order that the checks below rely on.
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(form), second);
    std::vector<HWND> visited;
    // The callback cannot capture, so the result vector travels through the LPARAM; returning TRUE
    // keeps the enumeration going.
    EnumChildWindows(
        form,
        [](HWND w, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visited));
    // The walk goes down before it goes on: inner follows its parent, first, and would come before
    // a later sibling of first.
    EXPECT_EQ(visited, (std::vector<HWND>{second, first, inner}));
    EXPECT_EQ(FindWindowEx(form, nullptr, RecordingClass, nullptr), second);
    // The search starts after the sibling given, so passing the last match finds the next one.
    EXPECT_EQ(FindWindowEx(form, second, RecordingClass, nullptr), first);
    EXPECT_TRUE(IsChild(form, inner));
    // The popup is tied to the form by ownership, and an owned window is not a descendant.
    EXPECT_FALSE(IsChild(form, popup));
}

TEST_F(Lifecycle, TopmostWindowsStayAboveTheRest) {
    HWND topmost = Make(WS_POPUP, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
    HWND plain = Make(WS_POPUP, 0, 0, 10, 10);
    HWND newer = Make(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    // Newer windows go above older ones but stay below the topmost group, so the order is topmost,
    // newer, plain.
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), newer);
    EXPECT_EQ(GetWindow(newer, GW_HWNDNEXT), plain);
    SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Joining the topmost group puts the window at its head, above the one that was already there,
    // and the extended style gains the matching bit.
    EXPECT_EQ(GetTopWindow(nullptr), plain);
    EXPECT_TRUE(GetWindowLongPtr(plain, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Lifecycle, StyleChangesAreAnnouncedAndPropertiesIgnoreCase) {
    HWND window = Make(WS_POPUP, 0, 0, 10, 10);
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_STYLECHANGING) reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_BORDER;
        return 0;
    };
    Log().clear();
    LONG old = SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CAPTION));
    EXPECT_EQ(static_cast<DWORD>(old), WS_POPUP);
    // No filter is given here, so these must be the only entries logged for the window.
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)), WS_POPUP | WS_CAPTION | WS_BORDER);

    int cookie = 7;
    EXPECT_TRUE(SetProp(window, "ACSBSC", &cookie));
    // Different spellings reach the same entry, and the stored pointer itself comes back, not a
    // copy of the value behind it.
    EXPECT_EQ(GetProp(window, "acsbsc"), &cookie);
    EXPECT_EQ(RemoveProp(window, "AcSbSc"), &cookie);
    EXPECT_EQ(GetProp(window, "ACSBSC"), nullptr);
}

TEST_F(Lifecycle, WindowTextTravelsInUtf8) {
    HWND window = Make(WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(SetWindowText(window, "Велзар"));
    // Lengths count bytes, not letters: six Cyrillic letters of two bytes each make 12.
    EXPECT_EQ(GetWindowTextLength(window), 12);
    char buffer[8];
    // Of the 8 bytes one goes to the terminator. The cut is made by bytes, so 7 is three letters
    // and the first half of the fourth.
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 7);  // cut to the buffer, always terminated
    EXPECT_EQ(std::strlen(buffer), 7u);
    char whole[32];
    GetWindowText(window, whole, sizeof whole);
    EXPECT_STREQ(whole, "Велзар");
}

TEST_F(Lifecycle, RegisteredMessagesAndTheFixedPlatformAnswers) {
    UINT first = RegisterWindowMessage("Velzar.Lifecycle");
    EXPECT_GE(first, 0xC000u);
    // Names are compared without case, so both spellings share one message number.
    EXPECT_EQ(RegisterWindowMessage("VELZAR.lifecycle"), first);
    EXPECT_NE(RegisterWindowMessage("Velzar.Other"), first);
    OSVERSIONINFO version;
    ASSERT_TRUE(GetVersionEx(&version));
    EXPECT_EQ(version.dwMajorVersion, 6u);
    EXPECT_EQ(version.dwMinorVersion, 1u);
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    // Starts as TRUE so that the FALSE checked below must have been written by the call;
    // composition is tested the same way.
    BOOL wow = TRUE;
    EXPECT_TRUE(IsWow64Process(nullptr, &wow));
    EXPECT_FALSE(wow);
    EXPECT_FALSE(IsDebuggerPresent());
    BOOL composition = TRUE;
    EXPECT_EQ(DwmIsCompositionEnabled(&composition), 0);
    EXPECT_FALSE(composition);
}

// The kernel names a process's tracer: a child that asks its parent to
// trace it is told so; this process, run without a debugger, is not.
TEST(DebuggerPresence, ATracedProcessKnowsItIsTraced) {
    if (platform::IsDebuggerPresent()) GTEST_SKIP() << "run under a debugger";
    // The trace is asked for in a child, so the test process itself stays untraced.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool traced = ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0;
        // The child reports through its exit code, since a failed check there would not reach the
        // parent's test result. It uses _exit to leave without running the exit handlers and
        // buffer flushes inherited from the parent.
        _exit(!traced ? 2 : platform::IsDebuggerPresent() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child stopped or killed by a signal has no exit code to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the system refused the trace; 1: the trace was not seen";
}
