#include "skin/core/animation/DialogSkinState.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Placement.h"

TSkDialogSkinState::~TSkDialogSkinState() = default;

TSkinManager* TSkDialogSkinState::UsedManager() const { return Manager ? Manager : DefaultSkinManager; }

TRect TSkDialogSkinState::ClientBounds() const {
    platform::RECT frame{}, client{};
    platform::GetWindowRect(window_, &frame);
    platform::GetClientRect(window_, &client);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(window_, &origin);
    const int left = origin.x - frame.left, top = origin.y - frame.top;
    return {left, top, left + client.right - client.left, top + client.bottom - client.top};
}
