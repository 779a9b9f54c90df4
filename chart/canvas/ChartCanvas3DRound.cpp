// Ellipses, pie slices and ring sectors as the chart's own canvas draws
// them in 3D space.

#include "chart/canvas/ChartCanvas3D.h"

#include "chart/geometry/ChartGeometry.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/Paths.h"
#include "platform/system/Angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// These points make 63 segments: the last point is a full turn from the start, so the outline
// closes without an extra line.
constexpr int EllipsePoints = 64;
constexpr int PieSideDarkening = 32;

}  // namespace

void TChartCanvas3D::EllipseAtDepth(int x1, int y1, int x2, int y2, int z) {
    // Oblique before flat: suspending rotation keeps the oblique shift by depth.
    if (obliqueMode_) {
        TCanvas3D::EllipseAtDepth(x1, y1, x2, y2, z);
        return;
    }
    if (!active3D_) {
        // A GDI ellipse stops short of its right and bottom bounds, hence the extra pixel to reach
        // x2 and y2.
        Ellipse(x1, y1, x2 + 1, y2 + 1);
        return;
    }
    // Turned in space the ellipse is no longer one: its outline is projected.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const int rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    std::vector<TPoint> outline(EllipsePoints);
    outline[0] = ChartToScreen(cx, y2, z);
    for (int i = 1; i < EllipsePoints; ++i) {
        const double angle = i * 2 * std::numbers::pi / (EllipsePoints - 1);
        outline[static_cast<std::size_t>(i)] =
            ChartToScreenFloat(cx + rx * std::sin(angle), cy + ry * std::cos(angle), z);
    }
    // The inside is filled as a fan of triangles from the projected centre. The pen is cleared
    // meanwhile, or every spoke would be drawn; its style must be back before the outline test
    // below reads it.
    if (Brush().Style() != TBrushStyle::bsClear) {
        const TPenStyle penStyle = Pen().Style();
        Pen().SetStyle(TPenStyle::psClear);
        const TPoint centre = ChartToScreen(cx, cy, z);
        for (int i = 0; i + 1 < EllipsePoints; ++i) {
            const TPoint fan[3] = {centre, outline[static_cast<std::size_t>(i)], outline[static_cast<std::size_t>(i + 1)]};
            Polygon(fan, 3);
        }
        Pen().SetStyle(penStyle);
    }
    if (Pen().Style() != TPenStyle::psClear) Polyline(outline);
}

void TChartCanvas3D::ClipToBox(const TRect& r, int minZ, int maxZ) {
    if (active3D_)
        TCanvas3D::ClipToBox(r, minZ, maxZ);
    else
        ClipToRect(TRect{r.Left + 1, r.Top + 1, r.Right, r.Bottom - 1});
}

// Angles are in radians and run counterclockwise, which is why y is subtracted on a screen where
// it grows downwards. The hole is a percentage of each radius: xRadius 200 with holePercent 25
// gives a hole radius of 50.
void TChartCanvas3D::Donut(int centreX, int centreY, int xRadius, int yRadius, double startAngle, double endAngle,
                           double holePercent) {
    const double holeX = xRadius * holePercent / 100;
    const double holeY = yRadius * holePercent / 100;
    auto at = [&](double angle, double rx, double ry) {
        return TPoint{centreX + RoundToInt(std::cos(angle) * rx), centreY - RoundToInt(std::sin(angle) * ry)};
    };
    const TPoint outerStart = at(startAngle, xRadius, yRadius);
    const TPoint outerEnd = at(endAngle, xRadius, yRadius);
    const TPoint innerStart = at(startAngle, holeX, holeY);
    const TPoint innerEnd = at(endAngle, holeX, holeY);
    WithTools([&](platform::HDC dc) {
        platform::BeginPath(dc);
        // ArcTo first draws a line from the current position to the arc's start, so the position
        // is put there beforehand.
        platform::MoveToEx(dc, outerStart.X, outerStart.Y, nullptr);
        platform::ArcTo(dc, centreX - xRadius, centreY - yRadius, centreX + xRadius, centreY + yRadius, outerStart.X,
                        outerStart.Y, outerEnd.X, outerEnd.Y);
        if (innerEnd.X != innerStart.X || innerEnd.Y != innerStart.Y) {
            // The inner edge runs back from the end angle to the start angle, so the two arcs and
            // the closing line enclose the band between them. The direction is DC state and is set
            // back, since the outer arc counts on counterclockwise.
            platform::SetArcDirection(dc, platform::AD_CLOCKWISE);
            platform::ArcTo(dc, centreX - RoundToInt(holeX), centreY - RoundToInt(holeY), centreX + RoundToInt(holeX),
                            centreY + RoundToInt(holeY), innerEnd.X, innerEnd.Y, innerStart.X, innerStart.Y);
            platform::SetArcDirection(dc, platform::AD_COUNTERCLOCKWISE);
        }
        platform::CloseFigure(dc);
        platform::EndPath(dc);
        platform::StrokeAndFillPath(dc);
    });
}

