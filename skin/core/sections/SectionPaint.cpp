/*
 * Paints complete sections by running the background, corner image and border mask steps in a
 * fixed order. The overload that takes the skin's records does the work; the one with a manager
 * only finds the skin for it. PaintSectionToDC and PaintSectionByName lead to the same routine,
 * the first through a temporary bitmap and the second after looking up the index by name. Invalid
 * sections and empty rectangles end the work before any pixel is touched.
 */
#include "skin/core/sections/SectionPaint.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/CornerImages.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"

namespace {

bool SectionLeavesBitmap(const TRect& rect, const TBitmap& bitmap) {
    return rect.Left < 0 || rect.Top < 0 || rect.Right > bitmap.Width() || rect.Bottom > bitmap.Height();
}

}  // namespace

void PaintSection(int sectionIndex, const std::string& sectionName, const TSkParentCache& cache, int textureIndex,
                  int hotTextureIndex, TSkinManager* manager, TBitmap& bitmap, TPoint point, const TRect& rect,
                  int state, bool /*cornerFill*/) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    if (m) PaintSection(m->Skin(), sectionIndex, sectionName, cache, textureIndex, hotTextureIndex, bitmap, point, rect, state);
}

void PaintSection(const TSkinContent& skin, int sectionIndex, const std::string& sectionName,
                  const TSkParentCache& cache, int textureIndex, int hotTextureIndex, TBitmap& bitmap, TPoint point,
                  const TRect& rect, int state) {
    if (rect.IsEmpty() || !skin.SectionIndexValid(sectionIndex) || SectionLeavesBitmap(rect, bitmap)) return;
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(sectionIndex)];
    state = ClampedState(section, state);
    // The background has to come first, because the corner images take the bitmap itself as what
    // lies behind them. The state is clamped before this so that all three steps use the same one.
    PaintSectionBackground(skin, sectionIndex, sectionName, cache, kNoCustomColor, hotTextureIndex, textureIndex,
                           bitmap, point, rect, state);
    DrawCornerImages(skin, section, bitmap, rect, state);
    if (skin.MaskIndexValid(section.BorderMaskIndex))
        DrawBorderMask(bitmap, rect, state, skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)],
                       MovedParentCache(cache, point.X, point.Y), true);
}

void PaintSectionToDC(int sectionIndex, const std::string& sectionName, const TSkParentCache& cache,
                      TSkinManager* manager, platform::HDC dc, TPoint point, const TRect& rect, int state,
                      bool cornerFill) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    // The right and bottom edges are not compared with anything, since the section is painted into
    // a bitmap of exactly the rectangle's size.
    if (!m || !m->Skin().SectionIndexValid(sectionIndex) || rect.Left < 0 || rect.Top < 0 || rect.IsEmpty()) return;
    const int saved = platform::SaveDC(dc);
    auto work = NewBitmap32(rect.Width(), rect.Height());
    // The work bitmap's (0, 0) is the rectangle's corner and the point is passed on unchanged, so
    // the point must give the parent position of that corner, not of the context's origin. The two
    // -1 values mean that no texture is given.
    PaintSection(sectionIndex, sectionName, cache, -1, -1, m, *work, point, TRect(0, 0, rect.Width(), rect.Height()),
                 state, cornerFill);
    platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), work->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    // Undoes whatever state of the caller's context changed since SaveDC.
    platform::RestoreDC(dc, saved);
}

int PaintSectionByName(TBitmap& bitmap, const std::string& name, const std::string& fallbackName, platform::HDC dc,
                       std::uint32_t fillColor, TPoint sourcePoint, TSkinManager* manager, int state) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    if (!m) return -1;
    int index = m->FindSectionIndex(name);
    // The fallback is looked up only when the first name gives no valid section. If it fails too,
    // its lookup result is returned and the bitmap stays untouched.
    if (!m->Skin().SectionIndexValid(index)) index = m->FindSectionIndex(fallbackName);
    if (!m->Skin().SectionIndexValid(index)) return index;
    // A copy, so setting the colour does not alter the shared default.
    TSkParentCache cache = DefaultParentCache;
    cache.Color = fillColor;
    if (dc) {
        platform::BitBlt(bitmap.Canvas()->Handle(), 0, 0, bitmap.Width(), bitmap.Height(), dc, sourcePoint.X,
                         sourcePoint.Y, platform::SRCCOPY);
        // The bitmap now holds the background and becomes its own parent. Copying the parent into
        // it is then skipped, and what was just copied from the context shows through. The new
        // cache replaces the earlier one, so the colour must be set again.
        cache = MakeParentCache(&bitmap, 0, 0);
        cache.Color = fillColor;
    }
    // The name comes from the section's record and not from the argument, because the fallback may
    // be the one that was found and textures are searched for under this name.
    PaintSection(index, m->Skin().GeneralData[static_cast<std::size_t>(index)].SectionName, cache, -1, -1, m, bitmap,
                 TPoint{0, 0}, TRect(0, 0, bitmap.Width(), bitmap.Height()), state, true);
    return index;
}
