// The blends must give exactly the pixels of their plain per-channel
// formulas, whatever the row length, alignment, clipping or byte values: the
// references below are those formulas written one pixel at a time.
#include "PixelFixtures.h"

#include "skin/core/masks/MaskPieces.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/core/Rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr std::uint32_t kBlendReferenceKey = 0x00FF00FFu;

// Shift 0 gives blue, 8 green, 16 red and 24 alpha.
std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

// Per colour channel (S * (256 - m) + D * m) shr 8, m the mask's byte; alpha given.
std::uint32_t ThroughMask(std::uint32_t s, std::uint32_t m, std::uint32_t d, std::uint32_t alpha) {
    // Mask 0 gives the source exactly, since S * 256 shr 8 is S. Mask 255 still lets 1/256 of the
    // source in: with S 0 and D 100 the result is 25500 shr 8 = 99, not 100. A caller that wants
    // the destination untouched at 255 has to skip the pixel.
    std::uint32_t out = alpha << 24;
    for (int shift : {0, 8, 16})
        out |= ((Channel(s, shift) * (256 - Channel(m, shift)) + Channel(d, shift) * Channel(m, shift)) >> 8) << shift;
    return out;
}

// Per colour channel (S * sw + D * (256 - sw)) shr 8; alpha given.
std::uint32_t WeightedMix(std::uint32_t s, std::uint32_t d, std::uint32_t sw, std::uint32_t alpha) {
    // The weight runs from 0 to 256, and only the two ends reproduce a colour exactly. An alpha of
    // 255 used as weight falls just short: S 200 over D 100 gives (51000 + 100) shr 8 = 199.
    std::uint32_t out = alpha << 24;
    for (int shift : {0, 8, 16}) out |= ((Channel(s, shift) * sw + Channel(d, shift) * (256 - sw)) >> 8) << shift;
    return out;
}

// Pixels of every kind the blends treat apart: alpha 0 and 255, the key, and any.
std::vector<std::uint32_t> RandomPixels(std::mt19937& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) {
        std::uint32_t p = random();
        // One pixel in six is forced to alpha 0, one to alpha 255 and one to the exact key, on
        // average; the other half keep their random bits. Without the forced cases a random 32-bit
        // value would almost never be the key.
        switch (random() % 6) {
            case 0: p &= 0x00FFFFFFu; break;
            case 1: p |= 0xFF000000u; break;
            case 2: p = kBlendReferenceKey; break;
            default: break;
        }
        out.push_back(p);
    }
    return out;
}

// Takes its pixels from the caller's generator, so the order of calls decides the data. The tests
// use fixed seeds and repeat exactly, but an extra draw changes all the pictures drawn after it.
std::unique_ptr<TBitmap> RandomBitmap(std::mt19937& random, int width, int height) {
    return MakeBitmap32(width, height, RandomPixels(random, width * height));
}

// Every pair of channel values meets once per channel: source byte x, destination byte y.
void FillAllPairs(TBitmap& source, TBitmap& dest) {
    // Both bitmaps must be at least 256 x 256, as the rows are written without a bounds check.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto sx = static_cast<std::uint32_t>(x), dy = static_cast<std::uint32_t>(y);
            // MakePixel takes alpha, red, green, blue. The factors 7 here and 13 below are odd, so
            // the products mod 256 still pass through each byte value once, in an order unlike
            // that of the other channels.
            PixelRow(source, y)[x] = MakePixel(sx, sx, 255 - sx, (sx * 7) & 0xFF);
            PixelRow(dest, y)[x] = MakePixel(dy, dy, 255 - dy, (dy * 13) & 0xFF);
        }
}

TEST(BlendReference, BitmapAtMatchesItsFormulaForEveryByteAndWeight) {
    TBitmap source(256, 256, TPixelFormat::pf32bit), dest(256, 256, TPixelFormat::pf32bit);
    FillAllPairs(source, dest);
    const auto before = PixelsOf(dest);
    const auto from = PixelsOf(source);
    // The weight is the share of the destination that stays. Values below 0 act as 0 and values
    // above 255 as 255, so 255, 256 and 400 must give the same picture.
    for (int weight : {-20, 0, 1, 2, 77, 127, 128, 129, 254, 255, 256, 400}) {
        auto out = MakeBitmap32(256, 256, before);
        BlendBitmapAt(*out, source, weight, TPoint{0, 0}, TRect(0, 0, 256, 256));
        // After the clamp the source share 256 - keep lies between 1 and 256. Weight 0 therefore
        // copies the source colours exactly, and weight 400 still mixes in 1/256 of them. The
        // destination's alpha is kept in either case.
        const auto keep = static_cast<std::uint32_t>(std::clamp(weight, 0, 255));
        const auto got = PixelsOf(*out);
        // Mismatches are counted, so a broken formula gives one message for each weight instead of
        // up to 65536.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            wrong += got[i] != WeightedMix(from[i], before[i], 256 - keep, before[i] >> 24);
        EXPECT_EQ(wrong, 0u) << "weight " << weight;
    }
}

