// Glyph coverage blended into a context's pixels: every coverage level over
// several backgrounds, on 32-bit rows and through the generic pixel path,
// only inside the clip, against the mix written out here once.

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/text/detail/TextPainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace platform;

namespace {

// Paints coverage masks with TextPainter::Blend and compares every pixel of the surface, margins
// included, with a value worked out by Mix. The first two tests wrap a vector of 32-bit pixels, so
// they read results straight from memory and can check the alpha byte too. The third draws into a
// 24-bit DIB section and reads it back through GetPixel, where only the colour is left to compare.
// The tests share no state beyond the constants.
constexpr int kLevels = 256;
constexpr int kRows = 4;
constexpr int kOffsetX = 3, kOffsetY = 2;
// The surface is 262 by 8 pixels: the mask plus a margin on every side, so paint that strays past
// the mask lands on pixels that are checked.
constexpr int kTextPainterWidth = kLevels + 2 * kOffsetX, kTextPainterHeight = kRows + 2 * kOffsetY;
constexpr COLORREF kTextPainterInk = RGB(10, 200, 77);
// Background of each mask row; the alpha byte tells untouched pixels apart.
constexpr Pixel kUnder[kRows] = {0xAAFFFFFFu, 0x11000000u, 0x7F8040C0u, 0x0033CC66u};

// Adding 127 before the division rounds to the nearest value instead of down: under 0, over 200,
// coverage 1 gives 327 / 255 = 1, where plain division would give 0. Coverage 255 yields exactly
// over, and coverage 0 exactly under.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    return (under * (255 - coverage) + over * coverage + 127) / 255;
}

// What text leaves in a pixel: the mix per channel, the alpha dropped;
// a pixel it does not cover keeps everything.
Pixel Expected(Pixel under, std::uint32_t coverage) {
    // Not just a shortcut: the loop below would keep the colour but lose the alpha byte.
    // 0xAAFFFFFF must stay as it is at coverage 0, yet ends with alpha 0 at coverage 1.
    if (coverage == 0) return under;
    const Pixel ink = PixelFromColor(kTextPainterInk);
    Pixel result = 0;
    for (int shift : {16, 8, 0}) result |= Mix(under >> shift & 0xFF, ink >> shift & 0xFF, coverage) << shift;
    return result;
}

// Row r of the mask runs through every coverage level, shifted by r.
CoverageMask EveryLevel() {
    CoverageMask mask;
    mask.width = kLevels;
    mask.height = kRows;
    // Values are appended row by row. Each row is exactly kLevels wide, so the shift only rotates
    // it and no level is lost; column 0 holds 0, 37, 74 and 111 from top to bottom.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kLevels; ++x) mask.coverage.push_back(static_cast<std::uint8_t>((x + 37 * y) % kLevels));
    return mask;
}

// Rows the mask crosses have one background over their full width, so each background meets all
// 256 levels. The rows above and below get a diagonal pattern instead.
Pixel UnderAt(int x, int y) {
    const int row = y - kOffsetY;
    return row >= 0 && row < kRows && x >= 0 ? kUnder[row] : kUnder[(x + y) % kRows];
}

struct TextPainterCase {
    const char* name;
    RECT clip;  // surface coordinates
};

TEST(TextPainter, BlendsEveryCoverageLevelAsTheMixOnlyInsideTheClip) {
    // The second clip leaves mask columns 17 to 199 of rows 1 and 2, so all four edges cut through
    // the mask. The third leaves surface column 131 alone, and the last is empty, so nothing may
    // change.
    const TextPainterCase cases[] = {
        {"whole surface", {0, 0, kTextPainterWidth, kTextPainterHeight}},
        {"cut on all sides", {kOffsetX + 17, kOffsetY + 1, kOffsetX + 200, kOffsetY + 3}},
        {"one column", {kOffsetX + 128, 0, kOffsetX + 129, kTextPainterHeight}},
        {"nothing", {0, 0, 0, 0}},
    };
    const CoverageMask mask = EveryLevel();
    for (const TextPainterCase& c : cases) {
        std::vector<Pixel> pixels(static_cast<std::size_t>(kTextPainterWidth * kTextPainterHeight));
        for (int y = 0; y < kTextPainterHeight; ++y)
            for (int x = 0; x < kTextPainterWidth; ++x) pixels[static_cast<std::size_t>(y * kTextPainterWidth + x)] = UnderAt(x, y);
        // The surface draws into the vector's own memory, so the vector must keep its size while
        // the surface is in use. The last argument is the row length in bytes.
        auto surface = BitmapSurface::Wrap(pixels.data(), kTextPainterWidth, kTextPainterHeight, kTextPainterWidth * 4);
        HDC dc = CreateSurfaceDC(surface, {0, 0}, nullptr);
        IntersectClipRect(dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        TextPainter painter(*LookupDC(dc));
        painter.Blend(mask, kOffsetX, kOffsetY, kTextPainterInk);
        for (int y = 0; y < kTextPainterHeight; ++y)
            for (int x = 0; x < kTextPainterWidth; ++x) {
                const bool inMask = x >= kOffsetX && x < kOffsetX + kLevels && y >= kOffsetY && y < kOffsetY + kRows;
                const bool inClip = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                const Pixel under = UnderAt(x, y);
                // Outside the mask or the clip the whole pixel must be unchanged, alpha included.
                const Pixel want = inMask && inClip ? Expected(under, mask.At(x - kOffsetX, y - kOffsetY)) : under;
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * kTextPainterWidth + x)], want) << c.name << " at " << x << "," << y;
            }
        DeleteDC(dc);
    }
}