// Parts are painted so that later ones may cover earlier ones: the hole's wall, the cut sides, the
// face at z1, then the outer rim. Changing this order would let hidden walls show over the face.
void TChartCanvas3D::PieSliceAtDepth(int centreX, int centreY, int xRadius, int yRadius, int z0, int z1,
                                     double startAngle, double endAngle, bool darkSides, bool drawSides,
                                     int donutPercent, TCustomChartGradient* gradient) {
    // An infinite or undefined angle would give no usable point count or step.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    // Capped before rounding: a wide span must not wrap the point count.
    const double degrees = platform::RadiansToDegrees(std::abs(endAngle - startAngle));
    // Roughly one point per two degrees, from 2 up to 96. A quarter turn gives 45 + 2 = 47 points,
    // and a full one is capped at 94 + 2 = 96. The minimum of 2 keeps the divisor in step from
    // being zero.
    const int count = RoundToInt(std::min(94.0, degrees / 2)) + 2;
    const double step = (endAngle - startAngle) / (count - 1);
    const bool donut = donutPercent > 0;
    std::vector<TPoint> front(static_cast<std::size_t>(count)), back(front.size());
    std::vector<TPoint> innerFront, innerBack;
    if (donut) {
        innerFront.resize(front.size());
        innerBack.resize(front.size());
    }
    // All lists use the same angle at the same index; the walls and sides below depend on that to
    // join matching points at both depths.
    for (std::size_t i = 0; i < front.size(); ++i) {
        const double angle = startAngle + static_cast<double>(i) * step;
        const double c = std::cos(angle), s = std::sin(angle);
        front[i] = ChartToScreenFloat(centreX + xRadius * c, centreY - yRadius * s, z1);
        back[i] = ChartToScreenFloat(centreX + xRadius * c, centreY - yRadius * s, z0);
        if (donut) {
            const double f = donutPercent / 100.0;
            innerFront[i] = ChartToScreenFloat(centreX + xRadius * f * c, centreY - yRadius * f * s, z1);
            innerBack[i] = ChartToScreenFloat(centreX + xRadius * f * c, centreY - yRadius * f * s, z0);
        }
    }
    const TPoint centreFront = ChartToScreen(centreX, centreY, z1);
    const TPoint centreBack = ChartToScreen(centreX, centreY, z0);
    // The face colour is read before any darkening, and every darkened part starts from it, so the
    // shade does not build up from wall to wall.
    const TColor face = FaceColor();
    auto darken = [&] {
        if (darkSides) DarkenBrush(face, PieSideDarkening);
    };
    // A wall between the same run of points at both depths.
    auto wall = [&](const std::vector<TPoint>& atFront, const std::vector<TPoint>& atBack, std::size_t first,
                    std::size_t last, bool withGradient) {
        std::vector<TPoint> p(atFront.begin() + static_cast<std::ptrdiff_t>(first),
                              atFront.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        // The back points are added in reverse so the polygon goes round the wall instead of
        // crossing itself. Testing before the decrement lets the unsigned index reach 0: for first
        // = 0 and last = 2 it adds back points 2, 1, 0.
        for (std::size_t i = last + 1; i-- > first;) p.push_back(atBack[i]);
        if (withGradient && gradient)
            FillPolygonGradient(p.data(), static_cast<int>(p.size()), *gradient);
        else
            Polygon(p.data(), static_cast<int>(p.size()));
    };

    const std::size_t last = front.size() - 1;
    if (donut) {
        darken();
        wall(innerFront, innerBack, 0, last, false);
    }
    if (drawSides) {
        auto side = [&](std::size_t i) {
            // The cut side starts at the centre in a full pie and at the hole's edge in a ring.
            const TPoint p[4] = {donut ? innerFront[i] : centreFront, front[i], back[i],
                                 donut ? innerBack[i] : centreBack};
            darken();
            Polygon(p, 4);
        };
        // The end side is drawn only if its outer front point lies left of xOffset_, the start
        // side only if it lies right of it. A point exactly on xOffset_ draws neither.
        if (front[last].X < xOffset_) side(last);
        if (front[0].X > xOffset_) side(0);
    }

    // This undoes the darkening for the face. A solid brush carries the colour itself, while other
    // styles take it as their background colour.
    if (Brush().Style() == TBrushStyle::bsSolid)
        Brush().SetColor(face);
    else
        AssignBackColor(face);
    std::vector<TPoint> facePoints;
    // A ring's face goes back along the hole and then forward along the outside. With 47 points
    // per edge that makes 94, against 48 for a pie with its single centre point.
    if (donut)
        facePoints.assign(innerFront.rbegin(), innerFront.rend());
    else
        facePoints.push_back(centreFront);
    facePoints.insert(facePoints.end(), front.begin(), front.end());
    if (gradient)
        FillPolygonGradient(facePoints.data(), static_cast<int>(facePoints.size()), *gradient);
    else
        Polygon(facePoints.data(), static_cast<int>(facePoints.size()));

    // The rim facing the viewer: where the points run to the right. Points
    // rounded to the same column do not break a run, or near the rim's
    // leftmost and rightmost points it would fall apart into slivers.
    auto rises = [&](std::size_t i) { return front[i + 1].X > front[i].X; };
    // A run starts on a strict rise but continues over equal columns. For columns 5, 3, 3, 4, 4,
    // 6, 5 it starts at index 2 and ends at index 5.
    auto holds = [&](std::size_t i) { return front[i + 1].X >= front[i].X; };
    std::size_t first = 0;
    while (first < last && !rises(first)) ++first;
    std::size_t end = first;
    while (end < last && holds(end)) ++end;
    if (first < last) {
        darken();
        wall(front, back, first, end, true);
    }
    // A wide slice can face the viewer at both ends with a hidden stretch between, so a second run
    // is sought backwards from the last point. The first run ended where holds(end) was false,
    // which stops this search at end + 1 at the latest.
    if (end < last && rises(last - 1)) {
        std::size_t start = last;
        while (holds(start - 1)) --start;
        darken();
        wall(front, back, start, last, true);
    }
}
