/*
 * Draws lines, polygons, box-shaped figures and single pixels on a device context. A drawing call
 * looks up the context and then takes one of two roads: while a path records, points become device
 * coordinates and go to the PathState; otherwise they become surface coordinates and are painted
 * through a Raster. Rectangles, rounded boxes, ellipses and the arc family share one request type
 * and BoxCall, which picks the road. Interiors are painted before outlines, so the pen ends up on
 * top. The current position lives in the context state in logical units and links MoveToEx,
 * LineTo, PolylineTo and ArcTo.
 */
#include "platform/gdi/LinesShapes.h"

#include "platform/gdi/Paths.h"
#include "platform/gdi/detail/BadParameter.h"
#include "platform/gdi/detail/PathState.h"
#include "platform/gdi/detail/Stroke.h"
#include "platform/gdi/detail/VectorRecording.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// One full turn in radians; angles in this code are brought into the range from 0 up to this
// value.
constexpr double kTwoPi = 2 * std::numbers::pi;
// More points than any real figure has: a guard against bad counts.
constexpr long long kMaxPoints = 1 << 24;

// Paths hold device coordinates, not surface ones. The point passes through the integer mapping
// first, so it is already rounded to a whole device unit when it is widened to double.
PointF DeviceF(const DeviceContext& dc, POINT logical) {
    POINT p = dc.state.mapping.ToDevice(logical);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The counterpart for direct drawing: ToSurface gives the positions that Raster works with, so
// these points must not be put into a path.
std::vector<POINT> SurfacePoints(const DeviceContext& dc, const POINT* points, std::size_t count) {
    std::vector<POINT> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(dc.ToSurface(points[i]));
    return out;
}

// Offers the stroke to the recorder first, then tries the thin-line painter, and falls back to the
// general stroker when that one returns false.
void DrawPolyline(DeviceContext& dc, const std::vector<POINT>& surfacePoints, bool closed) {
    Raster raster(dc);
    if (!raster.Drawable()) return;
    PenShape pen = PenShapeOf(raster);
    // The fast road writes pixels no sink would hear of, unless the sink has the line already.
    bool recorded = RecordStroke(raster, pen, {PixelFigure(surfacePoints, closed)});
    // The order of the tests matters: with a sink present and the stroke not recorded, the thin
    // painter must not run at all, so the whole condition is settled before it is called.
    if ((recorded || !raster.Sink()) && PaintThinPolyline(raster, pen, surfacePoints, closed)) return;
    PaintStroke(raster, pen, StrokePolyline(pen, surfacePoints, closed, raster.Clip().Bounds()));
}

// With startNew the first point opens a figure through MoveTo. Without it the first point is a
// LineTo, so the line goes on from wherever the path stands, which is what PolylineTo needs.
void RecordPolyline(DeviceContext& dc, PathState& path, const POINT* points, std::size_t count, bool startNew) {
    for (std::size_t i = 0; i < count; ++i) {
        PointF p = DeviceF(dc, points[i]);
        if (i == 0 && startNew) path.MoveTo(p);
        else path.LineTo(p);
    }
}

// Fills polygons (device points on the pixel grid) with the brush, then
// outlines each with the pen.
void DrawPolygons(DeviceContext& dc, const std::vector<std::vector<POINT>>& polygons) {
    Raster raster(dc);
    if (!raster.Drawable()) return;
    // The clip's bounds limit the rows that are scanned and the strokes that are built, so a huge
    // polygon costs no more than its visible part needs.
    RECT bounds = raster.Clip().Bounds();
    std::vector<std::vector<PointF>> shapes;
    std::vector<VectorFigure> fills, outlines;
    for (const auto& polygon : polygons) {
        std::vector<PointF> shape;
        for (POINT p : polygon) shape.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        fills.push_back(PointFigure(shape, true));
        outlines.push_back(PixelFigure(polygon, true));
        shapes.push_back(std::move(shape));
    }
    Paint brush = raster.BrushPaint();
    RecordFill(raster, brush, std::move(fills));
    // The polygons go into one span computation together, so the fill mode decides how they
    // overlap: in alternate mode a square inside a larger square leaves a hole. Filling them one
    // by one would lose that.
    raster.Fill(RegionFromSpans(PolygonSpans(shapes, dc.state.polyFillMode, {bounds.top, bounds.bottom})), brush);
    PenShape pen = PenShapeOf(raster);
    RecordStroke(raster, pen, std::move(outlines));
    // Outlines are stroked per polygon after the common fill, so a later polygon's interior cannot
    // cover an earlier one's outline.
    for (const auto& polygon : polygons) PaintStroke(raster, pen, StrokePolyline(pen, polygon, true, bounds));
}

enum class BoxShape { Rectangle, RoundRect, Ellipse, Arc, Pie, Chord };

// What the six box calls have in common. Coordinates stay logical here because recording and
// painting convert them differently. Members that a shape does not use are left zero by the
// callers.
struct BoxRequest {
    BoxShape shape;
    RECT logical;
    POINT cornerSize;  // logical, RoundRect
    POINT start;       // logical radial points, arcs
    POINT end;
};

// Angle of a point seen from the ellipse's centre, in the ellipse's own
// normalised space, counter-clockwise on screen, in [0, 2pi).
double AngleOf(PointF p, PointF centre, double rx, double ry) {
    // Dividing by the radii turns the ellipse into a unit circle, and y is negated because it
    // grows downwards. With centre (50,50), rx 50 and ry 25, the point (50,25) gives atan2(1, 0),
    // a quarter turn. The lower limit of 1e-9 keeps a flat box from dividing by zero.
    double a = std::atan2(-(p.y - centre.y) / std::max(ry, 1e-9), (p.x - centre.x) / std::max(rx, 1e-9));
    // atan2 returns negative angles for the lower half. The point (100,75) in the same ellipse
    // gives -pi/4, which becomes 7pi/4.
    return a < 0 ? a + kTwoPi : a;
}

// A counter-clockwise stretch of angles from start over extent. Left at its defaults it is the
// full turn.
struct Sweep {
    double start = 0;
    double extent = kTwoPi;
    // Measures the angle from the start of the sweep and wraps the difference into one turn, so a
    // sweep across zero works: start 3pi/2, extent pi and angle pi/4 give -5pi/4, wrapped to
    // 3pi/4, which is inside.
    bool Contains(double angle) const {
        double d = angle - start;
        while (d < 0) d += kTwoPi;
        while (d >= kTwoPi) d -= kTwoPi;
        // The small tolerance keeps points on the end ray inside despite rounding in the
        // trigonometry.
        return d <= extent + 1e-9;
    }
};

// Spans cut to the columns of a box, so per-pixel work stays on the surface.
std::vector<Span> ClipSpans(const std::vector<Span>& spans, const RECT& bounds) {
    std::vector<Span> out;
    out.reserve(spans.size());
    for (Span s : spans) {
        s.x0 = std::max(s.x0, bounds.left);
        s.x1 = std::min(s.x1, bounds.right);
        // The right end is exclusive. For bounds 0 to 100, a span from -5 to 10 becomes 0 to 10,
        // while one from 120 to 130 becomes 120 to 100 and is dropped by the first test.
        if (s.x1 > s.x0 && s.y >= bounds.top && s.y < bounds.bottom) out.push_back(s);
    }
    return out;
}

// Keeps the pixels of spans that pass a test.
template <class Keep>
std::vector<Span> Filter(const std::vector<Span>& spans, Keep keep) {
    std::vector<Span> out;
    for (const Span& s : spans)
        for (LONG x = s.x0; x < s.x1; ++x)
            if (keep(x, s.y)) {
                // Neighbouring kept pixels grow the last span rather than adding new ones: kept
                // columns 3, 4 and 6 of a row become 3 to 5 and 6 to 7. Only the last span is
                // looked at, so merging depends on pixels arriving left to right within a row.
                if (!out.empty() && out.back().y == s.y && out.back().x1 == x) ++out.back().x1;
                else out.push_back({s.y, x, x + 1});
            }
    return out;
}

// Builds the shape as continuous device points for the path; no pen, brush or clip is involved at
// this stage.
void RecordBoxShape(DeviceContext& dc, PathState& path, const BoxRequest& request) {
    PointF a = DeviceF(dc, {request.logical.left, request.logical.top});
    PointF b = DeviceF(dc, {request.logical.right, request.logical.bottom});
    // A mapping may flip an axis, so the corners are sorted first. Right and bottom then move in
    // by one, since those edges lie outside the shape: edges 10 and 20 give a line from 10 to 19.
    BoxF box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1};
    if (request.shape == BoxShape::Rectangle) {
        path.AddClosedFigure({{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}});
        return;
    }
    PointF centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    if (request.shape == BoxShape::Ellipse || request.shape == BoxShape::RoundRect) {
        if (request.shape == BoxShape::Ellipse) {
            path.AddClosedFigure(EllipseArcPoints(centre, rx, ry, 0, kTwoPi));
            return;
        }
        double cx = std::min(rx, std::abs(request.cornerSize.x) / 2.0);
        double cy = std::min(ry, std::abs(request.cornerSize.y) / 2.0);
        std::vector<PointF> outline;
        // Appends a quarter turn of the corner's ellipse, beginning at angle a0.
        auto corner = [&](double x, double y, double a0) {
            auto arc = EllipseArcPoints({x, y}, cx, cy, a0, std::numbers::pi / 2);
            outline.insert(outline.end(), arc.begin(), arc.end());
        };
        // The corners follow counter-clockwise from the right end of the top-right one, and each
        // arc starts a quarter turn after the last. The straight sides are not added separately:
        // they arise where the end of one arc is joined to the start of the next.
        corner(box.right - cx, box.top + cy, 0);
        corner(box.left + cx, box.top + cy, std::numbers::pi / 2);
        corner(box.left + cx, box.bottom - cy, std::numbers::pi);
        corner(box.right - cx, box.bottom - cy, 3 * std::numbers::pi / 2);
        path.AddClosedFigure(std::move(outline));
        return;
    }
    double s = AngleOf(DeviceF(dc, request.start), centre, rx, ry);
    double e = AngleOf(DeviceF(dc, request.end), centre, rx, ry);
    bool clockwise = dc.state.arcDirection == AD_CLOCKWISE;
    // Start at pi/2 and end at 0 span a quarter turn clockwise but three quarters
    // counter-clockwise. A result of zero or less gets a full turn added, so two equal rays give
    // the whole ellipse.
    double extent = clockwise ? s - e : e - s;
    if (extent <= 0) extent += kTwoPi;
    // The sign of the extent carries the direction, so the points run from the start ray to the
    // end ray either way and the path keeps the caller's direction.
    auto arc = EllipseArcPoints(centre, rx, ry, s, clockwise ? -extent : extent);
    // An arc stays an open line; the pie and the chord below become closed figures.
    if (request.shape == BoxShape::Arc) {
        path.MoveTo(arc.front());
        for (PointF p : arc) path.LineTo(p);
        return;
    }
    // With the centre after the arc's last point, closing the figure supplies both radii. A chord
    // adds nothing, as closing joins the arc's two ends directly.
    if (request.shape == BoxShape::Pie) arc.push_back(centre);
    path.AddClosedFigure(std::move(arc));
}

