#pragma once
// How a skin test starts: its manager on the internal skin, skins looked for
// in the test's own folder, and the engine's message boxes silent.

#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"
#include "tests/support/TempFolder.h"
#include "skin/internal/InternalSkin.h"

#include <string>

inline void UseClassicInternalSkin(TSkinManager& manager, const TempFolder& folder) {
    SetSkinMessageBoxFunction([](const std::string&, bool) {});
    manager.SetSkinDirectory(folder.Path().string());
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);
}
