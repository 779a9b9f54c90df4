/*
 * Mixes two colours channel by channel in whole numbers, after turning both into plain RGB.
 */
#include "report/preview/controls/BlendColors.h"

#include <cstdint>

namespace {

constexpr int Percent = 100;
constexpr int PerMille = 1000;

}  // namespace

TColor BlendColors(TColor c1, TColor c2, int weight) {
    const std::uint32_t a = ColorToRGB(c1);
    const std::uint32_t b = ColorToRGB(c2);
    // A weight of 99 is 99 percent of c1, but 100 is only a tenth; c1 alone takes 1000.
    const int d = weight < Percent ? Percent : PerMille;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        // Half the divisor rounds to the nearest value: 255 and 0 at weight 30 give (7650 + 50) /
        // 100 = 77.
        const int mixed = (cb * (d - weight) + weight * ca + d / 2) / d;
        result |= static_cast<std::uint32_t>(mixed & 0xFF) << shift;
    }
    return static_cast<TColor>(result);
}
