/*
 * Copies, blends and resizes single pieces of a masked or keyed picture. The copying routines clip
 * the piece once and then work row by row, reading the mask from the same bitmap a fixed number of
 * rows lower. What lies under key pixels depends on the parent cache: its bitmap, its plain
 * colour, or whatever the destination holds. The stretching routine instead builds a picture and a
 * mask of the final size, optionally kept for reuse, and blends those two together.
 */
#include "skin/core/masks/MaskPieces.h"

#include "skin/core/data/SizedPieces.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/PixelRows.h"
#include "skin/core/resample/SkinResample.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kPieceOpaque = 0xFF000000u;
constexpr std::uint32_t kPieceRgb = 0x00FFFFFFu;
constexpr int kMaskFullyClear = 255;

// The part two rectangles of one size have in common once both are kept
// inside their bitmaps.
struct TPieceArea {
    int DestX = 0, DestY = 0, SourceX = 0, SourceY = 0, Columns = 0, Rows = 0;
};

// Both origins move by the same cut, so source and destination stay aligned. A destination at -3
// with a source at 5 gives a cut of 3: copying starts at 0 from source column 8 and is 3 columns
// shorter. A piece wholly above or below a bitmap gets no positive row count, and the callers'
// loops do not run.
TPieceArea ClipPiece(const TRect& d, const TRect& s, const TBitmap& destination, const TBitmap& source) {
    TPieceArea a{d.Left, d.Top, s.Left, s.Top, 0, 0};
    const int cutX = std::max({0, -a.DestX, -a.SourceX}), cutY = std::max({0, -a.DestY, -a.SourceY});
    a.DestX += cutX, a.SourceX += cutX, a.DestY += cutY, a.SourceY += cutY;
    a.Columns = std::min({s.Width() - cutX, d.Width() - cutX, destination.Width() - a.DestX, source.Width() - a.SourceX});
    a.Rows = std::min({s.Height() - cutY, d.Height() - cutY, destination.Height() - a.DestY, source.Height() - a.SourceY});
    return a;
}

// The row is held at the last one of the picture, so a mask shorter than its image repeats its
// bottom row: in a bitmap 20 high, row 12 with an offset of 10 reads row 19.
int MaskRow(int y, int maskOffset, const TBitmap& source) { return std::min(y + maskOffset, source.Height() - 1); }

// A 1 x 1 centre: its mask's red byte m decides for the whole rectangle.
void FillCentreByMask(const TRect& d, TBitmap& destination, std::uint32_t s, std::uint32_t m) {
    const TRect inside = ClipToBitmap(d, destination);
    const std::uint32_t weight = ChannelOf(m, kRedShift);
    if (weight == kMaskFullyClear || inside.IsEmpty()) return;
    // At weight 0 the blend gives exactly the source, S * 256 shr 8, so the rows can be filled
    // directly.
    if (weight == 0) {
        for (int y = inside.Top; y < inside.Bottom; ++y)
            FillDWords(PixelRow(destination, y) + inside.Left, inside.Width(), (s & kPieceRgb) | kPieceOpaque);
        return;
    }
    // One mask row serves all the rows, since the weight is the same everywhere. Weight 128 turns
    // a source of 200 over a destination of 100 into (200 * 128 + 100 * 128) shr 8 = 150.
    const std::vector<std::uint32_t> uniform(static_cast<std::size_t>(inside.Width()), MakePixel(0, weight, weight, weight));
    for (int y = inside.Top; y < inside.Bottom; ++y)
        TintRowThroughMask(PixelRow(destination, y) + inside.Left, uniform.data(), inside.Width(), s);
}

}  // namespace

