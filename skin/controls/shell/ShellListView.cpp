/*
 * Shows one folder's contents as rows and lets the user move between folders, search, rename and
 * run commands. SetRoot, OpenPath and the first CreateHandle put a new folder into rootFolder_ and
 * call Populate, which informs the linked tree and combo box, loads the rows and rebuilds the
 * columns in report view. Rows carry raw pointers into folders_, so both are cleared and filled
 * together, and a row's index is its folder's index. linkUpdating_ keeps the linked views from
 * starting another load through OpenPath while one runs. Changes on disk arrive as a posted
 * RefreshMessage, which ends in Refresh.
 */
#include "skin/controls/shell/ShellListView.h"

#include "skin/forms/wrappers/EditWnd.h"

#include "skin/controls/shell/ShellComboBox.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellItemCommands.h"
#include "skin/controls/shell/ShellMask.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/system/FilePaths.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/Clock.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/WindowMessages.h"
#include "ui/menus/PopupMenu.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/MeasureCanvas.h"

#include "ui/core/TextCase.h"

#include <algorithm>
#include <strings.h>

namespace {

// One report column. The order of the table counts: entry 0 is the row's caption, and a later
// entry n is filled from the folder's Details(n), so four entries make AddRow ask for details 1 to
// 3.
struct ShellListColumn {
    const char* caption;
    int characters;  // the width in widths of "X"
    TAlignment alignment;
};
// Plain file-system folders give these details.
constexpr ShellListColumn kShellListColumns[] = {
    {"Name", 25, TAlignment::taLeftJustify},
    {"Size", 10, TAlignment::taRightJustify},
    {"Type", 10, TAlignment::taLeftJustify},
    {"Modified", 14, TAlignment::taLeftJustify},
};
constexpr platform::WORD kShellListRefreshKey = 0x74;  // F5
// The details beside the name: size, type and time.
constexpr int kShellListDetailCount = static_cast<int>(std::size(kShellListColumns)) - 1;
// A pause this long between two typed characters starts a new search.
constexpr std::uint64_t kShellListTypeAheadPauseMs = 1000;

}  // namespace

const TClassInfo& TxCustomShellListView::StaticClass() {
    static const TClassInfo info =
        TPublished<TxCustomShellListView>("TxCustomShellListView", TSkCustomListView::StaticClass()).Build();
    return info;
}

const TClassInfo& TSkShellListView::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkShellListView>("TSkShellListView", TxCustomShellListView::StaticClass())
            .String("Root", &TSkShellListView::Root, &TSkShellListView::SetRoot)
            .Boolean("AutoRefresh", &TSkShellListView::AutoRefresh, &TSkShellListView::SetAutoRefresh, false)
            .Build();
    return info;
}

TxCustomShellListView::TxCustomShellListView(TComponent* owner) : TSkCustomListView(owner) {
    HideSelection = false;
    SetSmallImages(&TxShellImages::List(platform::shell::kSmallIconSize));
    SetLargeImages(&TxShellImages::List(platform::shell::kLargeIconSize));
}

// The notifier goes first, so that no change reaches a half-destroyed list. The rows are cleared
// while folders_ still lives: this class's members are destroyed before its base, and the rows'
// Data points into them.
TxCustomShellListView::~TxCustomShellListView() {
    delete notifier_;
    notifier_ = nullptr;
    Items().Clear();
}

void TxCustomShellListView::HookCustomDraw(bool) {
    // The rows keep the list's own drawing, icons and all.
}

TxShellFolder* TxCustomShellListView::RowFolder(int row) const {
    return row >= 0 && row < static_cast<int>(folders_.size()) ? folders_[static_cast<std::size_t>(row)].get()
                                                                 : nullptr;
}

TxShellFolder* TxCustomShellListView::SelectedFolder() const {
    return Selected() ? static_cast<TxShellFolder*>(Selected()->Data) : nullptr;
}

// root_ is the property's text and rootFolder_ the folder on show; OpenPath moves the second and
// leaves the first. rootChanging_ makes Populate hand the linked views the new root instead of a
// path. A linked view that answers with the same root is stopped by the first test.
void TxCustomShellListView::SetRoot(const std::string& value) {
    if (value == root_) return;  // "logs" and "Logs" are two folders here
    oldRoot_ = root_;
    root_ = value;
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, ResolveShellRoot(root_, oldRoot_));
    rootChanging_ = true;
    if (root_ != oldRoot_) Populate();
}

