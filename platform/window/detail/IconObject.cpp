/*
 * Keeps the table of icons by handle and converts icon pictures between sizes and pixel forms.
 * RegisterIcon files an IconObject under a new handle, LookupIcon turns the handle back into a
 * shared pointer, and UnregisterIcon drops the table's hold, each under the table's one mutex. The
 * picture functions use no shared state: they return new pictures, or, in NearestPicture, a
 * reference into the caller's family.
 */
#include "platform/window/detail/IconObject.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr std::uint32_t kIconAlphaShift = 24;
constexpr std::uint32_t kIconObjectColorBits = 0x00FFFFFF;
constexpr std::uint32_t kIconObjectOpaque = 0xFF000000;

struct IconTable {
    std::mutex lock;
    std::map<HICON, std::shared_ptr<const IconObject>> icons;
    std::uintptr_t next = 0x20000;  // well above the system cursor numbers
};

IconTable& TheIcons() {
    static IconTable table;
    return table;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The source pixels [first, last) a new pixel covers along one axis.
void SourceSpan(int index, int newSize, int oldSize, int& first, int& last) {
    // The start rounds down and the end up, so no source pixel is skipped and neighbours may share
    // one: 4 pixels shrunk to 3 give [0, 2), [1, 3) and [2, 4). The products are 64-bit so that
    // large sizes do not overflow.
    first = static_cast<int>(static_cast<long long>(index) * oldSize / newSize);
    last = static_cast<int>((static_cast<long long>(index + 1) * oldSize + newSize - 1) / newSize);
    last = std::max(last, first + 1);
}

}  // namespace

IconPicture IconPicture::Scaled(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) return *this;
    IconPicture result;
    result.width = newWidth;
    result.height = newHeight;
    result.hasAlpha = hasAlpha;
    result.colors.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    result.mask.resize(result.colors.size());
    for (int y = 0; y < newHeight; ++y) {
        int top, bottom;
        SourceSpan(y, newHeight, height, top, bottom);
        for (int x = 0; x < newWidth; ++x) {
            int left, right;
            SourceSpan(x, newWidth, width, left, right);
            const std::size_t to = static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) + x;
            // Mask pictures take colour and mask from the same top-left pixel of the span, so the
            // two stay matched.
            if (!hasAlpha) {
                const std::size_t from = static_cast<std::size_t>(top) * static_cast<std::size_t>(width) + left;
                result.colors[to] = colors[from];
                result.mask[to] = mask[from];
                continue;
            }
            // Averaged premultiplied, so clear pixels lend no colour to the edge.
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const std::uint32_t p = colors[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + sx];
                    const std::uint32_t a = p >> kIconAlphaShift;
                    alpha += a, red += Channel(p, 16) * a, green += Channel(p, 8) * a, blue += Channel(p, 0) * a;
                    ++count;
                }
            // Alpha averages over the pixel count, but colour is divided by the alpha sum: one
            // opaque red and one clear pixel give alpha (255 + 1) / 2 = 128 with red still 255.
            const std::uint64_t a = (alpha + count / 2) / count;
            std::uint32_t pixel = static_cast<std::uint32_t>(a) << kIconAlphaShift;
            // A wholly clear span would divide by zero here; its pixel stays 0.
            if (alpha)
                pixel |= static_cast<std::uint32_t>((red + alpha / 2) / alpha) << 16 |
                         static_cast<std::uint32_t>((green + alpha / 2) / alpha) << 8 |
                         static_cast<std::uint32_t>((blue + alpha / 2) / alpha);
            result.colors[to] = pixel;
            result.mask[to] = a == 0;
        }
    }
    return result;
}

IconImage IconPicture::ToImage() const {
    IconImage image{width, height, colors};
    // Without alpha the mask decides: 0x00123456 becomes 0xFF123456 where the mask is 0 and fully
    // clear where it is 1, which also loses any inverting pixels.
    if (!hasAlpha)
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = mask[i] ? 0 : (image.pixels[i] & kIconObjectColorBits) | kIconObjectOpaque;
    return image;
}

IconPicture IconPicture::FromImage(const IconImage& image) {
    IconPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.colors = image.pixels;
    picture.hasAlpha = true;
    picture.mask.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i) picture.mask[i] = (image.pixels[i] >> kIconAlphaShift) == 0;
    return picture;
}

HICON RegisterIcon(std::shared_ptr<const IconObject> icon) {
    IconTable& table = TheIcons();
    std::lock_guard lock(table.lock);
    auto handle = reinterpret_cast<HICON>(table.next);
    // The number only goes up, so a destroyed icon's handle is not given out again.
    table.next += 4;
    table.icons.emplace(handle, std::move(icon));
    return handle;
}

// The returned pointer keeps the icon alive even if UnregisterIcon takes it out of the table
// meanwhile.
std::shared_ptr<const IconObject> LookupIcon(HICON handle) {
    IconTable& table = TheIcons();
    std::lock_guard lock(table.lock);
    auto found = table.icons.find(handle);
    return found == table.icons.end() ? nullptr : found->second;
}

bool UnregisterIcon(HICON handle) {
    IconTable& table = TheIcons();
    std::lock_guard lock(table.lock);
    return table.icons.erase(handle) != 0;
}

// The family must not be empty, and the result lives only as long as it does. Distance is the
// width difference plus the height difference: for 24 × 24, both 16 × 16 and 32 × 32 are 16 away,
// and the wider wins.
const IconPicture& NearestPicture(const std::vector<IconPicture>& family, int width, int height) {
    const IconPicture* best = &family.front();
    auto distance = [&](const IconPicture& p) { return std::abs(p.width - width) + std::abs(p.height - height); };
    for (const IconPicture& picture : family) {
        const int d = distance(picture), b = distance(*best);
        if (d < b || (d == b && picture.width > best->width)) best = &picture;
    }
    return *best;
}

}  // namespace platform
