/*
 * Mixes 32-bit bitmaps after checking formats and fitting or refusing the given areas.
 * BlendBitmapRect does its own arithmetic in floating point, while the others prepare row pointers
 * and leave the mixing to the row routines. The two positioned blends clip to both bitmaps; the
 * remaining ones want matching sizes, or a rectangle that lies inside all bitmaps, and otherwise
 * change nothing.
 */
#include "skin/core/pixels/BitmapBlends.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/PixelRows.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

constexpr int kFullWeight = 256;

bool SameSize(const TBitmap& a, const TBitmap& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

}  // namespace

void BlendBitmapRect(TBitmap& destination, int x, int y, std::uint32_t key, double ratio, const TRect& sourceRect,
                     TBitmap& source) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    TRect src = sourceRect;
    // A target left of or above the destination gives up that much of the source: x -3 with source
    // left 0 becomes x 0 with source left 3. Right stays put, so the width shrinks by 3 as well.
    if (x < 0) src.Left -= x, x = 0;
    if (y < 0) src.Top -= y, y = 0;
    // Runs after the step above, on the already moved edge. A source edge still negative pushes
    // the target inward by the same amount, keeping the two aligned.
    if (src.Left < 0) x -= src.Left, src.Left = 0;
    if (src.Top < 0) y -= src.Top, src.Top = 0;
    // The smallest of the wanted size and the room left in either bitmap; at 0 or below no pixel
    // is written.
    int w = std::min({src.Width(), source.Width() - src.Left, destination.Width() - x});
    int h = std::min({src.Height(), source.Height() - src.Top, destination.Height() - y});
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* in = PixelRow(source, src.Top + row) + src.Left;
        std::uint32_t* out = PixelRow(destination, y + row) + x;
        for (int col = 0; col < w; ++col) {
            // The whole pixel is compared, alpha included, so a pixel of the key's colour with
            // another alpha is blended.
            if (in[col] == key) continue;
            std::uint32_t result = out[col] & 0xFF000000u;
            for (int shift : kColorShifts) {
                double s = ChannelOf(in[col], shift), d = ChannelOf(out[col], shift);
                // With s 200, d 100 and ratio 0.25 the result is 200 - 25 = 175. The clamp catches
                // ratios outside 0..1.
                result |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(Round(s - ratio * (s - d)), 0, 255))
                          << shift;
            }
            out[col] = result;
        }
    }
}

void BlendBitmapAt(TBitmap& destination, TBitmap& source, int weight, TPoint point, const TRect& sourceRect) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source) || sourceRect.IsEmpty()) return;
    TRect src = sourceRect;
    if (point.X < 0) src.Left -= point.X, point.X = 0;
    if (point.Y < 0) src.Top -= point.Y, point.Y = 0;
    if (src.Left < 0) point.X -= src.Left, src.Left = 0;
    if (src.Top < 0) point.Y -= src.Top, src.Top = 0;
    // Both starting points must lie inside their bitmaps before any row pointer is formed from
    // them.
    if (point.X >= destination.Width() || point.Y >= destination.Height()) return;
    if (src.Left >= source.Width() || src.Top >= source.Height()) return;
    int w = std::min({src.Right, source.Width()}) - src.Left;
    int h = std::min({src.Bottom, source.Height()}) - src.Top;
    w = std::min(w, destination.Width() - point.X);
    h = std::min(h, destination.Height() - point.Y);
    // Held to 255, so the source weight passed on runs from 256 down to 1: weight 0 replaces the
    // colour fully, while 255 still lets 1/256 of the source in.
    auto keep = static_cast<std::uint32_t>(std::clamp(weight, 0, 255));
    for (int row = 0; row < h; ++row)
        MixRowByWeight(PixelRow(destination, point.Y + row) + point.X, PixelRow(source, src.Top + row) + src.Left, w,
                       kFullWeight - keep);
}

void BlendBitmapWhole(TBitmap& destination, TBitmap& source, int weight) {
    // Only the sizes are compared here; BlendBitmapAt checks the formats.
    if (!SameSize(destination, source)) return;
    BlendBitmapAt(destination, source, weight, TPoint{0, 0}, TRect(0, 0, source.Width(), source.Height()));
}

void BlendTwoBitmaps(TBitmap& result, TBitmap& a, TBitmap& b, int weight, TBitmap* weights) {
    if (!IsBitmap32(&result) || !IsBitmap32(&a) || !IsBitmap32(&b) || !SameSize(a, b) || !SameSize(result, a)) return;
    if (weights && (!IsBitmap32(weights) || !SameSize(*weights, a))) return;
    // Ignored when `weights` is given. At 0 the result is purely `b`, but at 255 `b` still has a
    // share of 1/256.
    const auto fixed = static_cast<std::uint32_t>(std::clamp(weight, 0, 255));
    for (int y = 0; y < a.Height(); ++y) {
        if (weights) MixTwoRowsByWeights(PixelRow(result, y), PixelRow(a, y), PixelRow(b, y), PixelRow(*weights, y), a.Width());
        else MixTwoRowsByWeight(PixelRow(result, y), PixelRow(a, y), PixelRow(b, y), a.Width(), fixed);
    }
}

void BlendThroughMask(TBitmap& destination, TBitmap& source, TBitmap& mask, const TRect& rect) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source) || !IsBitmap32(&mask)) return;
    // Nothing is clipped here: the same coordinates are used in all three bitmaps, and a rectangle
    // reaching outside any one of them cancels the whole blend.
    if (rect.Left < 0 || rect.Top < 0 || rect.IsEmpty()) return;
    for (const TBitmap* b : {&destination, &source, &mask})
        if (rect.Right > b->Width() || rect.Bottom > b->Height()) return;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        BlendRowThroughMaskLevel(PixelRow(destination, y) + rect.Left, PixelRow(source, y) + rect.Left,
                                 PixelRow(mask, y) + rect.Left, rect.Width());
}

void TintThroughMask(TBitmap& bitmap, TBitmap& mask, std::uint32_t color) {
    if (!IsBitmap32(&bitmap) || !IsBitmap32(&mask) || !SameSize(bitmap, mask)) return;
    // Swapped once to pixel order, so that each channel lines up with the same byte of bitmap and
    // mask.
    const std::uint32_t k = ExchangeRedBlue(color);
    for (int y = 0; y < bitmap.Height(); ++y) TintRowThroughMask(PixelRow(bitmap, y), PixelRow(mask, y), bitmap.Width(), k);
}
