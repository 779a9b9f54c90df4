/*
 * Turns the outlines of shape calls into VectorShapes carrying the raster's current clip and hands
 * them to its sink. Strokes and fills take the same path: clear quiet, stop if there is no sink or
 * nothing to paint, test whether the paint can go as a vector, and set quiet to that answer.
 */
#include "platform/gdi/detail/VectorRecording.h"

#include "platform/gdi/PensBrushes.h"

namespace platform {
namespace {

// Pixel (3, 7) spans 3 to 4 across and 7 to 8 down, so its centre is (3.5, 7.5).
constexpr double kPixelCentre = 0.5;

VectorShape ShapeFor(const Raster& raster, std::vector<VectorFigure> figures, Pixel color) {
    VectorShape shape;
    shape.figures = std::move(figures);
    shape.color = color;
    shape.clip = raster.Clip().Rects();
    return shape;
}

}  // namespace

VectorFigure PixelFigure(const std::vector<POINT>& points, bool closed) {
    VectorFigure figure;
    figure.closed = closed;
    figure.points.reserve(points.size());
    for (POINT p : points) figure.points.push_back({p.x + kPixelCentre, p.y + kPixelCentre});
    return figure;
}

VectorFigure PointFigure(const std::vector<PointF>& points, bool closed) { return {points, closed}; }

bool RecordStroke(Raster& raster, const PenShape& pen, std::vector<VectorFigure> figures) {
    // Cleared before the early returns, so that quiet left on by an earlier call does not carry
    // over into this one.
    raster.Quiet(false);
    if (!raster.Sink() || !pen.visible) return false;
    // A shape carries one colour, so a dashed pen goes as a shape only if its gaps paint nothing.
    bool vector = Raster::VectorPaint(pen.ink) && (pen.dashes.empty() || pen.gap.kind == Paint::Kind::None);
    raster.Quiet(vector);
    if (!vector) return false;
    VectorShape shape = ShapeFor(raster, std::move(figures), pen.ink.color);
    shape.stroke = true;
    shape.width = pen.width;
    // A one-pixel line ends where its last pixel begins, and turns on the pixel.
    shape.endCap = pen.thin ? PS_ENDCAP_FLAT : pen.endCap;
    shape.join = pen.thin ? PS_JOIN_MITER : pen.join;
    shape.dashes = pen.dashes;
    raster.Sink()->Shape(std::move(shape));
    return true;
}

bool RecordFill(Raster& raster, const Paint& brush, std::vector<VectorFigure> figures) {
    raster.Quiet(false);
    if (!raster.Sink() || brush.kind == Paint::Kind::None) return false;
    bool vector = Raster::VectorPaint(brush);
    raster.Quiet(vector);
    if (!vector) return false;
    VectorShape shape = ShapeFor(raster, std::move(figures), brush.color);
    shape.fillMode = raster.Dc().state.polyFillMode;
    raster.Sink()->Shape(std::move(shape));
    return true;
}

}  // namespace platform
