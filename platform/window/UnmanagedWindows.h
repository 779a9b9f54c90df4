#pragma once
// Windows the desktop's window manager leaves alone: top-level windows that
// never take activation (hints, balloons, drop-downs, cover and shadow
// windows) and popup menus. The display shows them unmanaged, so no window
// manager focuses, decorates, stacks or moves them, and showing one leaves the
// active window and the keyboard focus where they are.

#include "platform/window/WindowMessages.h"

namespace platform {

bool IsUnmanagedWindow(HWND window);
// A popup menu's window, told apart so the desktop may show it as a menu.
bool IsPopupMenuWindow(HWND window);

}  // namespace platform
