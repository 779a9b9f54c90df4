/*
 * Builds the skinned panel, paints its caption and keeps its skin section in step with its outer
 * bevel. Both ways of painting, through the cache and straight into the context, end in
 * PaintContent, which takes either a ready canvas or a bare context. Invalidate compares the bevel
 * with lastBevelOuter_ before it passes the call on, so a new bevel is drawn with the section that
 * belongs to it.
 */
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/text/SectionText.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"

#include "platform/text/DrawText.h"

const TClassInfo& TSkPanel::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkPanel>("TSkPanel", TPanel::StaticClass())
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkPanel::SkinData, nullptr)
            .Boolean("ParentBackground", &TSkPanel::ParentBackground, &TSkPanel::SetParentBackground, true)
            .Build();
    return info;
}

TSkPanel::TSkPanel(TComponent* owner) : TSkPanel(owner, Kind) {}

TSkPanel::TSkPanel(TComponent* owner, int kind) : TPanel(owner), parts_(*this, kind, false) {
    lastBevelOuter_ = BevelOuter();
    SkinData()->AfterOwnerLoaded();
}

TSkPanel::~TSkPanel() = default;

void TSkPanel::Loaded() {
    TPanel::Loaded();
    SkinData()->AfterOwnerLoaded();
    // Read again after loading, so that a streamed bevel no Invalidate has seen yet does not count
    // as a change later.
    lastBevelOuter_ = BevelOuter();
}

// The panel has no border of its own: only the bevels take room.
TRect TSkPanel::ContentRect() const {
    TRect r = TCustomControl::ClientRect();
    int b = 0;
    if (BevelInner() != TPanelBevel::bvNone) b += BevelWidth();
    if (BevelOuter() != TPanelBevel::bvNone) b += BevelWidth();
    return {r.Left + b, r.Top + b, r.Right - b, r.Bottom - b};
}

void TSkPanel::Paint() {
    TPanel::Paint();
    if (IsShowing() && OnPaint) OnPaint(this, Canvas());
}

void TSkPanel::PaintWindow(platform::HDC dc) {
    // PaintPanel holds back the notice to the children while csPaintCopy is set, so the true given
    // here sends nothing.
    if (ControlState.Contains(TControlStateItem::csPaintCopy) && SkinData()->HasSkin()) PaintPanel(dc, true);
    else TPanel::PaintWindow(dc);
}


void TSkPanel::PaintContent(const TRect& rect, TCanvas* canvas, platform::HDC dc) {
    const std::string caption = Caption();
    if ((!canvas && !dc) || caption.empty()) return;
    TCanvas temporary;
    if (!canvas) {
        temporary.SetHandle(dc);
        temporary.Brush()->SetStyle(TBrushStyle::bsClear);
        canvas = &temporary;
    }
    // Lets go of the caller's context before temporary is destroyed; the context is not this
    // method's to release.
    ScopeExit unbind([&temporary] { temporary.SetHandle(nullptr); });
    canvas->SetFont(Font());
    const unsigned flags = platform::DT_WORDBREAK | TextAlignFlags(this, Alignment());
    platform::RECT measured = rect;
    canvas->TextExtent("");  // the font into the context
    // DT_CALCRECT draws nothing and writes the wrapped size into measured. Just the height is
    // used, so the text keeps the full width of rect to align in.
    platform::DrawTextA(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &measured,
                        flags | platform::DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    TRect r = rect;
    r.Top = (rect.Height() - textHeight) / 2;
    r.Bottom = r.Top + textHeight;
    DrawControlText(*canvas, caption, Enabled(), false, *SkinData(), flags, r);
}

void TSkPanel::Invalidate() {
    SwitchSectionWithBevel();
    TPanel::Invalidate();
}

// A bevel change moves a panel between the sections the bevels stand for,
// unless its section was chosen apart from its bevel.
void TSkPanel::SwitchSectionWithBevel() {
    if (BevelOuter() == lastBevelOuter_) return;
    auto sectionOf = [](TPanelBevel bevel) -> const char* {
        switch (bevel) {
            case TPanelBevel::bvNone: return "CHECKBOX";
            case TPanelBevel::bvLowered: return "PANEL_LOW";
            case TPanelBevel::bvRaised: return "PANEL";
            case TPanelBevel::bvSpace: return nullptr;
        }
        return nullptr;
    };
    const char* from = sectionOf(lastBevelOuter_);
    const char* to = sectionOf(BevelOuter());
    // From bvRaised to bvNone a section "PANEL" becomes "CHECKBOX", while a section of another
    // name stays. bvSpace stands for no section: going from raised to space to lowered leaves
    // "PANEL", as neither step has both names.
    if (from && to && SkinData()->SkinSection() == from) SkinData()->SetSkinSection(to);
    lastBevelOuter_ = BevelOuter();
}
