/*
 * Lays 32-bit images over 32-bit bitmaps row by row. Both entry points first cut the two
 * rectangles to one common area, then split each row at its key-coloured pixels and hand the runs
 * between them to the row blends. Key pixels can take the parent's background instead, read from
 * the cache at the same destination position. The mirror image is painted last, below the finished
 * area, from the lower half of the source.
 */
#include "skin/core/pixels/ImageBlend.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/PixelRows.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kImageFullWeight = 256;
constexpr int kImageFullPercent = 100;
constexpr int kReflectionDivisor = 300;

// The common part of the two rectangles after negative starts are cut off both.
struct TBlendArea {
    int DestX = 0, DestY = 0, SourceX = 0, SourceY = 0, Columns = 0, Rows = 0;
};

// Moves both starting points by the same amount, so source and destination pixels stay paired.
// With d.Left = -3 and s.Left = 0 the cut is 3: drawing starts at destination column 0 with source
// column 3, and the width shrinks by 3. Columns or Rows come out zero or negative when nothing is
// left.
TBlendArea ClipArea(const TRect& d, const TRect& s, const TBitmap& destination, const TBitmap& source) {
    TBlendArea a{d.Left, d.Top, s.Left, s.Top, 0, 0};
    int cutX = std::max({0, -a.DestX, -a.SourceX}), cutY = std::max({0, -a.DestY, -a.SourceY});
    a.DestX += cutX, a.SourceX += cutX, a.DestY += cutY, a.SourceY += cutY;
    a.Columns = std::min({s.Width() - cutX, d.Width() - cutX, destination.Width() - a.DestX, source.Width() - a.SourceX});
    a.Rows = std::min({s.Height() - cutY, d.Height() - cutY, destination.Height() - a.DestY, source.Height() - a.SourceY});
    return a;
}

// The weight runs to 256 so that the division is a shift: s = 200, d = 100 and w = 128 give (25600
// + 12800) shr 8 = 150. Alpha is not mixed but passed in by the caller.
std::uint32_t MixWeighted(std::uint32_t s, std::uint32_t d, std::uint32_t w, std::uint32_t alpha) {
    std::uint32_t out = alpha << kAlphaShift;
    for (int shift : kColorShifts)
        out |= ((ChannelOf(s, shift) * w + ChannelOf(d, shift) * (kImageFullWeight - w)) >> 8) << shift;
    return out;
}

// Where a key-coloured pixel meets the parent's background.
enum class TCacheAnswer { Pixel, Skip, EndRow };

TCacheAnswer CachePixel(const TSkParentCache& cache, int x, int y, std::uint32_t& pixel) {
    TBitmap* bitmap = cache.Bitmap;
    int cx = x + cache.OffsetX, cy = y + cache.OffsetY;
    // A negative position is only skipped, because a later column of the same row may still reach
    // the cache.
    if (!bitmap || cx < 0 || cy < 0) return TCacheAnswer::Skip;
    // Past the right or bottom end no later column of this row can come back inside, so the row
    // can stop.
    if (cy >= bitmap->Height() || cx >= bitmap->Width()) return TCacheAnswer::EndRow;
    // Canvas pixels hold red in the lowest byte, the reverse of the 32-bit rows, so red and blue
    // are exchanged.
    pixel = IsBitmap32(bitmap) ? ReadPixel32(*bitmap, cx, cy)
                               : ExchangeRedBlue(static_cast<std::uint32_t>(bitmap->Canvas()->Pixels(cx, cy)));
    return TCacheAnswer::Pixel;
}

// Splits a row at its key pixels when the cache is ready: `blend(lo, hi)`
// lays the runs between them, and with `fill` each key pixel takes the
// parent's background through `put(column, parent)`; past the cache's
// bitmap the rest of the row stays as it is.
template <class Blend, class Put>
void BlendAroundKeys(const TBlendArea& a, int row, const std::uint32_t* in, bool fill, const TSkParentCache& cache,
                     Blend blend, Put put) {
    // Without a ready cache key pixels are not singled out: the row is one run and they are
    // blended by their own alpha.
    if (!cache.Ready) {
        blend(0, a.Columns);
        return;
    }
    int start = 0;
    for (int col = 0; col < a.Columns; ++col) {
        if (!IsExactKeyPixel(in[col])) continue;
        // Lays the run that ends before this key pixel. With 8 columns and a key at column 3 the
        // runs are 0..3 and 4..8, the upper end excluded; two keys side by side give an empty run,
        // which the row blends accept.
        blend(start, col);
        start = col + 1;
        if (!fill) continue;
        std::uint32_t parent = 0;
        const TCacheAnswer answer = CachePixel(cache, a.DestX + col, a.DestY + row, parent);
        if (answer == TCacheAnswer::EndRow) return;
        if (answer == TCacheAnswer::Pixel) put(col, parent);
    }
    blend(start, a.Columns);
}

// Scales the tint by the pixel's average brightness and keeps its alpha. A pixel of 90, 120, 90
// has grey 100, so a tint channel of 128 becomes Round(100 * 128 / 255) = 50. The tint comes with
// red in the lowest byte and is exchanged first.
std::uint32_t Tinted(std::uint32_t p, std::uint32_t tint) {
    std::uint32_t grey = (ChannelOf(p, kRedShift) + ChannelOf(p, kGreenShift) + ChannelOf(p, kBlueShift)) / 3;
    std::uint32_t k = ExchangeRedBlue(tint);
    std::uint32_t out = p & 0xFF000000u;
    for (int shift : kColorShifts)
        out |= static_cast<std::uint32_t>(std::min<std::int64_t>(255, Round(grey * ChannelOf(k, shift) / 255.0)))
               << shift;
    return out;
}

