/*
 * Ties the list view to its column header window and answers the messages other code sends to a
 * list view. UpdateHeader creates, moves or destroys the header to suit the view style and scroll
 * position, then SyncHeaderItems copies the columns into it. HeaderNotice carries the mouse's work
 * back the other way, from the header's notifications to column widths and events. ListMessage
 * maps LVM_ requests onto the control's own state. All four rely on header_, which is null
 * whenever there is no header.
 */
#include "ui/controls/ListView.h"
#include "ui/controls/ListViewHeader.h"

#include "ui/graphics/Colors.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <utility>

namespace {

int ListViewHeaderFormat(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify: return platform::HDF_RIGHT | platform::HDF_STRING;
        case TAlignment::taCenter: return platform::HDF_CENTER | platform::HDF_STRING;
        case TAlignment::taLeftJustify: break;
    }
    return platform::HDF_LEFT | platform::HDF_STRING;
}

}  // namespace

void TCustomListView::UpdateHeader() {
    if (header_ && !platform::IsWindow(header_)) header_ = nullptr;
    if (!HandleAllocated()) return;
    const bool wanted = viewStyle_ == TViewStyle::vsReport && ShowColumnHeaders;
    if (!wanted) {
        // header_ is cleared before the window is destroyed, so messages that arrive during the
        // destruction already find it null.
        if (header_) platform::DestroyWindow(std::exchange(header_, nullptr));
        return;
    }
    // With a client width of 200 from 0 and scrollX_ 50, columns totalling 300 give a header from
    // -50 to 250. Columns totalling 180 give -50 to 200, so the header still reaches the right
    // edge.
    const TRect client = ClientRect();
    // Wide enough for every column, moved left as the rows scroll.
    const platform::RECT place{client.Left - scrollX_, 0,
                               client.Left - scrollX_ + std::max(client.Width() + scrollX_, ReportWidth()),
                               HeaderHeight()};
    const platform::DWORD style = ColumnClick ? platform::HDS_BUTTONS : 0;
    if (!header_) {
        header_ = THeaderWindow::Create(Handle(), style, place);
        if (!header_) return;
    } else {
        // Only the HDS_BUTTONS bit is exchanged; the window's other style bits, such as its
        // visibility, have to be written back unchanged.
        const auto now = static_cast<platform::DWORD>(platform::GetWindowLongPtr(header_, platform::GWL_STYLE));
        if ((now & platform::HDS_BUTTONS) != style)
            platform::SetWindowLongPtr(header_, platform::GWL_STYLE, (now & ~platform::HDS_BUTTONS) | style);
        platform::RECT at;
        platform::GetWindowRect(header_, &at);
        // GetWindowRect answers in screen coordinates, while `place` is in this window's client
        // coordinates. The rectangle is converted as two points so that the comparison holds and a
        // header already in place is not moved.
        platform::MapWindowPoints(nullptr, Handle(), reinterpret_cast<platform::POINT*>(&at), 2);
        if (at != place)
            platform::MoveWindow(header_, place.left, place.top, place.right - place.left, place.bottom - place.top,
                                 platform::TRUE);
    }
    platform::SendMessage(header_, platform::WM_SETFONT, reinterpret_cast<platform::WPARAM>(Font()->Handle()), 0);
    SyncHeaderItems();
}

