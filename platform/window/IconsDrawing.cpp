/*
 * Draws icons into a device context at a requested size, the system size or their own. DrawIconEx
 * checks its arguments, picks and scales the art, fills the background if a brush is given, and
 * hands each pass to BlitIconPicture. That helper writes pixels from a callback into a temporary
 * PictureDC and transfers them by a raster operation or by alpha. Art with alpha needs one blended
 * pass; other art needs a mask pass, then a colour pass.
 */
#include "platform/window/Icons.h"

#include "platform/gdi/AlphaBlending.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/RectFills.h"
#include "platform/system/LastError.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/detail/IconObject.h"

namespace platform {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
// Not a raster operation: the picture is blended by its own alpha.
constexpr DWORD kBlendByAlpha = 0;

// A 32-bit picture selected into a memory DC of its own, gone with the scope.
class PictureDC {
public:
    PictureDC(HDC like, int width, int height) : hdc_(CreateCompatibleDC(like)) {
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        if (auto object = LookupGdiObjectAs<BitmapObject>(bitmap_)) surface_ = object->Surface();
        if (hdc_ && surface_) old_ = SelectObject(hdc_, bitmap_);
    }
    ~PictureDC() {
        // The old object goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        if (hdc_ && old_) SelectObject(hdc_, old_);
        if (hdc_) DeleteDC(hdc_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    PictureDC(const PictureDC&) = delete;
    PictureDC& operator=(const PictureDC&) = delete;

    bool Ready() const { return hdc_ && surface_ && old_; }
    HDC Handle() const { return hdc_; }
    // Call only after Ready() has returned true, since surface_ may be empty before that.
    std::uint32_t* Row(int y) { return surface_->Row32(y); }

private:
    HDC hdc_;
    HBITMAP bitmap_ = nullptr;
    std::shared_ptr<BitmapSurface> surface_;
    HGDIOBJ old_ = nullptr;
};

// AlphaBlend expects colours already multiplied by alpha. Adding 127 before dividing rounds to
// nearest: 0x80FF0000 has alpha 128, so red becomes (255 * 128 + 127) / 255 = 128 and the result
// is 0x80800000.
std::uint32_t Premultiplied(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale((pixel >> 16) & 0xFF) << 16 | scale((pixel >> 8) & 0xFF) << 8 | scale(pixel & 0xFF);
}

// Picks what to fill a picture DC with, pixel by pixel.
template <class Fill>
bool BlitIconPicture(HDC hdc, int x, int y, const IconPicture& picture, DWORD rop, Fill fill) {
    PictureDC source(hdc, picture.width, picture.height);
    if (!source.Ready()) return false;
    for (int row = 0; row < picture.height; ++row) {
        std::uint32_t* out = source.Row(row);
        for (int column = 0; column < picture.width; ++column)
            out[column] = fill(static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) + column);
    }
    if (rop == kBlendByAlpha) {
        BLENDFUNCTION blend;
        blend.AlphaFormat = AC_SRC_ALPHA;
        return AlphaBlend(hdc, x, y, picture.width, picture.height, source.Handle(), 0, 0, picture.width,
                          picture.height, blend);
    }
    return BitBlt(hdc, x, y, picture.width, picture.height, source.Handle(), 0, 0, rop);
}

}  // namespace

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags) {
    auto icon = LookupIcon(handle);
    if (!icon || !hdc || cx < 0 || cy < 0 || !(flags & DI_NORMAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool defaultSize = flags & DI_DEFAULTSIZE;
    // Each side is decided separately: zero means the system size with DI_DEFAULTSIZE and the
    // icon's own picture size without it.
    const int width = cx ? cx : defaultSize ? GetSystemMetrics(SM_CXICON) : icon->picture.width;
    const int height = cy ? cy : defaultSize ? GetSystemMetrics(SM_CYICON) : icon->picture.height;
    // Art that comes in several sizes is drawn from the nearest one.
    const IconPicture& nearest = icon->family && !icon->family->empty()
                                     ? NearestPicture(*icon->family, width, height)
                                     : icon->picture;
    const IconPicture picture = nearest.Scaled(width, height);
    if (flickerFreeBrush) {
        RECT area{x, y, x + width, y + height};
        FillRect(hdc, &area, flickerFreeBrush);
    }
    const auto& colors = picture.colors;
    const auto& mask = picture.mask;
    auto maskPixel = [&](std::size_t i) { return mask[i] ? kWhite : 0u; };
    switch (flags & DI_NORMAL) {
        case DI_MASK: return BlitIconPicture(hdc, x, y, picture, SRCCOPY, maskPixel);
        case DI_IMAGE: return BlitIconPicture(hdc, x, y, picture, SRCCOPY, [&](std::size_t i) { return colors[i]; });
        default:
            if (picture.hasAlpha)
                return BlitIconPicture(hdc, x, y, picture, kBlendByAlpha, [&](std::size_t i) { return Premultiplied(colors[i]); });
            // The order matters: AND blackens the destination where the mask is clear, so XOR then
            // leaves the plain colour there. Where the mask is set, a black colour keeps the
            // destination and a white one inverts it. Masking with kWhite drops the top byte.
            return BlitIconPicture(hdc, x, y, picture, SRCAND, maskPixel) &&
                   BlitIconPicture(hdc, x, y, picture, SRCINVERT, [&](std::size_t i) { return colors[i] & kWhite; });
    }
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

}  // namespace platform
