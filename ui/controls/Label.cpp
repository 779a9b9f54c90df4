/*
 * Draws a caption and, with AutoSize, fits the control to it. Setters and messages that can alter
 * the text's extent lead to AdjustBounds, which measures with the same DrawFlags that Paint draws
 * with, so the two agree on wrapping and prefixes.
 */
#include "ui/controls/Label.h"

#include "ui/core/PublishedProperties.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"

const TClassInfo& TLabel::StaticClass() {
    static const TClassInfo info = TPublished<TLabel>("TLabel", TGraphicControl::StaticClass())
                                       .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
                                       .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
                                       .Build();
    return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 65, 17);
    SetColor(clBtnFace);
    ControlStyle.Include(TControlStyleItem::csSetCaption);
    ControlStyle.Include(TControlStyleItem::csOpaque);
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment value) {
    alignment_ = value;
    Invalidate();
}

// The vertical place is worked out in Paint and plays no part in AdjustBounds, so a repaint is
// enough.
void TLabel::SetLayout(TTextLayout value) {
    layout_ = value;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

// Transparency is the absence of csOpaque, which the constructor includes, so a new label fills
// its background.
void TLabel::SetTransparent(bool value) {
    if (value) ControlStyle.Exclude(TControlStyleItem::csOpaque);
    else ControlStyle.Include(TControlStyleItem::csOpaque);
    Invalidate();
}

unsigned TLabel::DrawFlags() const {
    unsigned flags = platform::DT_EXPANDTABS;
    if (wordWrap_) flags |= platform::DT_WORDBREAK;
    // Without this flag DrawText takes "&" as the mark of an accelerator and underlines the next
    // character instead of showing the sign.
    if (!showAccelChar_) flags |= platform::DT_NOPREFIX;
    if (alignment_ == TAlignment::taRightJustify) flags |= platform::DT_RIGHT;
    if (alignment_ == TAlignment::taCenter) flags |= platform::DT_CENTER;
    return flags;
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    measure_.SetFont(Font());
    measure_.TextExtent("");  // the font into the context
    // An empty caption is measured as a space, so the label keeps the height of one line.
    std::string text = Caption().empty() ? std::string(" ") : Caption();
    // With WordWrap the width is given and only the height is found; otherwise the text sets both.
    // DT_CALCRECT measures without drawing.
    platform::RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    platform::DrawTextA(measure_.Handle(), text.c_str(), static_cast<int>(text.size()), &r,
                        DrawFlags() | platform::DT_CALCRECT);
    int width = wordWrap_ ? Width() : r.right - r.left;
    int left = Left();
    // Keeps the right edge in place: at left 10 and width 65, a new width of 40 moves left to 35,
    // and the edge stays at 75.
    if (alignment_ == TAlignment::taRightJustify && !wordWrap_) left = Left() + Width() - width;
    SetBounds(left, Top(), width, r.bottom - r.top);
}

void TLabel::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            // The inherited handling comes first, so the measuring follows whatever it does with
            // the new text or font.
            TGraphicControl::Dispatch(m);
            AdjustBounds();
            return;
        case CM_DIALOGCHAR: {
            // The key is consumed, with Result set to 1, only when it matches the caption's
            // accelerator and FocusControl can take the focus; otherwise the message goes on to
            // the base class.
            if (showAccelChar_ && IsAccel(static_cast<char32_t>(m.WParam), Caption()) && FocusControl &&
                FocusControl->CanFocus()) {
                FocusControl->SetFocus();
                m.Result = 1;
                return;
            }
            break;
        }
        default: break;
    }
    TGraphicControl::Dispatch(m);
}

void TLabel::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (!Transparent()) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    c.SetFont(Font());
    c.TextExtent("");  // the font into the context
    platform::HDC dc = c.Handle();
    std::string text = Caption();
    platform::RECT rect = r;
    unsigned flags = DrawFlags();
    if (layout_ != TTextLayout::tlTop) {
        // Measured on a copy, because DT_CALCRECT overwrites the rectangle. Text 20 high in a
        // label of 100 starts at 40 when centred and at 80 at the bottom.
        platform::RECT calc = rect;
        platform::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags | platform::DT_CALCRECT);
        int h = calc.bottom - calc.top;
        rect.top += layout_ == TTextLayout::tlCenter ? (r.Height() - h) / 2 : r.Height() - h;
    }
    TRect area(rect);
    DoDrawText(area, flags);
}

void TLabel::DoDrawText(TRect& rect, unsigned flags) {
    platform::HDC dc = Canvas()->Handle();
    const std::string text = Caption();
    platform::RECT r = rect;
    // Leaves what is behind the letters untouched, which a transparent label depends on.
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    platform::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    // Hands back the rectangle as DrawText left it, so a call with DT_CALCRECT in flags returns
    // the measured size.
    rect = r;
}
