/*
 * Keeps the list of skinned forms, delivers messages to forms and their children, and holds forms
 * still while a skin changes. SnapshotForms has to come first, while the forms can still be
 * painted; FreezeForms then stops their painting and UnfreezeForms starts it again, with
 * TSkFreezeScope tying those two to a scope. The steps share no list of their own: each form's
 * TSkFormSkinState, fetched from its window by a skin command, carries the marks, and Frozen is
 * what UnfreezeForms looks for. TopLevelStateFor limits these steps to forms of the manager being
 * changed.
 */
#include "skin/core/broadcast/SkinnedForms.h"

#include "skin/core/animation/FormAnimations.h"
#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

bool SkinChangeAnimating = false;

namespace {

// The pointers are borrowed, and a form has to be added once: adding looks for no duplicate, and
// removal takes out a single entry.
std::vector<TCustomForm*> forms;

constexpr platform::UINT kRepaintAll =
    platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN | platform::RDW_ERASE | platform::RDW_INVALIDATE;

constexpr const char* kMdiClientClass = "MDICLIENT";

// Either sign is enough, since the form's own state and the window's can differ; a form without a
// window is judged by its state alone.
bool Minimized(TCustomForm* form) {
    return form->WindowState() == TWindowState::wsMinimized ||
           (form->HandleAllocated() && platform::IsIconic(form->Handle()));
}

// A top-level form the manager skins, with its skinning state.
TSkFormSkinState* TopLevelStateFor(TCustomForm* form, const TSkinManager& manager) {
    // These tests come before the skin command, so a form being destroyed is sent nothing. MDI
    // children and forms placed in a parent are not handled as top-level windows.
    if (form->IsDestroying() || form->FormStyle() == TFormStyle::fsMDIChild || form->Parent()) return nullptr;
    TSkFormSkinState* state = FormSkinStateOf(form);
    // UsedManager falls back to the default manager, so a form that names none matches when the
    // default manager is the one changing.
    return state && state->UsedManager() == &manager ? state : nullptr;
}

// Switching redraw off also clears the window's visible bit, so IsWindowVisible answers false for
// a frozen form.
void SetRedraw(TCustomForm* form, bool on) {
    if (form->HandleAllocated()) platform::SendMessage(form->Handle(), platform::WM_SETREDRAW, on ? 1 : 0, 0);
}

void SendToFormAndChildren(TCustomForm* form, TMessage& message) {
    if (form->HandleAllocated())
        platform::SendMessage(form->Handle(), message.Msg, message.WParam, message.LParam);
    BroadcastToChildren(form, message);
    // An MDI frame's child forms live in its client window.
    if (form->FormStyle() == TFormStyle::fsMDIForm && form->HandleAllocated())
        if (platform::HWND client = platform::FindWindowEx(form->Handle(), nullptr, kMdiClientClass, nullptr))
            platform::SendMessage(client, message.Msg, message.WParam, message.LParam);
}

// The maximized title height the last maximized form was shown with, for all forms.
int lastMaximizedTitleHeight = 0;

// A maximized form whose skin has another title height is maximized again,
// so its work area follows; the window keeps its place and the activation.
void RemaximizeForNewTitle(TCustomForm* form, TSkFormSkinState& state) {
    if (!state.HasBorderWindow() || form->WindowState() != TWindowState::wsMaximized) return;
    const int height = state.MaximizedTitleHeight();
    if (height == lastMaximizedTitleHeight) return;
    lastMaximizedTitleHeight = height;
    // SW_SHOWMAXIMIZED activates the window, so the active one is noted here and put back at the
    // end.
    const platform::HWND active = platform::GetActiveWindow();
    const platform::HWND window = form->Handle();
    const platform::LONG_PTR style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
    // The bit is cleared in the style itself, not by hiding the window, so the form does not
    // vanish before ShowWindow maximizes it again.
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style & ~static_cast<platform::LONG_PTR>(platform::WS_VISIBLE));
    platform::ShowWindow(window, platform::SW_SHOWMAXIMIZED);
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style | platform::WS_VISIBLE);
    if (active) platform::SetActiveWindow(active);
}

