#include "png/image/PngRgbOrder.h"

#include <cstring>

namespace {

constexpr std::size_t kRgbBytes = 3;
constexpr int kBitsBelowPixel = 8;
constexpr int kAlphaShift = 24;

// Bytes 0-2 of the four at `at`, turned: the pixel in its other order in
// the low three bytes. The fourth byte read belongs to the next pixel.
inline std::uint32_t TurnedPixel(const std::uint8_t* at) {
    std::uint32_t pixel;
    std::memcpy(&pixel, at, sizeof pixel);
    return __builtin_bswap32(pixel) >> kBitsBelowPixel;
}

}  // namespace

bool LeavesLevelsAsTheyAre(const std::array<std::uint8_t, 256>& table) {
    for (std::size_t level = 0; level < table.size(); ++level)
        if (table[level] != level) return false;
    return true;
}

// A pixel is one four-byte load, its order turned and stored whole: the
// fourth byte stored is the next pixel's and is written again in its turn.
// The last pixel goes byte by byte, as its fourth byte would be past the row.
void ReverseRgbPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    if (count == 0) return;
    for (std::size_t x = 0; x + 1 < count; ++x, from += kRgbBytes, to += kRgbBytes) {
        const std::uint32_t pixel = TurnedPixel(from);
        std::memcpy(to, &pixel, sizeof pixel);
    }
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
}

void ReverseRgbPixelsAddingAlpha(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                                 std::size_t count) {
    if (count == 0) return;
    for (std::size_t x = 0; x + 1 < count; ++x, from += kRgbBytes, to += sizeof(std::uint32_t)) {
        const std::uint32_t pixel = TurnedPixel(from) | std::uint32_t(alpha[x]) << kAlphaShift;
        std::memcpy(to, &pixel, sizeof pixel);
    }
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    to[3] = alpha[count - 1];
}
