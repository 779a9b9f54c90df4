#pragma once
// The skin library's message box: the system's message box, which the
// dialog hook skins while a skin is active and may open at a given point.

#include "ui/dialogs/MessageDialogs.h"

#include <string>

// The caption a box of the type gets when none is given.
std::string MessageBoxCaption(TMsgDlgType type);
// The MB_* style: the type's icon and the button set the buttons fit first.
unsigned MessageBoxStyle(TMsgDlgType type, TMsgDlgButtons buttons);

// The button pressed (IDOK...), 0 when the box could not be shown.
int SkinnedMessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// The box opens with its top-left corner at (x, y) on the screen; -1 for
// both leaves it where the system puts it. An empty caption takes the type's.
int SkinnedMessageDlgPos(const std::string& caption, const std::string& message, TMsgDlgType type,
                         TMsgDlgButtons buttons, int helpContext, int x, int y);
// The same box for the MB_* flags of the application's MessageBox, which
// the program sends here.
int SkinnedMessageBox(const std::string& text, const std::string& caption, unsigned flags);
