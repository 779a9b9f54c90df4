#include "ui/controls/ComboBoxEdit.h"

#include "ui/controls/ComboBox.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/Focus.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"

TComboBoxEdit::TComboBoxEdit(TCustomComboBox& combo) : TCustomEdit(nullptr), combo_(combo) {
    SetBorderStyle(TBorderStyle::bsNone);
    SetTabStop(false);
    // Focus comes through the combo box, which selects the text itself.
    AutoSelect = false;
}

void TComboBoxEdit::CreateParams(TCreateParams& p) {
    TCustomEdit::CreateParams(p);
    p.Style = platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_CLIPSIBLINGS;
    p.ExStyle = 0;
    p.WndParent = combo_.Handle();
}

void TComboBoxEdit::SetIme() {
    if (HandleAllocated()) combo_.SetImeOf(Handle());
}

void TComboBoxEdit::SetQuietText(const std::string& text, int selStart, int selLength) {
    quiet_ = true;
    ScopeExit loud([this] { quiet_ = false; });
    SetText(text);
    SetSelStart(selStart);
    SetSelLength(selLength);
}

void TComboBoxEdit::Change() {
    TCustomEdit::Change();
    if (!quiet_) combo_.EditChanged();
}

void TComboBoxEdit::WndProc(TMessage& m) {
    // Not while the combo box is still making or already freeing it.
    if (combo_.edit_.get() == this)
        combo_.ComboWndProc(m);
    else
        EditWndProc(m);
}

void TComboBoxEdit::EditWndProc(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            // The edit line is the combo box to the user: a press on it drags the combo box.
            if (combo_.DragMode() == TDragMode::dmAutomatic) {
                combo_.BeginDrag(false);
                return;
            }
            TCustomEdit::WndProc(m);
            return;
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_CHAR:
        case platform::WM_SYSKEYDOWN:
        case platform::WM_SYSKEYUP:
        case platform::WM_SYSCHAR:
            // Through the combo box's own procedure, so that whatever hooks it sees the keys too.
            m.Result = combo_.Perform(m.Msg, m.WParam, m.LParam);
            return;
        case platform::WM_KILLFOCUS:
            TCustomEdit::WndProc(m);
            combo_.EditLostFocus(reinterpret_cast<platform::HWND>(m.WParam));
            return;
        case platform::WM_PAINT:
            if (!combo_.EditLinePaints()) {
                // The combo's own picture of the line.
                platform::PAINTSTRUCT paint{};
                const platform::HDC dc = platform::BeginPaint(Handle(), &paint);
                platform::RECT line{}, combo{};
                platform::GetWindowRect(Handle(), &line);
                platform::GetWindowRect(combo_.Handle(), &combo);
                combo_.PaintEditLine(dc, {line.left - combo.left, line.top - combo.top});
                platform::EndPaint(Handle(), &paint);
                m.Result = 0;
                return;
            }
            TCustomEdit::WndProc(m);
            return;
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT:
            if (!combo_.EditLinePaints()) {
                m.Result = 1;
                return;
            }
            TCustomEdit::WndProc(m);
            return;
        default: TCustomEdit::WndProc(m);
    }
}

void TComboBoxEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The edit has no form of its own: the combo box takes the focus and hands it on.
    if (button == TMouseButton::mbLeft && !Focused() && combo_.CanFocus()) {
        combo_.SetFocus();
        if (!Focused() && HandleAllocated()) platform::SetFocus(Handle());
    }
    TCustomEdit::MouseDown(button, shift, x, y);
}
