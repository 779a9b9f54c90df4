/*
 * Keeps a control's skin data in step with the window and control messages it receives.
 * HandleCommonMessage picks a handler by message; the handlers set the marks BgDirty, MouseInside
 * and HasFocus, release the glow held by GlowIndex, and ask for a repaint where one is needed at
 * once. Its answer tells the caller whether the message is finished: apart from skin commands,
 * which HandleSkinCommand decides, only WM_UPDATEUISTATE on a skinned control answers true.
 */
#include "skin/core/controldata/SkinCommandHandling.h"

#include "skin/core/controldata/ControlKinds.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinProperties.h"

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

namespace {

constexpr platform::WPARAM kChildCreated = platform::WM_CREATE;
constexpr int kFirstSelfGlowingKind = 92, kLastSelfGlowingKind = 94;
const char* const kSpeedButtonClass = "TSkSpeedButton";

bool Designing(const TSkCommonData& data) {
    return data.OwnerCtrl && data.OwnerCtrl->ComponentState().Contains(TComponentStateItem::csDesigning);
}

bool Destroying(const TControl* control) {
    return control && control->ComponentState().Contains(TComponentStateItem::csDestroying);
}

// Without a general section the answer is false, so the edit border is not repainted for gaining
// focus or for the mouse entering.
bool SeveralStates(const TSkCommonData& data) {
    const TSkGeneralData* s = data.GeneralSection();
    return s && s->StateCount > 1;
}

// Kinds 92, 93 and 94 match. Mouse enter and leave do not touch their glow, though OnMove, OnSize
// and disabling still free it.
bool SelfGlowing(int kind) { return kind >= kFirstSelfGlowingKind && kind <= kLastSelfGlowingKind; }

TWinControl* Windowed(const TSkCommonData& data) { return dynamic_cast<TWinControl*>(data.OwnerCtrl); }

void RedrawFrame(TWinControl& control) {
    // RDW_FRAME has effect only together with RDW_INVALIDATE. Without RDW_UPDATENOW the frame is
    // painted later, when the window next handles its paint messages.
    if (control.HandleAllocated())
        platform::RedrawWindow(control.Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
}

void SendToChildren(TWinControl& parent, std::uint16_t command, std::uint16_t argument) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (TControl* child = parent.Controls(i); !Destroying(child)) SendSkinCommandTo(child, command, 0, argument);
}

void OnMove(TSkCommonData& data) {
    // A background taken from the parent depends on where the control stands, so a move makes the
    // cached one stale. The glow goes in either case.
    if (data.BackgroundFollowsParent()) {
        data.BgDirty = true;
        if (data.OwnerCtrl)
            data.OwnerCtrl->Perform(SkinCommandMsg, MakeSkinWParam(ScBackgroundChanged, 1), 0);
    }
    FreeSkinGlow(data.GlowIndex);
}

void OnSize(TSkCommonData& data) {
    const TSkGeneralData* s = data.GeneralSection();
    if (!data.HasSkin() || !s) return;
    data.BgDirty = true;
    // A gradient changes with the control's size, so the children are told that what lies behind
    // them is different. Without a gradient they are not bothered.
    if (TWinControl* windowed = Windowed(data); windowed && s->GradientPercent > 0)
        SendToChildren(*windowed, ScBackgroundChanged, 1);
    FreeSkinGlow(data.GlowIndex);
}

void OnFocus(TSkCommonData& data, bool gained) {
    TWinControl* windowed = Windowed(data);
    // Controls outside the tab order keep their marks untouched, on gaining as well as on losing
    // focus.
    if (!windowed || !windowed->CanFocus() || !windowed->TabStop()) return;
    data.BgDirty = true;
    data.HasFocus = gained;
    if (!IsEditKind(data.ControlKind)) return;
    // Gaining focus repaints the frame only if the skin has more than one state; losing it asks
    // just for visibility, so a focused frame is cleared even when the skin is gone.
    if (gained ? data.HasSkin() && SeveralStates(data) : windowed->Visible()) RedrawFrame(*windowed);
}

void OnEnabledOrFont(TSkCommonData& data) {
    // Both marks are dropped whatever the new state is. A disabled control may fail the CanFocus
    // test in OnFocus, so its focus mark could not be relied on to clear there.
    data.MouseInside = false;
    data.HasFocus = false;
    if (data.OwnerCtrl && !data.OwnerCtrl->Enabled()) FreeSkinGlow(data.GlowIndex);
}

void OnContextMenu(TSkCommonData& data) {
    TSkinManager* m = data.SkinManager();
    if (!data.OwnerCtrl || !data.OwnerCtrl->PopupMenu() || !m) return;
    // The hook is optional. It gets the manager's Active state as well, so it is also called while
    // the manager is inactive.
    if (auto hook = SkinFormServices().HookPopupMenu) hook(*m, *data.OwnerCtrl->PopupMenu(), m->Active());
}

void OnVisibleChanged(TSkCommonData& data, bool shown) {
    if (!data.OwnerCtrl || Destroying(data.OwnerCtrl) || !data.CacheBitmap) return;
    if (shown) {
        data.DeferPaint = false;
    } else if (ReleaseHiddenCaches) {
        // Shrinking the bitmap to 0 x 0 frees its pixels but keeps the object, so the CacheBitmap
        // test above still passes when the control is shown again. BgDirty below makes the picture
        // be built anew.
        data.CacheBitmap->SetSize(0, 0);
        if (TWinControl* windowed = Windowed(data))
            for (int i = 0; i < windowed->ControlCount(); ++i) SendSkinCommandTo(windowed->Controls(i), ScDropCaches);
    }
    data.BgDirty = true;
}

void LeaveInnerSpeedButtons(TSkCommonData& data, TControl* entered) {
    if (TWinControl* windowed = Windowed(data)) LeaveChildSpeedButtons(*windowed, entered);
}

void OnMouseEnter(TSkCommonData& data, TControl* entered) {
    if (Designing(data) || !data.HasSkin()) return;
    TWinControl* windowed = Windowed(data);
    // Controls without a window, and all controls while there is no default manager, get just the
    // hover mark: no hot window, glow or border repaint.
    if (!windowed || !DefaultSkinManager) {
        if (!IsContainerKind(data.ControlKind)) data.MouseInside = true;
        return;
    }
    LeaveInnerSpeedButtons(data, entered);
    if (!IsContainerKind(data.ControlKind)) data.MouseInside = true;
    // The hot window is kept by the default manager, even for a control skinned by another one.
    if (windowed->HandleAllocated()) DefaultSkinManager->SetHotWindow(windowed->Handle());
    if (!IsGlowlessKind(data.ControlKind) && !SelfGlowing(data.ControlKind)) data.RefreshGlow(false, nullptr);
    if (IsEditKind(data.ControlKind) && SeveralStates(data) && windowed->HandleAllocated()) {
        // Has to be set before the send: SendMessage returns only after the border is painted, so
        // a later mark would miss this paint.
        data.BgDirty = true;
        platform::SendMessage(windowed->Handle(), platform::WM_NCPAINT, 0, 0);
    }
}

void OnMouseLeave(TSkCommonData& data) {
    if (Designing(data) || !data.HasSkin()) return;
    if (!IsContainerKind(data.ControlKind)) data.MouseInside = false;
    if (!IsGlowlessKind(data.ControlKind) && !SelfGlowing(data.ControlKind)) FreeSkinGlow(data.GlowIndex);
    TWinControl* windowed = Windowed(data);
    // Unlike entering, this does not ask for several states; a visible edit gets its border
    // repainted whenever the mouse leaves.
    if (data.OwnerCtrl && data.OwnerCtrl->Visible() && IsEditKind(data.ControlKind)) {
        data.BgDirty = true;
        if (windowed && windowed->HandleAllocated())
            platform::SendMessage(windowed->Handle(), platform::WM_NCPAINT, 0, 0);
    }
}

}  // namespace

