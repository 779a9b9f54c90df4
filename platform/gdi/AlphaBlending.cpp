/*
 * Draws a source rectangle onto a destination device context, either blended by alpha or with one
 * key colour left out. Both entry points start with Prepare, which fills a Call with the two
 * contexts, the target geometry and the source rectangle, or sets the last error and ends the
 * call. They then open a Raster on the destination and give Transfer a function that computes each
 * result pixel. AlphaBlend tries whole rows through TransferRows first when nothing is scaled.
 */
#include "platform/gdi/AlphaBlending.h"

#include "platform/gdi/detail/BlitEngine.h"
#include "platform/system/LastError.h"

namespace platform {
namespace {

BOOL FailBlend(std::uint32_t code) {
    SetLastError(code);
    return FALSE;
}

// What Prepare hands back. The shared pointers keep both contexts alive until the drawing call
// returns.
struct Call {
    std::shared_ptr<DeviceContext> dest;
    std::shared_ptr<DeviceContext> source;
    BlitGeometry target;
    RECT sourceRect;
};

// The checks both calls share: live handles, positive sizes, a source
// rectangle that lies on the source surface.
bool Prepare(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
             int sourceWidth, int sourceHeight, Call& call) {
    call.dest = LookupDC(destination);
    call.source = LookupDC(source);
    if (!call.dest || !call.source || !call.source->Surface()) return FailBlend(ERROR_INVALID_HANDLE);
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return FailBlend(ERROR_INVALID_PARAMETER);
    POINT a = call.dest->ToSurface({x, y});
    // The far corner is summed in 64 bits, so x + width cannot overflow int before it is mapped.
    POINT b = call.dest->ToSurface({ClampCoordinate(static_cast<long long>(x) + width),
                                    ClampCoordinate(static_cast<long long>(y) + height)});
    POINT s = call.source->ToSurface({xSource, ySource});
    POINT t = call.source->ToSurface({ClampCoordinate(static_cast<long long>(xSource) + sourceWidth),
                                      ClampCoordinate(static_cast<long long>(ySource) + sourceHeight)});
    call.sourceRect = NormalizedRect({s.x, s.y, t.x, t.y});
    RECT bounds = call.source->Surface()->Bounds();
    if (call.sourceRect.left < 0 || call.sourceRect.top < 0 || call.sourceRect.right > bounds.right ||
        call.sourceRect.bottom > bounds.bottom)
        return FailBlend(ERROR_INVALID_PARAMETER);
    call.target = {a.x, a.y, static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y};
    return true;
}

}  // namespace

BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    Call call;
    if (!Prepare(destination, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, call))
        return FALSE;
    bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    // Checked before the empty-target exit, so a bad blend function fails even when there is
    // nothing to draw.
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || (perPixel && call.source->Surface()->BitCount() != 32))
        return FailBlend(ERROR_INVALID_PARAMETER);
    if (call.target.width == 0 || call.target.height == 0) return TRUE;
    Raster raster(*call.dest);
    if (!raster.Drawable()) return TRUE;
    unsigned constant = blend.SourceConstantAlpha;
    // Target sizes keep their sign: a width of -100 against a source 100 wide counts as stretched
    // and takes the per-pixel path.
    bool stretched = call.target.width != call.sourceRect.right - call.sourceRect.left ||
                     call.target.height != call.sourceRect.bottom - call.sourceRect.top;
    // A false result from TransferRows is no error; the per-pixel path below then does the
    // drawing.
    if (!stretched && TransferRows(raster, *call.source->Surface(), call.sourceRect, call.target, false,
                                   [&](Pixel* out, const Pixel* in, std::size_t count) {
                                       AlphaBlendRow(out, in, count, constant, perPixel);
                                   }))
        return TRUE;
    SourceColors colors;
    colors.monoUsesDcColors = false;
    BlitSource pixels(*call.source->Surface(), call.sourceRect, colors);
    // s and d are copies, so the row blender runs on a row of one pixel and the blended d is
    // returned.
    Transfer(raster, call.target, pixels, false, false, COLORONCOLOR, [&](Pixel s, Pixel d, LONG, LONG) {
        AlphaBlendRow(&d, &s, 1, constant, perPixel);
        return d;
    });
    return TRUE;
}

BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                    int sourceWidth, int sourceHeight, UINT transparent) {
    Call call;
    if (!Prepare(destination, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, call))
        return FALSE;
    if (call.target.width == 0 || call.target.height == 0 || sourceWidth == 0 || sourceHeight == 0) return TRUE;
    Raster raster(*call.dest);
    SourceColors colors;
    colors.text = PixelFromColor(call.dest->state.textColor);
    colors.background = PixelFromColor(call.dest->state.bkColor);
    BlitSource pixels(*call.source->Surface(), call.sourceRect, colors);
    // Only the three colour bytes form the key, reordered to pixel layout: 0x0000FF (red) becomes
    // 0xFF0000.
    Pixel key = PixelFromColor(transparent & 0x00FFFFFF);
    // The source's top byte is masked off before comparing, because the key's is zero. A match
    // keeps the destination pixel whole; other pixels are written with a zero top byte.
    Transfer(raster, call.target, pixels, false, false, COLORONCOLOR,
             [&](Pixel s, Pixel d, LONG, LONG) { return (s & 0x00FFFFFF) == key ? d : (s & 0x00FFFFFF); });
    return TRUE;
}

}  // namespace platform
