/*
 * Shows the folders as a tree in a modal form and puts the chosen one into Path. The tree is read
 * from disk piece by piece: opening a node runs FillFolderNode, which lists the folder that
 * NodePath builds from the node texts. SelectStart relies on this, expanding one level at a time
 * towards the starting folder. Execute therefore sets the expanding handler before it opens the
 * top node.
 */
#include "ui/dialogs/PathDialog.h"

#include "ui/controls/Button.h"
#include "ui/controls/TreeView.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TextCase.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/forms/Form.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PathMargin = 8, PathButtonWidth = 75, PathButtonHeight = 25, TreeWidth = 320, TreeHeight = 300;

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // With an error code the call does not throw: a missing or unreadable path simply counts as no
    // folder.
    return fs::is_directory(path, error);
}

// The sub-folders of `folder`, sorted without regard to case; unreadable ones are left out.
std::vector<std::string> SubFolders(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // An entry whose kind cannot be read is skipped alone, while an error of the iterator ends
        // the loop and keeps the names found so far.
        std::error_code kindError;
        if (it->is_directory(kindError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    return names;
}

// The folder a node stands for: its texts from the top node down.
fs::path NodePath(const TTreeNode* node) {
    // Parts are gathered from the node upwards and joined in reverse: "user", "home", "/" becomes
    // "/home/user". Node texts must therefore stay real folder names.
    std::vector<std::string> parts;
    for (; node; node = node->Parent()) parts.push_back(node->Text());
    fs::path path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path /= *it;
    return path;
}

// The tree's children of a folder node, made the first time it opens.
void FillFolderNode(TTreeNodes& nodes, TTreeNode* node) {
    // Children already made are kept, so reopening a node does not double them. A folder found
    // empty is read again on the next call.
    if (node->Count() > 0) return;
    // Each child is marked as having children without looking, which spares reading every
    // sub-folder; the mark lets it be opened and filled later.
    for (const std::string& name : SubFolders(NodePath(node))) nodes.AddChild(node, name)->SetHasChildren(true);
}

// Opens the tree down to `start` and selects it; the top folder when it is not a folder.
void SelectStart(TTreeView& tree, const std::string& start) {
    TTreeNode* node = tree.Items().GetFirstNode();
    std::error_code error;
    // Links and ".." are resolved first, because the parts are compared with the folder names in
    // the tree.
    fs::path target = start.empty() ? fs::path() : fs::weakly_canonical(fs::absolute(start, error), error);
    if (!start.empty() && !error && IsFolder(target)) {
        // The root is left off, as the top node stands for it: "/home/user" is walked as "home",
        // then "user".
        for (const fs::path& part : target.relative_path()) {
            if (part.empty()) continue;
            // Expanding fills the children that the next loop searches. If that fails, or no child
            // has the name, the walk stops and the deepest folder reached is selected.
            if (!node->Expand()) break;
            TTreeNode* child = nullptr;
            for (int i = 0; i < node->Count() && !child; ++i)
                if (node->Item(i)->Text() == part.string()) child = node->Item(i);
            if (!child) break;
            node = child;
        }
    }
    tree.Items().Select(node);
}

}  // namespace

const TClassInfo& TPathDialog::StaticClass() {
    static const TClassInfo info = TPublished<TPathDialog>("TPathDialog", TCommonDialog::StaticClass()).Build();
    return info;
}

TPathDialog::TPathDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TPathDialog::Execute() {
    std::unique_ptr<TForm> form = MakeDialogForm(Caption.empty() ? "Выбор папки" : Caption, TreeWidth + 2 * PathMargin,
                                                 TreeHeight + PathButtonHeight + 3 * PathMargin);

    auto* tree = new TTreeView(form.get());
    tree->SetName("Folders");
    tree->SetParent(form.get());
    tree->SetBounds(PathMargin, PathMargin, TreeWidth, TreeHeight);
    tree->ShowRoot = ShowRootBtns;
    tree->HideSelection = false;
    tree->ReadOnly = true;  // folders are chosen here, not renamed
    tree->OnExpanding = [tree](TObject*, TTreeNode* node, bool&) { FillFolderNode(tree->Items(), node); };

    const int buttonTop = TreeHeight + 2 * PathMargin;
    auto* ok = new TButton(form.get());
    ok->SetName("OK");
    ok->SetParent(form.get());
    ok->SetCaption("OK");
    // OK starts at 170 and Cancel at 253, so Cancel ends at 328, level with the tree's right edge.
    ok->SetBounds(PathMargin + TreeWidth - 2 * PathButtonWidth - PathMargin, buttonTop, PathButtonWidth, PathButtonHeight);
    ok->SetDefault(true);
    ok->ModalResult = mrOk;
    auto* cancel = new TButton(form.get());
    cancel->SetName("Cancel");
    cancel->SetParent(form.get());
    cancel->SetCaption("Отмена");
    cancel->SetBounds(PathMargin + TreeWidth - PathButtonWidth, buttonTop, PathButtonWidth, PathButtonHeight);
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;

    TTreeNode* top = tree->Items().Add(nullptr, fs::path("/").root_directory().string());
    // The top node is still empty, so it needs this mark for Expand to open it and call the
    // handler.
    top->SetHasChildren(true);
    top->Expand();
    SelectStart(*tree, Path);
    form->OnShow = [tree](TObject*) { tree->SetFocus(); };

    // Path is left alone on cancel and when nothing is selected.
    if (!RunModal(*form) || !tree->Selected()) return false;
    fs::path chosen = NodePath(tree->Selected());
    // The folder may have been removed since the tree was read, so it is checked once more before
    // Path changes.
    if (!IsFolder(chosen)) return false;
    Path = chosen.string();
    return true;
}
