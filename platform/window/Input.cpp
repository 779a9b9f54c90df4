/*
 * Turns raw mouse, keyboard and text reports into window messages. The Report functions record the
 * newest pointer and key state and queue a RawInput; RouteNextInput later takes one report at a
 * time on the input thread and picks its target from the capture, hit test or focus of that
 * moment. Mouse moves and presses go through Deliver, which also handles leave notices, activation
 * and double clicks, while wheel, key and text input is posted directly. All of it shares one
 * InputDevices object, which keeps the reported state apart from the routed state, so that a
 * message handler sees the keys as they were for its message.
 */
#include "platform/window/Input.h"

#include <array>
#include <deque>
#include <cstdlib>
#include <mutex>

#include "platform/system/Clock.h"
#include "platform/system/ThreadId.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/Focus.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

constexpr DWORD DefaultHoverTime = 400;

// What the display reported, waiting to be routed when the queue is read
// (so that capture and focus are those in force then, as with the system's
// input queue).
struct RawInput {
    enum class Kind { Move, Button, Wheel, Key, Text, Close } kind = Kind::Move;
    POINT position;
    int button = 0;
    bool down = false;
    int delta = 0;
    UINT key = 0;
    bool held = false;  // a key down that was held when a window got the keyboard
    std::u32string text;
    HWND window = nullptr;  // the window to close
    // Stamped by Queue when the report arrives, so waiting in the queue does not distort message
    // times or double-click timing.
    DWORD time = 0;
};

// Holds two views of the devices. position and asyncKeys follow each report at once;
// routedPosition, routedTime and keys advance only as the queue is routed and may lag behind.
struct InputDevices {
    POINT position;        // where the pointer is now
    POINT routedPosition;  // where it was for the input routed last
    DWORD routedTime = 0;  // when that input was reported
    // Bit 0x80 means down and bit 1 is the toggle, which RouteKey flips on each fresh press.
    std::array<BYTE, 256> keys{};       // as of the input routed last
    std::array<BYTE, 256> asyncKeys{};  // as reported
    std::deque<RawInput> pending;
    // The first thread to report input, or 0 before that. It is not changed afterwards, and
    // RouteNextInput works only on this thread.
    DWORD inputThread = 0;
    // The last press, for telling double clicks.
    int lastButton = -1;
    DWORD lastPressTime = 0;
    POINT lastPressPosition;
    HWND lastPressWindow = nullptr;
    bool lastPressClient = false;
    // TrackMouseEvent
    HWND leaveWindow = nullptr;
    bool leaveNonClient = false;
    HWND hoverWindow = nullptr;
    bool hoverNonClient = false;
    DWORD hoverTime = DefaultHoverTime;
    DWORD lastMoveTime = 0;
    // Limits for the pointer, applied by ReportMouseMove; empty means unrestricted.
    std::optional<RECT> clip;
};

std::mutex& InputLock() {
    static std::mutex lock;
    return lock;
}

InputDevices& Devices() {
    static InputDevices devices;
    return devices;
}

constexpr UINT ButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT DownMessages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

