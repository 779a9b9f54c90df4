#pragma once
// What the form image needs of the skinned menus: hooking a form's main
// menu for skinned drawing. Registered by the menu skinning; without it the
// menu line's items draw through their own (plain) drawing.

#include <functional>

class TMenuItem;
class TSkinProvider;

struct TSkMenuSkinning {
    // Hooks the form's main menu items for skinned measuring and drawing
    // (the menu line is the skin's only while the provider draws the frame).
    std::function<void(TSkinProvider& provider)> HookMainMenu;
    // One item of the form's main menu given the menu line's painter.
    std::function<void(TSkinProvider& provider, TMenuItem& item)> HookMainMenuItem;
    // Every menu the form owns hooked (or let go): the main menu by the
    // form's frame drawing, popups by the manager's SkinnedPopups.
    std::function<void(TSkinProvider& provider, bool enable)> SkinFormMenus;
    // The pictures of popups made in a skin that is going.
    std::function<void()> ForgetMenuPictures;
};
void SetMenuSkinning(TSkMenuSkinning skinning);
const TSkMenuSkinning& MenuSkinning();
