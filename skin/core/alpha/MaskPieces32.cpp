/*
 * Mixes parts of a skin image into a 32-bit bitmap, weighting each pixel by the red byte of a mask
 * that lies in the same image some rows below the picture. One entry point copies a piece at its
 * own size and lets key pixels bring in the parent cache. The other first brings picture and mask
 * to the target size and then mixes them. Both raise the target's alpha by the same rule, but only
 * the stretched mix also limits the target's colour share by its alpha. The target is changed in
 * place, so pieces that overlap build on each other in call order.
 */
#include "skin/core/alpha/MaskPieces32.h"

#include "skin/core/data/SkinRecords.h"
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/resample/SkinResample.h"

#include "ui/graphics/Bitmap.h"

#include "platform/system/Geometry.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kPiecesFull = 255;
constexpr std::uint32_t kPiecesOpaque = 0xFF000000u;
constexpr std::uint32_t kPiecesRgb = 0x00FFFFFFu;

// Channels (d * m + s * (255 - m)) shr 8 with the mask's red m; alpha given.
std::uint32_t MixByRed(std::uint32_t d, std::uint32_t s, std::uint32_t m, std::uint32_t alpha) {
    std::uint32_t out = alpha << kAlphaShift;
    // With d = 200, s = 100 and m = 128 a channel becomes (25600 + 12700) >> 8 = 149.
    for (int shift : kColorShifts)
        out |= ((ChannelOf(d, shift) * m + ChannelOf(s, shift) * (kPiecesFull - m)) >> 8) << shift;
    return out;
}

// The target's alpha never drops: the result is the larger of a and 255 - m. For a = 100, m = 50
// gives 205, while m = 200 gives 55 and so leaves 100.
std::uint32_t RaisedAlpha(std::uint32_t a, std::uint32_t m) {
    if (a == 0) return kPiecesFull - m;
    if (a < kPiecesFull) return std::max(a, kPiecesFull - m);
    return a;
}

// The stretched pieces' mix: g = min(m, alpha) of the target kept.
std::uint32_t MixStretched(std::uint32_t d, std::uint32_t s, std::uint32_t m) {
    // The cap by alpha keeps the colour of a transparent target out of the mix. With m = 200 and a
    // = 100 only 100 parts of the target stay and 155 come from the picture; with a = 0 none stay.
    const std::uint32_t a = ChannelOf(d, kAlphaShift), g = std::min(m, a);
    std::uint32_t out = std::max(a, kPiecesFull - m) << kAlphaShift;
    for (int shift : kColorShifts) out |= ((g * ChannelOf(d, shift) + (kPiecesFull - g) * ChannelOf(s, shift)) >> 8) << shift;
    return out;
}

}  // namespace

void CopyMaskedPiece32(const TRect& destRect, const TRect& sourceRect, TBitmap& bitmap, const TSkMaskData& mask,
                       const TSkParentCache& cache, TBitmap& source) {
    if (!IsBitmap32(&bitmap) || !IsBitmap32(&source)) return;
    const int maskOffset = platform::RectHeight(mask.SourceRect) / 2;
    const bool parent = cache.Ready && cache.Bitmap;
    const int columns = std::min(destRect.Width(), sourceRect.Width());
    const int rows = std::min(destRect.Height(), sourceRect.Height());
    for (int row = 0; row < rows; ++row) {
        const int sy = sourceRect.Top + row, ty = destRect.Top + row;
        // Skips the row instead of ending the loop, since rows above the bitmap can be followed by
        // visible ones. The mask row is tested too, because both rows are read from the same
        // image.
        if (sy < 0 || sy + maskOffset >= source.Height() || ty < 0 || ty >= bitmap.Height()) continue;
        const std::uint32_t* picture = PixelRow(source, sy);
        const std::uint32_t* maskRow = PixelRow(source, sy + maskOffset);
        std::uint32_t* out = PixelRow(bitmap, ty);
        for (int col = 0; col < columns; ++col) {
            const int sx = sourceRect.Left + col, tx = destRect.Left + col;
            if (sx < 0 || sx >= source.Width() || tx < 0 || tx >= bitmap.Width()) continue;
            const std::uint32_t s = picture[sx];
            if (IsExactKeyPixel(s)) {
                // Filled only when ParentPixelAt succeeds; if it fails, the target pixel stays as
                // it was.
                std::uint32_t behind;
                if (!parent) out[tx] &= kPiecesRgb;
                else if (ParentPixelAt(cache, tx, ty, behind)) out[tx] = behind;
                continue;
            }
            const std::uint32_t m = ChannelOf(maskRow[sx], kRedShift);
            out[tx] = MixByRed(out[tx], s, m, RaisedAlpha(ChannelOf(out[tx], kAlphaShift), m));
        }
    }
}

