/*
 * Copies the built-in package bytes into a new stored skin of the manager.
 */
#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"

void AddClassicInternalSkin(TSkinManager& manager) {
    TSkStoredSkin& stored = manager.InternalSkins().Add();
    stored.Name = ClassicSkinName;
    stored.SetData(std::string(ClassicInternalSkinPackage()));
}
