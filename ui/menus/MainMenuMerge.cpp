// A document's main menu merged into its frame's bar: its visible
// top-level items take the place of the frame menu's items of their group
// index, or go in among them by group index; the bar is built again from
// both whenever either changes.

#include "ui/menus/Menus.h"

#include "ui/forms/Form.h"

#include <algorithm>
#include <set>

void TMainMenu::SetAutoMerge(bool value) {
    if (value == autoMerge_) return;
    autoMerge_ = value;
    if (form_) form_->ShowMenuOnBar();
}

void TMainMenu::Merge(TMainMenu* menu) {
    // One level: a menu showing another's items is not merged further, so
    // no two menus end up showing each other.
    if (menu == this || menu == merged_ || (menu && menu->merged_)) return;
    if (merged_) {
        merged_->mergedInto_ = nullptr;
        merged_->RemoveFreeNotification(this);
    }
    // A menu shows in one bar at a time.
    if (menu && menu->mergedInto_) menu->mergedInto_->Unmerge(menu);
    merged_ = menu;
    if (merged_) {
        merged_->mergedInto_ = this;
        merged_->FreeNotification(this);
    }
    MenuChanged();
}

void TMainMenu::Unmerge(TMainMenu* menu) {
    if (menu && menu == merged_) Merge(nullptr);
}

std::vector<TMenuItem*> TMainMenu::BarItems() const {
    std::vector<TMenuItem*> own = TMenu::TopItems();
    if (!merged_) return own;
    std::vector<TMenuItem*> theirs;
    for (TMenuItem* item : merged_->TMenu::TopItems())
        if (item->Visible()) theirs.push_back(item);
    std::set<int> replaced;
    for (const TMenuItem* item : theirs) replaced.insert(item->GroupIndex);
    std::erase_if(own, [&](const TMenuItem* item) { return replaced.count(item->GroupIndex) > 0; });
    // Each merged item goes before the first own item of a higher group.
    std::vector<TMenuItem*> bar;
    auto next = theirs.begin();
    for (TMenuItem* item : own) {
        for (; next != theirs.end() && (*next)->GroupIndex < item->GroupIndex; ++next) bar.push_back(*next);
        bar.push_back(item);
    }
    bar.insert(bar.end(), next, theirs.end());
    return bar;
}
