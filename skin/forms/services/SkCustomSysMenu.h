#pragma once
// The base of the skinned system menus: a popup menu that answers which
// caption buttons the form offers and whether they work. The title painting,
// hit testing and button presses ask these answers; they are published, so
// they are also found by name, and are never stored.

#include "ui/menus/PopupMenu.h"

class TSkCustomSysMenu : public TPopupMenu {
    DECLARE_CLASS_INFO
public:
    explicit TSkCustomSysMenu(TComponent* owner) : TPopupMenu(owner) {}

    virtual bool VisibleClose() const = 0;
    virtual bool VisibleMax() const = 0;
    virtual bool VisibleMin() const = 0;
    virtual bool EnabledMax() const = 0;
    virtual bool EnabledMin() const = 0;
    virtual bool EnabledRestore() const = 0;
};
