#include "skin/controls/shell/ShellComboBox.h"

#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellListView.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "skin/core/text/TextRoutines.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Messages.h"

#include <strings.h>

namespace {

constexpr int kShellComboItemHeight = platform::shell::kSmallIconSize + 2;
constexpr int kShellComboIconGap = 4;
constexpr unsigned kShellComboTextFormat =
    platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX | platform::DT_END_ELLIPSIS;

// The folders above a shown folder, nearest first, up to the desktop.
std::vector<std::string> ShellComboAncestors(const platform::shell::ShellItem& item) {
    std::vector<std::string> chain;
    if (item.kind == platform::shell::ShellItemKind::Desktop) return chain;
    if (item.IsFileSystem()) {
        for (auto parent = platform::shell::ParentPath(item.path); parent; parent = platform::shell::ParentPath(*parent))
            chain.push_back(*parent);
        chain.push_back(platform::shell::kComputerKey);
    }
    chain.push_back(platform::shell::kDesktopKey);
    return chain;
}

}  // namespace

const TClassInfo& TxCustomShellComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TxCustomShellComboBox>("TxCustomShellComboBox", TSkCustomComboBox::StaticClass()).Build();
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

TxCustomShellComboBox::TxCustomShellComboBox(TComponent* owner) : TSkCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    SetItemHeight(kShellComboItemHeight);
    // Items are drawn here, over the skin's background and in its colours.
    OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) { DrawShellItem(index, rect, state); };
}

TxCustomShellComboBox::~TxCustomShellComboBox() = default;

void TxCustomShellComboBox::SetRoot(const std::string& value) {
    if (::strcasecmp(value.c_str(), root_.c_str()) == 0) return;
    oldRoot_ = root_;
    root_ = value;
    RootChanged();
}

void TxCustomShellComboBox::SetObjectTypes(TxShellObjectTypes value) {
    objectTypes_ = value;
    RootChanged();
}

void TxCustomShellComboBox::SetUseShellImages(bool value) {
    useShellImages_ = value;
    Invalidate();
}

void TxCustomShellComboBox::RootChanged() {
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    LoadRoot();
    if (treeView_) treeView_->SetRoot(root_);
    if (listView_) listView_->SetRoot(root_);
}

TxShellFolder* TxCustomShellComboBox::ItemFolder(int index) const {
    if (folders_.empty() || index < 0) return nullptr;
    return folders_[std::min(static_cast<std::size_t>(index), folders_.size() - 1)].get();
}

int TxCustomShellComboBox::IndexOfPath(const std::string& path) const {
    for (int i = static_cast<int>(folders_.size()) - 1; i >= 0; --i)
        if (folders_[static_cast<std::size_t>(i)]->PathName() == path) return i;
    return -1;
}

void TxCustomShellComboBox::ClearItems() {
    Items().Clear();
    folders_.clear();
    images_.clear();
}

void TxCustomShellComboBox::InsertFolder(int index, std::unique_ptr<TxShellFolder> folder) {
    const auto at = static_cast<std::size_t>(index);
    Items().Insert(index, folder->DisplayName(TxShowExtension::seSystem));
    int image = useShellImages_ ? folder->ImageIndex(false) : -1;
    folders_.insert(folders_.begin() + index, std::move(folder));
    if (OnGetItemImage && useShellImages_) OnGetItemImage(this, index, image);
    images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(at), image);
}

void TxCustomShellComboBox::LoadRoot() {
    if (ComponentState().Contains(TComponentStateItem::csLoading) || Designing(*this)) return;
    ClearItems();
    const platform::shell::ShellItem item = ResolveShellRoot(root_, oldRoot_);
    rootFolder_ = std::make_unique<TxShellFolder>(nullptr, item);
    InsertFolder(0, std::make_unique<TxShellFolder>(nullptr, item));
    FillItems();
    SetItemIndex(0);
    toldPath_ = rootFolder_->PathName();
}

void TxCustomShellComboBox::FillItems() {
    AddChildren(0);
    if (root_ != "rfDesktop") return;
    const int computer = IndexOfPath(platform::shell::kComputerKey);
    if (computer >= 0) AddChildren(computer);
}

void TxCustomShellComboBox::AddChildren(int index) {
    TxShellFolder* folder = folders_[static_cast<std::size_t>(index)].get();
    std::vector<platform::shell::ShellItem> items;
    if (!platform::shell::EnumerateFolder(folder->Item(), ShellObjectFlags(objectTypes_), items))
        throw Exception(ShellPathError(folder->PathName()));
    platform::shell::SortChildren(folder->Item(), items);
    for (auto& item : items) InsertFolder(++index, std::make_unique<TxShellFolder>(folder, std::move(item)));
}

void TxCustomShellComboBox::ShowPath(const std::string& path) {
    if (linkUpdating_ || ComponentState().Contains(TComponentStateItem::csLoading)) return;
    if (TxShellFolder* shown = ItemFolder(ItemIndex()); shown && shown->PathName() == path) return;
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    SelectPath(path);
    toldPath_ = path;
}

void TxCustomShellComboBox::SelectPath(const std::string& path) {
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
    const std::string path = chosen->PathName();
    linkUpdating_ = true;
    ScopeExit done([this] { linkUpdating_ = false; });
    SelectPath(path);
    toldPath_ = path;
    if (treeView_) treeView_->ShowPath(path);
    if (listView_) listView_->ShowPath(path);
}

void TxCustomShellComboBox::Loaded() {
    TSkCustomComboBox::Loaded();
    if (HandleAllocated() && folders_.empty()) LoadRoot();
}

void TxCustomShellComboBox::CreateWnd() {
    TSkCustomComboBox::CreateWnd();
    if (folders_.empty() && !linkUpdating_) LoadRoot();
}

void TxCustomShellComboBox::WndProc(TMessage& message) {
    TSkCustomComboBox::WndProc(message);
    if (message.Msg != CN_COMMAND) return;
    // A choice counts once the list has closed; arrows on the closed box choose at once.
    const platform::WORD code = platform::HIWORD(message.WParam);
    if (code == platform::CBN_CLOSEUP || (code == platform::CBN_SELCHANGE && !DroppedDown())) UserChose();
}

void TxCustomShellComboBox::Notification(TComponent* component, TOperation operation) {
    TSkCustomComboBox::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == treeView_) treeView_ = nullptr;
    if (component == listView_) listView_ = nullptr;
}

int TxCustomShellComboBox::IconOf(int index) const {
    if (!useShellImages_ || index < 0 || index >= static_cast<int>(images_.size())) return -1;
    return images_[static_cast<std::size_t>(index)];
}

void TxCustomShellComboBox::DrawShellItem(int index, const TRect& rect, TOwnerDrawState state) {
    TxShellFolder* folder = ItemFolder(index);
    if (!folder) return;
    TCanvas& canvas = *Canvas();
    // The box itself shows the item unindented, as the list's top level.
    int x = rect.Left + 2 + (state.Contains(TOwnerDrawStateItem::odComboBoxEdit) ? 0 : folder->Level() * LevelIndent);
    if (const int icon = IconOf(index); icon >= 0) {
        TSkAlphaImageList& images = TxShellImages::List(platform::shell::kSmallIconSize);
        TxShellImages::Ensure(images, platform::shell::kSmallIconSize, icon);
        images.Draw(&canvas, x, rect.Top + (rect.Height() - images.Height()) / 2, icon, Enabled());
        x += images.Width() + kShellComboIconGap;
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawTextCanvas(canvas, Items().Item(index), kShellComboTextFormat, {x, rect.Top, rect.Right, rect.Bottom});
}
