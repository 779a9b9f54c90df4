#pragma once
// Skinned standard dialogs appearing and disappearing through a layered
// cover that shows a picture of the dialog, with the steps of the form
// animations: showing runs to its end inside the call, hiding runs on the
// hide timer after the dialog is gone.

#include "skin/core/manager/AnimEffects.h"

#include <cstdint>

class TBitmap;
class TSkDialogSkinState;

// Paints the dialog's client area with its child windows into `picture` at
// the client's place in the window, clipped to the client size: from what
// the dialog shows now (fromScreen) or printed by the dialog anew.
void SnapshotDialog(TSkDialogSkinState& dialog, TBitmap& picture, bool fromScreen);
// Without the dialog's cache, or below 12 ms, the dialog is not animated.
void AnimateDialogShow(TSkDialogSkinState& dialog, int time, std::uint8_t target, TxAnimType mode);
// The dialog's look fades (DialogHide settings) on the hide timer.
void AnimateDialogHide(TSkDialogSkinState& dialog);