void LeaveChildSpeedButtons(TWinControl& container, TControl* entered) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* child = container.Controls(i);
        // The class name is compared exactly, so classes derived from this one are passed over.
        // With `entered` null no child is spared.
        if (child == entered || child->ClassName() != kSpeedButtonClass) continue;
        auto* childData = dynamic_cast<TSkCommonData*>(GetObjectProperty(*child, "SkinData"));
        // Only buttons still marked as hovered get the message, so the others do no needless work
        // each time the mouse enters the container.
        if (childData && childData->MouseInside) child->Perform(CM_MOUSELEAVE, 0, 0);
    }
}

bool HandleCommonMessage(TMessage& message, TSkCommonData* data) {
    if (!data) return false;
    switch (message.Msg) {
    case SkinCommandMsg: return HandleSkinCommand(message, data);
    case platform::WM_MOVE: OnMove(*data); return false;
    case platform::WM_SIZE: OnSize(*data); return false;
    case platform::WM_SETFOCUS: OnFocus(*data, true); return false;
    case platform::WM_KILLFOCUS: OnFocus(*data, false); return false;
    case platform::WM_FONTCHANGE:
    case CM_ENABLEDCHANGED: OnEnabledOrFont(*data); return false;
    case platform::WM_CONTEXTMENU: OnContextMenu(*data); return false;
    // True ends the message here, so a skinned control does not go on to its normal handling; an
    // unskinned one does.
    case platform::WM_UPDATEUISTATE: return data->HasSkin();
    case platform::WM_PARENTNOTIFY:
        // The low word holds the event and the high word the child's identifier, so the mask is
        // needed before comparing.
        if ((message.WParam & 0xFFFF) == kChildCreated && Windowed(*data)) RequestChildSkinning(data->OwnerCtrl);
        return false;
    case CM_VISIBLECHANGED: OnVisibleChanged(*data, message.WParam != 0); return false;
    case CM_MOUSEENTER: OnMouseEnter(*data, reinterpret_cast<TControl*>(message.LParam)); return false;
    case CM_MOUSELEAVE: OnMouseLeave(*data); return false;
    case CM_SHOWINGCHANGED:
        // Runs at each showing change with a visible owner, not just the first, so
        // AfterOwnerLoaded has to bear being repeated.
        if (data->OwnerCtrl && data->OwnerCtrl->Visible()) data->AfterOwnerLoaded();
        return false;
    default: return false;
    }
}

// Gives other code the WM_CONTEXTMENU step without a message, under the same conditions: an owner
// with a popup menu and a manager.
void HookOwnerPopupMenu(TSkCommonData& data) { OnContextMenu(data); }
