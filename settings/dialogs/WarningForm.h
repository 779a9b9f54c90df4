#pragma once
// The warning shown modally before a new settings file is made from the defaults.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/forms/Form.h"

class TForm17 : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TForm17(TComponent* owner);

    TSkLabel* Label1;  // "Внимание!"
    TSkLabel* Label2;
    TSkButton* Button1;  // "OK"

    void Button1Click(TObject* Sender);
};

extern TForm17* Form17;

// The warning window, made by the application if it is not made yet.
TForm17& WarningForm();
