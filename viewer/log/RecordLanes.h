#pragma once
// A sensor record's big-endian 16-bit fields decoded four to eight at a time
// in SSE2 registers, their scales worked out in the lanes rather than looked
// up, and the table slots written sixteen bytes a store (with AVX2
// thirty-two): a long log's record values jump about, so the scale tables'
// lookups missed the cache, and scalar decoding moved one field at a time.

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstdint>

namespace record_lanes {

inline __m128i Load16Bytes(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Eight bytes into the low half, the high half 0.
inline __m128i Load8Bytes(const std::uint8_t* bytes) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
}

// Lanes 0 and 1 of `low`, then lanes 2 and 3 of `high` (each picked by the
// `pick` of _MM_SHUFFLE): a shuffle of two registers, which SSE2 has only
// for floats; the bits pass through unchanged.
template <int pick>
inline __m128i PickLanes(__m128i low, __m128i high) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(low), _mm_castsi128_ps(high), pick));
}

inline void Store16Bytes(void* at, __m128i lanes) {
    _mm_storeu_si128(static_cast<__m128i*>(at), lanes);
}

// Eight big-endian fields as eight unsigned 16-bit lanes.
inline __m128i ByteSwapped16(__m128i lanes) {
    return _mm_or_si128(_mm_slli_epi16(lanes, 8), _mm_srli_epi16(lanes, 8));
}

// The first step of the device's sign rule, as DecodeSigned does it:
// ((raw + 32767) & 0xFFFF) - 32767, so 0x8000 stays +32768. The sum cut to
// sixteen bits is what a 16-bit lane's wrapping add gives, for eight fields
// in one add; `lift` is 32767 in each lane, less any offset the field's
// raw value is taken past first.
inline __m128i LiftedLanes(__m128i lanes16, __m128i lift) {
    return _mm_add_epi16(lanes16, lift);
}

// The second step, for four lifted fields widened to 32 bits: less 32767.
inline __m128i SignedFromLifted(__m128i lifted32) {
    return _mm_sub_epi32(lifted32, _mm_set1_epi32(32767));
}

// The low and high four lifted 16-bit lanes as signed 32-bit values.
inline __m128i SignedLow(__m128i lifted16) {
    return SignedFromLifted(_mm_unpacklo_epi16(lifted16, _mm_setzero_si128()));
}
inline __m128i SignedHigh(__m128i lifted16) {
    return SignedFromLifted(_mm_unpackhi_epi16(lifted16, _mm_setzero_si128()));
}

// The acceleration of each signed lane, as record_scales::Acceleration: the
// value quartered toward zero is n / 64 mg with n = quarter * 125, rounded
// halves to even: (n + 31 + (n / 64 odd)) / 64 rounded down. The quarter fits
// sixteen bits, so one multiply-add of its low half by 125 (and its high half
// by 0) is the product. `rounding` is the 31 of each lane, less 64 times
// whatever the lane's result is to lose, which then comes off exactly.
inline constexpr std::int32_t kAccelerationRounding = 31;
inline constexpr int kAccelerationShift = 6;  // the 64
inline __m128i AccelerationLanes(__m128i value, __m128i rounding) {
    const __m128i towardZero = _mm_and_si128(_mm_srai_epi32(value, 31), _mm_set1_epi32(3));
    const __m128i quarter = _mm_srai_epi32(_mm_add_epi32(value, towardZero), 2);
    const __m128i n = _mm_madd_epi16(quarter, _mm_set1_epi32(125));
    const __m128i odd = _mm_and_si128(_mm_srai_epi32(n, kAccelerationShift), _mm_set1_epi32(1));
    return _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(n, rounding), odd), kAccelerationShift);
}

// A scale that rounds value * a / b to the nearest whole, where no value
// falls on a half: floor((2 * a * value + b + 1) / (2 * b)), the numerator
// odd and the divisor even, so the quotient is never whole and stays at
// least 1 / (2 * b) from one, far more than a double's error: the floor of
// the product with the reciprocal is exact in any rounding mode. `lift`
// wholes of the divisor keep the numerator positive, so that the cut toward
// zero is the floor.
struct LaneScale {
    double numerator;  // 2 * a
    double offset;     // b + 1 + lift * 2 * b
    double reciprocal; // 1 / (2 * b)
    std::int32_t lift;
};

constexpr LaneScale ScaleOf(double a, double b, std::int32_t lift) {
    return {2 * a, b + 1 + lift * 2 * b, 1 / (2 * b), lift};
}

// Angular rate, as record_scales::AngularRate: value / 16.38 = value * 100 / 1638.
inline constexpr LaneScale kAngularRate = ScaleOf(100, 1638, 2001);
// The 100 g accelerometer past its offset, as record_scales::Acceleration100g.
inline constexpr LaneScale kAcceleration100g = ScaleOf(1000000, 9766, 3355444);

