#pragma once
// The window of the platform's own dialogs (message box, open and save,
// print, folder, colour): a form made in the system's standard dialog class
// "#32770", so that whoever watches window creation (the skinning hook)
// knows it for a system dialog and not for one of the program's forms.

#include "ui/forms/Form.h"

inline constexpr const char* kStandardDialogClass = "#32770";

class TStandardDialogForm : public TForm {
public:
    using TForm::TForm;

protected:
    void CreateParams(TCreateParams& p) override;
};
