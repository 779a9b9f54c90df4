/*
 * Shows folders as a tree that is read from disk piece by piece. LoadRoot makes the top node, and
 * opening a node leads through CanExpand and FillNode to MakeChildNode, which hangs a
 * TxShellFolder on each new node's Data; NodeDeleting frees it again. A new selection passes
 * through Changed, which moves the disk watch and tells the linked combo box and list view, with
 * linkUpdating_ stopping the echo. A change on disk comes back as a posted RefreshMessage, and
 * RefreshNode then rebuilds the children. Node pointers and their folders die in such a rebuild,
 * so code that spans one remembers path names instead.
 */
#include "skin/controls/shell/ShellTreeView.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TreeViewMessages.h"
#include "platform/window/WindowMessages.h"
#include "ui/menus/PopupMenu.h"
#include "skin/controls/shell/ShellComboBox.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellItemCommands.h"
#include "skin/controls/shell/ShellListView.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Screen.h"

#include <algorithm>
#include <cstdint>
#include <strings.h>
#include <utility>

namespace {

// Whether `path` is `folder` or lies below it.
bool ShellTreePathUnder(const std::string& path, const std::string& folder) {
    // The root needs its own test: the general one below would look for a slash at index 1, and
    // "/home" has an 'h' there.
    if (folder == "/") return !path.empty() && path.front() == '/';
    // The character after the prefix must be a slash: "/home/ann" lies below "/home", while
    // "/homework" shares the five characters but has 'w' at index 5.
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

const TEnumInfo& ShellObjectTypeInfo() {
    static const TEnumInfo info("TxShellObjectType", {"otFolders", "otNonFolders", "otHidden"});
    return info;
}

const TEnumInfo& ShowExtensionInfo() {
    static const TEnumInfo info("TxShowExtension", {"seSystem", "seShow", "seHide"});
    return info;
}

}  // namespace

const TClassInfo& TxCustomShellTreeView::StaticClass() {
    static const TClassInfo info =
        TPublished<TxCustomShellTreeView>("TxCustomShellTreeView", TSkTreeView::StaticClass()).Build();
    return info;
}

const TClassInfo& TSkShellTreeView::StaticClass() {
    // The default given with a property repeats the initial value in the header (otFolders,
    // seSystem, true for UseShellImages, false for AutoRefresh), so the two must be changed
    // together. ShowExt is bound as a plain field: setting it leaves the labels already made as
    // they are until SetNodeLook runs for them again.
    static const TClassInfo info =
        TPublished<TSkShellTreeView>("TSkShellTreeView", TxCustomShellTreeView::StaticClass())
            .String("Root", &TSkShellTreeView::Root, &TSkShellTreeView::SetRoot)
            .Set("ObjectTypes", ShellObjectTypeInfo(), &TSkShellTreeView::ObjectTypes,
                 &TSkShellTreeView::SetObjectTypes, TxShellObjectTypes{TxShellObjectType::otFolders}.Mask())
            .Enumeration("ShowExt", ShowExtensionInfo(), &TSkShellTreeView::ShowExt, &TSkShellTreeView::ShowExt,
                         static_cast<std::int64_t>(TxShowExtension::seSystem))
            .Boolean("UseShellImages", &TSkShellTreeView::UseShellImages, &TSkShellTreeView::SetUseShellImages, true)
            .Boolean("AutoContextMenus", &TSkShellTreeView::AutoContextMenus, &TSkShellTreeView::AutoContextMenus,
                     true)
            .Boolean("AutoRefresh", &TSkShellTreeView::AutoRefresh, &TSkShellTreeView::SetAutoRefresh, false)
            .Boolean("RightClickSelect", &TSkShellTreeView::RightClickSelect, &TSkShellTreeView::RightClickSelect,
                     true)
            .Object("ShellComboBox", &TxCustomShellComboBox::StaticClass, &TSkShellTreeView::ShellComboBox,
                    &TSkShellTreeView::SetShellComboBox)
            .Object("ShellListView", &TxCustomShellListView::StaticClass, &TSkShellTreeView::ShellListView,
                    &TSkShellTreeView::SetShellListView)
            .Event("OnAddFolder", &TSkShellTreeView::OnAddFolder, &TSkShellTreeView::OnAddFolder)
            .Event("OnGetImageIndex", &TSkShellTreeView::OnGetImageIndex, &TSkShellTreeView::OnGetImageIndex)
            .Event("OnGetSelectedIndex", &TSkShellTreeView::OnGetSelectedIndex, &TSkShellTreeView::OnGetSelectedIndex)
            .Build();
    return info;
}

TxCustomShellTreeView::TxCustomShellTreeView(TComponent* owner) : TSkTreeView(owner) {}

TxCustomShellTreeView::~TxCustomShellTreeView() {
    // The notifier goes first, so that no change is reported to a tree whose nodes are being taken
    // down.
    SetAutoRefresh(false);
    // Cleared here because the override of NodeDeleting is still in force; in the base destructor
    // it no longer is, and the folders in Data would be left undeleted.
    ClearItems();
}

void TxCustomShellTreeView::SetRoot(const std::string& value) {
    if (value == root_) return;  // "logs" and "Logs" are two folders here
    // Kept before LoadRoot runs, which hands it to ResolveShellRoot as the root to fall back on.
    oldRoot_ = root_;
    root_ = value;
    LoadRoot();
    // The tree has loaded its new root by now even when a linked view asked for it; the flag just
    // keeps the tree from telling the views in return.
    if (linkUpdating_) return;
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    if (comboBox_) comboBox_->SetRoot(root_);
    if (listView_) listView_->SetRoot(root_);
}

void TxCustomShellTreeView::SetShellComboBox(TxCustomShellComboBox* box) {
    if (box == comboBox_) return;
    // The old box is unlinked before the pointer moves on, otherwise it would go on following a
    // tree that no longer knows it.
    if (comboBox_) comboBox_->LinkTreeView(nullptr);
    comboBox_ = box;
    if (!box) return;
    box->LinkTreeView(this);
    box->SetRoot(root_);
    // Asks for the Notification call when the box is destroyed, which clears comboBox_; without it
    // the pointer would outlive the box.
    FreeNotification(box);
}

void TxCustomShellTreeView::SetShellListView(TxCustomShellListView* view) {
    if (view == listView_) return;
    if (listView_) listView_->LinkTreeView(nullptr);
    listView_ = view;
    if (!view) return;
    view->LinkTreeView(this);
    view->SetRoot(root_);
    FreeNotification(view);
}

void TxCustomShellTreeView::Notification(TComponent* component, TOperation operation) {
    TSkTreeView::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == comboBox_) comboBox_ = nullptr;
    if (component == listView_) listView_ = nullptr;
}

