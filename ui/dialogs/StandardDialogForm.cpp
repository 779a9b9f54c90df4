/*
 * Replaces the class name after the base has filled in the parameters, so that this choice stands.
 */
#include "ui/dialogs/StandardDialogForm.h"

void TStandardDialogForm::CreateParams(TCreateParams& p) {
    TForm::CreateParams(p);
    p.WinClassName = kStandardDialogClass;
}
