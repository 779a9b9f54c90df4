// The question a skinned frame asks a window before cutting it to the skin:
// a window that shapes itself answers kOwnRegionQuery with its wParam
// kOwnRegionAnswer and keeps its own region. A skinned form never does, nor
// hears kOwnShapeNotice: its provider answers both with 0.
#pragma once

#include "platform/window/MessageQueue.h"

constexpr platform::UINT kOwnRegionQuery = 0xBC4D, kOwnShapeNotice = 0xB04C;
constexpr platform::WPARAM kOwnRegionAnswer = 0x41A2;

inline bool ShapesItself(platform::HWND window) {
    return platform::SendMessage(window, kOwnRegionQuery, kOwnRegionAnswer, 0) ==
           static_cast<platform::LRESULT>(kOwnRegionAnswer);
}