// A box's outline through continuous points: the corners of a rectangle, the
// quarters of a rounded one (corner radii rx, ry) or an ellipse (radii < 0).
VectorFigure BoxOutline(const BoxF& box, BoxShape shape, double rx, double ry) {
    // A box without width or height has no usable radii, so it is reduced to its four corner
    // points whatever the shape.
    if (shape == BoxShape::Rectangle || box.right <= box.left || box.bottom <= box.top)
        return {{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}, true};
    PointF centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    double halfX = (box.right - box.left) / 2, halfY = (box.bottom - box.top) / 2;
    // A negative radius is the caller's sign for an ellipse that takes up the whole box, not a
    // size.
    if (rx < 0) return {EllipseArcPoints(centre, halfX, halfY, 0, kTwoPi), true};
    // Radii are held to half the box so that opposite corners cannot overlap: a radius of 30 in a
    // box 40 wide becomes 20.
    double cx = std::min(rx, halfX), cy = std::min(ry, halfY);
    std::vector<PointF> outline;
    auto corner = [&](double x, double y, double a0) {
        auto arc = EllipseArcPoints({x, y}, cx, cy, a0, std::numbers::pi / 2);
        outline.insert(outline.end(), arc.begin(), arc.end());
    };
    // The corner order has to stay counter-clockwise, or the joining lines would cross the shape.
    corner(box.right - cx, box.top + cy, 0);
    corner(box.left + cx, box.top + cy, std::numbers::pi / 2);
    corner(box.left + cx, box.bottom - cy, std::numbers::pi);
    corner(box.right - cx, box.bottom - cy, 3 * std::numbers::pi / 2);
    return {std::move(outline), true};
}

