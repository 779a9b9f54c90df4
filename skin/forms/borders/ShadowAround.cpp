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

void ShadowAroundPieces(TBitmap& image, TBitmap& picture, const TRect& margins, const TSkinContent& skin) {
    const int across = (picture.Width() - 1) / 2, down = (picture.Height() - 1) / 2;
    TSkBorderWidths source{across, down, across, down};
    TxBorderDrawMode sides = dmStretch;
    const int exBorder = skin.StdIndexes.GlobalMask("EXBORDER");
    if (skin.MaskIndexValid(exBorder)) {
        const TSkMaskData& mask = skin.Masks[std::size_t(exBorder)];
        source = WorkingBorders(MaskBorders(mask), picture.Width(), picture.Height());
        sides = mask.DrawFlags != 0 ? dmStretch : dmRepeat;
    }
    const TSkBorderWidths limits{margins.Left, margins.Top, margins.Right, margins.Bottom};
    DrawImageByBorders(image, picture, TRect(0, 0, image.Width(), image.Height()), false, dmStretch,
                       TSkBorderModes{sides, sides, sides, sides}, limits, source,
                       TRect(0, 0, picture.Width(), picture.Height()));
}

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
    ShadowAroundPieces(image, picture, margins, skin);
    const TRect form(margins.Left, margins.Top, image.Width() - margins.Right, image.Height() - margins.Bottom);
    ShadowAroundTopCorners(image, picture, margins, form, skin, corners);
    ShadowAroundBottomCorners(image, picture, margins, form, skin, corners.Form);
}
