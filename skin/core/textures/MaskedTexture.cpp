/*
 * Paints a texture whose source rectangle holds the picture in its upper half and the mask in its
 * lower half, with frames side by side. PaintMaskedTexture lays out the tiles of the first frame
 * and CopyMaskedTile blends each one into the bitmap. The parent cache supplies what shows through
 * key pixels and, in mode 10, what fills the strips left over.
 */
#include "skin/core/textures/Textures.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTextureFullWeight = 256;
constexpr std::uint8_t kTextureOpaque = 255;

// The mask weighs the destination: 0 gives the source in full, 255 nearly all destination. With s
// 200, d 100 and m 64 a channel becomes (200 * 192 + 100 * 64) >> 8 = 175. The alpha byte is the
// destination's.
std::uint32_t BlendThroughMask(std::uint32_t s, std::uint32_t m, std::uint32_t d) {
    std::uint32_t out = d & 0xFF000000u;
    for (int shift : kColorShifts)
        out |= ((ChannelOf(s, shift) * (kTextureFullWeight - ChannelOf(m, shift)) + ChannelOf(d, shift) * ChannelOf(m, shift)) >> 8)
               << shift;
    return out;
}

// The parent's background over a strip where no whole tile fits.
void FillFromParent(TBitmap& bitmap, const TRect& strip, const TSkParentCache& cache) {
    if (strip.IsEmpty()) return;
    if (!cache.Ready) {
        FillRectWithAlpha(bitmap, strip, cache.Color, kTextureOpaque);
        return;
    }
    // The loop writes to pixel rows directly, so the strip must be clipped first. Pixels for which
    // the cache has no parent pixel stay as they are.
    const TRect inside = ClipToBitmap(strip, bitmap);
    for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x)
            if (std::uint32_t parent; ParentPixelAt(cache, x, y, parent)) PixelRow(bitmap, y)[x] = parent;
}

}  // namespace

void CopyMaskedTile(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, const TSkMaskData& mask,
                    const TSkParentCache& cache) {
    if (!mask.Owner) return;
    TBitmap* picture = mask.Owner->Skin().PictureOf(mask);
    if (!picture || !IsBitmap32(picture) || !IsBitmap32(&destination)) return;
    // Distance in rows from a picture pixel to its mask pixel.
    const int maskOffset = platform::RectHeight(mask.SourceRect) / 2;
    // Tiles are copied one to one, so a smaller destination cuts the tile at its right and bottom.
    const int columns = std::min(destRect.Width(), sourceRect.Width());
    const int rows = std::min(destRect.Height(), sourceRect.Height());
    for (int row = 0; row < rows; ++row) {
        const int sy = sourceRect.Top + row, dy = destRect.Top + row;
        // Both the picture row and its mask row must lie inside the picture; rows and columns
        // outside either bitmap are skipped one by one.
        if (sy < 0 || sy + maskOffset >= picture->Height() || dy < 0 || dy >= destination.Height()) continue;
        const std::uint32_t* in = PixelRow(*picture, sy);
        const std::uint32_t* m = PixelRow(*picture, sy + maskOffset);
        std::uint32_t* out = PixelRow(destination, dy);
        for (int col = 0; col < columns; ++col) {
            const int sx = sourceRect.Left + col, dx = destRect.Left + col;
            if (sx < 0 || sx >= picture->Width() || dx < 0 || dx >= destination.Width()) continue;
            // Key pixels ignore the mask. A ready cache gives the parent's pixel when its colour
            // is the key colour, otherwise that colour under the old alpha. A cache that is not
            // ready gives its colour, or leaves the pixel alone if that is the key colour.
            if (!IsExactKeyPixel(in[sx])) {
                out[dx] = BlendThroughMask(in[sx], m[sx], out[dx]);
            } else if (cache.Ready && cache.Color == KeyColorValue) {
                if (std::uint32_t parent; ParentPixelAt(cache, dx, dy, parent)) out[dx] = parent;
            } else if (cache.Ready) {
                out[dx] = (out[dx] & 0xFF000000u) | (ExchangeRedBlue(cache.Color) & 0xFFFFFFu);
            } else if (cache.Color != KeyColorValue) {
                out[dx] = ExchangeRedBlue(cache.Color);
            }
        }
    }
}

void PaintMaskedTexture(TBitmap& bitmap, TRect& rect, const TSkParentCache& cache, int mode, const TSkMaskData& mask) {
    if ((mode != fmTile && mode != fmWholeTiles) || !mask.Owner || mask.FrameCount < 1) return;
    const int w = platform::RectWidth(mask.SourceRect) / mask.FrameCount;
    const int h = platform::RectHeight(mask.SourceRect) / 2;
    if (w <= 0 || h <= 0) return;
    const TRect r = rect;
    const TRect tile(mask.SourceRect.left, mask.SourceRect.top, mask.SourceRect.left + w, mask.SourceRect.top + h);
    int x = r.Left, y = r.Top;
    // Whole rows only: a row that would be cut is left (mode 0) or shows the parent (mode 10).
    auto column = [&](int left, int width) {
        for (y = r.Top; y + h <= r.Bottom; y += h) CopyMaskedTile(TRect(left, y, left + width, y + h), tile, bitmap, mask, cache);
    };
    for (; x + w <= r.Right; x += w) column(x, w);
    // The last column is narrower than a tile and CopyMaskedTile cuts it.
    if (mode == fmTile && x < r.Right) column(x, r.Right - x);
    if (mode == fmWholeTiles) {
        // For a 100 by 50 rectangle at 0, 0 and 30 by 20 tiles, rowsEnd is 40 and columnsEnd 90,
        // leaving a strip below and one at the right. When not even one column fits, nothing was
        // tiled, so the first strip starts at the top and takes the whole rectangle.
        const int rowsEnd = r.Top + (r.Height() / h) * h;
        const int columnsEnd = r.Left + (r.Width() / w) * w;
        FillFromParent(bitmap, TRect(r.Left, columnsEnd > r.Left ? rowsEnd : r.Top, r.Right, r.Bottom), cache);
        FillFromParent(bitmap, TRect(columnsEnd, r.Top, r.Right, r.Bottom), cache);
    }
    rect = kAllCovered;
}
