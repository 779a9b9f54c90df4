#pragma once
// Icons: pictures with a transparency mask and, when they have one, per-pixel
// alpha. Made from bitmaps, taken apart into bitmaps again, copied at other
// sizes and drawn into device contexts. The program's own icon (all the sizes
// its art comes in) answers IDI_APPLICATION and goes on every desktop window.

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Cursors.h"

#include <cstdint>
#include <vector>

namespace platform {

struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;   // 1 keeps what is behind; twice as high with no colour bitmap
    HBITMAP hbmColor = nullptr;  // null: a two-colour icon (AND, then XOR half of the mask)
};

inline const char* const IDI_APPLICATION = MAKEINTRESOURCE(32512);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_COPYDELETEORG = 0x0008;
constexpr UINT LR_COPYFROMRESOURCE = 0x4000;

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// Copies what the bitmaps hold: the caller keeps and frees them. A 32-bit
// colour bitmap with any alpha above 0 makes an icon drawn by its alpha.
// Null (ERROR_INVALID_PARAMETER) without a mask, or with bitmaps that do not
// cover each other.
HICON CreateIconIndirect(const ICONINFO* info);
// New bitmaps the caller frees: a 32-bit colour bitmap (alpha kept) and a
// one-bit mask; a two-colour icon answers its double-height mask alone.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Shared icons (LoadIcon's) stay; FALSE for a handle that is no icon.
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
// IMAGE_ICON or IMAGE_CURSOR only: a new icon of cx × cy (0: the icon's own
// size, or the system's with LR_DEFAULTSIZE). LR_COPYFROMRESOURCE takes the
// nearest size the icon's art comes in instead of scaling one picture;
// LR_COPYDELETEORG destroys the original.
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags);
// Draws at cx × cy (0: the icon's size, or the system's with DI_DEFAULTSIZE).
// DI_NORMAL blends an alpha icon, or ANDs the mask then XORs the colours;
// DI_MASK or DI_IMAGE alone draw that part as it is. A flicker-free brush
// fills the rectangle first. `step` chooses no animation frame: icons here
// have one.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFreeBrush, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// IDI_APPLICATION (instance 0 or the program's): a shared icon of the
// system's large size. Null for other names.
HICON LoadIcon(HINSTANCE instance, const char* name);

// Straight (not premultiplied) 0xAARRGGBB pixels, rows from the top.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The program's art in every size it comes in; images of no size are left
// out. Until it is set IDI_APPLICATION shows a plain window picture.
void SetProgramIcon(const std::vector<IconImage>& images);
// An icon of one picture; null for an image of no size or pixels that do
// not fill it.
HICON CreateIconFromImage(const IconImage& image);
// The icon's own picture, the mask folded into alpha; empty for a handle
// that is no icon.
IconImage IconImageOf(HICON icon);
// Every size an icon's art comes in (one for an icon made from bitmaps), each
// with the mask folded into alpha; empty for a handle that is no icon.
std::vector<IconImage> IconImages(HICON icon);
bool IsIcon(HICON icon);

}  // namespace platform
