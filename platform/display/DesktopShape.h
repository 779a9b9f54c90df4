#pragma once
// The shape a desktop window takes, as rectangles the desktop can be handed
// at once: from a window region (its bands of spans) or, for a window with
// per-pixel alpha, from the spans of its pixels that show.

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/Region.h"
#include "platform/window/WindowMessages.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {

// No value: the window is its whole rectangle (a region that covers it all
// counts as none). An empty list: nothing of the window shows.
using DesktopShape = std::optional<std::vector<RECT>>;

// The region, in window coordinates, cut to the window's size.
DesktopShape ShapeOfRegion(const Region& region, LONG width, LONG height);
// The pixels whose alpha reaches `threshold`; rows with the same spans
// share one rectangle.
DesktopShape ShapeOfAlpha(const BitmapSurface& picture, BYTE threshold);

// A desktop window holds no alpha of its own: a pixel with per-pixel alpha
// shows whole from this alpha up and not at all below it.
constexpr BYTE kCutAlpha = 128;
// Cuts premultiplied pixels at kCutAlpha: those that show become opaque in
// their own colour, the others clear. Returns the shape of those that show.
DesktopShape CutAtAlpha(BitmapSurface& picture);

// What each desktop window was last given, so that it is shaped only when
// its shape changes.
class ShapeRecord {
public:
    // True (and remembered) when `wanted` differs from what the window has;
    // a window not seen before has no shape.
    bool Changes(HWND window, const DesktopShape& wanted);
    void Forget(HWND window);

private:
    std::map<HWND, DesktopShape> shapes_;
};

}  // namespace platform
