/*
 * Turns a dialog type and a set of buttons into MB_* flags and a caption, and shows the system's
 * message box with them. The entry points all end in ShowSkinnedBox, which brackets the modal call
 * with ModalStarted and ModalFinished and hands the focus back. A wanted position travels beside
 * the call: it is left with SetNextDialogPos before the box is shown and taken back afterwards.
 */
#include "skin/controls/dialogs/SkinnedMessageBox.h"

#include "skin/forms/dialogs/DialogHook.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageBoxes.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

std::string MessageBoxCaption(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return "Warning";
        case TMsgDlgType::mtError: return "Error";
        case TMsgDlgType::mtInformation: return "Information";
        case TMsgDlgType::mtConfirmation: return "Confirm";
        case TMsgDlgType::mtCustom: break;
    }
    return "";
}

unsigned MessageBoxStyle(TMsgDlgType type, TMsgDlgButtons buttons) {
    unsigned style = 0;
    switch (type) {
        case TMsgDlgType::mtWarning: style = MB_ICONWARNING; break;
        case TMsgDlgType::mtError: style = MB_ICONERROR; break;
        case TMsgDlgType::mtInformation: style = MB_ICONINFORMATION; break;
        case TMsgDlgType::mtConfirmation: style = MB_ICONQUESTION; break;
        case TMsgDlgType::mtCustom: break;
    }
    using B = TMsgDlgBtn;
    // The system box knows fixed sets only, so the first match wins and other buttons are dropped:
    // mbYes with mbCancel gives MB_YESNOCANCEL, while mbOK with mbYes gives MB_OK. An empty set
    // also ends in MB_OK, and mbHelp is added to whichever set was chosen.
    const bool cancel = buttons.Contains(B::mbCancel);
    if (buttons.Contains(B::mbOK)) style |= cancel ? MB_OKCANCEL : MB_OK;
    else if (buttons.Contains(B::mbAbort) || buttons.Contains(B::mbIgnore)) style |= MB_ABORTRETRYIGNORE;
    else if (buttons.Contains(B::mbYes) || buttons.Contains(B::mbNo)) style |= cancel ? MB_YESNOCANCEL : MB_YESNO;
    else if (buttons.Contains(B::mbRetry)) style |= MB_RETRYCANCEL;
    else style |= MB_OK;
    if (buttons.Contains(B::mbHelp)) style |= MB_HELP;
    return style;
}

int SkinnedMessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    return SkinnedMessageDlgPos("", message, type, buttons, helpContext, -1, -1);
}

namespace {

// F1 or the Help button in the box: the application's help for the request's context.
void AskApplicationHelp(platform::HELPINFO* request) {
    // Context 0 stands for no topic; SkinnedMessageBox passes it for every box.
    if (request && request->dwContextId != 0) Application->HelpContext(static_cast<int>(request->dwContextId));
}

// The system box, the keyboard given back to the window that had it.
int ShowSkinnedBox(const std::string& text, const std::string& caption, unsigned style, int helpContext) {
    Application->ModalStarted();
    // Runs on scope exit, so ModalFinished comes after the focus has been handed back below.
    ScopeExit modalEnded([] { Application->ModalFinished(); });
    platform::MSGBOXPARAMS params;
    params.hwndOwner = Application->Handle();
    params.lpszText = text.c_str();
    params.lpszCaption = caption.c_str();
    params.dwStyle = style;
    params.dwContextHelpId = static_cast<platform::DWORD_PTR>(helpContext);
    params.lpfnMsgBoxCallback = &AskApplicationHelp;
    // Read before the call, because the box itself is the active window while it is up.
    const platform::HWND active = platform::GetActiveWindow();
    const int answer = platform::MessageBoxIndirect(&params);
    // The window may have been destroyed while the box was open. Clearing the focus first makes
    // the second call a real change even when the window already holds it.
    if (active && platform::IsWindow(active)) {
        platform::SetFocus(nullptr);
        platform::SetFocus(active);
    }
    return answer;
}

}  // namespace

int SkinnedMessageDlgPos(const std::string& caption, const std::string& message, TMsgDlgType type,
                         TMsgDlgButtons buttons, int helpContext, int x, int y) {
    SetNextDialogPos({x, y});
    // Back to -1 for both, so that a leftover point cannot move a later dialog.
    ScopeExit forgetPosition([] { SetNextDialogPos({-1, -1}); });
    return ShowSkinnedBox(message, caption.empty() ? MessageBoxCaption(type) : caption,
                          MessageBoxStyle(type, buttons), helpContext);
}

int SkinnedMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return ShowSkinnedBox(text, caption, flags, 0);
}