void TxCustomShellTreeView::ShowPath(const std::string& path) {
    if (linkUpdating_) return;
    // With the flag up, the selection made below does not travel from Changed back to the view
    // that asked for it.
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    try {
        SelectPath(path);
    } catch (const Exception&) {
        // Not below this tree's root: the linked view shows what the tree cannot.
    }
}

void TxCustomShellTreeView::SetObjectTypes(TxShellObjectTypes value) {
    // An equal value is not filtered out, so setting the same types again also rebuilds the tree
    // from its root, and open nodes close.
    objectTypes_ = value;
    LoadRoot();
}

TxShellFolder* TxCustomShellTreeView::SelectedFolder() const { return NodeFolder(Selected()); }

std::string TxCustomShellTreeView::SelectedPath() const {
    TxShellFolder* folder = SelectedFolder();
    return folder ? folder->PathName() : std::string();
}

void TxCustomShellTreeView::ClearItems() {
    Items().BeginUpdate();
    ScopeExit endUpdate([this] { Items().EndUpdate(); });
    Items().Clear();
}

void TxCustomShellTreeView::ResetTree() {
    rootFolder_.reset();
    ClearItems();
    // A list of the user's own is left in place. Once the system list is gone, SetNodeLook finds
    // no list and sends it again with the next node.
    if (useShellImages_ && Images() == &TxShellImages::List(platform::shell::kSmallIconSize)) SendImageList(nullptr);
}

