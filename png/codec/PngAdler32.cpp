#include "png/codec/PngAdler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kModulus = 65521;
// Bytes between reductions: the most whose sums stay within 32 bits.
constexpr std::size_t kMostBytesBetweenReductions = 5552;
constexpr int kSumShift = 16;
constexpr std::uint32_t kLowHalf = 0xFFFFu;

}  // namespace

// The two sums are kept apart: a, one plus every byte, and b, the sum of
// every a so far. A run of sixteen bytes adds its plain sum to a, and to b
// sixteen times the a before it plus each byte weighted by the a's it
// reaches. The weight depends only on the byte's place in its run, so the
// bytes of each place are summed over many runs and weighted once at the
// end. zlib's own loop takes a byte at a time.
std::uint32_t UpdateAdler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t a = adler & kLowHalf;
    std::uint64_t b = adler >> kSumShift;
#if defined(__SSE2__)
    constexpr std::size_t kVectorBytes = 16;
    // Each place's sum stays below 2^15: the weighting multiplies signed words.
    constexpr std::size_t kMostBlockBytes = 128 * kVectorBytes;
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    const auto total = [](__m128i lanes) {
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
        return std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(lanes)));
    };
    while (count >= kVectorBytes) {
        const std::size_t block = (count < kMostBlockBytes ? count : kMostBlockBytes) / kVectorBytes * kVectorBytes;
        __m128i sums = zero, sumsBefore = zero, firstPlaces = zero, lastPlaces = zero;
        const auto addRun = [&](__m128i x) {
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(x, zero));
            firstPlaces = _mm_add_epi16(firstPlaces, _mm_unpacklo_epi8(x, zero));
            lastPlaces = _mm_add_epi16(lastPlaces, _mm_unpackhi_epi8(x, zero));
        };
        const std::uint8_t* const end = bytes + block;
        for (; bytes + 2 * kVectorBytes <= end; bytes += 2 * kVectorBytes) {
            addRun(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
            addRun(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + kVectorBytes)));
        }
        if (bytes < end) addRun(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
        bytes = end;
        const __m128i weighted =
            _mm_add_epi32(_mm_madd_epi16(firstPlaces, firstWeights), _mm_madd_epi16(lastPlaces, lastWeights));
        b = (b + a * block + kVectorBytes * total(sumsBefore) + total(weighted)) % kModulus;
        a = (a + total(sums)) % kModulus;
        count -= block;
    }
#endif
    while (count > 0) {
        const std::size_t block = count < kMostBytesBetweenReductions ? count : kMostBytesBetweenReductions;
        for (std::size_t i = 0; i < block; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
        bytes += block;
        count -= block;
    }
    return std::uint32_t(b << kSumShift | a);
}