// Other managers leave the global flag alone. Switching it on also needs the skin-change animation
// to be active; switching it off does not, so the flag cannot stick if that setting changes in
// between.
void SetAnimatingFlag(TSkinManager& manager, bool on) {
    if (manager.IsDefault() && (!on || manager.AnimEffects().SkinChanging()->Active)) SkinChangeAnimating = on;
}

}  // namespace

bool ApplicationMinimized() {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main && main->HandleAllocated() && platform::IsIconic(main->Handle());
}

TSkinManager* TSkFormSkinState::UsedManager() const { return Manager ? Manager : DefaultSkinManager; }

TSkFormSkinState* FormSkinStateOf(TCustomForm* form) {
    return form && form->HandleAllocated() ? WindowSkinStateOf(form->Handle()) : nullptr;
}

TSkFormSkinState* WindowSkinStateOf(platform::HWND window) {
    // The message result is the pointer itself. The provider has to answer with the address of its
    // TSkFormSkinState part, because reinterpret_cast adjusts nothing, and the caller only borrows
    // it.
    return window ? reinterpret_cast<TSkFormSkinState*>(SendSkinCommandToWnd(window, ScGetProvider, 0)) : nullptr;
}

const std::vector<TCustomForm*>& SkinnedForms() { return forms; }

void AddSkinnedForm(TCustomForm* form) { forms.push_back(form); }

void RemoveSkinnedForm(TCustomForm* form) {
    auto it = std::find(forms.begin(), forms.end(), form);
    if (it == forms.end()) return;
    // A form leaving the list while frozen would never paint again.
    if (!form->IsDestroying())
        if (TSkFormSkinState* state = FormSkinStateOf(form); state && state->Frozen) {
            state->Frozen = false;
            SetRedraw(form, true);
        }
    *it = forms.back();
    // The last entry has already filled the gap, so nothing is shifted: removing B from A, B, C, D
    // leaves A, D, C.
    forms.pop_back();
}

void ClearSkinnedForms() { forms.clear(); }

void SendToAllForms(TMessage& message) {
    if (Application)
        for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
            // A receiver may free other forms during the walk. With five components, i at 3 and
            // three of them freed by that receiver, i = 2 is skipped here and the walk goes on at
            // 1.
            if (i >= Application->ComponentCount()) continue;
            auto* form = dynamic_cast<TForm*>(Application->Components(i));
            if (!form || form->FormStyle() == TFormStyle::fsMDIChild || form->IsDestroying() || form->IsLoading())
                continue;
            // Forms that answer as skinned are left to SendToSkinnedForms below, otherwise they
            // would get the message twice.
            if (form->HandleAllocated() && SkinCommandAnswered(form->Handle(), ScIsSkinned)) continue;
            SendToFormAndChildren(form, message);
        }
    SendToSkinnedForms(message);
}

void SendToSkinnedForms(TMessage& message) {
    // A receiver may leave the list; walk a copy.
    const std::vector<TCustomForm*> now = forms;
    // The live list is searched before the pointer is used: a form that an earlier receiver
    // destroyed and removed is still in the copy, and calling IsDestroying on it would read freed
    // memory.
    for (TCustomForm* form : now)
        if (std::find(forms.begin(), forms.end(), form) != forms.end() && !form->IsDestroying())
            SendToFormAndChildren(form, message);
    // Dialogs are not in the forms list; the optional hook supplies their windows. Each is tested
    // just before sending, since an earlier one may have closed others.
    if (auto dialogs = SkinDialogHook().VisibleDialogs)
        for (platform::HWND dialog : dialogs())
            if (platform::IsWindow(dialog) && platform::IsWindowVisible(dialog))
                platform::SendMessage(dialog, message.Msg, message.WParam, message.LParam);
}

void SnapshotForms(TSkinManager& manager) {
    if (ApplicationMinimized() || manager.IsLoading() ||
        manager.ComponentState().Contains(TComponentStateItem::csDesigning) ||
        manager.ComponentState().Contains(TComponentStateItem::csReading))
        return;
    SetAnimatingFlag(manager, true);
    for (TCustomForm* form : forms) {
        if (Minimized(form) || !form->HandleAllocated() || !platform::IsWindowVisible(form->Handle())) continue;
        TSkFormSkinState* state = TopLevelStateFor(form, manager);
        if (!state) continue;
        // The border window shows this picture while the form is frozen.
        if (state->HasBorderWindow()) {
            // The mark is set even when MakeFormBitmap gives no picture, so CoverSnapshot can be
            // null while SnapshotTaken is true.
            state->SnapshotTaken = true;
            state->CoverSnapshot = state->MakeFormBitmap();
        }
        state->InAnimation = true;
    }
}

