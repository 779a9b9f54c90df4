/*
 * Carries a change of skin from the manager to the forms, and tracks which control or window is
 * hot under the mouse. A new skin goes out as ScNewSkin and then, if asked, a refresh; a removed
 * one goes out as ScRemoveSkin before its content is dropped. Both clear data_.IsActive before
 * sending, so the flag is down while that message goes round. The default manager also keeps a
 * thread hook for dialogs, set after a new skin is announced and taken off before a removal.
 */
#include "skin/core/manager/SkinManager.h"

#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinHookProc.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Control.h"

#include "platform/system/ThreadId.h"
#include "platform/window/MessageQueue.h"

namespace {

void FreeAllGlows() {
    if (auto freeAll = SkinGlowFunctions().FreeAll) freeAll();
}

}  // namespace

void TSkinManager::SendToAllForms(std::uint16_t command, platform::LPARAM lParam) {
    // The forms, their graphic controls too, the skinned forms and the hooked dialogs.
    TMessage message{SkinCommandMsg, MakeSkinWParam(command), lParam, 0};
    ::SendToAllForms(message);
}

void TSkinManager::BroadcastNewSkin(bool repaint) {
    if (IsLoading() || ComponentState().Contains(TComponentStateItem::csReading)) return;
    const TSkFormServices& services = SkinFormServices();
    FreeAllGlows();
    // The forms repaint once, with the whole new look, when they are unfrozen below.
    const bool freeze = repaint && services.FreezeForms && services.UnfreezeForms;
    if (freeze) services.FreezeForms(*this);
    // Thaws the forms on any exit, by exception too; the captured flag keeps it from thawing what
    // was not frozen here.
    ScopeExit unfreeze([&] {
        if (freeze) services.UnfreezeForms(*this, true);
    });
    if (services.ForgetMenuBorderWidth) services.ForgetMenuBorderWidth(*this);
    data_.IsActive = false;
    SkinBroadcastInProgress = 1;
    SendToAllForms(ScNewSkin, reinterpret_cast<platform::LPARAM>(this));
    SkinBroadcastInProgress = 0;
    data_.IsActive = true;
    if (IsDefault() && !hook_) InstallDialogHook();
    // False, since this method has already frozen the forms if it could: a second freeze inside
    // the first is avoided.
    if (repaint) RefreshAllForms(false);
}

void TSkinManager::BroadcastSkinRemoval() {
    removingSkin_ = true;
    FreeAllGlows();
    RemoveDialogHook();
    data_.IsActive = false;
    // skin_ still holds the old content here, so handlers of ScRemoveSkin can read it; it is
    // emptied once the call returns.
    SendToAllForms(ScRemoveSkin, reinterpret_cast<platform::LPARAM>(this));
    skin_ = TSkinContent{};
    removingSkin_ = false;
}

void TSkinManager::RefreshAllForms(bool animated) {
    const auto self = reinterpret_cast<platform::LPARAM>(this);
    SendToAllForms(ScStopFading, self);
    const TSkFormServices& services = SkinFormServices();
    const bool freeze = animated && !IsLoading() && services.FreezeForms && services.UnfreezeForms;
    if (freeze) services.FreezeForms(*this);
    ScopeExit unfreeze([&] {
        if (freeze) services.UnfreezeForms(*this, true);
    });
    SendToAllForms(ScRefresh, self);
    if (SkinDialogHook().RedrawDialogs) SkinDialogHook().RedrawDialogs();
}

void TSkinManager::SetHotGraphicControl(TControl* control) {
    if (control == hotGraphic_) return;
    if (!control && hotGraphic_) {
        // A graphic control keeps the mouse while a button is held on it.
        const auto* data = reinterpret_cast<const TSkCommonData*>(
            hotGraphic_->Perform(SkinCommandMsg, MakeSkinWParam(ScGetSkinData), 0));
        // Leaves hotGraphic_ as it was; SetHotWindow checks for this refusal and then keeps its
        // own window too.
        if (data && data->HasFocus) return;
    }
    TControl* old = hotGraphic_;
    // Set before the old control hears ScMouseLeave, so a handler that calls back finds the new
    // state.
    hotGraphic_ = control;
    if (control) hotWindow_ = nullptr;
    if (old) old->Perform(SkinCommandMsg, MakeSkinWParam(ScMouseLeave), reinterpret_cast<platform::LPARAM>(control));
}

void TSkinManager::ReapplySkin(bool repaint) {
    if (active_) BroadcastNewSkin(repaint);
}

void TSkinManager::SetHotWindow(platform::HWND window) {
    if (window == hotWindow_) return;
    if (hotWindow_ && hotGraphic_) {
        SetHotGraphicControl(nullptr);
        if (hotGraphic_) return;
    }
    platform::HWND old = hotWindow_;
    hotWindow_ = window;
    if (old) platform::SendMessage(old, SkinCommandMsg, MakeSkinWParam(ScMouseLeave), reinterpret_cast<platform::LPARAM>(this));
    if (window)
        platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScMouseEnter), reinterpret_cast<platform::LPARAM>(this));
}

void TSkinManager::InstallDialogHook() {
    if (!IsDefault() || hook_ || ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    // A null module with the current thread's id hooks this thread alone, so the call belongs on
    // the thread that runs the dialogs. On failure hook_ stays null and the next BroadcastNewSkin
    // tries again.
    hook_ = platform::SetWindowsHookEx(platform::WH_CBT, &SkinHookProc, nullptr, platform::GetCurrentThreadId());
    SetSkinHookHandle(hook_);
}

void TSkinManager::RemoveDialogHook() {
    if (!IsDefault() || !hook_) return;
    platform::UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    SetSkinHookHandle(nullptr);
    if (SkinDialogHook().Released) SkinDialogHook().Released();
}
