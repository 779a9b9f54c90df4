/*
 * Measures a pixel against a segment by projecting it onto the line, and against a polygon by
 * counting the edges to its right on the pixel's row.
 */
#include "chart/geometry/PointHitTests.h"

#include <cmath>

double PointToSegmentDistance(TPoint p, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double px = p.X;
    const double py = p.Y;
    // A segment of no length would make the division for t 0 / 0.
    if (dx == 0 && dy == 0) return std::hypot(px - x0, py - y0);
    // t is the foot of the perpendicular as a fraction of the segment: for p (3, 4) and (0,
    // 0)-(10, 0) it is 0.3, and the distance is 4.
    const double t = ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy);
    if (t < 0) return std::hypot(px - x0, py - y0);
    if (t > 1) return std::hypot(px - x1, py - y1);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

bool PointOnLine(TPoint p, int x0, int y0, int x1, int y1, int tolerance) {
    if ((p.X == x0 && p.Y == y0) || (p.X == x1 && p.Y == y1)) return true;
    return PointToSegmentDistance(p, x0, y0, x1, y1) <= tolerance + 1.0;  // wide: a tolerance of INT_MAX must not wrap
}

namespace {

// Where the edge a-b crosses the row y; differences taken wide, since far
// corners would wrap an int.
double EdgeXAt(TPoint a, TPoint b, int y) {
    const long long run = static_cast<long long>(b.X) - a.X;
    const long long rise = static_cast<long long>(b.Y) - a.Y;
    // Two 33-bit differences can multiply beyond 64 bits.
    const __int128 product = static_cast<__int128>(run) * (static_cast<long long>(y) - a.Y);
    return static_cast<double>(product) / static_cast<double>(rise) + a.X;
}

}  // namespace

bool PointInPolygon(TPoint p, const TPoint* points, int high) {
    bool inside = false;
    int j = high;
    for (int i = 0; i <= high; ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[j];
        // The half-open test counts a shared corner once and skips level edges, so EdgeXAt never
        // divides by a zero rise.
        if (((a.Y <= p.Y && p.Y < b.Y) || (b.Y <= p.Y && p.Y < a.Y)) &&
            p.X < EdgeXAt(a, b, p.Y))
            inside = !inside;
        j = i;
    }
    return inside;
}
