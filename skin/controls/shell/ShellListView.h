#pragma once
// The shell list view: the contents of one folder in a skinned list view,
// with the system icons, and in report view the columns "Name", "Size",
// "Type" and "Modified" (a file-system folder's find-data details; other
// folders show names only). Sorted puts folders first, then by name;
// unsorted, rows keep the folder's own order. Typing a name's first letters
// selects the next row that begins with them. With AutoNavigate, a double
// click or Enter opens a folder in the list and any other item by its type
// through the desktop's opener, Alt+Enter shows the item's properties,
// Backspace goes up and F5 reads the folder again; a label edit renames the
// item, and a refused rename keeps the old caption and says why. Files are
// filtered by Mask; the linked shell tree view and combo box follow the
// folder shown, and with AutoRefresh a change on disk reads it again.

#include "skin/controls/lists/SkListView.h"
#include "skin/controls/shell/ShellChangeNotifier.h"
#include "skin/controls/shell/ShellFolder.h"
#include "skin/controls/shell/ShellTreeView.h"

#include <memory>
#include <string>
#include <vector>

class TxCustomShellComboBox;

class TxCustomShellListView : public TSkCustomListView, public IacShellVerbSink {
    DECLARE_CLASS_INFO
public:
    // Posted by the change notifier: the folder is read again.
    static constexpr platform::UINT RefreshMessage = platform::WM_USER + 1;

    explicit TxCustomShellListView(TComponent* owner);
    ~TxCustomShellListView() override;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    TxShellObjectTypes ObjectTypes() const { return objectTypes_; }
    void SetObjectTypes(TxShellObjectTypes value);
    // File masks separated by ";" ("*.log;*.cfg"); empty lists every file.
    std::string Mask;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TxShowExtension ShowExt = TxShowExtension::seSystem;
    bool AutoNavigate = true;
    // A right click on a row shows its commands (unless a popup menu of the list's own does).
    bool AutoContextMenus = true;
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value);
    TxAddFolderEvent OnAddFolder;

    TxCustomShellTreeView* ShellTreeView() const { return treeView_; }
    void SetShellTreeView(TxCustomShellTreeView* view);
    TxCustomShellComboBox* ShellComboBox() const { return comboBox_; }
    void SetShellComboBox(TxCustomShellComboBox* box);
    // The back links the tree and the combo box keep.
    void LinkTreeView(TxCustomShellTreeView* view) { treeView_ = view; }
    void LinkComboBox(TxCustomShellComboBox* box) { comboBox_ = box; }

    // The folder shown, none before the window is made.
    TxShellFolder* RootFolder() const { return rootFolder_.get(); }
    // The folder of each row, in row order.
    TxShellFolder* RowFolder(int row) const;
    TxShellFolder* SelectedFolder() const;
    // Shows another folder (by parsing name); nothing when it is shown already or cannot be read.
    void OpenPath(const std::string& path);
    // As OpenPath, for the linked views: ignored while this view tells them.
    void ShowPath(const std::string& path);
    void GoUp();
    // Reads the folder again, keeping the selected row by name.
    void Refresh();
    // Label editing of the selected row.
    void StartEdit();
    // Incremental search: from row `start` on, wrapping to row 0 when
    // `wrap`, the first row whose caption begins with `text` in either
    // case; -1 when none.
    int OwnerDataFind(const std::string& text, int start, bool wrap) const;
    // "open" opens the selected folder, "rename" edits its caption, "delete"
    // moves its item into the trash once the user agrees, "paste" copies the
    // clipboard's files into a selected folder, "properties" (also Alt+Enter)
    // shows the item's properties; deleting and pasting read the list again.
    void ExecuteVerb(const std::string& Verb, bool& Handled) override;
    void VerbCompleted(const std::string& Verb, bool Succeeded) override;

    void SetViewStyle(TViewStyle value) override;
    void HookCustomDraw(bool on) override;
    void Loaded() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateHandle() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Change(TListItem* item, TItemChange change) override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    // A typed character extends the text searched for, or starts it again after a pause.
    bool DoKeyPress(char32_t& key) override;
    void DblClick() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    virtual void LoadFolderItems();

private:
    void Populate();
    void BuildColumns();
    void AddRow(TxShellFolder* folder);
    void SortFolders();
    void OpenFolder(const TxShellFolder& folder);
    // A folder opens in the list; any other item opens by its type.
    void OpenOrRun(const TxShellFolder& item);

    std::string root_ = "rfDesktop";
    std::string oldRoot_;
    std::unique_ptr<TxShellFolder> rootFolder_;
    std::vector<std::unique_ptr<TxShellFolder>> folders_;  // one per row
    TxShellObjectTypes objectTypes_{TxShellObjectType::otFolders, TxShellObjectType::otNonFolders};
    bool autoRefresh_ = false;
    bool sorted_ = true;
    std::u32string typed_;  // the incremental search's text
    std::uint64_t lastTypedMs_ = 0;
    bool linkUpdating_ = false;
    bool rootChanging_ = false;
    TxShellChangeNotifier* notifier_ = nullptr;  // owned as a component
    TxCustomShellTreeView* treeView_ = nullptr;
    TxCustomShellComboBox* comboBox_ = nullptr;
};

class TSkShellListView : public TxCustomShellListView {
    DECLARE_CLASS_INFO
public:
    using TxCustomShellListView::TxCustomShellListView;
};