void TxCustomShellTreeView::PostRefresh() {
    // Only a message is posted, so the calling thread touches no node; the reading is done when
    // Dispatch receives it. Without a window there is nobody to post to, and the change is
    // dropped.
    if (HandleAllocated()) platform::PostMessage(Handle(), RefreshMessage, 0, 0);
}

void TxCustomShellTreeView::NodeDeleting(TTreeNode* node) {
    // The base goes first, while Data still points to a live folder. Data is nulled after the
    // delete so that NodeFolder answers null for this node from then on.
    TSkTreeView::NodeDeleting(node);
    delete NodeFolder(node);
    node->Data = nullptr;
}

void TxCustomShellTreeView::Loaded() {
    // The base call has to come first: LoadRoot returns at once while csLoading is set, which also
    // spares a read for each property that is streamed in.
    TSkTreeView::Loaded();
    LoadRoot();
}

void TxCustomShellTreeView::CreateHandle() {
    TSkTreeView::CreateHandle();
    // The exchange answers the old value: false for the first window, true for each one after it.
    const bool madeAgain = std::exchange(windowMade_, true);
    if (!madeAgain) {
        // The nodes a tree gets before its first window are its own.
        if (!loadingRoot_ && !Items().GetFirstNode()) LoadRoot();
        return;
    }
    // A window made again shows the root read afresh, not the nodes it had.
    ClearItems();
    // Called with the value it already has, for its side effect: the new window is sent its image
    // list.
    SetUseShellImages(useShellImages_);
    // Adding nodes in LoadRoot can itself bring the window into being; the flag keeps that from
    // starting a second load inside the first.
    if (!loadingRoot_) LoadRoot();
}

void TxCustomShellTreeView::LoadRoot() {
    if (ComponentState().Contains(TComponentStateItem::csLoading) || Designing(*this)) return;
    // Resolved before anything is torn down: if this raises, the nodes shown so far are still
    // there.
    const platform::shell::ShellItem item = ResolveShellRoot(root_, oldRoot_);
    loadingRoot_ = true;
    ScopeExit loaded([this] { loadingRoot_ = false; });
    ResetTree();
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, item);
    TTreeNode* top = Items().Add(nullptr, "");
    // A second object for the same item, not rootFolder_ itself: the node deletes its own in
    // NodeDeleting, and sharing one would delete it twice.
    top->Data = new TxShellFolder(nullptr, item);
    SetNodeLook(top);
    // Opening goes through CanExpand, so the first level is read here and the deeper ones wait
    // until they are opened.
    top->Expand();
    SetSelected(top);
    if (notifier_) WatchFolder(rootFolder_->PathName());
}

void TxCustomShellTreeView::SetNodeLook(TTreeNode* node) {
    // Data must be set before this is called, as the folder is used without a null check.
    TxShellFolder* folder = NodeFolder(node);
    node->SetText(folder->DisplayName(ShowExt));
    const TxItemProperties properties = folder->Properties();
    // One overlay fits on an icon, so a folder that is both shared and a link shows the shared
    // mark.
    node->OverlayIndex = properties.Contains(TxItemProperty::prShared) ? TxShellImages::SharedOverlay
                         : properties.Contains(TxItemProperty::prLink) ? TxShellImages::LinkOverlay
                                                                       : -1;
    if (useShellImages_) {
        // The system list takes the place of none; a list of the user's own keeps the system's indexes.
        TSkAlphaImageList& system = TxShellImages::List(platform::shell::kSmallIconSize);
        if (!Images()) SendImageList(&system);
        node->ImageIndex = folder->ImageIndex(false);
        node->SelectedIndex = platform::shell::SystemIconIndex(folder->Item(), true);
        if (Images() == &system) {
            // The list is asked to reach the highest index this node can need, be it the normal,
            // the selected or the link overlay picture. A list of the user's own is not extended.
            TxShellImages::Ensure(system, platform::shell::kSmallIconSize,
                                  std::max({node->ImageIndex, node->SelectedIndex, platform::shell::kLinkOverlayIconIndex}));
        }
    }
    // This decides on the expand button without creating children. With files shown, a folder
    // holding nothing but files gets a button too; with folders alone it needs a subfolder.
    // CanExpand corrects the answer once the children are really read.
    node->SetHasChildren(objectTypes_.Contains(TxShellObjectType::otNonFolders)
                             ? folder->IsFolder() && platform::shell::FolderHasItems(folder->Item(), ShellObjectFlags(objectTypes_))
                             : folder->HasSubFolders());
}

