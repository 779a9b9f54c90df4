/*
 * Turns a tree of menu items into the window system's menus and brings the system's messages back
 * to those items. An item's setters end in Changed, which climbs to the root and calls the menu's
 * MenuChanged; that refills the system menus made so far, and a main menu then tells the menu it
 * is merged into and its form. System menus are made only when Handle is first asked for. In the
 * other direction, DispatchMenuMessage finds the item through a process-wide table of command
 * identifiers and clicks, measures or draws it. The root item is never shown itself: it belongs to
 * the menu and holds its top level.
 */
#include "ui/menus/Menus.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/MeasureCanvas.h"

#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuTracking.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>
#include <map>
#include <utility>

// GroupIndex is published as a plain field, so unlike the properties with setters, writing it does
// not run Changed.
const TClassInfo& TMenuItem::StaticClass() {
    static const TClassInfo info =
        TPublished<TMenuItem>("TMenuItem", TComponent::StaticClass())
            .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
            .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
            .Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
            .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
            .Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::GroupIndex, 0)
            .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
            .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
            .Build();
    return info;
}

const TClassInfo& TMenu::StaticClass() {
    static const TClassInfo info = TPublished<TMenu>("TMenu", TComponent::StaticClass())
                                       .Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw, false)
                                       .Build();
    return info;
}

