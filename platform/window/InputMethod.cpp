/*
 * Stores how each window uses the input method and tells the display about the focused one.
 * SetWindowInputMethod changes the setting, and FocusedInputMethod gathers the focus window, its
 * setting and its caret for InputMethodFocusMayHaveChanged to pass on.
 */
#include "platform/window/InputMethod.h"

#include <mutex>

#include "platform/display/Display.h"
#include "platform/window/Caret.h"
#include "platform/window/Focus.h"
#include "platform/window/Placement.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {

void SetWindowInputMethod(HWND window, InputMethodUse use) {
    {
        std::lock_guard lock(WindowSystemLock());
        Window* object = FindWindowObject(window);
        if (!object || object->inputMethod == use) return;
        object->inputMethod = use;
    }
    // Called after the lock's scope ends, because WindowInputMethod takes the same lock on this
    // path.
    if (window == GetFocus()) InputMethodFocusMayHaveChanged();
}

InputMethodUse WindowInputMethod(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    return object ? object->inputMethod : InputMethodUse::Default;
}

InputMethodFocus FocusedInputMethod() {
    InputMethodFocus focus;
    focus.window = GetFocus();
    if (!focus.window) return focus;
    focus.use = WindowInputMethod(focus.window);
    const CaretState caret = CurrentCaret();
    // A caret belonging to another window is left out.
    if (caret.window == focus.window) {
        RECT onScreen = caret.rect;
        // The rectangle is mapped to screen coordinates as two points, its top-left and
        // bottom-right corners.
        MapWindowPoints(focus.window, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
        focus.caret = onScreen;
    }
    return focus;
}

void InputMethodFocusMayHaveChanged() {
    DisplayInputMethodChanged(FocusedInputMethod());
}

}  // namespace platform
