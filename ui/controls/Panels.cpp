/*
 * Paints two container controls and works out the area left for their children. Both override
 * ClientRect to keep children off their decorations, so a change to bevels, border width or
 * caption font has to realign them. Painting starts from the base class's ClientRect, which still
 * includes the edges. Both then draw their captions through DrawCaptionText, after the background
 * and edges are done.
 */
#include "ui/controls/Panels.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/FontTextHeight.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/WindowStyles.h"

const TClassInfo& TCustomPanel::StaticClass() {
    static const TClassInfo info = TPublished<TCustomPanel>("TCustomPanel", TCustomControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TPanel::StaticClass() {
    static const TClassInfo info = TPublished<TPanel>("TPanel", TCustomPanel::StaticClass()).Build();
    return info;
}

const TClassInfo& TGroupBox::StaticClass() {
    static const TClassInfo info = TPublished<TGroupBox>("TGroupBox", TCustomControl::StaticClass()).Build();
    return info;
}

namespace {

// Draws `width` nested rings and shrinks `r` by one pixel a side for each, so the next bevel
// starts inside this one. A width of 2 turns 0, 0, 100, 40 into 2, 2, 98, 38. bvSpace takes the
// room without drawing, and bvNone takes none.
void Bevel(TCanvas& c, TRect& r, TPanelBevel bevel, int width) {
    if (bevel == TPanelBevel::bvNone) return;
    for (int i = 0; i < width; ++i) {
        if (bevel != TPanelBevel::bvSpace) {
            c.Pen()->SetColor(bevel == TPanelBevel::bvRaised ? clBtnHighlight : clBtnShadow);
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen()->SetColor(bevel == TPanelBevel::bvRaised ? clBtnShadow : clBtnHighlight);
            c.LineTo(r.Right - 1, r.Bottom - 1);
            // Runs one pixel past the left edge, because a GDI line leaves out its end point and
            // the corner would stay undrawn.
            c.LineTo(r.Left - 1, r.Bottom - 1);
        }
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

// Draws `text` in `r` with DrawText flags in the font the canvas has.
void DrawCaptionText(TCanvas& c, TRect r, const std::string& text, TColor color, unsigned flags) {
    c.TextExtent("");  // the font into the context
    platform::HDC dc = c.Handle();
    // Keeps the text from painting a box over the background already filled.
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, ColorToRGB(color));
    platform::RECT rect = r;
    platform::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 185, 41);
    SetColor(clBtnFace);
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
    bevelOuter_ = value;
    // The bevels are part of the ClientRect inset, so the children must be placed again as well as
    // the panel repainted.
    AlignControls();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
    bevelInner_ = value;
    AlignControls();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value) {
    // Zero and negative widths become 1; a bevel is turned off with bvNone instead.
    bevelWidth_ = std::max(value, 1);
    AlignControls();
    Invalidate();
}

void TCustomPanel::BorderWidthChanged() {
    AlignControls();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
    alignment_ = value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The border is a window style that CreateParams supplies at creation. With no window yet, the
    // stored value is enough.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle) params.Style |= platform::WS_BORDER;
}

int TCustomPanel::BevelSize() const {
    return (bevelOuter_ != TPanelBevel::bvNone ? bevelWidth_ : 0) + (bevelInner_ != TPanelBevel::bvNone ? bevelWidth_ : 0);
}

TRect TCustomPanel::ClientRect() const {
    TRect r = TCustomControl::ClientRect();
    // Two bevels of width 2 and a border width of 3 move each side in by 2 + 2 + 3 = 7. bvSpace
    // counts like a drawn bevel.
    int b = BevelSize() + BorderWidth();
    return {r.Left + b, r.Top + b, r.Right - b, r.Bottom - b};
}

void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    // The panel's own ClientRect is already inset, so using it would leave the edges unpainted and
    // the bevels too far in.
    TRect r = TCustomControl::ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    Bevel(c, r, bevelOuter_, bevelWidth_);
    Bevel(c, r, bevelInner_, bevelWidth_);
    // The bevels have shrunk `r` already; taking off the border width brings it to the area
    // ClientRect reports.
    r = {r.Left + BorderWidth(), r.Top + BorderWidth(), r.Right - BorderWidth(), r.Bottom - BorderWidth()};
    c.SetFont(Font());
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an "&" as it is.
    // With neither flag below added, the text goes to the left.
    unsigned flags = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX;
    if (alignment_ == TAlignment::taCenter) flags |= platform::DT_CENTER;
    if (alignment_ == TAlignment::taRightJustify) flags |= platform::DT_RIGHT;
    DrawCaptionText(c, r, TControl::Caption(), Enabled() ? Font()->Color() : clGrayText, flags);
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 185, 105);
    SetColor(clBtnFace);
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
}

int TGroupBox::CaptionHeight() const { return FontTextHeight(*Font()); }

TRect TGroupBox::ClientRect() const {
    TRect r = TCustomControl::ClientRect();
    // A caption 13 pixels high puts the top of the children's area at 15.
    return {r.Left + 2, r.Top + CaptionHeight() + 2, r.Right - 2, r.Bottom - 2};
}

// The caption's height moves the area below it, so aligned children follow.
void TGroupBox::WndProc(TMessage& message) {
    TCustomControl::WndProc(message);
    if (message.Msg == CM_FONTCHANGED) AlignControls();
}

void TGroupBox::Paint() {
    TCanvas& c = *Canvas();
    TRect r = TCustomControl::ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    int h = CaptionHeight();
    // The top line runs through the middle of the caption: a height of 13 puts it 6 pixels down.
    TRect frame{r.Left, r.Top + h / 2, r.Right, r.Bottom};
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(frame);
    c.Brush()->SetColor(clBtnHighlight);
    // The three overlapping frames make a groove: this light one is shifted by a pixel, and the
    // dark one after it covers part of it. Their order matters.
    c.FrameRect({frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom});
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect({frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1});
    std::string caption = TControl::Caption();
    if (caption.empty()) return;
    c.SetFont(Font());
    // Two spare pixels on each side of the text. A caption 40 wide clears 8 to 52 and is drawn
    // from 10 to 50, which breaks the frame line around it.
    int width = c.TextWidth(caption) + 4;
    c.Brush()->SetColor(Color());
    c.FillRect(Bounds(8, r.Top, width, h));
    // The caption's colour is the font's.
    DrawCaptionText(c, Bounds(10, r.Top, width, h), caption, Enabled() ? Font()->Color() : clGrayText,
            platform::DT_SINGLELINE | platform::DT_LEFT);
}