// Mirrors the lower half of the area downwards from destBottom: row k below the image takes the
// k-th source row counted up from the bottom. The weight is about a third of the pixel's alpha,
// falling from row to row, and the destination keeps its alpha.
void PaintReflection(const TBlendArea& a, TBitmap& destination, int destBottom, int transparency, TBitmap& source) {
    int half = a.Rows / 2;
    int rows = std::min(half, destination.Height() - destBottom - 1);
    if (half <= 0 || rows <= 0) return;
    // With 20 rows, half is 10 and fall 25, so strength goes 255, 230, 205 and so on. The test
    // above keeps half from being zero in this division.
    int strength = 255, fall = 255 / half, s = kImageFullPercent - transparency;
    for (int k = 0; k < rows; ++k, strength -= fall) {
        const std::uint32_t* in = PixelRow(source, a.SourceY + a.Rows - 1 - k) + a.SourceX;
        std::uint32_t* out = PixelRow(destination, destBottom + k) + a.DestX;
        for (int col = 0; col < a.Columns; ++col) {
            if (IsExactKeyPixel(in[col])) continue;
            int alpha = static_cast<int>(ChannelOf(in[col], kAlphaShift));
            // At strength 255 an opaque pixel weighs 255 / 3 = 85 without transparency; with
            // transparency 40, s is 60 and the weight 60 * 255 / 300 = 51.
            int w = transparency > 0 ? s * alpha / kReflectionDivisor * strength / 255 : strength * (alpha / 3) / 255;
            w = std::clamp(w, 0, 255);
            out[col] = MixWeighted(in[col], out[col], static_cast<std::uint32_t>(w), ChannelOf(out[col], kAlphaShift));
        }
    }
}

}  // namespace

void BlendImage32(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, bool reflection,
                  int transparency, std::uint32_t tint, bool fill, const TSkParentCache& cache, TBitmap& source) {
    if (!IsBitmap32(&destination)) return;
    // Converts the caller's bitmap itself, so the source stays 32-bit after the call. This must
    // precede the row access below.
    if (!IsBitmap32(&source)) source.SetPixelFormat(TPixelFormat::pf32bit);
    TBlendArea a = ClipArea(destRect, sourceRect, destination, source);
    if (a.Columns <= 0 || a.Rows <= 0) return;
    const auto share = static_cast<std::uint32_t>(kImageFullPercent - std::clamp(transparency, 0, kImageFullPercent));
    // Pixels lo..hi of a row laid over by their alpha.
    auto blendRun = [&](std::uint32_t* out, const std::uint32_t* colour, int lo, int hi) {
        // The two row blends differ in alpha as well: with transparency the destination's alpha
        // stays, without it the larger of the two alphas is taken.
        if (transparency > 0) BlendRowByAlphaShare(out + lo, colour + lo, hi - lo, share);
        else BlendRowByAlpha(out + lo, colour + lo, hi - lo);
    };
    // One row of tinted pixels, used again for each row, so the source image is not changed by the
    // tint.
    std::vector<std::uint32_t> tinted(tint == kNoTint ? 0 : static_cast<std::size_t>(a.Columns));
    for (int row = 0; row < a.Rows; ++row) {
        const std::uint32_t* in = PixelRow(source, a.SourceY + row) + a.SourceX;
        std::uint32_t* out = PixelRow(destination, a.DestY + row) + a.DestX;
        const std::uint32_t* colour = in;
        if (tint != kNoTint) {
            std::transform(in, in + a.Columns, tinted.begin(), [tint](std::uint32_t p) { return Tinted(p, tint); });
            colour = tinted.data();
        }
        // Keys are looked for in the untinted row `in`, since tinting would change the key colour
        // and hide them; only the runs use `colour`.
        BlendAroundKeys(a, row, in, fill, cache, [&](int lo, int hi) { blendRun(out, colour, lo, hi); },
                        [out](int col, std::uint32_t parent) {
                            // Takes the parent's colour but keeps the destination's alpha, unlike
                            // OverlayAlphaImage, which makes such a pixel opaque.
                            out[col] = (out[col] & 0xFF000000u) | (parent & 0x00FFFFFFu);
                        });
    }
    if (reflection) PaintReflection(a, destination, a.DestY + a.Rows, transparency, source);
}

void OverlayAlphaImage(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, bool fill,
                       const TSkParentCache& cache, TBitmap& source) {
    // A source of another format is refused here, not converted as in BlendImage32.
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    TBlendArea a = ClipArea(destRect, sourceRect, destination, source);
    for (int row = 0; row < a.Rows; ++row) {
        const std::uint32_t* in = PixelRow(source, a.SourceY + row) + a.SourceX;
        std::uint32_t* out = PixelRow(destination, a.DestY + row) + a.DestX;
        // The overlay blend raises the destination's alpha by the source's, so an overlaid layer
        // gains coverage; filled key pixels get alpha 255 because the background covers them
        // fully.
        BlendAroundKeys(
            a, row, in, fill, cache, [&](int lo, int hi) { OverlayRowByAlpha(out + lo, in + lo, hi - lo); },
            [out](int col, std::uint32_t parent) { out[col] = 0xFF000000u | (parent & 0x00FFFFFFu); });
    }
}
