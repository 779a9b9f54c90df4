#pragma once
// The folder chooser's window: a shell tree of folders with a label above
// it, a column of root-folder buttons beside it (hidden unless asked for),
// and "Создать", OK and "Отмена" below. "Создать" makes a new folder in
// the selected one and opens its label for a name; OK and "Отмена" first
// end a label edit that is open.

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "skin/forms/provider/SkinProvider.h"

#include "ui/forms/Form.h"

#include <string>

class TPathDialogForm : public TForm {
public:
    explicit TPathDialogForm(TComponent* owner);

    // The name "Создать" gives the next new folder in `folder`: "New folder" and the first free number.
    static std::string NewFolderName(const std::string& folder);
    // The column of root buttons beside the tree, the window widened for it.
    void ShowRootButtons();
    // The tree grows with the window, the buttons keep to their corners; set once the layout is made.
    void AnchorControls();

    TSkLabel* skLabel1;
    TSkShellTreeView* skShellTreeView1;
    TSkScrollBox* skScrollBox1;
    TSkBitBtn* skBitBtn3;  // "Создать"
    TSkBitBtn* skBitBtn1;  // OK
    TSkBitBtn* skBitBtn2;  // "Отмена"
    TSkinProvider* skSkinProvider1;

    void skShellTreeView1Change(TObject* sender, TTreeNode* node);
    void skBitBtn3Click(TObject* sender);
    void skBitBtn1Click(TObject* sender);
    void skBitBtn2Click(TObject* sender);

private:
    void RootButtonClick(TObject* sender);
};
