/*
 * Measures and draws a small check box from the skin's images, or through the system's frame
 * drawing when the skin has none for the state. The size functions and the drawing share one
 * lookup, SkinImage, and the checked image sets the size for the other states too, so each state
 * is centred with the same width and height.
 */
#include "skin/core/glyphs/SmallCheckBox.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/FrameDrawing.h"

#include <array>

namespace {

// Indexed by the state value, so the order must follow TSkSmallCheckState.
constexpr std::array<const char*, 3> kImageKeys{"SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED"};
// Room beside the image.
constexpr int kCheckPad = 2;
constexpr std::uint8_t kCheckBoxOpaque = 255;

// Null when there is no active skin, the state is out of range or the skin lacks the image. The
// pointer leads into the skin's own mask list and is not the caller's to free.
const TSkMaskData* SkinImage(TSkinManager* manager, int state) {
    if (!manager || !manager->Active() || state < scUnchecked || state > scGrayed) return nullptr;
    const int index = manager->Skin().StdIndexes.GlobalMask(kImageKeys[static_cast<std::size_t>(state)]);
    return manager->Skin().MaskIndexValid(index) ? &manager->Skin().Masks[static_cast<std::size_t>(index)] : nullptr;
}

bool HasSkinImages(TSkinManager* manager) { return SkinImage(manager, scChecked) != nullptr; }

}  // namespace

int SmallCheckWidth(TSkinManager* manager) {
    if (const TSkMaskData* checked = SkinImage(manager, scChecked)) return MaskFrameWidth(*checked) + kCheckPad;
    return SmallCheckSize().Width;
}

int SmallCheckHeight(TSkinManager* manager) {
    if (const TSkMaskData* checked = SkinImage(manager, scChecked)) return MaskFrameHeight(*checked);
    return SmallCheckSize().Height;
}

void DrawSmallCheckBox(const TRect& rect, int state, bool enabled, TSkinManager* manager, const TSkParentCache& cache,
                       TBitmap& bitmap) {
    const int w = SmallCheckWidth(manager), h = SmallCheckHeight(manager);
    if (const TSkMaskData* image = SkinImage(manager, state)) {
        // The width includes the pad: for a 13-pixel image in a 21-pixel rectangle w is 15, so the
        // image starts 3 pixels in.
        const TPoint at{rect.Left + (rect.Width() - w) / 2, rect.Top + (rect.Height() - h) / 2};
        DrawMaskFrame(bitmap, at, 0, cache, *image, enabled ? kMaskFrameNormal : kMaskFrameInactive);
        return;
    }
    // With a skin that has the checked image, a state above grayed draws nothing; a known state
    // whose image is absent goes on to the system's box.
    if (HasSkinImages(manager) && state > scGrayed) return;
    const TRect area(0, 0, w + kCheckPad, rect.Height());
    if (cache.Ready && cache.Bitmap)
        CopyPiece(bitmap, 0, 0, *cache.Bitmap,
                  Bounds(cache.OffsetX + rect.Left + 1, cache.OffsetY + rect.Top + 1, area.Width(), area.Height()));
    else
        FillRectWithAlpha(bitmap, area, cache.Color, kCheckBoxOpaque);
    platform::UINT flags = platform::DFCS_BUTTONCHECK;
    if (state == scChecked) flags |= platform::DFCS_CHECKED;
    // The system shows the grayed look for a three-state box that is also checked.
    if (state == scGrayed) flags |= platform::DFCS_CHECKED | platform::DFCS_BUTTON3STATE;
    if (!enabled) flags |= platform::DFCS_INACTIVE;
    const int left = (rect.Width() - w) / 2, top = (rect.Height() - h) / 2;
    platform::RECT box{left, top, left + w, top + h};
    platform::DrawFrameControl(bitmap.Canvas()->Handle(), &box, platform::DFC_BUTTON, flags);
}
