#pragma once
// The desktop's input method (text composed from several keys: kana,
// hangul, characters picked from a list) per window. The display follows
// the focused window's use of it: composed text comes in unless that window
// turned it off, and the composition window goes to the caret when the
// caret is that window's.

#include <optional>

#include "platform/window/WindowMessages.h"

namespace platform {

enum class InputMethodUse : BYTE {
    Default,  // as the user leaves it
    Off,      // no composed text: keys type the layout's characters only
    On,       // composed text comes in
};

// Every window starts with Default; the use goes with the window.
void SetWindowInputMethod(HWND window, InputMethodUse use);
InputMethodUse WindowInputMethod(HWND window);

struct InputMethodFocus {
    HWND window = nullptr;  // the focused window, none when nothing has the focus
    InputMethodUse use = InputMethodUse::Default;
    std::optional<RECT> caret;  // screen coordinates, when the caret is the focused window's
    bool TakesComposedText() const { return use != InputMethodUse::Off; }
};
InputMethodFocus FocusedInputMethod();

// Inside the window system: the focus, the focused window's use or the
// caret may have changed; the display is told what holds now.
void InputMethodFocusMayHaveChanged();

}  // namespace platform
