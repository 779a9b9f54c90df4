/*
 * Turns clicks, dialog keys and BN_CLICKED notifications into Click, and paints the button. A
 * user's click goes out to the parent window and normally returns through Dispatch as CN_COMMAND;
 * pendingClick_ links the two halves so that the click runs once. Enter and Escape skip that round
 * trip and call Click at once.
 */
#include "ui/controls/Button.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"

#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <utility>

const TClassInfo& TButton::StaticClass() {
    static const TClassInfo info = TPublished<TButton>("TButton", TButtonControl::StaticClass())
                                       .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
                                       .Build();
    return info;
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(Left(), Top(), 75, 25);
    SetColor(clBtnFace);
}

void TButton::SetDefault(bool value) {
    default_ = value;
    // Before the window exists only the field is set, and CreateParams turns it into the style
    // later. A live window has its style bits changed here.
    if (HandleAllocated()) {
        auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE));
        // The button types are values within a shared mask, not separate flags, so the old type
        // must be cleared before the new one is put in.
        style = (style & ~platform::BS_TYPEMASK) | (value ? platform::BS_DEFPUSHBUTTON : platform::BS_PUSHBUTTON);
        platform::SetWindowLongPtr(Handle(), platform::GWL_STYLE, static_cast<platform::LONG_PTR>(style));
    }
    Invalidate();
}

void TButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= default_ ? platform::BS_DEFPUSHBUTTON : platform::BS_PUSHBUTTON;
}

void TButton::UserClick() {
    // The click runs when the parent sends BN_CLICKED back, and may free the
    // button: only the local flag is read after it. A parent that sends
    // nothing back leaves the click to run here.
    bool pending = true;
    pendingClick_ = &pending;
    NotifyClicked();
    if (!pending) return;
    // The pointer refers to a local variable of this call and must not outlive it.
    pendingClick_ = nullptr;
    Click();
}

void TButton::Click() {
    // The form gets its result before the inherited click runs, so a handler run from there can
    // still change it, for example back to mrNone to keep the form open.
    if (ModalResult != mrNone)
        if (TCustomForm* form = ParentForm()) form->ModalResult = ModalResult;
    TButtonControl::Click();
}

bool TButton::AnswersEnter() const {
    if (Focused()) return true;
    if (!default_) return false;
    // Another focused button takes Enter for itself.
    TCustomForm* form = ParentForm();
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    // With no active control the cast gives null and the default button answers; so it does when
    // the focus is on a control that is not a TButton.
    return !dynamic_cast<TButton*>(active);
}

void TButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CN_COMMAND:
            if (platform::HIWORD(m.WParam) == platform::BN_CLICKED) {
                // The flag is cleared and the pointer dropped before Click, which may free the
                // button. A BN_CLICKED with no click waiting still clicks.
                if (pendingClick_) *std::exchange(pendingClick_, nullptr) = false;
                Click();
                return;
            }
            break;
        case platform::WM_GETDLGCODE:
            m.Result = DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            return;
        case CM_DIALOGKEY: {
            auto key = static_cast<platform::UINT>(m.WParam);
            bool enter = key == platform::VK_RETURN && AnswersEnter();
            bool escape = key == platform::VK_ESCAPE && Cancel;
            // A disabled or hidden button lets the key pass on to the inherited handling. After
            // Click only the message is touched, since the button may be gone.
            if ((enter || escape) && Enabled() && IsShowing()) {
                Click();
                m.Result = 1;
                return;
            }
            break;
        }
        default: break;
    }
    TButtonControl::Dispatch(m);
}

void TButton::PaintContent(const TRect& r) {
    DrawCaption(r, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
}

void TButton::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    if (default_ || Focused()) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        // The frame takes one pixel on each side, so a 75 by 25 button goes on with {1, 1, 74,
        // 24}; while pushed, its content moves to {2, 2, 75, 25}, the same size one pixel down and
        // right.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    DrawRaisedFrame(c, r, Pushed());
    TRect content = r;
    if (Pushed()) content = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    PaintContent(content);
    if (Focused()) c.DrawFocusRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
}
