#pragma once
// The provider's extra submenu for a skinned form's system menu: a copy of
// a popup menu's items under one caption, at the top, before Close or at
// the bottom.

#include "ui/core/Persistent.h"

#include <string>

class TPopupMenu;

enum class TxMenuItemPos { ipTop, ipBottom, ipBeforeClose };

class TxSysSubMenu : public TPersistent {
    DECLARE_CLASS_INFO
public:
    std::string Caption;
    // Not owned; the provider forgets it when it is freed.
    TPopupMenu* PopupMenu = nullptr;
    TxMenuItemPos Position = TxMenuItemPos::ipBeforeClose;
};
