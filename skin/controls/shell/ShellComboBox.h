#pragma once
// The shell combo box: a skinned drop-down list of the root folder, its
// children (under the desktop also the computer's volumes) and the chain of
// folders down to the one shown, each with its system icon and indented by
// its level. Choosing an item moves the linked shell tree view and shell
// list view to that folder; they move the box in turn. The user cannot type.

#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/shell/ShellFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TxCustomShellTreeView;
class TxCustomShellListView;

using TxGetItemImageEvent = std::function<void(TObject* Sender, int Index, int& ImageIndex)>;

class TxCustomShellComboBox : public TSkCustomComboBox {
    DECLARE_CLASS_INFO
public:
    // Pixels an item of the list moves right per level.
    static constexpr int LevelIndent = 10;

    explicit TxCustomShellComboBox(TComponent* owner);
    ~TxCustomShellComboBox() override;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    TxShellObjectTypes ObjectTypes() const { return objectTypes_; }
    virtual void SetObjectTypes(TxShellObjectTypes value);
    bool UseShellImages() const { return useShellImages_; }
    void SetUseShellImages(bool value);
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
    // is shown already; the linked views are not told.
    void ShowPath(const std::string& path);
    // The list afresh: the root and its children.
    void LoadRoot();

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateWnd() override;
    // The children added after the root item.
    virtual void FillItems();

private:
    void ClearItems();
    void RootChanged();
    void InsertFolder(int index, std::unique_ptr<TxShellFolder> folder);
    // The children of the item at `index`, inserted after it; raises when the folder cannot be read.
    void AddChildren(int index);
    // The list rebuilt for a folder: its missing ancestors and itself inserted under the deepest one shown.
    void SelectPath(const std::string& path);
    int IconOf(int index) const;
    void DrawShellItem(int index, const TRect& rect, TOwnerDrawState state);
    // The user's choice told to the linked views.
    void UserChose();

    std::string root_ = "rfDesktop";
    std::string oldRoot_;
    std::unique_ptr<TxShellFolder> rootFolder_;
    std::vector<std::unique_ptr<TxShellFolder>> folders_;  // one per item, in item order
    std::vector<int> images_;                              // each item's image, -1 none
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
