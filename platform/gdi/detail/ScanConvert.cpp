/*
 * Works out row by row which pixels polygons, rounded boxes and discs cover, as spans [x0, x1)
 * sampled along the line y + 0.5. Left and right ends both go through PixelStart, so shapes that
 * meet at the same coordinate neither overlap nor leave a gap. The shape functions cut their work
 * to the rows asked for and give spans in ascending y, keeping nothing between calls. SplitOutline
 * then works on such a list and looks at the rows next to each span, while EllipseArcPoints gives
 * points instead of spans.
 */
#include "platform/gdi/detail/ScanConvert.h"

#include "platform/gdi/detail/DeviceContextState.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

struct Crossing {
    double x;
    int direction;
};

// Coordinates beyond this are outside every surface; it bounds absurd input.
constexpr double kLimit = 1 << 28;

// The first pixel whose centre is at or past the edge: 2.5 gives 2, 2.6 gives 3. The clamp has to
// come before the cast, since converting a double that does not fit a LONG is undefined.
LONG PixelStart(double edge) { return static_cast<LONG>(std::clamp(std::ceil(edge - 0.5), -kLimit, kLimit)); }

double ClampScanCoordinate(double v) { return std::clamp(v, -kLimit, kLimit); }

}  // namespace

std::vector<Span> PolygonSpans(const std::vector<std::vector<PointF>>& polygons, int fillMode, RowRange rows) {
    struct Edge {
        PointF a, b;
        int direction;
    };
    std::vector<Edge> edges;
    double top = kLimit, bottom = -kLimit;
    for (const auto& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            PointF a{ClampScanCoordinate(polygon[i].x), ClampScanCoordinate(polygon[i].y)};
            PointF b{ClampScanCoordinate(polygon[(i + 1) % polygon.size()].x),
                     ClampScanCoordinate(polygon[(i + 1) % polygon.size()].y)};
            // Level edges cross no centre line, and leaving them out keeps the height that t is
            // divided by from being zero.
            if (a.y == b.y) continue;
            int direction = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            edges.push_back({a, b, direction});
            top = std::min(top, a.y);
            bottom = std::max(bottom, b.y);
        }
    }
    std::vector<Span> spans;
    if (edges.empty()) return spans;
    std::vector<Crossing> crossings;
    LONG first = std::max(PixelStart(top), rows.top);
    for (LONG y = first; y + 0.5 < bottom && y < rows.bottom; ++y) {
        double yc = y + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            // Half-open in y, so a vertex exactly on the centre line counts for the edge that
            // starts there and not for the one that ends there; otherwise one crossing would be
            // counted twice.
            if (yc < e.a.y || yc >= e.b.y) continue;
            double t = (yc - e.a.y) / (e.b.y - e.a.y);
            crossings.push_back({e.a.x + t * (e.b.x - e.a.x), e.direction});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Two overlapping squares drawn the same way round with crossings at 0, 2, 8 and 10
            // wind 1, 2, 1: winding fills 0 to 10 as three touching spans, alternate only 0 to 2
            // and 8 to 10.
            winding += fillMode == WINDING ? crossings[i].direction : 1;
            bool inside = fillMode == WINDING ? winding != 0 : (winding % 2) != 0;
            if (!inside) continue;
            LONG x0 = PixelStart(crossings[i].x), x1 = PixelStart(crossings[i + 1].x);
            if (x1 > x0) spans.push_back({y, x0, x1});
        }
    }
    return spans;
}

