// The scrolling wrapper's attach and detach, its non-client size and hit
// test, and the routing of its messages.

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/forms/scrollbars/SkinnedWrapperUpdate.h"

#include "ui/controls/ComboBox.h"
#include "ui/forms/WinControl.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr platform::LONG_PTR kScrollStyles = platform::WS_HSCROLL | platform::WS_VSCROLL;
constexpr platform::WPARAM kSystemScrollTracking = 0xF077;
// Stored in a bar's StyleFlags when the window has the matching scroll style, and tested there
// simply as nonzero.
constexpr std::uint16_t kStyleShowsBar = 8;

bool UnnamedComboBox(const TControl* control) {
    return dynamic_cast<const TCustomComboBox*>(control) && control->Name().empty();
}

bool IsScrollHit(platform::WPARAM hit) {
    return hit == static_cast<platform::WPARAM>(platform::HTHSCROLL) ||
           hit == static_cast<platform::WPARAM>(platform::HTVSCROLL);
}

}  // namespace

// Null for any other kind, and for both kinds once Unhook has freed the bars.
TxScrollBar* TxScrollWnd::BarByKind(int kind) const {
    if (kind == kHorzBar) return HorzBar.get();
    if (kind == kVertBar) return VertBar.get();
    return nullptr;
}

// The bars are made before AttachWndProc, so that messages reaching the new procedure find them.
// The slider minimum is set after it, because SetMinSliderSize finds the wrapper through the
// window handle.
void TxScrollWnd::Attach(bool repaint) {
    Scrolling = false;
    HorzBar = std::make_unique<TxScrollBar>(this, kHorzBar);
    VertBar = std::make_unique<TxScrollBar>(this, kVertBar);
    platform::GetScrollInfo(WindowHandle, platform::SB_HORZ, &HorzBar->Info);
    platform::GetScrollInfo(WindowHandle, platform::SB_VERT, &VertBar->Info);
    LeftScrollBar = (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_LEFTSCROLLBAR) != 0;
    const platform::LONG_PTR style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    HorzBar->StyleFlags = (style & platform::WS_HSCROLL) ? kStyleShowsBar : 0;
    VertBar->StyleFlags = (style & platform::WS_VSCROLL) ? kStyleShowsBar : 0;
    SelfChange = false;
    AttachWndProc();
    SetMinSliderSize(WindowHandle, 3, DefaultMinSliderSize());
    // A window showing a bar already has its room measured without the
    // wrapper, which then knows of no bar to paint there: measured again
    // now, whether or not the frame is to be painted at once.
    if (repaint || (style & kScrollStyles)) RefreshFrame(WindowHandle, true);
}

// Does nothing once it has succeeded. If RestoreWndProc fails, Unhooked stays false, so a later
// call tries again while the bars are already gone; that is one reason the message code tests them
// for null.
void TxScrollWnd::Unhook(bool frameChange) {
    if (Unhooked) return;
    // The mouse state is given up first, while the bars still exist.
    ForgetMouse();
    const bool done = RestoreWndProc();
    platform::RemoveProp(WindowHandle, kWrapperProperty);
    RestoreControlParams();
    HorzBar.reset();
    VertBar.reset();
    // The frame is refreshed after the bars are freed, so the window is measured again without
    // them.
    if (platform::IsWindowVisible(WindowHandle)) RefreshFrame(WindowHandle, frameChange);
    Unhooked = done;
}

