/*
 * Pulls window coordinates onto nearby edges, one edge at a time.
 */
#include "skin/forms/states/ScreenSnap.h"

#include <cstdlib>

void SnapCoordinate(int& pos, int edge, int buffer, int extent) {
    // With edge 1920, extent 808 and buffer 10, pos 1105 misses by 7 and becomes 1112; a miss of
    // exactly 10 stays.
    if (std::abs(pos + extent - edge) < buffer) pos = edge - extent;
}

void SnapToArea(int& x, int& y, int width, int height, const TRect& area, int buffer, int sideReach, int topReach) {
    SnapCoordinate(x, area.Right, buffer, sideReach + width);
    SnapCoordinate(y, area.Bottom, buffer, sideReach + height);
    SnapCoordinate(x, area.Left, buffer, -sideReach);
    SnapCoordinate(y, area.Top, buffer, topReach);
}
