#include "skin/controls/buttons/SkButton.h"

#include "skin/controls/images/ImageListDrawing.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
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

namespace {

constexpr unsigned kMeasureFormat = platform::DT_CALCRECT | platform::DT_EXPANDTABS | platform::DT_CENTER;
constexpr unsigned kCommandLinkFormat = platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
constexpr unsigned kPushFormat = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_EXPANDTABS;
// A command link's caption is bold and this many points larger.
constexpr int kCommandLinkGrowth = 2;
// The split strip's divider leaves this much at its ends.
constexpr int kSplitLineInset = 4;

// Bold and larger for a command link's caption, back as it was afterwards.
class TCaptionFont {
public:
    TCaptionFont(TFont& font, bool commandLink) : font_(font), active_(commandLink) {
        if (!active_) return;
        TFontStyles style = font_.Style();
        style.Include(TFontStyle::fsBold);
        font_.SetStyle(style);
        font_.SetSize(font_.Size() + kCommandLinkGrowth);
    }
    ~TCaptionFont() {
        if (!active_) return;
        TFontStyles style = font_.Style();
        style.Exclude(TFontStyle::fsBold);
        font_.SetStyle(style);
        font_.SetSize(font_.Size() - kCommandLinkGrowth);
    }
    TCaptionFont(const TCaptionFont&) = delete;
    TCaptionFont& operator=(const TCaptionFont&) = delete;

private:
    TFont& font_;
    bool active_;
};

TPoint MeasureText(TCanvas& canvas, const std::string& text, int width, unsigned format) {
    if (text.empty()) return {};
    canvas.TextExtent("");  // the caption's font into the context, not the one an earlier paint left
    platform::RECT r{0, 0, width, 0};
    platform::DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &r, format);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

TPoint TSkButton::CaptionSize() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const TCaptionFont font(*canvas.Font(), style_ == TButtonStyle::bsCommandLink);
    const TSkButtonLayout layout = Layout();
    const int width = style_ == TButtonStyle::bsPushButton ? Width() : layout.CaptionMeasureWidth();
    return MeasureText(canvas, Caption(), width,
                       kMeasureFormat | (wordWrap_ ? platform::DT_WORDBREAK : platform::DT_SINGLELINE));
}

TRect TSkButton::CaptionBounds() {
    const TPoint size = CaptionSize();
    return Layout().CaptionBounds(size.X, size.Y);
}

void TSkButton::DrawGlyph() {
    if (!HasImage()) return;
    const TRect r = GlyphRect();
    DrawImageListItem(images_, *SkinData()->CacheBitmap, r.Left, r.Top, CurrentImageIndex(), 0, kNoKeyColor, 0, 1,
                      reflected_);
}

void TSkButton::DrawCaption(TCanvas* target) {
    TSkCtrlSkinData& data = *SkinData();
    TCanvas& canvas = target ? *target : *data.CacheBitmap->Canvas();
    const TRect r = CaptionBounds();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const bool link = style_ == TButtonStyle::bsCommandLink;
    const unsigned format = link ? kCommandLinkFormat : kPushFormat | (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    const bool hot = CurrentState() != lkNormal;
    const bool enabled = Enabled() || data.HasSkin();
    {
        const TCaptionFont font(*canvas.Font(), link);
        DrawControlText(canvas, Caption(), enabled, hot, data, format, r);
    }
    if (link && !commandLinkHint_.empty())
        DrawControlText(canvas, commandLinkHint_, enabled, hot, data, format,
                        TRect(r.Left, r.Bottom + kCommandLinkGap, r.Right, Height() - contentMargin_));
    const TSkGeneralData* section = SectionData();
    if (Focused() && Enabled() && !Caption().empty() && showFocus_ && section && section->ShowFocus) {
        const TRect frame(r.Left - focusMargin_, r.Top - focusMargin_, r.Right + focusMargin_, r.Bottom + focusMargin_);
        DrawDottedFrame(canvas, frame, clBtnFace, clBlack);
    }
}

void TSkButton::DrawSplitMark(TCanvas& canvas, TColor color) {
    const int x = Width() - kSplitStripWidth + 1;
    canvas.Pen()->SetColor(color);
    canvas.MoveTo(x, kSplitLineInset);
    canvas.LineTo(x, Height() - kSplitLineInset);
    DrawPixelArrow(canvas, color, TRect(Width() - kSplitStripWidth, 0, Width(), Height()), kArrowDown);
}

bool TSkButton::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    TSkParentBgInfo info;
    QueryControlBackground(info, Parent(), false);
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.Canvas()->SetFont(Font());
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    const int look = CurrentState();
    const TPoint at{Left(), Top()};
    PaintControlSkin(data, parent, SectionState(look), true, cache, at, TRect(0, 0, Width(), Height()));
    DrawGlyph();
    DrawCaption(nullptr);
    if (style_ == TButtonStyle::bsSplitButton) {
        const TSkGeneralData* section = SectionData();
        const std::int32_t color = section ? (look == lkNormal ? section->FontColor[0] : section->HotFontColor[0]) : 0;
        DrawSplitMark(*cache.Canvas(), static_cast<TColor>(ColorToRGB(color)));
    }
    if (!Enabled()) ApplyDisabledKind(cache, DisabledKind(), ColorToRGB(Color()), at, parent);
    data.BgDirty = false;
    cachedLook_ = LookKey();
    return true;
}

int TSkButton::LookKey() const {
    return CurrentState() * 4 + (Focused() ? 2 : 0) + (Enabled() ? 1 : 0);
}

void TSkButton::PaintWindowFromCache(platform::HDC dc) {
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
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(Parent(), ScIsPartlyHidden) == 1;
    data.PartlyHidden = Parent() && !RectContains(Parent()->ClientRect(), BoundsRect());
    // Any change of look (keyboard, focus, default, BM_SETSTATE) rebuilds the cache.
    if ((data.BgDirty || cachedLook_ != LookKey()) && !RebuildCache()) return;
    const int saved = platform::SaveDC(dc);
    platform::BitBlt(dc, 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    platform::RestoreDC(dc, saved);
}

// Without a skin the plain button's frame stays; the content follows the same layout.
void TSkButton::PaintContent(const TRect&) {
    TCanvas& canvas = *Canvas();
    DrawCaption(&canvas);
    if (HasImage()) {
        const TRect r = GlyphRect();
        images_->Draw(&canvas, r.Left, r.Top, CurrentImageIndex(), Enabled());
    }
    if (style_ == TButtonStyle::bsSplitButton) DrawSplitMark(canvas, clWindowFrame);
}
