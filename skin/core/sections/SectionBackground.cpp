/*
 * Composes a section's background from the layers that ChooseLayers picks and the parent
 * background described by the cache. The transparency decides the path: the layers alone, the
 * parent alone, or the layers painted into a work bitmap and blended over the parent.
 * PaintSectionBackground adds a last pass for masked whole-tile textures in the normal state.
 * PaintSectionAndMask follows a similar path without any lookup by name and finishes with the
 * border mask its caller names.
 */
#include "skin/core/sections/SectionPaint.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/textures/Textures.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

namespace {

constexpr int kBackgroundFullPercent = 100;
constexpr double kPercentToByte = 2.55;

std::uint32_t BackgroundRgb(std::uint32_t color) { return ColorToRGB(static_cast<TColor>(color)); }

// The layers painted apart and laid over the background, which keeps
// `keep` of 255.
void BlendOverBackground(const TSkinContent& skin, const TSkSectionLayers& layers, TBitmap& bitmap, const TRect& rect,
                         const TSkParentCache& cache, TPoint point, int keep) {
    auto work = NewBitmap32(rect.Width(), rect.Height());
    const TRect whole(0, 0, rect.Width(), rect.Height());
    // The work bitmap starts at (0, 0) where the target has the rectangle's corner, so that corner
    // is added to the shift. Masked textures then read the same parent pixels as they would if
    // painted in place.
    PaintLayers(skin, layers, *work, whole, MovedParentCache(cache, point.X + rect.Left, point.Y + rect.Top));
    PutParentBackground(bitmap, rect, cache, point);
    BlendBitmapAt(bitmap, *work, keep, TPoint{rect.Left, rect.Top}, whole);
}

}  // namespace

void PaintSectionBackground(int sectionIndex, const std::string& sectionName, const TSkParentCache& cache,
                            std::uint32_t customColor, int hotTextureIndex, int textureIndex, TSkinManager* manager,
                            TBitmap& bitmap, TPoint point, const TRect& rect, int state) {
    // With neither a given nor a default manager nothing is painted.
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    if (m)
        PaintSectionBackground(m->Skin(), sectionIndex, sectionName, cache, customColor, hotTextureIndex,
                               textureIndex, bitmap, point, rect, state);
}

void PaintSectionBackground(const TSkinContent& skin, int sectionIndex, const std::string& sectionName,
                            const TSkParentCache& cache, std::uint32_t customColor, int hotTextureIndex,
                            int textureIndex, TBitmap& bitmap, TPoint point, const TRect& rect, int state) {
    if (!skin.SectionIndexValid(sectionIndex) || rect.IsEmpty()) return;
    state = ClampedState(skin.GeneralData[static_cast<std::size_t>(sectionIndex)], state);
    const TSkSectionLayers layers =
        ChooseLayers(skin, sectionIndex, sectionName, customColor, hotTextureIndex, textureIndex, state, true);
    // PaintLayers and PaintMaskedTexture take no point and get this shifted cache.
    // PutParentBackground adds the point itself and must get the original one, or the shift would
    // count twice.
    const TSkParentCache here = MovedParentCache(cache, point.X, point.Y);
    const int t = layers.Transparency;
    // A cache that is not ready and holds the key colour says nothing about what lies behind, so
    // the section is painted opaque whatever its transparency.
    if ((!cache.Ready && cache.Color == KeyColorValue) || t == 0) {
        PaintLayers(skin, layers, bitmap, rect, here);
    } else if (t == kBackgroundFullPercent) {
        PutParentBackground(bitmap, rect, cache, point);
    } else if (cache.Ready || layers.GradientPercent > 0 || layers.ImagePercent > 0) {
        // The percentage becomes the parent's share of 255: 40 percent gives 40 * 2.55 = 102.
        BlendOverBackground(skin, layers, bitmap, rect, cache, point, static_cast<int>(Round(t * kPercentToByte)));
    } else {
        // Here both sides are single colours, with no parent bitmap, texture or gradient, so one
        // mixed colour fills the rectangle and no work bitmap is needed.
        FillColor(bitmap, rect, MixTwoColors(BackgroundRgb(cache.Color), BackgroundRgb(layers.Color), t / double(kBackgroundFullPercent)));
    }
    if (state != 0) return;
    // A masked texture that fills whole tiles only shows the parent between them.
    const int given = layers.GivenTexture >= 0 ? layers.GivenTexture : hotTextureIndex;
    // GivenTexture is the caller's index, or the section's own where ChooseLayers replaced a
    // missing one. If it is negative the hot texture index stands in, although this pass runs only
    // for state 0.
    if (!skin.MaskIndexValid(given)) return;
    const TSkMaskData& texture = skin.Masks[static_cast<std::size_t>(given)];
    if (texture.MaskMode > 0 && texture.DrawFlags == fmWholeTiles) {
        // PaintMaskedTexture may change the rectangle it is given, as PaintLayers relies on for
        // the uncovered part, so it gets a copy.
        TRect area = rect;
        PaintMaskedTexture(bitmap, area, here, fmWholeTiles, texture);
    }
}

void PaintSectionAndMask(int sectionIndex, int borderMaskIndex, int textureIndex, TSkinManager* manager,
                         TBitmap& bitmap, TPoint point, const TRect& rect, int state, bool /*cornerFill*/,
                         const TSkParentCache& cache, const std::string& sectionName, int hotTextureIndex) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    if (!m || !m->Skin().SectionIndexValid(sectionIndex) || rect.IsEmpty()) return;
    const TSkinContent& skin = m->Skin();
    state = ClampedState(skin.GeneralData[static_cast<std::size_t>(sectionIndex)], state);
    // The false at the end turns off the search by name, so neither the skin's patterns nor the
    // section's own texture index come into play.
    TSkSectionLayers layers =
        ChooseLayers(skin, sectionIndex, sectionName, kNoCustomColor, hotTextureIndex, textureIndex, state, false);
    layers.FillOverFull = true;
    // At 100 percent ChooseLayers returns before it sets the image and gradient shares. Their sum
    // is then 0 and PaintLayers fills with PlainColor, so replacing that one value is enough to
    // show the cache's colour.
    const int t = layers.Transparency;
    // Nothing known behind a see-through section: it shows its own colour.
    if (!cache.Ready && t == kBackgroundFullPercent && cache.Color != KeyColorValue) layers.PlainColor = cache.Color;
    const TSkParentCache here = MovedParentCache(cache, point.X, point.Y);
    // The share is cut to a whole number here, not rounded: 25 percent gives 63, where
    // PaintSectionBackground gets 64 from 63.75.
    if (cache.Ready && t == kBackgroundFullPercent) PutParentBackground(bitmap, rect, cache, point);
    else if (t == 0 || !cache.Ready) PaintLayers(skin, layers, bitmap, rect, here);
    else BlendOverBackground(skin, layers, bitmap, rect, cache, point, t * 255 / kBackgroundFullPercent);
    if (skin.MaskIndexValid(borderMaskIndex))
        DrawBorderMask(bitmap, rect, state, skin.Masks[static_cast<std::size_t>(borderMaskIndex)], here, true);
}
