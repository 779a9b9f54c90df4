// The tab control wrapper's messages and the geometry of its tabs, body
// and strip.

#include "skin/forms/wrappers/TabWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Answers a tab control's messages and works out where its tabs, body and strip lie. WndProc
// offers each message to HandleTabMessage first; what that leaves goes to the base and then to
// AfterTabMessage, which acts on the changed state. The body and strip rectangles come from
// DisplayRect, which starts from WindowSize, so ReadGeometry must have run since the last resize.
// New-skin, remove and refresh commands carry a manager in LParam: the wrapper acts on them only
// if it is its own, but passes them on either way.
bool TabWndOwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == wrapper.SkinManager;
}

// Grows the rectangle on all four sides: (10, 10, 50, 30) by 2 and 1 becomes (8, 9, 52, 31).
void TabWndInflate(TRect& r, int dx, int dy) { r = {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy}; }
void TabWndOffset(TRect& r, int dx, int dy) { r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

TxTabControlWnd::TxTabControlWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                                 TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    if (sectionName.empty()) SkinData->SetSkinSection("PAGECONTROL");
}

TxTabControlWnd::~TxTabControlWnd() = default;

// Static, so that a page can ask about its parent window without having that window's wrapper.
// TCS_RIGHT and TCS_BOTTOM share one bit, so TCS_VERTICAL must be tested first to tell which of
// them is meant.
int TxTabControlWnd::TabPositionOf(platform::HWND tabs) {
    const auto style = platform::GetWindowLongPtr(tabs, platform::GWL_STYLE);
    if (style & platform::TCS_VERTICAL) return style & platform::TCS_RIGHT ? kRight : kLeft;
    return style & platform::TCS_BOTTOM ? kBottom : kTop;
}

int TxTabControlWnd::ButtonStyle() const {
    const auto style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    // Tested before TCS_BUTTONS, since flat buttons carry that style as well and would otherwise
    // be reported as 1.
    if (style & platform::TCS_FLATBUTTONS) return 2;
    return style & platform::TCS_BUTTONS ? 1 : 0;
}

int TxTabControlWnd::TabCount() const {
    return static_cast<int>(platform::SendMessage(WindowHandle, platform::TCM_GETITEMCOUNT, 0, 0));
}

// The result is -1 when no tab is chosen; TabRect turns that into an empty rectangle.
int TxTabControlWnd::SelectedTab() const {
    return static_cast<int>(platform::SendMessage(WindowHandle, platform::TCM_GETCURSEL, 0, 0));
}

TRect TxTabControlWnd::DisplayRect() const {
    platform::RECT r{0, 0, WindowSize.X, WindowSize.Y};
    // With wParam 0 the control shrinks the window rectangle in place to the area left for its
    // pages.
    platform::SendMessage(WindowHandle, platform::TCM_ADJUSTRECT, 0, reinterpret_cast<platform::LPARAM>(&r));
    // The top moves down by 2 on whichever side the tabs are. BodyRect and TabStripRect reckon
    // with this shift when they take 4 off again.
    return {r.left, r.top + 2, r.right, r.bottom};
}

TRect TxTabControlWnd::BodyRect() const {
    TRect body{0, 0, WindowSize.X, WindowSize.Y};
    // Without tabs there is no strip to leave out, so the body fills the window.
    if (TabCount() == 0) return body;
    const TRect display = DisplayRect();
    switch (TabPosition()) {
        case kBottom: body.Bottom = display.Bottom + 2; break;
        case kLeft: body.Left = display.Left - 1; break;
        case kRight: body.Right = display.Right + 1; break;
        // Only the side facing the tabs is cut. If the control reports its pages from row 24,
        // DisplayRect gives 26 and the body starts at 22.
        default: body.Top = display.Top - 4; break;
    }
    return body;
}

// The part of the window that BodyRect leaves over when there are tabs. The offsets are the same
// in both, so they must change together or a gap or overlap opens between strip and body.
TRect TxTabControlWnd::TabStripRect() const {
    TRect strip{0, 0, WindowSize.X, WindowSize.Y};
    const TRect display = DisplayRect();
    switch (TabPosition()) {
        case kBottom: strip.Top = display.Bottom + 2; break;
        case kLeft: strip.Right = display.Left - 1; break;
        case kRight: strip.Left = display.Right + 1; break;
        default: strip.Bottom = display.Top - 4; break;
    }
    return strip;
}

