#pragma once
// The preview's find-text dialog: the text, case sensitivity and whether
// to search from the first page. The text last confirmed in any search
// dialog is offered again.

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Form.h"

#include <string>

class TrpSearchDialog : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TrpSearchDialog(TComponent* owner);

    TPanel* ReplacePanel;  // hidden: this dialog only finds
    TLabel* ReplaceL;
    TEdit* ReplaceE;
    TPanel* Panel2;
    TLabel* TextL;
    TEdit* TextE;
    TPanel* Panel3;
    TButton* OkB;
    TButton* CancelB;
    TGroupBox* SearchL;
    TCheckBox* CaseCB;
    TCheckBox* TopCB;

    // The text confirmed last, shared by every search dialog.
    static std::string& LastText();

    // Shown modally; on OK the text becomes the last confirmed one.
    bool Execute();
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormKeyDown(TObject* Sender, platform::WORD& Key, TShiftState Shift);
};
