#pragma once
// Takes back what RegisterMenuSkinning gave: the menu line's hooks and the
// popup-menu windows' wrapper, so the next test starts without them.

#include "skin/core/manager/SkinManager.h"
#include "skin/forms/services/MenuSkinning.h"

inline void UnregisterMenuSkinning() {
    SetMenuSkinning({});
    TSkDialogHook hook = SkinDialogHook();
    hook.WrapPopupMenu = nullptr;
    SetSkinDialogHook(hook);
}
