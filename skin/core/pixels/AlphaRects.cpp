/*
 * Changes rectangles of 32-bit bitmaps in place, row by row. Each routine clips its rectangle to
 * the bitmap first, and the mixing and alpha routines pass a per-pixel function to ForEachPixel.
 * Colours arrive with red in the low byte and are swapped once to pixel order before the loop.
 */
#include "skin/core/pixels/AlphaRects.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/PixelRows.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>

namespace {

constexpr int kRectsFullPercent = 100;
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;

// Calls `change(pixel)` for every pixel of the rectangle inside a 32-bit bitmap.
template <class Change>
void ForEachPixel(TBitmap& bitmap, const TRect& rect, Change change) {
    if (!IsBitmap32(&bitmap)) return;
    TRect r = ClipToBitmap(rect, bitmap);
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        for (int x = r.Left; x < r.Right; ++x) row[x] = change(row[x]);
    }
}

std::uint32_t ClampChannel(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 255));
}

}  // namespace

void PremultiplyRect(TBitmap& bitmap, const TRect& rect) {
    if (!IsBitmap32(&bitmap)) return;
    const TRect r = ClipToBitmap(rect, bitmap);
    // Not repeatable without loss: even at alpha 255 a channel of 255 drops to 254, and a second
    // pass darkens it again.
    for (int y = r.Top; y < r.Bottom; ++y) PremultiplyRow(PixelRow(bitmap, y) + r.Left, r.Width());
}

void PremultiplyBitmap(TBitmap& bitmap) { PremultiplyRect(bitmap, TRect(0, 0, bitmap.Width(), bitmap.Height())); }

void FillRectWithAlpha(TBitmap& bitmap, const TRect& rect, std::uint32_t color, std::uint8_t alpha) {
    if (!IsBitmap32(&bitmap)) return;
    // The colour's own top byte is masked off, or it would mix into the alpha.
    std::uint32_t value = (std::uint32_t(alpha) << 24) | (ExchangeRedBlue(color) & kColorBits);
    TRect r = ClipToBitmap(rect, bitmap);
    for (int y = r.Top; y < r.Bottom; ++y) FillDWords(PixelRow(bitmap, y) + r.Left, r.Width(), value);
}

void BlendRectTowardColor(TBitmap& bitmap, const TRect& rect, std::uint32_t color, std::uint8_t alpha, int percent) {
    std::uint32_t k = ExchangeRedBlue(color);
    ForEachPixel(bitmap, rect, [&](std::uint32_t p) {
        std::uint32_t out = std::uint32_t(alpha) << 24;
        for (int shift : kColorShifts) {
            double c = ChannelOf(p, shift), target = ChannelOf(k, shift);
            // With c 200, target 100 and percent 25 the result is 200 - 25 = 175. A percent
            // outside 0..100 overshoots and is clamped.
            out |= ClampChannel(Round(c - percent * (c - target) / kRectsFullPercent)) << shift;
        }
        return out;
    });
}

void BlendColorRect(TBitmap& bitmap, const TRect& rect, int percent, std::uint32_t color) {
    // System colours are resolved here, unlike in BlendRectTowardColor.
    std::uint32_t k = ExchangeRedBlue(ColorToRGB(static_cast<TColor>(color)));
    double f = double(percent) / kRectsFullPercent;
    // Turns the inclusive rectangle into an exclusive one: 0,0,9,9 covers 10 x 10 pixels.
    TRect inclusive(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
    // Percent works the other way round from BlendRectTowardColor: old 200, colour 100 and percent
    // 75 give 150 + 25 = 175.
    ForEachPixel(bitmap, inclusive, [&](std::uint32_t p) {
        std::uint32_t out = p & 0xFF000000u;
        for (int shift : kColorShifts)
            out |= ClampChannel(Round(ChannelOf(p, shift) * f + ChannelOf(k, shift) * (1 - f))) << shift;
        return out;
    });
}

void SetAlphaChannel(TBitmap& bitmap, const TRect& rect, std::uint8_t alpha, bool skipKey) {
    ForEachPixel(bitmap, rect, [&](std::uint32_t p) {
        // A pixel of 0xFFFF00FF has the key's colour but not its alpha 0, so it still gets the new
        // alpha.
        if (skipKey && IsExactKeyPixel(p)) return p;
        return (p & kColorBits) | (std::uint32_t(alpha) << 24);
    });
}
