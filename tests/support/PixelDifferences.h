#pragma once
// Two pictures compared pixel by pixel, colour only (alpha left out), over
// the pixels a test cares about: the first few differences are reported as
// failures with their place and both colours, and the count is returned.
// The sources read a window's shown pixels or a 32-bit bitmap.

#include "ui/graphics/Bitmap.h"

#include "platform/display/DisplayTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// A picture's pixel as 0x00RRGGBB.
using PixelSource = std::function<std::uint32_t(int x, int y)>;
// Whether a pixel is compared at all.
using PixelChoice = std::function<bool(int x, int y)>;

struct PixelComparison {
    PixelComparison(PixelChoice only = {}, int tolerance = 0, std::string what = {}, int reported = 3)
        : Only(std::move(only)), Tolerance(tolerance), What(std::move(what)), Reported(reported) {}

    // Every pixel when empty.
    PixelChoice Only;
    // The most any one channel may differ by.
    int Tolerance;
    // Named in each reported difference.
    std::string What;
    int Reported;
};

inline bool PixelsNear(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > tolerance)
            return false;
    return true;
}

inline int CountPixelDifferences(int width, int height, const PixelSource& got, const PixelSource& want,
                                 const PixelComparison& how = {}) {
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (how.Only && !how.Only(x, y)) continue;
            const std::uint32_t a = got(x, y) & 0xFFFFFFu, b = want(x, y) & 0xFFFFFFu;
            if (PixelsNear(a, b, how.Tolerance)) continue;
            if (differing++ < how.Reported)
                ADD_FAILURE() << how.What << (how.What.empty() ? "" : ": ") << "(" << x << ", " << y << ") " << std::hex
                              << a << " expected " << b;
        }
    return differing;
}

// What a window shows now (a snapshot, so later painting does not change it).
inline PixelSource ShownPixels(platform::HWND window) {
    std::shared_ptr<platform::BitmapSurface> surface = platform::testing::WindowPixels(window);
    return [surface](int x, int y) { return surface->Get(x, y) & 0xFFFFFFu; };
}

// A 32-bit bitmap's pixels; the bitmap must outlive the source.
inline PixelSource BitmapPixels(const TBitmap& bitmap) {
    return [&bitmap](int x, int y) {
        return static_cast<const std::uint32_t*>(const_cast<TBitmap&>(bitmap).ScanLine(y))[x] & 0xFFFFFFu;
    };
}

// The strips `strip` pixels wide along the edges of a width x height picture.
inline PixelChoice EdgeStrips(int width, int height, int strip) {
    return [=](int x, int y) { return x < strip || y < strip || x >= width - strip || y >= height - strip; };
}
