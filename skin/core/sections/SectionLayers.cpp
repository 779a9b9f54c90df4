/*
 * Chooses what a section state is made of and paints it. ChooseLayers gathers colour,
 * transparency, texture and gradient into a TSkSectionLayers, and PaintLayers later turns that
 * into pixels, so callers can adjust the record in between. PaintLayers ignores the transparency,
 * which is left to its callers: they decide whether the layers go straight into the target or are
 * blended over what PutParentBackground copies. The record's gradient and pattern pointers refer
 * into the skin's own data, so it must not be used after that skin has changed or gone.
 */
#include "skin/core/sections/SectionLayers.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/gradients/Gradients.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/textures/Textures.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>

namespace {

constexpr int kLayersFullPercent = 100;
constexpr int kLayerFullByte = 255;
constexpr std::uint8_t kOpaqueAlpha = 255;

const char* const kPatternKey = "PATTERN";
const char* const kHotPatternKey = "HOTPATTERN";

// A given texture is taken only when it is a keyed image; masked ones
// show through the mode-10 pass of the background instead.
int KeyedTexture(const TSkinContent& skin, int index) {
    return skin.MaskIndexValid(index) && skin.Masks[static_cast<std::size_t>(index)].MaskMode == 0 ? index : -1;
}

// Leaves MaskTexture either valid or -1, and sets Pattern only when no mask was found, so at most
// one of the two is in use.
void ChooseTexture(const TSkinContent& skin, TSkSectionLayers& l, int sectionIndex, const std::string& name,
                   int given, const char* key, bool lookUp) {
    if (!lookUp) {
        l.MaskTexture = skin.MaskIndexValid(given) ? given : -1;
        return;
    }
    // Only a negative index starts the search by name among the masks. A given index that is out
    // of range or names a masked texture becomes -1 instead and goes straight on to the pattern
    // search below.
    l.MaskTexture = given < 0 ? skin.FindMaskIndex(sectionIndex, name, key) : KeyedTexture(skin, given);
    if (skin.MaskIndexValid(l.MaskTexture)) return;
    l.MaskTexture = -1;
    const int pattern = skin.FindJpegPatternIndex(sectionIndex, name, key);
    if (pattern >= 0 && pattern < static_cast<int>(skin.Patterns.size()))
        l.Pattern = skin.Patterns[static_cast<std::size_t>(pattern)].Image.get();
}

// An empty step list counts as no gradient. PaintLayers depends on this check before it reads
// front(), which has no meaning on an empty list.
bool GradientUsable(const TSkGradArray* steps) { return steps && !steps->empty(); }

}  // namespace

int ClampedState(const TSkGeneralData& section, int state) {
    // std::clamp needs an upper bound that is not below the lower one, hence the inner max for a
    // section with no states. With StateCount 2, state 5 becomes 1; with StateCount 0, any state
    // becomes 0.
    return std::clamp(state, 0, std::max(section.StateCount - 1, 0));
}

TSkSectionLayers ChooseLayers(const TSkinContent& skin, int sectionIndex, const std::string& sectionName,
                              std::uint32_t customColor, int hotTextureIndex, int textureIndex, int state,
                              bool lookUp) {
    // The index is not checked here, so callers must have tested it with SectionIndexValid.
    const TSkGeneralData& s = skin.GeneralData[static_cast<std::size_t>(sectionIndex)];
    TSkSectionLayers l;
    l.GivenTexture = textureIndex;
    // KeyColorValue is the same value as kNoCustomColor. Any other colour returns with
    // transparency and both shares at 0, which makes PaintLayers fill the rectangle with it.
    if (customColor != KeyColorValue) {
        l.Color = l.PlainColor = customColor;
        return l;
    }
    const bool hot = state > 0;
    l.Color = static_cast<std::uint32_t>(hot ? s.HotColor : s.Color);
    l.PlainColor = l.Color;
    l.Transparency = hot ? s.HotTransparency : s.Transparency;
    // A fully see-through state needs no layers, so its shares stay 0 and no texture is searched
    // for.
    if (l.Transparency == kLayersFullPercent) return l;
    l.ImagePercent = hot ? s.HotImagePercent : s.ImagePercent;
    l.GradientPercent = hot ? s.HotGradientPercent : s.GradientPercent;
    if (l.ImagePercent > 0) {
        if (hot) {
            ChooseTexture(skin, l, sectionIndex, sectionName, hotTextureIndex, kHotPatternKey, lookUp);
        } else {
            // The section's own index helps out in the normal state only; a hot state uses the
            // caller's hot index or the search by name.
            if (lookUp && textureIndex < 0) l.GivenTexture = s.TextureIndex;
            ChooseTexture(skin, l, sectionIndex, sectionName, l.GivenTexture, kPatternKey, lookUp);
        }
    }
    if (l.GradientPercent != 0) l.Gradient = hot ? &s.HotGradientArray : &s.GradientArray;
    return l;
}

void FillColor(TBitmap& bitmap, const TRect& rect, std::uint32_t color) {
    FillRectWithAlpha(bitmap, rect, ColorToRGB(static_cast<TColor>(color)), kOpaqueAlpha);
}

