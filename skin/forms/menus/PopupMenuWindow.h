#pragma once
// The window of a skinned popup menu: its frame painted from the popup's
// picture, shown see-through at first and at the menus' alpha once its
// items are painted, and its picture dropped when it goes.

#include "platform/window/WindowMessages.h"

// Puts the wrapper in front of a popup-menu window being made.
void WrapPopupMenuWindow(platform::HWND window);