// The line a box's pen runs along: through the centres of its edge pixels,
// or half the pen inside the box for an inside-frame pen.
BoxF PenCentreBox(const RECT& box, const PenShape& pen) {
    // For edges 10 and 20 a thin pen runs from 10.5 to 19.5, the middles of pixels 10 and 19. An
    // inside-frame pen 4 wide runs from 12 to 18, so its outer side touches the box's edge.
    double in = pen.insideFrame && !pen.thin ? pen.width / 2 : 0.5;
    return {box.left + in, box.top + in, box.right - in, box.bottom - in};
}

// What a box's brush covers: up to its pen's line (the pen goes over the
// rest), or the box without its right and bottom edges when it has no pen.
BoxF FilledBox(const RECT& box, const PenShape& pen) {
    // With a pen the fill meets the pen's centre line, so no gap can show between them. Without
    // one, edges 10 and 20 give a fill outline from 10 to 19.
    if (pen.visible) return PenCentreBox(box, pen);
    return {double(box.left), double(box.top), double(box.right - 1), double(box.bottom - 1)};
}

// Where a pen wider than a pixel runs around a box: centred on its edge, or
// inside it for PS_INSIDEFRAME.
BoxF FrameOuterBox(const PenShape& pen, const RECT& box) {
    // For edges 10 and 20 and a pen 3 wide, the outer box runs from 9 to 21, so the frame covers
    // pixels 9 to 11 and 18 to 20, centred on edge pixels 10 and 19. For an inside-frame pen it
    // stays at 10 to 20.
    const double w = pen.width;
    return pen.insideFrame ? BoxF{double(box.left), double(box.top), double(box.right), double(box.bottom)}
                           : BoxF{box.left + 0.5 - w / 2, box.top + 0.5 - w / 2, box.right - 0.5 + w / 2,
                                  box.bottom - 0.5 + w / 2};
}

