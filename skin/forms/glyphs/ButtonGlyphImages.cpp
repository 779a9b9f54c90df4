/*
 * Paints a button's picture from its image list when no glyph was drawn. DrawButtonImage checks
 * the list and index, then lets a list that implements TSkAlphaImages draw itself; any other list
 * is rendered into a work bitmap first, which is then greyed, blended or copied. With a skin both
 * ways paint only into the cache bitmap and draw nothing if there is none; without a skin they
 * paint on the look's target.
 */
#include "skin/forms/glyphs/ButtonGlyph.h"
#include "skin/forms/glyphs/ButtonGlyphLook.h"
#include "skin/forms/glyphs/ImageListWork.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"

#include <algorithm>

namespace {

constexpr int kImagesFullPercent = 100;
constexpr int kImagesDisabledBlend = 50;
constexpr double kDisabledRatio = 0.5;

void DrawAlphaImage(const TSkButtonGlyphLook& look, TSkAlphaImages& images) {
    const TSkGlyphButtonProps& p = look.Props;
    const int frame = p.Down ? p.State + 1 : p.State;
    // The larger of the two counts: a disabled, blended button in state 0 with Blend 30 gets 50,
    // with Blend 70 it gets 70. An enabled hot button gets 0.
    const int transparency =
        std::max(p.State == 0 ? p.Blend : 0, !look.Enabled && (p.DisabledGlyphKind & dgBlended) ? kImagesDisabledBlend : 0);
    const TRect& r = p.GlyphRect;
    if (look.HasSkin) {
        if (look.Cache)
            images.DrawImageListItem(*look.Cache, r.Left, r.Top, p.Reflected, p.NumGlyphs, frame, look.Tint,
                                     transparency, p.ImageIndex);
        return;
    }
    images.DrawImageListItemToDC(look.Target->Handle(), r.Left, r.Top, p.Reflected, p.NumGlyphs, frame, look.Tint,
                                 transparency, p.ImageIndex);
}

// A keyed copy of the work bitmap into the cache: grey, blended or put.
void DrawIntoCache(const TSkButtonGlyphLook& look, TImageListWork& work, bool hot) {
    const TSkGlyphButtonProps& p = look.Props;
    TBitmap& bitmap = work.Bitmap();
    const TRect& r = p.GlyphRect;
    const TRect whole(0, 0, bitmap.Width(), bitmap.Height());
    auto blend = [&](double ratio) { BlendBitmapRect(*look.Cache, r.Left, r.Top, KeyColorValue, ratio, whole, bitmap); };
    auto put = [&] { PutBitmapKeyed(*look.Cache, bitmap, r.Left, work.Key(), r.Top); };
    if (!look.Enabled) {
        // Greying changes the work bitmap in place, so it has to come before the blend or put that
        // copies it to the cache.
        if (p.DisabledGlyphKind & dgGrayed) GrayBitmapKeyed(&bitmap, work.CornerPixel());
        if (p.DisabledGlyphKind & dgBlended) blend(kDisabledRatio);
        else put();
        // A disabled button stops here, so its own Grayed and Blend settings play no part.
        return;
    }
    if (!hot && p.Grayed) GrayBitmapKeyed(&bitmap, work.CornerPixel());
    // Blend 30 gives a ratio of 0.3; a hot button's image is put unblended.
    if (!hot && p.Blend > 0) blend(p.Blend / double(kImagesFullPercent));
    else put();
}

void DrawListImage(const TSkButtonGlyphLook& look, TCustomImageList& list) {
    const TSkGlyphButtonProps& p = look.Props;
    TImageListWork work(list, list, p.ImageIndex);
    if (look.HasSkin) {
        // Whether the button is hot comes from the skin data here, not from State.
        if (look.Cache) DrawIntoCache(look, work, p.SkinData->InHotState());
        return;
    }
    TBitmap& bitmap = work.Bitmap();
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(static_cast<TColor>(KeyColorValue));
    if (!look.Enabled && (p.DisabledGlyphKind & dgGrayed)) GrayBitmapKeyed(&bitmap, work.CornerPixel());
    look.Target->Draw(p.GlyphRect.Left, p.GlyphRect.Top, &bitmap);
}

}  // namespace

void DrawButtonImage(const TSkButtonGlyphLook& look) {
    const TSkGlyphButtonProps& p = look.Props;
    TCustomImageList* list = p.Images;
    // With 4 images the indexes 0 to 3 pass; the default of -1 draws nothing.
    if (!list || p.ImageIndex < 0 || p.ImageIndex >= GetImageCount(list)) return;
    if (auto* alpha = dynamic_cast<TSkAlphaImages*>(list)) DrawAlphaImage(look, *alpha);
    else DrawListImage(look, *list);
}