void TxCustomShellListView::SetObjectTypes(TxShellObjectTypes value) {
    objectTypes_ = value;
    if (rootFolder_) LoadFolderItems();
}

void TxCustomShellListView::SetSorted(bool value) {
    if (value == sorted_) return;
    sorted_ = value;
    // Switching sorting off needs a fresh read too: SortFolders rearranges folders_ in place, and
    // the folder's own order is kept nowhere else.
    if (rootFolder_) LoadFolderItems();
}

void TxCustomShellListView::SetShellTreeView(TxCustomShellTreeView* view) {
    if (view == treeView_) return;
    if (treeView_) treeView_->SetShellListView(nullptr);
    // Set before the tree is told, so that a call back into this setter with the same tree ends at
    // the first test.
    treeView_ = view;
    if (view) view->SetShellListView(this);
}

void TxCustomShellListView::SetShellComboBox(TxCustomShellComboBox* box) {
    if (box == comboBox_) return;
    if (comboBox_) comboBox_->LinkListView(nullptr);
    comboBox_ = box;
    if (!box) return;
    box->LinkListView(this);
    box->SetRoot(root_);
    FreeNotification(box);
}

void TxCustomShellListView::Notification(TComponent* component, TOperation operation) {
    TSkCustomListView::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == treeView_) treeView_ = nullptr;
    if (component == comboBox_) comboBox_ = nullptr;
}

// A path that yields no item leaves the folder on show as it was, because rootFolder_ is replaced
// after the lookup. The path already on show ends the call early, so reading it again takes
// Refresh.
void TxCustomShellListView::OpenPath(const std::string& path) {
    if (linkUpdating_ || (rootFolder_ && rootFolder_->PathName() == path)) return;
    auto item = ShellItemFromRoot(path);
    if (!item) return;
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, *item);
    rootChanging_ = false;
    Populate();
}

void TxCustomShellListView::ShowPath(const std::string& path) {
    if (!linkUpdating_ && (!rootFolder_ || rootFolder_->PathName() != path)) OpenPath(path);
}

void TxCustomShellListView::GoUp() {
    if (!rootFolder_) return;
    // The item lives in rootFolder_, which OpenPath replaces, so the parent's path is worked out
    // before that call. From /usr/share the way up is /usr, then /, the computer and the desktop
    // key; other folders outside the file system stay put.
    const platform::shell::ShellItem& item = rootFolder_->Item();
    if (item.kind == platform::shell::ShellItemKind::Computer) return OpenPath(platform::shell::kDesktopKey);
    if (!item.IsFileSystem()) return;
    // Above the file system's root lies the computer.
    auto parent = platform::ParentPath(item.path);
    OpenPath(parent ? *parent : platform::shell::kComputerKey);
}

void TxCustomShellListView::Refresh() {
    if (!rootFolder_) return;
    const std::string selected = SelectedFolder() ? SelectedFolder()->PathName() : std::string();
    ClearSelection();
    const std::string path = rootFolder_->PathName();
    // Without this reset OpenPath would find the path already on show and return without reading.
    // The path and the selected name were copied out above because the reload destroys the folders
    // they come from.
    rootFolder_.reset();
    OpenPath(path);
    if (!rootFolder_) {
        // The folder itself went: its nearest existing parent is shown.
        for (auto parent = platform::ParentPath(path); parent && !rootFolder_; parent = platform::ParentPath(*parent))
            OpenPath(*parent);
        return;
    }
    for (int row = 0; row < static_cast<int>(folders_.size()); ++row)
        if (RowFolder(row)->PathName() == selected) SetSelected(Items().Item(row));
}

void TxCustomShellListView::StartEdit() { EditCaption(Selected()); }

// Stores the setting even when no watcher can be made yet; Loaded and Populate apply it again
// later. Otherwise the old watcher is dropped and a new one made for the folder now on show, as a
// watcher is tied to one path.
void TxCustomShellListView::SetAutoRefresh(bool value) {
    autoRefresh_ = value;
    if (ComponentState().Contains(TComponentStateItem::csLoading) || Designing(*this) || !rootFolder_) return;
    delete notifier_;
    notifier_ = nullptr;
    if (!value || !rootFolder_->Item().IsFileSystem()) return;
    notifier_ = new TxShellChangeNotifier(this);
    notifier_->SetWatchSubTree(false);
    notifier_->SetRoot(rootFolder_->PathName());
    // Posted, so the notifier is never freed while it hands a change over.
    notifier_->SetOnChange([this] {
        if (HandleAllocated()) platform::PostMessage(Handle(), RefreshMessage, 0, 0);
    });
}