TEST(BlendReference, TwoBitmapsMatchTheirFormulaByFixedAndPerChannelWeights) {
    TBitmap a(256, 256, TPixelFormat::pf32bit), b(256, 256, TPixelFormat::pf32bit);
    FillAllPairs(a, b);
    std::mt19937 random(19);
    auto weights = RandomBitmap(random, 256, 256);
    auto result = RandomBitmap(random, 256, 256);
    const auto from = PixelsOf(a), to = PixelsOf(b), perChannel = PixelsOf(*weights), before = PixelsOf(*result);
    // Here the weight is the share of the first bitmap, the opposite sense to BlendBitmapAt. 256
    // and 999 clamp to 255, which leaves 1/256 of the second bitmap in the result.
    for (int weight : {-3, 0, 1, 128, 255, 256, 999, -1}) {
        auto out = MakeBitmap32(256, 256, before);
        // -1 stands for the weights bitmap here.
        BlendTwoBitmaps(*out, a, b, weight, weight == -1 ? weights.get() : nullptr);
        const auto got = PixelsOf(*out);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The alpha comes from what the result bitmap held before the call, not from either of
            // the blended bitmaps. That is why the result starts out with random pixels.
            std::uint32_t expected = before[i] & 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                // With a weights bitmap each channel is mixed by the matching channel of the
                // weight pixel, so red, green and blue of one pixel can have different shares.
                const std::uint32_t w = weight == -1 ? Channel(perChannel[i], shift)
                                                     : static_cast<std::uint32_t>(std::clamp(weight, 0, 255));
                expected |= ((Channel(from[i], shift) * w + Channel(to[i], shift) * (256 - w)) >> 8) << shift;
            }
            wrong += got[i] != expected;
        }
        EXPECT_EQ(wrong, 0u) << "weight " << weight;
    }
}

TEST(BlendReference, ThroughMaskMatchesItsFormulaForEveryLevelAndAlpha) {
    std::mt19937 random(23);
    TBitmap mask(256, 256, TPixelFormat::pf32bit), source(256, 256, TPixelFormat::pf32bit);
    // Mask red (x + y) mod 256 meets source alpha y, so every level meets almost every
    // alpha inside the rectangle; the other mask bytes must not count.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            PixelRow(mask, y)[x] = (random() & 0xFF00FFFFu) | (static_cast<std::uint32_t>((x + y) & 0xFF) << 16);
            PixelRow(source, y)[x] = (random() & 0x00FFFFFFu) | (static_cast<std::uint32_t>(y) << 24);
        }
    auto dest = RandomBitmap(random, 256, 256);
    const auto before = PixelsOf(*dest), levels = PixelsOf(mask), from = PixelsOf(source);
    // The odd left edge and the margins left free at the top, left and right show whether pixels
    // outside the rectangle are touched; expected keeps their old values.
    const TRect rect(3, 1, 250, 256);
    BlendThroughMask(*dest, source, mask, rect);
    auto expected = before;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const auto i = static_cast<std::size_t>(y * 256 + x);
            const std::uint32_t level = Channel(levels[i], 16), alpha = from[i] >> 24;
            // A full mask level skips the pixel, so the destination stays bit for bit.
            if (level == 255) continue;
            // Level 0 takes the source alpha as it is, because (255 * 255) shr 8 would turn an
            // opaque pixel's weight into 254. At level 100 and alpha 200 the weight is 155 * 200
            // shr 8 = 121.
            const std::uint32_t w = level == 0 ? alpha : ((255 - level) * alpha) >> 8;
            expected[i] = WeightedMix(from[i], before[i], w, before[i] >> 24);
        }
    const auto got = PixelsOf(*dest);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != expected[i];
    EXPECT_EQ(wrong, 0u);
}

TEST(BlendReference, BitmapAtKeepsToBothBitmapsAndTheSourceRect) {
    std::mt19937 random(7);
    struct Case {
        TPoint Point;
        TRect SourceRect;
    };
    // The cases let the rectangle overhang the destination on the left, top, right and bottom, and
    // the source on both sides. In the last one only source pixel (0, 0) can land, at (12, 9), and
    // only when the destination is 13 wide; narrower ones must stay unchanged.
    const Case cases[] = {
        {{0, 0}, {0, 0, 13, 9}},   {{3, 2}, {1, 1, 12, 8}},   {{-3, -2}, {0, 0, 13, 9}},
        {{5, 4}, {-2, -1, 7, 6}},  {{1, 0}, {4, 2, 40, 30}},  {{0, 7}, {0, 0, 5, 1}},
        {{10, 1}, {2, 3, 9, 8}},   {{2, 3}, {0, 0, 1, 1}},    {{12, 9}, {0, 0, 5, 5}},
    };
    // The destination widths cut the same copy at different row lengths, from a single pixel up to
    // 13.
    for (const Case& c : cases)
        for (int width : {1, 3, 4, 5, 8, 13}) {
            auto source = RandomBitmap(random, 13, 9);
            auto dest = RandomBitmap(random, width, 10);
            const auto before = PixelsOf(*dest);
            BlendBitmapAt(*dest, *source, 100, c.Point, c.SourceRect);
            // Source pixel (sx, sy) lands at Point + (sx, sy) - SourceRect's corner.
            std::vector<std::uint32_t> expected = before;
            // The loops visit only source pixels that exist, and the test on dx and dy drops those
            // that land outside the destination. Clipping one side thus never moves the remaining
            // pixels.
            for (int sy = std::max(c.SourceRect.Top, 0); sy < std::min(c.SourceRect.Bottom, 9); ++sy)
                for (int sx = std::max(c.SourceRect.Left, 0); sx < std::min(c.SourceRect.Right, 13); ++sx) {
                    const int dx = c.Point.X + sx - c.SourceRect.Left, dy = c.Point.Y + sy - c.SourceRect.Top;
                    if (dx < 0 || dy < 0 || dx >= width || dy >= 10) continue;
                    std::uint32_t& d = expected[static_cast<std::size_t>(dy * width + dx)];
                    // 156 is 256 - 100, the source share left by a destination weight of 100.
                    d = WeightedMix(PixelRow(*source, sy)[sx], d, 156, d >> 24);
                }
            EXPECT_EQ(PixelsOf(*dest), expected) << "point " << c.Point.X << "," << c.Point.Y << " width " << width;
        }
}

