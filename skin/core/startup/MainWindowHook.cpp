/*
 * Reacts to window messages on behalf of the main form and the skinned forms. MainWindowHook picks
 * a handler by message; a true result says the message was dealt with here, and false leaves it to
 * the caller. Minimizing, restoring and the closing fade all work on the main form's
 * TSkFormSkinState, whose InAnimation and MarkedHidden flags carry over from one message to the
 * next. MarkedHidden links two of the handlers: the closing fade sets it and RestoreApplication
 * clears it.
 */
#include "skin/core/startup/MainWindowHook.h"

#include "skin/core/animation/FormAnimations.h"
#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/TaskbarPreviews.h"
#include "platform/window/WindowStyles.h"

namespace {

// The low four bits of a system command are the system's own.
constexpr platform::WPARAM kSystemCommandMask = 0xFFF0;
constexpr platform::BYTE kClosingFormAlpha = 254;

// The main form fades out when the program ends while it is still shown.
void AnimateClosingMainForm(TSkinManager& manager, const TMessage& message) {
    const auto* position = reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
    // Only a position change that hides the window matters; every other move or resize ends here.
    if (!position || !(position->flags & platform::SWP_HIDEWINDOW) || !LayeredWindowsAvailable()) return;
    const TxFormHide& hide = *manager.AnimEffects().FormHide();
    TCustomForm* main = Application->MainForm();
    // The message reports a window that has just been hidden, while the fade needs the main form
    // itself to be still visible and not minimized.
    if (!hide.Active || hide.Time == 0 || !Application->Terminated() || !main || !main->HandleAllocated() ||
        platform::IsIconic(main->Handle()) || !platform::IsWindowVisible(main->Handle()))
        return;
    TSkFormSkinState* state = FormSkinStateOf(main);
    if (!state || !state->DrawNonClientArea || !state->AllowAnimation || state->InAnimation) return;
    // Set before the style and paint calls below, which can send messages of their own: another
    // hide message arriving meanwhile meets the check above and returns.
    state->InAnimation = true;
    // Marked hidden, a later restore of the application brings the form back.
    state->MarkedHidden = true;
    state->UpdateBorderRegion();
    // The form turns layered, still opaque to the eye, before its picture is taken.
    const platform::HWND window = main->Handle();
    // The new style is added to the present ones so that none is lost. It must be set before
    // SetLayeredWindowAttributes, which works only on a layered window.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) |
                                static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    platform::SetLayeredWindowAttributes(window, 0, kClosingFormAlpha, platform::LWA_ALPHA);
    // Carries out any pending paint at once, so the form's content is current when the fade
    // begins.
    platform::UpdateWindow(window);
    AnimateFormHide(*state);
}

bool Shown(TCustomForm* form) {
    return form && form->HandleAllocated() && platform::IsWindowVisible(form->Handle());
}

// The window system has no desktop composition and no minimize animation to
// switch off: the hook minimizes and restores the main form itself.
bool MinimizeApplication(TSkinManager& manager) {
    TCustomForm* main = Application->MainForm();
    // The preparations need a main form that is visible and not yet minimized. ShowWindow below
    // runs without them too, for any main form that has a window.
    if (!ApplicationMinimized() && Shown(main))
        if (TSkFormSkinState* state = FormSkinStateOf(main)) {
            if (!manager.AnimEffects().Minimizing()->Active) {
                // With the animation off, the border window is released before the form is
                // minimized.
                state->FreeBorderWindow();
            } else if (state->DrawNonClientArea) {
                state->InAnimation = true;
                state->StartMinimizing();
            }
        }
    if (main && main->HandleAllocated()) platform::ShowWindow(main->Handle(), platform::SW_MINIMIZE);
    return true;
}

void RedrawWhole(TCustomForm& form) {
    // RDW_UPDATENOW makes the form, its frame and its children repaint before the call returns.
    platform::RedrawWindow(form.Handle(), nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                               platform::RDW_FRAME | platform::RDW_UPDATENOW);
}

bool RestoreApplication(TSkinManager& manager) {
    TCustomForm* main = Application->MainForm();
    if (!main || !main->HandleAllocated()) return false;
    TSkFormSkinState* state = FormSkinStateOf(main);
    // Tested before the animation settings, so a form marked by the closing fade comes back even
    // when minimizing is not animated. The mark is cleared before ShowWindow, and a restore that
    // arrives during that call does not take this path again.
    if (state && state->MarkedHidden) {
        state->MarkedHidden = false;
        platform::ShowWindow(main->Handle(), platform::SW_RESTORE);
        return true;
    }
    // Without an animated, skin-drawn frame the restore is left to the caller.
    if (!manager.AnimEffects().Minimizing()->Active || !state || !state->DrawNonClientArea) return false;
    // When the animation does not start, the form is restored directly and repainted in full.
    if (!state->StartRestoring()) {
        platform::ShowWindow(main->Handle(), platform::SW_RESTORE);
        RedrawWhole(*main);
    }
    return true;
}

bool SystemCommand(TSkinManager& manager, const TMessage& message) {
    if (!manager.SkinData().IsActive) return false;
    // Masking lets a command match whatever its low bits hold: 0xF023 becomes 0xF020. The show
    // state is recorded before the handler runs, and other commands reset it to ssIgnore.
    switch (message.WParam & kSystemCommandMask) {
        case platform::SC_MINIMIZE: manager.SetShowState(TxShowState::ssMinimize); return MinimizeApplication(manager);
        case platform::SC_RESTORE: manager.SetShowState(TxShowState::ssRestore); return RestoreApplication(manager);
        default: manager.SetShowState(TxShowState::ssIgnore); return false;
    }
}

// The skinned popup painter asks for a menu's border once its window shows.
bool PopupBorder(TSkinManager& manager, const TMessage& message) {
    if (!manager.SkinnedPopups()) return false;
    const TSkFormServices& services = SkinFormServices();
    // LParam differs between the two messages: the item message's value goes to the service as it
    // is, while the other message carries a window handle that must belong to a popup menu. Either
    // service may be unset, and the message still counts as handled.
    if (message.Msg == PopupItemBorderMsg) {
        if (services.DrawItemMenuBorder) services.DrawItemMenuBorder(manager, message.LParam);
    } else if (const auto window = reinterpret_cast<platform::HWND>(message.LParam);
               platform::IsPopupMenuWindow(window) && services.DrawWindowMenuBorder) {
        services.DrawWindowMenuBorder(manager, window);
    }
    return true;
}

// While the switch is on, the main form's skinning draws what the taskbar asks for.
bool TaskbarPreview(TMessage& message) {
    TCustomForm* main = Application->MainForm();
    // With the switch off the state is null, so the request is declined in the same way as for a
    // main form without skinning.
    TSkFormSkinState* state = TaskbarThumbnails ? FormSkinStateOf(main) : nullptr;
    if (!state) return false;
    // The thumbnail's greatest width is in the high word of LParam and its height in the low word:
    // 0x00C80078 asks for at most 200 by 120.
    if (message.Msg == platform::WM_DWMSENDICONICTHUMBNAIL)
        state->SetIconicThumbnail(static_cast<int>((message.LParam >> 16) & 0xFFFF),
                                  static_cast<int>(message.LParam & 0xFFFF));
    else
        state->SetLivePreviewBitmap();
    message.Result = 0;
    return true;
}

}  // namespace

