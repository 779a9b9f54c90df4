/*
 * Pixels are moved between device contexts, or from DIB rows in memory, under a ternary raster
 * operation. The entry points check handles and sizes, turn logical coordinates into surface
 * pixels and pass signed rectangles on, a negative size meaning a mirrored one. Transfers between
 * device contexts and plain pattern fills meet in Blit, which picks a sourceless loop, a
 * row-at-a-time path or a per-pixel transfer. DIB calls first copy the caller's rows into a
 * temporary BitmapSurface and then draw it through DibToDevice. The destination's clip, brush,
 * colours and stretch mode come from its DeviceContext.
 */
#include "platform/gdi/Blits.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/detail/BadParameter.h"
#include "platform/gdi/detail/BlitEngine.h"
#include "platform/gdi/detail/RasterOps.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Both constants are the operation byte, bits 16 to 23, of the full codes: PATCOPY is 0x00F00021
// and SRCCOPY is 0x00CC0020. They are compared with what RopCode extracts, not with the DWORD a
// caller passes.
constexpr unsigned kPatCopy = 0xF0;
constexpr unsigned kSourceCopy = 0xCC;

// A logical rectangle given by corner and size, in surface pixels; the size
// keeps its sign (a mirrored request stays mirrored).
BlitGeometry SurfaceGeometry(const DeviceContext& dc, int x, int y, long long width, long long height) {
    // Both corners are mapped and then subtracted, so scaling and a flipped axis show up in the
    // size. The far corner is added in 64 bits and clamped, because x + width may not fit an int.
    POINT a = dc.ToSurface({x, y});
    POINT b = dc.ToSurface({ClampCoordinate(x + width), ClampCoordinate(y + height)});
    return {a.x, a.y, static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y};
}

// Puts the sides in order: x 10 with width -4 gives left 6 and right 10. The sign is lost here, so
// mirroring has to be worked out from the geometry itself.
RECT NormalRect(const BlitGeometry& g) {
    long long left = std::min(g.x, g.x + g.width), top = std::min(g.y, g.y + g.height);
    return {ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(left + std::llabs(g.width)),
            ClampCoordinate(top + std::llabs(g.height))};
}

// Text and background colours come from the destination, while the background that a colour source
// is matched against comes from the source DC. With no source DC, as for DIBs, sourceBackground
// keeps its default.
SourceColors ColorsFor(const DeviceContext& dest, const DeviceContext* source) {
    SourceColors colors;
    colors.text = PixelFromColor(dest.state.textColor);
    colors.background = PixelFromColor(dest.state.bkColor);
    colors.toMono = dest.Surface() && dest.Surface()->BitCount() == 1;
    if (source) colors.sourceBackground = PixelFromColor(source->state.bkColor);
    return colors;
}

// Unstretched blits between 32-bit surfaces go a row at a time where the
// pattern, if the operation uses one, is the same for every pixel.
bool RowsTransfer(Raster& raster, const BitmapSurface& from, const RECT& sourceRect, const BlitGeometry& target,
                  unsigned code, const Paint& pattern) {
    // A plain copy needs neither the old destination pixels nor the brush, so it is taken before
    // the pattern is looked at.
    if (code == kSourceCopy)
        return TransferRows(raster, from, sourceRect, target, true, [](Pixel* out, const Pixel* in, std::size_t count) {
            // memmove rather than memcpy, since source and destination may be the same surface
            // with overlapping rows.
            std::memmove(out, in, count * sizeof(Pixel));
        });
    bool solid = pattern.kind == Paint::Kind::Solid;
    // The minterms below hold one pattern colour for the whole blit. A brush that varies by pixel
    // cannot be folded into them, so false sends the caller to the per-pixel transfer.
    if (RopUsesPattern(code) && !solid) return false;
    RopMinterms rop = MintermsOf(code, solid ? pattern.color : 0);
    return TransferRows(raster, from, sourceRect, target, false, [&rop](Pixel* out, const Pixel* in, std::size_t count) {
        CombineRowByRop(out, in, count, rop);
    });
}

