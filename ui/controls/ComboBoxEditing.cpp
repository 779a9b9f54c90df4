// The combo box's edit line: its window made and destroyed with the combo
// box's, placed inside it, the notices of what the user types, completion
// to the items, and the edit selection messages.

#include "ui/controls/ComboBox.h"



#include "platform/text/Utf8Text.h"
#include "platform/window/ComboBoxEditMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Placement.h"

#include <cstdint>

platform::HWND TCustomComboBox::EditHandle() const {
    return IsEditable() && edit_->HandleAllocated() ? const_cast<TComboBoxEdit&>(*edit_).Handle() : nullptr;
}

bool TCustomComboBox::Focused() const {
    if (!HandleAllocated()) return false;
    const platform::HWND focus = platform::GetFocus();
    return focus && (focus == const_cast<TCustomComboBox*>(this)->Handle() || focus == EditHandle());
}

void TCustomComboBox::ComboWndProc(TMessage& m) { edit_->EditWndProc(m); }

platform::HWND TCustomComboBox::ImeFocusWindow() const { return Focused() ? platform::GetFocus() : nullptr; }

void TCustomComboBox::CreateWnd() {
    TCustomControl::CreateWnd();
    MeasureRows();
    if (style_ == TComboBoxStyle::csSimple) PlaceSimpleList();
    if (!IsEditable()) return;
    edit_->SetColor(Color());
    edit_->SetFont(Font());
    edit_->SetEnabled(Enabled());
    const TRect r = EditRect();
    edit_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    edit_->HandleNeeded();
}

void TCustomComboBox::DestroyWnd() {
    // The edit window is a child of ours: it goes first, so its control never holds a dead handle.
    edit_->ReleaseWindow();
    // The list goes too: a new style may want the other kind of window.
    if (list_) list_->ReleaseWindow();
    dropped_ = false;
    TCustomControl::DestroyWnd();
}

void TCustomComboBox::Resize() {
    if (style_ == TComboBoxStyle::csSimple && HandleAllocated()) PlaceSimpleList();
    if (EditHandle()) {
        const TRect r = EditRect();
        edit_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    TCustomControl::Resize();
}

void TCustomComboBox::EditChanged() {
    NotifyParent(platform::CBN_EDITUPDATE);
    NotifyParent(platform::CBN_EDITCHANGE);
    // The text picks the item it names, if any.
    items_.SetItemIndex(items_.IndexOf(edit_->Text()));
    if (style_ == TComboBoxStyle::csSimple) ListChanged();
    Invalidate();
    FireEvent(OnChange, this);
}

void TCustomComboBox::EditLostFocus(platform::HWND gaining) {
    if (gaining && gaining == const_cast<TCustomComboBox*>(this)->Handle()) return;
    if (gaining && list_ && list_->HandleAllocated() && gaining == list_->Handle()) return;
    CloseUp(true);
    Invalidate();
}

void TCustomComboBox::EditChar(TMessage& m) {
    const auto c = static_cast<char32_t>(m.WParam);
    const std::u32string text = platform::DecodeUtf8(edit_->Text());
    const int start = edit_->SelStart();
    // Only typing at the end (or over the completed tail) completes: text after the caret stays the user's.
    const bool atEnd = start + edit_->SelLength() >= static_cast<int>(text.size());
    if (!AutoComplete || c < U' ' || edit_->ReadOnly() || !atEnd) {
        edit_->EditKey(m);
        return;
    }
    std::u32string typed = text.substr(0, static_cast<std::size_t>(start));
    typed.push_back(c);
    const int found = items_.FindPrefix(platform::EncodeUtf8(typed), 0);
    if (found < 0) {
        edit_->EditKey(m);
        return;
    }
    const std::string item = items_.Item(found);
    const int length = static_cast<int>(platform::DecodeUtf8(item).size());
    const int typedLength = static_cast<int>(typed.size());
    edit_->SetQuietText(item, typedLength, length - typedLength);
    EditChanged();
}

platform::LRESULT TCustomComboBox::EditSelection(TMessage& m) {
    if (!IsEditable()) return platform::CB_ERR;
    if (m.Msg == platform::CB_GETEDITSEL) return edit_->Perform(platform::EM_GETSEL, m.WParam, m.LParam);
    // Each end is a signed 16-bit number; -1 has its own meaning.
    const auto start = static_cast<std::int16_t>(platform::LOWORD(static_cast<platform::DWORD>(m.LParam)));
    const auto end = static_cast<std::int16_t>(platform::HIWORD(static_cast<platform::DWORD>(m.LParam)));
    edit_->Perform(platform::EM_SETSEL, static_cast<platform::WPARAM>(static_cast<platform::LPARAM>(start)),
                   static_cast<platform::LPARAM>(end));
    return 1;
}
