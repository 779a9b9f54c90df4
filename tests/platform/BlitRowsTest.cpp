// Unstretched blits between 32-bit bitmaps go a row at a time, several
// pixels at once: every pixel must still be what the one-pixel formula
// gives, at every width (whole steps and the pixels left over), clip and
// place, for every raster operation and alpha.
#include "platform/gdi/AlphaBlending.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kCanvasWidth = 23;
constexpr int kCanvasHeight = 6;

// Pixels of every byte value, alpha included, from a fixed seed.
void FillSeededNoise(PixelCanvas& canvas, std::uint32_t seed) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            canvas.SetRaw(x, y, seed);
        }
}

std::vector<std::uint32_t> CanvasPixels(const PixelCanvas& canvas) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.RawAt(x, y));
    return pixels;
}

// The ternary operation by its definition: each set bit i of the code adds
// the pixels' bits where pattern, source and destination are (i>>2, i>>1, i) & 1.
std::uint32_t ByDefinition(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i)
        if ((code >> i) & 1) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return result & 0x00FFFFFF;
}

unsigned Scaled(unsigned value, unsigned alpha) { return (value * alpha + 127) / 255; }

// Source over destination, each channel rounded to nearest and capped.
std::uint32_t BlendedByDefinition(std::uint32_t s, std::uint32_t d, unsigned constant, bool perPixel) {
    unsigned rest = 255 - (perPixel ? Scaled(s >> 24, constant) : constant);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned value = Scaled((s >> shift) & 0xFF, constant) + Scaled((d >> shift) & 0xFF, rest);
        out |= (value > 255 ? 255u : value) << shift;
    }
    return out;
}

// Where a blit lands and what may be drawn.
struct BlitPlacement {
    int x, y, width, height, sourceX, sourceY;
    RECT clip;  // in the destination; the whole canvas when empty
};

const BlitPlacement kPlacements[] = {
    {0, 0, 1, 1, 0, 0, {}},
    {2, 1, 3, 2, 5, 0, {}},
    {0, 0, 4, 1, 1, 1, {}},
    {1, 2, 7, 3, 0, 0, {}},
    {3, 0, 16, 6, 2, 0, {}},
    {0, 0, kCanvasWidth, kCanvasHeight, 0, 0, {}},
    {0, 0, kCanvasWidth, kCanvasHeight, 0, 0, {5, 1, 18, 4}},
    {4, 1, 19, 5, 0, 0, {0, 0, 9, 6}},
    // Partly off the source: those pixels stay as they were.
    {0, 0, 13, 4, 15, 3, {}},
};

bool OnCanvas(const BlitPlacement& at) {
    return at.sourceX + at.width <= kCanvasWidth && at.sourceY + at.height <= kCanvasHeight;
}

// Runs `blit` on noise and checks every pixel against `expected` inside
// the placement and clip (and, when the drawing `readsSource`, over the
// source), and unchanged elsewhere.
void CheckEveryPixel(const BlitPlacement& at, const std::string& what, bool readsSource,
                     const std::function<void(PixelCanvas& dest, PixelCanvas& source)>& blit,
                     const std::function<std::uint32_t(std::uint32_t s, std::uint32_t d)>& expected) {
    PixelCanvas dest(kCanvasWidth, kCanvasHeight), source(kCanvasWidth, kCanvasHeight);
    FillSeededNoise(dest, 7);
    FillSeededNoise(source, 11);
    const std::vector<std::uint32_t> before = CanvasPixels(dest);
    if (at.clip.right > at.clip.left) IntersectClipRect(dest.Dc(), at.clip.left, at.clip.top, at.clip.right, at.clip.bottom);
    blit(dest, source);
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const int sx = x - at.x + at.sourceX, sy = y - at.y + at.sourceY;
            const bool inside = x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
            const bool clipped = at.clip.right > at.clip.left &&
                                 (x < at.clip.left || x >= at.clip.right || y < at.clip.top || y >= at.clip.bottom);
            const bool sourceOnCanvas = sx >= 0 && sx < kCanvasWidth && sy >= 0 && sy < kCanvasHeight;
            const std::uint32_t s = sourceOnCanvas ? source.RawAt(sx, sy) : 0;
            const std::uint32_t old = before[static_cast<std::size_t>(y * kCanvasWidth + x)];
            const bool drawn = inside && !clipped && (sourceOnCanvas || !readsSource);
            const std::uint32_t want = drawn ? expected(s, old) : old;
            ASSERT_EQ(dest.RawAt(x, y), want) << what << " at " << x << "," << y << " of a blit at " << at.x << ","
                                              << at.y << " size " << at.width << "x" << at.height;
        }
}

}  // namespace

