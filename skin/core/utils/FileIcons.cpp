#include "skin/core/utils/FileIcons.h"

#include "ui/graphics/Icon.h"
#include "ui/graphics/IconFile.h"

#include <cstdint>
#include <filesystem>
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

}  // namespace

std::unique_ptr<TIcon> GetFileIcon(const std::string& fileName, unsigned flags) {
    std::error_code error;
    if (fileName.empty() || !std::filesystem::exists(fileName, error)) return nullptr;
    const int size = (flags & SHGFI_SMALLICON) ? kSmallSize : kLargeSize;
    // The alpha tells what is transparent: the mask is left clear.
    const std::vector<bool> noMask(static_cast<std::size_t>(size * size), false);
    return SinglePictureIcon(size, size, PagePixels(size), noMask);
}