void StretchMaskedPiece32(const TRect& destRect, bool centre, int maskOffset, TBitmap& source, TBitmap& bitmap,
                          const TRect& sourceRect, TSkSizedPieces* kept) {
    const int width = destRect.Width(), height = destRect.Height();
    if (width <= 0 || height <= 0 || sourceRect.IsEmpty() || bitmap.Width() < 2 || bitmap.Height() < 2) return;
    if (maskOffset == 0) {
        StretchPiece(bitmap, destRect, source, sourceRect);
        return;
    }
    // Unlike the copy above, nothing is cut here: the source rectangle and its mask must lie
    // wholly inside the image, or nothing is drawn.
    if (!IsBitmap32(&source) || !IsBitmap32(&bitmap) || sourceRect.Left < 0 || sourceRect.Top < 0 ||
        sourceRect.Right > source.Width() || sourceRect.Bottom + maskOffset > source.Height())
        return;
    // Only the writing is cut to the bitmap. The pieces are sized for the full destRect, so their
    // indexes below count from destRect, not from this rectangle.
    const TRect inside = ClipToBitmap(destRect, bitmap);
    if (centre && sourceRect.Width() == 1 && sourceRect.Height() == 1) {
        const std::uint32_t s = ReadPixel32(source, sourceRect.Left, sourceRect.Top);
        const std::uint32_t m = ChannelOf(ReadPixel32(source, sourceRect.Left, sourceRect.Top + maskOffset), kRedShift);
        if (m == kPiecesFull) return;
        for (int y = inside.Top; y < inside.Bottom; ++y) {
            std::uint32_t* out = PixelRow(bitmap, y);
            for (int x = inside.Left; x < inside.Right; ++x) out[x] = m == 0 ? (s & kPiecesRgb) | kPiecesOpaque : MixStretched(out[x], s, m);
        }
        return;
    }
    // Shrinking counts only along one side: 10 x 4 to 6 x 4 is resampled, 10 x 4 to 6 x 3 only for
    // the centre. Targets under two pixels either way are never resampled.
    const bool narrower = width < sourceRect.Width() && height == sourceRect.Height();
    const bool lower = height < sourceRect.Height() && width == sourceRect.Width();
    const bool resample = width >= 2 && height >= 2 && (narrower || lower || centre);
    TRect maskRect = sourceRect;
    maskRect.Top += maskOffset, maskRect.Bottom += maskOffset;
    const auto picture = SizedMaskPiece(source, sourceRect, width, height, resample, rfMitchell, kept);
    const auto mask = SizedMaskPiece(source, maskRect, width, height, resample, rfHermite, kept);
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const std::uint32_t* in = PixelRow(*picture, y - destRect.Top);
        const std::uint32_t* m = PixelRow(*mask, y - destRect.Top);
        std::uint32_t* out = PixelRow(bitmap, y);
        for (int x = inside.Left; x < inside.Right; ++x) {
            const std::uint32_t s = in[x - destRect.Left], mr = ChannelOf(m[x - destRect.Left], kRedShift);
            // Mask values 0 and 255 go round the mix, whose shr 8 would darken them slightly (255
            // * 255 >> 8 = 254): 0 writes the picture as it is, 255 leaves the target alone.
            if (mr == 0) out[x] = (s & kPiecesRgb) | kPiecesOpaque;
            else if (mr != kPiecesFull) out[x] = MixStretched(out[x], s, mr);
        }
    }
}