TRect TxTabControlWnd::TabRect(int index, bool active) const {
    if (index < 0 || index >= TabCount()) return {};
    platform::RECT item{};
    platform::SendMessage(WindowHandle, platform::TCM_GETITEMRECT, index, reinterpret_cast<platform::LPARAM>(&item));
    TRect r{item.left, item.top, item.right, item.bottom};
    // Buttons do not join the body, so they keep the control's rectangle, as does an empty one.
    if (ButtonStyle() != 0 || r.Width() <= 0 || r.Height() <= 0) return r;
    // The chosen tab stands out over the body's edge; the others reach under it.
    if (active) {
        // These steps apply on every side; the switch below adds to them or takes them back for
        // the side in question.
        r.Bottom -= 1;
    } else {
        r.Bottom += 3;
        r.Right -= 1;
    }
    switch (TabPosition()) {
        case kTop:
            // A tab at (2, 2, 62, 22) becomes (0, 0, 64, 24) when chosen and (2, 2, 61, 26) when
            // not, which takes the others further under the body.
            if (active) TabWndInflate(r, 2, 2);
            r.Bottom += 1;
            break;
        case kBottom:
            if (active) {
                // With the tabs below, the body lies above them, so the top edge reaches out: (2,
                // 180, 62, 200) becomes (0, 177, 64, 201).
                TabWndInflate(r, 2, 1);
                r.Top -= 2;
                r.Bottom += 1;
            } else {
                r.Top -= 2;
                // Takes back the 3 added above, since for this side the body is not under the tab.
                r.Bottom -= 3;
            }
            break;
        case kLeft:
            // For tabs on the left the right edge meets the body: (2, 2, 22, 62) becomes (1, 0,
            // 25, 63) when chosen and (2, 1, 25, 62) otherwise.
            TabWndInflate(r, 0, 1);
            if (active) {
                r.Right += 2;
                TabWndInflate(r, 1, 1);
            } else {
                r.Bottom -= 4;
                r.Right += 4;
            }
            break;
        case kRight:
            TabWndInflate(r, 1, 0);
            // Moves the widened tab towards the body, which lies to its left: (180, 2, 200, 62)
            // ends as (177, 0, 201, 64) when chosen and (178, 1, 199, 62) otherwise.
            TabWndOffset(r, -1, -1);
            if (active) {
                TabWndInflate(r, 1, 1);
                r.Bottom += 3;
            } else {
                r.Bottom -= 2;
            }
            break;
        default: break;
    }
    return r;
}

// Rows count from 1 at the window's outer edge towards the body. The row is found by dividing the
// tab's far edge by its size, with half a tab added to round.
int TxTabControlWnd::TabRow(int index) const {
    const int rows = static_cast<int>(platform::SendMessage(WindowHandle, platform::TCM_GETROWCOUNT, 0, 0));
    if (rows < 2) return 1;
    platform::RECT item{};
    platform::SendMessage(WindowHandle, platform::TCM_GETITEMRECT, index, reinterpret_cast<platform::LPARAM>(&item));
    // At least 1, so that an empty item rectangle cannot cause a division by zero below.
    const int w = std::max(1, static_cast<int>(item.right - item.left));
    const int h = std::max(1, static_cast<int>(item.bottom - item.top));
    const TRect strip = TabStripRect();
    switch (TabPosition()) {
        case kLeft: return (item.right + w / 2) / w;
        // The count runs from the body here, so it is turned round. With two rows of width 20 and
        // the strip from 160, a tab ending at 200 gives 2 - 50 / 20 + 1 = 1, and one ending at 180
        // gives 2.
        case kRight: return rows - (item.right + w / 2 - strip.Left) / w + 1;
        case kBottom: return rows - (item.bottom + h / 2 - strip.Top) / h + 1;
        default: return (item.bottom + h / 2) / h;
    }
}

void TxTabControlWnd::UpdateArrowsWrapper() {
    if (!SkinData->HasSkin()) return;
    // The old wrapper goes before a new one is made, so the up-down never has two at once. If the
    // search finds no such child, the pointer stays null.
    ArrowsWrapper.reset();
    if (const platform::HWND arrows = platform::FindWindowEx(WindowHandle, nullptr, platform::UPDOWN_CLASS, nullptr))
        ArrowsWrapper = MakeWrapper<TxSpinWnd>(true, arrows, "UPDOWNBTN", SkinManager, nullptr);
}

