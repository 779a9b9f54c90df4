#pragma once
// What a skinned form asks of the desktop's taskbar: its window, the
// rectangle of the application's button, and the point a minimized form
// flies to. This desktop's panels publish no button rectangles and take
// no thumbnails or live previews, so those answer "no such service".

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

// Edges of a taskbar without a known button.
constexpr int kTaskbarLeft = 1, kTaskbarTop = 2, kTaskbarRight = 4, kTaskbarBottom = 8;

// The taskbar's window, none without one.
platform::HWND TaskbarWindow();
// The screen rectangle of the application's taskbar button: always empty here.
TRect FindTaskbarButton();
// The point on a taskbar's inner edge a form at `form` flies to, and which edge that is.
TRect TaskbarEdgeTarget(const TRect& taskbar, const TRect& form, int& edge);
// Where a form at `form` minimizes to: its button, else the taskbar's edge,
// else the screen's top-left corner.
TRect MinimizeTarget(const TRect& form, int& edge);