TEST(BlitRows, EveryRasterOperationGivesItsDefinitionAtEveryPlacement) {
    constexpr std::uint32_t kBrush = 0x00A5C30F;
    for (unsigned code = 0; code < 256; ++code) {
        const DWORD rop = (code << 16) | 0x0020;  // the low word does not matter to the drawing
        const bool readsSource = ((code >> 2) & 0x33) != (code & 0x33);
        for (const BlitPlacement& at : kPlacements)
            CheckEveryPixel(
                at, "operation " + std::to_string(code), readsSource,
                [&](PixelCanvas& dest, PixelCanvas& source) {
                    HBRUSH brush = CreateSolidBrush(RGB(0xA5, 0xC3, 0x0F));
                    HGDIOBJ old = SelectObject(dest.Dc(), brush);
                    ASSERT_TRUE(BitBlt(dest.Dc(), at.x, at.y, at.width, at.height, source.Dc(), at.sourceX, at.sourceY, rop));
                    SelectObject(dest.Dc(), old);
                    DeleteObject(brush);
                },
                [&](std::uint32_t s, std::uint32_t d) {
                    // SRCCOPY moves the whole pixel; the others keep no alpha.
                    return code == 0xCC ? s : ByDefinition(code, kBrush, s, d);
                });
    }
}

TEST(BlitRows, OperationWithinOneBitmapReadsThePixelsFromBeforeIt) {
    // Right and down by one over itself: a row read after it was written
    // would give a different answer.
    PixelCanvas canvas(kCanvasWidth, kCanvasHeight);
    FillSeededNoise(canvas, 5);
    const std::vector<std::uint32_t> before = CanvasPixels(canvas);
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 1, kCanvasWidth - 1, kCanvasHeight - 1, canvas.Dc(), 0, 0, SRCINVERT));
    for (int y = 1; y < kCanvasHeight; ++y)
        for (int x = 1; x < kCanvasWidth; ++x) {
            const std::uint32_t s = before[static_cast<std::size_t>((y - 1) * kCanvasWidth + x - 1)];
            const std::uint32_t d = before[static_cast<std::size_t>(y * kCanvasWidth + x)];
            ASSERT_EQ(canvas.RawAt(x, y), (s ^ d) & 0x00FFFFFF) << x << "," << y;
        }
}

TEST(BlitRows, AlphaBlendGivesItsDefinitionAtEveryPlacementAndAlpha) {
    for (bool perPixel : {false, true})
        for (unsigned constant : {0u, 1u, 64u, 127u, 128u, 200u, 254u, 255u})
            for (const BlitPlacement& at : kPlacements) {
                // A source rectangle off its bitmap is refused whole.
                if (!OnCanvas(at)) continue;
                CheckEveryPixel(
                    at, std::string(perPixel ? "per-pixel" : "constant") + " alpha " + std::to_string(constant), true,
                    [&](PixelCanvas& dest, PixelCanvas& source) {
                        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(constant),
                                            static_cast<BYTE>(perPixel ? AC_SRC_ALPHA : 0)};
                        // The noise is not premultiplied: sums over 255 must be capped.
                        ASSERT_TRUE(AlphaBlend(dest.Dc(), at.x, at.y, at.width, at.height, source.Dc(), at.sourceX,
                                               at.sourceY, at.width, at.height, blend));
                    },
                    [&](std::uint32_t s, std::uint32_t d) { return BlendedByDefinition(s, d, constant, perPixel); });
            }
}