void TxCustomShellListView::Populate() {
    if (linkUpdating_ || ComponentState().Contains(TComponentStateItem::csLoading) || !rootFolder_) return;
    linkUpdating_ = true;
    // SetAutoRefresh overwrites autoRefresh_, so the setting is saved before the watcher is
    // stopped. The scope exit puts it back, which makes a watcher for the new folder, and releases
    // linkUpdating_ last.
    const bool watching = autoRefresh_;
    ScopeExit done([this, watching] {
        SetAutoRefresh(watching);
        linkUpdating_ = false;
    });
    SetAutoRefresh(false);
    if (rootChanging_) {
        if (treeView_) treeView_->SetRoot(root_);
        if (comboBox_) comboBox_->SetRoot(root_);
    } else {
        if (treeView_) treeView_->ShowPath(rootFolder_->PathName());
        if (comboBox_) comboBox_->ShowPath(rootFolder_->PathName());
    }
    rootChanging_ = false;
    LoadFolderItems();
    if (ViewStyle() == TViewStyle::vsReport) BuildColumns();
}

void TxCustomShellListView::LoadFolderItems() {
    // The skin paints nothing until the rows are in; the pointer shows the wait.
    SkinData()->BeginSkinUpdate();
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    ScopeExit done([this, cursor] {
        Screen->SetCursor(cursor);
        SkinData()->EndSkinUpdate(false);
    });
    // Rows go before their folders, so that no row is left with a Data pointer to a destroyed
    // folder.
    Items().Clear();
    folders_.clear();
    std::vector<platform::shell::ShellItem> items;
    // A folder that cannot be read shows empty.
    if (!rootFolder_ || !platform::shell::EnumerateFolder(rootFolder_->Item(), ShellObjectFlags(objectTypes_), items))
        return;
    for (auto& item : items) {
        auto folder = std::make_unique<TxShellFolder>(rootFolder_.get(), std::move(item));
        // The mask tests files, not folders, and with the extension shown even where ShowExt hides
        // it, so "*.log" still finds a file captioned without its ending. Mask is a plain field: a
        // new value counts from the next load.
        bool listed = folder->IsFolder() || Mask.empty() ||
                      ShellMaskMatches(Mask, folder->DisplayName(TxShowExtension::seShow));
        // The handler is also called for items the mask turned down. An item not listed is
        // destroyed at the end of this pass, so its pointer must not be kept.
        if (OnAddFolder) OnAddFolder(this, folder.get(), listed);
        if (listed) folders_.push_back(std::move(folder));
    }
    // Sorting comes before the rows are added, since RowFolder and Refresh take folders_[n] as the
    // folder of row n.
    if (sorted_ && rootFolder_->Item().IsFileSystem()) SortFolders();
    for (const auto& folder : folders_) AddRow(folder.get());
}

void TxCustomShellListView::SortFolders() {
    // The shell's order puts folders first already.
    std::stable_sort(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) {
        return platform::shell::CompareItems(a->Item(), b->Item()) < 0;
    });
}

void TxCustomShellListView::AddRow(TxShellFolder* folder) {
    TListItem* row = Items().Add();
    row->SetCaption(folder->DisplayName(ShowExt));
    row->Data = folder;
    row->ImageIndex = folder->ImageIndex(false);
    TxShellImages::Ensure(TxShellImages::List(platform::shell::kSmallIconSize), platform::shell::kSmallIconSize,
                          row->ImageIndex);
    TxShellImages::Ensure(TxShellImages::List(platform::shell::kLargeIconSize), platform::shell::kLargeIconSize,
                          row->ImageIndex);
    if (!rootFolder_->Item().IsFileSystem()) return;  // names only
    // Should an Exception come after one detail was added, two empty ones follow, so the row still
    // has three.
    try {
        folder->LoadColumnDetails(*rootFolder_, HandleAllocated() ? Handle() : nullptr, kShellListDetailCount);
        for (int column = 1; column <= kShellListDetailCount; ++column) row->SubItems().Add(folder->Details(column));
    } catch (const Exception&) {
        // An item gone since the folder was read shows empty details.
        while (row->SubItems().Count() < kShellListDetailCount) row->SubItems().Add(std::string());
    }
}