// The shared body of BitBlt and StretchBlt, in surface pixels.
BOOL Blit(DeviceContext& dest, const BlitGeometry& target, DeviceContext* source, const BlitGeometry& from,
          DWORD rop) {
    unsigned code = RopCode(rop);
    Raster raster(dest);
    // Having nothing to draw on counts as success, and this is decided before the source is
    // examined.
    if (!raster.Drawable()) return TRUE;
    Paint pattern = raster.BrushPaint();
    // The ternary code alone decides how the pattern is combined, so the DC's own rop2 must not
    // take part as well.
    pattern.rop2 = R2_COPYPEN;
    auto patternAt = [&](LONG x, LONG y) {
        Pixel p = 0;
        pattern.SourceAt(x, y, p);
        return p;
    };
    // Operations that ignore the source end in this branch, which is why PatBlt may pass a null
    // source and an empty source geometry.
    if (!RopUsesSource(code)) {
        Region pixels(NormalRect(target));
        pixels.Intersect(raster.Clip());
        BitmapSurface& surface = raster.Surface();
        for (const RECT& r : pixels.Rects())
            for (LONG y = r.top; y < r.bottom; ++y) {
                // The row pointer is fetched once per scan line for 32-bit surfaces; other depths
                // go through Get and Set for each pixel.
                Pixel* direct = surface.BitCount() == 32 ? surface.Row32(y) : nullptr;
                for (LONG x = r.left; x < r.right; ++x) {
                    // The source argument is 0 because these codes give the same result for either
                    // source bit. With PATINVERT (0x5A), pattern 0x0000FF over 0x00FFFF gives
                    // 0x00FF00.
                    if (direct) direct[x] = MixRop3(code, patternAt(x, y), 0, direct[x]);
                    else surface.Set(x, y, MixRop3(code, patternAt(x, y), 0, surface.Get(x, y)));
                }
            }
        // A solid brush copied is a plain fill, kept as such on a printed page.
        if (raster.Sink() && code == kPatCopy && Raster::VectorPaint(pattern)) raster.Sink()->Fill(pixels, pattern.color);
        else raster.Touched(pixels);
        return TRUE;
    }
    if (!source || !source->Surface()) return BadParameter();
    RECT sourceRect = NormalRect(from);
    // Sizes are compared in surface pixels, so a BitBlt can stretch too: 100 logical units may
    // cover 200 pixels in one DC and 100 in the other.
    bool stretched = std::llabs(target.width) != std::llabs(from.width) || std::llabs(target.height) != std::llabs(from.height);
    // Two negative sizes cancel out; an axis is mirrored when just one side runs backwards.
    bool mirrorX = (target.width < 0) != (from.width < 0), mirrorY = (target.height < 0) != (from.height < 0);
    // RowsTransfer may decline even an unstretched blit, and the general path below then does the
    // work.
    if (!stretched && !mirrorX && !mirrorY && RowsTransfer(raster, *source->Surface(), sourceRect, target, code, pattern))
        return TRUE;
    BlitSource pixels(*source->Surface(), sourceRect, ColorsFor(dest, source));
    // The target is put in order here, since direction now travels in mirrorX and mirrorY.
    BlitGeometry geometry{std::min(target.x, target.x + target.width), std::min(target.y, target.y + target.height),
                          std::llabs(target.width), std::llabs(target.height)};
    Transfer(raster, geometry, pixels, mirrorX, mirrorY, dest.state.stretchMode,
             [&](Pixel s, Pixel d, LONG x, LONG y) {
                 return MixRop3(code, RopUsesPattern(code) ? patternAt(x, y) : 0, s, d);
             });
    return TRUE;
}

// A surface holding a caller's DIB rows, laid out as its header says.
std::shared_ptr<BitmapSurface> SurfaceFromDib(const BITMAPINFO& info, const void* bits, UINT firstScan, UINT scans) {
    const BITMAPINFOHEADER& h = info.bmiHeader;
    // The layout is checked before any field is used to size the surface or read rows; a null
    // result covers both a rejected header and a failed allocation.
    if (!SupportedDibLayout(info)) return nullptr;
    LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bool topDown = h.biHeight < 0;
    auto surface = BitmapSurface::Create(h.biWidth, height, h.biBitCount, topDown, ColorTableOf(info));
    if (!surface) return nullptr;
    // 5-5-5 and 5-6-5 pixels are both 16 bits wide, so the bit count alone cannot tell the surface
    // which one it holds.
    surface->SetFiveSixFive(IsFiveSixFive(info));
    const BYTE* in = static_cast<const BYTE*>(bits);
    // Scan lines count from the first row in memory.
    UINT last = std::min<UINT>(firstScan + scans, static_cast<UINT>(height));
    // bits points at row firstScan, not at row 0. In a bottom-up DIB of 4 rows, firstScan 1 with 2
    // scans fills rows 2 and then 1 from the top. A firstScan at or past the height copies
    // nothing.
    for (UINT scan = firstScan; scan < last; ++scan) {
        LONG fromTop = topDown ? static_cast<LONG>(scan) : height - 1 - static_cast<LONG>(scan);
        // Whole strides are copied, so the caller's rows must have the same padding as the
        // surface's.
        std::memcpy(surface->Row(fromTop), in + static_cast<std::size_t>(scan - firstScan) * surface->Stride(),
                    static_cast<std::size_t>(surface->Stride()));
    }
    return surface;
}

