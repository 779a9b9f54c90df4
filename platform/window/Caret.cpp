/*
 * Keeps a single caret record that every function here reads or changes under one lock. Creating,
 * moving or destroying the caret also notifies the input method, while painting code takes a
 * snapshot through CurrentCaret. Showing and hiding only move a counter, which must come down to 0
 * before the caret is visible.
 */
#include "platform/window/Caret.h"

#include <mutex>

#include "platform/window/InputMethod.h"
#include "platform/window/WindowTree.h"

namespace platform {
namespace {

struct Caret {
    HWND window = nullptr;
    POINT position;
    SIZE size;
    int hideCount = 1;  // a new caret is hidden
    UINT blinkTime = 530;
};

std::mutex& CaretLock() {
    static std::mutex lock;
    return lock;
}

Caret& TheCaret() {
    static Caret caret;
    return caret;
}

}  // namespace

// The composition window of the input method follows the caret.
BOOL CreateCaret(HWND window, void*, int width, int height) {
    if (!IsWindow(window)) return FALSE;
    {
        std::lock_guard lock(CaretLock());
        Caret& caret = TheCaret();
        caret.window = window;
        caret.position = POINT{0, 0};
        caret.size = SIZE{width > 0 ? width : 1, height > 0 ? height : 1};
        caret.hideCount = 1;
    }
    // Called once the lock's scope has ended: the mutex is not recursive, so a caret function
    // called from in there would otherwise deadlock.
    InputMethodFocusMayHaveChanged();
    return TRUE;
}

BOOL DestroyCaret() {
    {
        std::lock_guard lock(CaretLock());
        Caret& caret = TheCaret();
        if (!caret.window) return FALSE;
        caret.window = nullptr;
    }
    InputMethodFocusMayHaveChanged();
    return TRUE;
}

BOOL ShowCaret(HWND window) {
    std::lock_guard lock(CaretLock());
    Caret& caret = TheCaret();
    // Hides add up but shows do not: after CreateCaret and one HideCaret the count is 2, so two
    // calls are needed, and a third fails.
    if (!caret.window || (window && window != caret.window) || caret.hideCount == 0) return FALSE;
    --caret.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND window) {
    std::lock_guard lock(CaretLock());
    Caret& caret = TheCaret();
    if (!caret.window || (window && window != caret.window)) return FALSE;
    ++caret.hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    {
        std::lock_guard lock(CaretLock());
        Caret& caret = TheCaret();
        if (!caret.window) return FALSE;
        caret.position = POINT{x, y};
    }
    InputMethodFocusMayHaveChanged();
    return TRUE;
}

BOOL GetCaretPos(POINT* point) {
    std::lock_guard lock(CaretLock());
    if (!point) return FALSE;
    *point = TheCaret().position;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    std::lock_guard lock(CaretLock());
    return TheCaret().blinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    std::lock_guard lock(CaretLock());
    TheCaret().blinkTime = milliseconds;
    return TRUE;
}

CaretState CurrentCaret() {
    std::lock_guard lock(CaretLock());
    Caret& caret = TheCaret();
    // An owner destroyed without DestroyCaret is noticed only here; the caret then counts as gone
    // and is reported as not shown.
    if (caret.window && !IsWindow(caret.window)) caret.window = nullptr;
    CaretState state;
    state.window = caret.window;
    state.rect = RECT{caret.position.x, caret.position.y, caret.position.x + caret.size.cx,
                      caret.position.y + caret.size.cy};
    state.shown = caret.window && caret.hideCount <= 0;
    return state;
}

}  // namespace platform
