/*
 * A hint component's section name is resolved into a look (mask, texture, borders, transparency),
 * from which hints are then measured and painted. Growing the text rectangle and placing the text
 * inside the window use the same borders and gap, so the two must change together. Painting takes
 * one of two paths: a fully transparent section with a mask shows the mask's stretched picture
 * with its own alpha, while other looks are painted by the section painter and cut to the shape it
 * covers. Both paths share the text drawing and end in premultiplied pixels.
 */
#include "skin/forms/hints/HintSkinLook.h"

#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/html/SkHtml.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/regions/BitmapRegions.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kHintShapeOut = 0x00FFFFFFu;  // white, alpha 0: cut from the region
constexpr std::uint32_t kHintShapeIn = 0xFF000000u;
constexpr unsigned kHintSkinTextFormat = platform::DT_EXPANDTABS | platform::DT_WORDBREAK | platform::DT_CENTER;
constexpr int kHintFullPercent = 100;

// A side's width: the stored one, else the mask's share of a frame.
int HintMaskSide(int stored, int length, int parts) {
    if (stored > 0) return stored;
    return parts > 0 ? length / parts : 0;
}

// Needs look.Section to be a valid index already, since GeneralData is indexed with it unchecked;
// HintSkinLook tests it before calling.
void FillHintLook(TxHintSkinLook& look) {
    const TSkinContent& skin = look.Manager->Skin();
    look.BorderMask = skin.FindOwnMaskIndex(look.SectionName, "BORDERSMASK");
    look.Texture = skin.FindPatternIndex(look.Section, look.SectionName, "PATTERN");
    look.Transparency =
        std::clamp(skin.GeneralData[static_cast<std::size_t>(look.Section)].Transparency, 0, kHintFullPercent);
    // Without a usable mask the borders stay 0 and the text keeps only the gap around it.
    if (!skin.MaskIndexValid(look.BorderMask)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(look.BorderMask)];
    const int width = platform::RectWidth(mask.SourceRect), height = platform::RectHeight(mask.SourceRect);
    // Each frame is three parts wide, and the mask mode adds rows of three parts. A 54 pixel wide
    // mask with 2 frames has 6 parts across, so a side with no stored width gets 9.
    const int across = std::max<int>(mask.FrameCount, 1) * 3, down = (mask.MaskMode + 1) * 3;
    look.BorderLeft = HintMaskSide(mask.BorderLeft, width, across);
    look.BorderRight = HintMaskSide(mask.BorderRight, width, across);
    look.BorderTop = HintMaskSide(mask.BorderTop, height, down);
    look.BorderBottom = HintMaskSide(mask.BorderBottom, height, down);
}

// The inverse of GrowForHintSkin: text 100 wide with side borders 5 and 7 gives a window 120 wide,
// and here runs from 9 to 109, again 100.
TRect HintTextRect(const TxHintSkinLook& look, int width, int height) {
    return TRect(look.BorderLeft + kHintSkinTextGap, look.BorderTop + kHintSkinTextGap,
                 width - look.BorderRight - kHintSkinTextGap, height - look.BorderBottom - kHintSkinTextGap);
}

void PaintHintSkinText(TBitmap& bitmap, const TxHintSkinLook& look, const std::string& text, bool html) {
    TCanvas& canvas = *bitmap.Canvas();
    canvas.SetFont(Screen->HintFont());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const TRect rect = HintTextRect(look, bitmap.Width(), bitmap.Height());
    if (html) {
        const TSkGeneralData& section = look.Manager->Skin().GeneralData[static_cast<std::size_t>(look.Section)];
        // This path does not go through DrawSectionText, so the section's colour has to be on the
        // canvas font before the renderer is prepared.
        canvas.Font()->SetColor(static_cast<TColor>(section.FontColor[0]));
        TSkHtml renderer;
        renderer.Prepare(&bitmap, text, rect);
        TRect drawn;
        renderer.Render(drawn);
        return;
    }
    DrawSectionText(canvas, text, true, look.Manager, 0, look.Section, kHintSkinTextFormat | look.TextReading, rect);
}

