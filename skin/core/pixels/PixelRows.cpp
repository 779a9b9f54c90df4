#include "skin/core/pixels/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Four pixels as bytes and as words, widened two pixels to a vector of
// 16-bit lanes: products of a byte and a weight up to 256 fit a lane.
using TBytes = std::uint8_t __attribute__((vector_size(16)));
using TWords = std::uint16_t __attribute__((vector_size(16)));
using TPixels = std::uint32_t __attribute__((vector_size(16)));

constexpr int kPixelsPerStep = 4;
constexpr std::uint16_t kRowFullWeight = 256;
constexpr std::uint32_t kRowAlphaBits = 0xFF000000u;
constexpr int kRowPercent = 100;
constexpr std::uint16_t kFullAlpha = 255;

TPixels Load(const std::uint32_t* p) {
    TPixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(std::uint32_t* p, TPixels v) { std::memcpy(p, &v, sizeof v); }

TWords LowHalf(TPixels v) {
    const TBytes zero{};
    return reinterpret_cast<TWords>(__builtin_shufflevector(reinterpret_cast<TBytes>(v), zero, 0, 16, 1, 17, 2, 18,
                                                            3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

TWords HighHalf(TPixels v) {
    const TBytes zero{};
    return reinterpret_cast<TWords>(__builtin_shufflevector(reinterpret_cast<TBytes>(v), zero, 8, 24, 9, 25, 10, 26,
                                                            11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// The high bytes of the lanes, that is each lane shr 8, back into four pixels.
TPixels HighBytes(TWords low, TWords high) {
    return reinterpret_cast<TPixels>(__builtin_shufflevector(reinterpret_cast<TBytes>(low),
                                                             reinterpret_cast<TBytes>(high), 1, 3, 5, 7, 9, 11, 13,
                                                             15, 17, 19, 21, 23, 25, 27, 29, 31));
}

// Each pixel's alpha lane copied to its four lanes.
TWords AlphaLanes(TWords v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }

// S * sw + D * (256 - sw) as D * 256 + (S - D) * sw: the lanes wrap on the
// way, but the true sum fits one, so it comes out exact with one product.
TWords Mix(TWords s, TWords d, TWords sw) { return (d << 8) + (s - d) * sw; }

// The larger of the two in each byte.
TPixels ByteMax(TPixels a, TPixels b) {
    const TBytes x = reinterpret_cast<TBytes>(a), y = reinterpret_cast<TBytes>(b);
    return reinterpret_cast<TPixels>(x > y ? x : y);
}

// The colour bytes of `colour` with the alpha bytes of `alpha`.
TPixels WithAlpha(TPixels colour, TPixels alpha) { return (colour & ~kRowAlphaBits) | (alpha & kRowAlphaBits); }

// Runs `step(out, rows...)` over the row four pixels at a time; the last
// pixels go through four-pixel copies so each formula is written once.
template <class Step, class... Rows>
void ForEachStep(std::uint32_t* out, int count, Step step, const Rows*... rows) {
    int x = 0;
    for (; x + kPixelsPerStep <= count; x += kPixelsPerStep) Store(out + x, step(Load(out + x), Load(rows + x)...));
    const int left = count - x;
    if (left <= 0) return;
    const auto bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(left);
    [[maybe_unused]] auto padded = [x, bytes](const std::uint32_t* row) {
        std::uint32_t copy[kPixelsPerStep] = {};
        std::memcpy(copy, row + x, bytes);
        return Load(copy);
    };
    std::uint32_t d[kPixelsPerStep] = {};
    std::memcpy(d, out + x, bytes);
    Store(d, step(Load(d), padded(rows)...));
    std::memcpy(out + x, d, bytes);
}

}  // namespace

void MixRowByWeight(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t sourceWeight) {
    const auto w = static_cast<std::uint16_t>(std::min<std::uint32_t>(sourceWeight, kRowFullWeight));
    const TWords sw = TWords{} + w;
    ForEachStep(out, count, [sw](TPixels d, TPixels s) {
        return WithAlpha(HighBytes(Mix(LowHalf(s), LowHalf(d), sw), Mix(HighHalf(s), HighHalf(d), sw)), d);
    }, in);
}

void MixRowThroughMask(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* mask, int count,
                       bool opaque) {
    const TPixels alpha = TPixels{} + (opaque ? kRowAlphaBits : 0u);
    ForEachStep(out, count, [alpha](TPixels d, TPixels s, TPixels m) {
        const TWords low = Mix(LowHalf(d), LowHalf(s), LowHalf(m)), high = Mix(HighHalf(d), HighHalf(s), HighHalf(m));
        return WithAlpha(HighBytes(low, high), d | alpha);
    }, in, mask);
}

void TintRowThroughMask(std::uint32_t* out, const std::uint32_t* mask, int count, std::uint32_t colour) {
    const TPixels k = TPixels{} + colour;
    const TWords kl = LowHalf(k), kh = HighHalf(k);
    ForEachStep(out, count, [kl, kh](TPixels d, TPixels m) {
        return WithAlpha(HighBytes(Mix(LowHalf(d), kl, LowHalf(m)), Mix(HighHalf(d), kh, HighHalf(m))), d);
    }, mask);
}

void BlendRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count) {
    ForEachStep(out, count, [](TPixels d, TPixels s) {
        const TWords sl = LowHalf(s), sh = HighHalf(s);
        const TPixels colour = HighBytes(Mix(sl, LowHalf(d), AlphaLanes(sl)), Mix(sh, HighHalf(d), AlphaLanes(sh)));
        return WithAlpha(colour, ByteMax(s, d));
    }, in);
}

void BlendRowByAlphaShare(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t share) {
    const auto factor = static_cast<std::uint16_t>(std::min<std::uint32_t>(share, kRowPercent));
    ForEachStep(out, count, [factor](TPixels d, TPixels s) {
        // The four weights worked out once, one to a pixel, then spread over the pixel's lanes.
        TPixels w = reinterpret_cast<TPixels>(reinterpret_cast<TWords>(s >> 24) * factor / kRowPercent);
        w |= w << 16;
        const auto wl = reinterpret_cast<TWords>(__builtin_shufflevector(w, w, 0, 0, 1, 1));
        const auto wh = reinterpret_cast<TWords>(__builtin_shufflevector(w, w, 2, 2, 3, 3));
        return WithAlpha(HighBytes(Mix(LowHalf(s), LowHalf(d), wl), Mix(HighHalf(s), HighHalf(d), wh)), d);
    }, in);
}

void OverlayRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count) {
    ForEachStep(out, count, [](TPixels d, TPixels s) {
        const TWords sl = LowHalf(s), sh = HighHalf(s), dl = LowHalf(d), dh = HighHalf(d);
        const TWords al = AlphaLanes(sl), ah = AlphaLanes(sh);
        const TPixels colour = HighBytes(Mix(sl, dl, al), Mix(sh, dh, ah));
        // Da + Sa * (255 - Da) div 255 stays within 255; HighBytes wants it in the high byte.
        const TWords alphaLow = (dl + al * (kFullAlpha - dl) / kFullAlpha) << 8;
        const TWords alphaHigh = (dh + ah * (kFullAlpha - dh) / kFullAlpha) << 8;
        return WithAlpha(colour, HighBytes(alphaLow, alphaHigh));
    }, in);
}

void PremultiplyRow(std::uint32_t* row, int count) {
    ForEachStep(row, count, [](TPixels p) {
        const TWords low = LowHalf(p), high = HighHalf(p);
        return WithAlpha(HighBytes(low * AlphaLanes(low), high * AlphaLanes(high)), p);
    });
}

void MixTwoRowsByWeight(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int count,
                        std::uint32_t weight) {
    const TWords w = TWords{} + static_cast<std::uint16_t>(std::min<std::uint32_t>(weight, kRowFullWeight));
    ForEachStep(out, count, [w](TPixels d, TPixels x, TPixels y) {
        return WithAlpha(HighBytes(Mix(LowHalf(x), LowHalf(y), w), Mix(HighHalf(x), HighHalf(y), w)), d);
    }, a, b);
}

void MixTwoRowsByWeights(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b,
                         const std::uint32_t* weights, int count) {
    ForEachStep(out, count, [](TPixels d, TPixels x, TPixels y, TPixels w) {
        const TWords low = Mix(LowHalf(x), LowHalf(y), LowHalf(w)), high = Mix(HighHalf(x), HighHalf(y), HighHalf(w));
        return WithAlpha(HighBytes(low, high), d);
    }, a, b, weights);
}

void BlendRowThroughMaskLevel(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* mask, int count) {
    ForEachStep(out, count, [](TPixels d, TPixels s, TPixels m) {
        auto weights = [](TWords source, TWords levels) {
            const TWords alpha = AlphaLanes(source);
            const TWords level = __builtin_shufflevector(levels, levels, 2, 2, 2, 2, 6, 6, 6, 6);
            return level == 0 ? alpha : ((kFullAlpha - level) * alpha) >> 8;
        };
        const TWords sl = LowHalf(s), sh = HighHalf(s);
        const TWords low = Mix(sl, LowHalf(d), weights(sl, LowHalf(m)));
        const TWords high = Mix(sh, HighHalf(d), weights(sh, HighHalf(m)));
        return WithAlpha(HighBytes(low, high), d);
    }, in, mask);
}
