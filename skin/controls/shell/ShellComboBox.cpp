/*
 * Keeps a list of shell folders in step with the items of a combo box and with linked tree and
 * list views. LoadRoot rebuilds the list from the root, and SelectPath builds on it by adding the
 * chain down to a folder outside that list. ShowPath brings in a folder from outside, while
 * UserChose carries a choice out to the views. Both run with linkUpdating_ set, so that calls
 * coming back from the views are ignored, and record the path in toldPath_ after the rebuild,
 * which resets it.
 */
#include "skin/controls/shell/ShellComboBox.h"

#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellListView.h"
#include "skin/controls/shell/ShellTreeView.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/system/FilePaths.h"
#include "platform/window/ControlMessages.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Messages.h"


namespace {

// The folders above a shown folder, nearest first, up to the desktop.
std::vector<std::string> ShellComboAncestors(const platform::shell::ShellItem& item) {
    // For "/a/b" the chain is "/a", "/", the computer, the desktop. The desktop has nothing above
    // it, and an item outside the file system has just the desktop.
    std::vector<std::string> chain;
    if (item.kind == platform::shell::ShellItemKind::Desktop) return chain;
    if (item.IsFileSystem()) {
        for (auto parent = platform::ParentPath(item.path); parent; parent = platform::ParentPath(*parent))
            chain.push_back(*parent);
        chain.push_back(platform::shell::kComputerKey);
    }
    chain.push_back(platform::shell::kDesktopKey);
    return chain;
}

}  // namespace

const TClassInfo& TxCustomShellComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TxCustomShellComboBox>("TxCustomShellComboBox", TSkCustomComboBoxEx::StaticClass()).Build();
    return info;
}

const TClassInfo& TSkShellComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkShellComboBox>("TSkShellComboBox", TxCustomShellComboBox::StaticClass())
            .String("Root", &TSkShellComboBox::Root, &TSkShellComboBox::SetRoot)
            .Boolean("UseShellImages", &TSkShellComboBox::UseShellImages, &TSkShellComboBox::SetUseShellImages, true)
            .Build();
    return info;
}

TxCustomShellComboBox::TxCustomShellComboBox(TComponent* owner) : TSkCustomComboBoxEx(owner) {
    SetStyle(TComboBoxExStyle::csExDropDownList);
    SetUseShellImages(true);
}

// The shared icon list is detached before the box goes; a list set from elsewhere is left as it
// is.
TxCustomShellComboBox::~TxCustomShellComboBox() {
    if (Images() == &TxShellImages::List(platform::shell::kSmallIconSize)) SetImages(nullptr);
}

void TxCustomShellComboBox::SetRoot(const std::string& value) {
    if (value == root_) return;  // "logs" and "Logs" are two folders here
    // Saved before root_ is overwritten, because LoadRoot gives ResolveShellRoot both the new and
    // the previous root.
    oldRoot_ = root_;
    root_ = value;
    RootChanged();
}

void TxCustomShellComboBox::SetObjectTypes(TxShellObjectTypes value) {
    objectTypes_ = value;
    RootChanged();
}

// A list already set in Images is neither replaced nor removed here. Listed items keep their image
// index, since InsertFolder reads the flag when an item is added.
void TxCustomShellComboBox::SetUseShellImages(bool value) {
    useShellImages_ = value;
    TSkAlphaImageList& shared = TxShellImages::List(platform::shell::kSmallIconSize);
    if (value && !Images()) SetImages(&shared);
    if (!value && Images() == &shared) SetImages(nullptr);
}

void TxCustomShellComboBox::RootChanged() {
    linkUpdating_ = true;
    // The guard also clears the flag when LoadRoot raises over an unreadable folder; otherwise the
    // box would ignore its views from then on.
    ScopeExit done([this] { linkUpdating_ = false; });
    LoadRoot();
    if (treeView_) treeView_->SetRoot(root_);
    if (listView_) listView_->SetRoot(root_);
}

