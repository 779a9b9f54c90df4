/*
 * Builds icons by deciding for each pixel, row by row from the top left, whether it is
 * transparent, and passing that mask along with the colours to a shared builder. One converter
 * compares with a corner pixel, the other tests the alpha byte after filling it in where the
 * format had none. Both return null for an empty bitmap. A separate in-place pass rewrites one
 * exact pixel value.
 */
#include "skin/core/png/PngIcons.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/IconFile.h"

#include <vector>

namespace {

constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr std::uint32_t kIconAlphaBits = 0xFF000000u;
constexpr std::uint32_t kIconColorBits = 0x00FFFFFFu;

// The icon of 32-bit colours and a mask (true: transparent). Where the
// colours carry alpha, masked pixels get alpha 0 too, as the icon then
// goes by the alpha.
std::unique_ptr<TIcon> MakeIcon(TBitmap& colors, const std::vector<bool>& transparent) {
    const int w = colors.Width(), h = colors.Height();
    // One pixel with a non-zero alpha byte is enough, and both loops stop there. If there is none,
    // the colours go on unchanged and only the mask marks transparency.
    bool hasAlpha = false;
    for (int y = 0; y < h && !hasAlpha; ++y)
        for (int x = 0; x < w && !hasAlpha; ++x) hasAlpha = (PixelRow(colors, y)[x] & kIconAlphaBits) != 0;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(transparent.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = PixelRow(colors, y)[x];
            // The mask has to be filled row by row: in a bitmap 10 wide, column 3 of row 2 is
            // entry 23.
            if (hasAlpha && transparent[std::size_t(y * w + x)]) p &= kIconColorBits;
            pixels.push_back(p);
        }
    return SinglePictureIcon(w, h, pixels, transparent);
}

}  // namespace

std::unique_ptr<TIcon> BitmapToIcon(TBitmap& bitmap) {
    if (bitmap.Empty()) return nullptr;
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit) bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    // The alpha byte counts in this key, so 0xFF112233 and 0x00112233 do not match.
    const std::uint32_t key = PixelRow(bitmap, 0)[0];
    std::vector<bool> transparent;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) transparent.push_back(PixelRow(bitmap, y)[x] == key);
    return MakeIcon(bitmap, transparent);
}

std::unique_ptr<TIcon> GraphicToIcon(TBitmap& graphic) {
    if (graphic.Empty()) return nullptr;
    // Read before the conversion below, after which the format no longer tells whether the alpha
    // was the bitmap's own.
    const bool wide = graphic.PixelFormat() == TPixelFormat::pf32bit;
    if (!wide) graphic.SetPixelFormat(TPixelFormat::pf32bit);
    std::vector<bool> transparent;
    for (int y = 0; y < graphic.Height(); ++y) {
        std::uint32_t* row = PixelRow(graphic, y);
        for (int x = 0; x < graphic.Width(); ++x) {
            // A bitmap without alpha has none to go by: its key colour is the transparent part.
            if (!wide) row[x] = IsColorKeyPixel(row[x]) ? (row[x] & kIconColorBits) : (row[x] | kIconAlphaBits);
            transparent.push_back((row[x] & kIconAlphaBits) == 0);
        }
    }
    return MakeIcon(graphic, transparent);
}

// Opaque white, 0xFFFFFFFF, does not match and stays.
void ZeroTransparentWhite(TBitmap& bitmap) {
    if (!IsBitmap32(&bitmap)) return;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        for (int x = 0; x < bitmap.Width(); ++x)
            if (row[x] == kTransparentWhite) row[x] = 0;
    }
}
