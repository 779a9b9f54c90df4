/*
 * Puts a wrapper between a window and its former message procedure: through the owner control's
 * WindowProc when there is one, otherwise through a thunk set as the window's procedure. Open
 * saves the window's settings and then attaches; from there WndProc answers skin commands and a
 * few window messages and passes the rest on. Detaching puts procedure and settings back, and
 * Unhooked records that this is done. Since a message can lead to the wrapper's own end, Deliver
 * keeps track of running messages and Release delays the deletion until they have returned.
 */
#include "skin/forms/wrappers/MainWnd.h"

#include "skin/forms/wrappers/detail/WrapperThunks.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowTree.h"

// Read once, in the constructor, so it must be set before the wrapper is made; changing it later
// does not affect existing wrappers.
bool DialogWrapping = false;
// While set, LetGoOfWindow leaves the window's settings as they are, unless the manager is
// removing its skin.
bool AdapterClearing = false;
// Also read only at construction; it marks the wrapper's skin data as having a custom font.
bool WrappedWindowsKeepFonts = false;

namespace {

// Commands can come from several managers; only the pointer's identity is checked.
bool OwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == wrapper.SkinManager;
}

bool ManagerDesigning(const TSkinManager* manager) {
    return manager->ComponentState().Contains(TComponentStateItem::csDesigning);
}

}  // namespace

// Skin data passed in stays the caller's and must outlive its use here; without it the wrapper
// makes and owns its own. Whichever of manager and skin data knows the manager supplies it to the
// other.
TxMainWnd::TxMainWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData)
    : WindowHandle(handle), SkinManager(manager) {
    if (skinData) {
        SkinData = skinData;
        if (!SkinManager) SkinManager = skinData->SkinManager();
    } else {
        OwnsSkinData = true;
        ownedSkinData_ = std::make_unique<TSkCommonData>(nullptr, true);
        SkinData = ownedSkinData_.get();
        if (SkinManager) SkinData->SetSkinManager(SkinManager);
        else SkinManager = SkinData->SkinManager();
    }
    if (WrappedWindowsKeepFonts) SkinData->SetCustomFont(true);
    // A section already chosen in the skin data is kept; the given name only fills in for a
    // missing or unknown one.
    if (SkinData->SkinSection().empty() || SkinData->SkinSection() == "UNKNOWN") SkinData->SetSkinSection(sectionName);
    InDialog = DialogWrapping;
}

// Kept apart from the constructor because SaveControlParams is virtual and must reach the derived
// class. Saving comes before attaching, so that the unskinned state is what gets restored.
void TxMainWnd::Open(bool repaint) {
    SaveControlParams();
    ParamsApplied = false;
    Caption = GetWndText(WindowHandle);
    Attach(repaint);
    if (TControl* owner = OwnerControl()) {
        SavedControlStyle = owner->ControlStyle;
        StyleSaved = true;
        if (MakesOwnerOpaque()) owner->ControlStyle.Include(TControlStyleItem::csOpaque);
    }
}

TxMainWnd::~TxMainWnd() {
    // Messages still running in Deliver learn here that the wrapper is gone, so they touch no
    // member when they return.
    for (Delivery* running = delivery_; running; running = running->outer) running->destroyed = true;
    // At this point virtual calls reach only this class, so a derived class with more to restore
    // must call LetGoOfWindow in its own destructor; this call then does nothing.
    LetGoOfWindow();
    // A thunk that could not be taken out keeps passing messages on.
    if (WndProcThunk) ReleaseThunk(WindowHandle);
    SkinManager = nullptr;
}

// Works once: after Unhooked is set, further calls return at once. The control style is put back
// only if Open had saved it.
void TxMainWnd::LetGoOfWindow() {
    if (!SkinData || Unhooked || !SkinManager) return;
    if (TControl* owner = OwnerControl(); owner && StyleSaved) owner->ControlStyle = SavedControlStyle;
    // The procedure goes back in any case: the control outlives its wrapper.
    RestoreWndProc();
    if (platform::IsWindow(WindowHandle)) platform::RemoveProp(WindowHandle, kWrapperProperty);
    if (!AdapterClearing || SkinManager->RemovingSkin()) RestoreControlParams();
    Unhooked = true;
}

TControl* TxMainWnd::OwnerControl() const { return SkinData ? SkinData->OwnerCtrl : nullptr; }

bool TxMainWnd::SkinActive() const { return SkinData && SkinManager && SkinManager->SkinData().IsActive; }

