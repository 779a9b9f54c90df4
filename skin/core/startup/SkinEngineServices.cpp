/*
 * Hands the engine's form, glow and corner functions to the setters through which other parts of
 * the engine reach them.
 */
#include "skin/core/startup/SkinEngineServices.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"

void RegisterSkinEngineServices() {
    // The menu services belong to the skinned menus, which register them.
    TSkFormServices services = SkinFormServices();
    // The registered table is read, changed in three entries and written back, because a fresh one
    // would lose entries set earlier.
    services.SnapshotForms = SnapshotForms;
    services.FreezeForms = FreezeForms;
    services.UnfreezeForms = UnfreezeForms;
    SetSkinFormServices(services);

    TSkGlowFunctions glows;
    glows.Create = CreateGlowEffect;
    glows.Free = FreeGlowEffect;
    glows.FreeAll = [] { FreeAllGlowEffects(true); };
    glows.Destroying = [] { return GlowDestroying; };
    SetSkinGlowFunctions(glows);

    SetCornerRepair(PaintBorderCorners);
}
