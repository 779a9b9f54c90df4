/*
 * Brings the engine's process-wide parts up and down in a fixed order, with one flag that makes a
 * repeated start or stop do nothing, and owns the two program icons it lends out as raw pointers.
 */
#include "skin/core/startup/SkinEngineStart.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/png/PngGraphic.h"
#include "skin/core/startup/SkinEngineServices.h"
#include "skin/core/startup/StartupSwitches.h"
#include "skin/core/utils/FileIcons.h"

#include "ui/graphics/Icon.h"

#include <memory>

namespace {

bool started = false;
std::unique_ptr<TIcon> largeIcon;
std::unique_ptr<TIcon> smallIcon;

}  // namespace

void StartSkinEngine(const std::vector<std::string>& parameters, const std::string& programFile) {
    if (started) return;
    // Set before the work, so a call that comes back in during the steps below returns at once.
    started = true;
    RegisterSkinEngineServices();
    StartDrawingUnit();
    RegisterSkinPngFormat();
    LoadDefaultShadows();
    largeIcon = GetFileIcon(programFile, SHGFI_LARGEICON);
    smallIcon = GetFileIcon(programFile, SHGFI_SMALLICON);
    ApplyStartupSwitches(parameters);
}

void StopSkinEngine() {
    if (!started) return;
    started = false;
    // Glows still shown go with the engine; their windows are released.
    FreeAllGlowEffects(false);
    // Pointers lent out earlier dangle from here on; the getters answer null until the next start.
    largeIcon.reset();
    smallIcon.reset();
    ClearSkinnedForms();
    FreeDefaultShadows();
    UnregisterSkinPngFormat();
    StopDrawingUnit();
}

bool SkinEngineStarted() { return started; }
TIcon* ProgramLargeIcon() { return largeIcon.get(); }
TIcon* ProgramSmallIcon() { return smallIcon.get(); }