TTreeNode* TxCustomShellTreeView::MakeChildNode(TTreeNode* parent, platform::shell::ShellItem item) {
    TTreeNode* node = Items().AddChild(parent, "");
    node->Data = new TxShellFolder(NodeFolder(parent), std::move(item));
    SetNodeLook(node);
    bool canAdd = true;
    // The handler sees a finished node's folder and may refuse it. Deleting the node then frees
    // the folder through NodeDeleting, so a handler must not keep the pointer.
    if (OnAddFolder) OnAddFolder(this, NodeFolder(node), canAdd);
    if (canAdd) return node;
    node->Delete();
    return nullptr;
}

namespace {

// The hourglass while the tree reads folders; the pointer it had comes back after.
class ShellTreeWaitCursor {
public:
    // These can nest: when RefreshNode opens a node, the inner object in FillNode saves the
    // hourglass and puts the hourglass back, and the outer one restores the user's pointer.
    ShellTreeWaitCursor() : saved_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
    ~ShellTreeWaitCursor() { Screen->SetCursor(saved_); }
    ShellTreeWaitCursor(const ShellTreeWaitCursor&) = delete;
    ShellTreeWaitCursor& operator=(const ShellTreeWaitCursor&) = delete;

private:
    TCursor saved_;
};

}  // namespace

void TxCustomShellTreeView::FillNode(TTreeNode* node) {
    TxShellFolder* folder = NodeFolder(node);
    if (!folder) return;
    const ShellTreeWaitCursor wait;
    // Existing children are not checked for here; calling this on a filled node would add them all
    // a second time, which is why CanExpand tests the count first.
    Items().BeginUpdate();
    ScopeExit endUpdate([this] { Items().EndUpdate(); });
    std::vector<platform::shell::ShellItem> items;
    // A folder that cannot be read is left without children.
    if (!platform::shell::EnumerateFolder(folder->Item(), ShellObjectFlags(objectTypes_), items)) return;
    platform::shell::SortChildren(folder->Item(), items);
    for (auto& item : items) MakeChildNode(node, std::move(item));
}

bool TxCustomShellTreeView::CanExpand(TTreeNode* node) {
    bool allowed = TSkTreeView::CanExpand(node);
    TxShellFolder* folder = NodeFolder(node);
    // Only folders are filled; an item that is no folder is never opened or run.
    if (allowed && folder && folder->IsFolder() && node->Count() == 0) FillNode(node);
    // The button was a forecast from SetNodeLook; it goes when the folder could not be read or
    // OnAddFolder refused each child.
    node->SetHasChildren(node->Count() > 0);
    return allowed && node->Count() > 0;
}

TTreeNode* TxCustomShellTreeView::ChildTowards(TTreeNode* node, const std::string& path) {
    // Opening is what fills the node, through CanExpand.
    if (node->Count() == 0) node->Expand();
    TTreeNode* best = nullptr;
    std::size_t bestLength = 0;
    TTreeNode* virtualFolder = nullptr;
    for (TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        TxShellFolder* folder = NodeFolder(child);
        if (!folder) continue;
        if (!folder->Item().IsFileSystem()) {
            if (folder->IsFolder() && !virtualFolder) virtualFolder = child;  // the computer holds every path
            continue;
        }
        const std::string childPath = folder->PathName();
        // The deepest match wins. For "/home/ann/docs", children at "/" and "/home/ann" both match
        // with lengths 1 and 9, and the second is taken; among equal lengths it is the later one.
        if (ShellTreePathUnder(path, childPath) && childPath.size() >= bestLength) {
            best = child;
            bestLength = childPath.size();
        }
    }
    // A virtual folder is tried only when no real path leads on, and then just the first one
    // found.
    return best ? best : virtualFolder;
}

