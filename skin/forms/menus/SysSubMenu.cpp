/*
 * Describes the submenu's caption, popup menu and position as published properties; the class is
 * plain data, so nothing here reacts to a change.
 */
#include "skin/forms/menus/SysSubMenu.h"

#include "ui/core/PublishedProperties.h"
#include "ui/menus/PopupMenu.h"

namespace {

const TEnumInfo& MenuItemPosInfo() {
    // The names keep the declaration order of TxMenuItemPos; a new position has to be added at the
    // same place in both.
    static const TEnumInfo info("TxMenuItemPos", {"ipTop", "ipBottom", "ipBeforeClose"});
    return info;
}

}  // namespace

const TClassInfo& TxSysSubMenu::StaticClass() {
    static const TClassInfo info =
        TPublished<TxSysSubMenu>("TxSysSubMenu", TPersistent::StaticClass())
            .String("Caption", &TxSysSubMenu::Caption, &TxSysSubMenu::Caption)
            .Object("PopupMenu", &TPopupMenu::StaticClass, &TxSysSubMenu::PopupMenu, &TxSysSubMenu::PopupMenu)
            .Enumeration("Position", MenuItemPosInfo(), &TxSysSubMenu::Position, &TxSysSubMenu::Position,
                         static_cast<std::int64_t>(TxMenuItemPos::ipBeforeClose))
            .Build();
    return info;
}
