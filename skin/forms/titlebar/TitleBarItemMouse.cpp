// A title-bar item under the mouse: presses, releases, clicks, the tabs of
// a group, the drop-down menu and the item's hint.

#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"
#include "skin/forms/titlebar/TitleBarItem.h"

#include "skin/forms/hints/TitleHint.h"

#include "skin/core/animation/CoverWindows.h"

#include "ui/forms/Form.h"
#include "ui/forms/HintWindow.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <climits>

namespace {

// The usable area of the monitor a window is on.
TRect ItemHintWorkArea(platform::HWND window) {
    // The monitor is chosen by the window, not by the cursor, so a hint stays on the screen that
    // shows the form. If the monitor query fails, the platform's general work area is returned, so
    // the caller still gets a rectangle to place the hint in.
    platform::MONITORINFO info;
    const platform::HMONITOR monitor = platform::MonitorFromWindow(window, platform::MONITOR_DEFAULTTONEAREST);
    if (!platform::GetMonitorInfo(monitor, &info)) {
        const platform::RECT work = platform::WorkArea();
        return {work.left, work.top, work.right, work.bottom};
    }
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace

// Sets pressing_ before any handler runs, so a second press arriving meanwhile is ignored. Tabs
// click here, on the press. Buttons and menus click after their drop-down closes, or in MouseUp
// when no menu was run.
void TxTitleBarItem::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (pressing_ || !Enabled) return;
    pressing_ = true;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    switch (style_) {
        case TxBtnStyle::bsTab: {
            // A tab that is already down does not click again; pressing_ then stays set until
            // MouseUp clears it.
            if (down_) return;
            // OnClick runs before the group changes, so a handler still finds the previous tab
            // down and this one up.
            Click();
            auto* items = static_cast<TxTitleItems*>(Collection());
            for (int i = 0; items && i < items->Count(); ++i) {
                TxTitleBarItem& other = items->Items(i);
                // Only visible items with the same group index are raised, so tabs of other groups
                // keep their own selection.
                if (&other != this && other.Visible() && other.GroupIndex() == groupIndex_ && other.Down())
                    other.SetDown(false);
            }
            SetDown(true);
            return;
        }
        case TxBtnStyle::bsButton:
        case TxBtnStyle::bsMenu:
            // RunDropdownMenu ends in Click, which clears pressing_, so the release that follows
            // does not click a second time.
            if (dropdownMenu_ && dropdownMenu_->Items()->Count() > 0) RunDropdownMenu();
            return;
        default: return;
    }
}

void TxTitleBarItem::RunDropdownMenu() {
    TSkTitleBar* bar = TitleBar();
    if (!bar || !bar->Form()) return;
    // ItemRect is relative to the window the item is shown on, which is ExternalForm when set,
    // while the menu's messages go to the bar's own form. With a window at 100, 50 and an item
    // whose left is 30 and bottom 24, the menu opens at 130, 74.
    TCustomForm* shownOn = ExternalForm ? ExternalForm : bar->Form();
    dropdownMenu_->WindowHandle = bar->Form()->Handle();
    menuShown_ = true;
    const TRect window = WindowBounds(shownOn->Handle());
    // The menu runs its own loop; the item may be gone when it ends only with its form.
    dropdownMenu_->Popup(window.Left + ItemRect.Left, window.Top + ItemRect.Bottom);
    menuShown_ = false;
    SetState(kItemNormal);
    Animation.reset();
    ItemChanged(false);
    // A handler may have freed the menu meanwhile; the bar then forgot it.
    if (dropdownMenu_) dropdownMenu_->WindowHandle = nullptr;
    Click();
}

// The user's handler runs before the click. A release without a press on this item finds pressing_
// false and raises no click.
void TxTitleBarItem::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (!Enabled) return;
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    if (pressing_ && style_ != TxBtnStyle::bsTab) Click();
    pressing_ = false;
}

// The press is cleared before the handler runs, so a release handled inside it cannot click once
// more.
void TxTitleBarItem::Click() {
    pressing_ = false;
    if (OnClick) OnClick(this);
}

void TxTitleBarItem::ShowItemHint() {
    // An open hint blocks a new one until HideItemHint drops it.
    if (hintWindow_ || !ShowHint || Hint.empty()) return;
    TSkTitleBar* bar = TitleBar();
    const bool onForm = bar && bar->Form() && bar->Form()->HandleAllocated();
    // Without a window there is no monitor to ask, so the full int range leaves the hint's place
    // unrestricted.
    const TRect unbounded(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    hintWindow_ = ShowTitleHint(Hint, onForm ? ItemHintWorkArea(bar->Form()->Handle()) : unbounded);
}

void TxTitleBarItem::HideItemHint() { hintWindow_.reset(); }