// Lets the previous procedure measure the border without scroll bars, then takes the room for the
// skinned bars itself. The results, edge widths and bar visibility, are what painting and hit
// testing later go by.
void TxScrollWnd::NCCalcSize(TMessage& message) {
    // In both forms of this message LParam points at the rectangle to shrink, either directly or
    // as the first member of a larger structure.
    auto* rect = reinterpret_cast<platform::RECT*>(message.LParam);
    const platform::RECT before = *rect;
    const platform::LONG_PTR style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    if (style & kScrollStyles) {
        // The scroll styles are removed for the length of the call, so no room is set aside for
        // the system's bars. SelfChange makes the WM_STYLECHANGED messages this causes be
        // swallowed, and the original style is put back before it is cleared.
        SelfChange = true;
        platform::SetWindowLongPtr(WindowHandle, platform::GWL_STYLE, style & ~kScrollStyles);
        CallPrev(message);
        platform::SetWindowLongPtr(WindowHandle, platform::GWL_STYLE, style);
        SelfChange = false;
    } else {
        CallPrev(message);
    }
    // Measured before the bars take their share, so these are border widths alone. A window from 0
    // to 200 whose client comes back as 2 to 198 has left and right edges of 2.
    LeftEdge = rect->left - before.left;
    RightEdge = before.right - rect->right;
    TopEdge = rect->top - before.top;
    BottomEdge = before.bottom - rect->bottom;
    // Without bars the border is still measured, but no further room is taken.
    if (!HorzBar || !VertBar) return;
    HorzBar->StyleFlags = (style & platform::WS_HSCROLL) ? kStyleShowsBar : 0;
    const int horz = GetScrollMetric(*HorzBar, true, false);
    // A bar needs both its style and enough room. In a client 10 pixels high a 17 pixel bar is not
    // shown and takes nothing, though StyleFlags still records the style.
    HorzBar->BarVisible = HorzBar->StyleFlags && rect->bottom - rect->top >= horz ? 1 : 0;
    if (HorzBar->BarVisible) rect->bottom -= horz;
    VertBar->StyleFlags = (style & platform::WS_VSCROLL) ? kStyleShowsBar : 0;
    const int vert = GetScrollMetric(*VertBar, true, false);
    VertBar->BarVisible = VertBar->StyleFlags && rect->right - rect->left >= vert ? 1 : 0;
    if (VertBar->BarVisible) {
        // A bar on the left pushes the client's left edge inwards: from 2 to 19 for a 17 pixel
        // bar.
        if (LeftScrollBar) rect->left += vert;
        else rect->right -= vert;
    }
}

void TxScrollWnd::NCHitTest(TMessage& message) {
    // The cast to a signed 16-bit value keeps negative coordinates, which occur on a monitor left
    // of or above the main one: 0xFFF6 is read as -10, not 65526.
    const int x = static_cast<std::int16_t>(message.LParam & 0xFFFF);
    const int y = static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF);
    const TPoint point{x, y};
    const TRect horz = HorzBarRect(), vert = VertBarRect();
    if (HorzBar && HorzBar->BarVisible && horz.Contains(point)) {
        // An inactive bar answers as nowhere, so IsScrollHit rejects the clicks that follow and no
        // scrolling starts.
        message.Result = IsBarActive(*HorzBar) ? platform::HTHSCROLL : platform::HTNOWHERE;
        return;
    }
    if (VertBar && VertBar->BarVisible && vert.Contains(point)) {
        message.Result = IsBarActive(*VertBar) ? platform::HTVSCROLL : platform::HTNOWHERE;
        return;
    }
    // The square where the two bars meet, which lies under the vertical bar's side of the window.
    const TRect corner(LeftScrollBar ? vert.Left : horz.Right, horz.Top, LeftScrollBar ? vert.Right : vert.Right,
                       horz.Bottom);
    if (HorzBar && VertBar && HorzBar->BarVisible && VertBar->BarVisible && corner.Contains(point) &&
        HasSizeGrip(corner)) {
        // Reports the grip as the window's bottom right corner, by which Windows lets the user
        // size it.
        message.Result = platform::HTBOTTOMRIGHT;
        return;
    }
    CallPrev(message);
}

// Follows the side of the vertical bar alone; the ordinary scroll styles are read again by
// NCCalcSize.
void TxScrollWnd::StyleChanged(TMessage& message) {
    if (static_cast<int>(message.WParam) == platform::GWL_EXSTYLE) {
        const auto* styles = reinterpret_cast<const platform::STYLESTRUCT*>(message.LParam);
        LeftScrollBar = (styles->styleNew & platform::WS_EX_LEFTSCROLLBAR) != 0;
    }
    CallPrev(message);
}

// Rereads both scroll states and then repaints if asked. During an animation the values are still
// refreshed but the painting is left out. It does nothing for a hidden window, a deferred paint or
// missing bars.
void TxScrollWnd::UpdateScrolls(bool repaint) {
    if (!platform::IsWindowVisible(WindowHandle) || (SkinData && SkinData->DeferPaint) || !HorzBar || !VertBar) return;
    platform::GetScrollInfo(WindowHandle, platform::SB_HORZ, &HorzBar->Info);
    platform::GetScrollInfo(WindowHandle, platform::SB_VERT, &VertBar->Info);
    if (repaint && !AnimationRunning) PaintScrollBars(nullptr);
}

