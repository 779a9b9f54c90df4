/*
 * Draws a status bar as either one text area or a row of panels, with an optional size grip in the
 * corner, and answers the standard status bar messages about its parts. PartRect supplies the
 * geometry for both painting and the messages, so what a caller is told matches what is drawn. The
 * property setters and the panel collection's change event just invalidate the control, and Paint
 * then rebuilds the picture from the current state.
 */
#include "ui/controls/StatusBar.h"

#include "ui/core/PublishedProperties.h"

#include <algorithm>

#include "platform/gdi/DeviceContexts.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/text/DrawText.h"

const TClassInfo& TStatusBar::StaticClass() {
    static const TClassInfo info = TPublished<TStatusBar>("TStatusBar", TCustomControl::StaticClass())
                                       .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
                                       .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
                                       .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true)
                                       .Integer("BorderWidth", &TStatusBar::BorderWidth, &TStatusBar::SetBorderWidth, 0)
                                       .Event("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::OnDrawPanel)
                                       .Build();
    return info;
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner), panels_(this) {
    SetBounds(Left(), Top(), 200, 19);
    SetColor(clBtnFace);
    SetAlign(TAlign::alBottom);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    // Edits to the panels reach the screen through this hook, as the collection is changed without
    // going through the bar's own setters.
    panels_.OnChange = [this](TObject*) { Invalidate(); };
}

void TStatusBar::SetSimplePanel(bool value) {
    simplePanel_ = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
    sizeGrip_ = value;
    Invalidate();
}

void TStatusBar::SetBorderWidth(int value) {
    // A negative border is stored as 0, since PartRect uses it as an inset.
    borderWidth_ = std::max(0, value);
    Invalidate();
}

TRect TStatusBar::PartRect(int index) {
    const int b = borderWidth_;
    // The border is taken off both sides, and the floor of 0 covers a border wider than the bar.
    // At 200 by 19 with a border of 2, this leaves 196 by 15.
    const int width = std::max(0, Width() - 2 * b), height = std::max(0, Height() - 2 * b);
    // In simple mode or without panels there is one part, so the index is ignored and the whole
    // inner area is returned.
    if (panels_.Count() == 0 || simplePanel_) return {b, b, b + width, b + height};
    const platform::RECT r = panels_.PanelRect(index, width, height);
    // PanelRect works within the inner area, so its result is shifted by the border into the bar's
    // coordinates.
    return {r.left + b, r.top + b, r.right + b, r.bottom + b};
}

TRect TStatusBar::GripRect() const {
    if (!sizeGrip_) return {};
    // The grip is a square as wide as a vertical scroll bar, but no taller than the bar: with a
    // height of 19 and a scroll bar width of 17 its side is 17.
    const int side = std::min(Height(), platform::GetSystemMetrics(platform::SM_CXVSCROLL));
    return {Width() - side, Height() - side, Width(), Height()};
}

void TStatusBar::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::SB_ISSIMPLE: m.Result = simplePanel_ ? 1 : 0; return;
        case platform::SB_GETPARTS: {
            auto* edges = reinterpret_cast<int*>(m.LParam);
            const int asked = static_cast<int>(m.WParam);
            // Writes no more edges than the caller asked for or the bar has. A null array skips
            // the writing, and the result is the full part count either way.
            for (int i = 0; edges && i < std::min(asked, PartCount()); ++i) edges[i] = PartRect(i).Right;
            m.Result = PartCount();
            return;
        }
        case platform::SB_GETRECT: {
            const int index = static_cast<int>(m.WParam);
            auto* out = reinterpret_cast<platform::RECT*>(m.LParam);
            // A null rectangle or an index outside the parts answers 0 and writes nothing.
            if (!out || index < 0 || index >= PartCount()) {
                m.Result = 0;
                return;
            }
            *out = PartRect(index);
            m.Result = 1;
            return;
        }
        case platform::WM_NCHITTEST: {
            // The base class answers first, and its result is replaced only when the point lies in
            // the grip.
            TCustomControl::Dispatch(m);
            // This message carries screen coordinates, while GripRect is in client coordinates.
            const TPoint at = ScreenToClient(TPoint{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)});
            const TRect grip = GripRect();
            // Reporting the bottom right sizing corner makes Windows treat a drag on the grip as
            // resizing.
            if (grip.Contains(at)) m.Result = platform::HTBOTTOMRIGHT;
            return;
        }
        default: TCustomControl::Dispatch(m);
    }
}