std::vector<Span> RoundedBoxSpans(const BoxF& box, double rx, double ry, RowRange rows) {
    std::vector<Span> spans;
    if (box.right <= box.left || box.bottom <= box.top) return spans;
    rx = std::clamp(rx, 0.0, (box.right - box.left) / 2.0);
    ry = std::clamp(ry, 0.0, (box.bottom - box.top) / 2.0);
    for (LONG y = std::max(PixelStart(box.top), rows.top); y + 0.5 < box.bottom && y < rows.bottom; ++y) {
        double yc = y + 0.5, dy = 0;
        if (yc < box.top + ry) dy = box.top + ry - yc;
        else if (yc > box.bottom - ry) dy = yc - (box.bottom - ry);
        double inset = 0;
        // With rx = ry = 10 and top 0, row 1 has dy = 8.5 and an inset of about 4.73, so its first
        // pixel is left + 5. The max guards the root against a slightly negative value.
        if (ry > 0 && dy > 0) inset = rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry)));
        LONG x0 = PixelStart(box.left + inset), x1 = PixelStart(box.right - inset);
        if (x1 > x0) spans.push_back({y, x0, x1});
    }
    return spans;
}

Region BoxRegion(const BoxF& box, RowRange rows) {
    // A row y is in the box while y + 0.5 < bottom, that is y < PixelStart(bottom).
    const RECT r{PixelStart(box.left), std::max(PixelStart(box.top), rows.top), PixelStart(box.right),
                 std::min(PixelStart(box.bottom), rows.bottom)};
    // Region would turn a backward rectangle round; here it is empty.
    if (r.right <= r.left || r.bottom <= r.top) return Region();
    return Region(r);
}

void SplitOutline(const std::vector<Span>& shape, std::vector<Span>& outline, std::vector<Span>& interior) {
    std::map<LONG, Span> rows;
    // One span is kept for each y, so a shape with several spans in a row would lose all but the
    // last here.
    for (const Span& s : shape) rows[s.y] = s;
    for (const Span& s : shape) {
        auto above = rows.find(s.y - 1), below = rows.find(s.y + 1);
        LONG x0 = s.x0 + 1, x1 = s.x1 - 1;
        // A row lacking a neighbour is all outline. Shapes cut to the clip therefore need one more
        // row on either side, or the cut itself would show as a line.
        if (above == rows.end() || below == rows.end()) {
            x0 = s.x1;
            x1 = s.x1;
        } else {
            // A span [2, 10) between [4, 9) and [1, 11) has the interior [4, 9) and the outline
            // pieces [2, 4) and [9, 10).
            x0 = std::max({x0, above->second.x0, below->second.x0});
            x1 = std::min({x1, above->second.x1, below->second.x1});
        }
        if (x1 > x0) {
            interior.push_back({s.y, x0, x1});
            if (x0 > s.x0) outline.push_back({s.y, s.x0, x0});
            if (s.x1 > x1) outline.push_back({s.y, x1, s.x1});
        } else {
            outline.push_back(s);
        }
    }
}

std::vector<Span> DiscSpans(PointF centre, double diameter, RowRange rows) {
    std::vector<Span> spans;
    double r = diameter / 2;
    if (r <= 0) return spans;
    for (LONG y = std::max<LONG>(PixelStart(ClampScanCoordinate(centre.y - r)), rows.top); y + 0.5 < centre.y + r && y < rows.bottom; ++y) {
        double dy = y + 0.5 - centre.y;
        double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        LONG x0 = PixelStart(centre.x - half), x1 = PixelStart(centre.x + half);
        if (x1 > x0) spans.push_back({y, x0, x1});
    }
    return spans;
}

std::vector<PointF> EllipseArcPoints(PointF centre, double rx, double ry, double a0, double sweep) {
    // Clamped as a double: a huge or undefined radius must not overflow the count.
    const double wanted = std::fabs(sweep) * std::max(rx, ry) / 2;
    // About one step for every two pixels of arc: a full circle of radius 100 gets 314. An
    // undefined value fails both comparisons and gets 4.
    const int steps = wanted >= 2048 ? 2048 : wanted > 4 ? static_cast<int>(wanted) : 4;
    std::vector<PointF> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + sweep * i / steps;
        points.push_back({centre.x + rx * std::cos(a), centre.y - ry * std::sin(a)});
    }
    return points;
}

}  // namespace platform
