/*
 * Subclasses popup-menu windows with a plain window procedure and a map from each window to its
 * state. WrapPopupMenuWindow stores the previous procedure and, for an alpha below 255, makes the
 * window fully transparent. PopupWindowProc paints the frame, raises the window to its alpha after
 * the first WM_PAINT and drops the entry at WM_NCDESTROY; what it does not answer goes on to the
 * previous procedure.
 */
#include "skin/forms/menus/PopupMenuWindow.h"

#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <map>

namespace {

constexpr platform::BYTE kOpaque = 255;

struct WrappedPopup {
    platform::WNDPROC previous = nullptr;
    // The menus' alpha, taken once the first paint is done; 255 keeps it opaque.
    platform::BYTE alpha = kOpaque;
    // Set by the first WM_PAINT that applies the alpha, so later paints skip that call; it stays
    // false for an opaque popup.
    bool shown = false;
};

// A std::map keeps references to its other entries valid on insert and erase, so an entry in use
// survives a submenu being wrapped or closed meanwhile.
std::map<platform::HWND, WrappedPopup>& Wrapped() {
    static std::map<platform::HWND, WrappedPopup> wrapped;
    return wrapped;
}

TSkinableMenus* Menus() { return DefaultSkinManager ? &SkinableMenusOf(*DefaultSkinManager) : nullptr; }

// The frame from the popup's picture; false when it has none yet.
bool PaintFrameFromPicture(platform::HWND window) {
    TSkinableMenus* menus = Menus();
    const TxMenuInfo* info = menus ? menus->FindMenuInfo(nullptr, 0, window, 0) : nullptr;
    // False lets WM_NCPAINT go on to the previous procedure, which then deals with the frame.
    if (!info || !info->Bmp) return false;
    platform::HDC dc = platform::GetWindowDC(window);
    CopyBorderStrips(dc, {0, 0}, menus->BorderWidth, info->Bmp->Canvas()->Handle(), {0, 0}, info->Bmp->Width(),
                     info->Bmp->Height());
    platform::ReleaseDC(window, dc);
    return true;
}

void ForgetPicture(platform::HWND window) {
    MenuItemsMeasured = false;
    // Only this popup's picture goes: the popups it opened from keep theirs.
    ForgetMenuInfo(window);
}

platform::LRESULT PopupWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                  platform::LPARAM lParam) {
    auto found = Wrapped().find(window);
    if (found == Wrapped().end()) return platform::DefWindowProc(window, message, wParam, lParam);
    WrappedPopup& popup = found->second;
    // Copied out, because WM_NCDESTROY erases the entry behind popup before making its last call.
    const platform::WNDPROC previous = popup.previous;
    switch (message) {
        case SkinCommandMsg:
            if (SkinCommandOf(wParam) == ScIsSkinned) return 1;
            break;
        case platform::WM_NCPAINT:
            if (PaintFrameFromPicture(window)) return 0;
            break;
        case platform::WM_PAINT: {
            // The previous procedure paints first; raising the alpha before it would show an
            // unpainted popup.
            const platform::LRESULT result = platform::CallWindowProc(previous, window, message, wParam, lParam);
            if (!popup.shown && popup.alpha != kOpaque) {
                popup.shown = true;
                platform::SetLayeredWindowAttributes(window, 0, popup.alpha, platform::LWA_ALPHA);
            }
            return result;
        }
        case platform::WM_NCDESTROY:
            ForgetPicture(window);
            Wrapped().erase(found);
            platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous));
            return platform::CallWindowProc(previous, window, message, wParam, lParam);
        default: break;
    }
    return platform::CallWindowProc(previous, window, message, wParam, lParam);
}

}  // namespace

void WrapPopupMenuWindow(platform::HWND window) {
    // A window already in the map is left alone: wrapped twice, it would have PopupWindowProc as
    // its own previous procedure and every forwarded message would recurse without end.
    if (!window || Wrapped().count(window) || !DefaultSkinManager) return;
    WrappedPopup popup;
    popup.alpha = static_cast<platform::BYTE>(DefaultSkinManager->MenuSupport().AlphaBlend);
    if (popup.alpha != kOpaque) {
        // Unseen until its items are painted, then at the menus' alpha.
        const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
        // The style comes first, since layered attributes can be set only on a window that has it.
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle | platform::WS_EX_LAYERED);
        platform::SetLayeredWindowAttributes(window, 0, 0, platform::LWA_ALPHA);
    }
    popup.previous = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&PopupWindowProc)));
    Wrapped()[window] = popup;
}
