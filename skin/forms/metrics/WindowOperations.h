#pragma once
// Window operations of skinned forms: a window's constant alpha, and the
// screen rectangle a form moves and sizes within.

#include "platform/window/WindowMessages.h"
#include "ui/core/Types.h"

class TCustomForm;

// With `layered` and layered windows at hand: the window becomes layered
// (true when it was not yet) with `alpha` as its constant alpha. Otherwise
// the window loses WS_VISIBLE and WS_EX_LAYERED from its styles; false.
bool SetLayeredAlpha(platform::HWND window, bool layered, platform::BYTE alpha);
// The whole monitor for a stay-on-top form, else the monitor's work area.
TRect MonitorRect(TCustomForm& form);
