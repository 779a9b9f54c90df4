/*
 * Takes over the frame, background and first showing of an open popup-menu window.
 * WrapPopupMenuWindow opens a wrapper and hands it to MnuArray. When the window is about to show,
 * PositionChanging makes it fully transparent; PaintFrame then copies the frame from the popup's
 * picture or from the wrapper's own cache and gives the window the menus' alpha. These painting
 * steps run only while MenuShown is set. Destroyed takes the wrapper off its window and empties
 * the array once no other hooked wrapper is left.
 */
#include "skin/forms/menus/MnuWnd.h"

#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

bool MenuShown = false;

namespace {

// The popup's client area lies inside a frame this wide.
constexpr int kMenuFrame = 3;
constexpr platform::BYTE kMenuOpaque = 255;
const char* const kMenuSection = "MAINMENU";

// Set while a wrapper makes its window layered: the style change comes back
// as another position change.
bool layering = false;

// Writes the style only when it differs, since each write sends style messages back to the window.
void SetLayered(platform::HWND window, bool layered) {
    const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    const auto wanted = layered ? exStyle | platform::WS_EX_LAYERED : exStyle & ~platform::LONG_PTR{platform::WS_EX_LAYERED};
    if (wanted != exStyle) platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, wanted);
}

// The menus' alpha once the frame is painted: opaque takes the layering away.
void ShowAtMenuAlpha(platform::HWND window, platform::BYTE alpha) {
    // Taking the layered style off also ends the alpha of 0 set by PositionChanging, so an opaque
    // popup appears without a further attribute call.
    SetLayered(window, alpha != kMenuOpaque);
    if (alpha != kMenuOpaque) platform::SetLayeredWindowAttributes(window, 0, alpha, platform::LWA_ALPHA);
}

}  // namespace

TxMnuArray& MnuArray() {
    static TxMnuArray wrappers;
    return wrappers;
}

void ClearMnuArray() {
    // Taken out first: a wrapper let go may be the one whose message runs.
    TxMnuArray going;
    going.swap(MnuArray());
    for (auto& wrapper : going) ReleaseWrapper(wrapper);
}

void WrapPopupMenuWindow(platform::HWND window) {
    if (!window || !DefaultSkinManager) return;
    auto wrapper = std::make_unique<TxMnuWnd>(window, kMenuSection, DefaultSkinManager, nullptr);
    wrapper->Open(false);
    // The array owns the wrapper from here on and keeps it after its window has gone, until
    // ClearMnuArray runs.
    MnuArray().push_back(std::move(wrapper));
}

void TxMnuWnd::PrepareMenuCache() {
    ReadGeometry();
    TBitmap* cache = SkinData->CacheBitmap.get();
    const bool sized = cache && cache->Width() == WindowSize.X && cache->Height() == WindowSize.Y;
    // A clean cache is reused only at exactly the window's size; a resized popup is painted anew
    // even when BgDirty is false.
    if (!SkinData->BgDirty && sized) return;
    SkinData->SizeCacheBitmap();
    // Read again, because the pointer taken above is null when there was no cache yet.
    cache = SkinData->CacheBitmap.get();
    cache->SetSize(WindowSize.X, WindowSize.Y);
    const TPoint offset{ScreenRect.Left - ParentScreenRect.Left, ScreenRect.Top - ParentScreenRect.Top};
    PaintControlSkin(*SkinData, DefaultParentCache, 0, false, *cache, offset, TRect(0, 0, WindowSize.X, WindowSize.Y));
    FillCornersFromParent(*SkinData, 0, *this);
    SkinData->BgDirty = false;
}

void TxMnuWnd::Destroyed(TMessage& message) {
    // With neither a saved window procedure nor a saved method, HandleDestroy takes the message
    // and the shared menu state below stays as it is.
    if (!SavedWndProc && !OldWindowProc) {
        HandleDestroy(message);
        return;
    }
    CallPrev(message);
    Detach(false);
    // From here on WndProc gives painting messages to the base, and another popup's Destroyed no
    // longer counts this wrapper as open.
    Unhooked = true;
    BorderDrawn = 0;
    ClearMenuInfos();
    // The popups still open paint their frames again; with none, the array goes.
    bool othersOpen = false;
    for (const auto& other : MnuArray()) {
        if (!other || other.get() == this || other->Unhooked) continue;
        othersOpen = true;
        // RDW_UPDATENOW has the frames painted inside this call, before MenuShown is cleared
        // below; after that, WndProc no longer leads WM_NCPAINT to PaintFrame.
        platform::RedrawWindow(other->WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_UPDATENOW | platform::RDW_FRAME);
    }
    if (!othersOpen) ClearMnuArray();
    MenuShown = false;
}