std::shared_ptr<TBitmap> SizedMaskPiece(TBitmap& source, const TRect& piece, int width, int height, bool resample,
                                        TSkResampleFilter filter, TSkSizedPieces* kept) {
    auto make = [&]() -> std::shared_ptr<TBitmap> {
        auto out = NewBitmap32(width, height);
        if (!resample) {
            StretchPiece(*out, TRect(0, 0, width, height), source, piece);
            return out;
        }
        // The resampler needs 2 x 2: a single column or row is doubled first.
        auto work = NewBitmap32(std::max(piece.Width(), 2), std::max(piece.Height(), 2));
        StretchPiece(*work, TRect(0, 0, work->Width(), work->Height()), source, piece);
        ResampleBitmap(*work, *out, width, filter, height);
        return out;
    };
    if (!kept) return make();
    // The key holds the bitmap's address, the piece, the target size and the method, but not the
    // pixels. A record must therefore be dropped when its picture's content changes, or the
    // earlier piece comes back.
    return kept->Get({&source, piece.Left, piece.Top, piece.Right, piece.Bottom, width, height, resample, filter}, make);
}

void CopyMaskedPiece(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, int maskOffset,
                     bool parentFill, const TSkParentCache& cache, TBitmap& source) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    const TPieceArea a = ClipPiece(destRect, sourceRect, destination, source);
    // With a ready cache every pixel comes out opaque, and key pixels blend too unless the parent fills them.
    const bool opaque = cache.Ready, keysBlend = cache.Ready && !parentFill;
    for (int row = 0; row < a.Rows; ++row) {
        const int dy = a.DestY + row;
        const std::uint32_t* in = PixelRow(source, a.SourceY + row) + a.SourceX;
        const std::uint32_t* mask = PixelRow(source, MaskRow(a.SourceY + row, maskOffset, source)) + a.SourceX;
        std::uint32_t* out = PixelRow(destination, dy) + a.DestX;
        // Pixels between key pixels are blended as one run. With a key pixel at column 3 of 8,
        // columns 0 to 2 are mixed when it is met, `start` moves to 4, and the call after the loop
        // mixes 4 to 7.
        int start = 0;
        for (int col = 0; col < a.Columns && !keysBlend; ++col) {
            if (!IsExactKeyPixel(in[col])) continue;
            MixRowThroughMask(out + start, in + start, mask + start, col - start, opaque);
            start = col + 1;
            // This is reached only without a ready cache, because a ready one without parentFill
            // skips the loop; the key pixel keeps what the destination holds.
            if (!parentFill) continue;
            // The cache's colour has red in its low byte while a bitmap pixel has blue there,
            // hence the exchange.
            if (!cache.Ready) out[col] = ExchangeRedBlue(cache.Color);
            else if (std::uint32_t parent; ParentPixelAt(cache, a.DestX + col, dy, parent))
                out[col] = (parent & kPieceRgb) | kPieceOpaque;
        }
        MixRowThroughMask(out + start, in + start, mask + start, a.Columns - start, opaque);
    }
}

void BlendPieceThroughMask(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, int maskOffset,
                           TBitmap& source) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    const TPieceArea a = ClipPiece(destRect, sourceRect, destination, source);
    for (int row = 0; row < a.Rows; ++row) {
        const std::uint32_t* in = PixelRow(source, a.SourceY + row) + a.SourceX;
        const std::uint32_t* mask = PixelRow(source, MaskRow(a.SourceY + row, maskOffset, source)) + a.SourceX;
        MixRowThroughMask(PixelRow(destination, a.DestY + row) + a.DestX, in, mask, a.Columns, false);
    }
}

