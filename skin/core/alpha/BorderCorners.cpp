/*
 * Puts the background back into a control's cached picture where the corners of its border image
 * hold key pixels. PaintBorderCorners finds the control's border mask and asks the parent what
 * lies behind; PaintMaskCorners works out the four corner pieces of one frame and hands each
 * requested one to the plain or the masked restore. Both restores walk the piece through
 * ForKeyPixels and differ in what they do with the cache's alpha. The cache must exist already, as
 * none is created here.
 */
#include "skin/core/alpha/BorderCorners.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/forms/Control.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include "platform/window/WindowTree.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::uint32_t kCornerRgb = 0x00FFFFFFu, kAlpha = 0xFF000000u;
// An own image without frames counts as three states over its mask.
constexpr int kImplicitFrames = 3;

// The background behind the control, from its parent control or window;
// false when nobody can answer.
bool AskBackground(TControl& owner, TSkParentBgInfo& info) {
    // The parent control is asked first. A windowed control without one falls back on the parent
    // of its window handle, which needs the handle to exist already.
    if (TWinControl* parent = owner.Parent()) {
        QueryControlBackground(info, parent, false);
    } else if (auto* windowed = dynamic_cast<TWinControl*>(&owner); windowed && windowed->HandleAllocated()) {
        if (!QueryWindowBackground(info, platform::GetParent(windowed->Handle()), false)) return false;
    } else {
        return false;
    }
    // The answer is in the parent's coordinates. Adding the control's position makes (0, 0) of the
    // cache meet the pixel behind it: offset 5 and Left 20 give 25.
    if (info.Kind == bgBitmap) {
        info.OffsetX += owner.Left();
        info.OffsetY += owner.Top();
    } else {
        // A system colour has to become a real RGB value before it is compared with the key colour
        // or has its bytes swapped.
        info.Color = ColorToRGB(static_cast<TColor>(info.Color));
    }
    return true;
}

using TCornerPixel = std::function<void(std::uint32_t& cachePixel, int x, int y)>;

// Visits the key pixels of the image's corner piece that land inside the cache.
void ForKeyPixels(TBitmap& image, const TRect& corner, TPoint at, TBitmap& cache, const TCornerPixel& restore) {
    // Each pixel is checked against both bitmaps, because the target may start outside the cache:
    // a control 4 high with a bottom border of 6 puts the piece at -2, and its first two rows are
    // skipped.
    for (int row = 0; row < corner.Height(); ++row) {
        const int sy = corner.Top + row, cy = at.Y + row;
        if (sy < 0 || sy >= image.Height() || cy < 0 || cy >= cache.Height()) continue;
        for (int col = 0; col < corner.Width(); ++col) {
            const int sx = corner.Left + col, cx = at.X + col;
            if (sx < 0 || sx >= image.Width() || cx < 0 || cx >= cache.Width()) continue;
            if (IsExactKeyPixel(PixelRow(image, sy)[sx])) restore(PixelRow(cache, cy)[cx], cx, cy);
        }
    }
}

// False when the background is a plain colour or has no pixel at this place; with a bitmap
// background the callers then leave the cache pixel as it is.
bool ParentPixel(const TSkParentBgInfo& background, int x, int y, std::uint32_t& pixel) {
    return background.Kind == bgBitmap &&
           ParentPixelAt(MakeParentCache(background.Bitmap, background.OffsetX, background.OffsetY), x, y, pixel);
}

}  // namespace

void RestoreCornerPlain(TBitmap& image, const TRect& corner, TPoint at, TSkCommonData& data,
                        const TSkParentBgInfo& background) {
    if (!data.CacheBitmap) return;
    // Colour values have red in the low byte and bitmap pixels have blue there, so 0x000000FF
    // becomes 0x00FF0000. The mask leaves alpha at 0.
    const std::uint32_t color = ExchangeRedBlue(background.Color) & kCornerRgb;
    ForKeyPixels(image, corner, at, *data.CacheBitmap, [&](std::uint32_t& pixel, int x, int y) {
        std::uint32_t parent;
        if (background.Kind == bgBitmap) {
            if (ParentPixel(background, x, y, parent)) pixel = parent & kCornerRgb;
        } else if (background.Color != KeyColorValue) {
            pixel = color;
        }
    });
}

