#pragma once
// Puts text into a device context's pixels: glyph coverage blended in the
// text colour, background cells and lines filled, all inside the context's
// clip (and any narrower rectangle the caller adds). Surface coordinates.

#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/gdi/detail/DrawingSink.h"
#include "platform/text/detail/CoverageMask.h"
#include "platform/text/detail/TextSink.h"

#include <vector>

namespace platform {

class TextPainter {
public:
    explicit TextPainter(DeviceContext& dc);

    // Draws only inside rect as well (ExtTextOut's ETO_CLIPPED, DrawText).
    void Restrict(const RECT& surfaceRect);

    void FillRect(const RECT& surfaceRect, COLORREF color);
    // Hard-edged: a pixel whose centre is inside is filled.
    void FillPolygon(const std::vector<PointF>& polygon, COLORREF color);
    // The mask's own position is taken relative to (x, y); `toSink`: the
    // drawing sink, if any, gets the blended pixels.
    void Blend(const CoverageMask& mask, int x, int y, COLORREF color, bool toSink = true);
    // The context's text sink, if it keeps text as text; and where text may go.
    TextSink* Sink() const { return sink_; }
    const std::vector<RECT>& ClipRects() const { return rects_; }

private:
    BitmapSurface* surface_ = nullptr;
    Region clip_;
    std::vector<RECT> rects_;
    TextSink* sink_ = nullptr;
    DrawingSink* drawing_ = nullptr;
};

}  // namespace platform
