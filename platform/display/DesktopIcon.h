#pragma once
// The icon a desktop window shows (task bar, window switcher): the window's
// own, else its class's, else the program's; handed over as the desktop's
// icon property wants it.

#include "platform/window/Icons.h"
#include "platform/window/WindowMessages.h"

#include <vector>

namespace platform {

HICON DesktopIconOf(HWND topLevel);
// Each picture as its width, its height and its pixels, one 0xAARRGGBB
// value a number, in the numbers the desktop's 32-bit properties carry.
std::vector<unsigned long> DesktopIconData(const std::vector<IconImage>& images);

}  // namespace platform
