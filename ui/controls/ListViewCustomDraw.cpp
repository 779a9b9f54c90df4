/*
 * Puts the list's custom drawing through the notification protocol of the common controls.
 * SendCustomDraw packs one drawing stage into an NM_CUSTOMDRAW notice for the parent window, and
 * CustomDrawNotice unpacks such a notice, runs the matching event and turns its DefaultDraw into a
 * CDRF_ answer. When the parent reflects the notice, that answer travels back as the result of
 * SendMessage. The item state crosses as CDIS_ bits, so the two helpers at the top have to mirror
 * each other.
 */
#include "ui/controls/ListView.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Grayed, default, marked and indeterminate have no bit here, so a handler reached through the
// notice does not see them.
platform::UINT ListViewItemStateBits(TCustomDrawState state) {
    platform::UINT bits = 0;
    if (state.Contains(TCustomDrawStateItem::cdsSelected)) bits |= platform::CDIS_SELECTED;
    if (state.Contains(TCustomDrawStateItem::cdsFocused)) bits |= platform::CDIS_FOCUS;
    if (state.Contains(TCustomDrawStateItem::cdsDisabled)) bits |= platform::CDIS_DISABLED;
    if (state.Contains(TCustomDrawStateItem::cdsChecked)) bits |= platform::CDIS_CHECKED;
    if (state.Contains(TCustomDrawStateItem::cdsHot)) bits |= platform::CDIS_HOT;
    return bits;
}

TCustomDrawState ListViewItemState(platform::UINT bits) {
    TCustomDrawState state;
    if (bits & platform::CDIS_SELECTED) state.Include(TCustomDrawStateItem::cdsSelected);
    if (bits & platform::CDIS_FOCUS) state.Include(TCustomDrawStateItem::cdsFocused);
    if (bits & platform::CDIS_DISABLED) state.Include(TCustomDrawStateItem::cdsDisabled);
    if (bits & platform::CDIS_CHECKED) state.Include(TCustomDrawStateItem::cdsChecked);
    if (bits & platform::CDIS_HOT) state.Include(TCustomDrawStateItem::cdsHot);
    return state;
}

}  // namespace

platform::LRESULT TCustomListView::SendCustomDraw(platform::DWORD stage, TCanvas& c, const TRect& r, int index,
                                                  TCustomDrawState state) {
    // Lives on the stack: SendMessage returns only after the parent has handled it, so the pointer
    // is good for that call alone.
    platform::NMLVCUSTOMDRAW notice;
    notice.nmcd.hdr.hwndFrom = Handle();
    notice.nmcd.hdr.idFrom = static_cast<platform::UINT_PTR>(platform::GetWindowLongPtr(Handle(), platform::GWL_ID));
    notice.nmcd.hdr.code = platform::NM_CUSTOMDRAW;
    notice.nmcd.dwDrawStage = stage;
    notice.nmcd.hdc = c.Handle();
    notice.nmcd.rc = {r.Left, r.Top, r.Right, r.Bottom};
    notice.nmcd.dwItemSpec = static_cast<platform::DWORD_PTR>(index);
    notice.nmcd.uItemState = ListViewItemStateBits(state);
    // The parent's class library hands the notice back as CN_NOTIFY; a parent that does not answers nothing.
    if (platform::HWND parent = platform::GetParent(Handle()))
        return platform::SendMessage(parent, platform::WM_NOTIFY, notice.nmcd.hdr.idFrom,
                                     reinterpret_cast<platform::LPARAM>(&notice));
    // With no parent there is nobody to reflect the notice, so the events run directly.
    return CustomDrawNotice(notice);
}

platform::LRESULT TCustomListView::CustomDrawNotice(const platform::NMLVCUSTOMDRAW& notice) {
    const platform::DWORD stage = notice.nmcd.dwDrawStage;
    const platform::RECT& rc = notice.nmcd.rc;
    const TRect r{rc.left, rc.top, rc.right, rc.bottom};
    bool defaultDraw = true;
    switch (stage) {
        case platform::CDDS_PREERASE:
            if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, r, TCustomDrawStage::cdPreErase, defaultDraw);
            return defaultDraw ? platform::CDRF_DODEFAULT : platform::CDRF_SKIPDEFAULT;
        case platform::CDDS_PREPAINT: {
            if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, r, TCustomDrawStage::cdPrePaint, defaultDraw);
            if (!defaultDraw) return platform::CDRF_SKIPDEFAULT;
            // The answer names the further notices wanted: per-item ones only with an item
            // handler, the closing one only with a list handler. With just
            // OnAdvancedCustomDrawItem set it is CDRF_NOTIFYITEMDRAW alone.
            platform::LRESULT wanted = platform::CDRF_DODEFAULT;
            if (OnAdvancedCustomDrawItem) wanted |= platform::CDRF_NOTIFYITEMDRAW;
            if (OnAdvancedCustomDraw) wanted |= platform::CDRF_NOTIFYPOSTPAINT;
            return wanted;
        }
        case platform::CDDS_POSTPAINT:
            if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, r, TCustomDrawStage::cdPostPaint, defaultDraw);
            return platform::CDRF_DODEFAULT;
        case platform::CDDS_ITEMPREPAINT:
        case platform::CDDS_ITEMPOSTPAINT: {
            const int index = static_cast<int>(notice.nmcd.dwItemSpec);
            // The index comes out of a message, so it is checked against the items before use.
            if (!OnAdvancedCustomDrawItem || index < 0 || index >= items_.Count()) return platform::CDRF_DODEFAULT;
            const bool pre = stage == platform::CDDS_ITEMPREPAINT;
            OnAdvancedCustomDrawItem(this, items_.Item(index), ListViewItemState(notice.nmcd.uItemState),
                                     pre ? TCustomDrawStage::cdPrePaint : TCustomDrawStage::cdPostPaint, defaultDraw);
            // After the item is drawn there is nothing left to skip, so DefaultDraw counts only
            // before it.
            if (!pre) return platform::CDRF_DODEFAULT;
            // An item left to its handler answers CDRF_SKIPDEFAULT and asks for no closing notice.
            return defaultDraw ? platform::CDRF_NOTIFYPOSTPAINT : platform::CDRF_SKIPDEFAULT;
        }
        default: return platform::CDRF_DODEFAULT;
    }
}
