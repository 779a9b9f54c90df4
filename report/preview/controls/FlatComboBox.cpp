#include "report/preview/controls/FlatComboBox.h"
#include "ui/core/PublishedProperties.h"

#include "report/preview/controls/BlendColors.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int StartWidth = 100;
constexpr int HotTint = 30;
constexpr int DroppedTint = 50;
constexpr int ArrowRows = 3;
constexpr int ArrowSpan = 5;

}  // namespace

const TClassInfo& TrpCustomComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpCustomComboBox>("TrpCustomComboBox", TCustomComboBox::StaticClass()).Build();
    return info;
}

const TClassInfo& TrpComboBox::StaticClass() {
    static const TClassInfo info = TPublished<TrpComboBox>("TrpComboBox", TrpCustomComboBox::StaticClass()).Build();
    return info;
}

TrpCustomComboBox::TrpCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDown);
    SetBounds(Left(), Top(), StartWidth, Height());
}

int TrpCustomComboBox::DropDownHeight() {
    int count = Items().Count();
    if (DropDownCount > 0 && count > 0) {
        auto rows = static_cast<std::int16_t>(std::min(DropDownCount, count));
        return ItemHeight() * rows + 2;
    }
    return ItemHeight() + 2;
}

bool TrpCustomComboBox::Hot() const { return DroppedDown() || Focused() || mouseInside_; }

int TrpCustomComboBox::ButtonState() const {
    if (DroppedDown()) return 2;
    return Hot() ? 1 : 0;
}

bool TrpCustomComboBox::DoKeyPress(char32_t& key) {
    if (ReadOnly) return true;
    return TCustomComboBox::DoKeyPress(key);
}

void TrpCustomComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            mouseInside_ = m.Msg == CM_MOUSEENTER;
            if (Enabled()) Invalidate();
            break;
        case CM_ENABLEDCHANGED:
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: Invalidate(); break;
        default: break;
    }
    TCustomComboBox::Dispatch(m);
}

void TrpCustomComboBox::Paint() {
    TCustomComboBox::Paint();
    TCanvas& c = *Canvas();
    if (!Enabled()) {
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(ClientRect());
        PaintArrow(c, clGrayText);
        return;
    }
    if (TextInset > 0) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clWindow);
        c.FillRect({3, 3, TextInset + 3, Height() - 3});
    }
    PaintFrame(c, Hot());
    PaintButton(c, ButtonState());
}

TRect TrpCustomComboBox::EditRect() const {
    return {3 + TextInset, 3, std::max(3 + TextInset, Width() - DropButtonWidth - 5), Height() - 3};
}

void TrpCustomComboBox::PaintFrame(TCanvas& c, bool hot) {
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(hot ? clHighlight : clBtnFace);
    c.FrameRect(r);
    c.Brush()->SetColor(clWindow);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    c.FrameRect(r);
    c.FrameRect({r.Left + 1, r.Top + 1, r.Right - 1 - (DropButtonWidth + 2), r.Bottom - 1});
}

void TrpCustomComboBox::PaintButton(TCanvas& c, int state) {
    const int w = Width(), h = Height();
    TRect button{w - DropButtonWidth - 3, 1, w - 1, h - 1};
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    const int lineX = w - (DropButtonWidth + 4);
    if (state == 0) {
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(button);
        c.Brush()->SetColor(clWindow);
        c.FrameRect(button);
        c.Pen()->SetColor(clWindow);
    } else {
        c.Brush()->SetColor(BlendColors(clHighlight, clWindow, state == 1 ? HotTint : DroppedTint));
        c.FillRect(button);
        c.Pen()->SetColor(clHighlight);
    }
    c.MoveTo(lineX, 1);
    c.LineTo(lineX, h - 1);
    PaintArrow(c, state == 2 ? clCaptionText : clBtnText);
}

void TrpCustomComboBox::PaintArrow(TCanvas& c, TColor color) {
    const int x = DropButtonWidth / 2 + Width() - DropButtonWidth - 4;
    const int y = (Height() - 4) / 2 + 1;
    c.Pen()->SetColor(color);
    c.Pen()->SetWidth(1);
    for (int i = 0; i < ArrowRows; ++i) {
        c.MoveTo(x + i, y + i);
        c.LineTo(x - i + ArrowSpan, y + i);
    }
}
