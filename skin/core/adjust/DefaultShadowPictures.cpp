#include "skin/core/adjust/DefaultShadowPictures.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/png/PngIcons.h"

#include <algorithm>
#include <memory>

namespace {

// The shadow of the window that has the focus is darker.
constexpr int kActiveAlpha = 96;
constexpr int kInactiveAlpha = 56;

std::unique_ptr<TBitmap> activeShadow;
std::unique_ptr<TBitmap> inactiveShadow;

// Black, darkest at the window's edge (the centre, which the window covers,
// is clear) and fading out over the margin.
std::unique_ptr<TBitmap> DrawShadow(int strongest) {
    auto picture = NewBitmap32(kDefaultShadowSide, kDefaultShadowSide);
    const int inner = kDefaultShadowMargin, outer = kDefaultShadowSide - kDefaultShadowMargin;
    for (int y = 0; y < kDefaultShadowSide; ++y) {
        std::uint32_t* row = PixelRow(*picture, y);
        for (int x = 0; x < kDefaultShadowSide; ++x) {
            const int dx = std::max({inner - x, x - (outer - 1), 0});
            const int dy = std::max({inner - y, y - (outer - 1), 0});
            const int distance = std::max(dx, dy);
            const int left = kDefaultShadowMargin - distance;
            const int alpha = distance == 0 ? 0 : strongest * left * left / (kDefaultShadowMargin * kDefaultShadowMargin);
            row[x] = static_cast<std::uint32_t>(alpha) << 24;
        }
    }
    ZeroTransparentWhite(*picture);
    return picture;
}

}  // namespace

void LoadDefaultShadows() {
    activeShadow = DrawShadow(kActiveAlpha);
    inactiveShadow = DrawShadow(kInactiveAlpha);
}

void FreeDefaultShadows() {
    activeShadow.reset();
    inactiveShadow.reset();
}

TSkDefaultShadows LibraryDefaultShadows() { return {activeShadow.get(), inactiveShadow.get()}; }
