#pragma once
// What the form image needs of the skinned menus: hooking a form's main
// menu for skinned drawing. Registered by the menu skinning; without it the
// menu line's items draw through their own (plain) drawing.

#include <functional>

class TSkinProvider;

struct TSkMenuSkinning {
    // Hooks the form's main menu items for skinned measuring and drawing;
    // true when its items are ready to draw.
    std::function<bool(TSkinProvider& provider)> HookMainMenu;
};
void SetMenuSkinning(TSkMenuSkinning skinning);
const TSkMenuSkinning& MenuSkinning();
