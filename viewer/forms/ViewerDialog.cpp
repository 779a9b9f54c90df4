/*
 * Gives the small dialogs their common frame and closes them on Escape, once the usual dispatch
 * has left that key unanswered.
 */
#include "viewer/forms/ViewerDialog.h"

#include "platform/window/Input.h"
#include "ui/forms/Messages.h"

TViewerDialog::TViewerDialog(TComponent* owner) : TForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
}

void TViewerDialog::Dispatch(TMessage& message) {
    TForm::Dispatch(message);
    CloseOnUnansweredEscape(*this, message);
}

void CloseOnUnansweredEscape(TCustomForm& form, TMessage& message) {
    // A nonzero Result means something has already taken the key.
    if (message.Msg != CM_DIALOGKEY || message.WParam != platform::VK_ESCAPE || message.Result != 0) return;
    form.Close();
    // Marks the key as answered.
    message.Result = 1;
}
