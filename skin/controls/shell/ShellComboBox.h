#pragma once
// The shell combo box: a skinned extended drop-down list of the root
// folder, its children (under the desktop also the computer's volumes) and
// the chain of folders down to the one shown, each item with its system
// icon and indented by its level, as the extended box draws its items.
// Choosing an item moves the linked shell tree view and shell list view to
// that folder once the list has closed; they move the box in turn. The user
// cannot type.

#include "skin/controls/comboex/SkComboBoxEx.h"
#include "skin/controls/shell/ShellFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TxCustomShellTreeView;
class TxCustomShellListView;

using TxGetItemImageEvent = std::function<void(TObject* Sender, int Index, int& ImageIndex)>;

class TxCustomShellComboBox : public TSkCustomComboBoxEx {
    DECLARE_CLASS_INFO
public:
    explicit TxCustomShellComboBox(TComponent* owner);
    ~TxCustomShellComboBox() override;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    TxShellObjectTypes ObjectTypes() const { return objectTypes_; }
    virtual void SetObjectTypes(TxShellObjectTypes value);
    // Item images from the system's small icons; the shared list becomes
    // Images while no list of the box's own is set.
    bool UseShellImages() const { return useShellImages_; }
    void SetUseShellImages(bool value);
    // May change the image of a child its folder's listing adds (not the
    // root's, nor the chain down to a folder shown).
    TxGetItemImageEvent OnGetItemImage;

    // The linked views; set through the views' own links.
    TxCustomShellTreeView* ShellTreeView() const { return treeView_; }
    TxCustomShellListView* ShellListView() const { return listView_; }
    void LinkTreeView(TxCustomShellTreeView* view) { treeView_ = view; }
    void LinkListView(TxCustomShellListView* view) { listView_ = view; }

    // The folder of an item; an index past the end gives the last item's.
    TxShellFolder* ItemFolder(int index) const;
    // The highest item showing the item of that parsing name, -1 when none.
    int IndexOfPath(const std::string& path) const;
    // Shows a folder (by parsing name) with the chain down to it, unless it
    // is shown already; the linked views are not told, OnChange is.
    void ShowPath(const std::string& path);
    // The list afresh: the root and its children.
    void LoadRoot();

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateWnd() override;
    // The items go with the window; a new window reads the root afresh.
    void DestroyWnd() override;
    // The children added after the root item.
    virtual void FillItems();

private:
    void ClearFolders();
    void RootChanged();
    // `listedChild`: added by its folder's listing, so OnGetItemImage is asked for its image.
    void InsertFolder(int index, std::unique_ptr<TxShellFolder> folder, bool listedChild = false);
    // The children of the item at `index`, inserted after it; raises when the folder cannot be read.
    void AddChildren(int index);
    // The list rebuilt for a folder: its missing ancestors and itself inserted under the deepest one shown.
    void SelectPath(const std::string& path);
    // The user's choice told to the linked views.
    void UserChose();

    std::string root_ = "rfDesktop";
    std::string oldRoot_;
    std::unique_ptr<TxShellFolder> rootFolder_;
    std::vector<std::unique_ptr<TxShellFolder>> folders_;  // one per item, in item order
    TxShellObjectTypes objectTypes_{TxShellObjectType::otFolders};
    bool useShellImages_ = true;
    bool linkUpdating_ = false;
    std::string toldPath_;  // what the linked views were last told
    TxCustomShellTreeView* treeView_ = nullptr;
    TxCustomShellListView* listView_ = nullptr;
};

class TSkShellComboBox : public TxCustomShellComboBox {
    DECLARE_CLASS_INFO
public:
    using TxCustomShellComboBox::TxCustomShellComboBox;
};
