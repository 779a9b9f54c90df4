/*
 * Runs the header of the report view as a window class of its own. A message enters through
 * Procedure, which finds the window's state by its handle and passes it to Handle for the HDM_
 * requests, painting and the mouse. Items are stored by index in items_, while order_ lists those
 * indexes from left to right and must hold each one exactly once, since rectangles, hit tests and
 * painting walk it. A mouse press starts either a resize (tracked_) or a press that may become a
 * drag (pressed_, dragging_), and capture keeps it going until the release or the loss of capture.
 * Steps of these gestures are told to the parent through Notify, whose nonzero answer refuses a
 * resize, a new width, a drag or a drop.
 */
#include "ui/controls/ListViewHeader.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/DrawText.h"
#include "platform/window/Cursors.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

// Every header window's state, found by its handle whoever owns the procedure now.
std::map<platform::HWND, std::unique_ptr<THeaderWindow>>& HeaderWindows() {
    // The map owns the states: erasing an entry deletes the THeaderWindow in it.
    static std::map<platform::HWND, std::unique_ptr<THeaderWindow>> windows;
    return windows;
}

// The cast to SHORT keeps the sign. With the mouse captured, a point left of the window has a
// negative x: the low word 0xFFFB must read as -5, not 65531.
int HeaderMouseX(platform::LPARAM lParam) {
    return static_cast<platform::SHORT>(platform::LOWORD(static_cast<platform::DWORD>(lParam)));
}
int HeaderMouseY(platform::LPARAM lParam) {
    return static_cast<platform::SHORT>(platform::HIWORD(static_cast<platform::DWORD>(lParam)));
}

constexpr int kHeaderTextMargin = 4;

}  // namespace

// The class is registered on the first call, and the result is kept: after a failed registration
// each later call answers nullptr too. The place is given by its edges, so {10, 0, 110, 20} makes
// a window 100 wide and 20 high.
platform::HWND THeaderWindow::Create(platform::HWND parent, platform::DWORD style, const platform::RECT& place) {
    static const bool registered = [] {
        platform::WNDCLASS wc;
        wc.lpfnWndProc = &THeaderWindow::Procedure;
        wc.lpszClassName = platform::WC_HEADER;
        wc.hCursor = platform::LoadCursor(nullptr, platform::IDC_ARROW);
        return platform::RegisterClass(&wc) != 0;
    }();
    if (!registered) return nullptr;
    return platform::CreateWindowEx(0, platform::WC_HEADER, "", platform::WS_CHILD | platform::WS_VISIBLE | style,
                                    place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                    nullptr, nullptr, nullptr);
}

THeaderWindow* THeaderWindow::Of(platform::HWND window) {
    auto found = HeaderWindows().find(window);
    return found == HeaderWindows().end() ? nullptr : found->second.get();
}

// Answers -1 during a drag although pressed_ is still set, so a dragged item is no longer drawn
// sunken.
int THeaderWindow::PressedItem(platform::HWND header) {
    const THeaderWindow* state = Of(header);
    return state && !state->dragging_ ? state->pressed_ : -1;
}

int THeaderWindow::TrackedItem(platform::HWND header) {
    const THeaderWindow* state = Of(header);
    return state ? state->tracked_ : -1;
}

// The state is made on WM_NCCREATE, before the lookup, and erased on WM_NCDESTROY. A message
// outside that span finds no state and gets the default handling.
platform::LRESULT THeaderWindow::Procedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    if (message == platform::WM_NCCREATE)
        HeaderWindows()[window] = std::unique_ptr<THeaderWindow>(new THeaderWindow(window));
    THeaderWindow* state = Of(window);
    if (!state) return platform::DefWindowProc(window, message, wParam, lParam);
    if (message == platform::WM_NCDESTROY) {
        HeaderWindows().erase(window);
        return platform::DefWindowProc(window, message, wParam, lParam);
    }
    return state->Handle(message, wParam, lParam);
}