const TClassInfo& TMainMenu::StaticClass() {
    static const TClassInfo info = TPublished<TMainMenu>("TMainMenu", TMenu::StaticClass())
                                       .Boolean("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge, false)
                                       .Build();
    return info;
}

namespace {

// Every item by its command identifier; identifiers stay below the system
// commands and 0 is never one.
std::map<platform::UINT, TMenuItem*>& Commands() {
    static std::map<platform::UINT, TMenuItem*> commands;
    return commands;
}

platform::UINT NewCommand(TMenuItem* item) {
    static platform::UINT next = 0;
    auto& commands = Commands();
    // Runs from 1 to 0xEFFF and round again: 0xEFFF % 0xEFFF + 1 is 1. Identifiers still in use
    // are skipped, so one must be free for the loop to end. The counter goes on between calls, so
    // the identifier of a destroyed item is not given out again until the count comes round.
    do next = next % 0xEFFF + 1;
    while (commands.count(next));
    commands[next] = item;
    return next;
}

std::string Plain(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A single & marks the next letter and is dropped, and a doubled one stands for itself:
        // "&File" gives "File", "Save && Exit" gives "Save & Exit". An & at the very end has
        // nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The window system's menu to a popup item of ours.
TMenuItem* ItemOfHandle(platform::HMENU handle) {
    // Count is tested first because Handle creates a missing menu; without the test the search
    // would give each item without children a popup of its own. Root items are in the table too,
    // so a popup menu's own handle is found as well.
    for (auto& [command, item] : Commands())
        if (item->Count() > 0 && item->Handle() == handle) return item;
    return nullptr;
}

TOwnerDrawState StateOf(platform::UINT state) {
    TOwnerDrawState result;
    const std::pair<platform::UINT, TOwnerDrawStateItem> map[] = {
        {platform::ODS_SELECTED, TOwnerDrawStateItem::odSelected}, {platform::ODS_GRAYED, TOwnerDrawStateItem::odGrayed},
        {platform::ODS_DISABLED, TOwnerDrawStateItem::odDisabled}, {platform::ODS_CHECKED, TOwnerDrawStateItem::odChecked},
        {platform::ODS_FOCUS, TOwnerDrawStateItem::odFocused},     {platform::ODS_DEFAULT, TOwnerDrawStateItem::odDefault},
        {platform::ODS_HOTLIGHT, TOwnerDrawStateItem::odHotLight}, {platform::ODS_INACTIVE, TOwnerDrawStateItem::odInactive},
        {platform::ODS_NOACCEL, TOwnerDrawStateItem::odNoAccel},   {platform::ODS_NOFOCUSRECT, TOwnerDrawStateItem::odNoFocusRect},
    };
    // The bits are independent, so an item both selected and checked gets both members.
    for (auto [bit, item] : map)
        if (state & bit) result.Include(item);
    return result;
}

// A top-level item of a main menu stands on the bar.
bool OnBar(const TMenuItem* item) {
    TMenu* menu = item->Menu();
    // The parent must be the root, which is the item without a parent that the menu holds. Merged
    // items pass too, since Menu gives the main menu they come from and not the one showing them.
    return item->Parent() && menu && !item->Parent()->Parent() && menu->Items() == item->Parent() &&
           dynamic_cast<TMainMenu*>(menu);
}

}  // namespace

// Items

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { command_ = NewCommand(this); }

TMenuItem::~TMenuItem() {
    // Order matters: the children go first, then Remove lets the parent refill its system menu
    // without this item, and only then is this item's own system menu destroyed. Once its command
    // is out of the table, a late message for it finds nothing.
    Clear();
    if (parent_) parent_->Remove(this);
    Commands().erase(command_);
    if (handle_) platform::DestroyMenu(handle_);
}

TMenu* TMenuItem::Menu() const {
    // Only a root has menu_ set, so an item outside any menu gives null.
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

void TMenuItem::Changed() {
    // Items not yet in a menu change without any rebuilding, so it is cheaper to fill a submenu
    // before adding it.
    if (TMenu* menu = Menu()) menu->MenuChanged();
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    // Checking a radio item clears the others of its group under the same parent; unchecking one
    // checks no other. The siblings' fields are written directly, so the whole switch costs one
    // rebuild.
    if (value && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->GroupIndex == GroupIndex) sibling->checked_ = false;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    enabled_ = value;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    visible_ = value;
    Changed();
}

void TMenuItem::SetRadioItem(bool value) {
    radioItem_ = value;
    Changed();
}

void TMenuItem::SetDefault(bool value) {
    default_ = value;
    Changed();
}

void TMenuItem::SetBreak(TMenuBreak value) {
    break_ = value;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut value) {
    shortCut_ = value;
    Changed();
}

TBitmap* TMenuItem::Bitmap() {
    // Made on first request and hooked to Changed, so loading or drawing into it later updates the
    // menu. Until it has content HasBitmap stays false, so merely asking for it shows nothing.
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->OnChange = [this](TObject*) { Changed(); };
    }
    return bitmap_.get();
}

void TMenuItem::SetImageIndex(int index) {
    imageIndex_ = index;
    Changed();
}

void TMenuItem::SetSubMenuImages(TCustomImageList* images) {
    // These images serve the items under this one, not this item itself. The list belongs to
    // someone else: the free notification lets Notification drop the pointer when the list is
    // destroyed.
    if (subMenuImages_) subMenuImages_->RemoveFreeNotification(this);
    subMenuImages_ = images;
    if (images) images->FreeNotification(this);
    Changed();
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == subMenuImages_) {
        subMenuImages_ = nullptr;
        Changed();
    }
}

TCustomImageList* TMenuItem::ImagesOf() const {
    // A list set on the direct parent wins over the menu's; lists of items further up are not
    // looked at. Without an image index there is no list at all, which also keeps the item from
    // being owner-drawn for its image.
    if (imageIndex_ < 0) return nullptr;
    if (parent_ && parent_->subMenuImages_) return parent_->subMenuImages_;
    TMenu* menu = Menu();
    return menu ? menu->Images() : nullptr;
}

bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
    // Looks at direct children only, ignoring case and & marks, so "open" finds "&Open". The first
    // match wins.
    for (TMenuItem* item : items_)
        if (AnsiSameText(Plain(item->caption_), Plain(caption))) return item;
    return nullptr;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    // Taken out of its old place before the index is clamped, because that may shorten this very
    // list. Moving the first of three items with Insert(3, item) leaves two, so the index becomes
    // 2, the end. Add relies on this as well.
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    // The item is only detached, not deleted; the caller decides what becomes of it. Its parent is
    // cleared before Changed, which rebuilds from this item's side.
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    delete items_[static_cast<std::size_t>(index)];  // leaves the list itself
}