// True means the message is finished. On false WndProc passes it to the previous procedure, so a
// case that has already called CallPrev must return true, or the message would be handled twice
// there.
bool TxScrollWnd::HandleScrollMessage(TMessage& message) {
    switch (message.Msg) {
        case SkinCommandMsg:
            switch (SkinCommandOf(message.WParam)) {
                case ScNewSkin:
                    // LParam carries the manager that sent the command; other managers' commands
                    // change nothing here but still travel on.
                    if (FromOwnManager(*this, message.LParam)) {
                        SkinData->ResolveIndexes();
                        NotifyOwnerOrBroadcast(OwnerControl(), WindowHandle, message);
                    }
                    return false;
                case ScRemoveSkin:
                    if (FromOwnManager(*this, message.LParam)) RestoreControlParams();
                    return false;
                case ScRefresh:
                    if (FromOwnManager(*this, message.LParam)) {
                        SkinData->ResolveIndexes();
                        SkinData->BgDirty = true;
                    }
                    return false;
                case ScParentUpdated:
                    if (SkinData->DeferPaint) {
                        // A parent that has finished painting may end the deferral. If it does,
                        // the whole window, frame and children included, is redrawn to make up for
                        // the paints that were skipped.
                        SkinData->RefreshDeferPaint(true);
                        if (!SkinData->DeferPaint)
                            platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                                   platform::RDW_FRAME | platform::RDW_ALLCHILDREN | platform::RDW_ERASE |
                                                       platform::RDW_INVALIDATE);
                    }
                    return false;
                case ScIsSkinned: message.Result = 1; return true;
                case ScSetDeferPaint: SkinData->DeferPaint = SkinArgumentOf(message.WParam) == 1; return false;
                case ScGetBackgroundColor:
                    CallPrev(message);
                    // The previous procedure is asked first, and a result of 0 is taken as no
                    // answer, for which the skin's colour stands in.
                    if (message.Result == 0) message.Result = static_cast<platform::LRESULT>(SkinData->GetStateColor(0));
                    return true;
                case ScGetParentBackground: {
                    CallPrev(message);
                    auto& info = *reinterpret_cast<TSkParentBgInfo*>(message.LParam);
                    // An answer from the previous procedure is kept; the skin's background is
                    // filled in only when it gave none.
                    if (info.Kind == bgNoAnswer) SkinData->FillParentBgInfo(info, 0, WindowHandle);
                    return true;
                }
                // The caller gets the wrapper's own data by address, so it must not free it.
                case ScGetSkinData: message.Result = reinterpret_cast<platform::LRESULT>(SkinData); return true;
                default: return false;
            }
        case platform::WM_NOTIFY: CallPrev(message); return true;
        case platform::WM_STYLECHANGED:
            // Style changes made by NCCalcSize itself are swallowed, so neither LeftScrollBar nor
            // the previous procedure reacts to them.
            if (SelfChange) message.Result = 0;
            else StyleChanged(message);
            return true;
        case platform::WM_NCCALCSIZE: NCCalcSize(message); return true;
        case platform::WM_NCHITTEST: NCHitTest(message); return true;
        case platform::WM_NCPAINT:
            // The previous procedure paints the border first, so the bars lie over whatever it draws there.
            CallPrev(message);
            if (platform::IsWindowVisible(WindowHandle)) {
                SkinData->DeferPaint = SkinData->CalcDeferPaint();
                if (!SkinData->DeferPaint && !Scrolling) PaintScrollBars(nullptr);
                // PaintBar declines to paint while a slider is dragged, so the dragged bar is
                // drawn separately, at the place the drag last recorded.
                if (!SkinData->DeferPaint && DraggingSlider) PaintDraggedBar(draggedSliderStart_);
            }
            return true;
        case platform::WM_NCMOUSEMOVE: return NCMouseMove(message);
        case platform::WM_NCLBUTTONDOWN:
        // Clicks outside the scroll bars return false and go to the previous procedure.
        case platform::WM_NCLBUTTONDBLCLK: return IsScrollHit(message.WParam) && NCLButtonDown(message);
        case platform::WM_NCRBUTTONDOWN:
        case platform::WM_NCRBUTTONUP:
        case platform::WM_NCMBUTTONDOWN:
        case platform::WM_NCMBUTTONUP:
            if (!IsScrollHit(message.WParam)) return false;
            // Other mouse buttons on a bar are swallowed, so the previous procedure does not act
            // on them.
            message.Result = 0;
            return true;
        // The one matching command is reported as handled and goes no further, which keeps the
        // system's own scroll tracking from starting. Other commands are passed on.
        case platform::WM_SYSCOMMAND: return (message.WParam & 0xFFFF) == kSystemScrollTracking;
        case platform::WM_TIMER:
            Timer(message);
            // The bars follow the window's scroll state after a timer tick, except while a scroll
            // or a drag is controlling what they show.
            if (!Scrolling && !DraggingSlider) UpdateScrolls(true);
            return true;
        case platform::WM_MOUSEMOVE: return MouseMove(message);
        case platform::WM_LBUTTONUP: return LButtonUp(message);
        default: return false;
    }
}

