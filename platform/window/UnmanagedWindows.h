#pragma once
// Windows the desktop's window manager must leave alone: it never focuses,
// decorates, stacks or moves them, so showing one keeps the keyboard where
// it was. Popup menus are such windows.

#include "platform/window/WindowMessages.h"

namespace platform {

bool IsUnmanagedWindow(HWND window);

}  // namespace platform