bool MainWindowHook(TSkinManager& manager, TMessage& message) {
    switch (message.Msg) {
        // The fade only accompanies this message, so false is returned whether or not it ran.
        case platform::WM_WINDOWPOSCHANGED: AnimateClosingMainForm(manager, message); return false;
        // Reported as handled with nothing done.
        case platform::WM_THEMECHANGED: return true;
        case platform::WM_SYSCOMMAND: return SystemCommand(manager, message);
        case PopupItemBorderMsg:
        case PopupWindowBorderMsg: return PopupBorder(manager, message);
        case platform::WM_DWMSENDICONICTHUMBNAIL:
        case platform::WM_DWMSENDICONICLIVEPREVIEWBITMAP: return TaskbarPreview(message);
        case CM_ACTIVATE:
            // SendMessage waits until each form has handled the redraw command. Counting down
            // keeps the remaining indexes right if a form drops out of the list during its own
            // turn, and forms without a window are passed over because there is nothing to send
            // to.
            if (Screen)
                for (int i = Screen->FormCount() - 1; i >= 0; --i)
                    if (TCustomForm* form = Screen->Forms(i); form->HandleAllocated())
                        platform::SendMessage(form->Handle(), SkinCommandMsg, MakeSkinWParam(ScRedrawNow), 0);
            return false;
        default: return false;
    }
}
