#pragma once
// Screen snapping: a form dropped near an edge of its monitor's usable area
// is pulled onto it.

#include "ui/core/Types.h"

// When pos + extent lies closer to `edge` than `buffer`, pos := edge - extent.
void SnapCoordinate(int& pos, int edge, int buffer, int extent);

// The window's new top-left (x, y) pulled onto the area's right, bottom,
// left and top edges in that order, so the left and top win for a form
// narrower than the buffer. `sideReach` is how far the window stands out
// beyond what shows at each side, `topReach` (negative) above the title.
void SnapToArea(int& x, int& y, int width, int height, const TRect& area, int buffer, int sideReach, int topReach);