// True means the message is answered and neither the base nor AfterTabMessage sees it. Skin
// commands are looked at even without a skin, since a new skin arrives through one.
bool TxTabControlWnd::HandleTabMessage(TMessage& message) {
    const platform::HWND handle = WindowHandle;
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScNewSkin:
                if (TabWndOwnManager(*this, message.LParam)) HandleCommonMessage(message, SkinData);
                NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
                return true;
            case ScRemoveSkin:
                if (TabWndOwnManager(*this, message.LParam)) {
                    HandleCommonMessage(message, SkinData);
                    UpdateArrowsWrapper();
                    NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
                    platform::InvalidateRect(handle, nullptr, platform::TRUE);
                    // Redraws frame, background and children at once, so that nothing of the
                    // removed skin stays on the screen.
                    platform::RedrawWindow(handle, nullptr, nullptr,
                                           platform::RDW_INVALIDATE | platform::RDW_INTERNALPAINT | platform::RDW_ERASE |
                                               platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW |
                                               platform::RDW_ERASENOW | platform::RDW_FRAME);
                } else {
                    NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
                }
                return true;
            case ScRefresh:
                if (TabWndOwnManager(*this, message.LParam)) {
                    HandleCommonMessage(message, SkinData);
                    platform::InvalidateRect(handle, nullptr, platform::TRUE);
                    UpdateArrowsWrapper();
                }
                NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
                return true;
            case ScParentUpdated:
                if (!SkinData->HasSkin()) return false;
                // Lifted before the invalidation, so the paint that follows is no longer held
                // back.
                SkinData->DeferPaint = false;
                platform::InvalidateRect(handle, nullptr, platform::TRUE);
                return true;
            // Answered without asking for a skin: it tells that the window has a wrapper, not that
            // a skin is loaded.
            case ScIsSkinned: message.Result = 1; return true;
            case ScIsPaintDeferred:
                if (!SkinData->HasSkin()) return false;
                message.Result = SkinData->DeferPaint ? 1 : 0;
                return true;
            // The manager travels as a pointer in the result; TxPageControlWnd::WrapPages asks for
            // it this way.
            case ScCaptionHeightOrManager: message.Result = reinterpret_cast<platform::LRESULT>(SkinManager); return true;
            case ScGetParentBackground:
                if (!SkinData->HasSkin()) return false;
                HandleCommonMessage(message, SkinData);
                return true;
            default: return false;
        }
    }
    if (!SkinData->HasSkin()) return false;
    switch (message.Msg) {
        case platform::WM_PAINT: {
            // The control paints in its erase.
            platform::InvalidateRect(handle, nullptr, platform::TRUE);
            platform::PAINTSTRUCT paint{};
            platform::BeginPaint(handle, &paint);
            platform::EndPaint(handle, &paint);
            message.Result = 0;
            return true;
        }
        case platform::WM_ERASEBKGND:
            if (!platform::IsWindowVisible(handle)) return false;
            if (!SkinBroadcastInProgress && !SkinLoadInProgress) PaintTabs(message);
            // Renewed on each erase, even one that painted nothing, because the control makes and
            // drops its up-down as the tabs stop or start fitting.
            UpdateArrowsWrapper();
            message.Result = 0;
            return true;
        case platform::WM_NCPAINT: message.Result = 0; return true;
        case platform::WM_PRINTCLIENT:
            UpdateArrowsWrapper();
            PaintTabs(message);
            return true;
        case platform::TCM_SETCURSEL:
            // With redrawing off, the control cannot show its own tabs while it changes the
            // selection. Returning true skips the usual AfterTabMessage, so it is called here to
            // redraw what was held back.
            platform::SendMessage(handle, platform::WM_SETREDRAW, 0, 0);
            TxMainWnd::WndProc(message);
            platform::SendMessage(handle, platform::WM_SETREDRAW, 1, 0);
            AfterTabMessage(message);
            return true;
        default: return false;
    }
}

void TxTabControlWnd::AfterTabMessage(TMessage& message) {
    // The base has already run and may have let go of the window, so that is checked before
    // anything is touched.
    if (Unhooked || !SkinData->HasSkin()) return;
    switch (message.Msg) {
        case platform::WM_SIZE: {
            // Kept before ReadGeometry overwrites it. Only a shrinking control is invalidated
            // here: from 300 to 280 wide it is, from 280 to 300 it is not.
            const TPoint before = WindowSize;
            UpdateArrowsWrapper();
            ReadGeometry();
            if (WindowSize.X < before.X || WindowSize.Y < before.Y)
                platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_NOINTERNALPAINT |
                                           platform::RDW_NOERASE | platform::RDW_NOCHILDREN);
            break;
        }
        case platform::TCM_SETCURSEL:
            platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_FRAME);
            break;
        case CM_CONTROLLISTCHANGE: UpdateArrowsWrapper(); break;
        default: break;
    }
}

void TxTabControlWnd::WndProc(TMessage& message) {
    // Must come first, as HandleTabMessage uses SkinData without a test.
    if (!SkinData) {
        TxMainWnd::WndProc(message);
        return;
    }
    if (HandleTabMessage(message)) return;
    TxMainWnd::WndProc(message);
    AfterTabMessage(message);
}
