/*
 * Paints a skin section into a 32-bit bitmap in layers: texture, gradient, plain colour, then the
 * border mask. PaintSection32 checks the rectangle, saves what lies under it, calls
 * PaintSectionBackground32 and draws the border over the saved copy. The image and gradient
 * percentages decide which layers run and how strongly they mix, and the section's transparency
 * becomes alpha on some of the paths. Premultiplying comes last, since the steps before it work on
 * plain colours.
 */
#include "skin/core/alpha/Section32.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/gradients/Gradients.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/textures/Textures.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>

namespace {

constexpr int kSectionFullPercent = 100;
constexpr int kFullByte = 255;
constexpr std::uint8_t kSectionOpaque = 255;

// Percent to byte with the fraction dropped: t = 0 gives 255, t = 50 gives 12750 / 100 = 127.
std::uint8_t AlphaOfTransparency(int t) { return static_cast<std::uint8_t>((kSectionFullPercent - t) * kFullByte / kSectionFullPercent); }

bool CoversBitmap(const TRect& rect, const TBitmap& bitmap) {
    return rect.Left <= 0 && rect.Top <= 0 && rect.Right >= bitmap.Width() && rect.Bottom >= bitmap.Height();
}

// A texture with a one-pass gradient: bands only, tiled, over a full share.
bool OnePassTextured(const TSkGenState& s, const TSkMaskData* texture) {
    // Both shares must be present and add up to 100, such as 60 image and 40 gradient. Only the
    // first gradient entry is examined for its direction.
    const int g = s.GradientPercent;
    return texture && s.ImagePercent + g == kSectionFullPercent && g >= 1 && g < kSectionFullPercent && !s.GradientArray.empty() &&
           (s.GradientArray.front().Mode == gmVertical || s.GradientArray.front().Mode == gmHorizontal) &&
           texture->DrawFlags == 0;
}

// The texture in its fill mode; what it leaves, or all without one, in the colour.
void PaintTextureLayer(TBitmap& bitmap, const TRect& rect, const TSkMaskData* texture, std::uint32_t color) {
    // Starts as the whole rectangle, so without a texture the colour fills all of it.
    TRect uncovered = rect;
    if (texture && texture->MaskMode != 0) PaintMaskedTexture(bitmap, uncovered, DefaultParentCache, texture->DrawFlags, *texture);
    else if (texture) PaintTexture(bitmap, uncovered, nullptr, texture->DrawFlags, texture);
    if (uncovered != kAllCovered && !uncovered.IsEmpty()) FillRectWithAlpha(bitmap, uncovered, color, kSectionOpaque);
}

}  // namespace

