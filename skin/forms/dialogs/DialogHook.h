#pragma once
// The window-creation hook's road for system dialogs: a new top-level
// window of the standard dialog class gets a dialog wrapper while a skin is
// active, and is moved to the position asked for the next dialog.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

#include <vector>

// Where the next wrapped dialog opens (screen); (-1, -1): where it would.
void SetNextDialogPos(TPoint position);
TPoint NextDialogPos();

// True when the window is a system dialog and was taken.
bool TryHookDialog(platform::HWND window);
// Frees every dialog wrapper, when the hook goes.
void ReleaseDialogWrappers();
// Registers the dialog road's clean-up and queries with the skin manager's hook.
void RegisterDialogSkinning();
// The wrapped dialogs whose windows exist.
std::vector<platform::HWND> WrappedDialogs();
