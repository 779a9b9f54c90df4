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
constexpr std::uint16_t kFullWeight = 256;
constexpr std::uint32_t kAlphaBits = 0xFF000000u;
constexpr int kPercent = 100;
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
TPixels WithAlpha(TPixels colour, TPixels alpha) { return (colour & ~kAlphaBits) | (alpha & kAlphaBits); }

// Runs `step(out, in...)` over the row four pixels at a time; the last
// pixels go through a four-pixel copy so each formula is written once.
template <class Step>
void ForEachStep(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* extra, int count, Step step) {
    int x = 0;
    for (; x + kPixelsPerStep <= count; x += kPixelsPerStep)
        Store(out + x, step(Load(out + x), Load(in + x), extra ? Load(extra + x) : TPixels{}));
    const int left = count - x;
    if (left <= 0) return;
    std::uint32_t d[kPixelsPerStep] = {}, s[kPixelsPerStep] = {}, e[kPixelsPerStep] = {};
    const auto bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(left);
    std::memcpy(d, out + x, bytes);
    std::memcpy(s, in + x, bytes);
    if (extra) std::memcpy(e, extra + x, bytes);
    Store(d, step(Load(d), Load(s), Load(e)));
    std::memcpy(out + x, d, bytes);
}

}  // namespace

void MixRowByWeight(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t sourceWeight) {
    const auto w = static_cast<std::uint16_t>(std::min<std::uint32_t>(sourceWeight, kFullWeight));
    const TWords sw = TWords{} + w;
    ForEachStep(out, in, nullptr, count, [sw](TPixels d, TPixels s, TPixels) {
        return WithAlpha(HighBytes(Mix(LowHalf(s), LowHalf(d), sw), Mix(HighHalf(s), HighHalf(d), sw)), d);
    });
}

void MixRowThroughMask(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* mask, int count,
                       bool opaque) {
    const TPixels alpha = TPixels{} + (opaque ? kAlphaBits : 0u);
    ForEachStep(out, in, mask, count, [alpha](TPixels d, TPixels s, TPixels m) {
        const TWords low = Mix(LowHalf(d), LowHalf(s), LowHalf(m)), high = Mix(HighHalf(d), HighHalf(s), HighHalf(m));
        return WithAlpha(HighBytes(low, high), d | alpha);
    });
}

void TintRowThroughMask(std::uint32_t* out, const std::uint32_t* mask, int count, std::uint32_t colour) {
    const TPixels k = TPixels{} + colour;
    const TWords kl = LowHalf(k), kh = HighHalf(k);
    ForEachStep(out, mask, nullptr, count, [kl, kh](TPixels d, TPixels m, TPixels) {
        return WithAlpha(HighBytes(Mix(LowHalf(d), kl, LowHalf(m)), Mix(HighHalf(d), kh, HighHalf(m))), d);
    });
}

void BlendRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count) {
    ForEachStep(out, in, nullptr, count, [](TPixels d, TPixels s, TPixels) {
        const TWords sl = LowHalf(s), sh = HighHalf(s);
        const TPixels colour = HighBytes(Mix(sl, LowHalf(d), AlphaLanes(sl)), Mix(sh, HighHalf(d), AlphaLanes(sh)));
        return WithAlpha(colour, ByteMax(s, d));
    });
}

void BlendRowByAlphaShare(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t share) {
    const auto factor = static_cast<std::uint16_t>(std::min<std::uint32_t>(share, kPercent));
    ForEachStep(out, in, nullptr, count, [factor](TPixels d, TPixels s, TPixels) {
        // The four weights worked out once, one to a pixel, then spread over the pixel's lanes.
        TPixels w = reinterpret_cast<TPixels>(reinterpret_cast<TWords>(s >> 24) * factor / kPercent);
        w |= w << 16;
        const auto wl = reinterpret_cast<TWords>(__builtin_shufflevector(w, w, 0, 0, 1, 1));
        const auto wh = reinterpret_cast<TWords>(__builtin_shufflevector(w, w, 2, 2, 3, 3));
        return WithAlpha(HighBytes(Mix(LowHalf(s), LowHalf(d), wl), Mix(HighHalf(s), HighHalf(d), wh)), d);
    });
}

void OverlayRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count) {
    ForEachStep(out, in, nullptr, count, [](TPixels d, TPixels s, TPixels) {
        const TWords sl = LowHalf(s), sh = HighHalf(s), dl = LowHalf(d), dh = HighHalf(d);
        const TWords al = AlphaLanes(sl), ah = AlphaLanes(sh);
        const TPixels colour = HighBytes(Mix(sl, dl, al), Mix(sh, dh, ah));
        // Da + Sa * (255 - Da) div 255 stays within 255; HighBytes wants it in the high byte.
        const TWords alphaLow = (dl + al * (kFullAlpha - dl) / kFullAlpha) << 8;
        const TWords alphaHigh = (dh + ah * (kFullAlpha - dh) / kFullAlpha) << 8;
        return WithAlpha(colour, HighBytes(alphaLow, alphaHigh));
    });
}

void PremultiplyRow(std::uint32_t* row, int count) {
    ForEachStep(row, row, nullptr, count, [](TPixels p, TPixels, TPixels) {
        const TWords low = LowHalf(p), high = HighHalf(p);
        return WithAlpha(HighBytes(low * AlphaLanes(low), high * AlphaLanes(high)), p);
    });
}
