/*
 * Places up to four images in the corners of a rectangle, skipping a corner whose mask index is
 * invalid, whose picture is missing or whose frame has no size.
 */
#include "skin/core/sections/CornerImages.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/parentbg/ParentCache.h"

namespace {

// The values index the section's CornerImages array, so their order must match it.
enum TCorner { TopLeftCorner, TopRightCorner, BottomLeftCorner, BottomRightCorner };

}  // namespace

void DrawCornerImages(const TSkinContent& skin, const TSkGeneralData& section, TBitmap& bitmap, const TRect& rect,
                      int state) {
    // The target stands in as its own parent with no offset, so the background has to be painted
    // before this runs.
    const TSkParentCache itself = MakeParentCache(&bitmap, 0, 0);
    for (int corner = TopLeftCorner; corner <= BottomRightCorner; ++corner) {
        const int index = section.CornerImages[static_cast<std::size_t>(corner)];
        if (!skin.MaskIndexValid(index)) continue;
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(index)];
        const int fw = MaskFrameWidth(mask), fh = MaskFrameHeight(mask);
        if (!skin.PictureOf(mask) || fw <= 0 || fh <= 0) continue;
        // Right and bottom edges are exclusive: with rect.Right 100 and a frame 8 wide the image
        // starts at 92 and fills columns 92 to 99.
        const int x = corner == TopLeftCorner || corner == BottomLeftCorner ? rect.Left : rect.Right - fw;
        const int y = corner == TopLeftCorner || corner == TopRightCorner ? rect.Top : rect.Bottom - fh;
        // Drawn as every skin image is, over what is painted already.
        DrawMaskFrame(bitmap, {x, y}, state, itself, mask, kMaskFrameNormal);
    }
}