// Ends because each destroyed item takes itself out of items_ through Remove.
void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();
}

bool TMenuItem::CanBeChosen() const {
    // The loop stops short of the root, whose own flags do not count. A disabled or hidden submenu
    // blocks the items inside it.
    for (const TMenuItem* i = this; i && i->parent_; i = i->parent_)
        if (!i->enabled_ || !i->visible_) return false;
    return true;
}

bool TMenuItem::IsOwnerDraw() const {
    TMenu* menu = Menu();
    // An image from a list makes a popup item owner-drawn, but not one on the bar.
    return (menu && menu->OwnerDraw()) || OnDrawItem || OnAdvancedDrawItem || (ImagesOf() && !OnBar(this));
}

platform::HMENU TMenuItem::Handle() {
    if (!handle_) {
        // menu_ is set only on a root, so a bar is made for the root of a menu that is no popup,
        // and a popup for anything else. The handle must be stored before Rebuild, which fills
        // only a menu that exists.
        bool bar = menu_ && !menu_->IsPopup();
        handle_ = bar ? platform::CreateMenu() : platform::CreatePopupMenu();
        Rebuild();
    }
    return handle_;
}

bool TMenuItem::Shown() const {
    if (!visible_) return false;
    if (!IsLine() || !parent_) return true;
    // Of several lines in a row only the last shows, and hidden items between them do not count.
    // In Open, line, hidden item, line, Exit the first line sees the second as its next visible
    // sibling and is left out, while the second sees Exit and stays. A line with nothing visible
    // after it is shown.
    const auto& siblings = parent_->items_;
    for (auto next = std::find(siblings.begin(), siblings.end(), this) + 1; next < siblings.end(); ++next)
        if ((*next)->visible_) return !(*next)->IsLine();
    return true;
}

void TMenuItem::Rebuild() {
    // Children are refilled even if this item has no system menu, since theirs may exist already.
    // Below, the existing handle is emptied and filled again instead of being replaced, so a
    // window holding it keeps a valid menu. RemoveMenu detaches submenus without destroying them,
    // which keeps the children's handles usable.
    for (TMenuItem* item : items_) item->Rebuild();
    if (!handle_) return;
    while (platform::GetMenuItemCount(handle_) > 0) platform::RemoveMenu(handle_, 0, platform::MF_BYPOSITION);
    // A menu's own level holds what the menu shows there (a bar, merged ones too).
    for (TMenuItem* item : menu_ ? menu_->TopItems() : items_) {
        // Items left out take no position, so positions in the system menu can differ from indexes
        // in items_.
        if (!item->Shown()) continue;
        platform::MENUITEMINFOA info;
        info.fMask = platform::MIIM_FTYPE | platform::MIIM_STATE | platform::MIIM_ID | platform::MIIM_DATA |
                     platform::MIIM_STRING | platform::MIIM_SUBMENU | platform::MIIM_BITMAP;
        // A line of an owner-drawn menu, or with drawing events of its own, is drawn by them.
        if (item->IsLine())
            info.fType = platform::MFT_SEPARATOR | ((item->Menu() && item->Menu()->OwnerDraw()) || item->OnAdvancedDrawItem ||
                                                            item->OnDrawItem
                                                        ? platform::MFT_OWNERDRAW
                                                        : 0);
        else
            info.fType = item->IsOwnerDraw() ? platform::MFT_OWNERDRAW : platform::MFT_STRING;
        if (item->radioItem_) info.fType |= platform::MFT_RADIOCHECK;
        if (item->break_ == TMenuBreak::mbBreak) info.fType |= platform::MFT_MENUBREAK;
        if (item->break_ == TMenuBreak::mbBarBreak) info.fType |= platform::MFT_MENUBARBREAK;
        info.fState = (item->checked_ ? platform::MFS_CHECKED : 0) | (item->enabled_ ? 0 : platform::MFS_GRAYED) |
                      (item->default_ ? platform::MFS_DEFAULT : 0);
        // The identifier comes back with a choice, the item data with measuring and drawing. Both
        // carry the command and not a pointer, so a message about an item since destroyed finds
        // nothing in the table.
        info.wID = item->command_;
        info.dwItemData = item->command_;
        // Handle is asked for only when there are children; an item without any would otherwise
        // open an empty popup.
        info.hSubMenu = item->Count() > 0 ? item->Handle() : nullptr;
        info.hbmpItem = item->HasBitmap() ? item->bitmap_->Handle() : nullptr;
        std::string text = item->caption_;
        // The system sets text after a tab in a column of its own at the right.
        if (item->shortCut_ != scNone) text += "\t" + ShortCutToText(item->shortCut_);
        // Points into `text`, which must therefore live until the insert call below.
        info.dwTypeData = text.data();
        platform::InsertMenuItemA(handle_, static_cast<platform::UINT>(platform::GetMenuItemCount(handle_)), platform::TRUE,
                                  &info);
    }
}

