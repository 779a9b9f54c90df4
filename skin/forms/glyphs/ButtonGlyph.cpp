/*
 * Paints a skinned button's picture from its glyph bitmap, or hands over to the image list path
 * when there is no glyph or an empty one. DrawBtnGlyph turns the button's settings into a look,
 * then picks the painter by pixel format: 32-bit glyphs go to DrawGlyph32, others to
 * DrawGlyphFrame. Both paint straight into the cache bitmap when that is the target, and otherwise
 * on a copy of the target canvas that is put back whole. DropEmptyAlpha has to run before the
 * format test, as it can change the path taken.
 */
#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/forms/glyphs/ButtonGlyphLook.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/glyphs/GlyphFrame.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/png/PngGraphic.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Control.h"
#include "ui/graphics/ImageList.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kAlphaShift = 24;
constexpr int kFullPercent = 100;
constexpr int kDisabledBlend = 50;

// A 32-bit glyph with no alpha at all was meant as a plain one: it becomes
// 24-bit for good, without telling its owner.
void DropEmptyAlpha(TBitmap& glyph) {
    // The guard puts the handler back on the early returns as well.
    TNotifyEvent onChange = glyph.OnChange;
    glyph.OnChange = nullptr;
    ScopeExit restore([&] { glyph.OnChange = onChange; });
    if (!IsBitmap32(&glyph)) return;
    for (int y = 0; y < glyph.Height(); ++y) {
        const std::uint32_t* row = PixelRow(glyph, y);
        if (std::any_of(row, row + glyph.Width(), [](std::uint32_t p) { return (p >> kAlphaShift) != 0; })) return;
    }
    glyph.SetPixelFormat(TPixelFormat::pf24bit);
}

// A control-sized 32-bit copy of a foreign canvas, painted on and copied back.
class CanvasCopy {
public:
    CanvasCopy(TCanvas& canvas, int width, int height)
        : canvas_(canvas), bitmap_(width, height, TPixelFormat::pf32bit), whole_(0, 0, width, height) {
        // The background is taken first, so blending has the real pixels below it and CopyBack
        // returns unpainted areas as they were.
        bitmap_.Canvas()->CopyRect(whole_, canvas_, whole_);
    }
    TBitmap& Bitmap() { return bitmap_; }
    void CopyBack() { canvas_.CopyRect(whole_, *bitmap_.Canvas(), whole_); }

private:
    TCanvas& canvas_;
    TBitmap bitmap_;
    TRect whole_;
};

void DrawGlyph32(const TSkButtonGlyphLook& look, TBitmap& glyph) {
    const TSkGlyphButtonProps& p = look.Props;
    const TRect& r = p.GlyphRect;
    const int w = r.Width();
    // A state without a frame of its own shows the last one: state 2 with 2 frames gives frame 1.
    // ButtonKindProps keeps NumGlyphs at 1 or more, so the bound is not negative.
    const int frame = std::min(p.State, p.NumGlyphs - 1);
    // The glyph rectangle's width is the frame width: at 16, frame 1 covers columns 16 up to 32.
    const TRect source(w * frame, 0, w * frame + w, glyph.Height());
    if (look.ToCache) {
        BlendImage32(r, source, *look.Cache, p.Reflected, p.State == 0 ? p.Blend : 0, look.Tint, false,
                     DefaultParentCache, glyph);
        return;
    }
    TPNGGraphic picture;
    picture.SetPixelFormat(TPixelFormat::pf32bit);
    picture.SetSize(std::max(w, 0), std::max(r.Height(), 0));
    for (int y = 0; y < std::min(picture.Height(), glyph.Height()); ++y) {
        const std::uint32_t* from = PixelRow(glyph, y);
        std::uint32_t* to = PixelRow(picture, y);
        for (int x = 0; x < picture.Width(); ++x) {
            const int sx = source.Left + x;
            // Columns beyond the glyph become fully transparent instead of being read past the
            // row's end.
            to[x] = sx >= 0 && sx < glyph.Width() ? from[sx] : 0;
        }
    }
    picture.Reflected = p.Reflected;
    int blend = p.Blend;
    // The stronger blend wins: 30 is raised to 50, 70 stays.
    if (!look.Enabled && (p.DisabledGlyphKind & dgBlended)) blend = std::max(kDisabledBlend, blend);
    if (p.State == 0 && blend != 0) {
        for (int y = 0; y < picture.Height(); ++y) {
            std::uint32_t* row = PixelRow(picture, y);
            for (int x = 0; x < picture.Width(); ++x) {
                // Alpha 255 at blend 50 becomes 255 * 50 / 100 = 127. Blend has to lie within 0 to
                // 100, as the difference is cast to unsigned.
                const std::uint32_t alpha = (row[x] >> kAlphaShift) * static_cast<std::uint32_t>(kFullPercent - blend) /
                                            kFullPercent;
                row[x] = (row[x] & 0x00FFFFFFu) | (alpha << kAlphaShift);
            }
        }
    }
    if (look.GreyLook) GrayBitmap(&picture);
    CanvasCopy copy(*look.Target, look.Width, look.Height);
    copy.Bitmap().Canvas()->Draw(r.Left, r.Top, &picture);
    copy.CopyBack();
}

void DrawGlyphFrame(const TSkButtonGlyphLook& look, TBitmap& glyph) {
    const TSkGlyphButtonProps& p = look.Props;
    auto draw = [&](TBitmap& destination) {
        DrawGlyphBitmapFrame(glyph, destination, p.GlyphRect, p.Down, p.Blend, p.State, p.DisabledGlyphKind,
                             look.Enabled, p.NumGlyphs);
    };
    if (look.ToCache) {
        draw(*look.Cache);
        return;
    }
    CanvasCopy copy(*look.Target, look.Width, look.Height);
    draw(copy.Bitmap());
    copy.CopyBack();
}

}  // namespace

int GetImageCount(const TCustomImageList* list) { return list ? list->Count() : 0; }

void DrawBtnGlyph(TControl* control, TCanvas* canvas) {
    auto* button = dynamic_cast<TSkGlyphButton*>(control);
    if (!button) return;
    const std::optional<TSkButtonGlyphLook> look = ButtonGlyphLook(*control, button->GlyphProps(), canvas);
    if (!look) return;
    TBitmap* glyph = look->Props.Glyph;
    if (glyph && !glyph->Empty()) {
        // An enabled button's glyph that is already pf32bit is not scanned and keeps its format
        // even without alpha.
        if (glyph->PixelFormat() == TPixelFormat::pfDevice || !look->Enabled) DropEmptyAlpha(*glyph);
        if (IsBitmap32(glyph)) DrawGlyph32(*look, *glyph);
        else DrawGlyphFrame(*look, *glyph);
        return;
    }
    // Push buttons end up here each time, since ButtonKindProps clears their glyph.
    DrawButtonImage(*look);
}
