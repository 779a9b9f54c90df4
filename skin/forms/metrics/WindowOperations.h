#pragma once
// Window operations of skinned forms: a window's constant alpha.

#include "platform/window/WindowMessages.h"

// With `layered` and layered windows at hand: the window becomes layered
// (true when it was not yet) with `alpha` as its constant alpha. Otherwise
// the window loses WS_VISIBLE and WS_EX_LAYERED from its styles; false.
bool SetLayeredAlpha(platform::HWND window, bool layered, platform::BYTE alpha);
