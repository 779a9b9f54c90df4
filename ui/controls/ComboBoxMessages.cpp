// The combo box's and its list's answers to the system's messages: items,
// selection and drop-down state, item texts copied whole or not at all, the
// list's colours, and the notices to the parent.

#include "ui/controls/ComboBox.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/ComboBoxEditMessages.h"
#include "platform/window/ComboBoxRowMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

#include <cstring>

namespace {

// An item's text with its ending zero into the caller's buffer, which the
// matching ..TEXTLEN question sized; its length, or `error` for no item.
platform::LRESULT CopyComboItemText(const TItemListModel& items, platform::WPARAM index, platform::LPARAM buffer,
                                    platform::LRESULT error) {
    // As an int, an index of -1 sent as WPARAM turns negative again and is refused with the other
    // indexes out of range.
    const auto i = static_cast<int>(index);
    if (i < 0 || i >= items.Count() || !buffer) return error;
    const std::string text = items.Item(i);
    // One byte more than the length, for the ending zero: "abc" writes four bytes and answers 3.
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<platform::LRESULT>(text.size());
}

// The length leaves out the ending zero, so a caller needs one byte more than this answer for the
// text that CopyComboItemText writes.
platform::LRESULT ComboItemTextLength(const TItemListModel& items, platform::WPARAM index, platform::LRESULT error) {
    const auto i = static_cast<int>(index);
    if (i < 0 || i >= items.Count()) return error;
    return static_cast<platform::LRESULT>(items.Item(i).size());
}

}  // namespace

// True means that the message is answered and m.Result, where there is one, is set; false leaves
// the message to the caller's further handling.
bool TCustomComboBox::AnswerComboMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::CB_GETCOUNT: m.Result = items_.Count(); return true;
        case platform::CB_GETCURSEL: m.Result = items_.ItemIndex() >= 0 ? items_.ItemIndex() : platform::CB_ERR; return true;
        case platform::CB_SETCURSEL: {
            const auto index = static_cast<int>(m.WParam);
            // An index out of range clears the selection, and the answer, read back from the list
            // afterwards, is then CB_ERR. With three items, 5 ends as -1.
            SetItemIndex(index >= 0 && index < items_.Count() ? index : -1);
            m.Result = items_.ItemIndex() >= 0 ? items_.ItemIndex() : platform::CB_ERR;
            return true;
        }
        case platform::CB_GETLBTEXTLEN: m.Result = ComboItemTextLength(items_, m.WParam, platform::CB_ERR); return true;
        case platform::CB_GETLBTEXT:
            m.Result = CopyComboItemText(items_, m.WParam, m.LParam, platform::CB_ERR);
            return true;
        case platform::CB_GETITEMHEIGHT: {
            const auto row = static_cast<int>(m.WParam);
            // With rows of one height the row number plays no part. With varying heights a number
            // below 0 asks for the edit area and the others for their own row.
            m.Result = !HasVariableRows() ? ItemHeight() : row < 0 ? EditItemHeight() : RowHeight(row);
            return true;
        }
        case platform::CB_SETITEMHEIGHT:
            // Heights below 1 are refused before anything is changed.
            if (static_cast<int>(m.LParam) < 1) {
                m.Result = platform::CB_ERR;
                return true;
            }
            if (HasVariableRows() && static_cast<int>(m.WParam) != 0) {
                const auto row = static_cast<int>(m.WParam);
                // Below 0 stands for the edit area, as in CB_GETITEMHEIGHT.
                if (row < 0) SetEditItemHeight(static_cast<int>(m.LParam));
                else items_.SetRowHeight(row, static_cast<int>(m.LParam));
                ListChanged();
                Invalidate();
                m.Result = 0;
                return true;
            }
            SetItemHeight(static_cast<int>(m.LParam));
            // The simple style shows its list permanently inside the window, so a new row height
            // has to place it again at once.
            if (style_ == TComboBoxStyle::csSimple && HandleAllocated()) PlaceSimpleList();
            Invalidate();
            m.Result = 0;
            return true;
        case platform::CB_SETMINVISIBLE:
            // The result doubles as the test: a count below 1 answers 0 and leaves DropDownCount
            // as it was.
            m.Result = static_cast<int>(m.WParam) >= 1 ? 1 : 0;
            if (m.Result) DropDownCount = static_cast<int>(m.WParam);
            return true;
        case platform::CB_GETMINVISIBLE: m.Result = DropDownCount; return true;
        case platform::CB_GETDROPPEDSTATE: m.Result = dropped_ ? 1 : 0; return true;
        case platform::CB_SHOWDROPDOWN:
            SetDroppedDown(m.WParam != 0);
            m.Result = 1;
            return true;
        case platform::CB_GETEDITSEL:
        case platform::CB_SETEDITSEL: m.Result = EditSelection(m); return true;
        // The requests PaintItem and AskRowHeight sent to the parent, come back reflected.
        case CN_DRAWITEM: DrawItemRequest(m); return true;
        case CN_MEASUREITEM: MeasureItemRequest(m); return true;
        // The list's colours are the combo's own. The text and background colours are set on the
        // list's device context, while the brush goes back as the result. The brush stays the
        // combo's property, so the receiver must not delete it.
        case platform::WM_CTLCOLORLISTBOX: {
            const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
            platform::SetTextColor(dc, ColorToRGB(Font()->Color()));
            platform::SetBkColor(dc, ColorToRGB(Color()));
            m.Result = reinterpret_cast<platform::LRESULT>(ListBrush());
            return true;
        }
        default: return false;
    }
}

