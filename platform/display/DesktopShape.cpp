/*
 * Turns a region or a picture's alpha into the rectangles of a window's shape. CutAtAlpha first
 * makes each pixel opaque or clear, then has ShapeOfAlpha gather the showing spans row by row.
 * ShapeRecord compares a shape with the window's last one, so that an unchanged shape need not be
 * applied again.
 */
#include "platform/display/DesktopShape.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kDesktopAlphaShift = 24;
constexpr Pixel kChannel = 0xFF;

// The straight colour of a premultiplied pixel, opaque.
Pixel Opaque(Pixel pixel) {
    const Pixel alpha = pixel >> kDesktopAlphaShift;
    if (alpha == kChannel) return pixel;
    Pixel result = kChannel << kDesktopAlphaShift;
    for (int shift : {0, 8, 16}) {
        const Pixel channel = (pixel >> shift) & kChannel;
        // Divides the alpha out, rounded to nearest: a channel of 64 at alpha 128 gives (64 * 255
        // + 64) / 128 = 128. The cap stops a channel larger than its alpha from spilling into the
        // next one.
        result |= std::min<Pixel>((channel * kChannel + alpha / 2) / alpha, kChannel) << shift;
    }
    return result;
}

// [left, right) runs of a row whose alpha reaches the threshold.
std::vector<std::pair<LONG, LONG>> RowSpans(const Pixel* row, LONG width, BYTE threshold) {
    std::vector<std::pair<LONG, LONG>> spans;
    LONG x = 0;
    while (x < width) {
        while (x < width && (row[x] >> kDesktopAlphaShift) < threshold) ++x;
        const LONG start = x;
        while (x < width && (row[x] >> kDesktopAlphaShift) >= threshold) ++x;
        if (x > start) spans.emplace_back(start, x);
    }
    return spans;
}

}  // namespace

DesktopShape ShapeOfRegion(const Region& region, LONG width, LONG height) {
    const RECT whole{0, 0, width, height};
    Region cut = region;
    cut.IntersectRect(whole);
    if (cut == Region(whole)) return std::nullopt;
    return cut.Rects();
}

DesktopShape ShapeOfAlpha(const BitmapSurface& picture, BYTE threshold) {
    std::vector<RECT> rects;
    std::vector<std::pair<LONG, LONG>> previous;
    std::size_t bandStart = 0;  // the previous row's rectangles in `rects`
    for (LONG y = 0; y < picture.Height(); ++y) {
        auto spans = RowSpans(picture.Row32(y), picture.Width(), threshold);
        // Equal spans stretch the rectangles from bandStart on: rows 0 to 2 that all show columns
        // 3 to 7 end as one rectangle {3, 0, 8, 3}.
        if (y > 0 && spans == previous) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].bottom = y + 1;
            continue;
        }
        bandStart = rects.size();
        for (const auto& [left, right] : spans) rects.push_back(RECT{left, y, right, y + 1});
        previous = std::move(spans);
    }
    if (rects.size() == 1 && rects.front() == picture.Bounds()) return std::nullopt;
    return rects;
}

DesktopShape CutAtAlpha(BitmapSurface& picture) {
    for (LONG y = 0; y < picture.Height(); ++y) {
        Pixel* row = picture.Row32(y);
        for (LONG x = 0; x < picture.Width(); ++x) row[x] = (row[x] >> kDesktopAlphaShift) < kCutAlpha ? 0 : Opaque(row[x]);
    }
    // Alpha is now 0 or 255, so the same threshold finds exactly the pixels kept above.
    return ShapeOfAlpha(picture, kCutAlpha);
}

bool ShapeRecord::Changes(HWND window, const DesktopShape& wanted) {
    auto found = shapes_.find(window);
    const DesktopShape& had = found == shapes_.end() ? DesktopShape{} : found->second;
    // An unseen window that wants no shape ends here and gets no entry.
    if (had == wanted) return false;
    shapes_[window] = wanted;
    return true;
}

void ShapeRecord::Forget(HWND window) { shapes_.erase(window); }

}  // namespace platform