void TMenuItem::Click() {
    // The mark changes before OnClick, so the handler sees the new state. A radio item is only
    // ever turned on: clicking a checked one leaves it checked.
    if (AutoCheck) SetChecked(radioItem_ ? true : !checked_);
    FireEvent(OnClick, this);
}

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
    bool bar = OnBar(this);
    if (IsLine()) {
        // A line takes its width from the other items and is 8 high.
        width = 0;
        height = 8;
    } else {
        canvas->SetFont(Screen->MenuFont());
        // Bold is set before measuring because the default item is drawn bold and needs the wider
        // text.
        if (default_) canvas->Font()->SetStyle({TFontStyle::fsBold});
        std::string text = Plain(caption_);
        int textHeight = canvas->TextHeight(text.empty() ? "0" : text);
        if (bar) {
            // Six on each side, matching the left edge DrawPlain uses on the bar.
            width = canvas->TextWidth(text) + 12;
            height = platform::GetSystemMetrics(platform::SM_CYMENU) - 1;
        } else {
            // 20 at the left for a mark or image and 16 at the right, as DrawPlain lays them out.
            // Text 60 wide needs 96; a shortcut 40 wide adds 16 and 40, which makes 152.
            width = 20 + canvas->TextWidth(text) + 16;
            if (shortCut_ != scNone) width += 16 + canvas->TextWidth(ShortCutToText(shortCut_));
            height = std::max(textHeight + 5, platform::GetSystemMetrics(platform::SM_CYMENUSIZE));
        }
        if (HasBitmap()) height = std::max(height, bitmap_->Height() + 2);
        if (TCustomImageList* images = ImagesOf()) {
            height = std::max(height, images->Height() + 4);
            // The 20 already counted holds an image up to 16 wide; one 24 wide adds 8.
            width += std::max(0, images->Width() + 4 - 20);
        }
    }
    // Fired last, so a handler starts from the computed size and may change it.
    FireEvent(OnMeasureItem, this, canvas, width, height);
}

void TMenuItem::AdvancedDrawItem(TCanvas* canvas, const TRect& rect, TOwnerDrawState state, bool topLevel) {
    // Only one of the three draws: the advanced event comes before the plain one, and the built-in
    // drawing runs when neither is set.
    if (OnAdvancedDrawItem)
        OnAdvancedDrawItem(this, canvas, rect, state);
    else if (OnDrawItem)
        OnDrawItem(this, canvas, rect, state.Contains(TOwnerDrawStateItem::odSelected));
    else
        DrawPlain(canvas, rect, state, topLevel);
}