// The two low lanes through their scales, less `lifts`: the scales' lifts
// and whatever else the lanes are to lose; the high two lanes are 0 less
// those of `lifts`.
inline __m128i ScaledPair(__m128i value, const LaneScale& low, const LaneScale& high, __m128i lifts) {
    const __m128d numerator = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(value), _mm_setr_pd(low.numerator, high.numerator)),
                                         _mm_setr_pd(low.offset, high.offset));
    const __m128i floor = _mm_cvttpd_epi32(_mm_mul_pd(numerator, _mm_setr_pd(low.reciprocal, high.reciprocal)));
    return _mm_sub_epi32(floor, lifts);
}

}  // namespace record_lanes

// The same steps for two records at once, one in each half of AVX2's 256-bit
// registers, for functions built for AVX2 and called only where the
// processor has it: each record's sixteen bytes are then byte-swapped in one
// shuffle, and the rest of its steps shared with the other record.
namespace record_lanes_avx2 {

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BothHalves(__m128i lanes) {
    return _mm256_broadcastsi128_si256(lanes);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load16BytesEach(const std::uint8_t* low, const std::uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(record_lanes::Load16Bytes(low)), record_lanes::Load16Bytes(high), 1);
}

// Eight bytes into the low quarter of each half, the rest 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load8BytesEach(const std::uint8_t* low, const std::uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(record_lanes::Load8Bytes(low)), record_lanes::Load8Bytes(high), 1);
}

// The low halves of `low` and `high` to `first`, their high halves to `second`.
[[gnu::target("avx2"), gnu::always_inline]] inline void Store32BytesEach(void* first, void* second, __m256i low, __m256i high) {
    _mm256_storeu_si256(static_cast<__m256i*>(first), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(static_cast<__m256i*>(second), _mm256_permute2x128_si256(low, high, 0x31));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ByteSwapped16(__m256i lanes) {
    const __m256i swap = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                          1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    return _mm256_shuffle_epi8(lanes, swap);
}

// As record_lanes::SignedLow and SignedHigh, in each half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i SignedLow(__m256i lifted16) {
    return _mm256_sub_epi32(_mm256_unpacklo_epi16(lifted16, _mm256_setzero_si256()), _mm256_set1_epi32(32767));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i SignedHigh(__m256i lifted16) {
    return _mm256_sub_epi32(_mm256_unpackhi_epi16(lifted16, _mm256_setzero_si256()), _mm256_set1_epi32(32767));
}

// As record_lanes::PickLanes, in each half.
template <int pick>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PickLanes(__m256i low, __m256i high) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), pick));
}

// As record_lanes::AccelerationLanes, in each half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i AccelerationLanes(__m256i value, __m256i rounding) {
    using record_lanes::kAccelerationShift;
    const __m256i towardZero = _mm256_and_si256(_mm256_srai_epi32(value, 31), _mm256_set1_epi32(3));
    const __m256i quarter = _mm256_srai_epi32(_mm256_add_epi32(value, towardZero), 2);
    const __m256i n = _mm256_madd_epi16(quarter, _mm256_set1_epi32(125));
    const __m256i odd = _mm256_and_si256(_mm256_srai_epi32(n, kAccelerationShift), _mm256_set1_epi32(1));
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(n, rounding), odd), kAccelerationShift);
}

// As record_lanes::ScaledPair for the two lanes of each half that start at
// lane 2 * `quarter` of the half, the results in lanes 0 and 1 of the half:
// all four scaled in one register of doubles.
template <int quarter>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ScaledPairs(__m256i value, const record_lanes::LaneScale& low,
                                                                      const record_lanes::LaneScale& high, __m256i lifts) {
    const __m128i four = _mm256_castsi256_si128(_mm256_permute4x64_epi64(value, _MM_SHUFFLE(3, 3, 2 + quarter, quarter)));
    const __m256d numerator =
        _mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(four), _mm256_setr_pd(low.numerator, high.numerator, low.numerator, high.numerator)),
                      _mm256_setr_pd(low.offset, high.offset, low.offset, high.offset));
    const __m128i floor =
        _mm256_cvttpd_epi32(_mm256_mul_pd(numerator, _mm256_setr_pd(low.reciprocal, high.reciprocal, low.reciprocal, high.reciprocal)));
    // Each record's pair back to the low lanes of its half, the high lanes 0.
    const __m256i halves = _mm256_permute4x64_epi64(_mm256_zextsi128_si256(floor), _MM_SHUFFLE(3, 1, 2, 0));
    return _mm256_sub_epi32(halves, lifts);
}

}  // namespace record_lanes_avx2

#endif
