#pragma once
// Windows the desktop's window manager leaves alone: top-level windows that
// never take activation (hints, balloons, popup menus, drop-downs, cover and
// shadow windows). The display shows them unmanaged, so no window manager
// focuses, decorates or moves them, and showing one leaves the active window
// and the keyboard focus where they are.

#include "platform/window/WindowMessages.h"

namespace platform {

bool IsUnmanagedWindow(HWND window);

}  // namespace platform