// One brush is kept and made anew only when Color() differs from the colour it was made for. The
// old one is deleted at that moment, so a handle from an earlier call must not be kept beyond a
// change of colour.
platform::HBRUSH TCustomComboBox::ListBrush() {
    if (listBrush_ && listBrushColor_ == Color()) return listBrush_;
    if (listBrush_) platform::DeleteObject(listBrush_);
    listBrushColor_ = Color();
    listBrush_ = platform::CreateSolidBrush(ColorToRGB(listBrushColor_));
    return listBrush_;
}

// Sends WM_COMMAND with the control's id in the low word, the notice in the high word and the
// window in LParam. SendMessage waits, so the parent's handler has run by the time this returns.
// Without a window or a parent nothing is sent.
void TCustomComboBox::NotifyParent(platform::WORD code) {
    if (!HandleAllocated()) return;
    const platform::HWND parent = platform::GetParent(Handle());
    if (!parent) return;
    const auto id = static_cast<platform::WORD>(platform::GetDlgCtrlID(Handle()));
    platform::SendMessage(parent, platform::WM_COMMAND, platform::MAKEWPARAM(id, code),
                          reinterpret_cast<platform::LPARAM>(Handle()));
}

// The list window keeps no items of its own and answers from the combo's model. Its current row,
// however, is hot_, which can differ from the ItemIndex that CB_GETCURSEL reports.
bool TComboListWindow::AnswerListMessage(TMessage& m) {
    const TItemListModel& items = combo_.items_;
    switch (m.Msg) {
        case platform::LB_GETCOUNT: m.Result = items.Count(); return true;
        case platform::LB_GETCURSEL: m.Result = hot_ >= 0 ? hot_ : platform::LB_ERR; return true;
        case platform::LB_GETTOPINDEX: m.Result = items.TopIndex(); return true;
        case platform::LB_GETITEMHEIGHT: m.Result = combo_.RowHeight(static_cast<int>(m.WParam)); return true;
        case platform::LB_GETTEXTLEN: m.Result = ComboItemTextLength(items, m.WParam, platform::LB_ERR); return true;
        case platform::LB_GETTEXT: m.Result = CopyComboItemText(items, m.WParam, m.LParam, platform::LB_ERR); return true;
        default: return false;
    }
}
