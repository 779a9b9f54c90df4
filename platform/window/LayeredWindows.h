#pragma once
// Layered windows: a top-level window whose picture is given as 32-bit
// premultiplied pixels (UpdateLayeredWindow) or its painted pixels with a
// constant opacity and a colour key (SetLayeredWindowAttributes).

#include <memory>

#include "platform/gdi/AlphaBlending.h"
#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowMessages.h"

namespace platform {

constexpr DWORD ULW_COLORKEY = 0x01;
constexpr DWORD ULW_ALPHA = 0x02;
constexpr DWORD ULW_OPAQUE = 0x04;
constexpr DWORD LWA_COLORKEY = 0x01;
constexpr DWORD LWA_ALPHA = 0x02;

// Fails unless the window has WS_EX_LAYERED. A new position or size moves the
// window first; the source DC's pixels at source become the picture.
BOOL UpdateLayeredWindow(HWND window, HDC screenDc, const POINT* position, const SIZE* size, HDC sourceDc,
                         const POINT* source, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags);

// Asks for the desktop behind a layered window's translucent pixels to be
// blurred inside `region` (in window coordinates; 0: all of the window), or
// for no blur. The window keeps its own copy of the region. The desktop
// shows the blur only where its compositor offers one.
BOOL SetBlurBehind(HWND window, BOOL enable, HRGN region);
// Whether blur is asked for behind the window; its region, when it has one,
// is copied into `region` (emptied when the whole window is asked for).
BOOL GetBlurBehind(HWND window, HRGN region);

// Inside the window system.
struct LayeredState {
    std::shared_ptr<BitmapSurface> picture;  // premultiplied; null: the painted pixels show
    BYTE alpha = 255;
    COLORREF key = 0;
    DWORD attributeFlags = 0;
    bool blurBehind = false;
    std::shared_ptr<HRGN__> blurRegion;  // null: the whole window
};

// Sets the extended style, taking a layered window's state along.
void SetExtendedStyle(HWND window, DWORD exStyle);

// What the display shows of a top-level window: its picture (or its painted
// pixels) with the opacity and colour key applied, premultiplied.
std::shared_ptr<BitmapSurface> ComposedPicture(HWND topLevel);

}  // namespace platform
