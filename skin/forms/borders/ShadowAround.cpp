/*
 * Paints a shadow picture onto a window's image in border pieces whose widths come from the skin's
 * mask or from the picture's own size. Both entry points settle those widths first and then draw.
 * PaintShadowAround leaves the form's rectangle untouched and afterwards copies shadow pixels into
 * its corners through the border masks. PaintShadowAsFrame limits the widths to the window's
 * height instead and copies no corners. An empty picture leaves the image as it was.
 */
#include "skin/forms/borders/ShadowAround.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/DisabledLook.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <climits>

namespace {

// Without a title mask the form's mask lends its top corners, this big at most.
constexpr int kShadowAroundFormCornerLimit = 8;
// As a frame the picture reaches two rows further in at the bottom.
constexpr int kShadowAsFrameBottomExtra = 2;

// The picture's border widths and side mode: the skin's EXBORDER mask's, or
// (size - 1) div 2 stretched; `stretchedBy` picks the mask's draw-mode bits
// that ask for stretching.
void ShadowAroundSource(const TBitmap& picture, const TSkinContent& skin, int stretchedBy, TSkBorderWidths& widths,
                        TxBorderDrawMode& sides) {
    // Taking 1 off first leaves a middle to stretch: a picture 21 wide gives borders of 10 and one
    // middle column, one 20 wide gives 9 and two.
    const int across = (picture.Width() - 1) / 2, down = (picture.Height() - 1) / 2;
    widths = {across, down, across, down};
    sides = dmStretch;
    const int exBorder = skin.StdIndexes.GlobalMask("EXBORDER");
    if (!skin.MaskIndexValid(exBorder)) return;
    const TSkMaskData& mask = skin.Masks[std::size_t(exBorder)];
    widths = MaskBorders(mask);
    // With ~0 any draw-mode bit asks for stretching, so the sides repeat only when DrawFlags is 0;
    // with kMaskStretch only that bit counts.
    sides = (mask.DrawFlags & stretchedBy) != 0 ? dmStretch : dmRepeat;
}

void ShadowAroundDraw(TBitmap& image, TBitmap& picture, TSkBorderWidths widths, TxBorderDrawMode sides,
                      TSkBorderWidths untouched) {
    DrawImageByBorders(image, picture, TRect(0, 0, image.Width(), image.Height()), false, dmStretch,
                       TSkBorderModes{sides, sides, sides, sides}, untouched,
                       WorkingBorders(widths, picture.Width(), picture.Height()),
                       TRect(0, 0, picture.Width(), picture.Height()));
}

// The target corners lie on the form's rectangle, the source points just inside the same margins
// of the picture, so the shadow pixels line up. A form mask with BorderLeft 12 lends only 8
// columns; a title mask has no limit.
void ShadowAroundTopCorners(TBitmap& image, TBitmap& picture, const TRect& margins, const TRect& form,
                            const TSkinContent& skin, TSkShadowCornerMasks corners) {
    int index = corners.Title, limit = INT_MAX;
    if (!skin.MaskIndexValid(index)) index = corners.Form, limit = kShadowAroundFormCornerLimit;
    if (!skin.MaskIndexValid(index)) return;
    const TSkMaskData& mask = skin.Masks[std::size_t(index)];
    const int left = std::min<int>(mask.BorderLeft, limit), top = std::min<int>(mask.BorderTop, limit);
    const int right = std::min<int>(mask.BorderRight, limit);
    CopyThroughCornerMask(image, picture, TRect(form.Left, form.Top, form.Left + left, form.Top + top),
                          kCornerTopLeft, skin, index, TPoint{margins.Left, margins.Top});
    CopyThroughCornerMask(image, picture, TRect(form.Right - right, form.Top, form.Right, form.Top + top),
                          kCornerTopRight, skin, index, TPoint{picture.Width() - margins.Right - right, margins.Top});
}

void ShadowAroundBottomCorners(TBitmap& image, TBitmap& picture, const TRect& margins, const TRect& form,
                               const TSkinContent& skin, int index) {
    if (!skin.MaskIndexValid(index)) return;
    const TSkMaskData& mask = skin.Masks[std::size_t(index)];
    const int left = mask.BorderLeft, bottom = mask.BorderBottom, right = mask.BorderRight;
    // Clamped for a low picture: 20 high with a bottom margin of 10 and a corner of 15 would start
    // at row -5, so row 0 is used.
    const int sourceY = std::max(0, picture.Height() - margins.Bottom - bottom);
    CopyThroughCornerMask(image, picture, TRect(form.Left, form.Bottom - bottom, form.Left + left, form.Bottom),
                          kCornerBottomLeft, skin, index, TPoint{std::max(0, margins.Left), sourceY});
    CopyThroughCornerMask(image, picture, TRect(form.Right - right, form.Bottom - bottom, form.Right, form.Bottom),
                          kCornerBottomRight, skin, index,
                          TPoint{std::max(0, picture.Width() - margins.Right - right), sourceY});
}

}  // namespace

void PaintShadowAround(TBitmap& image, TBitmap& picture, const TRect& margins, const TSkinContent& skin,
                       TSkShadowCornerMasks corners) {
    if (picture.Width() == 0 || picture.Height() == 0) return;
    TSkBorderWidths widths;
    TxBorderDrawMode sides;
    ShadowAroundSource(picture, skin, ~0, widths, sides);
    ShadowAroundDraw(image, picture, widths, sides, {margins.Left, margins.Top, margins.Right, margins.Bottom});
    const TRect form(margins.Left, margins.Top, image.Width() - margins.Right, image.Height() - margins.Bottom);
    // The corners come after the pieces, as the drawing before kept out of the form's rectangle
    // and these pixels go inside it.
    ShadowAroundTopCorners(image, picture, margins, form, skin, corners);
    ShadowAroundBottomCorners(image, picture, margins, form, skin, corners.Form);
}

void PaintShadowAsFrame(TBitmap& image, TBitmap& picture, const TRect& margins, const TSkinContent& skin,
                        int captionHeight, int frameWidth) {
    if (picture.Width() == 0 || picture.Height() == 0) return;
    TSkBorderWidths widths;
    TxBorderDrawMode sides;
    ShadowAroundSource(picture, skin, kMaskStretch, widths, sides);
    // The title keeps its own height even on a window too low for both ends.
    const int half = std::max(0, (image.Height() - captionHeight) / 2);
    // The two ends cannot overlap while the image is at least as high as the caption: at 100 high
    // with a caption of 30, half is 35, so the top gets at most 65 and the bottom 35. At 20 high
    // half is 0, leaving the top up to 30 and the bottom nothing.
    widths.Top = std::min(widths.Top, half + captionHeight);
    widths.Bottom = std::min(widths.Bottom, half);
    ShadowAroundDraw(image, picture, widths, sides,
                     {frameWidth + margins.Left, margins.Top + captionHeight, frameWidth + margins.Right,
                      frameWidth + margins.Bottom + kShadowAsFrameBottomExtra});
}