// BlendImage32 one pixel at a time, as its header tells it.
struct TImageBlendCall {
    // The arguments of one BlendImage32 call, kept together so that the reference gets the same
    // values as the real call. Transparency is a percentage, and kNoTint leaves the source colours
    // as they are. Fill matters only with a ready cache, where it decides whether key pixels take
    // the parent's colour or leave the destination alone.
    TRect DestRect, SourceRect;
    bool Reflection = false;
    int Transparency = 0;
    std::uint32_t Tint = kNoTint;
    bool Fill = false;
    TSkParentCache Cache;
};

std::uint32_t TintedReference(std::uint32_t p, std::uint32_t tint) {
    // The colour is first reduced to the truncated mean of its channels and then scaled by each
    // tint channel; alpha passes through. A white pixel with tint 0x3080C0 has grey 255 and
    // becomes 0xC08030, since the tint holds its channels in the reverse order.
    const std::uint32_t grey = (Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 3;
    std::uint32_t out = p & 0xFF000000u;
    // The tint colour keeps red in its low byte.
    const int tintShift[3] = {16, 8, 0};
    const int pixelShift[3] = {0, 8, 16};
    for (int i = 0; i < 3; ++i) {
        const double value = grey * Channel(tint, tintShift[i]) / 255.0;
        out |= static_cast<std::uint32_t>(std::min<std::int64_t>(255, Round(value))) << pixelShift[i];
    }
    return out;
}

// Clips first, then blends the picture row by row, and last draws the reflection below it. The
// reflection uses the clipped row and column counts, so it mirrors only what was drawn.
void ReferenceImageBlend(const TImageBlendCall& c, std::vector<std::uint32_t>& dest, int destWidth, int destHeight,
                         TBitmap& source) {
    int dx0 = c.DestRect.Left, dy0 = c.DestRect.Top, sx0 = c.SourceRect.Left, sy0 = c.SourceRect.Top;
    // The larger overhang on the left or top is cut from both corners alike, which keeps each
    // source pixel on its destination pixel. For destination {-3, -1, 6, 5} and source {0, 0, 9,
    // 6} the cuts are 3 and 1, which leaves 6 columns and 5 rows.
    const int cutX = std::max({0, -dx0, -sx0}), cutY = std::max({0, -dy0, -sy0});
    dx0 += cutX, sx0 += cutX, dy0 += cutY, sy0 += cutY;
    // No scaling takes place: when the rectangles differ in size the smaller one sets the count.
    // The cuts are taken off both sizes because the corners have already moved.
    const int columns = std::min({c.SourceRect.Width() - cutX, c.DestRect.Width() - cutX, destWidth - dx0,
                                  source.Width() - sx0});
    const int rows = std::min({c.SourceRect.Height() - cutY, c.DestRect.Height() - cutY, destHeight - dy0,
                               source.Height() - sy0});
    if (columns <= 0 || rows <= 0) return;
    // Values outside 0 to 100 are clamped, so 150 gives share 0. The tests on Transparency further
    // down use the raw value, and -30 thus takes the same path as 0.
    const int share = 100 - std::clamp(c.Transparency, 0, 100);
    auto at = [&](int x, int y) -> std::uint32_t& { return dest[static_cast<std::size_t>(y * destWidth + x)]; };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const std::uint32_t p = PixelRow(source, sy0 + row)[sx0 + col];
            std::uint32_t& d = at(dx0 + col, dy0 + row);
            // The key is special only with a ready cache. Otherwise it goes through the normal
            // blend, where its alpha of 0 gives weight 0 and leaves the destination as it was.
            if (c.Cache.Ready && p == kBlendReferenceKey) {
                if (!c.Fill) continue;
                const int cx = dx0 + col + c.Cache.OffsetX, cy = dy0 + row + c.Cache.OffsetY;
                // A position before the parent's corner skips just this pixel, since columns
                // further right may lie inside the parent.
                if (!c.Cache.Bitmap || cx < 0 || cy < 0) continue;
                // Past the parent's right or bottom edge the rest of the row is given up,
                // including later pixels that are not the key. With a parent 9 wide and OffsetX 3,
                // a key pixel at destination column 6 gives cx 9 and ends the row.
                if (cx >= c.Cache.Bitmap->Width() || cy >= c.Cache.Bitmap->Height()) break;
                // Only the colour comes from the parent; the destination keeps its alpha.
                d = (d & 0xFF000000u) | (PixelRow(*c.Cache.Bitmap, cy)[cx] & 0x00FFFFFFu);
                continue;
            }
            const std::uint32_t a = p >> 24, da = d >> 24;
            const std::uint32_t colour = c.Tint == kNoTint ? p : TintedReference(p, c.Tint);
            // With transparency the weight is the alpha scaled by the share, for example 60 * 200
            // / 100 = 120 at transparency 40, and the destination alpha stays. Without it the
            // alpha itself is the weight and the larger of the two alphas is stored.
            d = c.Transparency > 0 ? WeightedMix(colour, d, static_cast<std::uint32_t>(share) * a / 100, da)
                                   : WeightedMix(colour, d, a, std::max(a, da));
        }
    if (!c.Reflection) return;
    const int half = rows / 2, bottom = dy0 + rows;
    // The reflection is at most half the picture's height and stops one row short of the
    // destination's bottom row. With 7 rows at the top of a 12-row bitmap, half is 3 and 12 - 7 -
    // 1 = 4 rows are free, so 3 are drawn.
    const int reflected = std::min(half, destHeight - bottom - 1);
    // Leaving on a half of 0 also guards the division 255 / half in the loop below.
    if (half <= 0 || reflected <= 0) return;
    int strength = 255;
    // The strength falls by the same whole step in each row, so a half of 3 gives 255, 170 and 85.
    for (int k = 0; k < reflected; ++k, strength -= 255 / half)
        for (int col = 0; col < columns; ++col) {
            // Rows are read from the last one upwards, which makes the mirror image. The colours
            // are the source's own, without the tint.
            const std::uint32_t p = PixelRow(source, sy0 + rows - 1 - k)[sx0 + col];
            // In the reflection the key is skipped whether or not a cache is ready, and Fill has
            // no effect.
            if (p == kBlendReferenceKey) continue;
            const int a = static_cast<int>(p >> 24);
            // The reflection starts at about a third of the picture's weight. The order of the
            // integer divisions is part of the formula: alpha 200 at strength 170 gives 170 * 66 /
            // 255 = 44 without transparency, and at share 60 it gives 40 * 170 / 255 = 26.
            int w = c.Transparency > 0 ? share * a / 300 * strength / 255 : strength * (a / 3) / 255;
            w = std::clamp(w, 0, 255);
            std::uint32_t& d = at(dx0 + col, bottom + k);
            d = WeightedMix(p, d, static_cast<std::uint32_t>(w), d >> 24);
        }
}

