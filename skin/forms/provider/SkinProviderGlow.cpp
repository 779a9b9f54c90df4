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
#include "skin/core/manager/SkinManager.h"

bool TSkinProvider::TitleButtonsGlow() const {
    TSkinManager* manager = skinData_->SkinManager();
    const bool allowed = (manager && manager->Effects().AllowGlowing()) || borderWindow_;
    return allowed && FormFlags == 0 && !Form()->Parent() && Form()->FormStyle() != TFormStyle::fsMDIChild;
}

void TSkinProvider::FreeButtonGlows() {
    for (TitleButtonData* button : {&MinButton, &MaxButton, &CloseButton, &HelpButton}) delete button->Animation;
    for (int i = 0; i < titleButtons_->Count(); ++i) delete titleButtons_->Items(i).Data.Animation;
    // The items go with their title bar when the provider goes.
    if (!titleBar_ || ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    for (int i = 0; i < titleBar_->Items().Count(); ++i) titleBar_->Items().Items(i).Animation.reset();
}

void TSkinProvider::StartTitleButtonGlow(TitleButtonData& button) {
    if (!TitleButtonsGlow()) return;
    const bool normal = button.State <= kStateNormal;
    const int steps = button.State == kStatePressed ? TxSBAnimation::kPressedSteps : TxSBAnimation::kHotSteps;
    StartButtonAnimation(button, normal ? kStateNormal : button.State, steps, *this, !normal);
}
