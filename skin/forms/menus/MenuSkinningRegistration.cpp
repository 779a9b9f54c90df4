#include "skin/forms/menus/MenuSkinningRegistration.h"

#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Form.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include <utility>

namespace {

void DrawBorderOf(TSkinableMenus& menus, const TxMenuInfo* info) {
    if (info && info->Wnd && info->Bmp) menus.DrawWndBorder(info->Wnd, *info->Bmp);
}

void HookFormMainMenu(TSkinProvider& provider) {
    TSkinManager* manager = provider.SkinData().SkinManager();
    TMainMenu* menu = provider.Form() ? provider.Form()->Menu() : nullptr;
    if (!manager || !menu) return;
    TSkinableMenus& menus = SkinableMenusOf(*manager);
    const bool active = manager->SkinData().IsActive;
    // The menu line is the skin's only while the skin draws the frame.
    // A document's menu merged into the bar is drawn on this menu line too.
    for (TMainMenu* shown : {menu, menu->MergedMenu()}) {
        if (!shown) continue;
        menus.HookMainMenu(*shown, active && provider.DrawNonClientArea);
        for (int i = 0; i < shown->Items()->Count(); ++i)
            menus.HookMenuItems(*shown->Items()->Items(i), active && manager->SkinnedPopups());
    }
}

}  // namespace

TSkinableMenus& SkinableMenusOf(TSkinManager& manager) {
    for (int i = 0; i < manager.ComponentCount(); ++i)
        if (auto* menus = dynamic_cast<TSkinableMenus*>(manager.Components(i))) return *menus;
    return *new TSkinableMenus(&manager);
}

void RegisterMenuSkinning() {
    TSkFormServices services = SkinFormServices();
    services.ForgetMenuBorderWidth = [](TSkinManager& manager) { SkinableMenusOf(manager).SetSkinBorderWidth(-1); };
    services.UpdateMenus = [](TSkinManager& manager) { SkinableMenusOf(manager).UpdateMenus(); };
    services.DrawItemMenuBorder = [](TSkinManager& manager, platform::LPARAM item) {
        TSkinableMenus& menus = SkinableMenusOf(manager);
        DrawBorderOf(menus, menus.FindMenuInfo(reinterpret_cast<TMenuItem*>(item), 0, nullptr, 0));
    };
    services.DrawWindowMenuBorder = [](TSkinManager& manager, platform::HWND window) {
        TSkinableMenus& menus = SkinableMenusOf(manager);
        DrawBorderOf(menus, menus.FindMenuInfo(nullptr, 0, window, 0));
    };
    services.HookPopupMenu = [](TSkinManager& manager, TPopupMenu& menu, bool on) {
        SkinableMenusOf(manager).HookPopupMenu(menu, on);
    };
    SetSkinFormServices(services);
    TSkMenuSkinning skinning;
    skinning.HookMainMenu = &HookFormMainMenu;
    skinning.HookMainMenuItem = [](TSkinProvider& provider, TMenuItem& item) {
        if (TSkinManager* manager = provider.SkinData().SkinManager()) SkinableMenusOf(*manager).HookMainMenuItem(item, true);
    };
    skinning.SkinFormMenus = [](TSkinProvider& provider, bool enable) {
        TSkinManager* manager = provider.SkinData().SkinManager();
        if (!manager || !manager->IsDefault() || !provider.Form()) return;
        SkinableMenusOf(*manager).HookOwnedMenus(*provider.Form(), enable && provider.DrawNonClientArea,
                                                 enable && manager->SkinnedPopups());
    };
    SetMenuSkinning(std::move(skinning));
    TSkDialogHook hook = SkinDialogHook();
    hook.WrapPopupMenu = &WrapPopupMenuWindow;
    SetSkinDialogHook(hook);
}
