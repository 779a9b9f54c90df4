// The form's main menu made ready for the menu line: hooked for the skin's
// drawing, then built again so that the system's bar measures the hooked
// items. The rebuild runs inside a skin update of the form, so the menu
// change it causes does not paint the frame half-way.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/core/ScopeGuards.h"
#include "ui/menus/Menus.h"

namespace {

// Building a menu again sends the form messages that may ask for another
// refresh, of this form or another: one runs at a time in the program.
bool menuBarRefreshing = false;

}  // namespace

void TSkinProvider::InitMenus() {
    if (MenusReady) return;
    if (MenuSkinning().HookMainMenu) MenuSkinning().HookMainMenu(*this);
    MenusReady = RefreshMenuBar();
}

bool TSkinProvider::RefreshMenuBar() {
    if (menuBarRefreshing) return false;
    TMainMenu* menu = Form()->Menu();
    if (!menu || menu->Items()->Count() == 0) return false;
    menuBarRefreshing = true;
    ScopeExit refreshed([] { menuBarRefreshing = false; });
    skinData_->BeginSkinUpdate();
    ScopeExit updated([this] { skinData_->EndSkinUpdate(false); });
    menu->Items()->Items(0)->Changed();
    return true;
}