void PaintSectionBackground32(int sectionIndex, int state, const TRect& rect, const TSkinContent& skin, TBitmap& bitmap) {
    if (!skin.SectionIndexValid(sectionIndex) || rect.IsEmpty()) return;
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(sectionIndex)];
    // The hot look needs both a state above 0 and a section with more than one state; otherwise
    // the normal look is used.
    const TSkGenState& s = section.StateProps[state > 0 && section.StateCount > 1 ? HotState : NormalState];
    const int t = s.Transparency;
    if (t >= kSectionFullPercent) {
        // A fully transparent section clears the bitmap only when it spans all of it; a smaller
        // rectangle keeps what is already there.
        if (CoversBitmap(rect, bitmap)) FillRectWithAlpha(bitmap, rect, 0, 0);
        return;
    }
    const std::uint32_t color = ColorToRGB(static_cast<TColor>(s.Color));
    const int i = s.ImagePercent, g = s.GradientPercent;
    const TSkMaskData* texture =
        i > 0 && skin.MaskIndexValid(s.TextureIndex) ? &skin.Masks[static_cast<std::size_t>(s.TextureIndex)] : nullptr;
    if (OnePassTextured(s, texture)) {
        // Without a picture the one-pass way is given up and the separate layers below are painted
        // instead.
        if (TBitmap* picture = skin.PictureOf(*texture)) {
            PaintGradientTextured(bitmap, rect, s.GradientArray, static_cast<std::uint8_t>(Round((kSectionFullPercent - t) * kFullByte / 100.0)),
                                  i * kFullByte / kSectionFullPercent, texture->SourceRect, *picture);
            return;
        }
    }
    if (i > 0) PaintTextureLayer(bitmap, rect, texture, color);
    if (g > 0) {
        if (i > 0) {
            // The gradient is painted on a layer of its own with its origin at 0, 0, then blended
            // over the image at the rectangle's corner. The image percentage is passed as a byte:
            // i = 40 gives 102.
            auto layer = NewBitmap32(rect.Width(), rect.Height());
            const TRect whole(0, 0, rect.Width(), rect.Height());
            if (!s.GradientArray.empty()) PaintGradient(*layer, whole, s.GradientArray);
            else FillRectWithAlpha(*layer, whole, color, kSectionOpaque);
            BlendBitmapAt(bitmap, *layer, std::min(i * kFullByte / kSectionFullPercent, kFullByte), rect.TopLeft(), whole);
        } else if (!s.GradientArray.empty()) {
            PaintGradient(bitmap, rect, s.GradientArray);
        } else {
            // The colour already covers everything, so the mixing below is left out.
            FillRectWithAlpha(bitmap, rect, color, kSectionOpaque);
            return;
        }
    }
    // Shares below 100 get the section's colour mixed in, with the rectangle given by its last
    // column and row. A sum of 100 or more needs nothing further.
    const int sum = i + g;
    if (sum >= 1 && sum < kSectionFullPercent) {
        BlendColorRect(bitmap, TRect(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1), sum, color);
    } else if (sum == 0) {
        // The top left pixel stands for the whole rectangle. If it is 0, the colour is written
        // with the section's alpha; otherwise the colour is blended in and the higher alpha wins:
        // a corner alpha of 200 with t = 50 keeps 200 over 127. The corner must lie inside the
        // bitmap, which PaintSection32 checks beforehand.
        const std::uint32_t corner = ReadPixel32(bitmap, rect.Left, rect.Top);
        if (corner == 0) FillRectWithAlpha(bitmap, rect, color, AlphaOfTransparency(t));
        else if (t == 0) FillRectWithAlpha(bitmap, rect, color, kSectionOpaque);
        else
            BlendRectTowardColor(bitmap, rect, color,
                                 static_cast<std::uint8_t>(std::max<std::uint32_t>(ChannelOf(corner, kAlphaShift), AlphaOfTransparency(t))),
                                 kSectionFullPercent - t);
    }
}

void PaintSection32(int sectionIndex, int state, TSkinManager* manager, TBitmap& bitmap, const TRect& rect) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    // With neither a given nor a default manager nothing is painted.
    if (m) PaintSection32(sectionIndex, state, m->Skin(), bitmap, rect);
}

void PaintSection32(int sectionIndex, int state, const TSkinContent& skin, TBitmap& bitmap, const TRect& rect) {
    if (rect.IsEmpty() || !IsBitmap32(&bitmap) || !skin.SectionIndexValid(sectionIndex)) return;
    if (rect.Left < 0 || rect.Top < 0 || rect.Right > bitmap.Width() || rect.Bottom > bitmap.Height()) return;
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(sectionIndex)];
    // A section with no states is treated as having state 0. With three states, a state of 5
    // becomes 2; the border mask gets that 2, while the background, which knows only normal and
    // hot, gets 1.
    state = std::clamp(state, 0, std::max(section.StateCount - 1, 0));
    // What lay under the rectangle shows through the border mask's corners.
    auto under = NewBitmap32(rect.Width() + 1, rect.Height() + 1);
    // Must come before the background is painted, which overwrites these pixels. The negative
    // offsets given to the parent cache below map bitmap coordinates back to this copy's origin.
    CopyPiece(*under, 0, 0, bitmap, TRect(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1));
    PaintSectionBackground32(sectionIndex, std::min(state, 1), rect, skin, bitmap);
    if (skin.MaskIndexValid(section.BorderMaskIndex))
        DrawBorderMask32(bitmap, rect, skin, state, skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)],
                         MakeParentCache(under.get(), -rect.Left, -rect.Top));
    // Layered windows expect premultiplied colours. A bitmap painted only in part is left plain
    // here, since multiplying again after another part would darken pixels twice.
    if (CoversBitmap(rect, bitmap)) PremultiplyRect(bitmap, rect);
}
