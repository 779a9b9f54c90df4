#pragma once
// What a skinned form asks of the desktop's taskbar: its window, the
// rectangle of the application's button, and the point a minimized form
// flies to. A panel of this desktop may tell where it shows a window's
// button; no panel takes thumbnails or live previews.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

// Edges of a taskbar without a known button.
constexpr int kTaskbarLeft = 1, kTaskbarTop = 2, kTaskbarRight = 4, kTaskbarBottom = 8;

// The taskbar's window, none without one.
platform::HWND TaskbarWindow();
// The screen rectangle of the window's button on a panel, empty when no panel tells.
TRect FindTaskbarButton(platform::HWND window);
// The point on a taskbar's inner edge a form at `form` flies to, and which edge that is.
TRect TaskbarEdgeTarget(const TRect& taskbar, const TRect& form, int& edge);
// The same for the panel that takes the screen's room outside the work
// area; with none, the screen's bottom edge.
TRect PanelEdgeTarget(const TRect& work, const TRect& screen, const TRect& form, int& edge);
// Where the form `window` at `form` minimizes to: its button, else the
// taskbar's edge, else the panel's edge.
TRect MinimizeTarget(platform::HWND window, const TRect& form, int& edge);
