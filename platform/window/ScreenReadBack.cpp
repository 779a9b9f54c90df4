/*
 * Builds a picture of a screen rectangle from the program's own top-level windows. ReadBackScreen
 * fills an opaque black surface, then has ComposeWindow blend the windows into it from the bottom
 * of the stack to the top. Minimised and invisible windows are skipped, and so is one with no
 * composed picture.
 */
#include "platform/window/ScreenReadBack.h"

#include "platform/window/LayeredWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/WindowObject.h"

#include <algorithm>

namespace platform {
namespace {

// Premultiplied `over` laid on an opaque pixel.
Pixel ScreenReadBackOver(Pixel under, Pixel over) {
    const unsigned alpha = over >> 24;
    if (alpha == 255) return over;
    // Alpha 0 with a colour still set falls through and adds light to the pixel below, as
    // premultiplied colour allows.
    if (alpha == 0 && (over & 0xFFFFFF) == 0) return under;
    auto channel = [&](int shift) {
        const unsigned top = (over >> shift) & 0xFF, bottom = (under >> shift) & 0xFF;
        // The top colour already carries its alpha, so just the lower one is scaled: 64 at alpha
        // 128 over 200 gives 64 + 200 * 127 / 255 = 163.
        return std::min(255u, top + bottom * (255 - alpha) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

void ComposeWindow(BitmapSurface& screen, const RECT& area, HWND window) {
    std::shared_ptr<BitmapSurface> picture = ComposedPicture(window);
    if (!picture) return;
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // Clips to both the area and the picture's own size; without an overlap the loops do not run.
    const LONG left = std::max(bounds.left, area.left), right = std::min(bounds.left + picture->Width(), area.right);
    const LONG top = std::max(bounds.top, area.top), bottom = std::min(bounds.top + picture->Height(), area.bottom);
    for (LONG y = top; y < bottom; ++y) {
        const Pixel* from = picture->Row32(y - bounds.top);
        Pixel* to = screen.Row32(y - area.top);
        for (LONG x = left; x < right; ++x) to[x - area.left] = ScreenReadBackOver(to[x - area.left], from[x - bounds.left]);
    }
}

}  // namespace

std::shared_ptr<BitmapSurface> ReadBackScreen(const RECT& area) {
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return nullptr;
    auto screen = BitmapSurface::Create(width, height, 32, true);
    if (!screen) return nullptr;
    // The blend takes the lower pixel as opaque, so alpha must be 255 before the first window is
    // laid on.
    for (LONG y = 0; y < height; ++y) std::fill_n(screen->Row32(y), width, 0xFF000000u);
    // The list runs from the topmost window down.
    std::vector<HWND> windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindowVisible(*it) && !IsIconic(*it)) ComposeWindow(*screen, area, *it);
    return screen;
}

}  // namespace platform