// True only when all the given bits are set, not just some of them.
bool THeaderWindow::HasStyle(platform::DWORD bits) const {
    return (static_cast<platform::DWORD>(platform::GetWindowLongPtr(window_, platform::GWL_STYLE)) & bits) == bits;
}

platform::LRESULT THeaderWindow::Handle(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (message) {
        case platform::HDM_GETITEMCOUNT: return Count();
        case platform::HDM_INSERTITEMA:
            return lParam ? InsertItem(static_cast<int>(wParam), *reinterpret_cast<const platform::HDITEMA*>(lParam))
                          : -1;
        case platform::HDM_DELETEITEM: return DeleteItem(static_cast<int>(wParam));
        case platform::HDM_GETITEMA:
            return lParam && GetItem(static_cast<int>(wParam), *reinterpret_cast<platform::HDITEMA*>(lParam));
        case platform::HDM_SETITEMA:
            return lParam && SetItem(static_cast<int>(wParam), *reinterpret_cast<const platform::HDITEMA*>(lParam));
        case platform::HDM_GETITEMRECT:
            if (!lParam || !Valid(static_cast<int>(wParam))) return 0;
            *reinterpret_cast<platform::RECT*>(lParam) = ItemRect(static_cast<int>(wParam));
            return 1;
        case platform::HDM_HITTEST:
            return lParam ? HitTest(*reinterpret_cast<platform::HDHITTESTINFO*>(lParam)) : -1;
        case platform::HDM_ORDERTOINDEX: {
            const int position = static_cast<int>(wParam);
            // A position outside the items comes back unchanged.
            return position >= 0 && position < Count() ? order_[position] : static_cast<platform::LRESULT>(wParam);
        }
        case platform::HDM_GETORDERARRAY: {
            // wParam says how many ints the caller's array holds; one too small for all the items
            // is refused, so the copy cannot run past its end.
            if (!lParam || static_cast<int>(wParam) < Count()) return 0;
            std::copy(order_.begin(), order_.end(), reinterpret_cast<int*>(lParam));
            return 1;
        }
        case platform::HDM_SETORDERARRAY:
            return lParam && SetOrder(reinterpret_cast<const int*>(lParam), static_cast<int>(wParam));
        case platform::WM_SETFONT:
            font_ = reinterpret_cast<platform::HFONT>(wParam);
            if (lParam) platform::InvalidateRect(window_, nullptr, platform::TRUE);
            return 0;
        case platform::WM_GETFONT: return reinterpret_cast<platform::LRESULT>(font_);
        // Erasing is reported as done because PaintInto covers the whole width with buttons; a
        // separate erase would only flicker.
        case platform::WM_ERASEBKGND: return 1;
        case platform::WM_PAINT: Paint(); return 0;
        case platform::WM_PRINTCLIENT: PaintInto(reinterpret_cast<platform::HDC>(wParam)); return 0;
        case platform::WM_SETCURSOR: {
            // WM_SETCURSOR carries no mouse position, so it is fetched and turned into client
            // coordinates for the hit test.
            platform::POINT p;
            platform::GetCursorPos(&p);
            platform::ScreenToClient(window_, &p);
            platform::HDHITTESTINFO info{p};
            HitTest(info);
            // Away from a divider the default handling sets the class's arrow; a running resize
            // keeps the sizing cursor wherever the mouse is.
            if (tracked_ < 0 && !(info.flags & (platform::HHT_ONDIVIDER | platform::HHT_ONDIVOPEN))) break;
            platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_SIZEWE));
            return 1;
        }
        case platform::WM_LBUTTONDOWN: MouseDown(HeaderMouseX(lParam), HeaderMouseY(lParam)); return 0;
        case platform::WM_MOUSEMOVE: MouseMove(HeaderMouseX(lParam), HeaderMouseY(lParam)); return 0;
        case platform::WM_LBUTTONUP: MouseUp(HeaderMouseX(lParam), HeaderMouseY(lParam)); return 0;
        case platform::WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. When that is another window or none,
            // the release will not arrive here, so the gesture ends.
            if (reinterpret_cast<platform::HWND>(lParam) != window_) CancelMouse();
            return 0;
        default: break;
    }
    return platform::DefWindowProc(window_, message, wParam, lParam);
}

