#pragma once
// The system menu of a skinned system dialog, which has lost WS_SYSMENU so
// that the system shows none: the six window commands, opened from the
// title icon or by a right click on the caption, each sending its
// WM_SYSCOMMAND to the dialog.

#include "skin/forms/services/SkCustomSysMenu.h"

class TxDialogWnd;

class TxSystemMenu : public TSkCustomSysMenu {
public:
    explicit TxSystemMenu(TComponent* owner);

    // Visibility and enabled state of every item from the owner dialog.
    void UpdateItems();

    bool VisibleClose() const override;
    bool VisibleMax() const override { return false; }
    bool VisibleMin() const override { return false; }
    bool EnabledMax() const override { return false; }
    bool EnabledMin() const override { return false; }
    bool EnabledRestore() const override { return false; }

    TxDialogWnd* OwnerDialog = nullptr;
    TMenuItem* miRestore = nullptr;
    TMenuItem* miMove = nullptr;
    TMenuItem* miSize = nullptr;
    TMenuItem* miMinimize = nullptr;
    TMenuItem* miMaximize = nullptr;
    TMenuItem* miClose = nullptr;

private:
    TMenuItem* AddCommandItem(const char* name, const char* caption, unsigned command, bool updateAfter);
};
