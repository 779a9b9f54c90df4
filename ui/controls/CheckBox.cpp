/*
 * Gives check boxes and radio buttons their behaviour around one stored state, which code, the
 * user's click and the check message each change by a path of their own. Each change stores the
 * new state, asks for a repaint and calls StateChanged; what differs is who hears of it
 * afterwards. The radio button reuses these paths but first clears its siblings when it is checked
 * by code or by a click. Painting is shared too: the base lays out box and caption, and PaintMark
 * alone decides the shape.
 */
#include "ui/controls/CheckBox.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"

#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"

const TClassInfo& TCustomCheckBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomCheckBox>("TCustomCheckBox", TButtonControl::StaticClass())
            .Boolean("Checked", &TCustomCheckBox::Checked,
                     [](TCustomCheckBox& c, bool v) { c.SetChecked(v); }, false)
            .Build();
    return info;
}

const TClassInfo& TCheckBox::StaticClass() {
    static const TClassInfo info = TPublished<TCheckBox>("TCheckBox", TCustomCheckBox::StaticClass()).Build();
    return info;
}

const TClassInfo& TRadioButton::StaticClass() {
    static const TClassInfo info = TPublished<TRadioButton>("TRadioButton", TCustomCheckBox::StaticClass()).Build();
    return info;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(Left(), Top(), 97, 17);
    SetColor(clBtnFace);
}

// The state is stored before StateChanged and Click run, so a handler that sets the same state
// again returns at once and does not loop. Click comes last, after the final use of the object.
void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Invalidate();
    StateChanged();
    Click();
}

void TCustomCheckBox::UserClick() {
    // A read-only box stops here, so neither the parent nor OnClick hears of the click.
    if (IsReadOnly()) return;
    // The parent hears BN_CLICKED with the new mark showing, before OnClick,
    // which may free the box.
    state_ = NextCheckState(state_, AllowGrayed);
    Invalidate();
    StateChanged();
    NotifyClicked();
    Click();
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= AllowGrayed ? platform::BS_AUTO3STATE : platform::BS_AUTOCHECKBOX;
    if (Alignment == TAlignment::taLeftJustify) params.Style |= platform::BS_LEFTTEXT;
}

platform::LRESULT TCustomCheckBox::CheckValue() const {
    switch (state_) {
        case TCheckBoxState::cbChecked: return platform::BST_CHECKED;
        case TCheckBoxState::cbGrayed: return platform::BST_INDETERMINATE;
        default: return platform::BST_UNCHECKED;
    }
}

// A value that is neither checked nor indeterminate counts as unchecked. Click is not called here,
// so OnClick stays silent.
void TCustomCheckBox::SetCheckValue(platform::WPARAM value) {
    TCheckBoxState state = value == platform::BST_CHECKED         ? TCheckBoxState::cbChecked
                           : value == platform::BST_INDETERMINATE ? TCheckBoxState::cbGrayed
                                                                  : TCheckBoxState::cbUnchecked;
    if (state == state_) return;
    state_ = state;
    Invalidate();
    StateChanged();
}

void TCustomCheckBox::Dispatch(TMessage& m) {
    if (m.Msg == platform::WM_GETDLGCODE) {
        m.Result = DLGC_BUTTON;
        return;
    }
    TButtonControl::Dispatch(m);
}

void TCustomCheckBox::PaintMark(const TRect& box) {
    DrawCheckBoxMark(*Canvas(), box, state_, Enabled(), Pushed());
}

void TCustomCheckBox::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    bool boxLeft = Alignment == TAlignment::taRightJustify;
    int top = (r.Height() - CheckBoxSize) / 2;
    TRect box = boxLeft ? Bounds(0, top, CheckBoxSize, CheckBoxSize) : Bounds(r.Right - CheckBoxSize, top, CheckBoxSize, CheckBoxSize);
    PaintMark(box);
    TRect text = boxLeft ? TRect{CheckBoxSize + 4, 0, r.Right, r.Bottom} : TRect{0, 0, r.Right - CheckBoxSize - 4, r.Bottom};
    DrawCaption(text, platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    if (Focused()) {
        c.SetFont(Font());
        int w = std::min(text.Width(), c.TextWidth(Caption()) + 2);
        int h = c.TextHeight("Ay") + 2;
        c.DrawFocusRect(Bounds(text.Left - 1, (r.Height() - h) / 2, w + 2, h));
    }
}

TRadioButton::TRadioButton(TComponent* owner) : TCustomCheckBox(owner) { SetBounds(Left(), Top(), 113, 17); }

void TRadioButton::CreateParams(TCreateParams& params) {
    TCustomCheckBox::CreateParams(params);
    // The button type is one number in the low bits, not a set of flags, so the check box type set
    // by the base is cleared first; BS_LEFTTEXT lies outside the mask and stays.
    params.Style = (params.Style & ~platform::BS_TYPEMASK) | platform::BS_AUTORADIOBUTTON;
}

void TRadioButton::UserClick() {
    if (IsReadOnly()) return;
    // Clicking the checked button again still tells the parent, but the mark stays and Click is
    // not run.
    if (Checked()) {
        NotifyClicked();
        return;
    }
    UncheckSiblings();
    SetCheckValue(platform::BST_CHECKED);
    NotifyClicked();
    Click();
}

void TRadioButton::SetCheckValue(platform::WPARAM value) {
    if (value == platform::BST_UNCHECKED || value == platform::BST_CHECKED) TCustomCheckBox::SetCheckValue(value);
}

void TRadioButton::UncheckSiblings() {
    // Only direct children of the same parent count, and without a parent there is nothing to do.
    // An unchecked sibling returns at once from SetChecked, so it is not repainted.
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    }
}

void TRadioButton::SetChecked(bool value) {
    if (value == Checked()) return;
    if (!value) {
        // Unchecking is quiet: only the checked one tells.
        auto onClick = std::move(OnClick);
        // A move does not promise to leave its source empty, so the handler is cleared by hand
        // before SetState reaches Click.
        OnClick = nullptr;
        TCustomCheckBox::SetState(TCheckBoxState::cbUnchecked);
        OnClick = std::move(onClick);
        return;
    }
    UncheckSiblings();
    TCustomCheckBox::SetState(TCheckBoxState::cbChecked);
}

void TRadioButton::PaintMark(const TRect& box) {
    TCanvas& c = *Canvas();
    c.Pen()->SetColor(clBtnShadow);
    c.Brush()->SetColor(Pushed() || !Enabled() ? clBtnFace : clWindow);
    c.Ellipse(box);
    if (!Checked()) return;
    c.Pen()->SetColor(clWindowText);
    c.Brush()->SetColor(Enabled() ? clWindowText : clBtnShadow);
    // The dot is inset by 4 on each side: a box 13 wide would get a dot 5 wide.
    c.Ellipse(box.Left + 4, box.Top + 4, box.Right - 4, box.Bottom - 4);
}
