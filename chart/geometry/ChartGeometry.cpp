/*
 * Small helpers for points, rectangles, triangle orientation, colours and bitmap size. They keep
 * no state and work on their arguments alone. Bounds, containment and extents take rectangles as
 * plain corner pairs, so whether the right and bottom edges count depends on the function. The
 * colour helpers share one layout, with red in the lowest byte.
 */
#include "chart/geometry/ChartGeometry.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>
#include <utility>

TPoint PointOf(int x, int y) { return TPoint{x, y}; }

TRect RectOf(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

// All four edges count as inside. A rectangle with swapped corners contains nothing, so normalize
// it first.
bool PointInsideRect(const TRect& rect, int x, int y) {
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

bool PointInsideRect(const TRect& rect, TPoint p) { return PointInsideRect(rect, p.X, p.Y); }

TRect NormalizeRect(const TRect& rect) {
    TRect r = rect;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

// Plain differences: 0 to 9 gives 9, and swapped corners give negative values.
void RectExtent(const TRect& rect, int& width, int& height) {
    width = rect.Right - rect.Left;
    height = rect.Bottom - rect.Top;
}

void RectMidPoint(const TRect& rect, int& x, int& y) {
    // Summed wide: far corners would wrap an int.
    x = static_cast<int>((static_cast<long long>(rect.Left) + rect.Right) / 2);
    // The division truncates toward zero: -3 and 0 meet at -1.
    y = static_cast<int>((static_cast<long long>(rect.Top) + rect.Bottom) / 2);
}

// Here high is the last index, not a count. When it is negative the points are never read and the
// result is all zeros.
TRect PointsBounds(const TPoint* points, int high) {
    if (high < 0) return TRect{};
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (int i = 1; i <= high; ++i) {
        r.Left = std::min(r.Left, points[i].X);
        r.Right = std::max(r.Right, points[i].X);
        r.Top = std::min(r.Top, points[i].Y);
        r.Bottom = std::max(r.Bottom, points[i].Y);
    }
    return r;
}

// Takes a count and moves right and bottom one past the outermost points: (0,0) and (4,3) give 0,
// 0, 5, 4. Without points the zero rectangle stays as it is.
TRect PolygonRect(const TPoint* points, int count) {
    TRect r = PointsBounds(points, count - 1);
    if (count > 0) {
        ++r.Right;
        ++r.Bottom;
    }
    return r;
}

bool IsBackFace(TPoint p0, TPoint p1, TPoint p2) {
    // Differences of far points overflow an int, so each is taken wide.
    using Wide = __int128;
    // A difference can need 33 bits and a product of two 66, more than a 64-bit integer holds.
    const Wide ax = Wide(p0.X) - p1.X, ay = Wide(p0.Y) - p1.Y;
    const Wide bx = Wide(p2.X) - p1.X, by = Wide(p2.Y) - p1.Y;
    // The sign of the cross product gives the turning direction: (1,0), (0,0), (0,1) yields 1 and
    // is no back face, while the reverse order yields -1 and is. Points on one line yield 0, so
    // they are not back faces.
    return ax * by - bx * ay < 0;
}

bool IsBackFace(const TPoint (&points)[3]) { return IsBackFace(points[0], points[1], points[2]); }

void ExchangeIntegers(int& a, int& b) { std::swap(a, b); }

void ExchangeDoubles(double& a, double& b) { std::swap(a, b); }

// The triple starts with blue, the third byte of a colour: 0x102030 gives blue 0x10, green 0x20
// and red 0x30.
TRGBTriple ColorToRGBTriple(TColor color) {
    return TRGBTriple{static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                      static_cast<std::uint8_t>(color)};
}

namespace {

// Does no masking, so each channel must already be within 0 to 255 or it spills into the next.
TColor MakeColor(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

}  // namespace

TColor DarkerColor(TColor color, int amount) {
    // A system colour's index is no RGB value: darken what it stands for.
    color = static_cast<TColor>(ColorToRGB(color));
    // Stops at black: a channel of 50 darkened by 80 becomes 0.
    auto darker = [amount](int channel) { return channel > amount ? channel - amount : 0; };
    return MakeColor(darker(color & 0xFF), darker((color >> 8) & 0xFF), darker((color >> 16) & 0xFF));
}

TColor LighterColor(TColor color, int amount) {
    // Stops at full strength: 200 lightened by 80 becomes 255, which keeps MakeColor's fields
    // apart.
    auto lighter = [amount](int channel) { return std::min(channel + amount, 255); };
    return MakeColor(lighter(color & 0xFF), lighter((color >> 8) & 0xFF), lighter((color >> 16) & 0xFF));
}

// The size changes in two steps, so the bitmap briefly has the new width with the old height.
void SetBitmapSize(TBitmap& bitmap, int width, int height) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
}
