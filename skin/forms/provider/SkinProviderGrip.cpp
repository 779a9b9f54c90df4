// The size grip in a skinned form's bottom-right corner: the skin's grip
// image over the form's background at the grip's place.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

#include <algorithm>

namespace {

// Columns [from, to) of the image copied into the grip at the same image places.
void CopyImageColumns(TBitmap& grip, TBitmap& image, TPoint at, int from, int to) {
    const int left = std::max(from, at.X), right = std::min(to, at.X + grip.Width());
    if (left >= right) return;
    platform::BitBlt(grip.Canvas()->Handle(), left - at.X, 0, right - left, grip.Height(), image.Canvas()->Handle(),
                     left, at.Y, platform::SRCCOPY);
}

void CopyImageRows(TBitmap& grip, TBitmap& image, TPoint at, int from, int to) {
    const int top = std::max(from, at.Y), bottom = std::min(to, at.Y + grip.Height());
    if (top >= bottom) return;
    platform::BitBlt(grip.Canvas()->Handle(), 0, top - at.Y, grip.Width(), bottom - top, image.Canvas()->Handle(),
                     at.X, top, platform::SRCCOPY);
}

}  // namespace

// `point` in form coordinates: image coordinates, as the grip's place, with
// a border window too.
bool TSkinProvider::OverSizeGrip(TPoint point) const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !GripVisible()) return false;
    const int grip = manager->Skin().StdIndexes.GlobalMask("GRIPIMAGE");
    if (!manager->Skin().MaskIndexValid(grip)) return false;
    const TPoint corner = GripPosition(grip);
    return point.X > corner.X && point.Y > corner.Y;
}

void PaintSizeGrip(platform::HDC dc, TSkinProvider& provider) {
    TSkCommonData& data = provider.SkinData();
    TSkinManager* manager = data.SkinManager();
    TBitmap* image = data.CacheBitmap.get();
    if (!manager || !image || !dc) return;
    auto& skin = const_cast<TSkinContent&>(manager->Skin());
    const int maskIndex = skin.StdIndexes.GlobalMask("GRIPIMAGE");
    if (!skin.MaskIndexValid(maskIndex)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(maskIndex)];
    const TPoint at = provider.GripPosition(maskIndex);
    TBitmap grip(MaskFrameWidth(mask), MaskFrameHeight(mask), TPixelFormat::pf32bit);
    // What the form answers a child asking for its background.
    TSkParentBgInfo info;
    provider.AnswerChildBackground(info);
    if (info.Kind == bgBitmap && info.Bitmap == image) {
        CopyImageRows(grip, *image, at, at.Y, at.Y + grip.Height());
    } else {
        FillColor(grip, TRect(0, 0, grip.Width(), grip.Height()), info.Color);
        // Where the frame's image reaches further in than the frame, it shows behind the grip.
        const int frame = provider.FrameWidth(true);
        const TRect shadow = provider.ShadowSize();
        const int border = data.BorderMaskIndex;
        if (skin.MaskIndexValid(border)) {
            const int right = image->Width() - shadow.Right - frame;
            const int bottom = image->Height() - shadow.Bottom - frame;
            CopyImageColumns(grip, *image, at, right - std::max(0, skin.MaskRightWidth(border) - frame), right);
            CopyImageRows(grip, *image, at, bottom - std::max(0, skin.MaskBottomWidth(border) - frame), bottom);
        }
    }
    // The image's see-through pixels show the background just laid down.
    DrawMaskFrame(grip, {0, 0}, 0, MakeParentCache(&grip, 0, 0), mask, kMaskFrameNormal);
    platform::BitBlt(dc, at.X, at.Y, grip.Width(), grip.Height(), grip.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}