// Items

platform::RECT THeaderWindow::ItemRect(int item) const {
    // Adds up the widths of the items shown before this one. With widths 100, 50 and 80 and the
    // order {2, 0, 1}, item 0 starts at 80 and ends at 180. The item has to be valid, as its width
    // is read unchecked.
    platform::RECT client;
    platform::GetClientRect(window_, &client);
    int left = 0;
    for (int position : order_) {
        if (position == item) break;
        left += items_[position].width;
    }
    return {left, 0, left + items_[item].width, client.bottom};
}

// An item that is not in order_ gives the size of order_, one past the last position.
int THeaderWindow::PositionOf(int item) const {
    return static_cast<int>(std::find(order_.begin(), order_.end(), item) - order_.begin());
}

// Answers the item and also leaves it in info with the flags, which alone tell a divider from the
// body of an item.
int THeaderWindow::HitTest(platform::HDHITTESTINFO& info) const {
    platform::RECT client;
    platform::GetClientRect(window_, &client);
    info.iItem = -1;
    info.flags = 0;
    if (info.pt.y < 0) info.flags |= platform::HHT_NOWHERE;
    if (info.pt.y >= client.bottom) info.flags |= platform::HHT_NOWHERE;
    if (info.pt.x < 0) info.flags |= platform::HHT_TOLEFT;
    if (info.pt.x >= client.right) info.flags |= platform::HHT_TORIGHT;
    // Outside the client area the flags may combine, as above and to the left, and no item is
    // looked at.
    if (info.flags) return -1;
    // Dividers first, from the right: a column dragged down to nothing can still be pulled open.
    for (int position = Count() - 1; position >= 0; --position) {
        const int item = order_[position];
        const platform::RECT r = ItemRect(item);
        // The grip reaches into the next column on the right, so a press just past a divider still
        // belongs to the item left of it. With widths 100 and 0 both dividers lie at 100; the
        // second item is tried first and found as HHT_ONDIVOPEN.
        if (info.pt.x >= r.right - DividerGripLeft && info.pt.x <= r.right + DividerGripRight) {
            info.iItem = item;
            info.flags = items_[item].width == 0 ? platform::HHT_ONDIVOPEN : platform::HHT_ONDIVIDER;
            return item;
        }
    }
    for (int item = 0; item < Count(); ++item) {
        const platform::RECT r = ItemRect(item);
        // The right edge belongs to the next item, so neighbours never both match.
        if (info.pt.x >= r.left && info.pt.x < r.right) {
            info.iItem = item;
            info.flags = platform::HHT_ONHEADER;
            return item;
        }
    }
    info.flags = platform::HHT_NOWHERE;
    return -1;
}

// Items from the index on move up by one, and order_ is renumbered to follow them before the new
// index joins it. Inserting at 1 with the order {2, 0, 1} first makes it {3, 0, 2}, which leaves 1
// free for the new item. An index out of range is clamped, not refused.
int THeaderWindow::InsertItem(int index, const platform::HDITEMA& fields) {
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, Item{});
    for (int& item : order_)
        if (item >= index) ++item;
    order_.push_back(index);
    platform::HDITEMA given = fields;
    // The position is held back from SetItem and applied once, below.
    given.mask &= ~platform::HDI_ORDER;
    SetItem(index, given);
    if (fields.mask & platform::HDI_ORDER) MoveToPosition(index, fields.iOrder);
    return index;
}

bool THeaderWindow::DeleteItem(int item) {
    if (!Valid(item)) return false;
    // Must come before the erase, while the index still names this item; otherwise the gesture
    // would go on with another item or none.
    if (pressed_ == item || tracked_ == item) CancelMouse();
    items_.erase(items_.begin() + item);
    // Takes the item out of order_ and closes the gap in the numbers: deleting item 0 from {2, 0,
    // 1} leaves {2, 1}, then {1, 0}.
    order_.erase(order_.begin() + PositionOf(item));
    for (int& other : order_)
        if (other > item) --other;
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
    return true;
}