void TStatusBar::PaintGrip() {
    const TRect grip = GripRect();
    if (grip.IsEmpty()) return;
    TCanvas& c = *Canvas();
    // Three pairs of diagonal ridges, light above dark.
    for (int k = 0; k < 3; ++k) {
        // Each ridge set lies 4 pixels further from the corner, with d at 3, 7 and 11. A set is
        // one light diagonal and two dark ones next to it, which leaves one diagonal of background
        // before the next.
        const int d = 4 * k + 3;
        c.Pen()->SetColor(clBtnHighlight);
        c.MoveTo(grip.Right - d - 1, grip.Bottom - 1);
        c.LineTo(grip.Right, grip.Bottom - d - 2);
        c.Pen()->SetColor(clBtnShadow);
        for (int j = 0; j < 2; ++j) {
            c.MoveTo(grip.Right - d + j, grip.Bottom - 1);
            c.LineTo(grip.Right, grip.Bottom - d + j - 1);
        }
    }
}

void TStatusBar::PaintText(const TRect& r, const std::string& text, TAlignment alignment) {
    TCanvas& c = *Canvas();
    // The sunken edge is one continuous path from the lower left corner: dark up the left and
    // along the top, then light down the right and back along the bottom. Each LineTo starts where
    // the last ended, so the order matters.
    c.Pen()->SetColor(clBtnShadow);
    c.MoveTo(r.Left, r.Bottom - 1);
    c.LineTo(r.Left, r.Top);
    c.LineTo(r.Right - 1, r.Top);
    c.Pen()->SetColor(clBtnHighlight);
    c.LineTo(r.Right - 1, r.Bottom - 1);
    c.LineTo(r.Left, r.Bottom - 1);
    c.SetFont(Font());
    c.TextExtent("");  // the font into the context
    platform::HDC dc = c.Handle();
    // The text goes straight to the device context, so its colour and mode are set here. The
    // transparent mode keeps the background already filled in.
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, ColorToRGB(Font()->Color()));
    platform::RECT inside{r.Left + 3, r.Top + 1, r.Right - 3, r.Bottom - 1};
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
    // Without a further flag the text is left-aligned.
    unsigned flags = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX;
    if (alignment == TAlignment::taCenter) flags |= platform::DT_CENTER;
    if (alignment == TAlignment::taRightJustify) flags |= platform::DT_RIGHT;
    platform::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inside, flags);
}

void TStatusBar::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    if (simplePanel_ || panels_.Count() == 0) {
        const TRect whole = PartRect(0);
        // Simple mode shows SimpleText; a bar that merely has no panels falls back to its caption.
        PaintText({whole.Left, whole.Top + 2, whole.Right, whole.Bottom}, simplePanel_ ? simpleText_ : Caption(),
                  TAlignment::taLeftJustify);
    } else {
        for (int i = 0; i < panels_.Count(); ++i) {
            const TRect p = PartRect(i);
            TStatusPanel* panel = panels_.Items(i);
            // An owner-drawn panel with no handler set falls through and is painted as ordinary
            // text.
            if (panel->Style() == TStatusPanelStyle::psOwnerDraw && OnDrawPanel) {
                OnDrawPanel(this, panel, p);
                continue;
            }
            // The 2 pixels taken off the right leave a gap before the next panel. An owner-draw
            // handler gets the full rectangle instead.
            PaintText({p.Left, p.Top + 2, p.Right - 2, p.Bottom}, panel->Text(), panel->Alignment());
        }
    }
    // Painted last so that the grip lies over the panel edges in the corner.
    PaintGrip();
}