void TxCustomShellTreeView::SelectPath(const std::string& path) {
    // A file's node is selected as a folder's: the tree may show files.
    auto target = ShellItemFromText(path);
    if (!target) throw Exception(ShellPathError(path));
    // The item's own name is compared, not the text passed in, since the nodes' PathName values
    // are what it has to equal.
    const std::string wanted = target->ParsingName();
    if (SelectedPath() == wanted) return;
    TTreeNode* node = Items().GetFirstNode();
    // Goes down one level per turn until the path matches or no child leads further. On failure
    // the selection is untouched, but the nodes opened on the way stay open.
    while (node && NodeFolder(node)->PathName() != wanted) {
        TTreeNode* next = ChildTowards(node, wanted);
        // ChildTowards opens a node only if it has no children yet; one that was filled and then
        // closed is opened here.
        if (next) node->Expand();
        node = next;
    }
    if (!node) throw Exception(ShellPathError(path));
    SetSelected(node);
}

void TxCustomShellTreeView::RefreshNode(TTreeNode* node) {
    TxShellFolder* folder = node ? NodeFolder(node) : nullptr;
    if (!folder || !folder->IsFolder()) return;
    // Open nodes, selection and top row are noted as paths, because the nodes below this one are
    // about to be deleted.
    std::vector<std::string> open;
    // GetNext walks depth first, and HasAsParent ends the walk at the first node outside this
    // branch.
    for (TTreeNode* n = node->GetFirstChild(); n && n->HasAsParent(node); n = n->GetNext())
        if (n->Expanded()) open.push_back(NodeFolder(n)->PathName());
    const std::string selected = SelectedPath();
    TxShellFolder* topFolder = TopItem() ? NodeFolder(TopItem()) : nullptr;
    const std::string top = topFolder ? topFolder->PathName() : std::string();
    const bool wasOpen = node->Expanded();
    const ShellTreeWaitCursor wait;
    Items().BeginUpdate();
    ScopeExit endUpdate([this] { Items().EndUpdate(); });
    // From here on, pointers to nodes below this one are dead. The empty count also makes
    // CanExpand read the folder afresh when it is opened.
    node->DeleteChildren();
    SetNodeLook(node);
    if (wasOpen) node->Expand();
    // Opening a node adds children that the same walk visits next, so nested folders reopen from
    // the top down: first "/a", then "/a/b" found inside it. If the node itself was closed there
    // is nothing to walk.
    for (TTreeNode* n = node->GetFirstChild(); n && n->HasAsParent(node); n = n->GetNext())
        if (std::find(open.begin(), open.end(), NodeFolder(n)->PathName()) != open.end()) n->Expand();
    if (!Selected() && !selected.empty()) {
        // The selection went with the old children: the node itself, or the same folder again.
        TTreeNode* again = node;
        for (TTreeNode* n = node->GetFirstChild(); n && n->HasAsParent(node); n = n->GetNext())
            if (NodeFolder(n)->PathName() == selected) again = n;
        SetSelected(again);
    }
    // The view starts with the row it started with before.
    if (top.empty()) return;
    // The whole tree is searched, since the top row may lie outside the refreshed branch. If its
    // folder is gone, the scroll position is left alone.
    for (TTreeNode* n = Items().GetFirstNode(); n; n = n->GetNext())
        if (TxShellFolder* f = NodeFolder(n); f && f->PathName() == top) {
            SetTopItem(n);
            return;
        }
}

