#pragma once
// The skin data's answers to the skin command, shared by every skinned
// element's window procedure: true when the message is consumed, its
// answer then in Result.

#include "ui/forms/Messages.h"

class TControl;
class TSkCommonData;
class TWinControl;

bool HandleSkinCommand(TMessage& message, TSkCommonData* data);
// The window and control messages every skinned element pre-processes (the
// skin command among them); true when the message is consumed.
bool HandleCommonMessage(TMessage& message, TSkCommonData* data);
// The owner control's popup menu is drawn skinned while the manager is
// active (called as a context menu is asked for).
void HookOwnerPopupMenu(TSkCommonData& data);
// No skinned speed button inside `container` but `entered` stays hot once
// the mouse is on something else.
void LeaveChildSpeedButtons(TWinControl& container, TControl* entered);