TEST(BlendReference, Image32MatchesItsFormulaForEveryByteAndShare) {
    TBitmap source(256, 256, TPixelFormat::pf32bit), dest(256, 256, TPixelFormat::pf32bit);
    FillAllPairs(source, dest);
    const auto before = PixelsOf(dest);
    // 150 and -30 check the clamping at both ends, and 1 and 99 the shares next to them.
    for (int transparency : {0, 1, 13, 40, 50, 99, 100, 150, -30}) {
        TImageBlendCall call;
        call.DestRect = call.SourceRect = TRect(0, 0, 256, 256);
        call.Transparency = transparency;
        auto out = MakeBitmap32(256, 256, before);
        BlendImage32(call.DestRect, call.SourceRect, *out, false, transparency, kNoTint, false, DefaultParentCache,
                     source);
        auto expected = before;
        ReferenceImageBlend(call, expected, 256, 256, source);
        const auto got = PixelsOf(*out);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != expected[i];
        EXPECT_EQ(wrong, 0u) << "transparency " << transparency;
    }
}

TEST(BlendReference, Image32KeysCacheTintReflectionAndClipping) {
    std::mt19937 random(11);
    auto parent = RandomBitmap(random, 9, 6);
    // Ready caches that end inside the rows, and one whose corner lies before them.
    const TSkParentCache caches[] = {DefaultParentCache, MakeParentCache(parent.get(), 0, 0),
                                     MakeParentCache(parent.get(), 3, 1), MakeParentCache(parent.get(), -4, -1)};
    // Each pair is the destination rectangle, then the source rectangle. Between them they
    // overhang the destination at the left, top, right and bottom, start before the source's
    // corner, differ in size, and narrow the copy to one column.
    const TRect rects[][2] = {
        {{0, 0, 11, 7}, {0, 0, 11, 7}}, {{2, 1, 9, 5}, {1, 0, 8, 4}}, {{-3, -1, 6, 5}, {0, 0, 9, 6}},
        {{1, 0, 12, 8}, {-2, -2, 9, 6}}, {{5, 2, 20, 20}, {3, 1, 11, 7}}, {{0, 0, 1, 7}, {4, 0, 5, 7}},
    };
    for (const auto& r : rects)
        for (const TSkParentCache& cache : caches)
            for (int transparency : {0, 35, 100})
                for (std::uint32_t tint : {kNoTint, 0x3080C0u})
                    for (bool fill : {false, true})
                        for (bool reflection : {false, true}) {
                            // The loops make 6 * 4 * 3 * 2 * 2 * 2 = 576 calls, each on fresh
                            // random pictures, so the options are checked in combination and not
                            // one at a time.
                            const TImageBlendCall call{r[0], r[1], reflection, transparency, tint, fill, cache};
                            auto source = RandomBitmap(random, 11, 7);
                            auto dest = RandomBitmap(random, 13, 12);
                            auto expected = PixelsOf(*dest);
                            // The reference works on a copy of the destination taken before the
                            // real call, so both start from the same pixels.
                            ReferenceImageBlend(call, expected, 13, 12, *source);
                            BlendImage32(r[0], r[1], *dest, reflection, transparency, tint, fill, cache, *source);
                            // ASSERT ends the test at the first mismatch, so a single fault does
                            // not print hundreds of pixel lists.
                            ASSERT_EQ(PixelsOf(*dest), expected)
                                << "rect " << r[0].Left << "," << r[0].Top << " transparency " << transparency
                                << " tint " << tint << " fill " << fill << " reflection " << reflection
                                << " cache " << cache.OffsetX << (cache.Ready ? " ready" : "");
                        }
}

