/*
 * Builds the region that is blurred behind a border window and hands it to the system. It starts
 * from the rectangle inside the shadow and takes black pixels out one by one, but looks for them
 * only in the four corner squares. That keeps the slow pixel work small on a large window.
 */
#include "skin/forms/borders/BlurRegion.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/LayeredWindows.h"

#include <algorithm>

namespace {

// The alpha byte is masked out: a pixel of colour 0 counts as black whatever its alpha.
constexpr std::uint32_t kBlurColourBits = 0xFFFFFFu;

void CutBlackPixels(platform::HRGN region, TBitmap& image, int left, int top, int size) {
    // The square is cut to the image, so a corner size larger than the window or a margin of 0,
    // which puts the start at -1, reads no pixel outside it.
    const int right = std::min(left + size, image.Width()), bottom = std::min(top + size, image.Height());
    for (int y = std::max(0, top); y < bottom; ++y) {
        const std::uint32_t* row = PixelRow(image, y);
        for (int x = std::max(0, left); x < right; ++x) {
            if (row[x] & kBlurColourBits) continue;
            platform::HRGN pixel = platform::CreateRectRgn(x, y, x + 1, y + 1);
            platform::CombineRgn(region, region, pixel, platform::RGN_DIFF);
            platform::DeleteObject(pixel);
        }
    }
}

}  // namespace

// An image of 200 x 100 with shadow margins of 10 gives the rectangle (9, 9, 191, 91). The caller
// owns the region and must delete it. Without a corner size or a 32 bit image, the plain rectangle
// is returned.
platform::HRGN MakeBlurRegion(TBitmap& image, const TRect& shadow, int cornerSize) {
    const TRect r(shadow.Left - 1, shadow.Top - 1, image.Width() - shadow.Right + 1, image.Height() - shadow.Bottom + 1);
    platform::HRGN region = platform::CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    if (cornerSize <= 0 || !IsBitmap32(&image)) return region;
    CutBlackPixels(region, image, r.Left, r.Top, cornerSize);
    CutBlackPixels(region, image, r.Right - cornerSize, r.Top, cornerSize);
    CutBlackPixels(region, image, r.Left, r.Bottom - cornerSize, cornerSize);
    CutBlackPixels(region, image, r.Right - cornerSize, r.Bottom - cornerSize, cornerSize);
    return region;
}

void ApplyBlurBehind(platform::HWND window, TBitmap& image, const TRect& shadow, TSkinManager* manager) {
    const bool wanted = manager && manager->Effects().AllowAeroBluring && manager->SkinData().AeroBlur;
    if (!wanted) {
        // Turned off explicitly, since the window may still have the blur from an earlier call.
        platform::SetBlurBehind(window, false, nullptr);
        return;
    }
    platform::HRGN region = MakeBlurRegion(image, shadow, manager->SkinData().FormOffset);
    platform::SetBlurBehind(window, true, region);
    platform::DeleteObject(region);
}
