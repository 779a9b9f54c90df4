// The list box's answers to the system's list messages: rows added or
// inserted, the row picked and the top row, read or set from outside.

#include "ui/controls/ListBox.h"

#include "platform/window/ControlMessages.h"

namespace {

// The index in wParam, or -1 for the "none" or "the end" the caller meant by it.
int IndexOf(platform::WPARAM wParam) { return static_cast<int>(static_cast<platform::LRESULT>(wParam)); }

}  // namespace

bool TCustomListBox::AnswerListMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::LB_GETCOUNT: m.Result = items_.Count(); return true;
        case platform::LB_GETTOPINDEX: m.Result = items_.TopIndex(); return true;
        case platform::LB_GETCURSEL: m.Result = items_.ItemIndex() >= 0 ? items_.ItemIndex() : platform::LB_ERR; return true;
        case platform::LB_ADDSTRING:
        case platform::LB_INSERTSTRING: m.Result = InsertFromMessage(m); return true;
        case platform::LB_SETCURSEL: {
            // Several rows picked are set one by one, never by this message.
            const int index = IndexOf(m.WParam);
            const bool valid = !items_.MultiSelect() && index >= 0 && index < items_.Count();
            if (!items_.MultiSelect()) SetItemIndex(valid ? index : -1);
            m.Result = valid ? index : platform::LB_ERR;
            return true;
        }
        case platform::LB_SETTOPINDEX: {
            const int index = IndexOf(m.WParam);
            if (index < 0 || index >= items_.Count()) {
                m.Result = platform::LB_ERR;
                return true;
            }
            items_.SetTopIndex(index);
            Invalidate();
            m.Result = 0;
            return true;
        }
        default: return false;
    }
}

platform::LRESULT TCustomListBox::InsertFromMessage(const TMessage& m) {
    const char* text = reinterpret_cast<const char*>(m.LParam);
    if (!text) return platform::LB_ERR;
    int index = m.Msg == platform::LB_ADDSTRING ? -1 : IndexOf(m.WParam);
    if (index > items_.Count() || index < -1) return platform::LB_ERR;
    if (index == -1) index = items_.Count();
    items_.Insert(index, text);
    Invalidate();
    return index;
}