TEST(BlendReference, OverlayAddsAlphaAndKeepsToKeysAndClipping) {
    std::mt19937 random(17);
    auto parent = RandomBitmap(random, 9, 6);
    const TSkParentCache caches[] = {DefaultParentCache, MakeParentCache(parent.get(), 0, 0),
                                     MakeParentCache(parent.get(), 3, 1), MakeParentCache(parent.get(), -4, -1)};
    const TRect rects[][2] = {{{0, 0, 11, 7}, {0, 0, 11, 7}}, {{2, 1, 9, 5}, {1, 0, 8, 4}},
                              {{-3, -1, 6, 5}, {0, 0, 9, 6}}, {{5, 2, 20, 20}, {3, 1, 11, 7}}};
    for (const auto& r : rects)
        for (const TSkParentCache& cache : caches)
            for (bool fill : {false, true}) {
                auto source = RandomBitmap(random, 11, 7);
                auto dest = RandomBitmap(random, 13, 12);
                auto expected = PixelsOf(*dest);
                OverlayAlphaImage(r[0], r[1], *dest, fill, cache, *source);
                int dx0 = r[0].Left, dy0 = r[0].Top, sx0 = r[1].Left, sy0 = r[1].Top;
                // The same clipping as in ReferenceImageBlend, with the sizes written out: the
                // destination is 13 x 12 and the source 11 x 7.
                const int cutX = std::max({0, -dx0, -sx0}), cutY = std::max({0, -dy0, -sy0});
                dx0 += cutX, sx0 += cutX, dy0 += cutY, sy0 += cutY;
                const int columns = std::min({r[1].Width() - cutX, r[0].Width() - cutX, 13 - dx0, 11 - sx0});
                const int rows = std::min({r[1].Height() - cutY, r[0].Height() - cutY, 12 - dy0, 7 - sy0});
                for (int row = 0; row < rows; ++row)
                    for (int col = 0; col < columns; ++col) {
                        const std::uint32_t p = PixelRow(*source, sy0 + row)[sx0 + col];
                        std::uint32_t& d = expected[static_cast<std::size_t>((dy0 + row) * 13 + dx0 + col)];
                        // Key pixels follow the rules of the image blend: without fill they are
                        // left alone, before the parent's corner one pixel is skipped, and past
                        // its far edges the row ends.
                        if (cache.Ready && p == kBlendReferenceKey) {
                            if (!fill) continue;
                            const int cx = dx0 + col + cache.OffsetX, cy = dy0 + row + cache.OffsetY;
                            if (cx < 0 || cy < 0) continue;
                            if (cx >= parent->Width() || cy >= parent->Height()) break;
                            // A filled pixel becomes opaque here, whereas BlendImage32 keeps the
                            // destination's alpha.
                            d = 0xFF000000u | (PixelRow(*parent, cy)[cx] & 0x00FFFFFFu);
                            continue;
                        }
                        const std::uint32_t a = p >> 24, da = d >> 24;
                        // The colours mix by the source alpha, and the alphas add up without
                        // passing 255. Alpha 200 over 100 gives 100 + 200 * 155 / 255 = 221, and
                        // an opaque pixel on either side gives 255.
                        d = WeightedMix(p, d, a, da + a * (255 - da) / 255);
                    }
                EXPECT_EQ(PixelsOf(*dest), expected) << "rect " << r[0].Left << "," << r[0].Top << " fill " << fill
                                                     << " cache " << cache.OffsetX << (cache.Ready ? " ready" : "");
            }
}