void TMenuItem::DrawPlain(TCanvas* canvas, const TRect& rect, TOwnerDrawState state, bool topLevel) {
    // Items on the bar are not painted with the highlight colours, even when selected.
    bool selected = state.Contains(TOwnerDrawStateItem::odSelected) && !topLevel;
    canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas->FillRect(rect);
    if (IsLine()) {
        int y = (rect.Top + rect.Bottom) / 2;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(rect.Left + 1, y);
        canvas->LineTo(rect.Right - 1, y);
        return;
    }
    canvas->SetFont(Screen->MenuFont());
    if (state.Contains(TOwnerDrawStateItem::odDefault)) canvas->Font()->SetStyle({TFontStyle::fsBold});
    bool disabled = state.Contains(TOwnerDrawStateItem::odDisabled) || state.Contains(TOwnerDrawStateItem::odGrayed);
    canvas->Font()->SetColor(disabled ? clGrayText : (selected ? clHighlightText : clMenuText));
    // A clear brush keeps the text from painting its own background over the fill; it is made
    // solid again at the end.
    canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    std::string text = Plain(caption_);
    // Centres the text: 14 high in a row of 20 starts 3 below the top. An empty caption is
    // measured as "0" so that it still has a height.
    int y = rect.Top + (rect.Height() - canvas->TextHeight(text.empty() ? "0" : text)) / 2;
    int left = topLevel ? rect.Left + 6 : rect.Left + 20;
    TCustomImageList* images = ImagesOf();
    // With an index past the end of the list, the item falls back to its own bitmap or its check
    // mark.
    if (images && imageIndex_ < images->Count()) {
        // The image takes the place of the check mark, so a checked item gets a frame one pixel
        // outside it: an image 16 wide covers 2 to 18 and its frame 1 to 19. The frame is drawn
        // with the brush, which is then made clear again for the text.
        if (state.Contains(TOwnerDrawStateItem::odChecked)) {
            TRect frame(rect.Left + 1, rect.Top + (rect.Height() - images->Height()) / 2 - 1,
                        rect.Left + images->Width() + 3, rect.Top + (rect.Height() + images->Height()) / 2 + 1);
            canvas->Brush()->SetColor(clBtnShadow);
            canvas->FrameRect(frame);
            canvas->Brush()->SetStyle(TBrushStyle::bsClear);
        }
        images->Draw(canvas, rect.Left + 2, rect.Top + (rect.Height() - images->Height()) / 2, imageIndex_, !disabled);
        // The text gives way to wide images: at 16 wide it starts at 22 instead of 20.
        left = std::max(left, rect.Left + images->Width() + 6);
    } else if (HasBitmap()) {
        canvas->Draw(rect.Left + 2, rect.Top + (rect.Height() - bitmap_->Height()) / 2, bitmap_.get());
        left = std::max(left, rect.Left + bitmap_->Width() + 4);
    } else if (state.Contains(TOwnerDrawStateItem::odChecked)) {
        canvas->TextOut(rect.Left + 4, y, radioItem_ ? "\u2022" : "\u2713");
    }
    canvas->TextOut(left, y, text);
    if (shortCut_ != scNone && !topLevel) {
        std::string shortcut = ShortCutToText(shortCut_);
        // Ends at the 16 that MeasureItem leaves at the right.
        canvas->TextOut(rect.Right - 16 - canvas->TextWidth(shortcut), y, shortcut);
    }
    canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
}

// Menus

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
    // Cut off first, so the items' destructors find no menu and do not call MenuChanged on one
    // that is being destroyed.
    items_->menu_ = nullptr;
    delete items_;
}

void TMenu::SetImages(TCustomImageList* images) {
    // The menu does not own the list; the free notification clears images_ when the list goes
    // away.
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images) images->FreeNotification(this);
    MenuChanged();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        MenuChanged();
    }
}