bool THeaderWindow::GetItem(int item, platform::HDITEMA& fields) const {
    if (!Valid(item)) return false;
    const Item& it = items_[item];
    if (fields.mask & platform::HDI_WIDTH) fields.cxy = it.width;
    if ((fields.mask & platform::HDI_TEXT) && fields.pszText && fields.cchTextMax > 0) {
        // One byte of the caller's buffer is kept for the terminator: with cchTextMax 5, "Status"
        // is copied as "Stat".
        const std::size_t n = std::min(it.text.size(), static_cast<std::size_t>(fields.cchTextMax - 1));
        std::memcpy(fields.pszText, it.text.data(), n);
        fields.pszText[n] = '\0';
    }
    if (fields.mask & platform::HDI_FORMAT) fields.fmt = it.format;
    if (fields.mask & platform::HDI_LPARAM) fields.lParam = it.data;
    if (fields.mask & platform::HDI_IMAGE) fields.iImage = it.image;
    if (fields.mask & platform::HDI_ORDER) fields.iOrder = PositionOf(item);
    // Items hold no bitmap, so a caller that asks gets null rather than whatever was in its field.
    if (fields.mask & platform::HDI_BITMAP) fields.hbm = nullptr;
    return true;
}

// Changes just the fields named in the mask. A negative width becomes 0 and a null text becomes
// empty, so both stay valid for painting.
bool THeaderWindow::SetItem(int item, const platform::HDITEMA& fields) {
    if (!Valid(item)) return false;
    Item& it = items_[item];
    if (fields.mask & platform::HDI_WIDTH) it.width = std::max(0, fields.cxy);
    if (fields.mask & platform::HDI_TEXT) it.text = fields.pszText ? fields.pszText : "";
    if (fields.mask & platform::HDI_FORMAT) it.format = fields.fmt;
    if (fields.mask & platform::HDI_LPARAM) it.data = fields.lParam;
    if (fields.mask & platform::HDI_IMAGE) it.image = fields.iImage;
    if (fields.mask & platform::HDI_ORDER) MoveToPosition(item, fields.iOrder);
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
    return true;
}

// Takes the new order only when it is a permutation of all the items, and leaves the old one
// untouched otherwise. For three items {0, 0, 2} fails, as the sorted copy has 0 where 1 is
// expected.
bool THeaderWindow::SetOrder(const int* order, int count) {
    if (count != Count()) return false;
    std::vector<int> wanted(order, order + count);
    std::vector<int> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < count; ++k)
        if (sorted[k] != k) return false;  // not every item exactly once
    order_ = std::move(wanted);
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
    return true;
}

// The position counts in the finished order, because the item is taken out first. Moving item 0 to
// 2 in {0, 1, 2, 3} gives {1, 2, 3}, then {1, 2, 0, 3}. A position past the end means the last
// place.
void THeaderWindow::MoveToPosition(int item, int position) {
    order_.erase(order_.begin() + PositionOf(item));
    position = std::clamp(position, 0, static_cast<int>(order_.size()));
    order_.insert(order_.begin() + position, item);
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
}

// Answers what the parent's handler returned, and 0 without a parent, which callers take as leave
// to go on. The handler runs before this returns and may change the header, so callers check their
// item again before using it. The fields are passed by pointer, so the parent can alter them as
// well.
platform::LRESULT THeaderWindow::Notify(platform::UINT code, int item, platform::HDITEMA* fields) {
    platform::NMHEADERA notice;
    notice.hdr.hwndFrom = window_;
    notice.hdr.idFrom = static_cast<platform::UINT_PTR>(platform::GetWindowLongPtr(window_, platform::GWL_ID));
    notice.hdr.code = code;
    notice.iItem = item;
    notice.pitem = fields;
    const platform::HWND parent = platform::GetParent(window_);
    if (!parent) return 0;
    return platform::SendMessage(parent, platform::WM_NOTIFY, notice.hdr.idFrom,
                                 reinterpret_cast<platform::LPARAM>(&notice));
}

