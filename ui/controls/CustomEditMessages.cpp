/*
 * Answers the standard EM_* edit messages by turning each into calls on the text editor, the
 * laid-out rows and the scrolling helpers. Numbers go back through m.Result, and larger data
 * through pointers the sender puts in WParam or LParam. The return value tells whether the message
 * was one of these; any other gets false and is left untouched.
 */
#include "ui/controls/CustomEdit.h"

#include "platform/system/BasicTypes.h"
#include "platform/window/ControlMessages.h"

#include <algorithm>

namespace {

// EM_GETSEL packs both ends into 16 bits each.
constexpr int kPackedPositionLimit = 0xFFFF;

// Capped rather than cut off: position 70000 packs as 65535, where a bare cast would wrap round to
// 4464.
platform::WORD Packed(int position) { return static_cast<platform::WORD>(std::min(position, kPackedPositionLimit)); }

}  // namespace

bool TCustomEdit::EditMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::EM_GETSEL: {
            const int start = editor_.SelStart(), end = start + editor_.SelLength();
            // Both pointers are optional; they receive the full positions, without the 16-bit cap
            // of the packed result.
            if (auto* out = reinterpret_cast<platform::DWORD*>(m.WParam)) *out = static_cast<platform::DWORD>(start);
            if (auto* out = reinterpret_cast<platform::DWORD*>(m.LParam)) *out = static_cast<platform::DWORD>(end);
            m.Result = platform::MAKELONG(Packed(start), Packed(end));
            return true;
        }
        case platform::EM_SETSEL: {
            const int start = static_cast<int>(static_cast<platform::LPARAM>(m.WParam));
            const int end = static_cast<int>(m.LParam);
            if (start < 0) {  // the selection goes, the caret stays
                editor_.SetSel(editor_.CaretPos(), 0);
            } else if (end < 0) {
                editor_.SetSel(start, -1);
            } else {
                // The ends may come in either order: 5 and 2 become start 2, length 3.
                editor_.SetSel(std::min(start, end), std::abs(end - start));
            }
            Invalidate();
            return true;
        }
        case platform::EM_GETRECT:
            if (auto* out = reinterpret_cast<platform::RECT*>(m.LParam)) *out = FormattingRect();
            return true;
        case platform::EM_SETRECT:
        case platform::EM_SETRECTNP: {
            const auto* in = reinterpret_cast<const platform::RECT*>(m.LParam);
            // A null rectangle drops the one set earlier. The rows are marked stale either way,
            // and only EM_SETRECT repaints at once.
            ownFormattingRect_ = in != nullptr;
            if (in) formattingRect_ = TRect(*in);
            LayoutChanged();
            if (m.Msg == platform::EM_SETRECT) Invalidate();
            return true;
        }
        case platform::EM_SCROLLCARET:
            ScrollCaretIntoView();
            Invalidate();
            m.Result = 1;
            return true;
        case platform::EM_LINESCROLL:
            if (!editor_.Multiline()) return true;
            SetTopLine(topLine_ + static_cast<int>(m.LParam));
            // WParam counts characters, each taken as wide as '0', and is read as signed so that a
            // negative count scrolls back. Wrapped text does not move sideways.
            if (WrapWidth() <= 0) SetScrollX(scrollX_ + static_cast<int>(static_cast<platform::LPARAM>(m.WParam)) * CharWidth(U'0'));
            m.Result = 1;
            return true;
        case platform::EM_REPLACESEL:
            if (const auto* text = reinterpret_cast<const char*>(m.LParam)) editor_.ReplaceSel(text);
            return true;
        case platform::EM_GETLINECOUNT:
            m.Result = editor_.Multiline() ? Rows().Count() : 1;
            return true;
        case platform::EM_GETFIRSTVISIBLELINE:
            m.Result = editor_.Multiline() ? topLine_ : 0;
            return true;
        default: return false;
    }
}
