/*
 * Draws one frame of a mask at a point. DrawMaskFrame picks the frame, cuts off what lies left of
 * or above the bitmap and finds the picture, either the record's own or the owner's master bitmap.
 * Masked frames are then mixed pixel by pixel in DrawMaskedFrame32; keyed ones are copied, or
 * blended by half for the lighter look. The rectangles passed between the two functions include
 * their right and bottom edges.
 */
#include "skin/core/alpha/MaskFrame.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kKey = 0x00FF00FF;
constexpr std::uint32_t kMaskFull = 255;
// The inactive look lets this much more of the target through.
constexpr std::uint32_t kInactiveLift = 100;
constexpr double kMaskHalf = 0.5;

// The mask says how much of the target stays, for each colour channel: target 200, source 100 and
// mask 128 give (100 * 128 + 100 * 256) >> 8 = 150. Any mode but the normal one adds 100 to the
// mask, at most up to 255, so even mask 0 then gives 139.
std::uint32_t MixFramePixel(std::uint32_t d, std::uint32_t s, std::uint32_t m, int mode) {
    std::uint32_t out = 0;
    for (int shift : kColorShifts) {
        const std::uint32_t mc = ChannelOf(m, shift);
        const int w = static_cast<int>(mode == kMaskFrameNormal ? mc : std::min(mc + kInactiveLift, kMaskFull));
        const int dc = static_cast<int>(ChannelOf(d, shift)), sc = static_cast<int>(ChannelOf(s, shift));
        // The weight never exceeds 255, so the sum stays non-negative even where the source is
        // brighter than the target.
        out |= static_cast<std::uint32_t>(((dc - sc) * w + sc * 256) >> 8) << shift;
    }
    // Alpha only rises, and by the mask's red channel without the lift: 255 stays 255, and a clear
    // target under mask 0 gets 254.
    const std::uint32_t a = ChannelOf(d, kAlphaShift);
    return out | ((a + (((kMaskFull - a) * (kMaskFull - ChannelOf(m, kRedShift))) >> 8)) << kAlphaShift);
}

// The frame's inclusive rectangle as the piece the copies take.
TRect InclusiveToPiece(const TRect& inclusive) {
    return TRect(inclusive.Left, inclusive.Top, inclusive.Right + 1, inclusive.Bottom + 1);
}

}  // namespace

void DrawMaskedFrame32(const TRect& destRect, const TRect& sourceRect, TBitmap& bitmap, const TSkMaskData& mask,
                       int mode, TBitmap& source) {
    // The keyed copy takes the inclusive rectangle as it is, while the blend needs it converted.
    if (mask.MaskMode <= 0) {
        // The lighter look of a keyed frame is the half mix a master image's gets.
        if (mode == kMaskFrameNormal)
            CopyRectKeyed(bitmap, source, destRect.Left, kKey, sourceRect, destRect.Top);
        else
            BlendBitmapRect(bitmap, destRect.Left, destRect.Top, kKey, kMaskHalf, InclusiveToPiece(sourceRect), source);
        return;
    }
    if (!IsBitmap32(&bitmap) || !IsBitmap32(&source)) return;
    // Height of the picture part, and so the distance to the mask row: a rectangle 40 high with
    // MaskMode 1 gives 20, and row 3 is masked by row 23.
    const int mh = platform::RectHeight(mask.SourceRect) / (mask.MaskMode + 1);
    // Rows whose mask row lies inside the picture, and with no frames also
    // only rows of the picture part.
    int lastRow = std::min(sourceRect.Bottom, source.Height() - 1 - mh);
    if (mask.FrameCount < 1) lastRow = std::min(lastRow, static_cast<int>(mask.SourceRect.top) + mh - 1);
    for (int sy = std::max(sourceRect.Top, 0); sy <= lastRow; ++sy) {
        const int ty = destRect.Top + sy - sourceRect.Top;
        // Rows before the target's start are skipped, but the first one past the bitmap ends the
        // loop, since ty only grows. The columns below work the same way.
        if (ty < 0 || ty > destRect.Bottom) continue;
        if (ty >= bitmap.Height()) break;
        const std::uint32_t* picture = PixelRow(source, sy);
        const std::uint32_t* maskRow = PixelRow(source, sy + mh);
        std::uint32_t* out = PixelRow(bitmap, ty);
        for (int sx = std::max(sourceRect.Left, 0); sx <= sourceRect.Right && sx < source.Width(); ++sx) {
            const int tx = destRect.Left + sx - sourceRect.Left;
            if (tx < 0 || tx > destRect.Right) continue;
            if (tx >= bitmap.Width()) break;
            const std::uint32_t s = picture[sx], m = maskRow[sx];
            // Key pixels and a full red mask leave the target untouched, alpha included, whatever
            // the mode.
            if (s == kKey || ChannelOf(m, kRedShift) == kMaskFull) continue;
            out[tx] = MixFramePixel(out[tx], s, m, mode);
        }
    }
}

void DrawMaskFrame(TBitmap& bitmap, TPoint point, int frameIndex, const TSkParentCache& cache,
                   const TSkMaskData& mask, int mode) {
    const int fw = MaskFrameWidth(mask), fh = MaskFrameHeight(mask);
    if (fw <= 0 || fh <= 0) return;
    // The inner max keeps the clamp's limits in order when there are no frames; the index is then
    // 0.
    const int index = std::clamp(frameIndex, 0, std::max(mask.FrameCount - 1, 0));
    // Columns and rows hidden left of and above the bitmap. At X -4 a frame 10 wide hides 4: the
    // source starts at its column 4 and the target covers 0 to 5.
    const int hx = point.X < 0 ? -point.X : 0, hy = point.Y < 0 ? -point.Y : 0;
    if (hx >= fw || hy >= fh) return;
    const platform::RECT& r = mask.SourceRect;
    const int sx = r.left + fw * index + hx, sy = r.top + hy;
    const TRect source(sx, sy, sx + fw - hx - 1, sy + fh - hy - 1);
    const TRect dest(point.X + hx, point.Y + hy, point.X + fw - 1, point.Y + fh - 1);
    if (mask.Image) {
        // An own picture smaller than its source rectangle draws nothing, and the master bitmap
        // does not step in.
        if (mask.Image->Width() >= r.right && mask.Image->Height() >= r.bottom)
            DrawMaskedFrame32(dest, source, bitmap, mask, mode, *mask.Image);
        return;
    }
    // Unlike an own picture, the master bitmap is not used for a mask without frames.
    if (!mask.Owner || mask.FrameCount == 0) return;
    TBitmap* master = mask.Owner->Skin().PictureOf(mask);
    if (!master) return;
    if (mask.MaskMode > 0) {
        DrawMaskedFrame32(dest, source, bitmap, mask, mode, *master);
        return;
    }
    const TRect piece = InclusiveToPiece(source);
    // The one path that uses the parent cache.
    if (mode == kMaskFrameNormal) CopyKeyedPiece(bitmap, *master, dest.Left, true, cache, piece, dest.Top);
    else BlendBitmapRect(bitmap, dest.Left, dest.Top, kKey, kMaskHalf, piece, *master);
}