// Painting

void THeaderWindow::Paint() {
    platform::PAINTSTRUCT ps;
    const platform::HDC dc = platform::BeginPaint(window_, &ps);
    PaintInto(dc);
    platform::EndPaint(window_, &ps);
}

// Serves both WM_PAINT and WM_PRINTCLIENT, so it draws the whole client area and puts the caller's
// font back at the end.
void THeaderWindow::PaintInto(platform::HDC dc) {
    platform::RECT client;
    platform::GetClientRect(window_, &client);
    const platform::HGDIOBJ oldFont = font_ ? platform::SelectObject(dc, font_) : nullptr;
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, platform::GetSysColor(platform::COLOR_BTNTEXT));
    int right = 0;
    const int shownPressed = PressedItem(window_);
    auto paintButton = [&](platform::RECT r, int item) {
        platform::FillRect(dc, &r, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
        // BF_ADJUST shrinks r to the inside of the edge, so the text margin below is counted from
        // there.
        platform::DrawEdge(dc, &r, item >= 0 && item == shownPressed ? platform::EDGE_SUNKEN : platform::EDGE_RAISED,
                           platform::BF_RECT | platform::BF_ADJUST);
        if (item < 0) return;
        platform::RECT text = r;
        platform::InflateRect(&text, -kHeaderTextMargin, 0);
        // Indexed by the justify bits of the format: 0 left, 1 right, 2 center. The fourth entry
        // keeps the remaining value of the two-bit mask inside the array.
        static constexpr platform::UINT kAlign[] = {platform::DT_LEFT, platform::DT_RIGHT, platform::DT_CENTER,
                                                    platform::DT_LEFT};
        const Item& it = items_[item];
        platform::DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &text,
                            kAlign[it.format & platform::HDF_JUSTIFYMASK] | platform::DT_VCENTER |
                                platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS | platform::DT_NOPREFIX);
    };
    for (int item : order_) {
        const platform::RECT r = ItemRect(item);
        right = std::max(right, static_cast<int>(r.right));
        // An item of no width is not painted, but its divider can still be found by HitTest.
        if (r.right > r.left) paintButton(r, item);
    }
    // The room after the last item is filled with a blank raised button; -1 stands for no item and
    // stops before the text.
    if (right < client.right) paintButton({right, 0, client.right, client.bottom}, -1);
    if (oldFont) platform::SelectObject(dc, oldFont);
}

// The mouse

void THeaderWindow::MouseDown(int x, int y) {
    platform::HDHITTESTINFO info{{x, y}};
    const int item = HitTest(info);
    if (item < 0) return;
    if (info.flags & (platform::HHT_ONDIVIDER | platform::HHT_ONDIVOPEN)) {
        platform::HDITEMA fields;
        fields.mask = platform::HDI_WIDTH;
        fields.cxy = items_[item].width;
        // The parent is asked before anything is set, so a refusal leaves no gesture and no
        // capture behind.
        if (Notify(platform::HDN_BEGINTRACKA, item, &fields) != 0) return;
        tracked_ = item;
        // Remembers how far from the divider the press was, so that the edge does not jump to the
        // mouse. With the divider at 100 and a press at 103 the grip is 3, and moving to 153 puts
        // the edge at 150.
        trackGrip_ = x - ItemRect(item).right;
        platform::SetCapture(window_);
        return;
    }
    // Without buttons and without dragging a press on an item has no use, so neither state nor
    // capture is taken.
    if (!HasStyle(platform::HDS_BUTTONS) && !HasStyle(platform::HDS_DRAGDROP)) return;
    pressed_ = item;
    pressX_ = x;
    dragAsked_ = false;
    platform::SetCapture(window_);
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
}

