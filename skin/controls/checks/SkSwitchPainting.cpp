/*
 * Measures a switch and paints it through an off-screen cache. Paint either puts the work off,
 * leaves it to a running fade, or calls RebuildCache and copies the finished bitmap to the window.
 * RebuildCache layers the skinned background, the caption and the glyph in that order, then
 * applies the disabled look over all of them. CheckRect is the shared measure: the glyph, the
 * caption and the automatic size all start from it, so a change there moves all three.
 */
#include "skin/controls/checks/SkSwitch.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace {

// Room kept between the glyph and the caption.
constexpr int kCaptionGap = 4;
// Added to an auto-sized width after the caption, and to its height.
constexpr int kAutoSizeTextExtra = 8, kAutoSizeHeightExtra = 2;
// Without a skin the platform's own box and caption: room for the box
// beside the caption, and the box's height at the least.
constexpr int kPlainTextExtra = 20, kPlainHeightExtra = 4, kPlainLeastHeight = 20;

// Null when there is no manager, no skin or no such mask; CheckRect and PaintGlyph both rely on
// that null.
const TSkMaskData* FindCheckMask(const TSkCommonData& data, const std::string& name) {
    TSkinManager* manager = data.SkinManager();
    if (!manager || !data.HasSkin()) return nullptr;
    const TSkinContent& skin = manager->Skin();
    const int index = skin.StdIndexes.GlobalMask(name);
    return skin.MaskIndexValid(index) ? &skin.Masks[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

TPoint TSkSwitch::GlyphOrigin(int w, int h) const {
    const int height = control_.Height();
    const int top = VerticalAlign == TvaAlign::vaTop      ? 0
                    : VerticalAlign == TvaAlign::vaBottom ? height - h
                                                          : (height - h) / 2;
    const int left = ControlsAlignment() == TAlignment::taRightJustify ? Margin : control_.Width() - w - Margin;
    return {left, top};
}

// Right to left swaps the sides, which moves the glyph to the opposite edge; PaintCaption mirrors
// the caption separately and has to agree with this.
TAlignment TSkSwitch::ControlsAlignment() const {
    if (!control_.UseRightToLeftAlignment()) return control_.Alignment;
    return control_.Alignment == TAlignment::taRightJustify ? TAlignment::taLeftJustify : TAlignment::taRightJustify;
}

TRect TSkSwitch::CheckRect() const {
    int w = 0, h = 0;
    switch (GlyphSource()) {
        case TGlyphSource::gsImageList:
            h = Images->Height();
            w = Images->Width() / FrameCount(Images->Width(), Images->Height());
            break;
        case TGlyphSource::gsCustom:
            if (const TBitmap* glyph = CurrentGlyph()) {
                h = glyph->Height();
                w = glyph->Width() / FrameCount(glyph->Width(), glyph->Height());
                break;
            }
            // A custom source with no bitmap for the current state is measured as a skin glyph,
            // matching the fallback in PaintGlyph.
            [[fallthrough]];
        case TGlyphSource::gsSkin: {
            // Measured on the mask of MaskName(true) but drawn by PaintGlyph from that of
            // MaskName(false), so the two need equal frame sizes for the drawing to fill this
            // place.
            const TSkMaskData* mask = FindCheckMask(Data(), MaskName(true));
            // Without a mask the default square stays at the top left corner; neither Margin nor
            // the alignment is applied.
            if (!mask) return TRect(0, 0, kDefaultCheckSize, kDefaultCheckSize);
            w = MaskFrameWidth(*mask);
            h = MaskFrameHeight(*mask);
            break;
        }
    }
    const TPoint at = GlyphOrigin(w, h);
    return TRect(at.X, at.Y, at.X + w, at.Y + h);
}

TPoint TSkSwitch::AutoSizeExtent() const {
    const std::string caption = control_.Caption();
    // A one-pixel bitmap is enough, as it only lends a canvas for measuring the text.
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->SetFont(control_.Font());
    const platform::SIZE text = measure.Canvas()->TextExtent(caption);
    if (!Data().HasSkin()) return {text.cx + kPlainTextExtra, std::max(text.cy + kPlainHeightExtra, kPlainLeastHeight)};
    const TRect g = CheckRect();
    // With a 16 x 16 glyph, Margin 2, no indent and text of 50 x 13, the width is 16 + 4 + 50 + 8
    // = 78 and the height max(16, 13 + 4) + 2 = 19. An empty caption drops the indent and the
    // extra as well as the text.
    const int width = g.Width() + 2 * Margin + (caption.empty() ? 0 : text.cx + TextIndent + kAutoSizeTextExtra);
    const int height = std::max(g.Height(), (caption.empty() ? 0 : text.cy) + 2 * Margin) + kAutoSizeHeightExtra;
    return {width, height};
}

bool TSkSwitch::RebuildCache() {
    TSkCommonData& data = Data();
    TSkParentBgInfo info;
    QueryControlBackground(info, control_.Parent(), false);
    // The background is taken from the parent, so nothing can be composed until that is ready. The
    // false result makes Paint stop before it copies a stale cache.
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.Canvas()->SetFont(control_.Font());
    const TPoint at{control_.Left(), control_.Top()};
    const TRect whole(0, 0, cache.Width(), control_.Height());
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    PaintControlSkin(data, parent, Hot() ? 1 : 0, true, cache, at, whole);
    PaintCaption(*cache.Canvas());
    PaintGlyph(cache);
    // Has to come last, because it works on the finished picture, caption and glyph included.
    if (!control_.Enabled())
        ApplyDisabledKind(cache, Parts.DisabledKind, ColorToRGB(control_.Color()), at, parent);
    data.BgDirty = false;
    return true;
}

void TSkSwitch::PaintCaption(TCanvas& canvas) {
    const std::string caption = control_.Caption();
    if (caption.empty()) return;
    const TRect g = CheckRect();
    const int room = control_.Width() - g.Width() - TextIndent - 2 * Margin - 2;
    // An auto-sized radio button never wraps.
    const bool wrap = WordWrap && !(AutoSize && dynamic_cast<const TRadioButton*>(&control_));
    const unsigned lines = wrap ? platform::DT_WORDBREAK : platform::DT_SINGLELINE;
    platform::RECT measured{0, 0, room, 0};
    // DT_CALCRECT draws nothing and writes the measured size back into the rectangle; the same
    // line mode is used for the real drawing, so both break the text alike.
    platform::DrawTextA(canvas.Handle(), caption.c_str(), static_cast<int>(caption.size()), &measured,
                        lines | platform::DT_CALCRECT);
    const int tw = measured.right - measured.left, th = measured.bottom - measured.top;
    TRect r;
    // A caption taller than the control starts at Margin instead of above the top edge.
    r.Top = std::max((control_.Height() - th) / 2, Margin);
    r.Bottom = r.Top + th;
    // Right to left the glyph has changed sides: the caption is placed from
    // the right, beside the glyph or against the right edge.
    const bool mirrored = control_.UseRightToLeftAlignment();
    const int width = control_.Width();
    // In a control 100 wide with a 16 wide glyph, Margin 2, no indent and text 50 wide, the
    // caption spans 22 to 72. Mirrored, it spans 28 to 78, which leaves the same gap of 4 before
    // the glyph at 82.
    if (control_.Alignment == TAlignment::taRightJustify) {
        r.Left = mirrored ? width - Margin - g.Width() - TextIndent - kCaptionGap - tw
                          : Margin + g.Width() + TextIndent + kCaptionGap;
        r.Right = r.Left + tw;
    } else {
        // Here the rectangle takes all the room rather than the text's width, so a mirrored single
        // line needs DT_RIGHT to reach its edge.
        r.Left = mirrored ? width - Margin - room : Margin;
        r.Right = r.Left + room;
    }
    unsigned format = lines;
    if (mirrored && !wrap) format |= platform::DT_RIGHT;
    if (control_.UseRightToLeftReading()) format |= platform::DT_RTLREADING;
    r.Top -= 1;
    r.Bottom -= 1;
    if (wrap) {
        r.Left -= 1;
        r.Right -= 1;
    }
    DrawControlText(canvas, caption, true, Hot(), Data(), format, r);
    if (!ShowFocus || !control_.Focused()) return;
    // Undoes the upward shift made for the text, so that the frame is set around the rectangle's
    // measured top.
    r.Top += 1;
    if (!wrap) r.Bottom -= 1;
    DrawDottedFrame(canvas, TRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1), clBtnFace, clBlack);
}

void TSkSwitch::PaintGlyph(TBitmap& cache) {
    if (cache.Width() < 1) return;
    if (GlyphSource() == TGlyphSource::gsImageList) {
        PaintImageListGlyph(cache, CheckRect());
        return;
    }
    // GlyphSource may say gsCustom while the current state has no bitmap; the null then leads on
    // to the skin's mask.
    if (TBitmap* glyph = GlyphSource() == TGlyphSource::gsCustom ? CurrentGlyph() : nullptr) {
        PaintStripFrame(cache, *glyph, CheckRect());
        return;
    }
    const TSkMaskData* mask = FindCheckMask(Data(), MaskName(false));
    if (!mask) return;
    const TRect g = CheckRect();
    DrawMaskFrame(cache, {g.Left, g.Top}, GlyphFrame(), MakeParentCache(&cache, 0, 0), *mask, kMaskFrameNormal);
}

void TSkSwitch::Paint(platform::HDC given) {
    TSkCommonData& data = Data();
    platform::HWND window = control_.Handle();
    platform::PAINTSTRUCT ps{};
    // A given DC belongs to the caller, so BeginPaint and EndPaint are used only when none was
    // passed.
    const bool ownDC = given == nullptr;
    platform::HDC dc = ownDC ? platform::BeginPaint(window, &ps) : given;
    const int saved = platform::SaveDC(dc);
    // Runs on every return below, keeping SaveDC and BeginPaint paired; the DC is restored before
    // EndPaint gives it up.
    ScopeExit done([&] {
        platform::RestoreDC(dc, saved);
        if (ownDC) platform::EndPaint(window, &ps);
    });
    if (PaintingHeld() || data.CalcDeferPaint()) {
        // Records that a paint is still owed, since this one leaves without drawing.
        data.DeferPaint = true;
        return;
    }
    // The fade under way draws the control.
    if (ActiveFade && ActiveFade->Enabled()) return;
    if (!RebuildCache()) return;
    PaintBorderCorners(data, 0, kAllCornerSet);
    platform::BitBlt(dc, 0, 0, control_.Width(), control_.Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}
