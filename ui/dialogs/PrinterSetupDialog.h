#pragma once
// The printer setup dialog as our own modal form: the printer from the
// system's list and its properties, the paper with its tray, and the
// orientation. OK gives them to the program's printer object; Cancel
// leaves it as it was, also after properties confirmed on the way.

#include "ui/dialogs/CommonDialog.h"

class TPrinterSetupDialog : public TCommonDialog {
    DECLARE_CLASS_INFO
public:
    explicit TPrinterSetupDialog(TComponent* owner);

    bool Execute() override;
};
