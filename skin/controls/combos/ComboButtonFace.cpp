/*
 * Draws a combo's button straight into the combo's cache, in two steps that each drop out when the
 * skin lacks their part. The face is painted in a bitmap of its own and copied back; the arrow
 * mask then takes the cache as its parent, so it blends with the new face. The manager must not be
 * null.
 */
#include "skin/controls/combos/ComboButtonFace.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

#include <algorithm>

void PaintComboButtonFace(TBitmap& cache, const TRect& button, int state, TSkinManager* manager, int arrowTop) {
    const TSkinContent& skin = manager->Skin();
    const TSkStdPart& part = skin.StdIndexes.ComboButton;
    if (skin.SectionIndexValid(part.Section) && button.Width() > 0 && button.Height() > 0) {
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(part.Section)];
        // A section with fewer states shows its last one: pressed (2) on a section with two states
        // becomes 1, and a count of 0 gives 0.
        const int shown = std::clamp(state, 0, std::max(section.StateCount - 1, 0));
        TBitmap face(button.Width(), button.Height(), TPixelFormat::pf32bit);
        PaintSection(part.Section, "COMBOBTN",
                     MovedParentCache(MakeParentCache(&cache, 0, 0), button.Left, button.Top), part.Pattern,
                     part.HotPattern, manager, face, {0, 0}, TRect(0, 0, button.Width(), button.Height()), shown, true);
        platform::BitBlt(cache.Canvas()->Handle(), button.Left, button.Top, button.Width(), button.Height(),
                         face.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    }
    const int glyph = skin.StdIndexes.ComboGlyph;
    if (!skin.MaskIndexValid(glyph)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(glyph)];
    // A button at 100, 18 wide, with a glyph 8 wide puts the arrow at 105.
    const TPoint arrow{button.Left + (button.Width() - MaskFrameWidth(mask)) / 2, arrowTop};
    DrawMaskFrame(cache, arrow, state, MakeParentCache(&cache, 0, 0), mask, kMaskFrameNormal);
}
