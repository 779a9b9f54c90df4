#pragma once
// A main menu's top-level items made from a table of caption, group index
// and whether the item shows, for the tests of merged menus.

#include "ui/menus/Menus.h"

#include <vector>

struct MenuItemRow {
    const char* caption;
    int group;
    bool visible = true;
};

inline void FillMenu(TMainMenu& menu, const std::vector<MenuItemRow>& rows) {
    for (const MenuItemRow& row : rows) {
        auto* item = new TMenuItem(menu.Owner());
        item->SetCaption(row.caption);
        item->GroupIndex = row.group;
        item->SetVisible(row.visible);
        menu.Items()->Add(item);
    }
}
