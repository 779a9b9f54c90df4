#include "skin/forms/dialogs/DialogMoveTimer.h"

#include "skin/forms/dialogs/DialogWnd.h"

#include "platform/window/LayeredWindows.h"

#include <algorithm>

namespace {

constexpr int kDialogMoveOpaque = 255;
// The fade takes this many steps from opaque to the blend value.
constexpr int kDialogMoveSteps = 30;

}  // namespace

void SetDialogLayeredAlpha(platform::HWND window, std::uint8_t alpha) {
    platform::BLENDFUNCTION blend;
    blend.BlendOp = platform::AC_SRC_OVER;
    blend.SourceConstantAlpha = alpha;
    blend.AlphaFormat = platform::AC_SRC_ALPHA;
    platform::UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, platform::ULW_ALPHA);
}

TxDialogMoveTimer::TxDialogMoveTimer(TxDialogWnd& dialog, std::uint8_t blendValue)
    : TxMoveTimer(dialog.WindowHandle, blendValue, kMoveBlendStepMs), dialog_(dialog) {
    AlphaStep = static_cast<std::uint8_t>(std::max(1, (kDialogMoveOpaque - blendValue) / kDialogMoveSteps));
}

void TxDialogMoveTimer::Tick() {
    // With extended borders the border window shows the whole dialog: it fades.
    const platform::HWND layered = dialog_.ShadowBorder ? dialog_.ShadowBorder->LayeredWindow() : nullptr;
    if (!layered) {
        TxMoveTimer::Tick();
        return;
    }
    SetDialogLayeredAlpha(layered, MoveAlpha);
    StepAlpha();
}

