#include "png/image/PngRgbOrder.h"

#include "png/image/PngVectorBytes.h"

#include <cstring>

namespace {

constexpr std::size_t kRgbBytes = 3;
constexpr std::size_t kRgbaBytes = 4;

// Byte c of pixel x in the other order.
inline std::uint8_t TurnedSample(const std::uint8_t* from, std::size_t x, std::size_t c) {
    return from[kRgbBytes * x + kRgbBytes - 1 - c];
}

// What Sub takes from byte c of pixel x: the same byte of the pixel on its left.
template <bool kSubFiltered>
inline std::uint8_t LeftOf(const std::uint8_t* from, std::size_t x, std::size_t c) {
    return kSubFiltered && x > 0 ? TurnedSample(from, x - 1, c) : 0;
}

#if defined(__SSE2__)
// Whole blocks of pixels sixteen bytes at a time. A block's pixels on the
// left come from its own register shifted up one pixel, and the first from
// the block before: no load waits on a store.
constexpr int kLastPixelOfFive = 12;
constexpr int kLastPixelOfFour = 12;
constexpr std::size_t kFivePixels = 5;
constexpr std::size_t kFourPixels = 4;

// Bytes 0-14 of x, five three-byte pixels, each with its first and third
// bytes swapped: a byte moves two places down, stays, or moves two up. Byte
// 15 is the next pixel's and is written again in its turn.
inline __m128i TurnFivePixels(__m128i x) {
    const __m128i firsts = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0);
    const __m128i middles = _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
    const __m128i lasts = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_si128(x, 2), firsts), _mm_and_si128(x, middles)),
                        _mm_and_si128(_mm_slli_si128(x, 2), lasts));
}

// Bytes 0-11 of x, four blue-green-red pixels, as four red-green-blue-alpha
// ones, the alpha bytes taken from `alphas`. Each pixel is widened into
// eight bytes of its own, its samples put in order there, and narrowed
// back; the fourth sample is then alpha's.
inline __m128i TurnFourPixelsAddingAlpha(__m128i x, std::uint32_t alphas) {
    const __m128i zero = _mm_setzero_si128();
    constexpr int kTurn = _MM_SHUFFLE(3, 0, 1, 2);
    const auto turnTwo = [&](__m128i pixel, __m128i nextPixel) {
        const __m128i samples = _mm_unpacklo_epi8(_mm_unpacklo_epi32(pixel, nextPixel), zero);
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, kTurn), kTurn);
    };
    const __m128i pixels = _mm_packus_epi16(turnTwo(x, _mm_srli_si128(x, 3)),
                                            turnTwo(_mm_srli_si128(x, 6), _mm_srli_si128(x, 9)));
    // Alpha byte k to byte 4k + 3.
    const __m128i alpha = _mm_unpacklo_epi16(zero, _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(int(alphas))));
    return _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi32(0x00FFFFFF)), alpha);
}
#endif

template <bool kSubFiltered>
void TurnRgbPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i pixelBytes = _mm_cvtsi32_si128(0x00FFFFFF);
    __m128i left = _mm_setzero_si128();
    for (; kRgbBytes * x + kVectorBytes <= kRgbBytes * count; x += kFivePixels) {
        __m128i pixels = TurnFivePixels(LoadBytes(from + kRgbBytes * x));
        if constexpr (kSubFiltered) {
            const __m128i lefts = _mm_or_si128(_mm_slli_si128(pixels, int(kRgbBytes)), left);
            left = _mm_and_si128(_mm_srli_si128(pixels, kLastPixelOfFive), pixelBytes);
            pixels = _mm_sub_epi8(pixels, lefts);
        }
        StoreBytes(to + kRgbBytes * x, pixels);
    }
#endif
    for (; x < count; ++x)
        for (std::size_t c = 0; c < kRgbBytes; ++c)
            to[kRgbBytes * x + c] = std::uint8_t(TurnedSample(from, x, c) - LeftOf<kSubFiltered>(from, x, c));
}

template <bool kSubFiltered>
void TurnRgbPixelsAddingAlpha(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                              std::size_t count) {
    std::size_t x = 0;
#if defined(__SSE2__)
    __m128i left = _mm_setzero_si128();
    for (; kRgbBytes * x + kVectorBytes <= kRgbBytes * count; x += kFourPixels) {
        std::uint32_t alphas;
        std::memcpy(&alphas, alpha + x, sizeof alphas);
        __m128i pixels = TurnFourPixelsAddingAlpha(LoadBytes(from + kRgbBytes * x), alphas);
        if constexpr (kSubFiltered) {
            const __m128i lefts = _mm_or_si128(_mm_slli_si128(pixels, int(kRgbaBytes)), left);
            left = _mm_srli_si128(pixels, kLastPixelOfFour);
            pixels = _mm_sub_epi8(pixels, lefts);
        }
        StoreBytes(to + kRgbaBytes * x, pixels);
    }
#endif
    for (; x < count; ++x) {
        for (std::size_t c = 0; c < kRgbBytes; ++c)
            to[kRgbaBytes * x + c] = std::uint8_t(TurnedSample(from, x, c) - LeftOf<kSubFiltered>(from, x, c));
        to[kRgbaBytes * x + kRgbBytes] = std::uint8_t(alpha[x] - (kSubFiltered && x > 0 ? alpha[x - 1] : 0));
    }
}

}  // namespace

bool LeavesLevelsAsTheyAre(const std::array<std::uint8_t, 256>& table) {
    for (std::size_t level = 0; level < table.size(); ++level)
        if (table[level] != level) return false;
    return true;
}

void ReverseRgbPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    TurnRgbPixels<false>(from, to, count);
}

void ReverseRgbPixelsAddingAlpha(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                                 std::size_t count) {
    TurnRgbPixelsAddingAlpha<false>(from, alpha, to, count);
}

void ReverseRgbPixelsSubFiltered(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    TurnRgbPixels<true>(from, to, count);
}

void ReverseRgbPixelsAddingAlphaSubFiltered(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                                            std::size_t count) {
    TurnRgbPixelsAddingAlpha<true>(from, alpha, to, count);
}
