#include "platform/gdi/detail/BlitRows.h"

#include <emmintrin.h>

#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kPixelsPerStep = 4;
constexpr Pixel kColourBits = 0x00FFFFFF;
constexpr unsigned kOpaque = 255;
constexpr unsigned kRoundingHalf = 128;
constexpr short kByteToWordFactor = 257;
constexpr int kAllFourthLanes = 0xFF;  // lane 3 of four, in each of them
constexpr int kChannelBits = 8;
constexpr int kPixelBits = 32;

__m128i Load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

void Store(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The operation in algebraic normal form: four masks, three ands and three
// exclusive ors a pixel, whatever the operation.
struct RopTerms {
    Pixel constant, source, dest, both;
};

RopTerms TermsOf(const RopMinterms& rop) {
    const Pixel* m = rop.masks;
    return {m[0] & kColourBits, (m[0] ^ m[2]) & kColourBits, (m[0] ^ m[1]) & kColourBits,
            (m[0] ^ m[1] ^ m[2] ^ m[3]) & kColourBits};
}

Pixel RopOf(Pixel s, Pixel d, const RopTerms& t) { return t.constant ^ (t.source & s) ^ (t.dest & d) ^ (t.both & s & d); }

// value * alpha / 255 rounded to nearest, for one channel and for eight
// 16-bit lanes: with t = value * alpha + 128, (t + (t >> 8)) >> 8, which
// equals the high half of t * 257 for every t a byte and an alpha give.
unsigned ScaleByAlpha(unsigned value, unsigned alpha) {
    unsigned t = value * alpha + kRoundingHalf;
    return (t + (t >> kChannelBits)) >> kChannelBits;
}

__m128i Scale(__m128i value, __m128i alpha) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(value, alpha), _mm_set1_epi16(kRoundingHalf));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(kByteToWordFactor));
}

// Each of the two pixels' alpha lane in all four of its lanes.
__m128i AlphaLanes(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, kAllFourthLanes), kAllFourthLanes); }

// Two pixels in 16-bit lanes: the blend of the header, before the cap at 255.
template <bool PerPixel>
__m128i BlendWords(__m128i s, __m128i d, __m128i constant) {
    const __m128i scaled = Scale(s, constant);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(kOpaque), PerPixel ? AlphaLanes(scaled) : constant);
    return _mm_add_epi16(scaled, Scale(d, rest));
}

Pixel BlendPixel(Pixel s, Pixel d, unsigned constant, bool perPixel) {
    const unsigned rest = kOpaque - (perPixel ? ScaleByAlpha(s >> (kPixelBits - kChannelBits), constant) : constant);
    Pixel out = 0;
    for (int shift = 0; shift < kPixelBits; shift += kChannelBits) {
        const unsigned value = ScaleByAlpha((s >> shift) & kOpaque, constant) + ScaleByAlpha((d >> shift) & kOpaque, rest);
        out |= static_cast<Pixel>(value > kOpaque ? kOpaque : value) << shift;
    }
    return out;
}

template <bool PerPixel>
void BlendRow(Pixel* out, const Pixel* in, std::size_t count, unsigned constant) {
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(constant));
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + kPixelsPerStep <= count; i += kPixelsPerStep) {
        const __m128i s = Load(in + i), d = Load(out + i);
        const __m128i low = BlendWords<PerPixel>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alpha);
        const __m128i high = BlendWords<PerPixel>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alpha);
        // Sums up to 510 saturate to 255 as they are packed.
        Store(out + i, _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i], constant, PerPixel);
}

}  // namespace

RopMinterms MintermsOf(unsigned code, Pixel pattern) {
    RopMinterms rop{};
    constexpr unsigned kPatternBit = 4;
    for (unsigned k = 0; k < 4; ++k)
        rop.masks[k] = (((code >> k) & 1) ? ~pattern : 0) | (((code >> (k + kPatternBit)) & 1) ? pattern : 0);
    return rop;
}

void CombineRowByRop(Pixel* out, const Pixel* in, std::size_t count, const RopMinterms& rop) {
    const RopTerms t = TermsOf(rop);
    const __m128i constant = _mm_set1_epi32(static_cast<int>(t.constant)), source = _mm_set1_epi32(static_cast<int>(t.source)),
                  dest = _mm_set1_epi32(static_cast<int>(t.dest)), both = _mm_set1_epi32(static_cast<int>(t.both));
    std::size_t i = 0;
    for (; i + kPixelsPerStep <= count; i += kPixelsPerStep) {
        const __m128i s = Load(in + i), d = Load(out + i);
        const __m128i value = _mm_xor_si128(_mm_xor_si128(constant, _mm_and_si128(source, s)),
                                            _mm_xor_si128(_mm_and_si128(dest, d), _mm_and_si128(both, _mm_and_si128(s, d))));
        Store(out + i, value);
    }
    for (; i < count; ++i) out[i] = RopOf(in[i], out[i], t);
}

void AlphaBlendRow(Pixel* out, const Pixel* in, std::size_t count, unsigned constant, bool perPixel) {
    if (perPixel) BlendRow<true>(out, in, count, constant);
    else BlendRow<false>(out, in, count, constant);
}

}  // namespace platform
