/*
 * Defines the two looks and the colour turn behind the dark one. SameColour hands a colour back as
 * it is, while InvertLightness goes from RGB to hue, saturation and lightness, turns the lightness
 * over and goes back. Each look is a constant built on first use, so references to it stay good.
 */
#include "tools/skingen/SkinLook.h"

#include "tools/skingen/ClassicSkinArt.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t SameColour(std::uint32_t rgb) { return rgb; }

// Lightness of the dark skin: light faces become dark and dark ink light,
// kept off pure black and pure white.
constexpr double kDarkestLightness = 0.13, kLightnessSpan = 0.78;

double Channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

std::uint32_t Byte(double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

double HueToChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

std::uint32_t InvertLightness(std::uint32_t rgb) {
    const double r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    // White lands on 0.13 (byte 0x21) and black on 0.91 (0xE8).
    const double turned = kDarkestLightness + kLightnessSpan * (1 - lightness);
    // A grey has no hue, and its zero span would be a divisor below.
    if (high == low) {
        const std::uint32_t v = Byte(turned);
        return v << 16 | v << 8 | v;
    }
    const double span = high - low;
    const double saturation = lightness > 0.5 ? span / (2 - high - low) : span / (high + low);
    // Counted in sixths of the circle from red; adding 6 when green is below blue keeps it from
    // going negative.
    double hue = high == r ? (g - b) / span + (g < b ? 6 : 0) : high == g ? (b - r) / span + 2 : (r - g) / span + 4;
    hue /= 6;
    const double q = turned < 0.5 ? turned * (1 + saturation) : turned + saturation - turned * saturation;
    const double p = 2 * turned - q;
    return Byte(HueToChannel(p, q, hue + 1.0 / 3)) << 16 | Byte(HueToChannel(p, q, hue)) << 8 |
           Byte(HueToChannel(p, q, hue - 1.0 / 3));
}

// The internal skin's cream behind controls, and the grey of its panels' face.
constexpr std::uint32_t kCream = 0xF2EFDF, kPanelFace = 0xF5F6F8;

}  // namespace

const TSkinLook& ClassicLook() {
    static const TSkinLook look{ClassicSkinName, SameColour, kCream, 2, 3};
    return look;
}

const TSkinLook& GraphiteLook() {
    static const TSkinLook look{"Graphite", InvertLightness, kPanelFace, 4, 1};
    return look;
}