void TMenu::SetOwnerDraw(bool value) {
    if (value == ownerDraw_) return;
    ownerDraw_ = value;
    MenuChanged();
}

void TMenu::MenuChanged() {
    // Submenus whose system menu has not been made yet stay unmade unless a filled parent needs
    // them.
    items_->Rebuild();
    if (OnChange) OnChange();
}

std::vector<TMenuItem*> TMenu::TopItems() const { return items_->items_; }

TMenuItem* TMenu::FindItem(TShortCut shortCut) const {
    // Items without a shortcut hold scNone, so looking for it would match the first of them.
    if (shortCut == scNone) return nullptr;
    std::vector<TMenuItem*> stack{items_};
    while (!stack.empty()) {
        TMenuItem* item = stack.back();
        stack.pop_back();
        if (item != items_ && item->ShortCut() == shortCut && item->CanBeChosen()) return item;
        // Pushed from last to first so that they are popped in menu order, each item before its
        // own children. When two items share a shortcut, the first that can be chosen gets it; a
        // disabled or hidden one lets the other answer.
        for (int i = item->Count() - 1; i >= 0; --i) stack.push_back(item->Items(i));
    }
    return nullptr;
}

bool TMenu::IsShortCut(platform::WORD key, TShiftState shift) {
    // True means that an item took the key and has been clicked.
    TMenuItem* item = FindItem(ShortCut(key, shift));
    if (!item) return false;
    item->Click();
    return true;
}

// The main menu

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    // All three steps run while the items still exist, since TMenu's destructor deletes them
    // afterwards: off the form, out of the bar this menu is merged into, and free of the menu
    // merged into this one.
    AttachToForm(nullptr);
    // No bar keeps the items' menus once they go.
    if (mergedInto_) mergedInto_->Unmerge(this);
    Merge(nullptr);
}

void TMainMenu::AttachToForm(TCustomForm* form) {
    // Both ways go through the form's SetMenu; null without a form does nothing.
    if (form) form->SetMenu(this);
    else if (form_) form_->SetMenu(nullptr);
}

void TMainMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // The form is going away, so it is forgotten without being called.
    if (component == form_) {
        form_ = nullptr;
        WindowHandle = nullptr;
    }
    if (component == mergedInto_) mergedInto_ = nullptr;
    // Goes through Merge, which also rebuilds the bar without the lost menu's items.
    if (component == merged_) Merge(nullptr);
}

void TMainMenu::MenuChanged() {
    // The system menus are refilled first, so the other bar, the form and the redraw below work
    // with the new items.
    TMenu::MenuChanged();
    // The bar it is merged into shows its items too.
    if (mergedInto_) mergedInto_->MenuChanged();
    if (!form_ || !form_->HandleAllocated()) return;
    // The form hears first: a menu line of its own drawing is drawn anew.
    form_->Perform(CM_MENUCHANGED, 0, 0);
    platform::DrawMenuBar(form_->Handle());
    // Building the menu anew took the document list out of the window menu.
    form_->RefreshMDIMenu();
}

int TMainMenu::BarHeight() const {
    if (!form_ || !form_->HandleAllocated() || Items()->Count() == 0) return 0;
    platform::RECT window{};
    platform::GetWindowRect(form_->Handle(), &window);
    // The window's width goes along because a bar too narrow for its items wraps into more rows.
    return platform::MenuBarHeight(form_->Handle(), window.right - window.left);
}

platform::RECT TMainMenu::ItemRect(int index) const {
    platform::RECT r{}, window{};
    if (!form_ || !form_->HandleAllocated()) return r;
    platform::GetWindowRect(form_->Handle(), &window);
    // The index is a position in the system menu, where hidden items are not counted. If the call
    // fails, the result is an empty rectangle.
    if (!platform::GetMenuItemRect(form_->Handle(), Handle(), static_cast<platform::UINT>(index), &r)) return {};
    // From screen coordinates to the window's own corner, not the client area's: with the window
    // at 100, 50 an item at 108, 81 becomes 8, 31.
    platform::OffsetRect(&r, -window.left, -window.top);
    return r;
}

