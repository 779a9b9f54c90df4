/*
 * Turns a drawing call's pixel set into writes on the context's surface. PenPaint, BrushPaint and
 * SolidPaint read the context's state into a Paint; Fill clips the region, asks the Paint for each
 * pixel's source colour where no shorter route exists, and mixes it with what is there. A drawing
 * sink, if present, hears of the result after the pixels are written, either as a plain colour
 * fill or as painted pixels. Code that writes to the surface itself reports through Touched
 * instead.
 */
#include "platform/gdi/detail/Raster.h"

#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/detail/RasterOps.h"

#include <pixman.h>

#include <algorithm>

namespace platform {
namespace {

// Solid 32-bit rows through pixman's fill, which writes whole vectors.
void FillRows(BitmapSurface& surface, const RECT& r, Pixel color) {
    // pixman counts the stride in 32-bit words, not bytes.
    const int stride = static_cast<int>(surface.Stride() / 4);
    const int width = static_cast<int>(r.right - r.left);
    // Top-down rows follow each other from Bits(), so one call covers the rectangle. Otherwise
    // Row(y) locates each row, which is then filled as a one-row image at y 0.
    if (surface.TopDown()) {
        pixman_fill(reinterpret_cast<std::uint32_t*>(surface.Bits()), stride, 32, static_cast<int>(r.left),
                    static_cast<int>(r.top), width, static_cast<int>(r.bottom - r.top), color);
        return;
    }
    for (LONG y = r.top; y < r.bottom; ++y)
        pixman_fill(reinterpret_cast<std::uint32_t*>(surface.Row(y)), stride, 32, static_cast<int>(r.left), 0, width,
                    1, color);
}

// The % operator keeps the sign of the value, so -3 % 8 is -3; adding the divisor gives 5 and lets
// a tile continue unbroken left of and above its origin. The divisor must be positive.
LONG Mod(LONG value, LONG divisor) {
    LONG r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Works on an 8 by 8 tile: forward is the diagonal where px equals py, backward the one where they
// add up to 7, such as (2, 5). The default case draws both diagonals.
bool HatchInk(int hatch, LONG x, LONG y) {
    LONG px = Mod(x, 8), py = Mod(y, 8);
    bool horizontal = py == 4, vertical = px == 4;
    bool forward = Mod(px - py, 8) == 0, backward = Mod(px + py, 8) == 7;
    switch (hatch) {
        case HS_HORIZONTAL: return horizontal;
        case HS_VERTICAL: return vertical;
        case HS_FDIAGONAL: return forward;
        case HS_BDIAGONAL: return backward;
        case HS_CROSS: return horizontal || vertical;
        default: return forward || backward;
    }
}

}  // namespace

Pixel SurfaceColor(COLORREF color) { return PixelFromColor(color); }

bool Paint::SourceAt(LONG x, LONG y, Pixel& out) const {
    switch (kind) {
        case Kind::Solid: out = color; return true;
        case Kind::Hatch:
            if (HatchInk(hatch, x - origin.x, y - origin.y)) {
                out = color;
                return true;
            }
            // The colour is stored even when the result is false, so a caller must go by the
            // return value and not by out.
            out = background;
            return opaqueBackground;
        case Kind::Pattern: {
            LONG px = Mod(x - origin.x, pattern->Width()), py = Mod(y - origin.y, pattern->Height());
            // A 1-bit pattern takes the two colours held in the paint, while deeper ones give
            // their own colour with the top byte cleared.
            if (pattern->BitCount() == 1) out = pattern->IndexAt(px, py) ? patternBack : patternText;
            else out = pattern->Get(px, py) & 0x00FFFFFF;
            return true;
        }
        default: return false;
    }
}

// A row that repeats the one above it (a rectangle's sides, a frame's
// strips) grows that row's rectangles down instead of adding its own, so a
// tall shape reaches the region as a few bands rather than one per row.
Region RegionFromSpans(const std::vector<Span>& spans) {
    std::vector<RECT> rects;
    std::size_t previousRow = 0, previousCount = 0;
    // Handles one run of equal y at a time, so spans of a row are compared together only if they
    // are adjacent in the list.
    for (std::size_t i = 0; i < spans.size();) {
        std::size_t end = i;
        while (end < spans.size() && spans[end].y == spans[i].y) ++end;
        const std::size_t rowStart = rects.size();
        for (std::size_t k = i; k < end; ++k)
            if (spans[k].x1 > spans[k].x0) rects.push_back({spans[k].x0, spans[k].y, spans[k].x1, spans[k].y + 1});
        const std::size_t count = rects.size() - rowStart;
        // The count test comes first because it fails for the first row, when there is no earlier
        // row to index. The bottom test keeps rows apart when a gap lies between them.
        const bool repeats = count > 0 && count == previousCount && rects[previousRow].bottom == spans[i].y &&
                             std::equal(rects.begin() + static_cast<std::ptrdiff_t>(rowStart), rects.end(),
                                        rects.begin() + static_cast<std::ptrdiff_t>(previousRow),
                                        [](const RECT& a, const RECT& b) { return a.left == b.left && a.right == b.right; });
        // With spans [2, 5) at y 0 and y 1, the second rectangle is dropped and the first grows to
        // bottom 2. previousRow stays put, so a third equal row extends the same band.
        if (repeats) {
            rects.resize(rowStart);
            for (std::size_t k = previousRow; k < rowStart; ++k) ++rects[k].bottom;
        } else if (count > 0) {
            previousRow = rowStart;
            previousCount = count;
        }
        i = end;
    }
    return Region::FromRects(rects);
}

// The surface pointer and clip are taken once, so a later change of bitmap, origin or clip in the
// context is not seen. The context and its surface must outlive this object.
Raster::Raster(DeviceContext& dc)
    : dc_(dc), surface_(dc.Surface().get()), clip_(dc.SurfaceClip()), sink_(dc.drawingSink.get()) {}

// Other mixes may depend on the pixels underneath and other kinds vary from pixel to pixel, so one
// colour cannot describe them.
bool Raster::VectorPaint(const Paint& paint) {
    return paint.kind == Paint::Kind::Solid && paint.rop2 == R2_COPYPEN;
}

void Raster::Touched(const RECT& surfaceRect) {
    if (sink_) Touched(Region(NormalizedRect(surfaceRect)));
}

void Raster::Touched(const Region& surfacePixels) {
    if (!sink_ || !surface_) return;
    Region area = surfacePixels;
    area.Intersect(clip_);
    if (!area.IsEmpty()) sink_->Painted(*surface_, area);
}

void Raster::FillRect(const RECT& rect, const Paint& paint) { Fill(Region(rect), paint); }

// Clips before painting, so both the writes and the report to the sink cover the same area. Solid
// colours on 32-bit surfaces avoid the per-pixel calls: a plain copy fills whole rectangles, and
// other mixes work directly on the row.
void Raster::Fill(const Region& pixels, const Paint& paint) {
    if (!surface_ || paint.kind == Paint::Kind::None) return;
    Region area = pixels;
    area.Intersect(clip_);
    bool fast32 = surface_->BitCount() == 32 && paint.kind == Paint::Kind::Solid;
    for (const RECT& r : area.Rects()) {
        if (fast32 && paint.rop2 == R2_COPYPEN) {
            FillRows(*surface_, r, paint.color);
            continue;
        }
        for (LONG y = r.top; y < r.bottom; ++y) {
            if (fast32) {
                Pixel* row = surface_->Row32(y);
                for (LONG x = r.left; x < r.right; ++x) row[x] = MixRop2(paint.rop2, paint.color, row[x]);
                continue;
            }
            for (LONG x = r.left; x < r.right; ++x) {
                Pixel source = 0;
                // A gap in a transparent hatch must skip the mix as well, since mixing in source 0
                // could still change the pixel.
                if (!paint.SourceAt(x, y, source)) continue;
                surface_->Set(x, y, MixRop2(paint.rop2, source, surface_->Get(x, y)));
            }
        }
    }
    // Has to follow the loops, because Painted is given the surface to read the finished pixels
    // from.
    if (!sink_ || quiet_ || area.IsEmpty()) return;
    if (VectorPaint(paint)) sink_->Fill(area, paint.color);
    else sink_->Painted(*surface_, area);
}

Paint Raster::SolidPaint(COLORREF color) const {
    Paint paint;
    paint.kind = Paint::Kind::Solid;
    paint.color = SurfaceColor(color);
    paint.rop2 = dc_.state.rop2;
    return paint;
}

// With no pen or a null pen the paint's kind stays None, and Fill then returns without drawing.
Paint Raster::PenPaint() const {
    auto pen = std::dynamic_pointer_cast<PenObject>(dc_.state.pen.object);
    if (!pen || pen->Style() == PS_NULL) return {};
    // The stock DC pen is recognised by its handle, and its colour comes from the context instead
    // of the pen object.
    bool dcPen = dc_.state.pen.handle == StockHandle(DC_PEN);
    return SolidPaint(dcPen ? dc_.state.dcPenColor : pen->Color());
}

Paint Raster::BrushPaint() const {
    return BrushPaint(dc_.state.brush.object, dc_.state.brush.handle == StockHandle(DC_BRUSH));
}

Paint Raster::BrushPaint(const std::shared_ptr<GdiObject>& object, bool isDcBrush) const {
    auto brush = std::dynamic_pointer_cast<BrushObject>(object);
    if (!brush) return {};
    Paint paint;
    paint.rop2 = dc_.state.rop2;
    // SourceAt receives surface coordinates, so the origin is moved there too: brush origin (3, 0)
    // in a context at (100, 50) starts the tile at (103, 50).
    paint.origin = {dc_.state.brushOrigin.x + dc_.origin.x, dc_.state.brushOrigin.y + dc_.origin.y};
    switch (brush->Style()) {
        case BS_SOLID:
            paint.kind = Paint::Kind::Solid;
            paint.color = SurfaceColor(isDcBrush ? dc_.state.dcBrushColor : brush->Color());
            break;
        case BS_HATCHED:
            paint.kind = Paint::Kind::Hatch;
            paint.hatch = brush->Hatch();
            paint.color = SurfaceColor(brush->Color());
            paint.background = SurfaceColor(dc_.state.bkColor);
            paint.opaqueBackground = dc_.state.bkMode == OPAQUE;
            break;
        case BS_PATTERN:
            paint.kind = Paint::Kind::Pattern;
            // A bare pointer that does not keep the bitmap alive, so the paint must not be used
            // after the brush has let go of its pattern.
            paint.pattern = brush->Pattern().get();
            paint.patternText = SurfaceColor(dc_.state.textColor);
            paint.patternBack = SurfaceColor(dc_.state.bkColor);
            break;
        // Other styles leave the kind at None and so paint nothing.
        default: break;
    }
    return paint;
}

}  // namespace platform