TxShellFolder* TxCustomShellComboBox::ItemFolder(int index) const {
    // An index of -1, meaning no selection, gives null, as does an empty list.
    if (folders_.empty() || index < 0) return nullptr;
    return folders_[std::min(static_cast<std::size_t>(index), folders_.size() - 1)].get();
}

int TxCustomShellComboBox::IndexOfPath(const std::string& path) const {
    // Searching from the end decides which item is meant when one folder is listed twice: the
    // later one.
    for (int i = static_cast<int>(folders_.size()) - 1; i >= 0; --i)
        if (folders_[static_cast<std::size_t>(i)]->PathName() == path) return i;
    return -1;
}

void TxCustomShellComboBox::ClearFolders() {
    // Items hold raw pointers to the folders in Data, so they must go before the folders are
    // freed.
    ClearItems();
    folders_.clear();
}

// Adds to folders_ and to the box's items at the same index, which keeps the two lists parallel.
// Growing the vector moves the owning pointers but not the folders, so Data stays valid.
void TxCustomShellComboBox::InsertFolder(int index, std::unique_ptr<TxShellFolder> folder, bool listedChild) {
    TComboExItem item;
    item.Caption = folder->DisplayName(TxShowExtension::seSystem);
    item.ImageIndex = useShellImages_ ? folder->ImageIndex(false) : -1;
    item.Indent = folder->Level();
    item.Data = folder.get();
    // The folder is in the list before OnGetItemImage runs, so ItemFolder(index) in a handler
    // already finds it.
    folders_.insert(folders_.begin() + index, std::move(folder));
    if (listedChild && OnGetItemImage && Images()) OnGetItemImage(this, index, item.ImageIndex);
    // Copied after the event, so that an image changed by the handler also shows when the item is
    // selected.
    item.SelectedImageIndex = item.ImageIndex;
    TSkAlphaImageList& shared = TxShellImages::List(platform::shell::kSmallIconSize);
    if (Images() == &shared && item.ImageIndex >= 0)
        TxShellImages::Ensure(shared, platform::shell::kSmallIconSize, item.ImageIndex);
    InsertItemEx(index, item);
}

void TxCustomShellComboBox::LoadRoot() {
    // During loading the properties may still be incomplete; Loaded or CreateWnd fills the list
    // later.
    if (ComponentState().Contains(TComponentStateItem::csLoading) || Designing(*this)) return;
    ClearFolders();
    const platform::shell::ShellItem item = ResolveShellRoot(root_, oldRoot_);
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, item);
    InsertFolder(0, std::make_unique<TxShellFolder>(nullptr, item));
    FillItems();
    SetItemIndex(0);
    // The root counts as already told, so choosing it right after a load reaches no view.
    toldPath_ = rootFolder_->PathName();
}

void TxCustomShellComboBox::FillItems() {
    AddChildren(0);
    // Under the desktop the computer's children are listed as well, one level deeper; another root
    // shows its direct children alone.
    if (root_ != "rfDesktop") return;
    const int computer = IndexOfPath(platform::shell::kComputerKey);
    if (computer >= 0) AddChildren(computer);
}

void TxCustomShellComboBox::AddChildren(int index) {
    // This pointer stays good while the loop inserts, because the vector's growth does not move
    // the folder itself.
    TxShellFolder* folder = folders_[static_cast<std::size_t>(index)].get();
    std::vector<platform::shell::ShellItem> items;
    // The listing is read in full before the first insert, so a failure adds no children.
    if (!platform::shell::EnumerateFolder(folder->Item(), ShellObjectFlags(objectTypes_), items))
        throw Exception(ShellPathError(folder->PathName()));
    platform::shell::SortChildren(folder->Item(), items);
    // Raising the index first keeps the sorted order: children of item 0 go in at 1, 2, 3 and so
    // on.
    for (auto& item : items) InsertFolder(++index, std::make_unique<TxShellFolder>(folder, std::move(item)), true);
}

