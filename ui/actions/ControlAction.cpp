/*
 * Copies an action's caption, enabled state, hint and visibility to a control; with checkDefaults,
 * values the control has already changed stay, so a caption "Save" on a control named "Button1" is
 * kept.
 */
#include "ui/actions/ControlAction.h"

#include "ui/actions/CustomAction.h"

#include "ui/forms/Control.h"

void ApplyActionToControl(TControl& control, TBasicAction* action, bool checkDefaults) {
    const auto* source = dynamic_cast<const TCustomAction*>(action);
    if (!source) return;
    if (!checkDefaults || control.Caption().empty() || control.Caption() == control.Name())
        control.SetCaption(source->Caption());
    if (!checkDefaults || control.Enabled()) control.SetEnabled(source->Enabled());
    if (!checkDefaults || control.Hint().empty()) control.SetHint(source->Hint());
    if (!checkDefaults || control.Visible()) control.SetVisible(source->Visible());
}