// lParam is a reference because a control's procedure may change it in the message. The plain
// window procedure gets a copy, and with no procedure left the result is 0.
platform::LRESULT TxMainWnd::CallPrevWndProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM& lParam) {
    if (OldWindowProc) {
        TMessage message{msg, wParam, lParam, 0};
        OldWindowProc(message);
        lParam = message.LParam;
        return message.Result;
    }
    if (SavedWndProc) return platform::CallWindowProc(SavedWndProc, WindowHandle, msg, wParam, lParam);
    return 0;
}

void TxMainWnd::AttachWndProc() {
    Scrolling = false;
    platform::SetProp(WindowHandle, kWrapperProperty, this);
    if (TControl* owner = OwnerControl()) {
        OldWindowProc = owner->WindowProc;
        // The closure holds this, so the control must get its old WindowProc back before the
        // wrapper is freed.
        owner->WindowProc = [this](TMessage& message) { Deliver(message); };
        return;
    }
    WndProcThunk = InstallThunk(WindowHandle, this);
    SavedWndProc = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongPtr(WindowHandle, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(WndProcThunk)));
    // The former procedure is known only after the exchange, so the thunk's target is set a second
    // time, now complete.
    SetThunkTarget(WindowHandle, this, SavedWndProc);
}

bool TxMainWnd::RestoreWndProc() {
    if (OldWindowProc) {
        if (TControl* owner = OwnerControl()) owner->WindowProc = OldWindowProc;
        OldWindowProc = nullptr;
        return true;
    }
    if (!WndProcThunk) return true;
    const auto current = reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(WindowHandle, platform::GWLP_WNDPROC));
    // Another procedure has been set over the thunk and may still call it. Writing the saved one
    // back would cut that other procedure out, so the thunk stays in place and false tells the
    // caller so.
    if (current != WndProcThunk) return false;
    platform::SetWindowLongPtr(WindowHandle, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(SavedWndProc));
    RemoveThunk(WindowHandle);
    SavedWndProc = nullptr;
    WndProcThunk = nullptr;
    return true;
}

void TxMainWnd::DetachWndProc(bool frameChange) {
    if (Unhooked) return;
    const bool done = RestoreWndProc();
    platform::RemoveProp(WindowHandle, kWrapperProperty);
    RestoreControlParams();
    if (platform::IsWindowVisible(WindowHandle)) RefreshFrame(WindowHandle, frameChange);
    // Stays false when the thunk could not be taken out, so a later call can try again.
    Unhooked = done;
}

void TxMainWnd::ReadGeometry() {
    ReadWindowGeometry(WindowHandle, ParentHandle, ScreenRect, PosInParent, WindowSize, ParentScreenRect);
}

