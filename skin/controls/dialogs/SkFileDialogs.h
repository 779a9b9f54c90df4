#pragma once
// The open and save dialogs the program's windows place on their forms:
// the platform's dialogs, skinned from outside by the dialog hook while a
// skin is active.

#include "ui/dialogs/FileDialogs.h"

enum class TSkZipShowing { zsAsFolder, zsAsFile };

class TSkOpenDialog : public TOpenDialog {
    DECLARE_CLASS_INFO
public:
    explicit TSkOpenDialog(TComponent* owner);

    // Kept for the form data; nothing here reads it.
    TSkZipShowing ZipShowing() const { return zipShowing_; }
    void SetZipShowing(TSkZipShowing value) { zipShowing_ = value; }

private:
    TSkZipShowing zipShowing_ = TSkZipShowing::zsAsFolder;
};

class TSkSaveDialog : public TSaveDialog {
    DECLARE_CLASS_INFO
public:
    using TSaveDialog::TSaveDialog;
};
