// Dropping the form's system menu: the skinned popup when the skin draws
// popups, the window's own menu otherwise.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/menus/SystemMenu.h"

void TSkinProvider::DropSystemMenu(int x, int y) {
    if (!systemMenu_) PrepareForm();
    TCustomForm* form = Form();
    if (!systemMenu_ || !form || !form->HandleAllocated()) return;
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->SkinnedPopups()) {
        platform::TrackSystemMenu(form->Handle(), platform::POINT{x, y});
        return;
    }
    // Items the window added to its own menu may have changed since the last drop.
    systemMenu_->UpdateItems(systemMenu_->CustomItemCount() > 0);
    if (MakeSkinMenu) systemMenu_->AddSkinItems();
    SkinableMenusOf(*manager).HookPopupMenu(*systemMenu_, true);
    systemMenu_->Popup(x, y);
}

TPoint TSkinProvider::SystemMenuPoint() const {
    const TPoint origin = FormOrigin();
    return {origin.X + FrameWidth(false),
            origin.Y + SysBorderWidth(true) + TitleIconBounds.Height() + SysBorderWidth(false)};
}