// With three rows, start 2 and wrap set, the rows are visited in the order 2, 0, 1; without wrap
// the search ends after row 2. A start out of range is clamped, and an empty text matches the
// starting row.
int TxCustomShellListView::OwnerDataFind(const std::string& text, int start, bool wrap) const {
    const int count = static_cast<int>(folders_.size());
    if (count == 0) return -1;
    const std::string wanted = AnsiUpperCase(text);
    start = std::clamp(start, 0, count - 1);
    for (int row = start, visited = 0; visited < count; ++visited) {
        if (AnsiUpperCase(folders_[static_cast<std::size_t>(row)]->DisplayName(ShowExt)).starts_with(wanted)) return row;
        if (++row == count) {
            if (!wrap) return -1;
            row = 0;
        }
    }
    return -1;
}

bool TxCustomShellListView::DoKeyPress(char32_t& key) {
    if (key < U' ' || IsEditing()) return TSkCustomListView::DoKeyPress(key);
    const std::uint64_t now = platform::GetTickCount64();
    if (now - lastTypedMs_ > kShellListTypeAheadPauseMs) typed_.clear();
    lastTypedMs_ = now;
    typed_ += key;
    // One letter, or the same one again, moves on from the focused row to the next
    // that begins with it; a longer text may stay on the focused row.
    const bool repeated = std::all_of(typed_.begin(), typed_.end(), [this](char32_t c) { return c == typed_[0]; });
    const int focused = ItemFocused() ? Items().IndexOf(ItemFocused()) : -1;
    // With rows alpha, beta, bravo and beta focused by a first "b", a second "b" is searched as
    // "b" from row 2 and finds bravo. Typing "r" instead searches "br" from row 1, passes beta and
    // finds bravo too.
    const int start = repeated ? focused + 1 : std::max(focused, 0);
    const std::u32string wanted = repeated ? typed_.substr(0, 1) : typed_;
    // From the last row a repeated letter starts one past the end and must go on at row 0;
    // OwnerDataFind would clamp it back to the last row, which could match again and hold the
    // search there.
    const int found = OwnerDataFind(platform::EncodeUtf8(wanted), start >= Items().Count() ? 0 : start, true);
    if (found >= 0) {
        SetSelected(Items().Item(found));
        MakeVisible(found);
    }
    return true;
}

void TxCustomShellListView::BuildColumns() {
    Columns().Clear();
    const bool fileSystem = rootFolder_ && rootFolder_->Item().IsFileSystem();
    TMeasureCanvas measure;
    measure.SetFont(Font());
    // Widths follow the font: with an "X" 8 pixels wide, Name gets 200 and Size 80. The lower
    // bound keeps a zero measurement from giving columns of no width.
    const int unit = std::max(1, measure.TextWidth("X"));
    for (const ShellListColumn& column : kShellListColumns) {
        TListColumn* added = Columns().Add();
        added->SetCaption(column.caption);
        added->SetWidth(column.characters * unit);
        added->SetAlignment(column.alignment);
        if (!fileSystem) break;  // virtual folders have names only
    }
    // The skinned bars learn the new width of the rows at once.
    if (TxEditWnd* wrapper = EditWrapper()) wrapper->UpdateScrolls(true);
}

void TxCustomShellListView::SetViewStyle(TViewStyle value) {
    const bool toReport = value == TViewStyle::vsReport && ViewStyle() != value;
    TSkCustomListView::SetViewStyle(value);
    if (toReport && !ComponentState().Contains(TComponentStateItem::csLoading)) BuildColumns();
}

void TxCustomShellListView::Loaded() {
    TSkCustomListView::Loaded();
    SetAutoRefresh(autoRefresh_);
}

void TxCustomShellListView::CreateHandle() {
    TSkCustomListView::CreateHandle();
    // A window made again keeps the folder on show; the root is resolved here when no folder has
    // been set yet.
    if (rootFolder_) return;
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, ResolveShellRoot(root_, oldRoot_));
    rootChanging_ = true;
    Populate();
}

