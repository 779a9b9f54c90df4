/*
 * Paints the skinned gauge into a cache bitmap and copies that to the target. Paint chooses
 * between the plain look, a deferred paint and PaintSkinnedTo, which AnimTick also calls directly
 * for each glare step. RebuildCache lays the section, then the value text, then the bar, pie or
 * needle over it. A bar covers the text below it and draws the same text again in its own
 * section's look, so the lettering changes exactly at the fill's edge. The cache is freed after
 * each paint, while barCache_ and glareBitmap_ stay for the next one.
 */
#include "skin/controls/gauges/SkGauge.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/ctrlutils/ParentWindowPaint.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/png/PngGraphic.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/core/ResourceStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void RegisterSkinControlsResources();  // generated from resources/skin/

namespace {

// The value text's flags, on the whole control and on its bar alike.
unsigned GaugeTextFlags(const TControl* gauge) {
    return TextAlignFlags(gauge, TAlignment::taCenter) | platform::DT_NOPREFIX | platform::DT_SINGLELINE;
}

constexpr std::uint32_t kGaugeDeferMark = 0xFF00FF;
constexpr std::uint32_t kGaugeMaskWhite = 0xFFFFFFFFu;

// Halves go to the even neighbour.
int GaugeNearest(double x) { return static_cast<int>(std::lrint(x)); }

// Null for an index outside the skin, so callers can test for a section and its ReservedBoolean in
// one condition.
const TSkGeneralData* GaugeSection(const TSkinManager& manager, int index) {
    return manager.Skin().SectionIndexValid(index) ? &manager.Skin().GeneralData[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// Copies without blending, so whatever lies under `from` is lost. The bars are therefore painted
// over a copy of their background first.
void CopyWhole(TBitmap& to, TPoint at, TBitmap& from) {
    platform::BitBlt(to.Canvas()->Handle(), at.X, at.Y, from.Width(), from.Height(), from.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

}  // namespace

void TSkGauge::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    if (!skinData_->HasSkin()) {
        PaintPlain();
        return;
    }
    // Leaves one marked pixel instead of a picture. SkinCommandStage repaints on ScParentUpdated
    // when DeferPaint is set.
    if (skinData_->CalcDeferPaint()) {
        Canvas()->SetPixel(0, 0, static_cast<TColor>(kGaugeDeferMark));
        return;
    }
    PaintSkinnedTo(Canvas()->Handle(), {0, 0});
}

void TSkGauge::PaintSkinnedTo(platform::HDC dc, TPoint at) {
    TSkCommonData& data = *skinData_;
    RebuildCache();
    // The gauge keeps no cache between paints.
    ScopeExit freeCache([&data] { data.CacheBitmap.reset(); });
    // The corners are put into the cache after it is rebuilt and before it is copied, so the
    // target receives one finished picture.
    PaintBorderCorners(data, 0, kAllCornerSet);
    platform::BitBlt(dc, at.X, at.Y, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkGauge::Repaint() {
    // Without a showing parent window or any area there is nothing to paint into at once, and the
    // inherited repaint takes over. Otherwise WM_PAINT goes through Perform with the context in
    // its wParam, and so through WndProc as well.
    if (!Visible() || !Parent() || !Parent()->HandleAllocated() || !Parent()->IsShowing() || Width() <= 0 ||
        Height() <= 0) {
        TGraphicControl::Repaint();
        return;
    }
    PaintIntoParentWindow(*this, [this](platform::HDC dc) { Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc)); });
}

void TSkGauge::RebuildCache() {
    TSkCommonData& data = *skinData_;
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    const TRect whole(0, 0, Width(), Height());
    const TSkParentCache behind = data.QueryParentCache();
    TSkinManager* manager = data.SkinManager();
    const TSkGeneralData* section = manager ? GaugeSection(*manager, data.SectionIndex) : nullptr;
    // With ReservedBoolean set, the bar must end up under the frame: background first, bar next,
    // border mask last. In the other branch the complete section comes first and the bar lies over
    // it.
    if (section && section->ReservedBoolean && IsBar()) {
        // The frame lies on top of the bar.
        PaintControlBackground(data, behind, 0, cache, {Left(), Top()}, whole);
        PaintSkinProgress();
        if (manager->Skin().MaskIndexValid(data.BorderMaskIndex))
            DrawBorderMask(cache, whole, 0, manager->Skin().Masks[static_cast<std::size_t>(data.BorderMaskIndex)],
                           behind, true);
    } else {
        PaintControlSkin(data, behind, 0, true, cache, {Left(), Top()}, whole);
        PaintSkinProgress();
    }
    data.BgDirty = false;
}

void TSkGauge::PaintSkinProgress() {
    // The text has to come before the shape: a bar replaces the part it covers and brings its own
    // copy of the text, leaving this one visible on the unfilled part.
    if (showText_) PaintSkinText();
    switch (kind_) {
        case TSkGaugeKind::gkHorizontalBar:
        case TSkGaugeKind::gkVerticalBar: PaintSkinBar(); break;
        case TSkGaugeKind::gkPie: PaintSkinPie(); break;
        case TSkGaugeKind::gkNeedle: PaintSkinNeedle(); break;
        case TSkGaugeKind::gkText: break;
    }
}

void TSkGauge::PaintSkinText() {
    TCanvas& canvas = *skinData_->CacheBitmap->Canvas();
    canvas.Font()->Assign(Font());
    canvas.Pen()->SetStyle(TPenStyle::psInsideFrame);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawControlText(canvas, ValueText(), Enabled(), false, *skinData_, GaugeTextFlags(this),
                    TRect(0, 0, Width(), Height()));
}

void TSkGauge::PaintSkinBar() {
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return;
    // ProgressSkin wins if it is set. An animated upward bar takes "PROGRESSH" because the glare
    // is laid along a lying bar, which is turned upright afterwards.
    std::string name = !progressSkin_.empty() ? progressSkin_ : (Vertical() && !animated_) ? "PROGRESSV" : "PROGRESSH";
    int index = manager->FindSectionIndex(name);
    // An upward bar falls back to "PROGRESSH" when its section is not found. A bar across has no
    // fallback and stays unpainted.
    if (index < 0 && Vertical()) {
        name = "PROGRESSH";
        index = manager->FindSectionIndex(name);
    }
    if (index < 0) return;
    TBitmap& cache = *skinData_->CacheBitmap;
    // Just a still upward bar from "PROGRESSV" itself is painted upright below. An upward bar with
    // any other section, a ProgressSkin included, is painted lying and turned.
    if (!Vertical() || animated_ || name != "PROGRESSV") {
        PaintTurnedBar(index, name);
        return;
    }
    // Upwards from the bottom, the text placed where it stands on the whole control.
    const int c = FillLength(Height());
    if (c <= 0) return;
    std::unique_ptr<TBitmap> bar = NewBitmap32(Width(), c);
    PaintSection(index, name, MovedParentCache(MakeParentCache(&cache, 0, 0), 0, Height() - c), -1, -1, manager, *bar,
                 {0, 0}, TRect(0, 0, Width(), c), 0, true);
    if (showText_) {
        bar->Canvas()->Font()->Assign(Font());
        bar->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
        // The rectangle is the whole control seen from the bar. With a height of 100 and a fill of
        // 40 it runs from -60 to 40, and as the bar is copied to y 60 the text lands on the one
        // beneath it.
        DrawSectionText(*bar->Canvas(), ValueText(), Enabled(), manager, 0, index, GaugeTextFlags(this),
                        TRect(0, c - Height(), Width(), c));
    }
    CopyWhole(cache, {0, Height() - c}, *bar);
}

// A bar painted lying: an upward bar is turned so that its bottom becomes the left end.
void TSkGauge::PaintTurnedBar(int index, const std::string& name) {
    TSkinManager* manager = skinData_->SkinManager();
    TBitmap& cache = *skinData_->CacheBitmap;
    const int length = Vertical() ? Height() : Width();
    const int thickness = Vertical() ? Width() : Height();
    const int c = FillLength(length);
    if (c <= 0) return;
    // The background is turned the same way as the bar, so that the section is painted over the
    // pixels that will lie behind it once upright.
    std::unique_ptr<TBitmap> turned = Vertical() ? RotateBitmap90(cache, true) : nullptr;
    TBitmap& background = turned ? *turned : cache;
    std::unique_ptr<TBitmap> bar = NewBitmap32(c, thickness);

    const TSkGeneralData* own = GaugeSection(*manager, skinData_->SectionIndex);
    const bool ownReserved = own && own->ReservedBoolean;
    const bool glareShows = animated_ && glarePos_ < c + GlareWidth;
    // The glare clipped to the fill. With c at 56, a glare at 40 covers 40 to 56 and one at -150
    // covers 0 to 56. At the initial 9999 the left edge passes the right one, and no glare is
    // drawn.
    const TRect glare(std::max(glarePos_, 0), 0, std::min(glarePos_ + GlareWidth, c), thickness);
    const bool glareOverBar = glareShows && glare.Left < glare.Right;
    std::unique_ptr<TBitmap> glareMask;
    if (glareOverBar) {
        // Kept between paints, since a sweep needs the same picture at each tick; a change in
        // thickness loads it anew.
        if (!glareBitmap_ || glareBitmap_->Width() != GlareWidth || glareBitmap_->Height() != thickness)
            LoadGlare(thickness);
        const int lrgn = manager->FindMaskIndex(index, name, "LRGN");
        // The mask keeps the glare within the bar's shape. It is not needed when the gauge's own
        // section is reserved, as RebuildCache then lays the frame over the bar.
        if (!ownReserved && manager->Skin().MaskIndexValid(lrgn)) {
            glareMask = NewBitmap32(c, thickness);
            glareMask->Canvas()->Brush()->SetColor(clWhite);
            glareMask->Canvas()->FillRect(TRect(0, 0, c, thickness));
            DrawBorderMask(*glareMask, TRect(0, 0, c, thickness), 0,
                           manager->Skin().Masks[static_cast<std::size_t>(lrgn)], TSkParentCache{}, false);
        }
    }

    // Size is the sole test here, so whatever changes the bar's look at the same size has to call
    // DropBarCache.
    if (barCache_ && barCache_->Width() == c && barCache_->Height() == thickness) {
        CopyWhole(*bar, {0, 0}, *barCache_);
    } else {
        const TSkParentCache behind = MakeParentCache(&background, 0, 0);
        if (ownReserved)
            PaintSectionBackground(index, name, behind, kNoCustomColor, -1, -1, manager, *bar, {0, 0},
                                   TRect(0, 0, c, thickness), 0);
        else
            PaintSection(index, name, behind, -1, -1, manager, *bar, {0, 0}, TRect(0, 0, c, thickness), 0, true);
        // Stored before the glare and the text are added, because both can change while the bar
        // keeps its size.
        barCache_ = NewBitmap32(c, thickness);
        CopyWhole(*barCache_, {0, 0}, *bar);
    }

    if (glareOverBar && glareBitmap_) {
        // The glare laid where it stands along the bar, then blended in.
        std::unique_ptr<TBitmap> layer = NewBitmap32(c, thickness);
        // Cleared to zero so that nothing but the copied glare columns carries colour or alpha
        // into the blend.
        for (int y = 0; y < thickness; ++y) std::fill_n(PixelRow(*layer, y), c, 0u);
        // Skips the glare columns left of the bar: at glarePos_ -150 with c at 56, columns 150 to
        // 205 of the glare go to 0 to 55 of the layer.
        for (int y = 0; y < thickness; ++y)
            std::copy(PixelRow(*glareBitmap_, y) + (glare.Left - glarePos_),
                      PixelRow(*glareBitmap_, y) + (glare.Right - glarePos_), PixelRow(*layer, y) + glare.Left);
        if (glareMask)
            BlendThroughMask(*bar, *layer, *glareMask, glare);
        else
            BlendImage32(glare, glare, *bar, false, 0, kNoTint, false, TSkParentCache{}, *layer);
    }

    bar->Canvas()->Font()->Assign(Font());
    bar->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    if (Vertical()) {
        // Turned back before the text is drawn, otherwise the lettering would be turned with the
        // bar.
        std::unique_ptr<TBitmap> upright = RotateBitmap90(*bar, false);
        if (showText_) {
            upright->Canvas()->Font()->Assign(Font());
            upright->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
            DrawSectionText(*upright->Canvas(), ValueText(), Enabled(), manager, 0, index, GaugeTextFlags(this),
                            TRect(0, c - Height(), Width(), c));
        }
        CopyWhole(cache, {0, Height() - c}, *upright);
        return;
    }
    // Centred in the whole control although the bitmap is just c wide: the bar's edge cuts the
    // letters, and they continue in the text already in the cache.
    if (showText_)
        DrawSectionText(*bar->Canvas(), ValueText(), Enabled(), manager, 0, index, GaugeTextFlags(this),
                        TRect(0, 0, Width(), Height()));
    CopyWhole(cache, {0, 0}, *bar);
}

void TSkGauge::PaintSkinPie() {
    TCanvas& canvas = *skinData_->CacheBitmap->Canvas();
    const int w = Width(), h = Height();
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetStyle(TPenStyle::psSolid);
    canvas.Pen()->SetColor(foreColor_);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Ellipse(0, 0, w, h);
    // At 0 the end point would equal the start point at the top, which Pie draws as a full
    // ellipse.
    if (Percent() <= 0) return;
    const int mx = w / 2, my = h / 2;
    // Pie runs counter-clockwise from the computed point to the top, so the slice grows clockwise
    // from the top. 25 percent gives an angle of pi and the point at the right edge; 50 gives 1.5
    // pi and the bottom.
    const double a = std::numbers::pi * (Percent() / 50.0 + 0.5);
    canvas.Brush()->SetColor(foreColor_);
    canvas.Pie(0, 0, w, h, GaugeNearest(mx * (1 - std::cos(a))), GaugeNearest(my * (1 - std::sin(a))), mx, 0);
}

void TSkGauge::PaintSkinNeedle() {
    TCanvas& canvas = *skinData_->CacheBitmap->Canvas();
    const int w = Width(), h = Height(), bottom = Height();
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Pen()->SetWidth(1);
    auto outline = [&] {
        // The box is almost twice as high as the gauge, so the upper half of the ellipse fills the
        // control, from the right end of the base line round to the left.
        canvas.Pie(0, 0, w, 2 * h - 1, w, bottom - 1, 0, bottom - 1);
        canvas.MoveTo(0, bottom);
        canvas.LineTo(w, bottom);
    };
    outline();
    canvas.Pen()->SetColor(foreColor_);
    canvas.Pen()->SetStyle(TPenStyle::psSolid);
    outline();
    if (Percent() <= 0) return;
    const int mx = Width() / 2;
    // 0 to 100 percent spans half a turn from left to right. On a gauge of 120 by 30, 25 percent
    // puts the tip at 18, 8 and 50 percent straight up at 60, 0.
    const double a = std::numbers::pi * Percent() / 100.0;
    canvas.MoveTo(mx, bottom - 1);
    canvas.LineTo(GaugeNearest(mx * (1 - std::cos(a))), GaugeNearest((bottom - 1) * (1 - std::sin(a))));
}

void TSkGauge::LoadGlare(int thickness) {
    // Has to run before the stream below opens the resource.
    RegisterSkinControlsResources();
    TResourceStream stream("ACGL", RT_RCDATA);
    TPNGGraphic image;
    image.LoadFromStream(stream);
    glareBitmap_ = NewBitmap32(GlareWidth, thickness);
    int y0 = 0;
    if (Height() < image.Height()) {
        y0 = (image.Height() - thickness) / 2 + 1;
        if (image.Height() - 2 * y0 < 0) y0 = 0;
    }
    // Stretched pixel by pixel: a blit would not keep the glare's alpha.
    const int sourceHeight = image.Height() - y0;
    // glareBitmap_ already has the wanted size here, so PaintTurnedBar will not try to load it
    // again at the next tick.
    if (image.Width() <= 0 || sourceHeight <= 0 || !IsBitmap32(&image)) return;
    for (int y = 0; y < thickness; ++y) {
        // Takes the nearest source row in whole numbers: with 64 rows left from y0 and a thickness
        // of 30, row 10 comes from y0 + 21. The columns below are chosen the same way.
        const std::uint32_t* from = PixelRow(image, y0 + y * sourceHeight / thickness);
        std::uint32_t* to = PixelRow(*glareBitmap_, y);
        for (int x = 0; x < GlareWidth; ++x) to[x] = from[x * image.Width() / GlareWidth];
    }
}
