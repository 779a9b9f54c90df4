/*
 * Paints one skinned element by reading its section, textures, border mask and colour settings
 * from TSkCommonData and passing them to the section painters. PaintControlBackground lays down
 * the background, and both PaintControlSkin and PaintControlFramedBackground start with it before
 * they add a frame. PaintSkinOverParent first asks the parent control what lies behind, then goes
 * through the framed variant and adds the corner images itself. Nothing is painted when the data
 * yields no general section. The requested state is clamped to the section's states before it
 * picks a mask, a frame or a transparency.
 */
#include "skin/core/sections/ControlSkinPaint.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/CornerImages.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>

namespace {

// Right and Bottom are exclusive, so a rectangle ending exactly at the bitmap's size is inside: in
// a 100 by 20 bitmap (0, 0, 100, 20) fits and (0, 0, 101, 20) does not.
bool LeavesBitmap(const TRect& rect, const TBitmap& bitmap) {
    return rect.Left < 0 || rect.Top < 0 || rect.Right > bitmap.Width() || rect.Bottom > bitmap.Height();
}

// The owner's colour, or for a form's skinning its form's.
std::uint32_t OwnerColor(const TSkCommonData& data) {
    if (data.OwnerCtrl) return ColorToRGB(data.OwnerCtrl->Color());
    if (auto* component = dynamic_cast<TComponent*>(data.OwnerObj))
        if (auto* form = dynamic_cast<TCustomForm*>(component->Owner())) return ColorToRGB(form->Color());
    // With no owner colour to be found the section keeps its own colours, because ChooseLayers
    // takes this value as no custom colour.
    return kNoCustomColor;
}

// Null means no frame is drawn. The state must be clamped already: in a section with a single
// state a hot request becomes 0, and the flag that suppresses the mask in the normal state then
// applies.
const TSkMaskData* DrawnBorderMask(const TSkCommonData& data, const TSkinContent& skin, int state) {
    if (!skin.MaskIndexValid(data.BorderMaskIndex)) return nullptr;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(data.BorderMaskIndex)];
    if (state == 0 && (mask.DrawFlags & kMaskNoNormalState)) return nullptr;
    return &mask;
}

}  // namespace

void PaintControlBackground(const TSkCommonData& data, const TSkParentCache& cache, int state, TBitmap& bitmap,
                            TPoint point, const TRect& rect) {
    const TSkGeneralData* section = data.GeneralSection();
    if (!section) return;
    const std::uint32_t custom = data.CustomColor() ? OwnerColor(data) : kNoCustomColor;
    PaintSectionBackground(data.SectionIndex, data.SkinSection(), cache, custom, data.HotPatternIndex,
                           data.PatternIndex, data.SkinManager(), bitmap, point, rect, ClampedState(*section, state));
}

void PaintControlSkin(const TSkCommonData& data, const TSkParentCache& cache, int state, bool cornerFill,
                      TBitmap& bitmap, TPoint point, const TRect& rect) {
    const TSkGeneralData* section = data.GeneralSection();
    if (!section || rect.IsEmpty() || LeavesBitmap(rect, bitmap)) return;
    const TSkinContent& skin = data.SkinManager()->Skin();
    state = ClampedState(*section, state);
    PaintControlBackground(data, cache, state, bitmap, point, rect);
    DrawCornerImages(skin, *section, bitmap, rect, state);
    const TSkMaskData* mask = DrawnBorderMask(data, skin, state);
    // DrawBorderMask takes no separate point, so the cache is shifted by it beforehand.
    if (mask) DrawBorderMask(bitmap, rect, state, *mask, MovedParentCache(cache, point.X, point.Y), cornerFill);
    // A see-through section without a frame would turn the parent's pixels too.
    const bool recolour = mask || section->StateProps[static_cast<std::size_t>(std::min(state, 1))].Transparency == 0;
    // States above 1 share the hot entry of StateProps, so state 3 reads entry 1. The two changes
    // below get no rectangle, only the bitmap as a whole.
    if (!recolour) return;
    if (data.HUEOffset != 0) ShiftBitmapHue(&bitmap, data.HUEOffset);
    if (data.Saturation != 0) ChangeBitmapSaturation(&bitmap, data.Saturation);
}

void PaintControlFramedBackground(const TSkCommonData& data, const TSkParentCache& cache, int state, bool cornerFill,
                                  TBitmap& bitmap, TPoint point, const TRect& rect) {
    const TSkGeneralData* section = data.GeneralSection();
    if (!section || LeavesBitmap(rect, bitmap)) return;
    state = ClampedState(*section, state);
    PaintControlBackground(data, cache, state, bitmap, point, rect);
    if (const TSkMaskData* mask = DrawnBorderMask(data, data.SkinManager()->Skin(), state))
        DrawBorderMask(bitmap, rect, state, *mask, MovedParentCache(cache, point.X, point.Y), cornerFill);
}

bool PaintSkinOverParent(TSkCommonData& data, TControl* parent, bool cornerFill, TBitmap& bitmap, TPoint point,
                         const TRect& rect, int state) {
    const TSkGeneralData* section = data.GeneralSection();
    if (!section || LeavesBitmap(rect, bitmap)) return false;
    TSkParentBgInfo info;
    QueryControlBackground(info, parent, false);
    if (info.Kind == bgNotReady) {
        data.DeferPaint = false;
        return false;
    }
    PaintControlFramedBackground(data, ParentCacheFromBgInfo(info), state, cornerFill, bitmap, point, rect);
    // Here the corner images go on after the border mask, the reverse of PaintControlSkin. The
    // state is clamped again because the framed painter clamps only its own copy.
    DrawCornerImages(data.SkinManager()->Skin(), *section, bitmap, rect, ClampedState(*section, state));
    return true;
}
