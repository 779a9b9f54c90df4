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

#include "platform/menus/MenuTracking.h"
#include "platform/window/Placement.h"
#include "platform/window/UnmanagedWindows.h"

#include <utility>

namespace {

void DrawBorderOf(TSkinableMenus& menus, const TxMenuInfo* info) {
    if (info && info->Wnd && info->Bmp) menus.DrawWndBorder(info->Wnd, *info->Bmp);
}

// The shown popup window that holds the item: the one under the centre of
// its popup's first item, found without a window, else in the popup list's.
platform::HWND PopupWindowOf(TMenuItem* item) {
    TMenuItem* parent = item ? item->Parent() : nullptr;
    if (!parent) return nullptr;
    platform::RECT first{};
    if (!platform::GetMenuItemRect(nullptr, parent->Handle(), 0, &first) &&
        !platform::GetMenuItemRect(PopupListWindow(), parent->Handle(), 0, &first))
        return nullptr;
    const platform::HWND window =
        platform::WindowFromPoint(platform::POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
    return platform::IsPopupMenuWindow(window) ? window : nullptr;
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
    // Asked for by an item painted where its popup's window was not known:
    // the window is found where the popup shows.
    services.DrawItemMenuBorder = [](TSkinManager& manager, platform::LPARAM lParam) {
        auto* item = reinterpret_cast<TMenuItem*>(lParam);
        TSkinableMenus& menus = SkinableMenusOf(manager);
        // The item may have gone with its menu since it asked.
        if (!menus.Hooks(item)) return;
        const platform::HWND window = PopupWindowOf(item);
        if (!window) return;
        const TxMenuInfo* info = menus.FindMenuInfo(item, 0, nullptr, 0);
        if (info && info->Bmp) menus.DrawWndBorder(window, *info->Bmp);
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
    skinning.ForgetMenuPictures = &ClearMenuInfos;
    SetMenuSkinning(std::move(skinning));
    TSkDialogHook hook = SkinDialogHook();
    hook.WrapPopupMenu = &WrapPopupMenuWindow;
    SetSkinDialogHook(hook);
}