// A rectangle's interior and its wide frame are rectangles themselves, so they
// go to the raster as regions at once rather than a row at a time.
void DrawSquareBox(Raster& raster, const PenShape& pen, const RECT& box, RowRange rows, const RECT& bounds) {
    // Handles a missing pen and a wide solid one. DrawBoxShape sends thin pens and wide dashed
    // ones elsewhere.
    const Region within(bounds);
    if (!pen.visible) {
        Region interior = BoxRegion({double(box.left), double(box.top), double(box.right - 1), double(box.bottom - 1)}, rows);
        // The row range limits the region only vertically and reaches slightly past the clip, so
        // the intersection is what cuts it to the bounds in both directions.
        interior.Intersect(within);
        raster.Fill(interior, raster.BrushPaint());
        return;
    }
    const BoxF outer = FrameOuterBox(pen, box);
    const double w = pen.width;
    // The inner edge lies one full pen width inside the outer edge on each side.
    Region interior = BoxRegion({outer.left + w, outer.top + w, outer.right - w, outer.bottom - w}, rows);
    Region ring = BoxRegion(outer, rows);
    // Taking the interior out of the outer box leaves just the frame, so the brush and the pen
    // cover separate pixels.
    ring.Subtract(interior);
    interior.Intersect(within);
    ring.Intersect(within);
    raster.Fill(interior, raster.BrushPaint());
    raster.Fill(ring, pen.ink);
}

// A pen wider than a pixel with dashes walks them along a shape's outline:
// the ring between the outline's outer and inner edges would be solid.
bool WideDashed(const PenShape& pen) { return pen.visible && !pen.thin && !pen.dashes.empty(); }

// The line a wide dashed pen runs along an arc's part of the ellipse through
// the centres of the box's edge pixels, with a pie's two radii or a chord's
// closing line (the stroke closes those figures).
std::vector<PointF> DashedArcLine(BoxShape shape, const BoxF& centreBox, const Sweep& sweep) {
    // The line is laid on the centre box rather than the outer one, because the stroker spreads
    // the pen's width to both sides of it.
    const PointF centre{(centreBox.left + centreBox.right) / 2, (centreBox.top + centreBox.bottom) / 2};
    std::vector<PointF> line = EllipseArcPoints(centre, (centreBox.right - centreBox.left) / 2,
                                                (centreBox.bottom - centreBox.top) / 2, sweep.start, sweep.extent);
    // The centre goes first, so the closed stroke runs centre, arc start, arc end and back to the
    // centre. For a chord the closing line joins the arc's ends; an arc is stroked open by the
    // caller.
    if (shape == BoxShape::Pie) line.insert(line.begin(), centre);
    return line;
}

// A wide dashed pen walks its dashes round the box's edge; the frame's ring
// above would draw it solid.
void DrawDashedSquareBox(Raster& raster, const PenShape& pen, const RECT& box, RowRange rows, const RECT& bounds) {
    const Region within(bounds);
    // The interior is worked out as for a solid frame, so the brush covers the same area whether
    // or not the pen has dashes.
    const BoxF outer = FrameOuterBox(pen, box);
    const double w = pen.width;
    Region interior = BoxRegion({outer.left + w, outer.top + w, outer.right - w, outer.bottom - w}, rows);
    interior.Intersect(within);
    raster.Fill(interior, raster.BrushPaint());
    const BoxF centre = PenCentreBox(box, pen);
    // The four corners form one closed line, clockwise from the top left; the closing flag
    // supplies the left side.
    const StrokePixels stroke = StrokePolylineF(
        pen, {{centre.left, centre.top}, {centre.right, centre.top}, {centre.right, centre.bottom}, {centre.left, centre.bottom}},
        true, bounds);
    Region ring = RegionFromSpans(stroke.ink);
    ring.Intersect(within);
    raster.Fill(ring, pen.ink);
}

