// A skinned dialog dragged by its title with the manager's BlendOnMoving on
// turns translucent while it moves: with extended borders the border window
// carries the whole dialog (the dialog itself hidden behind it) and is
// dragged in its place, then the dialog follows it.

#include "skin/forms/dialogs/DialogBorderWindow.h"
#include "skin/forms/dialogs/DialogMoveTimer.h"
#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/window/Focus.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kDialogMovingOpaque = 255;
constexpr platform::UINT kDialogMovingPlaceFlags = platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOACTIVATE |
                                             platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;
constexpr platform::UINT kDialogMovingRedraw = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                         platform::RDW_UPDATENOW | platform::RDW_FRAME;

void DialogMovingLayered(platform::HWND window, bool on) {
    const auto style = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    const auto layered = static_cast<platform::LONG_PTR>(platform::WS_EX_LAYERED);
    if (((style & layered) != 0) == on) return;
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, on ? style | layered : style & ~layered);
}

}  // namespace

void TxDialogWnd::StartBlendMoving() {
    if (!SkinManager || (StateFlags & kDialogMovingBlend)) return;
    const TxBlendOnMoving* blend = SkinManager->AnimEffects().BlendOnMoving();
    if (!blend || !blend->Active) return;
    StateFlags |= kDialogMovingBlend;
    BlendTimer = std::make_unique<TxDialogMoveTimer>(*this, blend->BlendValue);
    auto* border = dynamic_cast<TxDialogBorderWindow*>(ShadowBorder.get());
    const platform::HWND layered = border ? border->LayeredWindow() : nullptr;
    if (border && layered) {
        // The border window takes the dialog's live look, client and all, and is what moves.
        border->UpdateBorderWindow(true, kDialogMovingOpaque);
        border->Freeze = true;
        platform::SetWindowPos(WindowHandle, layered, 0, 0, 0, 0, kDialogMovingPlaceFlags);
        DialogMovingLayered(WindowHandle, true);
        SetDialogLayeredAlpha(WindowHandle, 0);
        BlendTimer->SetEnabled(true);
        platform::SendMessage(layered, platform::WM_SYSCOMMAND, platform::SC_DRAGMOVE, 0);
    } else {
        DialogMovingLayered(WindowHandle, true);
        platform::SetLayeredWindowAttributes(WindowHandle, 0, kDialogMovingOpaque, platform::LWA_ALPHA);
        platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                   platform::RDW_UPDATENOW);
        BlendTimer->SetEnabled(true);
        platform::SendMessage(WindowHandle, platform::WM_SYSCOMMAND, platform::SC_DRAGMOVE, 0);
    }
    // The dialog may have been closed while it moved.
    if (!Unhooked && platform::IsWindow(WindowHandle)) StopBlendMoving();
}

void TxDialogWnd::StopBlendMoving() {
    if (BlendTimer) BlendTimer->SetEnabled(false);
    auto* border = dynamic_cast<TxDialogBorderWindow*>(ShadowBorder.get());
    const platform::HWND layered = border ? border->LayeredWindow() : nullptr;
    if (border && layered) {
        SetDialogLayeredAlpha(layered, kDialogMovingOpaque);
        // The dialog goes where the border window was dragged.
        platform::RECT at{};
        platform::GetWindowRect(layered, &at);
        const TPoint offset = WindowOffsetInImage();
        platform::SetWindowPos(WindowHandle, nullptr, at.left + offset.X, at.top + offset.Y, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        StateFlags &= ~kDialogMovingBlend;
        DialogMovingLayered(WindowHandle, false);
        platform::SetFocus(WindowHandle);
        platform::RedrawWindow(WindowHandle, nullptr, nullptr, kDialogMovingRedraw);
        platform::SetWindowPos(layered, WindowHandle, 0, 0, 0, 0, kDialogMovingPlaceFlags);
    } else {
        DialogMovingLayered(WindowHandle, false);
        platform::UpdateWindow(WindowHandle);
        platform::SetFocus(WindowHandle);
        platform::RedrawWindow(WindowHandle, nullptr, nullptr, kDialogMovingRedraw);
        StateFlags &= ~kDialogMovingBlend;
    }
    BlendTimer.reset();
    if (border) {
        border->Freeze = false;
        // The image held the client as it looked while moving: painted anew, the client cut out again.
        SkinData->BgDirty = true;
        border->UpdateBorderWindow(true, kDialogMovingOpaque);
    }
}
