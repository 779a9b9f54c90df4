/*
 * Lets the user pick a folder in a modal window that is built anew for each Execute. The
 * properties are copied to the window's controls first, then Path is looked up in its shell tree
 * as the starting selection, and the tree's selection is read back after OK. Path changes only on
 * success, so after a cancel it still holds what the caller put there.
 */
#include "skin/controls/shell/SkPathDialog.h"

#include "skin/controls/shell/PathDialogForm.h"
#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/utils/SkinFolders.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"

#include <memory>

namespace {

const TEnumInfo& SelectDirOptInfo() {
    static const TEnumInfo info("TSelectDirOpt", {"sdAllowCreate", "sdPerformCreate", "sdPrompt"});
    return info;
}

}  // namespace

const TClassInfo& TSkPathDialog::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkPathDialog>("TSkPathDialog", TComponent::StaticClass())
            .String("Path", &TSkPathDialog::Path, &TSkPathDialog::Path)
            .String("Root", &TSkPathDialog::Root, &TSkPathDialog::Root)
            .String("Caption", &TSkPathDialog::Caption, &TSkPathDialog::Caption)
            .Boolean("NoChangeDir", &TSkPathDialog::NoChangeDir, &TSkPathDialog::NoChangeDir, false)
            .Boolean("ShowRootBtns", &TSkPathDialog::ShowRootBtns, &TSkPathDialog::ShowRootBtns, false)
            .Set("DialogOptions", SelectDirOptInfo(), &TSkPathDialog::DialogOptions, &TSkPathDialog::DialogOptions,
                 TSelectDirOpts{TSelectDirOpt::sdAllowCreate, TSelectDirOpt::sdPerformCreate, TSelectDirOpt::sdPrompt}
                     .Mask())
            .Build();
    return info;
}

TSkPathDialog::TSkPathDialog(TComponent* owner) : TComponent(owner) {}

bool TSkPathDialog::Execute() {
    // An empty start means no preselection: "." and a folder that does not exist both end up so.
    const std::string start = Path != "." && FolderExists(Path) ? Path : std::string();
    if (!NoChangeDir && !start.empty()) SetCurrentFolder(start);
    auto window = std::make_unique<TPathDialogForm>(Application);
    window->skBitBtn3->SetVisible(DialogOptions.Contains(TSelectDirOpt::sdAllowCreate));
    if (ShowRootBtns) window->ShowRootButtons();
    window->AnchorControls();
    TSkShellTreeView& tree = *window->skShellTreeView1;
    tree.BoundLabel()->SetCaption(Caption);
    tree.SetRoot(Root);
    // SetRoot returns early when the root is the one the tree already has, as with the default
    // "rfDesktop"; a tree still empty then is loaded here.
    if (!tree.Items().GetFirstNode()) tree.LoadRoot();
    bool started = false;
    if (!start.empty()) {
        try {
            tree.SelectPath(start);
            started = true;
        } catch (const Exception&) {
            // Not below the root: the first node is selected instead.
        }
    }
    if (!started && tree.Items().GetFirstNode()) tree.SetSelected(tree.Items().GetFirstNode());
    // Called directly, so the window matches the selection before OnShowWindow and the user see
    // it.
    window->skShellTreeView1Change(&tree, tree.Selected());
    if (OnShowWindow) OnShowWindow(*window);
    if (window->ShowModal() != mrOk) return false;
    // A folder removed while the window was open is no answer: nothing goes into it.
    const std::string chosen = tree.SelectedPath();
    // Also refuses a selection without a folder on disk, such as a virtual one.
    if (!FolderExists(chosen)) return false;
    Path = chosen;
    return true;
}