void THeaderWindow::MouseMove(int x, int) {
    if (tracked_ >= 0) {
        platform::HDITEMA fields;
        fields.mask = platform::HDI_WIDTH;
        // The width runs from the item's left edge to the mouse less the grip, and stops at 0 when
        // the mouse passes that edge.
        fields.cxy = std::max(0, x - trackGrip_ - static_cast<int>(ItemRect(tracked_).left));
        if (fields.cxy == items_[tracked_].width) return;
        // The parent may end the gesture or delete the item while it handles the notice, so the
        // index is kept in a local and checked afterwards.
        const int item = tracked_;
        if (Notify(platform::HDN_TRACKA, item, &fields) != 0 || !Valid(item)) return;
        // The width is taken from fields after the notice, so a value the parent put there is the
        // one that counts. It is stored before HDN_ITEMCHANGEDA, so the parent already finds the
        // new width when it asks.
        items_[item].width = fields.cxy;
        platform::InvalidateRect(window_, nullptr, platform::TRUE);
        Notify(platform::HDN_ITEMCHANGEDA, item, &fields);
        return;
    }
    if (pressed_ < 0 || dragAsked_ || !HasStyle(platform::HDS_DRAGDROP)) return;
    // Small movements within the system's drag distance still count as a click.
    if (std::abs(x - pressX_) < platform::GetSystemMetrics(platform::SM_CXDRAG)) return;
    // Asked once a press: a refused drag stays a press.
    dragAsked_ = true;
    if (Notify(platform::HDN_BEGINDRAG, pressed_, nullptr) != 0) return;
    dragging_ = true;
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
}

void THeaderWindow::MouseUp(int x, int y) {
    // The state is moved into locals and cleared before the capture is released: ReleaseCapture
    // sends WM_CAPTURECHANGED at once, and CancelMouse then finds nothing to cancel.
    const int tracked = std::exchange(tracked_, -1);
    const int pressed = std::exchange(pressed_, -1);
    const bool dragged = std::exchange(dragging_, false);
    if (platform::GetCapture() == window_) platform::ReleaseCapture();
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
    if (tracked >= 0 && Valid(tracked)) {
        platform::HDITEMA fields;
        fields.mask = platform::HDI_WIDTH;
        // Reports the width the last move stored; the point of release does not change it.
        fields.cxy = items_[tracked].width;
        Notify(platform::HDN_ENDTRACKA, tracked, &fields);
        return;
    }
    if (pressed < 0 || !Valid(pressed)) return;
    if (dragged) {
        // The item goes to the place under the mouse: before the first, after the last outside them.
        int target = x < 0 ? 0 : Count() - 1;
        // With items at 0-100, 100-150 and 150-230, a release at 120 gives position 1, at -5
        // position 0 and at 400 position 2.
        for (int position = 0; position < Count(); ++position) {
            const platform::RECT r = ItemRect(order_[position]);
            if (x >= r.left && x < r.right) target = position;
        }
        platform::HDITEMA fields;
        fields.mask = platform::HDI_ORDER;
        fields.iOrder = target;
        // The parent can keep the order as it is with a nonzero answer, and it may have deleted
        // the item meanwhile, hence the second check.
        if (Notify(platform::HDN_ENDDRAG, pressed, &fields) == 0 && Valid(pressed)) MoveToPosition(pressed, target);
        return;
    }
    // A release on a divider is no click either, even on the pressed item's own, since HitTest
    // then sets a divider flag instead of HHT_ONHEADER.
    platform::HDHITTESTINFO info{{x, y}};
    // A click counts only when released over the item it pressed.
    if (HitTest(info) == pressed && (info.flags & platform::HHT_ONHEADER) && HasStyle(platform::HDS_BUTTONS))
        Notify(platform::HDN_ITEMCLICKA, pressed, nullptr);
}

// Ends a press, resize or drag without telling the parent. The width that earlier moves stored
// stays, and a dragged item keeps its old place, because the order changes only on release.
void THeaderWindow::CancelMouse() {
    if (tracked_ < 0 && pressed_ < 0) return;
    tracked_ = pressed_ = -1;
    dragging_ = false;
    platform::InvalidateRect(window_, nullptr, platform::TRUE);
}
