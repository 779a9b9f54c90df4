/*
 * Tints a rectangle of a 32-bit bitmap through a grey mask drawn to its size. The clipped part is
 * copied out, the mask is built from nested rounded rectangles, the copy is tinted through it and
 * then written back to the same place. A bitmap of another format or an empty clipped rectangle is
 * left unchanged.
 */
#include "skin/core/pixels/SoftEdge.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kEdgeFullPercent = 100;
constexpr int kFullLevel = 255;

// Does no clipping: both areas must lie inside 32-bit bitmaps, which the caller ensures by
// clipping its rectangle first.
void CopyRows(TBitmap& from, int fromX, int fromY, TBitmap& to, int toX, int toY, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(PixelRow(to, toY + y) + toX, PixelRow(from, fromY + y) + fromX, sizeof(std::uint32_t) * width);
}

// Equal bytes give each colour channel the same mask weight and make the red and blue order
// irrelevant.
TColor Grey(int level) { return static_cast<TColor>(level | (level << 8) | (level << 16)); }

}  // namespace

void BlendRectSoftEdge(TBitmap& bitmap, const TRect& rect, int strength, int cornerRadius, int edgeWidth,
                       std::uint32_t color) {
    if (!IsBitmap32(&bitmap)) return;
    TRect r = ClipToBitmap(rect, bitmap);
    int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    auto image = NewBitmap32(w, h);
    CopyRows(bitmap, r.Left, r.Top, *image, 0, 0, w, h);
    // Half the shorter side is the limit, so the nested rectangles cannot cross over in a small
    // area.
    int e = std::max(0, std::min({edgeWidth, w / 2, h / 2}));
    int radius = std::max(0, std::min({cornerRadius, w / 2, h / 2}));
    // Strength 40 gives 40 * 255 / 100 = 102; values outside 0..100 are clamped first.
    int inside = std::clamp(strength, 0, kEdgeFullPercent) * kFullLevel / kEdgeFullPercent;
    auto mask = NewBitmap32(w, h);
    TCanvas& canvas = *mask->Canvas();
    canvas.Pen()->SetStyle(TPenStyle::psClear);
    int level = kFullLevel;
    // Drawn from the outside inwards, since each rectangle paints over the middle of the one
    // before and leaves only its rim. The + 1 makes up for the clear pen, with which the shape
    // comes out one pixel short at the right and bottom.
    for (int t = 0; t <= e; ++t) {
        canvas.Brush()->SetColor(Grey(level));
        canvas.RoundRect(t, t, w - t + 1, h - t + 1, radius, radius);
        level = inside + static_cast<int>(Round(double(kFullLevel - inside) / (e + 1) * (e - t + 1)));
    }
    canvas.Brush()->SetColor(Grey(level));
    canvas.RoundRect(e, e, w - e + 1, h - e + 1, e, e);
    TintThroughMask(*image, *mask, color);
    CopyRows(*image, 0, 0, bitmap, r.Left, r.Top, w, h);
}
