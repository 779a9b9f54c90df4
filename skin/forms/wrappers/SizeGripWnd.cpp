/*
 * Paints a size grip window in one pass and makes it act as the bottom-right corner of the window
 * it sits in. WM_PAINT composes the parent's background and the skin's grip image in an off-screen
 * bitmap and copies that to the window, while erase and frame messages are answered without
 * drawing so that nothing flickers underneath. Other messages go to the base class first, and the
 * hit test result is then replaced.
 */
#include "skin/forms/wrappers/SizeGripWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <algorithm>

void TxSizerWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_PAINT: PaintSizer(); return;
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT: message.Result = 1; return;
        default: break;
    }
    TxMainWnd::WndProc(message);
    // The base has already written its own hit test result, so this must come after it. A disabled
    // grip keeps the base's answer and cannot size the window.
    if (message.Msg == platform::WM_NCHITTEST && platform::IsWindowEnabled(WindowHandle)) {
        if (DefaultSkinManager) DefaultSkinManager->SetHotWindow(nullptr);
        message.Result = platform::HTBOTTOMRIGHT;
    }
}

void TxSizerWnd::PaintSizer() {
    // WindowSize, PosInParent and ParentHandle are used below, so they are refreshed before
    // anything is drawn.
    ReadGeometry();
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    const platform::HDC dc = platform::GetDC(WindowHandle);
    // Runs on every return below. BeginPaint and EndPaint validate the window even when nothing
    // can be drawn, so WM_PAINT does not repeat without end.
    ScopeExit done([this, dc, &paint] {
        platform::ReleaseDC(WindowHandle, dc);
        platform::EndPaint(WindowHandle, &paint);
    });
    const int width = WindowSize.X, height = WindowSize.Y;
    if (!SkinManager || width <= 0 || height <= 0) return;
    auto& skin = const_cast<TSkinContent&>(SkinManager->Skin());
    const int maskIndex = skin.StdIndexes.GlobalMask("GRIPIMAGE");
    if (!skin.MaskIndexValid(maskIndex)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(maskIndex)];
    std::unique_ptr<TBitmap> work = NewBitmap32(width, height);

    TSkParentBgInfo info;
    info.Rect = TRect(0, 0, width, height);
    // The grip's position in its parent selects the piece of background that lies behind it.
    info.OffsetX = PosInParent.X;
    info.OffsetY = PosInParent.Y;
    info.DC = work->Canvas()->Handle();
    QueryWindowBackground(info, ParentHandle, true);

    const int frameWidth = MaskFrameWidth(mask), frameHeight = MaskFrameHeight(mask);
    // The image sits in the bottom-right corner: a window 17 wide with a frame 12 wide starts it
    // at 5. A frame larger than the window starts at 0.
    DrawMaskFrame(*work, {std::max(0, width - frameWidth), std::max(0, height - frameHeight)}, 0,
                  MakeParentCache(work.get(), 0, 0), mask, kMaskFrameNormal);
    platform::BitBlt(dc, 0, 0, width, height, work->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}
