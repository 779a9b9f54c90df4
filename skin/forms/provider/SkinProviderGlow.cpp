// The glows of the system and user title buttons: started as a button is
// repainted in its new state, freed with the title-bar items' fades when
// the form moves, hides or goes.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"
#include "skin/forms/titlebar/TitleBarItem.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"

#include "platform/window/Placement.h"

// Runs two effects on a title button: an animation object held in Animation and a separate glow
// effect known by GlowIndex. StartTitleButtonGlow starts the first from the button's State if
// TitleButtonsGlow allows it, UpdateButtonGlowEffect replaces the second, and FreeButtonGlows ends
// both. A border window allows the animation even where the manager's glow option is off, but a
// form with a parent, an MDI child or a form with FormFlags set gets none.
bool TSkinProvider::TitleButtonsGlow() const {
    TSkinManager* manager = skinData_->SkinManager();
    const bool allowed = (manager && manager->Effects().AllowGlowing()) || borderWindow_;
    return allowed && FormFlags == 0 && !Form()->Parent() && Form()->FormStyle() != TFormStyle::fsMDIChild;
}

void TSkinProvider::FreeButtonGlows() {
    const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
    for (TitleButtonData* button : {&MinButton, &MaxButton, &CloseButton, &HelpButton}) {
        // Asked before the delete, as the answer comes from the animation object itself.
        const bool stepShown =
            button->Animation && button->Animation->PaintsIntoTitle() && button->Animation->ShownAlpha() > 0;
        delete button->Animation;
        FreeGlowEffect(button->GlowIndex);
        // A step painted into the title goes with its glow: the button shows its own state again.
        if (stepShown && !destroying && Form()->HandleAllocated() && platform::IsWindowVisible(Form()->Handle()))
            PaintTitleButtonInPlace(button->HitCode, *button);
    }
    for (int i = 0; i < titleButtons_->Count(); ++i) delete titleButtons_->Items(i).Data.Animation;
    // The items go with their title bar when the provider goes.
    if (!titleBar_ || destroying) return;
    for (int i = 0; i < titleBar_->Items().Count(); ++i) titleBar_->Items().Items(i).Animation.reset();
}

void TSkinProvider::StartTitleButtonGlow(TitleButtonData& button) {
    if (!TitleButtonsGlow()) return;
    const bool normal = button.State <= kStateNormal;
    // Only a pressed button takes the pressed step count; going hot and going back to normal both
    // use the hot one.
    const int steps = button.State == kStatePressed ? TxSBAnimation::kPressedSteps : TxSBAnimation::kHotSteps;
    StartButtonAnimation(button, normal ? kStateNormal : button.State, steps, *this, !normal);
}

void TSkinProvider::UpdateButtonGlowEffect(TitleButtonData& button, bool straight) {
    // The old effect is freed before any test, so a call for a button that is no longer hot simply
    // switches its glow off.
    FreeGlowEffect(button.GlowIndex);
    TSkinManager* manager = skinData_->SkinManager();
    if (!straight || button.State != kStateHot || !manager || !manager->Effects().AllowGlowing() || Form()->Parent() ||
        Form()->FormStyle() == TFormStyle::fsMDIChild)
        return;
    const TSkinData& data = manager->SkinData();
    // The help button matches none of the three and does not glow, so the last margin below is
    // used for the minimize button only.
    const bool glows = &button == &CloseButton ? data.CloseIconGlow > 0
                       : &button == &MaxButton ? data.MaxIconGlow > 0
                       : &button == &MinButton && data.MinIconGlow > 0;
    const int mask = ShownButtonMask(button);
    if (!glows || !manager->Skin().MaskIndexValid(mask)) return;
    const int margin = &button == &CloseButton ? data.CloseIconGlowMargin
                       : &button == &MaxButton ? data.MaxIconGlowMargin
                                               : data.MinIconGlowMargin;
    // The effect is placed by the button's rectangle moved by the form's origin: a left edge of
    // 350 with an origin of 100 gives 450.
    const TPoint origin = FormOrigin();
    const TRect r(button.Rect.Left + origin.X, button.Rect.Top + origin.Y, button.Rect.Right + origin.X,
                  button.Rect.Bottom + origin.Y);
    // Above the window that shows the title.
    const platform::HWND layered = borderWindow_ ? borderWindow_->LayeredWindow() : nullptr;
    button.GlowIndex = CreateGlowEffect(r, r, kGlobalInfoSection, manager, layered ? layered : Form()->Handle(), margin,
                                        manager->Skin().Masks[static_cast<std::size_t>(mask)].Key + "GLOW");
}
