#include "png/codec/PngAdler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kModulus = 65521;
// Bytes between reductions: the most whose sums stay within 32 bits, a whole number of vectors.
constexpr std::size_t kMostBytesBetweenReductions = 5552;
constexpr int kSumShift = 16;
constexpr std::uint32_t kLowHalf = 0xFFFFu;

}  // namespace

// The two sums are kept apart: a, one plus every byte, and b, the sum of
// every a so far. Sixteen bytes add their plain sum to a, and to b sixteen
// times the a before them plus each byte weighted by the a's it reaches.
// zlib's own loop takes a byte at a time.
std::uint32_t UpdateAdler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t a = adler & kLowHalf;
    std::uint64_t b = adler >> kSumShift;
#if defined(__SSE2__)
    constexpr std::size_t kVectorBytes = 16;
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    const auto total = [](__m128i lanes) {
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
        return std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(lanes)));
    };
    while (count >= kVectorBytes) {
        const std::size_t block = (count < kMostBytesBetweenReductions ? count : kMostBytesBetweenReductions) /
                                  kVectorBytes * kVectorBytes;
        __m128i sums = zero, sumsBefore = zero, weighted = zero;
        for (std::size_t i = 0; i < block; i += kVectorBytes, bytes += kVectorBytes) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(x, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), lastWeights));
        }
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