// The mask's own picture with its alpha, stretched around the text; the
// text's inside is made opaque.
std::unique_ptr<TBitmap> HintSeeThroughPicture(const TxHintSkinLook& look, int width, int height,
                                               const std::string& text, bool html) {
    const TSkinContent& skin = look.Manager->Skin();
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(look.BorderMask)];
    auto output = NewBitmap32(width, height);
    TBitmap* source = skin.PictureOf(mask);
    const platform::RECT& s = mask.SourceRect;
    // Only the first frame is cut out across, but the source rectangle's whole height is handed
    // over. With no source picture nothing is stretched and just the text is painted.
    std::unique_ptr<TBitmap> cut =
        source ? BitmapFromMaskPair(*source, TRect(s.left, s.top, s.left + MaskFrameWidth(mask), s.bottom)) : nullptr;
    if (cut) {
        const TSkBorderWidths borders{look.BorderLeft, look.BorderTop, look.BorderRight, look.BorderBottom};
        const TSkBorderModes stretched{dmStretch, dmStretch, dmStretch, dmStretch};
        DrawImageByBorders(*output, *cut, TRect(0, 0, width, height), true, dmStretch, stretched, borders, borders,
                           TRect(0, 0, cut->Width(), cut->Height()));
    }
    PaintHintSkinText(*output, look, text, html);
    // Reaches one pixel into each border. With a border of 0 it starts at -1, hence the clamping
    // in the loops below.
    const TRect inner(look.BorderLeft - 1, look.BorderTop - 1, width - look.BorderRight + 1,
                      height - look.BorderBottom + 1);
    for (int y = std::max(inner.Top, 0); y < std::min(inner.Bottom, height); ++y) {
        std::uint32_t* row = PixelRow(*output, y);
        for (int x = std::max(inner.Left, 0); x < std::min(inner.Right, width); ++x) row[x] |= 0xFF000000u;
    }
    // Has to come after the inside is made opaque: premultiplying scales colours by alpha, so text
    // pixels with a low alpha would already have lost their colour.
    PremultiplyBitmap(*output);
    return output;
}

}  // namespace

std::optional<TxHintSkinLook> HintSkinLook(const TSkAlphaHints* hints) {
    TSkinManager* manager = DefaultSkinManager;
    if (!hints || !manager || !hints->UseSkinData) return std::nullopt;
    TxHintSkinLook look;
    // The look borrows the manager and must not be used after it is gone.
    look.Manager = manager;
    look.SectionName = hints->SkinSection;
    look.Section = manager->FindSectionIndex(look.SectionName);
    if (!manager->Skin().SectionIndexValid(look.Section)) return std::nullopt;
    FillHintLook(look);
    return look;
}

TRect GrowForHintSkin(const TRect& text, const TxHintSkinLook& look) {
    return TRect(0, 0, text.Width() + look.BorderLeft + look.BorderRight + 2 * kHintSkinTextGap,
                 text.Height() + look.BorderTop + look.BorderBottom + 2 * kHintSkinTextGap);
}

// Transparency 40 gives 60 * 2.55 = 153. A transparency of 100 counts as 0 here, because otherwise
// the see-through picture would fade in to nothing. Rounding matters: in doubles 100 * 2.55 falls
// just below 255 and truncation would give 254.
int HintFadeTarget(const std::optional<TxHintSkinLook>& look) {
    const int transparency = look && look->Transparency != kHintFullPercent ? look->Transparency : 0;
    return static_cast<int>(std::nearbyint((kHintFullPercent - transparency) * 2.55));
}

std::unique_ptr<TBitmap> PaintHintSkinPicture(const TxHintSkinLook& look, int width, int height,
                                              const std::string& text, bool html, platform::HRGN* region) {
    // Cleared first, so the see-through path leaves the caller with no region instead of an old
    // value.
    if (region) *region = nullptr;
    if (look.SeeThrough()) return HintSeeThroughPicture(look, width, height, text, html);
    const TRect whole(0, 0, width, height);
    // The shape: what the section and its mask cover of a key-coloured ground.
    auto shape = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y) FillDWords(PixelRow(*shape, y), width, KeyColorValue);
    PaintSectionAndMask(look.Section, look.BorderMask, look.Texture, look.Manager, *shape, {0, 0}, whole, 0, true,
                        DefaultParentCache, look.SectionName, -1);
    for (int y = 0; y < height; ++y) {
        // Pixels the painter left alone still hold the key colour. Alpha is masked off so that
        // only the colour decides, and each pixel becomes one of the two shape values.
        std::uint32_t* row = PixelRow(*shape, y);
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) == KeyColorValue ? kHintShapeOut : kHintShapeIn;
    }
    if (region) *region = RegionFromBitmap(*shape, kHintShapeOut);

    // Painted a second time because the shape bitmap's colours have been overwritten by the shape
    // values.
    auto output = NewBitmap32(width, height);
    PaintSectionAndMask(look.Section, look.BorderMask, look.Texture, look.Manager, *output, {0, 0}, whole, 0, true,
                        DefaultParentCache, look.SectionName, -1);
    PaintHintSkinText(*output, look, text, html);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* inShape = PixelRow(*shape, y);
        std::uint32_t* row = PixelRow(*output, y);
        // Alpha ends up as either 0 with black or 255, so the result counts as premultiplied
        // without a further pass.
        for (int x = 0; x < width; ++x) row[x] = inShape[x] == kHintShapeOut ? 0u : (row[x] | 0xFF000000u);
    }
    return output;
}
