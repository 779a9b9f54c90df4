// Colour references and window pixels keep their red and blue bytes in
// opposite places; tests compare one with the other through this.
#pragma once

#include <cstdint>

// A colour reference (0x00BBGGRR) as a window pixel (0x00RRGGBB).
inline std::uint32_t RgbToPixel(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
