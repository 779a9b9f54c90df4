#pragma once
// How a skin benchmark starts: a headless display, the engine's message boxes
// silent, and its manager on the internal skin looked for in the temporary
// folder.

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "platform/display/Display.h"

#include <filesystem>
#include <string>

inline void UseClassicSkin(TSkinManager& manager) {
    platform::testing::UseHeadlessDisplay();
    SetSkinMessageBoxFunction([](const std::string&, bool) {});
    manager.SetSkinDirectory(std::filesystem::temp_directory_path().string());
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);
}
