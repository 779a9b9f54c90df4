#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/glyphs/GlyphLayout.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace {

constexpr unsigned kBitBtnMeasureExtra = platform::DT_CALCRECT | platform::DT_EXPANDTABS;
constexpr unsigned kBitBtnDrawExtra = platform::DT_EXPANDTABS | platform::DT_END_ELLIPSIS;

TSkGlyphAlignment GlyphAlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify: return gaLeft;
        case TAlignment::taRightJustify: return gaRight;
        default: return gaCenter;
    }
}

}  // namespace

bool TSkBitBtn::HasImage() const {
    const int count = GetImageCount(images_);
    return images_ && count > 0 && imageIndex_ >= 0 && imageIndex_ < count;
}

TPoint TSkBitBtn::GlyphSize() const {
    const int frames = std::max(1, NumGlyphs());
    if (HasImage()) return TPoint{images_->Width() / frames, images_->Height()};
    TBitmap* glyph = const_cast<TSkBitBtn*>(this)->Glyph();
    if (!glyph || glyph->Empty()) return TPoint{0, 0};
    return TPoint{glyph->Width() / frames, glyph->Height()};
}

int TSkBitBtn::CaptionWidthLimit() const {
    if (!showCaption_ || Caption().empty()) return 0;
    int limit = Width() - 2 * Margin();
    const int glyphWidth = GlyphSize().X;
    if ((Layout() == TButtonLayout::blGlyphLeft || Layout() == TButtonLayout::blGlyphRight) && glyphWidth != 0)
        limit -= glyphWidth + Spacing();
    return limit;
}

TPoint TSkBitBtn::CaptionSize() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const std::string caption = Caption();
    if (caption.empty()) return TPoint{0, 0};
    platform::RECT r{0, 0, CaptionWidthLimit(), 0};
    const unsigned format = AlignmentTextFlags(textAlignment_) | kBitBtnMeasureExtra |
                            (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    platform::DrawTextA(canvas.Handle(), caption.c_str(), static_cast<int>(caption.size()), &r, format);
    return TPoint{r.right - r.left, r.bottom - r.top};
}

void TSkBitBtn::DoLayout() {
    SkinData()->SizeCacheBitmap();
    const TPoint text = showCaption_ ? CaptionSize() : TPoint{0, 0};
    CalcGlyphLayout(TRect(0, 0, Width(), Height()), GlyphSize(), text, false, captionBox_, glyphOrigin_, Spacing(),
                    Margin(), GlyphAlignmentOf(alignment_), static_cast<int>(Layout()));
}

int TSkBitBtn::SectionState(int look) const {
    const TSkCtrlSkinData& data = *SkinData();
    const TSkinManager* manager = data.SkinManager();
    const int states = manager && manager->Skin().SectionIndexValid(data.SectionIndex)
                           ? manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)].StateCount
                           : 1;
    if (look == lkDefault && states < 4) return std::min(int{lkHot}, states - 1);
    return std::max(0, std::min(look, states - 1));
}

void TSkBitBtn::DrawCaption(TCanvas& canvas) {
    TSkCtrlSkinData& data = *SkinData();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect r = captionBox_;
    if (CurrentState() == lkPressed) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    const unsigned format =
        AlignmentTextFlags(textAlignment_) | kBitBtnDrawExtra | (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    DrawControlText(canvas, Caption(), true, CurrentState() != lkNormal, data, format, r);
    const TSkinManager* manager = data.SkinManager();
    const bool sectionShowsFocus = manager && manager->Skin().SectionIndexValid(data.SectionIndex) &&
                                   manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)].ShowFocus;
    if (Enabled() && Focused() && !Caption().empty() && sectionShowsFocus && showFocus_ && showCaption_)
        DrawDottedFrame(canvas,
                        TRect(r.Left - focusMargin_, r.Top - focusMargin_, r.Right + focusMargin_, r.Bottom + focusMargin_),
                        clBtnFace, clBlack);
}

bool TSkBitBtn::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    TSkParentBgInfo info;
    QueryControlBackground(info, Parent(), false);
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.SetSize(Width(), Height());
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    const TPoint at{Left(), Top()};
    PaintControlSkin(data, parent, SectionState(CurrentState()), true, cache, at, TRect(0, 0, Width(), Height()));
    DoLayout();
    if (showCaption_) DrawCaption(*cache.Canvas());
    DrawBtnGlyph(this, nullptr);
    if (!Enabled()) ApplyDisabledKind(cache, DisabledKind(), ColorToRGB(Color()), at, parent);
    if (OnPaint) OnPaint(this, &cache);
    data.BgDirty = false;
    return true;
}

void TSkBitBtn::PaintWindowFromCache(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    if (PaintingHeld() && dc != data.PrintTarget) return;
    platform::PAINTSTRUCT ps;
    const bool painting = !PaintingHeld();
    if (painting) platform::BeginPaint(Handle(), &ps);
    ScopeExit endPaint([&] {
        if (painting) platform::EndPaint(Handle(), &ps);
    });
    platform::HDC windowDC = nullptr;
    if (!dc) dc = windowDC = platform::GetDC(Handle());
    ScopeExit release([&] {
        if (windowDC) platform::ReleaseDC(Handle(), windowDC);
    });
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint || (activeFade_ && activeFade_->Enabled())) return;
    data.PartlyHidden = Parent() && !RectContains(Parent()->ClientRect(), BoundsRect());
    // Every paint shows the present look: state, focus and layout may all have changed.
    if (!RebuildCache()) return;
    const int saved = platform::SaveDC(dc);
    platform::BitBlt(dc, 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    platform::RestoreDC(dc, saved);
}