// Takes the messages that matter with or without a skin, then offers the rest to
// HandleScrollMessage and finally to the previous procedure.
void TxScrollWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_DESTROY:
        // Handled ahead of the Unhooked test, so destruction is dealt with even after the wrapper
        // has let go of the window.
        case platform::WM_NCDESTROY: HandleDestroy(message); return;
        case platform::WM_CONTEXTMENU:
            if (SkinData) HookOwnerPopupMenu(*SkinData);
            break;
        case platform::WM_UPDATEUISTATE: return;
        case CM_RECREATEWND:
            // A hidden combo box of no name keeps its window.
            if (!platform::IsWindowVisible(WindowHandle) && UnnamedComboBox(OwnerControl())) return;
            break;
        default: break;
    }
    if (Unhooked) return;
    // Without a skin the wrapper only passes messages along. A new skin from its own manager first
    // has its indexes resolved, so that HasSkin can become true for the messages after it.
    if (!SkinData || !SkinData->HasSkin()) {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScNewSkin &&
            FromOwnManager(*this, message.LParam) && SkinData)
            SkinData->ResolveIndexes();
        CallPrev(message);
        return;
    }
    if (HandleScrollMessage(message)) return;
    CallPrev(message);
    switch (message.Msg) {
        case platform::WM_MOUSEWHEEL:
        case CM_MOUSEWHEEL:
            // The previous procedure has already scrolled the contents by now, so the position
            // read here is the new one.
            if (!Scrolling) UpdateScrolls(true);
            break;
        case CM_FOCUSCHANGED: UpdateScrolls(true); break;
        default: break;
    }
}

// Compares addresses without using the pointer, so a null LParam matches a wrapper that has no
// manager.
bool FromOwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == wrapper.SkinManager;
}

// Without an owner control the state test is skipped. When it returns early the wrapper stays as
// it was, so a control that was loading needs another call once it is ready.
void UpdateScrollWnd(TSkCommonData& skinData, std::unique_ptr<TxScrollWnd>& wrapper) {
    // A control still loading, going or being designed is left as it is.
    if (skinData.OwnerCtrl) {
        const TComponentState state = skinData.OwnerCtrl->ComponentState();
        if (state.Contains(TComponentStateItem::csLoading) || state.Contains(TComponentStateItem::csDestroying) ||
            state.Contains(TComponentStateItem::csDesigning))
            return;
    }
    UpdateSkinnedWrapper(skinData, wrapper);
}

// Unhook comes before the reset because it works with the wrapper's own bars and window handle.
// With freeWrapper false the object lives on, detached, in the caller's pointer.
void RemoveWndHook(bool freeWrapper, bool frameChange, std::unique_ptr<TxScrollWnd>& wrapper) {
    if (!wrapper) return;
    wrapper->Unhook(frameChange);
    if (freeWrapper) wrapper.reset();
}

// Climbs until GetParent gives nothing, so a window without a parent is asked itself. GetParent
// returns the owner for an owned popup, and the climb goes on through it. The call waits for the
// top window's answer and returns it.
platform::LRESULT RequestTopWindowSkinning(platform::HWND handle) {
    platform::HWND top = handle;
    while (platform::HWND parent = platform::GetParent(top)) top = parent;
    return platform::SendMessage(top, SkinCommandMsg, MakeSkinWParam(ScChildCreated), 0);
}