// Reads the routed key state, so the flags match the input being delivered even if the user has
// since released a key.
WPARAM KeyFlags() {
    const auto& keys = Devices().keys;
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

struct Target {
    HWND window = nullptr;
    LRESULT hit = HTNOWHERE;
};

// A capture takes the mouse wherever it is and counts as a client hit, with no hit test. Otherwise
// the window is asked through SendMessage, so its own code runs here and may change state.
Target Resolve(POINT screen) {
    if (HWND capture = GetCapture()) return {capture, HTCLIENT};
    HWND window = WindowFromPoint(screen);
    if (!window) return {};
    return {window, SendMessage(window, WM_NCHITTEST, 0, MakePointParam(screen.x, screen.y))};
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostInputMessage(MSG{window, message, wParam, lParam, Devices().routedTime, Devices().routedPosition});
}

// Posts the leave notice requested through TrackMouseEvent. With client tracking, moving to
// another window or onto the same window's caption both count as leaving; with TME_NONCLIENT,
// entering the client area does.
void CheckLeave(const Target& target) {
    InputDevices& devices = Devices();
    if (!devices.leaveWindow) return;
    bool inClient = target.hit == HTCLIENT;
    bool left = target.window != devices.leaveWindow || (devices.leaveNonClient ? inClient : !inClient);
    if (!left) return;
    HWND window = devices.leaveWindow;
    // Cleared because a request yields a single notice; the window must ask again for another.
    devices.leaveWindow = nullptr;
    Post(window, devices.leaveNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// Sends the mouse message kind (the client number: WM_MOUSEMOVE,
// WM_LBUTTONDOWN...) to the window under the pointer or the capture.
void Deliver(UINT message, WPARAM extra = 0) {
    InputDevices& devices = Devices();
    POINT screen = devices.routedPosition;
    Target target = Resolve(screen);
    // Done before the early return, so that a pointer which moved off all windows still produces
    // the leave notice.
    CheckLeave(target);
    if (!target.window) return;
    HWND window = target.window;
    bool captured = GetCapture() == window;
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    // A window holding the capture gets no WM_SETCURSOR and is served even when disabled.
    if (!captured) {
        if (!IsWindowEnabled(window)) return;
        SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(static_cast<WORD>(target.hit),
                                                                                     static_cast<WORD>(message)));
        // The handler may have destroyed the window, hence the fresh check after each message sent
        // before the handle is used again.
        if (!IsWindow(window)) return;
    }
    if (press) {
        HWND top = GetAncestor(window, GA_ROOT);
        // A press in a window whose root is not active first asks whether to activate it. The two
        // EAT answers drop the press itself, while MA_NOACTIVATE delivers it without activation.
        // WS_EX_NOACTIVATE on the root overrides a wish to activate but not the eating.
        if (top && top != GetActiveWindow()) {
            LRESULT answer = SendMessage(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                         MAKELPARAM(static_cast<WORD>(target.hit), static_cast<WORD>(message)));
            Window* topObject = FindWindowQuietly(top);
            bool noActivate = topObject && (topObject->exStyle & WS_EX_NOACTIVATE);
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && !noActivate) SetActiveWindow(top);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
            if (!IsWindow(window)) return;
        } else if (top && InactiveMDIChildOf(window)) {
            // Inside an active frame a press still brings its document forward.
            SendMessage(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                        MAKELPARAM(static_cast<WORD>(target.hit), static_cast<WORD>(message)));
            if (!IsWindow(window)) return;
        }
        // Down messages of the buttons lie three apart (down, up, double), so WM_RBUTTONDOWN gives
        // (0x204 - 0x201) / 3 = 1.
        int button = static_cast<int>((message - WM_LBUTTONDOWN) / 3);
        bool client = captured || target.hit == HTCLIENT;
        Window* object = FindWindowQuietly(window);
        bool classTakesDouble = object && (object->windowClass->style & CS_DBLCLKS);
        // Times are unsigned, so the difference below stays right when the tick count wraps: a
        // press at 0xFFFFFFF0 followed by one at 0x10 is 32 ms apart.
        DWORD now = devices.routedTime;
        // A double click needs the same button, window and area kind, within the system's time and
        // half its width and height on either side of the first press. In the client area the
        // class must also have CS_DBLCLKS; outside it that style is not needed.
        bool isDouble = button == devices.lastButton && window == devices.lastPressWindow &&
                        client == devices.lastPressClient && now - devices.lastPressTime <= GetDoubleClickTime() &&
                        std::abs(screen.x - devices.lastPressPosition.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(screen.y - devices.lastPressPosition.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
                        (!client || classTakesDouble);
        if (isDouble) {
            message += 2;  // the DBLCLK message of the button
            // Forgetting the press makes a third quick click a plain press instead of a second
            // double click.
            devices.lastButton = -1;
        } else {
            devices.lastButton = button;
            devices.lastPressTime = now;
            devices.lastPressPosition = screen;
            devices.lastPressWindow = window;
            devices.lastPressClient = client;
        }
    }
    // Client messages carry client coordinates and key flags; the non-client ones below carry the
    // hit code and screen coordinates. The two ranges run in parallel, so WM_LBUTTONDOWN 0x201
    // becomes 0x201 - 0x200 + 0xA0 = 0xA1, WM_NCLBUTTONDOWN.
    if (captured || target.hit == HTCLIENT) {
        POINT client = screen;
        ScreenToClient(window, &client);
        WPARAM wParam = message == WM_MOUSEWHEEL ? extra : KeyFlags();
        Post(window, message, wParam, MakePointParam(client.x, client.y));
    } else {
        Post(window, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(target.hit),
             MakePointParam(screen.x, screen.y));
    }
}

}  // namespace

SHORT GetKeyState(int key) {
    std::lock_guard lock(InputLock());
    if (key < 0 || key > 255) return 0;
    BYTE state = Devices().keys[static_cast<size_t>(key)];
    // The stored 0x80 moves up to the sign bit, so callers can test for a negative value: 0x81
    // (down and toggled) becomes 0x8001.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 1));
}

SHORT GetAsyncKeyState(int key) {
    std::lock_guard lock(InputLock());
    if (key < 0 || key > 255) return 0;
    // Only the down bit is reported, because asyncKeys keeps no toggle state.
    return (Devices().asyncKeys[static_cast<size_t>(key)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(BYTE* keys) {
    if (!keys) return FALSE;
    std::lock_guard lock(InputLock());
    std::copy(Devices().keys.begin(), Devices().keys.end(), keys);
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    std::lock_guard lock(InputLock());
    *point = Devices().position;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    ReportMouseMove(POINT{x, y});
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    std::lock_guard lock(InputLock());
    if (rect)
        Devices().clip = *rect;
    else
        Devices().clip.reset();
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    std::lock_guard lock(InputLock());
    *rect = Devices().clip ? *Devices().clip : ScreenRect();
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    InputDevices& devices = Devices();
    bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
    // A query overwrites the caller's structure and changes no request. There is one window field
    // for two possible requests, so the leave window wins when both are set.
    if (track->dwFlags & TME_QUERY) {
        track->dwFlags = 0;
        track->hwndTrack = devices.leaveWindow ? devices.leaveWindow : devices.hoverWindow;
        if (devices.leaveWindow) track->dwFlags |= TME_LEAVE | (devices.leaveNonClient ? TME_NONCLIENT : 0);
        if (devices.hoverWindow) track->dwFlags |= TME_HOVER;
        track->dwHoverTime = devices.hoverTime;
        return TRUE;
    }
    if (!IsWindow(track->hwndTrack)) return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        // Cancelling affects only the named window's own request; one held by another window
        // stays.
        if ((track->dwFlags & TME_LEAVE) && devices.leaveWindow == track->hwndTrack) devices.leaveWindow = nullptr;
        if ((track->dwFlags & TME_HOVER) && devices.hoverWindow == track->hwndTrack) devices.hoverWindow = nullptr;
        return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
        devices.leaveWindow = track->hwndTrack;
        devices.leaveNonClient = nonClient;
        // A pointer already outside is reported at once.
        CheckLeave(Resolve(devices.routedPosition));
    }
    if (track->dwFlags & TME_HOVER) {
        devices.hoverWindow = track->hwndTrack;
        devices.hoverNonClient = nonClient;
        devices.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? DefaultHoverTime : track->dwHoverTime;
        // The rest period starts at the request, even if the pointer stopped moving long before.
        devices.lastMoveTime = GetTickCount();
    }
    return TRUE;
}

void CheckMouseHover() {
    InputDevices& devices = Devices();
    // Nothing happens until the pointer has rested for the full hover time since the last routed
    // move or the request.
    if (!devices.hoverWindow || GetTickCount() - devices.lastMoveTime < devices.hoverTime) return;
    HWND window = devices.hoverWindow;
    // The request ends here even if no notice follows, for instance when the pointer now rests
    // over another window or the other kind of area.
    devices.hoverWindow = nullptr;
    Target target = Resolve(devices.routedPosition);
    if (target.window != window) return;
    if (devices.hoverNonClient) {
        if (target.hit != HTCLIENT)
            Post(window, 0x02A0 /* WM_NCMOUSEHOVER */, static_cast<WPARAM>(target.hit),
                 MakePointParam(devices.routedPosition.x, devices.routedPosition.y));
    } else if (target.hit == HTCLIENT) {
        POINT client = devices.routedPosition;
        ScreenToClient(window, &client);
        Post(window, WM_MOUSEHOVER, KeyFlags(), MakePointParam(client.x, client.y));
    }
}

DWORD TimeToMouseHover() {
    InputDevices& devices = Devices();
    if (!devices.hoverWindow) return 0xFFFFFFFF;
    DWORD waited = GetTickCount() - devices.lastMoveTime;
    // Returns what is left of the wait: with a hover time of 400 and 150 ms gone, 250. An overdue
    // notice gives 0, so the message loop need not wait.
    return waited >= devices.hoverTime ? 0 : devices.hoverTime - waited;
}

namespace {

// The Latin layout's character on a punctuation key that carries a letter in
// the Russian layout (ж э х ъ б ю ё), so that Alt with it chooses that letter
// as with any other; 0 for other keys.
WPARAM PunctuationOfLetterKey(UINT key) {
    switch (key) {
        case VK_OEM_1: return ';';
        case VK_OEM_7: return '\'';
        case VK_OEM_4: return '[';
        case VK_OEM_6: return ']';
        case VK_OEM_COMMA: return ',';
        case VK_OEM_PERIOD: return '.';
        case VK_OEM_3: return '`';
        default: return 0;
    }
}

}  // namespace

BOOL TranslateMessage(const MSG* message) {
    // Only key-down messages yield characters; FALSE means that no character message was posted.
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
    UINT key = static_cast<UINT>(message->wParam);
    bool control = GetKeyState(VK_CONTROL) & 0x8000;
    bool alt = GetKeyState(VK_MENU) & 0x8000;
    WPARAM character = 0;
    // The order of the cases matters. Enter, Escape and Backspace give their character whatever
    // modifiers are down, and Tab does unless Ctrl is. Ctrl with a letter gives its position in
    // the alphabet, so Ctrl+C is 'C' - 'A' + 1 = 3. Alt combinations give lower-case letters,
    // digits, space or punctuation.
    if (key == VK_RETURN)
        character = '\r';
    else if (key == VK_ESCAPE)
        character = 0x1B;
    else if (key == VK_BACK)
        character = 8;
    else if (key == VK_TAB && !control)
        character = '\t';
    else if (control && !alt && key >= 'A' && key <= 'Z')
        character = key - 'A' + 1;
    else if (message->message == WM_SYSKEYDOWN && alt &&
             ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_SPACE))
        character = (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
    else if (message->message == WM_SYSKEYDOWN && alt)
        character = PunctuationOfLetterKey(key);
    // Printable keys without such a modifier stop here, as their text comes separately through
    // RouteText; a character posted here too would type them twice.
    if (!character) return FALSE;
    UINT kind = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Keeps the key message's own time and point instead of those of the input routed last.
    PostInputMessage(MSG{message->hwnd, kind, character, message->lParam, message->time, message->pt});
    return TRUE;
}

namespace {

void Queue(RawInput input) {
    {
        std::lock_guard lock(InputLock());
        InputDevices& devices = Devices();
        if (!devices.inputThread) devices.inputThread = GetCurrentThreadId();
        input.time = GetTickCount();
        devices.pending.push_back(std::move(input));
    }
    // Waking happens after the lock is released, so a woken thread can take it at once to read the
    // queue.
    WakeAllThreads();
}

void RouteMove(POINT screen) {
    InputDevices& devices = Devices();
    devices.routedPosition = screen;
    // Each routed move restarts the hover wait.
    devices.lastMoveTime = GetTickCount();
    Deliver(WM_MOUSEMOVE);
}

void RouteButton(int button, bool down) {
    // The key state changes before delivery, so KeyFlags includes the button in its own press
    // message and leaves it out of its release.
    BYTE& state = Devices().keys[ButtonKeys[button]];
    if (down)
        state |= 0x80;
    else
        state &= static_cast<BYTE>(~0x80);
    // Each button's up message directly follows its down message.
    Deliver(down ? DownMessages[button] : DownMessages[button] + 1);
}

// The wheel turns what is under the pointer, as the desktop does, whichever
// window has the focus; where the pointer is over none of ours that takes
// input (or a window is captured), the capture or the focus gets it.
HWND WheelTarget(POINT screen) {
    if (HWND capture = GetCapture()) return capture;
    HWND under = WindowFromPoint(screen);
    if (under && IsWindowEnabled(under) && IsWindowEnabled(GetAncestor(under, GA_ROOT))) return under;
    if (HWND focus = GetFocus()) return focus;
    return GetActiveWindow();
}

void RouteWheel(int delta) {
    HWND target = WheelTarget(Devices().routedPosition);
    if (!target) return;
    InputDevices& devices = Devices();
    Post(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(KeyFlags()), static_cast<WORD>(delta)),
         MakePointParam(devices.routedPosition.x, devices.routedPosition.y));
}

// Updates the key state, then posts to the focus window or, without one, to the active window as a
// system key. With neither, the state still changes but no message is sent.
void RouteKey(UINT virtualKey, bool down, bool held) {
    InputDevices& devices = Devices();
    BYTE& state = devices.keys[virtualKey];
    bool wasDown = (state & 0x80) != 0;
    if (down) {
        // Auto-repeat arrives as further downs with the key already down, so the toggle flips only
        // on the first one.
        if (!wasDown) state ^= 1;
        state |= 0x80;
    } else {
        state &= static_cast<BYTE>(~0x80);
    }
    bool alt = (devices.keys[VK_MENU] & 0x80) != 0;
    bool control = (devices.keys[VK_CONTROL] & 0x80) != 0;
    // VK_MENU is named separately because its own release has already cleared the alt state above,
    // and it must still go as a system key. Ctrl with Alt makes other keys ordinary ones.
    bool system = (alt && !control) || virtualKey == VK_F10 || virtualKey == VK_MENU;
    HWND target = GetFocus();
    if (!target) {
        target = GetActiveWindow();
        system = true;
    }
    if (!target) return;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The repeat count is 1, bit 29 marks Alt, bit 30 a key that was already down and bit 31 a
    // release. Without Alt a first press gives 0x00000001, a repeat 0x40000001 and a release
    // 0xC0000001.
    std::uint32_t lParam = 1;
    if (alt) lParam |= 1u << 29;
    if (wasDown || held) lParam |= 1u << 30;
    if (!down) lParam |= (1u << 30) | (1u << 31);
    Post(target, message, virtualKey, static_cast<LPARAM>(static_cast<std::int32_t>(lParam)));
}

void RouteText(const std::u32string& text) {
    HWND target = GetFocus();
    if (!target) return;
    // Alt and a letter chooses (its key went as a system key); it never
    // types. Ctrl+Alt is how some layouts type their third characters.
    const InputDevices& devices = Devices();
    if ((devices.keys[VK_MENU] & 0x80) && !(devices.keys[VK_CONTROL] & 0x80)) return;
    // One message goes out per code point, so characters above 0xFFFF are not split into surrogate
    // pairs.
    for (char32_t c : text) Post(target, WM_CHAR, static_cast<WPARAM>(c), 1);
}

}  // namespace

void RouteMouseAgain(const MSG& message) {
    UINT kind = message.message;
    // Non-client messages are turned back into client numbers, as Deliver takes those and decides
    // on the area afresh by hit test. Anything outside the move and button range, the wheel
    // included, is ignored.
    if (kind >= WM_NCMOUSEMOVE && kind <= WM_NCMBUTTONDBLCLK) kind = kind - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    if (kind < WM_MOUSEMOVE || kind > WM_MBUTTONDBLCLK) return;
    // A double click's message goes again as the press it was.
    if (kind == WM_LBUTTONDBLCLK || kind == WM_RBUTTONDBLCLK || kind == WM_MBUTTONDBLCLK) kind -= 2;
    InputDevices& devices = Devices();
    // The message's own point and time are restored, so the hit test and the double-click check
    // work as of the original event.
    devices.routedPosition = message.pt;
    devices.routedTime = message.time;
    Deliver(kind);
}

// The lock covers only the removal of the report. Routing sends messages whose handlers may call
// GetKeyState or GetCursorPos, which take the same non-recursive mutex and would deadlock if it
// were still held.
bool RouteNextInput() {
    RawInput input;
    {
        std::lock_guard lock(InputLock());
        InputDevices& devices = Devices();
        if (devices.pending.empty() || devices.inputThread != GetCurrentThreadId()) return false;
        input = std::move(devices.pending.front());
        devices.pending.pop_front();
        devices.routedTime = input.time;
    }
    switch (input.kind) {
        case RawInput::Kind::Move: RouteMove(input.position); break;
        case RawInput::Kind::Button: RouteButton(input.button, input.down); break;
        case RawInput::Kind::Wheel: RouteWheel(input.delta); break;
        case RawInput::Kind::Key: RouteKey(input.key, input.down, input.held); break;
        case RawInput::Kind::Text: RouteText(input.text); break;
        case RawInput::Kind::Close:
            // The window may have been destroyed while the request waited.
            if (IsWindow(input.window)) PostMessage(input.window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
    return true;
}

void ReportMouseMove(POINT screen) {
    {
        std::lock_guard lock(InputLock());
        InputDevices& devices = Devices();
        if (devices.clip) {
            // Right and bottom lie outside a rectangle, hence the - 1: a clip from 0 to 100 allows
            // 0 to 99.
            screen.x = std::clamp(screen.x, devices.clip->left, devices.clip->right - 1);
            screen.y = std::clamp(screen.y, devices.clip->top, devices.clip->bottom - 1);
        }
        // Repeated positions are dropped so that they do not restart the hover wait. While
        // lastMoveTime is still 0 a report passes regardless, which lets a first move to the
        // initial position through.
        if (screen == devices.position && devices.lastMoveTime) return;
        devices.position = screen;
    }
    RawInput input;
    input.kind = RawInput::Kind::Move;
    input.position = screen;
    // Queue takes InputLock itself, so the block above must have released it first.
    Queue(std::move(input));
}

void ReportMouseButton(int button, bool down) {
    // The check keeps the index within the three-entry button tables, both here and later in
    // RouteButton.
    if (button < 0 || button > 2) return;
    {
        std::lock_guard lock(InputLock());
        // Only the asynchronous state changes now; RouteButton updates the state seen by
        // GetKeyState when the report's turn comes.
        BYTE& state = Devices().asyncKeys[ButtonKeys[button]];
        state = down ? static_cast<BYTE>(state | 0x80) : static_cast<BYTE>(state & ~0x80);
    }
    RawInput input;
    input.kind = RawInput::Kind::Button;
    input.button = button;
    input.down = down;
    Queue(std::move(input));
}

void ReportMouseWheel(int delta) {
    RawInput input;
    input.kind = RawInput::Kind::Wheel;
    input.delta = delta;
    Queue(std::move(input));
}

void ReportKey(UINT virtualKey, bool down, bool heldBefore) {
    // Codes index the 256-entry key arrays, here and in RouteKey.
    if (virtualKey == 0 || virtualKey > 255) return;
    {
        std::lock_guard lock(InputLock());
        BYTE& state = Devices().asyncKeys[virtualKey];
        state = down ? static_cast<BYTE>(state | 0x80) : static_cast<BYTE>(state & ~0x80);
    }
    RawInput input;
    input.kind = RawInput::Kind::Key;
    input.key = virtualKey;
    input.down = down;
    // A release is never marked as held, whatever the caller passes.
    input.held = down && heldBefore;
    Queue(std::move(input));
}

void ReportText(const char* utf8) {
    if (!utf8) return;
    RawInput input;
    input.kind = RawInput::Kind::Text;
    input.text = DecodeUtf8(utf8);
    Queue(std::move(input));
}

void ReportCloseRequest(HWND topLevel) {
    RawInput input;
    input.kind = RawInput::Kind::Close;
    input.window = topLevel;
    Queue(std::move(input));
}

}  // namespace platform
