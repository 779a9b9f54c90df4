/*
 * Fills a rectangle of a 32-bit bitmap with a gradient made of steps, plain or mixed with a tiled
 * texture. WalkBands turns the steps into one colour per row or column and hands each to a paint
 * callback, so the vertical and horizontal modes of both entry points share the same band rules;
 * the triangle mode goes to GDI instead. The mode of the first step holds for the whole list.
 * Nothing is painted when the bitmap is not 32-bit, the list is empty or the clipped rectangle is
 * empty.
 */
#include "skin/core/gradients/Gradients.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Gradients.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kFullPercent = 100;
constexpr std::uint32_t kGradientOpaque = 0xFF000000u;
constexpr int kTriangleVertices = 5;
constexpr platform::COLOR16 kOpaque16 = 0xFF00;

std::uint32_t Channel(std::int32_t color, int shift) { return (static_cast<std::uint32_t>(color) >> shift) & 0xFFu; }

// The step colour as a pixel: red of the colour value into the red byte.
std::uint32_t StepPixel(std::int32_t color) {
    return kGradientOpaque | (Channel(color, 0) << 16) | (Channel(color, 8) << 8) | Channel(color, 16);
}

// The rectangle cut to the bitmap; empty when nothing is left.
TRect ClipGradientRect(const TRect& rect, const TBitmap& bitmap) {
    if (rect.IsEmpty()) return TRect();
    return ClipToBitmap(rect, bitmap);
}

// Walks the steps' bands over lines first..last (rows or columns). `endOf`
// gives a step's end line from its start; `paint(line, pixel)` paints one
// line. Colours run in single-precision floats as the band rules want.
template <class EndOf, class Paint>
void WalkBands(const TSkGradArray& steps, int first, int last, EndOf endOf, Paint paint) {
    int start = first;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TSkGradStep& step = steps[i];
        // The last step runs to the final line whatever its percentage, and earlier ones are held
        // to that line, so once they reach it the steps after them get nothing.
        int end = i + 1 == steps.size() ? last : std::min(endOf(step, start), last);
        if (end - start <= 0) continue;
        if (step.Color1 == step.Color2) {
            std::uint32_t pixel = StepPixel(step.Color1);
            // Both ends are painted, so neighbouring bands share a line and the later one wins:
            // two halves of 100 rows cover 0 to 50 and 50 to 99.
            for (int line = start; line <= end; ++line) paint(line, pixel);
        } else {
            int n = end - start;
            // The increment stays a double: rounded to a float first it tips
            // rows that land on a half to the other side.
            std::array<float, 3> value{};
            std::array<double, 3> delta{};
            for (int c = 0; c < 3; ++c) {
                int shift = c * 8;
                value[c] = static_cast<float>(Channel(step.Color1, shift));
                // Dividing by the distance, not the line count, lands the last line on Color2:
                // from 0 to 255 with n = 5 the increment is 51.
                delta[c] = (double(Channel(step.Color2, shift)) - Channel(step.Color1, shift)) / n;
            }
            for (int line = start; line <= end; ++line) {
                std::uint32_t r = static_cast<std::uint32_t>(std::clamp<std::int64_t>(Round(value[0]), 0, 255));
                std::uint32_t g = static_cast<std::uint32_t>(std::clamp<std::int64_t>(Round(value[1]), 0, 255));
                std::uint32_t b = static_cast<std::uint32_t>(std::clamp<std::int64_t>(Round(value[2]), 0, 255));
                paint(line, kGradientOpaque | (r << 16) | (g << 8) | b);
                for (int c = 0; c < 3; ++c) value[c] = static_cast<float>(value[c] + delta[c]);
            }
        }
        start = end;
    }
}

auto VerticalEnd(int height) {
    // Whole-number division cuts down: 36 percent of 55 rows is 19.8 and ends 19 below the start,
    // where HorizontalEnd rounds to 20.
    return [height](const TSkGradStep& step, int start) { return start + (height * step.Percent) / kFullPercent; };
}

auto HorizontalEnd(int width) {
    return [width](const TSkGradStep& step, int start) {
        return static_cast<int>(Round(step.Percent * double(width) / kFullPercent + start));
    };
}

// The gradient colour of every column of the rectangle's top row.
void HorizontalRow(const TSkGradArray& steps, const TRect& r, std::uint32_t* row) {
    // `row` is indexed by the bitmap's x, not from the rectangle's left, so it must reach to
    // r.Right.
    WalkBands(steps, r.Left, r.Right - 1, HorizontalEnd(r.Width()), [row](int x, std::uint32_t p) { row[x] = p; });
}