// Freezing does not nest. A form already frozen is no longer visible and is passed over, and the
// first UnfreezeForms for the manager releases it, however many times FreezeForms ran.
void FreezeForms(TSkinManager& manager) {
    if (ApplicationMinimized()) return;
    SetAnimatingFlag(manager, true);
    for (TCustomForm* form : forms) {
        if (!dynamic_cast<TForm*>(form) || Minimized(form) || !form->HandleAllocated() ||
            !platform::IsWindowVisible(form->Handle()))
            continue;
        TSkFormSkinState* state = TopLevelStateFor(form, manager);
        if (!state) continue;
        state->InAnimation = true;
        state->Frozen = true;
        if (state->HasBorderWindow()) {
            // The cover is put up and given its region before redraw goes off, so the border
            // window already shows the old look when the form stops painting.
            state->ShowCoverOnBorderWindow(state->AlphaBlendValue);
            state->UpdateBorderRegion();
        }
        SetRedraw(form, false);
    }
}

void UnfreezeForms(TSkinManager& manager, bool animate) {
    if (manager.IsDefault()) SkinChangeAnimating = false;
    // Frozen forms have lost their visible bit, so they are found by their
    // mark alone; minimized ones are released too, only never animated.
    std::vector<std::pair<TCustomForm*, TSkFormSkinState*>> frozen;
    for (TCustomForm* form : forms)
        if (TSkFormSkinState* state = TopLevelStateFor(form, manager); state && state->Frozen) {
            frozen.emplace_back(form, state);
            // Redraw comes back for all the frozen forms before the first one is animated, because
            // the loop below tests visibility and animations take time during which the others
            // would stay dead.
            SetRedraw(form, true);
        }
    const TxSkinChanging& changing = *manager.AnimEffects().SkinChanging();
    const bool mayAnimate = animate && !ApplicationMinimized();
    for (auto [form, state] : frozen) {
        if (mayAnimate && !Minimized(form) && changing.Active && platform::IsWindowVisible(form->Handle())) {
            // A form that draws its non-client area gets the configured time, mode and its own
            // alpha; another gets a fade of duration 0 to full opacity.
            if (state->DrawNonClientArea)
                AnimateFormShow(*state, changing.Time, state->AlphaBlendValue, changing.Mode);
            else
                AnimateFormShow(*state, 0, 255, TxAnimType::atFading);
        }
        state->SnapshotTaken = false;
        if (mayAnimate && !Minimized(form)) RemaximizeForNewTitle(form, *state);
        state->InAnimation = false;
        // The region is rebuilt before the repaint, which RDW_UPDATENOW completes within the call,
        // so the form is painted in its new shape.
        if (state->DrawNonClientArea) state->UpdateRegion();
        platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                               state->DrawNonClientArea ? kRepaintAll : kRepaintAll | platform::RDW_FRAME);
        if (state->DrawNonClientArea && state->HasBorderWindow()) {
            state->UpdateBorderRegion();
            state->RepaintBorderWindow();
        }
        // Cleared last, so whatever the animation, region and repaint steps call still finds the
        // form marked as frozen.
        state->Frozen = false;
    }
}

// Takes no snapshot; a caller that wants the old picture on the border window calls SnapshotForms
// before this. The manager is held by reference and has to outlive the scope.
TSkFreezeScope::TSkFreezeScope(TSkinManager& manager, bool animate) : manager_(manager), animate_(animate) {
    FreezeForms(manager_);
}

// The count covers the whole thread, so a scope created and ended inside a destructor during
// unwinding skips the animation too, even if nothing was thrown within it.
TSkFreezeScope::~TSkFreezeScope() { UnfreezeForms(manager_, animate_ && std::uncaught_exceptions() == 0); }
