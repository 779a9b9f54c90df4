#pragma once
// The fade of a skinned dialog dragged with the manager's BlendOnMoving:
// with extended borders the border window, which then shows the whole
// dialog, fades; without, the dialog's own window.

#include "skin/forms/animations/MoveBlend.h"

class TxDialogWnd;

class TxDialogMoveTimer : public TxMoveTimer {
public:
    // Down to `blendValue` in steps of a thirtieth of the way (at least 1).
    TxDialogMoveTimer(TxDialogWnd& dialog, std::uint8_t blendValue);

    void Tick() override;

private:
    TxDialogWnd& dialog_;
};

// The opacity of a layered window whose picture stays as it is.
void SetDialogLayeredAlpha(platform::HWND window, std::uint8_t alpha);