// Paints a box shape in stages: rectangles with a simple frame leave early, then the outline and
// interior are computed as pixel spans, and finally they are painted whole or, for arcs, pies and
// chords, cut down to the sweep.
void DrawBoxShape(DeviceContext& dc, const BoxRequest& request) {
    Raster raster(dc);
    if (!raster.Drawable()) return;
    POINT a = dc.ToSurface({request.logical.left, request.logical.top});
    POINT b = dc.ToSurface({request.logical.right, request.logical.bottom});
    // Sorting the corners lets callers pass them in either order and allows for mappings that flip
    // an axis.
    RECT box = NormalizedRect({a.x, a.y, b.x, b.y});
    // The widths are taken in 64 bits because edges of -2000000000 and 2000000000 are 4000000000
    // apart, more than a LONG holds. An empty box paints nothing, yet BoxCall still reports
    // success.
    if (static_cast<long long>(box.right) - box.left < 1 || static_cast<long long>(box.bottom) - box.top < 1) return;
    RECT bounds = raster.Clip().Bounds();
    // The rows reach one past the clip above and below; ClipSpans and the region intersections
    // trim the surplus before painting.
    RowRange rows{bounds.top - 1, bounds.bottom + 1};
    PenShape pen = PenShapeOf(raster);
    // This test must precede the next one, which a wide dashed pen would also pass and then be
    // drawn as a solid frame.
    if (request.shape == BoxShape::Rectangle && WideDashed(pen)) {
        DrawDashedSquareBox(raster, pen, box, rows, bounds);
        return;
    }
    // A rectangle with a thin pen is the one kind that goes on to the span code below.
    if (request.shape == BoxShape::Rectangle && !(pen.visible && pen.thin)) {
        DrawSquareBox(raster, pen, box, rows, bounds);
        return;
    }

    // Radii of zero mean square corners, -1 means the whole box, and other values are half the
    // mapped corner size, so a corner size of 20 device units gives a radius of 10.
    double rx = 0, ry = 0;
    if (request.shape == BoxShape::RoundRect) {
        rx = dc.state.mapping.WidthToDevice(request.cornerSize.x) / 2.0;
        ry = dc.state.mapping.HeightToDevice(request.cornerSize.y) / 2.0;
    } else if (request.shape != BoxShape::Rectangle) {
        rx = ry = -1;  // the whole box
    }
    // Grows or shrinks the corner radii along with the box, so both edges of a wide frame stay
    // parallel: radius 10 and a pen 4 wide give 12 outside and 8 inside. A radius that would drop
    // below zero becomes a square corner. Whole-box shapes ignore grow and use half the box they
    // are given.
    auto spansOf = [&](BoxF f, double grow) {
        double x = rx < 0 ? (f.right - f.left) / 2 : std::max(0.0, rx + grow);
        double y = ry < 0 ? (f.bottom - f.top) / 2 : std::max(0.0, ry + grow);
        return RoundedBoxSpans(f, x, y, rows);
    };

    std::vector<Span> outline, interior;
    if (!pen.visible) {
        interior = spansOf({double(box.left), double(box.top), double(box.right - 1), double(box.bottom - 1)}, 0);
    } else if (pen.thin) {
        // A thin pen's outline is split off from the shape's own spans, so outline and interior
        // come from the same pixels and fit together.
        SplitOutline(spansOf({double(box.left), double(box.top), double(box.right), double(box.bottom)}, 0), outline,
                     interior);
    } else {
        double w = pen.width;
        BoxF outer = FrameOuterBox(pen, box);
        BoxF inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
        std::vector<Span> outerSpans = spansOf(outer, w / 2);
        interior = spansOf(inner, -w / 2);
        Region ring = RegionFromSpans(outerSpans);
        // The wide frame is what remains of the outer shape once the inner one is taken away.
        ring.Subtract(RegionFromSpans(interior));
        outline.clear();
        // The region's rectangles are broken into spans one row high, because ClipSpans and Filter
        // below work on spans.
        for (const RECT& r : ring.Rects())
            for (LONG y = r.top; y < r.bottom; ++y) outline.push_back({y, r.left, r.right});
    }

    outline = ClipSpans(outline, bounds);
    interior = ClipSpans(interior, bounds);
    bool angular = request.shape == BoxShape::Arc || request.shape == BoxShape::Pie || request.shape == BoxShape::Chord;
    if (!angular) {
        Paint brush = raster.BrushPaint();
        // The recorder gets the continuous outline while the raster gets pixel spans, so the two
        // describe the same fill in different forms.
        RecordFill(raster, brush, {BoxOutline(FilledBox(box, pen), request.shape, rx, ry)});
        raster.Fill(RegionFromSpans(interior), brush);
        if (!pen.visible) return;
        // The same centre line serves the recorder and, for a wide dashed pen, the stroker, which
        // then replaces the solid ring in outline.
        const VectorFigure penLine = BoxOutline(PenCentreBox(box, pen), request.shape, rx, ry);
        RecordStroke(raster, pen, {penLine});
        if (WideDashed(pen)) {
            PaintStroke(raster, pen, StrokePolylineF(pen, penLine.points, true, bounds));
            return;
        }
        raster.Fill(RegionFromSpans(outline), pen.ink);
        return;
    }

    // From here on the angles are measured on the surface, against the full box before any pen
    // width is added.
    PointF centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    double ex = (box.right - box.left) / 2.0, ey = (box.bottom - box.top) / 2.0;
    POINT s = dc.ToSurface(request.start), e = dc.ToSurface(request.end);
    Sweep sweep;
    sweep.start = AngleOf({double(s.x), double(s.y)}, centre, ex, ey);
    double endAngle = AngleOf({double(e.x), double(e.y)}, centre, ex, ey);
    // Going clockwise from start to end covers the same part as going counter-clockwise from end
    // to start, so after the swap the code below needs one direction only. Start pi/2 and end 0
    // become start 0 and extent pi/2.
    if (dc.state.arcDirection == AD_CLOCKWISE) std::swap(sweep.start, endAngle);
    sweep.extent = endAngle - sweep.start;
    // Equal rays give an extent of zero, which is read as the full ellipse.
    if (sweep.extent <= 0) sweep.extent += kTwoPi;
    // Tests a pixel by its centre, hence the added halves.
    auto inSweep = [&](LONG x, LONG y) { return sweep.Contains(AngleOf({x + 0.5, y + 0.5}, centre, ex, ey)); };
    // The caller's radial points need not lie on the ellipse; these are the places where their
    // rays cross it. In a box 100 by 50 at the origin, the radial point (200,25) gives angle 0 and
    // so (100,25).
    PointF startPoint{centre.x + ex * std::cos(sweep.start), centre.y - ey * std::sin(sweep.start)};
    PointF endPoint{centre.x + ex * std::cos(sweep.start + sweep.extent),
                    centre.y - ey * std::sin(sweep.start + sweep.extent)};

    std::vector<Span> fill;
    if (request.shape == BoxShape::Pie) {
        fill = Filter(interior, inSweep);
    } else if (request.shape == BoxShape::Chord) {
        // The side of the chord the arc bulges to.
        double mid = sweep.start + sweep.extent / 2;
        PointF bulge{centre.x + ex * std::cos(mid), centre.y - ey * std::sin(mid)};
        // A cross product whose sign tells on which side of the line from startPoint to endPoint a
        // position lies; on the line it is zero.
        auto side = [&](double x, double y) {
            return (endPoint.x - startPoint.x) * (y - startPoint.y) - (endPoint.y - startPoint.y) * (x - startPoint.x);
        };
        double bulgeSide = side(bulge.x, bulge.y);
        // A positive product means the pixel is on the same side as the middle of the arc. Zero is
        // kept too, so pixels on the chord itself belong to the fill.
        fill = Filter(interior, [&](LONG x, LONG y) { return side(x + 0.5, y + 0.5) * bulgeSide >= 0; });
    }
    if (request.shape != BoxShape::Arc) raster.Fill(RegionFromSpans(fill), raster.BrushPaint());
    if (!pen.visible) return;
    if (WideDashed(pen)) {
        PaintStroke(raster, pen, StrokePolylineF(pen, DashedArcLine(request.shape, PenCentreBox(box, pen), sweep),
                                                 request.shape != BoxShape::Arc, bounds));
        return;
    }
    StrokePixels lines;
    // The curve is the whole ellipse's outline reduced to the pixels within the sweep; the
    // straight edges are added afterwards.
    lines.ink = Filter(outline, inSweep);
    // Strokes one straight edge and adds its ink to the curve's, so that a single PaintStroke call
    // paints both.
    auto addLine = [&](PointF from, PointF to) {
        StrokePixels line = StrokePolylineF(pen, {from, to}, false, bounds);
        lines.ink.insert(lines.ink.end(), line.ink.begin(), line.ink.end());
    };
    if (request.shape == BoxShape::Pie) {
        addLine(centre, startPoint);
        addLine(centre, endPoint);
    } else if (request.shape == BoxShape::Chord) {
        addLine(startPoint, endPoint);
    }
    // The collected pixels are ink only, so a copy of the pen with its gap cleared is used for
    // them.
    PenShape solid = pen;
    solid.gap = {};
    PaintStroke(raster, solid, lines);
}

