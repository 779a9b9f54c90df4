/*
 * Works out where a dialog's window, its client area and its cache bitmap lie relative to each
 * other. The cache can be larger than the window, which sits in it at WindowOffsetInCache. Two
 * methods answer in cache coordinates and CacheBounds in screen coordinates, each asking the
 * system anew, so the results follow a dialog that moves.
 */
#include "skin/core/animation/DialogSkinState.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Placement.h"

TSkDialogSkinState::TSkDialogSkinState(platform::HWND window) : window_(window) {}
// Defined here, where TForm and TBitmap are complete types, as deleting owned objects requires.
TSkDialogSkinState::~TSkDialogSkinState() = default;

TSkinManager* TSkDialogSkinState::UsedManager() const { return Manager ? Manager : DefaultSkinManager; }

TRect TSkDialogSkinState::ClientBounds() const {
    platform::RECT frame{}, client{};
    platform::GetWindowRect(window_, &frame);
    platform::GetClientRect(window_, &client);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(window_, &origin);
    const TPoint offset = WindowOffsetInCache();
    // With the window at 100, the client at 108 on the screen and an offset of 10, left is 18.
    const int left = origin.x - frame.left + offset.X, top = origin.y - frame.top + offset.Y;
    return {left, top, left + client.right - client.left, top + client.bottom - client.top};
}

TRect TSkDialogSkinState::WindowInCache() const {
    platform::RECT frame{};
    platform::GetWindowRect(window_, &frame);
    const TPoint offset = WindowOffsetInCache();
    return {offset.X, offset.Y, offset.X + frame.right - frame.left, offset.Y + frame.bottom - frame.top};
}

TRect TSkDialogSkinState::CacheBounds() const {
    platform::RECT frame{};
    platform::GetWindowRect(window_, &frame);
    const TPoint offset = WindowOffsetInCache();
    // Without a cache the window's own size is used.
    const int width = Cache ? Cache->Width() : frame.right - frame.left;
    const int height = Cache ? Cache->Height() : frame.bottom - frame.top;
    return {frame.left - offset.X, frame.top - offset.Y, frame.left - offset.X + width, frame.top - offset.Y + height};
}

// Gives no cover here, which sends AnimateDialogHide on to making a new one.
std::unique_ptr<TForm> TSkDialogSkinState::TakeBorderCover() { return nullptr; }
