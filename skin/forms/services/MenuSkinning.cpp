/*
 * Holds the registered menu hooks as one set, so registering replaces all of them together.
 */
#include "skin/forms/services/MenuSkinning.h"

namespace {
TSkMenuSkinning& Skinning() {
    static TSkMenuSkinning skinning;
    return skinning;
}
}  // namespace

void SetMenuSkinning(TSkMenuSkinning skinning) { Skinning() = std::move(skinning); }
const TSkMenuSkinning& MenuSkinning() { return Skinning(); }