void PaintTriangles(TBitmap& bitmap, const TRect& r, const TSkGradArray& steps) {
    std::array<platform::TRIVERTEX, kTriangleVertices> v{};
    // Vertex 1 is the centre and the others are the corners; the four triangles below all meet in
    // it.
    const std::array<platform::POINT, kTriangleVertices> corners{{{r.Left, r.Top},
                                                                   {r.Left + r.Width() / 2, r.Top + r.Height() / 2},
                                                                   {r.Right, r.Top},
                                                                   {r.Right, r.Bottom},
                                                                   {r.Left, r.Bottom}}};
    std::int32_t color = 0;
    for (int i = 0; i < kTriangleVertices; ++i) {
        // Vertices beyond the list repeat the last colour: with two steps the top-left corner has
        // the first and the rest the second.
        if (i < static_cast<int>(steps.size())) color = steps[i].Color1;
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].Red = static_cast<platform::COLOR16>(Channel(color, 0) << 8);
        v[i].Green = static_cast<platform::COLOR16>(Channel(color, 8) << 8);
        v[i].Blue = static_cast<platform::COLOR16>(Channel(color, 16) << 8);
        v[i].Alpha = kOpaque16;
    }
    const platform::GRADIENT_TRIANGLE triangles[] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
    platform::GradientFill(bitmap.Canvas()->Handle(), v.data(), kTriangleVertices, triangles, 4,
                           platform::GRADIENT_FILL_TRIANGLE);
}

std::uint32_t MixTexture(std::uint32_t gradient, std::uint32_t texture, std::uint32_t weight, std::uint32_t alpha) {
    std::uint32_t out = alpha << kAlphaShift;
    for (int shift : kColorShifts) {
        int g = static_cast<int>(ChannelOf(gradient, shift)), t = static_cast<int>(ChannelOf(texture, shift));
        // For g = 100, t = 200 and weight 128 this is (12800 + 25600) >> 8 = 150. Weight 0 gives
        // the gradient itself, and with the weight held to 255 the sum cannot go negative.
        out |= (static_cast<std::uint32_t>(int(weight) * (t - g) + g * 256) >> 8 & 0xFFu) << shift;
    }
    return out;
}

}  // namespace

void PaintGradient(TBitmap& bitmap, const TRect& rect, const TSkGradArray& steps) {
    if (!IsBitmap32(&bitmap) || steps.empty()) return;
    // Percentages are measured on the clipped rectangle: if 60 of 100 rows remain, a 50 percent
    // step ends 30 rows down.
    TRect r = ClipGradientRect(rect, bitmap);
    if (r.IsEmpty()) return;
    switch (steps[0].Mode) {
        case gmVertical:
            WalkBands(steps, r.Top, r.Bottom - 1, VerticalEnd(r.Height()), [&](int y, std::uint32_t p) {
                FillDWords(PixelRow(bitmap, y) + r.Left, r.Width(), p);
            });
            break;
        case gmHorizontal: {
            // The first row is worked out in place and then copied down, since all rows are alike.
            std::uint32_t* top = PixelRow(bitmap, r.Top);
            HorizontalRow(steps, r, top);
            for (int y = r.Top + 1; y < r.Bottom; ++y)
                std::memcpy(PixelRow(bitmap, y) + r.Left, top + r.Left, sizeof(std::uint32_t) * r.Width());
            break;
        }
        case gmTriangles: PaintTriangles(bitmap, r, steps); break;
        default: break;
    }
}

void PaintGradientTextured(TBitmap& bitmap, const TRect& rect, const TSkGradArray& steps, std::uint8_t alpha,
                           int textureWeight, const TRect& textureRect, TBitmap& texture) {
    if (!IsBitmap32(&bitmap) || !IsBitmap32(&texture) || steps.empty()) return;
    TRect r = ClipGradientRect(rect, bitmap);
    TRect tile = textureRect.IsEmpty() ? TRect(0, 0, texture.Width(), texture.Height()) : textureRect;
    tile = ClipToBitmap(tile, texture);
    if (r.IsEmpty() || tile.IsEmpty()) return;
    auto weight = static_cast<std::uint32_t>(std::clamp(textureWeight, 0, 255));
    // Writes from gradient and texture and never reads the old pixel, so a line that two bands
    // share is replaced, not mixed twice.
    auto mixRow = [&](int y, const std::uint32_t* gradient, bool sameColour) {
        std::uint32_t* out = PixelRow(bitmap, y);
        // Tiles are counted from the bitmap's origin, not the rectangle's, so row 20 takes row 4
        // of a 16-row tile and neighbouring rectangles line up.
        const std::uint32_t* tex = PixelRow(texture, tile.Top + y % tile.Height());
        for (int x = r.Left; x < r.Right; ++x)
            out[x] = MixTexture(sameColour ? gradient[0] : gradient[x], tex[tile.Left + x % tile.Width()], weight, alpha);
    };
    if (steps[0].Mode == gmVertical) {
        WalkBands(steps, r.Top, r.Bottom - 1, VerticalEnd(r.Height()),
                  [&](int y, std::uint32_t p) { mixRow(y, &p, true); });
    } else if (steps[0].Mode == gmHorizontal) {
        std::vector<std::uint32_t> gradient(static_cast<std::size_t>(bitmap.Width()));
        HorizontalRow(steps, r, gradient.data());
        // Rows repeat with the tile's height: for 40 rows and a 16-row tile, 16 are mixed and the
        // other 24 copied from the finished row 16 above.
        int block = std::min(tile.Height(), r.Height());
        for (int y = r.Top; y < r.Top + block; ++y) mixRow(y, gradient.data(), false);
        for (int y = r.Top + block; y < r.Bottom; ++y)
            std::memcpy(PixelRow(bitmap, y) + r.Left, PixelRow(bitmap, y - block) + r.Left,
                        sizeof(std::uint32_t) * r.Width());
    }
}