void TxCustomShellTreeView::RefreshSelected() {
    // A selected folder removed from disk goes from the tree: its nearest existing ancestor is read again.
    TTreeNode* node = Selected();
    // With "/home/ann/a/b" selected and "a" removed, the walk passes b and a and stops at ann,
    // which is read again. It also stops at the top node and at an item outside the file system,
    // whose path cannot be checked.
    while (node && node->Parent() && NodeFolder(node)->Item().IsFileSystem() &&
           !platform::shell::ItemFromPath(NodeFolder(node)->PathName()))
        node = node->Parent();
    if (node) RefreshNode(node);
}

bool TxCustomShellTreeView::LabelEdited(TTreeNode* node, const std::string& text) {
    TxShellFolder* folder = NodeFolder(node);
    // A refused rename answers false, and the old label stays.
    if (!folder || !folder->Rename(text)) return false;
    if (TTreeNode* parent = node->Parent()) {
        // The parent read again puts the renamed folder in its place among
        // its siblings; the node itself goes, so the text is not set on it.
        const bool selected = Selected() == node;
        // Copied now, after Rename gave the folder its new path and before RefreshNode deletes the
        // node together with this folder.
        const std::string renamed = folder->PathName();
        node->SetText(text);
        RefreshNode(parent);
        for (TTreeNode* n = parent->GetFirstChild(); n && selected; n = n->GetNextSibling())
            if (NodeFolder(n)->PathName() == renamed) SetSelected(n);
        return false;
    }
    // Only the top node gets here, having no parent to read again; it survives, so its look can be
    // renewed in place.
    SetNodeLook(node);
    node->DeleteChildren();  // the children's paths went with the old name
    node->SetHasChildren(folder->HasSubFolders());
    return true;
}

void TxCustomShellTreeView::SetAutoRefresh(bool value) {
    autoRefresh_ = value;
    if (ComponentState().Contains(TComponentStateItem::csLoading) || Designing(*this)) return;
    // An earlier notifier is dropped even when the value is true again, so there is never more
    // than one.
    delete notifier_;
    notifier_ = nullptr;
    if (!value) return;
    notifier_ = new TxShellChangeNotifier(this);
    notifier_->SetWatchSubTree(false);
    // Watches the selected folder, else the root; with neither the path is empty, and WatchFolder
    // ignores it.
    WatchFolder(SelectedFolder() ? SelectedPath() : rootFolder_ ? rootFolder_->PathName() : std::string());
    notifier_->SetOnChange([this] { PostRefresh(); });
}

void TxCustomShellTreeView::WatchFolder(const std::string& path) {
    // Only absolute paths can be watched; for another name the notifier keeps the folder it had.
    if (notifier_ && !path.empty() && path.front() == '/') notifier_->SetRoot(path);
}

void TxCustomShellTreeView::SetUseShellImages(bool value) {
    TCustomImageList* system = &TxShellImages::List(platform::shell::kSmallIconSize);
    const bool ownList = Images() && Images() != system;
    // Nodes that exist are not gone over again: their icon indexes are set in SetNodeLook, which
    // reads this flag.
    useShellImages_ = value;
    // Switched off, the system list goes; a list of the user's own stays.
    SendImageList(ownList ? Images() : value ? system : nullptr);
}

TCustomImageList* TxCustomShellTreeView::OwnImages() const {
    if (Images()) return Images();
    return useShellImages_ ? &TxShellImages::List(platform::shell::kSmallIconSize) : nullptr;
}

platform::LRESULT TxCustomShellTreeView::SendImageList(TCustomImageList* list) {
    // Perform comes back through Dispatch, which replaces foreign lists by calling this method;
    // the flag lets the tree's own message through, and without it the two would call each other
    // without end.
    settingImages_ = true;
    ScopeExit done([this] { settingImages_ = false; });
    return Perform(platform::TVM_SETIMAGELIST, platform::TVSIL_NORMAL, reinterpret_cast<platform::LPARAM>(list));
}

