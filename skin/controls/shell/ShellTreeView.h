#pragma once
// The shell tree view: the folders below a root as a skinned tree, each
// node's Data its TxShellFolder (owned by the node). Nodes are filled when
// they first open; opening an item never runs it. Paths are selected by
// opening the way down to them; a label edit renames the item, and a
// refused rename keeps the old label and says why. With AutoRefresh a
// change on disk in the selected folder refreshes its node. A shared folder
// shows the list's first overlay image over its icon, a link the second;
// an image list sent from outside (TVM_SETIMAGELIST) is replaced by the tree's own.

#include "skin/controls/shell/ShellChangeNotifier.h"
#include "skin/controls/shell/ShellContextMenu.h"
#include "skin/controls/shell/ShellFolder.h"
#include "skin/controls/trees/SkTreeView.h"

#include <functional>
#include <memory>
#include <string>

class TxCustomShellComboBox;
class TxCustomShellListView;

using TxAddFolderEvent = std::function<void(TObject* Sender, TxShellFolder* AFolder, bool& CanAdd)>;

class TxCustomShellTreeView : public TSkTreeView, public IacShellVerbSink {
    DECLARE_CLASS_INFO
public:
    // Posted by the change notifier: the selected node is refreshed.
    static constexpr platform::UINT RefreshMessage = platform::WM_USER + 1;

    explicit TxCustomShellTreeView(TComponent* owner);
    ~TxCustomShellTreeView() override;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    TxShellObjectTypes ObjectTypes() const { return objectTypes_; }
    virtual void SetObjectTypes(TxShellObjectTypes value);
    TxShowExtension ShowExt = TxShowExtension::seSystem;
    // Node icons from the small system list, which the tree takes when it has no list of its own.
    bool UseShellImages() const { return useShellImages_; }
    void SetUseShellImages(bool value);
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value);
    TxAddFolderEvent OnAddFolder;
    // A right click shows the selected item's commands (unless a popup menu of the tree's own does).
    bool AutoContextMenus = true;
    // A right click first selects the node it is on.
    bool RightClickSelect = true;

    // "open" opens the selected node, "rename" edits its label, "delete"
    // moves its item into the trash once the user agrees and removes the
    // node, "paste" copies the clipboard's files into it and reads it
    // again, "properties" (also Alt+Enter) shows the item's properties.
    void ExecuteVerb(const std::string& Verb, bool& Handled) override;
    void VerbCompleted(const std::string& Verb, bool Succeeded) override;

    // The linked views: each gets the tree's Root and follows its selection.
    TxCustomShellComboBox* ShellComboBox() const { return comboBox_; }
    void SetShellComboBox(TxCustomShellComboBox* box);
    TxCustomShellListView* ShellListView() const { return listView_; }
    void SetShellListView(TxCustomShellListView* view);
    // Selects a folder (by parsing name) for a linked view, quietly: a
    // folder outside the tree leaves the selection as it is.
    void ShowPath(const std::string& path);

    TxShellFolder* SelectedFolder() const;
    std::string SelectedPath() const;
    static TxShellFolder* NodeFolder(const TTreeNode* node) { return node ? static_cast<TxShellFolder*>(node->Data) : nullptr; }
    // The folder of the node at that place in the whole tree.
    TxShellFolder* NodeFolder(int absoluteIndex) { return NodeFolder(Items().Item(absoluteIndex)); }
    // The selected node read again once the message arrives; the change
    // notifier calls it from its thread.
    void PostRefresh();
    // The tree emptied and its root folder freed; the system image list,
    // when the tree shows it, let go until the next node takes it again.
    virtual void ResetTree();
    // Opens the way down to a folder and selects it; raises an Exception
    // ("Не удалось открыть папку ...") when it is not below the root.
    void SelectPath(const std::string& path);
    // Reads the node's children again, keeping what was open and the selection.
    void RefreshNode(TTreeNode* node);
    void RefreshSelected();
    // Builds the tree from Root: falls back to the previous root with an
    // error box when Root cannot be read, raises when neither can.
    void LoadRoot();

    void Loaded() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateHandle() override;
    bool CanExpand(TTreeNode* node) override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    void NodeDeleting(TTreeNode* node) override;
    bool LabelEdited(TTreeNode* node, const std::string& text) override;
    void Changed(TTreeNode* node) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ClearItems();
    void FillNode(TTreeNode* node);
    TTreeNode* MakeChildNode(TTreeNode* parent, platform::shell::ShellItem item);
    void SetNodeLook(TTreeNode* node);
    // The child of `node` on the way to `path`, filling `node` first.
    TTreeNode* ChildTowards(TTreeNode* node, const std::string& path);
    void WatchFolder(const std::string& path);
    // The list the window shows: Images, else the system's with UseShellImages.
    TCustomImageList* OwnImages() const;
    // Gives the window a list through TVM_SETIMAGELIST; answers the old one.
    platform::LRESULT SendImageList(TCustomImageList* list);

    std::string root_ = "rfDesktop";
    std::string oldRoot_;
    TxShellObjectTypes objectTypes_{TxShellObjectType::otFolders};
    std::unique_ptr<TxShellFolder> rootFolder_;
    bool autoRefresh_ = false;
    bool useShellImages_ = true;
    bool settingImages_ = false;  // the tree is sending its own list
    bool loadingRoot_ = false;
    bool windowMade_ = false;  // a later window is the window made again
    TxShellChangeNotifier* notifier_ = nullptr;  // owned as a component
    bool linkUpdating_ = false;  // the tree tells its linked views, which do not tell it back
    TxCustomShellComboBox* comboBox_ = nullptr;
    TxCustomShellListView* listView_ = nullptr;
};

class TSkShellTreeView : public TxCustomShellTreeView {
    DECLARE_CLASS_INFO
public:
    using TxCustomShellTreeView::TxCustomShellTreeView;
};
