#pragma once
// The prompt for the password of a protected report template.

#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/forms/Form.h"

class TrpPasswordForm : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TrpPasswordForm(TComponent* owner);

    TButton* OkB;
    TButton* CancelB;
    TEdit* PasswordE;
    TLabel* PasswordL;
    TImage* Image1;
};
