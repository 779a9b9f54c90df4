#pragma once
// Drawing kept as drawing: a device context with a sink (a printer page kept
// as a document) still paints every call into its pixels, and also hands
// the sink what the call drew, in surface coordinates and in call order:
// a shape in a solid colour as its outline, a solid fill as its rectangles,
// and anything else (raster operations, bitmaps, patterns, gradients) as the
// pixels it left, read back once the call has painted them.

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/detail/PointF.h"

#include <vector>

namespace platform {

struct VectorFigure {
    std::vector<PointF> points;
    bool closed = false;
};

// Figures filled by a rule or stroked by a pen, never both.
struct VectorShape {
    std::vector<VectorFigure> figures;
    Pixel color = 0;
    bool stroke = false;
    // A fill's rule: ALTERNATE or WINDING.
    int fillMode = 0;
    // A stroke's pen: width in surface pixels, PS_ENDCAP_*, PS_JOIN_*, and
    // on/off dash lengths in pixels (empty: solid).
    double width = 1;
    int endCap = 0;
    int join = 0;
    std::vector<double> dashes;
    // Surface rectangles the shape may touch.
    std::vector<RECT> clip;
};

class DrawingSink {
public:
    virtual ~DrawingSink() = default;
    virtual void Shape(VectorShape shape) = 0;
    // Pixels (already clipped) filled with one colour.
    virtual void Fill(const Region& pixels, Pixel color) = 0;
    // Pixels (already clipped) the call has just painted some other way.
    virtual void Painted(const BitmapSurface& surface, const Region& pixels) = 0;
};

}  // namespace platform