void TxCustomShellListView::Change(TListItem* item, TItemChange change) {
    auto* folder = item ? static_cast<TxShellFolder*>(item->Data) : nullptr;
    // A caption that differs from the folder's name is taken as a rename. Putting the caption back
    // may raise ctText again, but by then the two agree and no second rename starts. If Rename
    // throws, the caption is restored and the base's Change is not reached.
    if (change == TItemChange::ctText && folder && item->Caption() != folder->DisplayName(ShowExt)) {
        // The caption shows the item as it stands: renamed, or still under its old name.
        ScopeExit shown([item, folder, this] { item->SetCaption(folder->DisplayName(ShowExt)); });
        folder->Rename(item->Caption());
    }
    TSkCustomListView::Change(item, change);
}

// A row's own folder passed in here is destroyed by the load that follows, so callers must not
// touch it after the call.
void TxCustomShellListView::OpenFolder(const TxShellFolder& folder) {
    if (folder.IsFolder()) OpenPath(folder.PathName());
}

void TxCustomShellListView::DblClick() {
    if (AutoNavigate && SelectedFolder()) OpenOrRun(*SelectedFolder());
    TSkCustomListView::DblClick();
}

void TxCustomShellListView::OpenOrRun(const TxShellFolder& item) {
    if (item.IsFolder()) OpenFolder(item);
    else item.ExecuteDefault();
}

void TxCustomShellListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A right click selects the row it is on, so that its commands are offered.
    if (button == TMouseButton::mbRight)
        if (TListItem* row = GetItemAt(x, y)) SetSelected(row);
    TSkCustomListView::MouseDown(button, shift, x, y);
}

// While a caption is edited, Backspace and Enter go straight to the base, so that correcting a
// name does not leave the folder. Alt+Enter clears the key even with nothing selected.
bool TxCustomShellListView::DoKeyDown(platform::WORD& key, TShiftState shift) {
    // The list's own key handling (OnKeyDown) follows each of these.
    if (AutoNavigate && !IsEditing()) {
        switch (key) {
            case platform::VK_BACK: GoUp(); break;
            case platform::VK_RETURN:
                if (shift.Contains(TShiftStateItem::ssAlt)) {
                    if (SelectedFolder()) RunShellVerb(*this, "properties");
                    key = 0;  // the property sheet took it
                } else if (SelectedFolder()) {
                    OpenOrRun(*SelectedFolder());
                }
                break;
            case kShellListRefreshKey: Refresh(); break;
            default: break;
        }
    }
    return TSkCustomListView::DoKeyDown(key, shift);
}

void TxCustomShellListView::Dispatch(TMessage& message) {
    if (message.Msg == RefreshMessage) {
        Refresh();
        return;
    }
    if (message.Msg == platform::WM_CONTEXTMENU && AutoContextMenus && (!PopupMenu() || !PopupMenu()->AutoPopup) &&
        Selected()) {
        TPoint at{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
        const TRect row = CaptionRect(Items().IndexOf(Selected()));
        // The position -1, -1 marks a menu asked for from the keyboard; it opens at the lower left
        // corner of the selected caption. Other positions come in screen coordinates and are
        // converted.
        at = at.X == -1 && at.Y == -1 ? TPoint{row.Left, row.Bottom} : ScreenToClient(at);
        if (ShowShellContextMenu(*this, *this, SelectedFolder(), at)) return;
    }
    TSkCustomListView::Dispatch(message);
}

void TxCustomShellListView::ExecuteVerb(const std::string& Verb, bool& Handled) {
    TxShellFolder* folder = SelectedFolder();
    if (!folder) return;
    if (::strcasecmp(Verb.c_str(), "rename") == 0) {
        StartEdit();
        Handled = true;
    } else if (::strcasecmp(Verb.c_str(), "open") == 0) {
        // Opening a folder reads the list afresh, its rows' folders with it.
        if (folder->IsFolder()) {
            OpenFolder(*folder);
            Handled = true;
        } else {
            Handled = folder->ExecuteDefault();
        }
    } else {
        RunSharedShellVerb(*folder, Verb, Handled);
    }
}

// Refresh destroys the row folders, so the reload belongs here and not in ExecuteVerb, which is
// still working on one of them.
void TxCustomShellListView::VerbCompleted(const std::string& Verb, bool Succeeded) {
    // The list shows what deleting or pasting left on disk.
    if (Succeeded && (::strcasecmp(Verb.c_str(), "delete") == 0 || ::strcasecmp(Verb.c_str(), "paste") == 0)) Refresh();
}