void TxCustomShellComboBox::ShowPath(const std::string& path) {
    if (linkUpdating_ || ComponentState().Contains(TComponentStateItem::csLoading)) return;
    if (TxShellFolder* shown = ItemFolder(ItemIndex()); shown && shown->PathName() == path) return;
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    SelectPath(path);
    toldPath_ = path;
    // linkUpdating_ is still set here, so a ShowPath call made by an OnChange handler does
    // nothing.
    FireEvent(OnChange, this);
}

void TxCustomShellComboBox::SelectPath(const std::string& path) {
    // Resolved before the rebuild, so an unknown path leaves the present list untouched.
    auto target = ShellItemFromRoot(path);
    if (!target) return;
    LoadRoot();
    if (int self = IndexOfPath(target->ParsingName()); self >= 0) {
        SetItemIndex(self);
        return;
    }
    const std::vector<std::string> chain = ShellComboAncestors(*target);
    std::size_t found = 0;
    int at = -1;
    for (; found < chain.size() && at < 0; ++found) at = IndexOfPath(chain[found]);
    if (at < 0) return;  // nothing above it is shown: the selection stays
    // `found` is one past the deepest ancestor shown; those below it go in after it, then the folder.
    for (std::size_t k = found - 1; k-- > 0;) {
        auto item = ShellItemFromRoot(chain[k]);
        if (!item) return;
        InsertFolder(at + 1, std::make_unique<TxShellFolder>(folders_[static_cast<std::size_t>(at)].get(), *item));
        ++at;
    }
    InsertFolder(at + 1, std::make_unique<TxShellFolder>(folders_[static_cast<std::size_t>(at)].get(), *target));
    SetItemIndex(at + 1);
}

void TxCustomShellComboBox::UserChose() {
    TxShellFolder* chosen = ItemFolder(ItemIndex());
    if (linkUpdating_ || !chosen || chosen->PathName() == toldPath_) return;
    // The path is copied because SelectPath reloads the list, which frees the folder `chosen`
    // points to.
    const std::string path = chosen->PathName();
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    SelectPath(path);
    toldPath_ = path;
    if (treeView_) treeView_->ShowPath(path);
    if (listView_) listView_->ShowPath(path);
}

void TxCustomShellComboBox::Loaded() {
    TSkCustomComboBoxEx::Loaded();
    // LoadRoot refuses to run during loading, so a window created in that time still has an empty
    // list. Without a window, CreateWnd does the filling.
    if (HandleAllocated() && folders_.empty()) LoadRoot();
}

void TxCustomShellComboBox::CreateWnd() {
    TSkCustomComboBoxEx::CreateWnd();
    SetUseShellImages(useShellImages_);
    // The methods that set linkUpdating_ rebuild the list themselves, so a window created in the
    // middle of one must not start a second load.
    if (folders_.empty() && !linkUpdating_) LoadRoot();
}

void TxCustomShellComboBox::DestroyWnd() {
    // Emptying folders_ is also what makes the next CreateWnd load the root again.
    ClearFolders();
    TSkCustomComboBoxEx::DestroyWnd();
}

void TxCustomShellComboBox::WndProc(TMessage& message) {
    TSkCustomComboBoxEx::WndProc(message);
    if (message.Msg != CN_COMMAND) return;
    // A choice counts once the list has closed; arrows on the closed box choose at once.
    const platform::WORD code = platform::HIWORD(message.WParam);
    // If both codes count for one choice, the second finds its path equal to toldPath_ and
    // UserChose returns.
    if (code == platform::CBN_CLOSEUP || (code == platform::CBN_SELCHANGE && !DroppedDown())) UserChose();
}

// A freed view is unlinked, so that RootChanged and UserChose do not call into it afterwards.
void TxCustomShellComboBox::Notification(TComponent* component, TOperation operation) {
    TSkCustomComboBoxEx::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == treeView_) treeView_ = nullptr;
    if (component == listView_) listView_ = nullptr;
}