void CopyKeyedPiece(TBitmap& destination, TBitmap& source, int x, bool parentFill, const TSkParentCache& cache,
                    const TRect& sourceRect, int y) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    const TPieceArea a =
        ClipPiece(TRect(x, y, x + sourceRect.Width(), y + sourceRect.Height()), sourceRect, destination, source);
    // When the destination is the parent's own bitmap, the background is already in place, so key
    // pixels are left alone instead of being looked up.
    const bool intoCache = cache.Bitmap == &destination;
    for (int row = 0; row < a.Rows; ++row) {
        const int dy = a.DestY + row;
        const std::uint32_t* in = PixelRow(source, a.SourceY + row) + a.SourceX;
        std::uint32_t* out = PixelRow(destination, dy) + a.DestX;
        for (int col = 0; col < a.Columns; ++col) {
            const bool keyed = IsExactKeyPixel(in[col]);
            if (!cache.Ready) {
                // Without a ready cache the key pixel gets the plain colour with alpha 0, while
                // other pixels keep their own alpha.
                out[col] = keyed ? ExchangeRedBlue(cache.Color) & kPieceRgb : in[col];
            } else if (parentFill && cache.Bitmap && !intoCache) {
                std::uint32_t parent;
                // If the cache has no pixel for this position, the destination stays as it was.
                if (!keyed) out[col] = in[col];
                else if (ParentPixelAt(cache, a.DestX + col, dy, parent)) out[col] = parent;
            } else if (!keyed) {
                // Pixels written into the parent's bitmap are made opaque; in the remaining cases
                // the source pixel goes over unchanged.
                out[col] = parentFill && intoCache ? in[col] | kPieceOpaque : in[col];
            }
        }
    }
}

void StretchMaskedPiece(const TRect& destRect, bool centre, int maskOffset, TBitmap& source, TBitmap& destination,
                        const TRect& sourceRect, TSkSizedPieces* kept) {
    const int width = destRect.Width(), height = destRect.Height();
    if (destRect.Left < 0 || destRect.Top < 0 || width <= 0 || height <= 0 || destination.Width() <= 1 ||
        destination.Height() <= 1 || sourceRect.IsEmpty())
        return;
    // An offset of 0 means there is no mask below the picture, so a plain stretch is the whole
    // job.
    if (maskOffset == 0) {
        StretchPiece(destination, destRect, source, sourceRect);
        return;
    }
    // The picture and its mask are read below without clipping the source, so both must lie fully
    // inside the bitmap.
    if (!IsBitmap32(&source) || !IsBitmap32(&destination) || sourceRect.Left < 0 || sourceRect.Top < 0 ||
        sourceRect.Right > source.Width() || sourceRect.Bottom + maskOffset > source.Height())
        return;
    // A single pixel needs no sized copies: its colour and mask value are applied to the whole
    // area.
    if (centre && sourceRect.Width() == 1 && sourceRect.Height() == 1) {
        FillCentreByMask(destRect, destination, ReadPixel32(source, sourceRect.Left, sourceRect.Top),
                         ReadPixel32(source, sourceRect.Left, sourceRect.Top + maskOffset));
        return;
    }
    // A side is resampled only when it shrinks along one direction and keeps its size in the
    // other: 20 x 4 to 12 x 4 is resampled, 20 x 4 to 50 x 4 takes the nearest pixel. The centre
    // is resampled either way, and a target below 2 pixels in a direction never is.
    const bool narrower = width < sourceRect.Width() && height == sourceRect.Height();
    const bool lower = height < sourceRect.Height() && width == sourceRect.Width();
    const bool resample = width >= 2 && height >= 2 && (narrower || lower || centre);
    TRect maskRect = sourceRect;
    maskRect.Top += maskOffset, maskRect.Bottom += maskOffset;
    // Picture and mask go through the same size and method, so each resulting pixel meets the mask
    // value that belongs to it.
    const auto picture = SizedMaskPiece(source, sourceRect, width, height, resample, rfMitchell, kept);
    const auto mask = SizedMaskPiece(source, maskRect, width, height, resample, rfMitchell, kept);
    const TRect inside = ClipToBitmap(destRect, destination);
    // The sized pieces begin at destRect's corner, not the bitmap's, so columns and rows are read
    // relative to that corner.
    const int from = inside.Left - destRect.Left;
    for (int y = inside.Top; y < inside.Bottom; ++y)
        MixRowThroughMask(PixelRow(destination, y) + inside.Left, PixelRow(*picture, y - destRect.Top) + from,
                          PixelRow(*mask, y - destRect.Top) + from, inside.Width(), true);
}
