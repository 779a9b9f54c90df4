// A window that turned the input method off takes no composed text, yet
// the keys typed into it still reach it as characters: read from the
// desktop's own key events, Shift and the layout's letters included, once
// each, and nothing for a key that types a control character.

#include "platform/display/X11TypedText.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/InputMethod.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>

namespace {

using namespace platform;

constexpr const char* kClass = "VelzarDesktopTypedTextWindow";
constexpr int kSide = 120;

std::u32string& Typed() {
    static std::u32string typed;
    return typed;
}

LRESULT TypedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) Typed() += static_cast<char32_t>(wParam);
    return DefWindowProc(window, message, wParam, lParam);
}

class DesktopTypedText : public OtherClientDesktopTest {
protected:
    void SetUp() override {
        OtherClientDesktopTest::SetUp();
        if (!DesktopReady()) return;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = TypedProcedure;
        windowClass.lpszClassName = kClass;
        RegisterClass(&windowClass);
        Typed().clear();
    }

    // A key press as the desktop would send it to `window`.
    XEvent KeyPressOf(::Window window, KeyCode code, unsigned state) {
        XEvent event{};
        event.type = KeyPress;
        event.xkey.display = other_;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(other_);
        event.xkey.keycode = code;
        event.xkey.state = state;
        event.xkey.same_screen = True;
        return event;
    }

    // A key code the server has no symbols for, given `lower` and `upper`.
    KeyCode SpareKeyFor(KeySym lower, KeySym upper) {
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(other_, &first, &last);
        KeySym* map = XGetKeyboardMapping(other_, static_cast<KeyCode>(first), last - first + 1, &perCode);
        KeyCode spare = 0;
        for (int code = last; code >= first && !spare; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
            if (empty) spare = static_cast<KeyCode>(code);
        }
        XFree(map);
        if (!spare) return 0;
        KeySym symbols[2] = {lower, upper};
        XChangeKeyboardMapping(other_, spare, 2, symbols, 1);
        XSync(other_, False);
        return spare;
    }
};

TEST_F(DesktopTypedText, AKeyPressTypesItsLayoutsCharacterWithItsModifiers) {
    if (!DesktopReady()) return;
    const KeyCode ze = SpareKeyFor(XK_Cyrillic_ze, XK_Cyrillic_ZE);
    ASSERT_NE(ze, 0);
    const struct Row {
        KeyCode code;
        unsigned state;
        const char* typed;
    } rows[] = {{XKeysymToKeycode(other_, XK_a), 0, "a"},
                {XKeysymToKeycode(other_, XK_a), ShiftMask, "A"},
                {ze, 0, "з"},
                {ze, ShiftMask, "З"},
                {XKeysymToKeycode(other_, XK_a), ControlMask, ""},
                {XKeysymToKeycode(other_, XK_Return), 0, ""},
                {XKeysymToKeycode(other_, XK_BackSpace), 0, ""}};
    for (const Row& row : rows) {
        SDL_SysWMmsg message{};
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event = KeyPressOf(DefaultRootWindow(other_), row.code, row.state);
        EXPECT_EQ(X11TypedText(message), row.typed) << "key " << int(row.code) << " state " << row.state;
    }
}

TEST_F(DesktopTypedText, KeysReachTheFocusedWindowOnceWhateverItsInputMethod) {
    if (!DesktopReady()) return;
    const HWND window = ShownWindow(kClass, "typed", kSide);
    const ::Window onDesktop = DesktopWindow("typed");
    ASSERT_NE(onDesktop, 0u);
    SetFocus(window);
    const KeyCode a = XKeysymToKeycode(other_, XK_a), b = XKeysymToKeycode(other_, XK_b);
    for (InputMethodUse use : {InputMethodUse::Off, InputMethodUse::Default}) {
        SetWindowInputMethod(window, use);
        // The desktop library's text input: where composed text comes from.
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, use != InputMethodUse::Off);
        Typed().clear();
        // The last key marks the end: a character typed twice comes before it.
        const struct {
            KeyCode code;
            unsigned state;
        } keys[] = {{a, ShiftMask}, {a, 0}, {b, 0}};
        for (auto [code, state] : keys) {
            XEvent press = KeyPressOf(onDesktop, code, state);
            XSendEvent(other_, onDesktop, False, KeyPressMask, &press);
            XEvent release = press;
            release.type = KeyRelease;
            XSendEvent(other_, onDesktop, False, KeyReleaseMask, &release);
        }
        XSync(other_, False);
        Serve([] { return !Typed().empty() && Typed().back() == U'b'; });
        EXPECT_EQ(Typed(), U"Aab") << (use == InputMethodUse::Off ? "input method off" : "input method as it is");
    }
}

}  // namespace