void TxCustomShellTreeView::Dispatch(TMessage& message) {
    if (message.Msg == platform::TVM_SETIMAGELIST && !settingImages_ && message.WParam == platform::TVSIL_NORMAL) {
        // The tree keeps its own list: one sent from outside is replaced by it.
        message.Result = SendImageList(OwnImages());
        return;
    }
    if (message.Msg == RefreshMessage) {
        RefreshSelected();
        return;
    }
    // An animation shows its own picture of the frame until it ends.
    if (message.Msg == platform::WM_NCPAINT && PaintingHeld()) return;
    if (message.Msg == platform::WM_CONTEXTMENU && AutoContextMenus && (!PopupMenu() || !PopupMenu()->AutoPopup) &&
        Selected()) {
        TPoint at{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
        // From the keyboard the menu opens at the selected node.
        at = at.X == -1 && at.Y == -1 ? TPoint{DisplayRect(Selected(), true).Left, DisplayRect(Selected(), true).Bottom}
                                      : ScreenToClient(at);
        // When no menu was shown the message goes on to the base class.
        if (ShowShellContextMenu(*this, *this, SelectedFolder(), at)) return;
    }
    TSkTreeView::Dispatch(message);
}

void TxCustomShellTreeView::Changed(TTreeNode* node) {
    // The watch follows the selection, and so do the linked views.
    if (TxShellFolder* folder = NodeFolder(node)) {
        WatchFolder(folder->PathName());
        if (!linkUpdating_ && (comboBox_ || listView_)) {
            // The linked views show folders, so for a selected file they are given the folder that
            // holds it.
            if (!folder->IsFolder() && folder->Parent()) folder = folder->Parent();
            // Raised while the views are told: if they answer by calling ShowPath, it returns at
            // once.
            linkUpdating_ = true;
            ScopeExit done([this] { linkUpdating_ = false; });
            if (comboBox_) comboBox_->ShowPath(folder->PathName());
            if (listView_) listView_->ShowPath(folder->PathName());
        }
    }
    TSkTreeView::Changed(node);
}

void TxCustomShellTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A right click selects what it is on, so that its commands are offered.
    if (button == TMouseButton::mbRight && RightClickSelect)
        if (TTreeNode* node = GetNodeAt(x, y)) SetSelected(node);
    TSkTreeView::MouseDown(button, shift, x, y);
}

bool TxCustomShellTreeView::DoKeyDown(platform::WORD& key, TShiftState shift) {
    // Left to the base class while a label is being edited, so that the key reaches the editing.
    if (key == platform::VK_RETURN && shift.Contains(TShiftStateItem::ssAlt) && Selected() && !IsEditing()) {
        RunShellVerb(*this, "properties");
        return true;
    }
    return TSkTreeView::DoKeyDown(key, shift);
}

void TxCustomShellTreeView::ExecuteVerb(const std::string& Verb, bool& Handled) {
    TTreeNode* node = Selected();
    TxShellFolder* folder = NodeFolder(node);
    if (!folder) return;
    if (::strcasecmp(Verb.c_str(), "rename") == 0) {
        EditText(node);
        Handled = true;
    } else if (::strcasecmp(Verb.c_str(), "open") == 0) {
        // On an item that is no folder CanExpand refuses and nothing opens, yet the verb still
        // counts as handled.
        node->Expand();
        Handled = true;
    } else {
        RunSharedShellVerb(*folder, Verb, Handled);
    }
}

void TxCustomShellTreeView::VerbCompleted(const std::string& Verb, bool Succeeded) {
    TTreeNode* node = Selected();
    if (!Succeeded || !node) return;
    if (::strcasecmp(Verb.c_str(), "delete") == 0) {
        // Gone from disk: the node goes, and its parent takes the selection.
        if (platform::shell::ItemFromPath(NodeFolder(node)->PathName())) return;
        // Fetched before the delete, after which the node can no longer be asked. With its last
        // child gone the parent loses its expand button.
        TTreeNode* parent = node->Parent();
        node->Delete();
        if (parent) {
            parent->SetHasChildren(parent->Count() > 0);
            SetSelected(parent);
        }
    } else if (::strcasecmp(Verb.c_str(), "paste") == 0) {
        RefreshNode(node);
    }
}