void TxMainWnd::HandleDestroy(TMessage& message) {
    if (SkinData && SkinData->GlowIndex >= 0) FreeGlowEffect(SkinData->GlowIndex);
    if (!SavedWndProc && !OldWindowProc) {
        // Out of the chain already: the window must not get the message again.
        message.Result = platform::DefWindowProc(WindowHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    CallPrev(message);
    // Detaches only when the previous procedure answered 0; otherwise the wrapper stays attached.
    if (message.Result != 0) return;
    try {
        Detach(false);
    } catch (...) {
        // The window is going away; a failed detach leaves nothing to repair.
    }
}

// True means the command is finished; false lets WndProc pass it on to the previous procedure,
// even when something was done here.
bool TxMainWnd::HandleBaseSkinCommand(TMessage& message) {
    const platform::HWND handle = WindowHandle;
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            if (OwnManager(*this, message.LParam)) {
                SkinData->ResolveIndexes();
                SkinData->BgDirty = true;
                NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
            }
            return false;
        case ScRemoveSkin:
            // Only the settings go back; the wrapper stays attached and the command travels on.
            if (OwnManager(*this, message.LParam)) RestoreControlParams();
            return false;
        case ScRefresh:
            if (!OwnManager(*this, message.LParam)) return false;
            SkinData->ResolveIndexes();
            SkinData->BgDirty = true;
            SkinData->DeferPaint = false;
            if (platform::IsWindowVisible(handle)) {
                platform::SendMessage(handle, platform::WM_PAINT, 0, 0);
                NotifyOwnerOrBroadcast(OwnerControl(), handle, message);
            }
            return true;
        case ScParentUpdated:
            // Matters only to a window whose painting was put off. The state is worked out afresh,
            // and once nothing holds it back the window is redrawn at once with its frame and
            // children.
            if (!SkinData->DeferPaint) return false;
            SkinData->DeferPaint = false;
            SkinData->DeferPaint = SkinData->CalcDeferPaint();
            if (!SkinData->DeferPaint)
                platform::RedrawWindow(handle, nullptr, nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW |
                                           platform::RDW_FRAME);
            return true;
        case ScIsSkinned: message.Result = 1; return true;
        case ScIsPaintDeferred: message.Result = SkinData->CalcDeferPaint() ? 1 : 0; return true;
        case ScBackgroundVaries:
            if (!OwnerControl()) return false;
            HandleSkinCommand(message, SkinData);
            return true;
        case ScGetBackgroundColor:
            CallPrev(message);
            // A zero from the previous procedure counts as no answer, and the section's normal
            // colour is given instead.
            if (message.Result == 0) message.Result = static_cast<platform::LRESULT>(SkinData->GetStateColor(0));
            return true;
        case ScRebuildFrame: PaintWindowCache(*SkinData, handle, false); return false;
        case ScGetParentBackground:
            SkinData->FillParentBgInfo(*reinterpret_cast<TSkParentBgInfo*>(message.LParam), 0, handle);
            return true;
        case ScGetSkinData: message.Result = reinterpret_cast<platform::LRESULT>(SkinData); return true;
        case ScPrinting:
            // LParam is the DC to print into: a nonzero one sets the printing bit, zero clears it
            // and the target together.
            if (message.LParam != 0) SkinData->PaintState |= kPrintingBit;
            else SkinData->PaintState &= static_cast<std::uint16_t>(~kPrintingBit);
            SkinData->PrintTarget = reinterpret_cast<platform::HDC>(message.LParam);
            return false;
        default: return false;
    }
}

// Each running message has a record on the stack, linked to the one outside it. When WndProc ends,
// also by an exception, the guard first looks at its record: if the wrapper was destroyed
// meanwhile it must not touch it. With two nested messages the inner one lowers the depth from 2
// to 1, and only the outer one, reaching 0, carries out a pending release.
void TxMainWnd::Deliver(TMessage& message) {
    Delivery delivery{false, delivery_};
    delivery_ = &delivery;
    ++messageDepth_;
    ScopeExit done([this, &delivery] {
        if (delivery.destroyed) return;
        delivery_ = delivery.outer;
        if (--messageDepth_ == 0 && releasePending_) delete this;
    });
    WndProc(message);
}

// With no message running, the wrapper is freed as the parameter goes out of scope. Otherwise
// ownership is given up here and Deliver deletes it later, so the caller must not use it again.
void TxMainWnd::Release(std::unique_ptr<TxMainWnd> wrapper) {
    if (!wrapper || wrapper->messageDepth_ == 0) return;
    // Its message frees it as it returns.
    wrapper->releasePending_ = true;
    static_cast<void>(wrapper.release());
}

void TxMainWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_DESTROY:
        case platform::WM_NCDESTROY: HandleDestroy(message); return;
        case platform::WM_UPDATEUISTATE: return;
        case platform::WM_PRINTCLIENT:
            // Printing takes the same path as painting, with the target DC in WParam.
            message.Result = platform::SendMessage(WindowHandle, platform::WM_PAINT, message.WParam, message.LParam);
            return;
        case platform::WM_SIZE:
            if (SkinData) SkinData->BgDirty = true;
            break;
        case platform::WM_SETTEXT:
            // The previous procedure must store the new text first, or Caption would read the old
            // one.
            CallPrev(message);
            Caption = GetWndText(WindowHandle);
            return;
        case platform::WM_CONTEXTMENU:
            if (SkinData) HookOwnerPopupMenu(*SkinData);
            break;
        case platform::WM_MOUSEMOVE:
            // The manager is told only when the hot window changes, not on each move, and not for
            // a disabled window or at design time.
            if (DefaultSkinManager && !ManagerDesigning(DefaultSkinManager) && platform::IsWindowEnabled(WindowHandle) &&
                DefaultSkinManager->HotWindow() != WindowHandle)
                DefaultSkinManager->SetHotWindow(WindowHandle);
            break;
        default: break;
    }
    // Skin commands count only while a skin is active; otherwise they go to the previous procedure
    // like any other message.
    if (SkinActive() && message.Msg == SkinCommandMsg && HandleBaseSkinCommand(message)) return;
    CallPrev(message);
}
