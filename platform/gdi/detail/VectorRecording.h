#pragma once
// What the shape calls hand a drawing sink: outlines through pixel centres
// for pens, the calls' own vertices for fills. A call that records its
// shape keeps painting its pixels, but quietly, so the sink does not get
// the same drawing twice; a pen or brush the sink cannot take as a shape
// (raster operations, hatches, patterns, opaque dash gaps) is left to the
// raster, whose fills the sink then takes as pixels.

#include "platform/gdi/detail/Stroke.h"

#include <vector>

namespace platform {

// A polyline of surface pixels as the line through their centres.
VectorFigure PixelFigure(const std::vector<POINT>& points, bool closed);
VectorFigure PointFigure(const std::vector<PointF>& points, bool closed);

// Hands the sink the figures stroked by the pen when it can take them;
// true when it did. Either way the raster is left quiet only if so.
bool RecordStroke(Raster& raster, const PenShape& pen, std::vector<VectorFigure> figures);
// The same for figures filled by the brush by the DC's fill rule.
bool RecordFill(Raster& raster, const Paint& brush, std::vector<VectorFigure> figures);

}  // namespace platform
