// The extended combo box's answers to CBEM_* (its items as records, the
// inner combo and its edit line) and the combo box messages it passes on
// to the inner combo.

#include "ui/controls/ComboBoxEx.h"

#include "platform/window/ComboBoxExMessages.h"
#include "platform/window/ComboBoxRowMessages.h"
#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <cstring>

namespace {

// The combo box messages, CB_GETEDITSEL to CB_GETCOMBOBOXINFO.
constexpr platform::UINT kComboExFirstPassed = 0x0140;
// The last number passed on, itself included: AnswerItemMessage refuses what lies below the first
// or above this one.
constexpr platform::UINT kComboExLastPassed = 0x0164;

// The text into a buffer of `size` bytes with its zero, cut at a whole
// letter when it does not fit; never past the buffer.
void CopyComboExText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    // Runs only when the text was cut. A byte of the form 10xxxxxx at the cut belongs to a letter
    // begun earlier, so the cut moves back to that letter's first byte. With the bytes 61 C3 A9
    // and a size of 3, length starts at 2, finds A9 there, steps to 1 and only the "a" is copied.
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
        --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Only the fields named in the mask are taken; the others keep what `item` held. So an insert
// leaves them at the defaults of TComboExItem, and a CBEM_SETITEMA leaves them as they were. A
// text flag with a null pointer leaves the caption alone.
void TakeComboExRecord(const platform::COMBOBOXEXITEMA& record, TComboExItem& item) {
    if ((record.mask & platform::CBEIF_TEXT) && record.pszText) item.Caption = record.pszText;
    if (record.mask & platform::CBEIF_IMAGE) item.ImageIndex = record.iImage;
    if (record.mask & platform::CBEIF_SELECTEDIMAGE) item.SelectedImageIndex = record.iSelectedImage;
    if (record.mask & platform::CBEIF_OVERLAY) item.OverlayImageIndex = record.iOverlay;
    if (record.mask & platform::CBEIF_INDENT) item.Indent = record.iIndent;
    if (record.mask & platform::CBEIF_LPARAM) item.Data = reinterpret_cast<void*>(record.lParam);
}

// The mask is the caller's question and stays unchanged. The text goes into the caller's own
// buffer of cchTextMax bytes, so no pointer into the item leaves this class.
void GiveComboExRecord(const TComboExItem& item, platform::COMBOBOXEXITEMA& record) {
    if (record.mask & platform::CBEIF_TEXT) CopyComboExText(item.Caption, record.pszText, record.cchTextMax);
    if (record.mask & platform::CBEIF_IMAGE) record.iImage = item.ImageIndex;
    if (record.mask & platform::CBEIF_SELECTEDIMAGE) record.iSelectedImage = item.SelectedImageIndex;
    if (record.mask & platform::CBEIF_OVERLAY) record.iOverlay = item.OverlayImageIndex;
    if (record.mask & platform::CBEIF_INDENT) record.iIndent = item.Indent;
    if (record.mask & platform::CBEIF_LPARAM) record.lParam = reinterpret_cast<platform::LPARAM>(item.Data);
}

}  // namespace

// Returns false, with the result untouched, for a message that belongs neither to the items nor to
// the inner combo.
bool TCustomComboBoxEx::AnswerItemMessage(TMessage& m) {
    auto* record = reinterpret_cast<platform::COMBOBOXEXITEMA*>(m.LParam);
    switch (m.Msg) {
        case platform::CBEM_INSERTITEMA: {
            if (!record || record->iItem < -1) {
                m.Result = platform::CB_ERR;
                return true;
            }
            TComboExItem item;
            TakeComboExRecord(*record, item);
            // Both -1 and a place past the end append: with three items, 7 becomes 3. The answer
            // is the place really used.
            const int at = record->iItem == -1 || record->iItem > ItemCount() ? ItemCount()
                                                                              : static_cast<int>(record->iItem);
            InsertItemEx(at, item);
            m.Result = at;
            return true;
        }
        case platform::CBEM_SETITEMA:
        case platform::CBEM_GETITEMA: {
            if (!record || record->iItem < 0 || record->iItem >= ItemCount()) {
                m.Result = platform::CB_ERR;
                return true;
            }
            const int index = static_cast<int>(record->iItem);
            if (m.Msg == platform::CBEM_GETITEMA) {
                GiveComboExRecord(ItemEx(index), *record);
            } else {
                // A copy, so that the fields outside the mask survive when SetItemEx replaces the
                // whole item.
                TComboExItem item = ItemEx(index);
                TakeComboExRecord(*record, item);
                SetItemEx(index, item);
            }
            m.Result = 1;
            return true;
        }
        case platform::CBEM_DELETEITEM: {
            const auto index = static_cast<int>(m.WParam);
            if (index < 0 || index >= ItemCount()) {
                m.Result = platform::CB_ERR;
                return true;
            }
            DeleteItem(index);
            // Counted after the deletion: the number of items left.
            m.Result = ItemCount();
            return true;
        }
        case platform::CBEM_GETCOMBOCONTROL:
            m.Result = reinterpret_cast<platform::LRESULT>(combo_->HandleAllocated() ? combo_->Handle() : nullptr);
            return true;
        case platform::CBEM_GETEDITCONTROL: m.Result = reinterpret_cast<platform::LRESULT>(EditHandle()); return true;
        // These two have to be named, since their numbers lie outside the passed range and the
        // default branch would refuse them.
        case platform::CB_SETMINVISIBLE:
        case platform::CB_GETMINVISIBLE: break;
        default:
            if (m.Msg < kComboExFirstPassed || m.Msg > kComboExLastPassed) return false;
            break;
    }
    // Sent to the inner combo's window and not called directly, so the message takes the usual way
    // through ComboWndProc. Before that window exists the answer is CB_ERR.
    m.Result = combo_->HandleAllocated() ? platform::SendMessage(combo_->Handle(), m.Msg, m.WParam, m.LParam)
                                         : platform::CB_ERR;
    return true;
}