// Messages of the menu loop

TMenuItem* FindMenuCommand(platform::UINT command) {
    auto& commands = Commands();
    auto found = commands.find(command);
    return found == commands.end() ? nullptr : found->second;
}

bool DispatchMenuMessage(TMessage& m) {
    // True means that an item of ours handled the message; false leaves it to the caller.
    switch (m.Msg) {
        case platform::WM_COMMAND: {
            // A control's notification has its handle in LParam, and an accelerator has 1 in the
            // high word; only a choice from a menu has zero in both.
            if (m.LParam != 0 || platform::HIWORD(m.WParam) != 0) return false;
            TMenuItem* item = FindMenuCommand(platform::LOWORD(m.WParam));
            // Checked again here, because the item may have been disabled or hidden since the
            // choice was made.
            if (!item || !item->CanBeChosen()) return false;
            item->Click();
            m.Result = 0;
            return true;
        }
        case platform::WM_INITMENUPOPUP: {
            // The parent item's OnClick may fill or change its items first.
            TMenuItem* item = ItemOfHandle(reinterpret_cast<platform::HMENU>(m.WParam));
            if (!item) return false;
            // OnClick is fired directly and not through Click, so opening a submenu does not
            // switch an AutoCheck mark.
            FireEvent(item->OnClick, item);
            return true;
        }
        case platform::WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<platform::MEASUREITEMSTRUCT*>(m.LParam);
            // Other owner-drawn controls send this message too, and their item data is no command
            // identifier, so the type is checked before the lookup.
            TMenuItem* item = measure && measure->CtlType == platform::ODT_MENU
                                  ? FindMenuCommand(static_cast<platform::UINT>(measure->itemData))
                                  : nullptr;
            if (!item) return false;
            TMeasureCanvas canvas;
            int width = static_cast<int>(measure->itemWidth), height = static_cast<int>(measure->itemHeight);
            item->MeasureItem(&canvas, width, height);
            // A handler may leave a negative size, which would turn into a huge one when made
            // unsigned.
            measure->itemWidth = static_cast<platform::UINT>(std::max(width, 0));
            measure->itemHeight = static_cast<platform::UINT>(std::max(height, 0));
            m.Result = 1;
            return true;
        }
        case platform::WM_DRAWITEM: {
            auto* draw = reinterpret_cast<platform::DRAWITEMSTRUCT*>(m.LParam);
            TMenuItem* item = draw && draw->CtlType == platform::ODT_MENU
                                  ? FindMenuCommand(static_cast<platform::UINT>(draw->itemData))
                                  : nullptr;
            if (!item) return false;
            TCanvas canvas;
            canvas.SetHandle(draw->hDC);
            {
                // The device context is only lent for this message; the canvas lets go of it even
                // when a drawing handler throws.
                ScopeExit release([&] { canvas.SetHandle(nullptr); });
                const platform::RECT& r = draw->rcItem;
                item->AdvancedDrawItem(&canvas, TRect(r.left, r.top, r.right, r.bottom), StateOf(draw->itemState),
                                       OnBar(item));
            }
            m.Result = 1;
            return true;
        }
        default: return false;
    }
}

TMenuItem* AddMenuItem(TMenu& menu, TMenuItem* parent, const std::string& caption, TNotifyEvent onClick) {
    // The item belongs to the menu's owner. Caption and handler are set while it is in no menu
    // yet, so Add causes the only rebuild. Without a parent it goes to the top level.
    auto* item = new TMenuItem(menu.Owner());
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    (parent ? parent : menu.Items())->Add(item);
    return item;
}
