#include "skin/core/utils/FileIcons.h"

#include "skin/core/png/PngGraphic.h"
#include "skin/core/png/PngIcons.h"

#include "ui/core/Exceptions.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/IconFile.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellItems.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int kLargeSize = 32, kSmallSize = 16;
constexpr std::uint32_t kPage = 0xFFFFFFFF, kEdge = 0xFF5A7FA8, kFold = 0xFFC9D8EA, kClear = 0x00000000;

// A page with a folded top-right corner, as 32-bit pixels from the top row down.
std::vector<std::uint32_t> PagePixels(int size) {
    const int left = size / 8, right = size - size / 8 - 1, fold = size / 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), kClear);
    for (int y = 0; y < size; ++y)
        for (int x = left; x <= right; ++x) {
            const int fromCorner = (right - x) + y;  // below the fold's diagonal when >= fold
            std::uint32_t p = kPage;
            if (fromCorner < fold) p = kClear;
            else if (fromCorner == fold || x == left || x == right || y == 0 || y == size - 1) p = kEdge;
            else if (right - x < fold && y < fold) p = kFold;
            pixels[static_cast<std::size_t>(y * size + x)] = p;
        }
    return pixels;
}

// The icon theme's picture of the item at that size; none when the theme
// has none or its file cannot be read.
std::unique_ptr<TIcon> ThemeIcon(const platform::shell::ShellItem& item, int size) {
    const std::string file = platform::shell::SystemIconFile(platform::shell::SystemIconIndex(item, false), size);
    if (file.empty()) return nullptr;
    try {
        TPNGGraphic picture;
        picture.LoadFromFile(file);
        std::unique_ptr<TIcon> icon = GraphicToIcon(picture);
        return icon && !icon->Empty() ? std::move(icon) : nullptr;
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<TIcon> GetFileIcon(const std::string& fileName, unsigned flags) {
    if (fileName.empty()) return nullptr;
    const std::optional<platform::shell::ShellItem> item = platform::shell::ItemFromPath(fileName);
    if (!item) return nullptr;
    const int size = (flags & SHGFI_SMALLICON) ? kSmallSize : kLargeSize;
    if (std::unique_ptr<TIcon> icon = ThemeIcon(*item, size)) return icon;
    // The alpha tells what is transparent: the mask is left clear.
    const std::vector<bool> noMask(static_cast<std::size_t>(size * size), false);
    return SinglePictureIcon(size, size, PagePixels(size), noMask);
}