TEST(BlendReference, PremultiplyMatchesItsFormulaForEveryColourAndAlpha) {
    TBitmap bitmap(256, 256, TPixelFormat::pf32bit);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto c = static_cast<std::uint32_t>(x);
            // Every colour byte meets every alpha, and neighbours differ in alpha.
            PixelRow(bitmap, y)[x] = MakePixel((c + static_cast<std::uint32_t>(y)) & 0xFF, c, 255 - c, (c * 7) & 0xFF);
        }
    const auto before = PixelsOf(bitmap);
    // A rectangle reaching outside the bitmap and one of a few odd pixels.
    PremultiplyRect(bitmap, TRect(-5, 0, 300, 200));
    // Starts at row 200, where the first rectangle ends. The two must not overlap, because a pixel
    // premultiplied twice would no longer match the expected single pass.
    PremultiplyRect(bitmap, TRect(3, 200, 6, 256));
    auto expected = before;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // From row 200 on only columns 3 to 5 were converted; the rest must keep their old
            // pixels.
            if (y >= 200 && (x < 3 || x >= 6)) continue;
            std::uint32_t& p = expected[static_cast<std::size_t>(y * 256 + x)];
            const std::uint32_t a = p >> 24;
            // The multiplication binds before the shift, so each colour is (c * a) shr 8. Even an
            // opaque pixel changes: 200 * 255 shr 8 is 199. Alpha itself is kept.
            p = MakePixel(a, Channel(p, 16) * a >> 8, Channel(p, 8) * a >> 8, Channel(p, 0) * a >> 8);
        }
    const auto got = PixelsOf(bitmap);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != expected[i];
    EXPECT_EQ(wrong, 0u);
}

TEST(BlendReference, StretchedPieceThroughItsMaskMatchesItsFormula) {
    std::mt19937 random(5);
    // Frames of 6 x 5 above their masks; the pieces are stretched to several sizes.
    auto picture = RandomBitmap(random, 12, 10);
    // The pieces are a whole frame, an inner block, a single column and a single row. None is 1 x
    // 1, as a one-pixel centre follows a rule of its own that the next test checks.
    const TRect pieces[] = {{0, 0, 6, 5}, {1, 1, 4, 3}, {2, 0, 3, 5}, {0, 2, 6, 3}};
    // The targets include one that is a column wide, one that is a row high, and one that runs
    // past the right and bottom of the 22 x 11 destination.
    const TRect targets[] = {{0, 0, 6, 5}, {1, 2, 15, 9}, {3, 0, 4, 11}, {0, 1, 17, 2}, {4, 4, 30, 12}};
    for (const TRect& piece : pieces)
        for (const TRect& target : targets)
            for (bool centre : {false, true}) {
                auto dest = RandomBitmap(random, 22, 11);
                const auto before = PixelsOf(*dest);
                StretchMaskedPiece(target, centre, 5, *picture, *dest, piece, nullptr);
                auto expected = before;
                const int w = target.Width(), h = target.Height();
                // Resampling needs at least two pixels each way, and then either centre or a piece
                // that shrinks in one direction and keeps its size in the other. The 1 x 11 and 17
                // x 1 targets are therefore not resampled even with centre set.
                const bool resample = w >= 2 && h >= 2 &&
                                      ((w < piece.Width() && h == piece.Height()) ||
                                       (h < piece.Height() && w == piece.Width()) || centre);
                TRect maskRect = piece;
                maskRect.Top += 5, maskRect.Bottom += 5;
                // Picture and mask are brought to the target size separately and mixed afterwards.
                // As the reference calls SizedMaskPiece too, this test fixes the choice of
                // resampling, the clipping and the mixing, but not the scaling itself.
                auto image = SizedMaskPiece(*picture, piece, w, h, resample, rfMitchell, nullptr);
                auto mask = SizedMaskPiece(*picture, maskRect, w, h, resample, rfMitchell, nullptr);
                // Only the right and bottom need a limit, since no target begins before the
                // destination's corner.
                for (int y = target.Top; y < std::min(target.Bottom, 11); ++y)
                    for (int x = target.Left; x < std::min(target.Right, 22); ++x) {
                        std::uint32_t& d = expected[static_cast<std::size_t>(y * 22 + x)];
                        const std::uint32_t s = PixelRow(*image, y - target.Top)[x - target.Left];
                        const std::uint32_t m = PixelRow(*mask, y - target.Top)[x - target.Left];
                        // The result is opaque whatever alpha the destination or the picture had.
                        d = ThroughMask(s, m, d, 255);
                    }
                EXPECT_EQ(PixelsOf(*dest), expected) << "piece " << piece.Left << "," << piece.Top << " to "
                                                     << target.Left << "," << target.Top << "," << target.Right
                                                     << "," << target.Bottom << (centre ? " centre" : "");
            }
}