// The header holds one item per column, in column order, with the column's caption, width and alignment.
void TCustomListView::SyncHeaderItems() {
    const int count = columns_.Count();
    // Deletes at the first surplus index until the counts agree: with 5 items and 3 columns, index
    // 3 is deleted twice, as the item behind it moves down.
    while (platform::SendMessage(header_, platform::HDM_GETITEMCOUNT, 0, 0) > count)
        platform::SendMessage(header_, platform::HDM_DELETEITEM, count, 0);
    // Items below this count exist and are updated; from there on the loop inserts.
    const int present = static_cast<int>(platform::SendMessage(header_, platform::HDM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        const TListColumn* column = columns_.Items(k);
        std::string caption = column->Caption();
        platform::HDITEMA fields;
        fields.mask = platform::HDI_TEXT | platform::HDI_WIDTH | platform::HDI_FORMAT;
        fields.pszText = caption.data();
        fields.cxy = column->Width();
        fields.fmt = ListViewHeaderFormat(column->Alignment());
        if (k < present) {
            // Only what changed, so that a sort arrow or image set on the item by others stays.
            char shown[256] = {};
            platform::HDITEMA now;
            now.mask = platform::HDI_TEXT | platform::HDI_WIDTH | platform::HDI_FORMAT;
            now.pszText = shown;
            now.cchTextMax = sizeof shown;
            platform::SendMessage(header_, platform::HDM_GETITEMA, k, reinterpret_cast<platform::LPARAM>(&now));
            // The alignment comes from the column and all other format bits from the item, so the
            // format test below can differ only in the alignment.
            fields.fmt |= now.fmt & ~platform::HDF_JUSTIFYMASK;
            if (now.cxy == fields.cxy && caption == shown && now.fmt == fields.fmt) continue;
            platform::SendMessage(header_, platform::HDM_SETITEMA, k, reinterpret_cast<platform::LPARAM>(&fields));
        } else {
            platform::SendMessage(header_, platform::HDM_INSERTITEMA, k, reinterpret_cast<platform::LPARAM>(&fields));
        }
    }
}

// Returns false for a notice that is not from this header, leaving it to other handling. Once the
// sender matches, the notice counts as handled even when its column is out of range. The zero
// result lets the header go on with a divider drag.
bool TCustomListView::HeaderNotice(TMessage& m) {
    const auto* notice = reinterpret_cast<const platform::NMHEADERA*>(m.LParam);
    if (!notice || !header_ || notice->hdr.hwndFrom != header_) return false;
    m.Result = 0;
    // The notified item is the column: header items are kept in column order.
    const int column = notice->iItem;
    if (column < 0 || column >= columns_.Count()) return true;
    // -1: the notice carries no width.
    const int width = notice->pitem && (notice->pitem->mask & platform::HDI_WIDTH) ? notice->pitem->cxy : -1;
    switch (notice->hdr.code) {
        case platform::HDN_BEGINTRACKA: DoBeginColumnResize(column, width); break;
        case platform::HDN_TRACKA:
            // The width is stored before the event, so a handler reads the new one from the
            // column. The -1 must not reach SetWidth, which would turn it into 0.
            if (width >= 0) columns_.Items(column)->SetWidth(width);
            DoColumnResize(column, width);
            break;
        case platform::HDN_ENDTRACKA: DoEndColumnResize(column, width); break;
        case platform::HDN_ITEMCLICKA:
            if (ColumnClick) ColClick(columns_.Items(column));
            break;
        default: break;
    }
    return true;
}

// Returns true when m.Result holds the answer, and false to let the message go on to further
// handling.
bool TCustomListView::ListMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::LVM_GETHEADER: m.Result = reinterpret_cast<platform::LRESULT>(header_); return true;
        case platform::LVM_GETITEMCOUNT: m.Result = items_.Count(); return true;
        case platform::LVM_GETTOPINDEX: m.Result = TopItem() ? TopItem()->Index() : 0; return true;
        case platform::LVM_GETVIEW: {
            // Indexed by the view style's numeric value, so the entries must stay in the order of
            // TViewStyle's enumerators.
            static constexpr platform::DWORD kViews[] = {platform::LV_VIEW_ICON, platform::LV_VIEW_SMALLICON,
                                                         platform::LV_VIEW_LIST, platform::LV_VIEW_DETAILS};
            m.Result = kViews[static_cast<int>(viewStyle_)];
            return true;
        }
        case platform::LVM_GETBKCOLOR:
        case platform::LVM_GETTEXTBKCOLOR: m.Result = ColorToRGB(Color()); return true;
        case platform::LVM_SETBKCOLOR:
        case platform::LVM_SETTEXTBKCOLOR:
            // Keeps the three colour bytes and drops the top one: 0x01020304 becomes 0x020304.
            SetColor(static_cast<TColor>(m.LParam & 0xFFFFFF));
            m.Result = 1;
            return true;
        case platform::LVM_GETTEXTCOLOR: m.Result = ColorToRGB(Font()->Color()); return true;
        case platform::LVM_SETTEXTCOLOR:
            Font()->SetColor(static_cast<TColor>(m.LParam & 0xFFFFFF));
            m.Result = 1;
            return true;
        case platform::LVM_GETITEMRECT: {
            auto* r = reinterpret_cast<platform::RECT*>(m.LParam);
            const int index = static_cast<int>(m.WParam);
            if (!r || index < 0 || index >= items_.Count()) {
                m.Result = 0;
                return true;
            }
            // On entry r->left holds the code of the part asked for, so it must be read before the
            // answer overwrites the rectangle. Codes other than label and icon get the whole item.
            TRect part = ItemRect(index);
            if (r->left == platform::LVIR_LABEL) part = CaptionRect(index);
            if (r->left == platform::LVIR_ICON) part = IconRect(index);
            *r = {part.Left, part.Top, part.Right, part.Bottom};
            m.Result = 1;
            return true;
        }
        case platform::LVM_SCROLL:
            // WPARAM is unsigned; the cast through INT_PTR brings back the sign, so that a scroll
            // by -16 stays negative.
            Scroll(static_cast<int>(static_cast<platform::INT_PTR>(m.WParam)), static_cast<int>(m.LParam));
            m.Result = 1;
            return true;
        case platform::LVM_REDRAWITEMS:
        case platform::LVM_ARRANGE:
            Invalidate();
            m.Result = 1;
            return true;
        case platform::WM_PARENTNOTIFY:
            // Drops the handle when the header is destroyed by someone else. The message is still
            // passed on, since other children report through it too.
            if (platform::LOWORD(m.WParam) == platform::WM_DESTROY && reinterpret_cast<platform::HWND>(m.LParam) == header_)
                header_ = nullptr;
            return false;
        default: return false;
    }
}