void TxMnuWnd::SkinCommand(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScIsSkinned: message.Result = 1; return;
        // Answered in lParam, so that the sender's result stays 0.
        case ScSetDeferPaint: message.LParam = BorderDrawn; return;
        case ScMenuBorderDrawn:
            // A mark that reaches a window not yet visible is dropped, leaving BorderDrawn as it
            // was for ScSetDeferPaint to report.
            if (platform::IsWindowVisible(WindowHandle)) BorderDrawn = 1;
            return;
        default: return;
    }
}

void TxMnuWnd::EraseBackground(TMessage& message) {
    PrepareMenuCache();
    auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    const bool own = !dc;
    if (own) dc = platform::GetDC(WindowHandle);
    const TBitmap& cache = *SkinData->CacheBitmap;
    // The client area starts 3 pixels inside the window, so a cache of 206 x 106 fills 200 x 100
    // client pixels, read from (3, 3).
    platform::BitBlt(dc, 0, 0, cache.Width() - 2 * kMenuFrame, cache.Height() - 2 * kMenuFrame,
                     const_cast<TBitmap&>(cache).Canvas()->Handle(), kMenuFrame, kMenuFrame, platform::SRCCOPY);
    if (own) platform::ReleaseDC(WindowHandle, dc);
    BorderDrawn = 0;
    message.Result = 1;
}

void TxMnuWnd::PositionChanging(TMessage& message) {
    // The base goes first, so the flags tested below include any change it made to them.
    TxScrollWnd::WndProc(message);
    const auto* position = reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
    // Only the change that turns a hidden window visible gets past this test; plain moves, changes
    // without redraw and the nested change caused by SetLayered leave here.
    if (layering || !position || (position->flags & platform::SWP_NOREDRAW) ||
        !(position->flags & platform::SWP_SHOWWINDOW) || platform::IsWindowVisible(WindowHandle))
        return;
    // Unseen until its frame is painted.
    layering = true;
    SetLayered(WindowHandle, true);
    platform::SetLayeredWindowAttributes(WindowHandle, 0, 0, platform::LWA_ALPHA);
    layering = false;
}

void TxMnuWnd::PaintFrame(TMessage& message) {
    ReadGeometry();
    const TxMenuInfo* info = SkinableMenusOf(*SkinManager).FindMenuInfo(nullptr, 0, WindowHandle, 0);
    // The popup's picture serves when it leaves the frame out on both sides.
    TBitmap* source = info && info->Bmp && info->Bmp->Width() == WindowSize.X - 2 * kMenuFrame &&
                              info->Bmp->Height() == WindowSize.Y
                          ? info->Bmp.get()
                          : nullptr;
    // Without a usable picture the frame comes from the wrapper's own cache, which is first
    // brought up to the window's current size.
    if (!source) {
        PrepareMenuCache();
        source = SkinData->CacheBitmap.get();
    }
    // The window DC is needed because the frame lies outside the client area, where a client DC
    // cannot draw.
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    CopyBorderStrips(dc, {0, 0}, kMenuFrame, source->Canvas()->Handle(), {0, 0}, source->Width(), source->Height());
    platform::ReleaseDC(WindowHandle, dc);
    // Comes after the copy, so that the popup turns visible with its frame already in place.
    ShowAtMenuAlpha(WindowHandle, static_cast<platform::BYTE>(SkinManager->MenuSupport().AlphaBlend));
    FramePainted = true;
    message.Result = 0;
}

// Destroy messages, timers and skin commands are dealt with before the MenuShown test, so they are
// answered even when no skinned popup is open or this wrapper is unhooked. Timers go straight to
// the previous procedure, past the scroll wrapper.
void TxMnuWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_DESTROY:
        case platform::WM_NCDESTROY: Destroyed(message); return;
        case platform::WM_TIMER: CallPrev(message); return;
        default: break;
    }
    if (message.Msg == SkinCommandMsg) {
        SkinCommand(message);
        return;
    }
    if (!MenuShown || Unhooked || !SkinManager) {
        TxScrollWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_ERASEBKGND: EraseBackground(message); return;
        case platform::WM_WINDOWPOSCHANGING: PositionChanging(message); return;
        case platform::WM_NCPAINT: PaintFrame(message); return;
        default: TxScrollWnd::WndProc(message); return;
    }
}
