#pragma once
// What every control takes of the action it follows: caption, enabled,
// hint and visible. Checking defaults (while the action is loading) takes
// only what the control still has at its default.

class TBasicAction;
class TControl;

// Nothing unless the action is a TCustomAction.
void ApplyActionToControl(TControl& control, TBasicAction* action, bool checkDefaults);