// The single point where box shapes choose between recording and painting. It fails only when the
// context lookup fails.
BOOL BoxCall(HDC hdc, const BoxRequest& request) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (PathState* path = RecordingPath(*dc)) RecordBoxShape(*dc, *path, request);
    else DrawBoxShape(*dc, request);
    return TRUE;
}

// Finds where the ray through a radial point meets the ellipse, in device units. For a box 100 by
// 50 at the origin, the point (50,-40) lies straight above the centre (50,25), so the result is
// (50,0).
PointF ArcEndPoint(const DeviceContext& dc, const RECT& logical, POINT radial) {
    POINT a = dc.state.mapping.ToDevice({logical.left, logical.top});
    POINT b = dc.state.mapping.ToDevice({logical.right, logical.bottom});
    RECT box = NormalizedRect({a.x, a.y, b.x, b.y});
    PointF centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    double angle = AngleOf(DeviceF(dc, radial), centre, rx, ry);
    return {centre.x + rx * std::cos(angle), centre.y - ry * std::sin(angle)};
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // The old position is handed out before it is overwritten; a null pointer means the caller
    // does not want it.
    if (previous) *previous = dc->state.currentPosition;
    dc->state.currentPosition = {x, y};
    // The stored position changes whether or not a path records, so it and the path move together.
    if (PathState* path = RecordingPath(*dc)) path->MoveTo(DeviceF(*dc, {x, y}));
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // The starting point must be saved before the position is replaced, or the line would have no
    // length.
    POINT from = dc->state.currentPosition;
    dc->state.currentPosition = {x, y};
    if (PathState* path = RecordingPath(*dc)) {
        path->LineTo(DeviceF(*dc, {x, y}));
        return TRUE;
    }
    DrawPolyline(*dc, {dc->ToSurface(from), dc->ToSurface({x, y})}, false);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // At least two points are needed, and the count is checked before it is converted to an
    // unsigned size. The current position is neither read nor changed by this call.
    if (!points || count < 2 || count > kMaxPoints) return BadParameter();
    if (PathState* path = RecordingPath(*dc)) {
        RecordPolyline(*dc, *path, points, static_cast<std::size_t>(count), true);
        return TRUE;
    }
    DrawPolyline(*dc, SurfacePoints(*dc, points, static_cast<std::size_t>(count)), false);
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (!points || count > kMaxPoints) return BadParameter();
    // No points is a success that leaves the position alone, but the null check comes first, so a
    // null pointer fails even with a count of zero.
    if (count == 0) return TRUE;
    if (PathState* path = RecordingPath(*dc)) {
        RecordPolyline(*dc, *path, points, count, false);
    } else {
        // Painting has to put the current position in front, so even one point gives a line. A
        // recording path has its own current point and does not need this.
        std::vector<POINT> all{dc->ToSurface(dc->state.currentPosition)};
        for (DWORD i = 0; i < count; ++i) all.push_back(dc->ToSurface(points[i]));
        DrawPolyline(*dc, all, false);
    }
    // The position is kept in logical units, so the caller's last point is stored as it came, not
    // its mapped form.
    dc->state.currentPosition = points[count - 1];
    return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (!points || !counts || polylines == 0) return BadParameter();
    // The counts are checked in full before anything is drawn, so a bad one late in the list
    // leaves no half-finished drawing. Stopping at the limit inside the loop also keeps the sum
    // small.
    long long total = 0;
    for (DWORD i = 0; i < polylines; ++i) {
        if (counts[i] < 2) return BadParameter();
        total += counts[i];
        if (total > kMaxPoints) return BadParameter();
    }
    const POINT* next = points;
    for (DWORD i = 0; i < polylines; ++i) {
        if (PathState* path = RecordingPath(*dc)) RecordPolyline(*dc, *path, next, counts[i], true);
        else DrawPolyline(*dc, SurfacePoints(*dc, next, counts[i]), false);
        // The points lie in one flat array: with counts 3 and 2 the first line takes points 0 to 2
        // and the second 3 and 4.
        next += counts[i];
    }
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (!points || !counts || polygons <= 0) return BadParameter();
    long long total = 0;
    // Two points are enough for a polygon here. As with polylines, validation ends before the
    // first point is read.
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2) return BadParameter();
        total += counts[i];
        if (total > kMaxPoints) return BadParameter();
    }
    std::vector<std::vector<POINT>> shapes;
    const POINT* next = points;
    for (int i = 0; i < polygons; ++i) {
        if (PathState* path = RecordingPath(*dc)) {
            std::vector<PointF> figure;
            for (int k = 0; k < counts[i]; ++k) figure.push_back(DeviceF(*dc, next[k]));
            path->AddClosedFigure(std::move(figure));
        } else {
            // Shapes are collected rather than painted at once, because DrawPolygons needs them
            // together to apply the fill mode across them.
            shapes.push_back(SurfacePoints(*dc, next, static_cast<std::size_t>(counts[i])));
        }
        next += counts[i];
    }
    // The list stays empty while a path records, so nothing is painted then.
    if (!shapes.empty()) DrawPolygons(*dc, shapes);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    // A list of one lets PolyPolygon do the checks, so a null pointer or a count below 2 fails
    // there.
    INT counts[1] = {count};
    return PolyPolygon(hdc, points, counts, 1);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return BoxCall(hdc, {BoxShape::Rectangle, {left, top, right, bottom}, {}, {}, {}});
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    // Width and height are the full size of the corner ellipse; they are halved into radii later.
    return BoxCall(hdc, {BoxShape::RoundRect, {left, top, right, bottom}, {width, height}, {}, {}});
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return BoxCall(hdc, {BoxShape::Ellipse, {left, top, right, bottom}, {}, {}, {}});
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return BoxCall(hdc, {BoxShape::Arc, {left, top, right, bottom}, {}, {xStart, yStart}, {xEnd, yEnd}});
}

BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    RECT logical{left, top, right, bottom};
    // Both ends are worked out from the caller's box and rays before LineTo changes the current
    // position.
    PointF start = ArcEndPoint(*dc, logical, {xStart, yStart});
    PointF end = ArcEndPoint(*dc, logical, {xEnd, yEnd});
    // LineTo expects logical units, so the device point is rounded and mapped back.
    POINT startLogical = dc->state.mapping.ToLogical({static_cast<LONG>(std::lround(start.x)), static_cast<LONG>(std::lround(start.y))});
    if (!LineTo(hdc, startLogical.x, startLogical.y)) return FALSE;
    if (!Arc(hdc, left, top, right, bottom, xStart, yStart, xEnd, yEnd)) return FALSE;
    // Arc does not touch the current position, so it is set here, last, to let a following LineTo
    // go on from the arc's end.
    dc->state.currentPosition =
        dc->state.mapping.ToLogical({static_cast<LONG>(std::lround(end.x)), static_cast<LONG>(std::lround(end.y))});
    return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return BoxCall(hdc, {BoxShape::Pie, {left, top, right, bottom}, {}, {xStart, yStart}, {xEnd, yEnd}});
}

BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return BoxCall(hdc, {BoxShape::Chord, {left, top, right, bottom}, {}, {xStart, yStart}, {xEnd, yEnd}});
}