// Glyph rows as they come: long empty and solid runs with partial edges
// between, at every length and start, in any colour over any pixels.
TEST(TextPainter, RandomGlyphRowsBlendAsTheMixPixelForPixel) {
    // The fixed seed makes each run draw the same masks, inks and pixels, so a round number in a
    // failure message can be reproduced.
    std::mt19937 random(59);
    for (int round = 0; round < 300; ++round) {
        CoverageMask mask;
        mask.width = 1 + static_cast<int>(random() % 40);
        mask.height = 1 + static_cast<int>(random() % 4);
        // The inner loop advances i; a run of length 0 adds nothing and simply draws again. Runs
        // carry on across row ends: with width 5, a run of 8 from the start fills row 0 and three
        // pixels of row 1. The second bound cuts the last run to the mask's size.
        for (int i = 0; i < mask.width * mask.height;) {
            const auto run = static_cast<int>(random() % 9);
            const std::uint32_t kind = random() % 3;
            for (int k = 0; k < run && i < mask.width * mask.height; ++k, ++i)
                mask.coverage.push_back(kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random()));
        }
        const auto ink = static_cast<COLORREF>(random() & 0xFFFFFFu);
        // The start column is at most 7, so eight extra columns always leave at least one free on
        // the right, and there is one spare row above and below.
        const int width = mask.width + 8, height = mask.height + 2;
        std::vector<Pixel> pixels(static_cast<std::size_t>(width * height));
        for (Pixel& p : pixels) p = random();
        // Blend overwrites the pixels in place, so the expected mix needs this copy of the old
        // ones.
        const std::vector<Pixel> before = pixels;
        auto surface = BitmapSurface::Wrap(pixels.data(), width, height, width * 4);
        HDC dc = CreateSurfaceDC(surface, {0, 0}, nullptr);
        const int left = static_cast<int>(random() % 8);
        TextPainter(*LookupDC(dc)).Blend(mask, left, 1, ink);
        DeleteDC(dc);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(y * width + x);
                // The mask is painted from row 1, so its last row is y == mask.height, inclusive.
                const bool inMask = x >= left && x < left + mask.width && y >= 1 && y <= mask.height;
                Pixel want = before[i];
                if (inMask) {
                    const std::uint32_t coverage = mask.At(x - left, y - 1);
                    if (coverage != 0) {
                        const Pixel over = PixelFromColor(ink);
                        want = 0;
                        for (int shift : {16, 8, 0})
                            want |= Mix(before[i] >> shift & 0xFF, over >> shift & 0xFF, coverage) << shift;
                    }
                }
                ASSERT_EQ(pixels[i], want) << "round " << round << " at " << x << "," << y;
            }
    }
}

TEST(TextPainter, AThreeByteSurfaceGetsTheSameColours) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = kTextPainterWidth;
    info.bmiHeader.biHeight = kTextPainterHeight;  // bottom-up
    info.bmiHeader.biBitCount = 24;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // The earlier bitmap is kept so that it can be selected back before the new one is deleted.
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < kTextPainterHeight; ++y)
        for (int x = 0; x < kTextPainterWidth; ++x) SetPixel(dc, x, y, ColorFromPixel(UnderAt(x, y)));
    {
        TextPainter painter(*LookupDC(dc));
        // Here the limit is set on the painter, not as a clip on the context. It starts at x = 8,
        // so mask columns 0 to 4 must stay unpainted.
        painter.Restrict({kOffsetX + 5, 0, kTextPainterWidth, kTextPainterHeight});
        painter.Blend(EveryLevel(), kOffsetX, kOffsetY, kTextPainterInk);
    }
    const CoverageMask mask = EveryLevel();
    for (int y = 0; y < kTextPainterHeight; ++y)
        for (int x = 0; x < kTextPainterWidth; ++x) {
            const bool blended = x >= kOffsetX + 5 && x < kOffsetX + kLevels && y >= kOffsetY && y < kOffsetY + kRows;
            // Three bytes a pixel leave no room for alpha, so it is masked off before anything is
            // compared.
            const Pixel under = UnderAt(x, y) & 0x00FFFFFFu;
            const Pixel want = blended ? Expected(under, mask.At(x - kOffsetX, y - kOffsetY)) : under;
            ASSERT_EQ(GetPixel(dc, x, y), ColorFromPixel(want)) << x << "," << y;
        }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
