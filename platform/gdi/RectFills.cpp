/*
 * Fills, frames and inverts rectangles and regions directly on a DC's surface. Each call looks up
 * the DC and checks its arguments, converts the shape to surface coordinates, builds a paint and
 * hands both to a Raster. Arguments are checked before Raster::Drawable, so a bad brush or region
 * fails even where nothing would be drawn, while a DC that cannot be drawn on counts as success.
 * The raster operation comes from the call itself and not from the DC.
 */
#include "platform/gdi/RectFills.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/system/LastError.h"

namespace platform {
namespace {

// The calls that take a rectangle fail on a missing one as on a bad handle.
std::shared_ptr<DeviceContext> DcWithRectOrFail(HDC hdc, const RECT* rect) {
    auto dc = DcOrFail(hdc);
    if (dc && !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

// A region handle's pixels in surface coordinates (regions are logical
// units of an unscaled DC, device units otherwise, as the system has it).
Region SurfaceRegion(const DeviceContext& dc, const Region& region) {
    // Works on a copy, so the caller's region object stays as it was. The shift is where logical
    // (0, 0) lands on the surface; if that is (5, 7), columns 0 to 10 become 5 to 15. Sizes are
    // not scaled.
    Region out = region;
    POINT shift = dc.ToSurface({0, 0});
    out.Offset(shift.x, shift.y);
    return out;
}

// The brush as a paint in copy mode: these calls ignore the DC's ROP2.
bool BrushPaintOf(Raster& raster, HBRUSH brush, Paint& paint) {
    // Must come before the lookup, since a system colour index + 1 is not the handle of an object.
    // The resolved handle is also the one compared with DC_BRUSH, whose colour comes from the DC.
    brush = ResolveSysColorBrush(brush);
    auto object = LookupGdiObject(brush);
    if (!object || object->ObjectType() != OBJ_BRUSH) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    paint = raster.BrushPaint(object, brush == StockHandle(DC_BRUSH));
    paint.rop2 = R2_COPYPEN;
    return true;
}

// Takes the inner rectangle away from the outer one. A 10 by 10 rectangle with borders of 1 keeps
// 100 - 64 = 36 pixels. The borders lie inside r.
Region FrameRegion(const RECT& r, LONG w, LONG h) {
    Region frame(r);
    frame.Subtract(Region(RECT{r.left + w, r.top + h, r.right - w, r.bottom - h}));
    return frame;
}

// R2_NOT flips the destination and ignores the paint's colour, so none is set.
Paint Inverting() {
    Paint paint;
    paint.kind = Paint::Kind::Solid;
    paint.rop2 = R2_NOT;
    return paint;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = DcWithRectOrFail(hdc, rect);
    if (!dc) return FALSE;
    Raster raster(*dc);
    Paint paint;
    if (!BrushPaintOf(raster, brush, paint)) return FALSE;
    if (raster.Drawable()) raster.FillRect(dc->ToSurfaceRect(*rect), paint);
    return TRUE;
}

// The result is dropped, so a failure shows only in the last error.
void FillWithSysColor(HDC hdc, const RECT& rect, int colorIndex) { FillRect(hdc, &rect, GetSysColorBrush(colorIndex)); }

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = DcWithRectOrFail(hdc, rect);
    if (!dc) return FALSE;
    Raster raster(*dc);
    Paint paint;
    if (!BrushPaintOf(raster, brush, paint)) return FALSE;
    RECT r = dc->ToSurfaceRect(*rect);
    // The border is one logical unit thick but at least one pixel. If a unit maps to 3 pixels the
    // frame is 3 wide; if it rounds to 0 it is still 1.
    LONG w = std::max<LONG>(1, dc->state.mapping.WidthToDevice(1)), h = std::max<LONG>(1, dc->state.mapping.HeightToDevice(1));
    if (raster.Drawable() && !RectIsEmpty(r)) raster.Fill(FrameRegion(r, w, h), paint);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    auto dc = DcWithRectOrFail(hdc, rect);
    if (!dc) return FALSE;
    Raster raster(*dc);
    if (raster.Drawable()) raster.FillRect(dc->ToSurfaceRect(*rect), Inverting());
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    auto dc = DcWithRectOrFail(hdc, rect);
    if (!dc) return FALSE;
    Raster raster(*dc);
    RECT r = dc->ToSurfaceRect(*rect);
    // An empty rectangle has no frame and counts as success.
    if (!raster.Drawable() || RectIsEmpty(r)) return TRUE;
    // Every other pixel of the one-pixel frame, counted from the corner.
    std::vector<RECT> dots;
    // Counting from the corner makes the pattern move with the rectangle, so the same rectangle
    // gives the same dots each time. For {10, 20, 15, 23} the top and bottom rows get x = 10, 12
    // and 14, and the side pixels at y = 21 get none.
    auto dot = [&](LONG x, LONG y) {
        if (((x - r.left) + (y - r.top)) % 2 == 0) dots.push_back({x, y, x + 1, y + 1});
    };
    for (LONG x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A rectangle one pixel high has a single row, which must not be added twice; the column
        // test below does the same for a width of one.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners belong to the rows above, so the columns leave them out.
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    Paint invert;
    invert.kind = Paint::Kind::Solid;
    // XOR with white flips every colour bit, and a second XOR with the same dots brings the old
    // pixels back.
    invert.color = 0x00FFFFFF;
    invert.rop2 = R2_XORPEN;
    raster.Fill(Region::FromRects(dots), invert);
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    auto dc = DcOrFail(hdc);
    auto object = LookupGdiObjectAs<RegionObject>(region);
    if (!dc) return FALSE;
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Raster raster(*dc);
    Paint paint;
    if (!BrushPaintOf(raster, brush, paint)) return FALSE;
    if (raster.Drawable()) raster.Fill(SurfaceRegion(*dc, object->region), paint);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // Passes on the handle of the brush selected in the DC; FillRgn checks the region and the
    // brush.
    return FillRgn(hdc, region, static_cast<HBRUSH>(dc->state.brush.handle));
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
    auto dc = DcOrFail(hdc);
    auto object = LookupGdiObjectAs<RegionObject>(region);
    if (!dc) return FALSE;
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Raster raster(*dc);
    Paint paint;
    if (!BrushPaintOf(raster, brush, paint)) return FALSE;
    // The frame is what the region loses when shrunk by the widths.
    Region inner = object->region;
    // Each copy is shifted from the original region, not from the shrinking one. A pixel stays
    // inside only if the pixels width to its left and right are in the region as well. Columns 0
    // to 10 with width 2 meet -2 to 8 and 2 to 12, leaving 2 to 8, so the frame is 0 to 2 and 8 to
    // 10.
    for (LONG dx : {-width, width}) {
        Region moved = object->region;
        moved.Offset(dx, 0);
        inner.Intersect(moved);
    }
    // The same test upwards and downwards with height, applied to what the horizontal pass left.
    for (LONG dy : {-height, height}) {
        Region moved = object->region;
        moved.Offset(0, dy);
        inner.Intersect(moved);
    }
    Region frame = object->region;
    frame.Subtract(inner);
    if (raster.Drawable()) raster.Fill(SurfaceRegion(*dc, frame), paint);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
    auto dc = DcOrFail(hdc);
    auto object = LookupGdiObjectAs<RegionObject>(region);
    if (!dc) return FALSE;
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Raster raster(*dc);
    // Needs no brush, as the paint only flips what is there; inverting the same region again
    // restores it.
    if (raster.Drawable()) raster.Fill(SurfaceRegion(*dc, object->region), Inverting());
    return TRUE;
}

}  // namespace platform