// Writes straight to the surface even while a path records, and ignores pen and brush. The answer
// is read back from the surface, so it is the colour as stored rather than as asked for.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto dc = DcOrFail(hdc);
    if (!dc || !dc->Surface()) return CLR_INVALID;
    POINT p = dc->ToSurface({x, y});
    // The clip test stands before the write, so a position outside leaves both the surface and the
    // sink untouched.
    if (!dc->SurfaceClip().Contains(p.x, p.y)) return CLR_INVALID;
    dc->Surface()->Set(p.x, p.y, PixelFromColor(color));
    // The sink hears of the pixel as a region one pixel wide and high.
    if (dc->drawingSink) dc->drawingSink->Fill(Region(RECT{p.x, p.y, p.x + 1, p.y + 1}), PixelFromColor(color));
    return ColorFromPixel(dc->Surface()->Get(p.x, p.y));
}

// Success is judged by SetPixel's result, so a pixel outside the clip counts as a failure.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = DcOrFail(hdc);
    if (!dc || !dc->Surface()) return CLR_INVALID;
    POINT p = dc->ToSurface({x, y});
    // Reading obeys the clip as well: a pixel that exists on the surface but is clipped away gives
    // CLR_INVALID.
    if (!dc->SurfaceClip().Contains(p.x, p.y)) return CLR_INVALID;
    return ColorFromPixel(dc->Surface()->Get(p.x, p.y));
}

}  // namespace platform