TEST(BlendReference, OnePixelCentreTakesItsMaskRedForTheWholeRect) {
    std::mt19937 random(13);
    for (std::uint32_t red : {0u, 1u, 100u, 200u, 254u, 255u}) {
        // One image pixel over its mask pixel, whose other bytes must not count.
        auto picture = MakeBitmap32(1, 2, {0x12A0B0C0u, MakePixel(0x33, red, 0x44, 0x55)});
        auto dest = RandomBitmap(random, 9, 6);
        auto expected = PixelsOf(*dest);
        // The target is 11 columns wide but the destination ends at column 9, so the fill has to
        // be clipped on the right.
        StretchMaskedPiece(TRect(1, 2, 12, 5), true, 1, *picture, *dest, TRect(0, 0, 1, 1), nullptr);
        for (int y = 2; y < 5; ++y)
            for (int x = 1; x < 9; ++x) {
                std::uint32_t& d = expected[static_cast<std::size_t>(y * 9 + x)];
                // Mask red 0 stores the picture's colour as an opaque pixel and ignores its alpha
                // of 0x12. Red 255 leaves the destination untouched. Between them the red byte
                // serves as mask for all three channels, and the destination keeps its alpha.
                if (red == 0) d = 0xFFA0B0C0u;
                else if (red != 255) d = ThroughMask(0x12A0B0C0u, MakePixel(0, red, red, red), d, d >> 24);
            }
        EXPECT_EQ(PixelsOf(*dest), expected) << "mask red " << red;
    }
}

TEST(BlendReference, MaskedPieceCopyMatchesItsFormulaAroundKeyPixels) {
    std::mt19937 random(3);
    auto parent = RandomBitmap(random, 10, 6);
    TSkParentCache coloured = DefaultParentCache;
    // Color counts only while the cache is not ready; a key pixel with fill then takes it.
    coloured.Color = 0x123456;
    const TSkParentCache caches[] = {DefaultParentCache, coloured, MakeParentCache(parent.get(), 0, 0),
                                     MakeParentCache(parent.get(), 2, -1)};
    const TRect rects[][2] = {{{0, 0, 9, 5}, {0, 0, 9, 5}}, {{2, 1, 8, 4}, {1, 0, 7, 3}},
                              {{-2, -1, 7, 5}, {0, 0, 9, 6}}, {{3, 2, 20, 9}, {0, 1, 9, 5}}};
    for (const auto& r : rects)
        for (const TSkParentCache& cache : caches)
            for (bool fill : {false, true}) {
                // Pictures of 9 x 5 over their masks, 5 rows lower.
                auto picture = RandomBitmap(random, 9, 10);
                auto dest = RandomBitmap(random, 14, 8);
                auto expected = PixelsOf(*dest);
                CopyMaskedPiece(r[0], r[1], *dest, 5, fill, cache, *picture);
                int dx0 = r[0].Left, dy0 = r[0].Top, sx0 = r[1].Left, sy0 = r[1].Top;
                const int cutX = std::max({0, -dx0, -sx0}), cutY = std::max({0, -dy0, -sy0});
                dx0 += cutX, sx0 += cutX, dy0 += cutY, sy0 += cutY;
                const int columns = std::min({r[1].Width() - cutX, r[0].Width() - cutX, 14 - dx0, 9 - sx0});
                // The limit is the full picture height of 10, mask rows included, so a source
                // rectangle may reach below the 5 picture rows.
                const int rows = std::min({r[1].Height() - cutY, r[0].Height() - cutY, 8 - dy0, 10 - sy0});
                for (int row = 0; row < rows; ++row)
                    for (int col = 0; col < columns; ++col) {
                        const int x = dx0 + col, y = dy0 + row;
                        const std::uint32_t s = PixelRow(*picture, sy0 + row)[sx0 + col];
                        // The mask row is held at the last row of the bitmap. The third pair, cut
                        // by one row at the top, reads source rows 1 to 5, and row 5 would need
                        // mask row 10, so it uses row 9.
                        const std::uint32_t m = PixelRow(*picture, std::min(sy0 + row + 5, 9))[sx0 + col];
                        std::uint32_t& d = expected[static_cast<std::size_t>(y * 14 + x)];
                        const bool keyed = s == kBlendReferenceKey;
                        if (cache.Ready) {
                            // With a ready cache a pixel mixed through the mask becomes opaque,
                            // and without fill that holds for key pixels too. With fill a key
                            // pixel takes the parent's pixel if ParentPixelAt finds one; otherwise
                            // it stays, and the row goes on.
                            if (!fill || !keyed) d = ThroughMask(s, m, d, 255);
                            else if (std::uint32_t p; ParentPixelAt(cache, x, y, p)) d = (p & 0x00FFFFFFu) | 0xFF000000u;
                        } else if (!keyed) {
                            // Without a ready cache the destination's alpha is kept, and key
                            // pixels are changed only when fill is set.
                            d = ThroughMask(s, m, d, d >> 24);
                        } else if (fill) {
                            d = ExchangeRedBlue(cache.Color);
                        }
                    }
                EXPECT_EQ(PixelsOf(*dest), expected) << "rect " << r[0].Left << "," << r[0].Top << " fill " << fill
                                                     << " cache " << cache.OffsetX << (cache.Ready ? " ready" : "");
            }
}