void RestoreCornerMasked(TBitmap& image, const TRect& corner, TPoint at, TSkCommonData& data,
                         const TSkParentBgInfo& background) {
    if (!data.CacheBitmap) return;
    const std::uint32_t color = ExchangeRedBlue(background.Color) & kCornerRgb;
    ForKeyPixels(image, corner, at, *data.CacheBitmap, [&](std::uint32_t& pixel, int x, int y) {
        std::uint32_t parent;
        if (background.Kind != bgBitmap) pixel = color;
        else if (ParentPixel(background, x, y, parent)) pixel = (pixel & kAlpha) | (parent & kCornerRgb);
    });
}

void PaintBorderCorners(TSkCommonData& data, int state, int corners) {
    TSkinManager* manager = data.SkinManager();
    if (!manager || !data.CacheBitmap || !data.OwnerCtrl || !manager->Skin().MaskIndexValid(data.BorderMaskIndex)) return;
    const TSkMaskData& mask = manager->Skin().Masks[static_cast<std::size_t>(data.BorderMaskIndex)];
    // Tested before the parent is asked, so masks without such corners cost no background query.
    if (mask.CornerMode == 0) return;
    TSkParentBgInfo background;
    if (!AskBackground(*data.OwnerCtrl, background)) return;
    PaintMaskCorners(data, manager->Skin(), mask, state, corners, background,
                     {data.OwnerCtrl->Width(), data.OwnerCtrl->Height()});
}

// The mask is taken by value because the frame data may be filled in below, and that must not
// reach the skin's own record.
void PaintMaskCorners(TSkCommonData& data, const TSkinContent& skin, TSkMaskData mask, int state, int corners,
                      const TSkParentBgInfo& background, TPoint size) {
    TBitmap* image = skin.PictureOf(mask);
    if (!image || !data.CacheBitmap) return;
    if (mask.Image && mask.FrameCount == 0) {
        mask.FrameCount = kImplicitFrames;
        mask.MaskMode = 1;
        mask.SourceRect = {0, 0, image->Width(), image->Height()};
    }
    // Comes after the implicit frames are filled in, so a count of 0 ends here only for a mask
    // without an image of its own.
    if (mask.FrameCount < 1) return;
    const int fw = MaskFrameWidth(mask), fh = MaskFrameHeight(mask);
    if (fw <= 0 || fh <= 0) return;
    const int lw = mask.BorderLeft, tw = mask.BorderTop, rw = mask.BorderRight, bw = mask.BorderBottom;
    const int mid = fw - lw - rw;
    // Frames lie side by side: with frames 30 wide, state 2 starts 60 to the right. A state beyond
    // the last frame uses the last one.
    const int x0 = mask.SourceRect.left + fw * std::clamp(state, 0, mask.FrameCount - 1);
    const int top = mask.SourceRect.top;
    // With a mask the source rectangle goes on below the picture part, so the bottom corners are
    // measured from the frame's height and not from the rectangle's end.
    const int bottomRow = mask.MaskMode != 0 ? top + fh - bw : mask.SourceRect.bottom - bw;
    const int w = size.X, h = size.Y;
    struct TCornerPart {
        int Bit;
        TRect Piece;
        TPoint At;
    };
    // Sources are measured in the frame, targets in the window. With a frame of 30 and side
    // borders 5 and 7, mid is 18 and the right pieces start at x0 + 23, which is the frame's width
    // less the right border.
    const TCornerPart parts[] = {
        {kCornerSetTopLeft, Bounds(x0, top, lw, tw), {0, 0}},
        {kCornerSetBottomLeft, Bounds(x0, bottomRow, lw, bw), {0, h - bw}},
        {kCornerSetBottomRight, Bounds(x0 + lw + mid, bottomRow, rw, bw), {w - rw, h - bw}},
        {kCornerSetTopRight, Bounds(x0 + lw + mid, top, rw, tw), {w - rw, 0}},
    };
    for (const TCornerPart& part : parts) {
        if (!(corners & part.Bit)) continue;
        if (mask.MaskMode != 0) RestoreCornerMasked(*image, part.Piece, part.At, data, background);
        else RestoreCornerPlain(*image, part.Piece, part.At, data, background);
    }
}