// Expects sourceRect with its sides in order, counted from the top row; mirroring is read from the
// target's signs alone. The result is the height of sourceRect, whatever part of it clipping
// leaves visible.
int DibToDevice(DeviceContext& dc, const BlitGeometry& target, const BitmapSurface& dib, const RECT& sourceRect,
                DWORD rop) {
    Raster raster(dc);
    unsigned code = RopCode(rop);
    SourceColors colors = ColorsFor(dc, nullptr);
    colors.monoUsesDcColors = false;  // a DIB's own colour table counts
    BlitSource pixels(dib, sourceRect, colors);
    bool mirrorX = target.width < 0, mirrorY = target.height < 0;
    BlitGeometry geometry{std::min(target.x, target.x + target.width), std::min(target.y, target.y + target.height),
                          std::llabs(target.width), std::llabs(target.height)};
    Paint pattern = raster.BrushPaint();
    Transfer(raster, geometry, pixels, mirrorX, mirrorY, dc.state.stretchMode, [&](Pixel s, Pixel d, LONG x, LONG y) {
        Pixel p = 0;
        if (RopUsesPattern(code)) pattern.SourceAt(x, y, p);
        return MixRop3(code, p, s, d);
    });
    return static_cast<int>(std::llabs(static_cast<long long>(sourceRect.bottom) - sourceRect.top));
}

}  // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
    auto dest = DcOrFail(destination);
    if (!dest) return FALSE;
    if (width < 0 || height < 0) return BadParameter();
    // An empty blit succeeds before the source handle is looked up.
    if (width == 0 || height == 0) return TRUE;
    std::shared_ptr<DeviceContext> src;
    // The source handle is looked up when the operation reads it, so PATCOPY or BLACKNESS works
    // with a null source.
    if (RopUsesSource(RopCode(rop)) && !(src = DcOrFail(source))) return FALSE;
    BlitGeometry target = SurfaceGeometry(*dest, x, y, width, height);
    BlitGeometry from = src ? SurfaceGeometry(*src, xSource, ySource, width, height) : BlitGeometry{0, 0, 0, 0};
    return Blit(*dest, target, src.get(), from, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop) {
    auto dest = DcOrFail(destination);
    if (!dest) return FALSE;
    bool usesSource = RopUsesSource(RopCode(rop));
    // Source sizes count just for operations that read the source; otherwise zeros there are
    // accepted.
    if (width == 0 || height == 0 || (usesSource && (sourceWidth == 0 || sourceHeight == 0))) return BadParameter();
    std::shared_ptr<DeviceContext> src;
    if (usesSource && !(src = DcOrFail(source))) return FALSE;
    BlitGeometry target = SurfaceGeometry(*dest, x, y, width, height);
    BlitGeometry from =
        src ? SurfaceGeometry(*src, xSource, ySource, sourceWidth, sourceHeight) : BlitGeometry{0, 0, 0, 0};
    return Blit(*dest, target, src.get(), from, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // There is no source DC to read from, so codes such as SRCCOPY are refused instead of being
    // run with an empty source.
    if (RopUsesSource(RopCode(rop))) return BadParameter();
    if (width == 0 || height == 0) return TRUE;
    return Blit(*dc, SurfaceGeometry(*dc, x, y, width, height), nullptr, {}, rop);
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    auto dc = DcOrFail(hdc);
    if (!dc) return 0;
    if (!bits || !info || usage != DIB_RGB_COLORS || width == 0 || height == 0 || sourceWidth == 0 ||
        sourceHeight == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG rows = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    // The whole DIB is copied, not just the requested part, so bits must hold as many rows as the
    // header declares.
    auto dib = SurfaceFromDib(*info, bits, 0, static_cast<UINT>(std::max<LONG>(rows, 0)));
    if (!dib) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Turns a bottom-based ySource into a row from the top: with height 100, ySource 10 and
    // sourceHeight 20, top is 70 and rows 70 to 89 are read.
    long long top = dib->TopDown() ? ySource : static_cast<long long>(dib->Height()) - ySource - sourceHeight;
    RECT sourceRect{ClampCoordinate(xSource), ClampCoordinate(top), ClampCoordinate(static_cast<long long>(xSource) + sourceWidth),
                    ClampCoordinate(top + sourceHeight)};
    BlitGeometry target = SurfaceGeometry(*dc, x, y, width, height);
    if (sourceWidth < 0) {
        std::swap(sourceRect.left, sourceRect.right);
        target.width = -target.width;
    }
    if (sourceHeight < 0) target.height = -target.height;
    return DibToDevice(*dc, target, *dib, NormalizedRect(sourceRect), rop);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto dc = DcOrFail(hdc);
    if (!dc) return 0;
    // A negative int passed as a DWORD lands above 0x7FFFFFFF and is refused here.
    if (!bits || !info || usage != DIB_RGB_COLORS || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto dib = SurfaceFromDib(*info, bits, startScan, lines);
    if (!dib) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Tested after the DIB is built, so a bad header still reports its error even when nothing
    // would be drawn.
    if (width == 0 || height == 0) return 0;
    long long top = dib->TopDown() ? ySource : static_cast<long long>(dib->Height()) - ySource - height;
    RECT sourceRect{ClampCoordinate(xSource), ClampCoordinate(top), ClampCoordinate(static_cast<long long>(xSource) + width),
                    ClampCoordinate(top + height)};
    // The corner alone goes through the mapping; width and height are taken as pixels, so this
    // call does not stretch.
    POINT corner = dc->ToSurface({x, y});
    BlitGeometry target{corner.x, corner.y, static_cast<long long>(width), static_cast<long long>(height)};
    DibToDevice(*dc, target, *dib, sourceRect, SRCCOPY);
    // Counts scan lines supplied, capped at the DIB's height, and not the rows drawn: 50 lines for
    // a 32-row DIB answers 32.
    return static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(dib->Height())));
}

}  // namespace platform
