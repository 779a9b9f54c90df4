#pragma once
// The icon art in the sizes desktops show a window's icon in, drawn once when
// the program is built: drawing it takes longer than the rest of a start's
// own work before the first window.

#include "packaging/icon/IconArt.h"

#include <cstdint>
#include <span>

// The sizes desktops show a window's icon in (task bar, window switcher);
// the larger ones only the installed icon theme needs.
inline constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};

// One art pixel as a window icon keeps it: alpha, red, green, blue from the top byte.
inline std::uint32_t WindowIconPixel(const TIconPixel& pixel) {
    return std::uint32_t{pixel.Alpha} << 24 | std::uint32_t{pixel.Red} << 16 | std::uint32_t{pixel.Green} << 8 |
           pixel.Blue;
}

struct DrawnWindowIcon {
    int Size = 0;
    // Size x Size pixels, rows from the top.
    std::span<const std::uint32_t> Pixels;
};

// Every size of kWindowIconSizes, in that order (the build's generated source).
std::span<const DrawnWindowIcon> DrawnWindowIcons();
