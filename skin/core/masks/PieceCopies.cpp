#include "skin/core/masks/PieceCopies.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <vector>

void CopyPiece(TBitmap& destination, int x, int y, TBitmap& source, const TRect& sourceRect) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    const TRect s = ClipToBitmap(sourceRect, source);
    x += s.Left - sourceRect.Left;
    y += s.Top - sourceRect.Top;
    const int cutX = std::max(0, -x), cutY = std::max(0, -y);
    const int columns = std::min(s.Width() - cutX, destination.Width() - x - cutX);
    const int rows = std::min(s.Height() - cutY, destination.Height() - y - cutY);
    for (int row = 0; row < rows; ++row)
        std::copy_n(PixelRow(source, s.Top + cutY + row) + s.Left + cutX, std::max(columns, 0),
                    PixelRow(destination, y + cutY + row) + x + cutX);
}

void StretchPiece(TBitmap& destination, const TRect& destRect, TBitmap& source, const TRect& sourceRect) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source) || destRect.IsEmpty() || sourceRect.IsEmpty()) return;
    const TRect inside = ClipToBitmap(destRect, destination);
    const TRect whole = ClipToBitmap(TRect(0, 0, source.Width(), source.Height()), source);
    // Each column's source column worked out once for all rows; -1 where it falls outside the source.
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(std::max(inside.Width(), 0)));
    for (int x = inside.Left; x < inside.Right; ++x) {
        const int sx = sourceRect.Left + (x - destRect.Left) * sourceRect.Width() / destRect.Width();
        columns.push_back(sx >= whole.Left && sx < whole.Right ? sx : -1);
    }
    // An unscaled run of columns is one copy; a row that repeats the row above
    // (a stretch in height) copies that finished row. Neither shortcut is taken
    // when a column falls outside the source (its pixel stays as it was) or the
    // piece is stretched within one bitmap (a written row may be a source row).
    const bool wholeRows = &destination != &source &&
                           std::none_of(columns.begin(), columns.end(), [](int sx) { return sx < 0; });
    const bool contiguous =
        wholeRows && !columns.empty() &&
        std::adjacent_find(columns.begin(), columns.end(), [](int a, int b) { return b != a + 1; }) == columns.end();
    const std::uint32_t* lastOut = nullptr;
    int lastSy = -1;
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const int sy = sourceRect.Top + (y - destRect.Top) * sourceRect.Height() / destRect.Height();
        if (sy < whole.Top || sy >= whole.Bottom) continue;
        std::uint32_t* out = PixelRow(destination, y) + inside.Left;
        if (wholeRows && lastOut && sy == lastSy) {
            std::copy_n(lastOut, columns.size(), out);
        } else if (contiguous) {
            std::copy_n(PixelRow(source, sy) + columns.front(), columns.size(), out);
        } else {
            const std::uint32_t* in = PixelRow(source, sy);
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] >= 0) out[i] = in[columns[i]];
        }
        lastOut = out;
        lastSy = sy;
    }
}

void RepeatTiles(const TRect& area, int tileWidth, int tileHeight, const std::function<void(const TRect&)>& tile) {
    if (tileWidth <= 0 || tileHeight <= 0) return;
    for (int y = area.Top; y < area.Bottom; y += tileHeight)
        for (int x = area.Left; x < area.Right; x += tileWidth)
            tile(TRect(x, y, std::min(x + tileWidth, area.Right), std::min(y + tileHeight, area.Bottom)));
}

void TilePiece(TBitmap& destination, const TRect& area, TBitmap& source, const TRect& sourceRect) {
    RepeatTiles(area, sourceRect.Width(), sourceRect.Height(), [&](const TRect& d) {
        CopyPiece(destination, d.Left, d.Top, source,
                  TRect(sourceRect.Left, sourceRect.Top, sourceRect.Left + d.Width(), sourceRect.Top + d.Height()));
    });
}