void CopyParentBackground(TBitmap& bitmap, const TRect& rect, const TSkParentCache& cache, TPoint point) {
    // When the target is the cache's own bitmap the background is already in place. The direct row
    // access below needs 32-bit pixels.
    if (cache.Bitmap == &bitmap || !IsBitmap32(&bitmap)) return;
    const TRect inside = ClipToBitmap(rect, bitmap);
    // Without a 32-bit parent bitmap each pixel is asked for singly, and those ParentPixelAt
    // cannot supply keep their present value.
    if (!IsBitmap32(cache.Bitmap)) {
        for (int y = inside.Top; y < inside.Bottom; ++y) {
            std::uint32_t* row = PixelRow(bitmap, y);
            for (int x = inside.Left; x < inside.Right; ++x)
                if (std::uint32_t parent; ParentPixelAt(cache, x + point.X, y + point.Y, parent)) row[x] = parent;
        }
        return;
    }
    // Rows of the parent's pixels copied whole: a panel's background is
    // hundreds of thousands of them.
    TBitmap& parent = *cache.Bitmap;
    // A target column x lies at x + dx in the parent. With dx 20 and a parent 100 wide the copy
    // stops before column 80, since column 80 would read parent column 100; with dx -5 it starts
    // at column 5.
    const int dx = point.X + cache.OffsetX, dy = point.Y + cache.OffsetY;
    const int left = std::max(inside.Left, -dx), right = std::min(inside.Right, parent.Width() - dx);
    const int top = std::max(inside.Top, -dy), bottom = std::min(inside.Bottom, parent.Height() - dy);
    for (int y = top; y < bottom && left < right; ++y)
        std::copy_n(PixelRow(parent, y + dy) + left + dx, right - left, PixelRow(bitmap, y) + left);
}

void PutParentBackground(TBitmap& bitmap, const TRect& rect, const TSkParentCache& cache, TPoint point) {
    // Being ready is not enough: a cache without a bitmap also falls back to its colour.
    if (cache.Ready && cache.Bitmap) CopyParentBackground(bitmap, rect, cache, point);
    else FillColor(bitmap, rect, cache.Color);
}

void PaintLayers(const TSkinContent& skin, const TSkSectionLayers& l, TBitmap& bitmap, const TRect& rect,
                 const TSkParentCache& cache) {
    if (rect.IsEmpty()) return;
    const TSkMaskData* texture =
        skin.MaskIndexValid(l.MaskTexture) ? &skin.Masks[static_cast<std::size_t>(l.MaskTexture)] : nullptr;
    const int sum = l.ImagePercent + l.GradientPercent;
    // A tiled texture under a banded gradient goes in one pass.
    if (sum == kLayersFullPercent && l.GradientPercent > 0 && l.GradientPercent < kLayersFullPercent && texture &&
        texture->DrawFlags == fmTile && GradientUsable(l.Gradient) &&
        (l.Gradient->front().Mode == gmVertical || l.Gradient->front().Mode == gmHorizontal)) {
        // The texture's share is passed as a byte, so 40 percent becomes 40 * 255 / 100 = 102. If
        // the picture is missing, control falls through to the separate layers below.
        if (TBitmap* picture = skin.PictureOf(*texture)) {
            PaintGradientTextured(bitmap, rect, *l.Gradient, kOpaqueAlpha, l.ImagePercent * kLayerFullByte / kLayersFullPercent,
                                  texture->SourceRect, *picture);
            return;
        }
    }
    bool textured = false;
    if (l.ImagePercent > 0) {
        // The texture painters report through this rectangle what they left unpainted. With
        // neither a pattern nor a mask it stays whole, and the section colour fills all of it.
        TRect uncovered = rect;
        if (l.Pattern) PaintTexture(bitmap, uncovered, l.Pattern, fmTile, nullptr);
        else if (texture && texture->MaskMode != 0) PaintMaskedTexture(bitmap, uncovered, cache, texture->DrawFlags, *texture);
        else if (texture) PaintTexture(bitmap, uncovered, nullptr, texture->DrawFlags, texture);
        // A texture the skin lacks leaves its share to the section colour.
        if (uncovered != kAllCovered && !uncovered.IsEmpty()) FillColor(bitmap, uncovered, l.Color);
        textured = true;
    }
    if (l.GradientPercent > 0) {
        if (textured) {
            // Painted directly, the gradient would replace the texture, so it gets a bitmap of its
            // own and is blended in while the texture keeps its share: 30 percent is 76 of 255.
            // The cap holds shares above 100 percent at 255.
            auto layer = NewBitmap32(rect.Width(), rect.Height());
            const TRect whole(0, 0, rect.Width(), rect.Height());
            if (GradientUsable(l.Gradient)) PaintGradient(*layer, whole, *l.Gradient);
            else FillColor(*layer, whole, l.Color);
            BlendBitmapAt(bitmap, *layer, std::min(l.ImagePercent * kLayerFullByte / kLayersFullPercent, kLayerFullByte),
                          TPoint{rect.Left, rect.Top}, whole);
        } else if (GradientUsable(l.Gradient)) {
            PaintGradient(bitmap, rect, *l.Gradient);
        } else {
            FillColor(bitmap, rect, l.Color);
        }
    }
    // A sum of exactly 100 leaves the pixels as painted, and so does a larger one unless
    // FillOverFull is set. Below 100 the section colour is mixed in: 30 for the texture and 20 for
    // the gradient hand BlendColorRect a sum of 50.
    if (sum == 0 || (l.FillOverFull && sum > kLayersFullPercent)) FillColor(bitmap, rect, l.PlainColor);
    else if (sum < kLayersFullPercent) BlendColorRect(bitmap, TRect(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1), sum, l.Color);
}