TEST(BlendReference, TintThroughMaskMatchesItsFormulaForEveryByte) {
    TBitmap mask(256, 256, TPixelFormat::pf32bit), bitmap(256, 256, TPixelFormat::pf32bit);
    // The mask takes the source's place in the pairs, so in each channel every mask byte meets
    // every destination byte.
    FillAllPairs(mask, bitmap);
    const auto before = PixelsOf(bitmap), levels = PixelsOf(mask);
    for (std::uint32_t color : {0x000000u, 0xFFFFFFu, 0x80FF01u, 0x3F7FC0u}) {
        auto out = MakeBitmap32(256, 256, before);
        TintThroughMask(*out, mask, color);
        const std::uint32_t k = ExchangeRedBlue(color);
        const auto got = PixelsOf(*out);
        std::size_t wrong = 0;
        // Each channel is masked by its own byte. Mask 0 gives the tint colour exactly, while 255
        // is not skipped: a black tint over 100 gives 25500 shr 8 = 99.
        for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != ThroughMask(k, levels[i], before[i], before[i] >> 24);
        EXPECT_EQ(wrong, 0u) << std::hex << color;
    }
}

TEST(StretchReference, NearestPixelOfTheSourceRectForEveryDestinationPixel) {
    std::mt19937 random(9);
    auto source = RandomBitmap(random, 12, 7);
    // The third and fourth rectangles reach outside the 12 x 7 source, so part of their target has
    // no source pixel.
    const TRect sources[] = {{0, 0, 12, 7}, {2, 1, 5, 3}, {-2, -1, 6, 4}, {7, 2, 14, 9}, {3, 3, 4, 4}};
    const TRect targets[] = {{0, 0, 12, 7}, {1, 1, 20, 6}, {-3, -2, 9, 12}, {4, 0, 5, 15}, {2, 3, 30, 4}, {0, 0, 3, 2}};
    for (const TRect& from : sources)
        for (const TRect& to : targets) {
            auto dest = RandomBitmap(random, 17, 10);
            auto expected = PixelsOf(*dest);
            StretchPiece(*dest, to, *source, from);
            for (int y = std::max(to.Top, 0); y < std::min(to.Bottom, 10); ++y)
                for (int x = std::max(to.Left, 0); x < std::min(to.Right, 17); ++x) {
                    // Positions count from the unclipped target corner, so clipping does not shift
                    // the picture, and the quotient is cut to a whole number. From {2, 1, 5, 3} to
                    // {1, 1, 20, 6}, column 10 reads 2 + 9 * 3 / 19 = 3.
                    const int sx = from.Left + (x - to.Left) * from.Width() / to.Width();
                    const int sy = from.Top + (y - to.Top) * from.Height() / to.Height();
                    // Where the nearest source pixel does not exist, the destination keeps what it
                    // had.
                    if (sx >= 0 && sy >= 0 && sx < 12 && sy < 7)
                        expected[static_cast<std::size_t>(y * 17 + x)] = PixelRow(*source, sy)[sx];
                }
            EXPECT_EQ(PixelsOf(*dest), expected) << from.Left << "," << from.Top << "," << from.Right << ","
                                                 << from.Bottom << " to " << to.Left << "," << to.Top << ","
                                                 << to.Right << "," << to.Bottom;
        }
}

// Stretched within one bitmap, a row already written may be the source of a
// later one: each pixel is read from the bitmap as it is at that moment.
TEST(StretchReference, WithinOneBitmapReadsRowsAsWrittenSoFar) {
    std::mt19937 random(11);
    // These rectangles all lie inside the 12 x 10 bitmap, so the reference below can read without
    // a bounds check.
    const TRect sources[] = {{0, 0, 8, 3}, {0, 2, 8, 4}, {1, 0, 5, 6}};
    const TRect targets[] = {{0, 1, 8, 9}, {0, 0, 16, 12}, {2, 3, 6, 12}};
    for (const TRect& from : sources)
        for (const TRect& to : targets) {
            auto bitmap = RandomBitmap(random, 12, 10);
            auto expected = PixelsOf(*bitmap);
            // The order, top to bottom and left to right, is part of the expected result, because
            // reads see earlier writes. From {0, 0, 8, 3} to {0, 1, 8, 9}, row 4 reads row 1,
            // which by then holds row 0, so the old row 0 appears there as well.
            for (int y = std::max(to.Top, 0); y < std::min(to.Bottom, 10); ++y)
                for (int x = std::max(to.Left, 0); x < std::min(to.Right, 12); ++x) {
                    const int sx = from.Left + (x - to.Left) * from.Width() / to.Width();
                    const int sy = from.Top + (y - to.Top) * from.Height() / to.Height();
                    // Reads and writes the same array on purpose; reading from an untouched copy
                    // would give the result of a stretch between two separate bitmaps.
                    expected[static_cast<std::size_t>(y * 12 + x)] = expected[static_cast<std::size_t>(sy * 12 + sx)];
                }
            StretchPiece(*bitmap, to, *bitmap, from);
            EXPECT_EQ(PixelsOf(*bitmap), expected) << from.Left << "," << from.Top << "," << from.Right << ","
                                                   << from.Bottom << " to " << to.Left << "," << to.Top << ","
                                                   << to.Right << "," << to.Bottom;
        }
}

}  // namespace
