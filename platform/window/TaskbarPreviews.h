#pragma once
// The messages a desktop's taskbar sends when it wants a window's own
// thumbnail or live preview. No desktop here sends them; a program that
// answers them still knows their numbers.

#include "platform/window/WindowMessages.h"

namespace platform {

// lParam: the thumbnail's largest width in the high word, height in the low word.
constexpr UINT WM_DWMSENDICONICTHUMBNAIL = 0x0323;
constexpr UINT WM_DWMSENDICONICLIVEPREVIEWBITMAP = 0x0326;

}  // namespace platform
