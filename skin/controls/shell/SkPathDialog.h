#pragma once
// The skinned folder chooser: Execute shows the chooser's window at Path
// and answers true only when OK was pressed on a folder that exists then;
// Path holds that folder. Unless NoChangeDir, an existing Path becomes the
// process's current folder before the window shows.

#include "ui/core/Component.h"
#include "ui/core/Set.h"

#include <string>

enum class TSelectDirOpt { sdAllowCreate, sdPerformCreate, sdPrompt };
using TSelectDirOpts = TSet<TSelectDirOpt>;

class TPathDialogForm;

class TSkPathDialog : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TSkPathDialog(TComponent* owner);

    std::string Path;
    std::string Root = "rfDesktop";
    // Shown on the label above the tree.
    std::string Caption;
    bool NoChangeDir = false;
    bool ShowRootBtns = false;
    // "Создать" is shown with sdAllowCreate.
    TSelectDirOpts DialogOptions{TSelectDirOpt::sdAllowCreate, TSelectDirOpt::sdPerformCreate, TSelectDirOpt::sdPrompt};

    bool Execute();
    // Runs on the window before it is shown modally (tests drive it from here).
    std::function<void(TPathDialogForm&)> OnShowWindow;
};
