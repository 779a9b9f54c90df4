#pragma once
// Metres and metres per second as a flight record keeps them: in
// thousandths, rounded to the nearest, halves to even; a run-away value
// stays at the ends of the field's range rather than wrapping round.

#include "ui/core/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace thousandths_detail {

inline constexpr double kMilliPerUnit = 1000;
inline constexpr double kLimit = 2147483647.0;

}  // namespace thousandths_detail

inline std::int32_t Thousandths(double value) {
    using namespace thousandths_detail;
    return static_cast<std::int32_t>(Round(std::clamp(value * kMilliPerUnit, -kLimit, kLimit)));
}

// Whether the conversion to whole numbers now rounds as Round does, halves
// to even: in the mode the program runs in it does.
inline bool ConversionRoundsHalvesToEven() {
    return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
}

// Both lanes of an SSE2 register at once, each as Thousandths gives it, in
// the low two 32-bit lanes of the result: clamped and rounded as Round
// does, halves to even whatever the floating-point rounding mode, told
// whether the conversion rounds so (ConversionRoundsHalvesToEven) by a loop
// that asked once. Not for NaN.
template <bool kConversionRoundsHalvesToEven>
inline __m128i ThousandthsOfLanes(__m128d values) {
    using namespace thousandths_detail;
    const __m128d scaled = _mm_mul_pd(values, _mm_set1_pd(kMilliPerUnit));
    // max_pd(a, x) is a > x ? a : x, min_pd alike: std::clamp's order.
    const __m128d clamped = _mm_min_pd(_mm_set1_pd(kLimit), _mm_max_pd(_mm_set1_pd(-kLimit), scaled));
    // In the mode the program runs in, the conversion rounds halves to even
    // itself; in any other the rounding is worked out in integers.
    if constexpr (kConversionRoundsHalvesToEven) {
        return _mm_cvtpd_epi32(clamped);
    }
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d size = _mm_andnot_pd(sign, clamped);
    const __m128i whole = _mm_cvttpd_epi32(size);
    const __m128d fraction = _mm_sub_pd(size, _mm_cvtepi32_pd(whole));
    // The comparisons' 64-bit lanes as the 32-bit lanes of the wholes.
    const auto low32 = [](__m128d mask) { return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 3, 2, 0)); };
    const __m128i above = low32(_mm_cmpgt_pd(fraction, _mm_set1_pd(0.5)));
    const __m128i half = low32(_mm_cmpge_pd(fraction, _mm_set1_pd(0.5)));
    const __m128i odd = _mm_and_si128(whole, _mm_set1_epi32(1));
    const __m128i up = _mm_or_si128(_mm_and_si128(above, _mm_set1_epi32(1)), _mm_and_si128(half, odd));
    const __m128i rounded = _mm_add_epi32(whole, up);
    const __m128i negative = low32(_mm_cmplt_pd(clamped, _mm_setzero_pd()));
    // -x is (x ^ -1) + 1.
    return _mm_sub_epi32(_mm_xor_si128(rounded, negative), negative);
}
