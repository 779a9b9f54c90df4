/*
 * Builds a dialog's system menu and turns its clicks into WM_SYSCOMMAND messages for the dialog,
 * so the dialog itself carries the commands out. UpdateItems reads the dialog's border kind and
 * state and sets which items show and work. Both depend on OwnerDialog: while it is null, clicks
 * do nothing and the items stay as they are.
 */
#include "skin/forms/dialogs/DialogSysMenu.h"

#include "skin/forms/dialogs/DialogWnd.h"

#include "ui/menus/Menus.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"

namespace {

// Alt+F4.
constexpr TShortCut kAltF4 = 0x8073;

}  // namespace

TxSystemMenu::TxSystemMenu(TComponent* owner) : TSkCustomSysMenu(owner) {
    miRestore = AddCommandItem("miRestore", "Восстановить", platform::SC_RESTORE, true);
    miMove = AddCommandItem("miMove", "Переместить", platform::SC_MOVE, false);
    miSize = AddCommandItem("miSize", "Размер", platform::SC_SIZE, false);
    miMinimize = AddCommandItem("miMinimize", "Свернуть", platform::SC_MINIMIZE, false);
    miMaximize = AddCommandItem("miMaximize", "Развернуть", platform::SC_MAXIMIZE, true);
    auto* line = new TMenuItem(this);
    line->SetCaption("-");
    Items()->Add(line);
    miClose = AddCommandItem("miClose", "Закрыть", platform::SC_CLOSE, false);
    miClose->SetShortCut(kAltF4);
}

TMenuItem* TxSystemMenu::AddCommandItem(const char* name, const char* caption, unsigned command, bool updateAfter) {
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = [this, command, updateAfter](TObject*) {
        if (!OwnerDialog) return;
        platform::SendMessage(OwnerDialog->WindowHandle, platform::WM_SYSCOMMAND, command, 0);
        // The owner is tested again because the command runs before SendMessage returns and may
        // have cleared it. Restoring and maximizing refresh the items, as they change the state
        // UpdateItems reads.
        if (updateAfter && OwnerDialog) UpdateItems();
    };
    Items()->Add(item);
    return item;
}

void TxSystemMenu::UpdateItems() {
    const TxDialogWnd* d = OwnerDialog;
    if (!d) return;
    const TxDialogBorder kind = d->BorderKind;
    // A dbsSingle dialog shows Size but greyed; a dbsSizeToolWin one has it enabled unless
    // minimized, and no Restore at all.
    const bool singleOrSizeable = kind == TxDialogBorder::dbsSingle || kind == TxDialogBorder::dbsSizeable;
    miRestore->SetVisible(singleOrSizeable && d->HasSysMenu());
    miRestore->SetEnabled(d->RestoreEnabled());
    miMove->SetVisible(true);
    miMove->SetEnabled(!d->Maximized());
    miSize->SetVisible(singleOrSizeable || kind == TxDialogBorder::dbsSizeToolWin);
    miSize->SetEnabled(kind != TxDialogBorder::dbsSingle && !d->Minimized());
    miMinimize->SetVisible(d->HasMinButton());
    miMinimize->SetEnabled(d->MinEnabled());
    miMaximize->SetVisible(d->HasMaxButton());
    miMaximize->SetEnabled(d->MaxEnabled());
    miClose->SetVisible(d->HasSysMenu());
    miClose->SetEnabled(true);
}

bool TxSystemMenu::VisibleClose() const { return OwnerDialog && OwnerDialog->HasSysMenu(); }
