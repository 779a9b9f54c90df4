#include "png/image/PngRowFilters.h"

#include "png/image/PngVectorBytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Average (and Sub where there are no vector registers) undone a whole pixel
// of S bytes at a time, its bytes side by side in one register: the byte loop
// waited on the byte it had stored a pixel before, a store and a load per
// byte. Average keeps the byte loop for three-byte pixels: its predictor
// admits no running sum over a vector, and three-byte loads and stores of one
// pixel cost more than they save.
constexpr std::size_t kRgbPixelBytes = 3;
constexpr std::size_t kRgbaPixelBytes = 4;
constexpr std::uint32_t kLowSevenBits = 0x7F7F7F7Fu;
constexpr std::uint32_t kHighBits = 0x80808080u;

// Four byte-wise sums, each wrapping on its own.
inline std::uint32_t AddBytes(std::uint32_t a, std::uint32_t b) {
    return ((a & kLowSevenBits) + (b & kLowSevenBits)) ^ ((a ^ b) & kHighBits);
}

// Four byte-wise halved sums, rounded down, each on its own.
inline std::uint32_t AverageBytes(std::uint32_t a, std::uint32_t b) {
    return (a & b) + (((a ^ b) >> 1) & kLowSevenBits);
}

template <std::size_t S>
std::uint32_t LoadPixel(const std::uint8_t* at) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, at, S);
    return pixel;
}

template <std::size_t S>
void StorePixel(std::uint8_t* at, std::uint32_t pixel) {
    std::memcpy(at, &pixel, S);
}

#if defined(__SSE2__)
// Sub over four pixels of S bytes in one vector register. Their running sums
// (each pixel plus the one before it, then plus the two before those) do not
// wait on the pixels before them; the last pixel done so far, copied into
// all four places, is added after, so a block waits on the one before by a
// single addition. Stores never reach bytes a later load reads, so no load
// waits on a store. Returns the bytes done; the loads stay inside the row.
template <std::size_t S>
std::size_t UndoSubByVectors(std::uint8_t* r, std::size_t n) {
    constexpr std::size_t kBlock = 4 * S;
    constexpr std::size_t kLoad = 16;
    if (n < S + kLoad) return 0;
    // The block's last pixel in all four places.
    const auto spreadLast = [](__m128i x) {
        if constexpr (S == 4) {
            return _mm_shuffle_epi32(x, _MM_SHUFFLE(3, 3, 3, 3));
        } else {
            __m128i last = _mm_and_si128(_mm_srli_si128(x, 3 * S), _mm_cvtsi32_si128(0x00FFFFFF));
            last = _mm_or_si128(last, _mm_slli_si128(last, S));
            return _mm_or_si128(last, _mm_slli_si128(last, 2 * S));
        }
    };
    // The first pixel has nothing on its left: it stands as it is.
    __m128i carry = spreadLast(_mm_slli_si128(_mm_cvtsi32_si128(int(LoadPixel<S>(r))), 3 * S));
    std::size_t i = S;
    for (; i + kLoad <= n; i += kBlock) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        x = _mm_add_epi8(x, _mm_slli_si128(x, S));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 2 * S));
        const __m128i sums = spreadLast(x);
        x = _mm_add_epi8(x, carry);
        carry = _mm_add_epi8(carry, sums);
        if constexpr (S == 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(r + i), x);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(r + i), x);
            const auto tail = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
            std::memcpy(r + i + 8, &tail, 4);
        }
    }
    return i;
}

// Up has no running sum: sixteen bytes at a time.
std::size_t UndoUpByVectors(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    constexpr std::size_t kLoad = 16;
    std::size_t i = 0;
    for (; i + kLoad <= n; i += kLoad) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + i), _mm_add_epi8(row, above));
    }
    return i;
}
#endif

// Rows of whole pixels; a partial pixel at the end is left to the byte loop.
template <std::size_t S>
std::size_t UndoSubByPixels(std::uint8_t* r, std::size_t n) {
    const std::size_t whole = n / S * S;
    if (whole < S) return 0;
    std::uint32_t left = LoadPixel<S>(r);
    for (std::size_t i = S; i < whole; i += S) {
        left = AddBytes(LoadPixel<S>(r + i), left);
        StorePixel<S>(r + i, left);
    }
    return whole;
}

template <std::size_t S>
std::size_t UndoAverageByPixels(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    const std::size_t whole = n / S * S;
    if (whole < S) return 0;
    std::uint32_t left = AddBytes(LoadPixel<S>(r), (LoadPixel<S>(p) >> 1) & kLowSevenBits);
    StorePixel<S>(r, left);
    for (std::size_t i = S; i < whole; i += S) {
        left = AddBytes(LoadPixel<S>(r + i), AverageBytes(LoadPixel<S>(p + i), left));
        StorePixel<S>(r + i, left);
    }
    return whole;
}

// The bytes from `from` on, one at a time.
void UndoSubFrom(std::uint8_t* r, std::size_t from, std::size_t n, std::size_t s) {
    for (std::size_t i = std::max(from, s); i < n; ++i) r[i] = std::uint8_t(r[i] + r[i - s]);
}

void UndoSub(std::uint8_t* r, std::size_t n, std::size_t s) {
    std::size_t done = 0;
#if defined(__SSE2__)
    if (s == kRgbPixelBytes) done = UndoSubByVectors<kRgbPixelBytes>(r, n);
    else if (s == kRgbaPixelBytes) done = UndoSubByVectors<kRgbaPixelBytes>(r, n);
#else
    if (s == kRgbaPixelBytes) done = UndoSubByPixels<kRgbaPixelBytes>(r, n);
#endif
    UndoSubFrom(r, done, n, s);
}

void UndoUp(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    std::size_t done = 0;
#if defined(__SSE2__)
    done = UndoUpByVectors(r, p, n);
#endif
    for (std::size_t i = done; i < n; ++i) r[i] = std::uint8_t(r[i] + p[i]);
}

// The first pixel has no left neighbours: they count as zero, so Average adds
// half the byte above and Paeth the byte above. The rest run without tests
// of the position.
void UndoAverage(std::uint8_t* r, const std::uint8_t* p, std::size_t n, std::size_t s) {
    std::size_t done = 0;
    if (s == kRgbaPixelBytes) done = UndoAverageByPixels<kRgbaPixelBytes>(r, p, n);
    const std::size_t first = std::min(s, n);
    for (std::size_t i = done; i < first; ++i) r[i] = std::uint8_t(r[i] + (p[i] >> 1));
    for (std::size_t i = std::max(done, first); i < n; ++i) r[i] = std::uint8_t(r[i] + ((p[i] + r[i - s]) >> 1));
}

// The predictor's three distances written from the neighbours themselves and
// its choice made without branches: noisy rows defeat branch prediction.
void UndoPaeth(std::uint8_t* r, const std::uint8_t* p, std::size_t n, std::size_t s) {
    const std::size_t first = std::min(s, n);
    for (std::size_t i = 0; i < first; ++i) r[i] = std::uint8_t(r[i] + p[i]);
    for (std::size_t i = first; i < n; ++i) {
        const int left = r[i - s], up = p[i], upperLeft = p[i - s];
        const int toLeft = std::abs(up - upperLeft);
        const int toUp = std::abs(left - upperLeft);
        const int toUpperLeft = std::abs(left + up - 2 * upperLeft);
        const int upOrCorner = toUp <= toUpperLeft ? up : upperLeft;
        const bool leftIsNearest = (toLeft <= toUp) & (toLeft <= toUpperLeft);
        const int predicted = leftIsNearest ? left : upOrCorner;
        r[i] = std::uint8_t(r[i] + predicted);
    }
}

}  // namespace

// On a line of its own: the loops inlined here ran a third slower (the Up
// filter's, of four-byte pixels) when the link happened to start it mid-line.
[[gnu::aligned(64)]] void UndoRowFilter(std::uint8_t filterType, std::uint8_t* r, const std::uint8_t* p, std::size_t n,
                   std::size_t s) {
    switch (filterType) {
        case pfSub: UndoSub(r, n, s); break;
        case pfUp: UndoUp(r, p, n); break;
        case pfAverage: UndoAverage(r, p, n, s); break;
        case pfPaeth: UndoPaeth(r, p, n, s); break;
        default: break;
    }
}

namespace {

// Applying a filter reads only the raw rows, so each byte stands on its own:
// sixteen at a time, the byte loops below doing what is left.
#if defined(__SSE2__)
// Byte-wise (a + b) / 2 rounded down: the rounded-up average less the bit lost.
inline __m128i FloorAverage(__m128i a, __m128i b) {
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

inline __m128i AbsoluteWords(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

// Picks a where the mask is set, else b.
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// PaethPredictor over eight bytes widened to words.
__m128i PaethWords(__m128i left, __m128i up, __m128i upperLeft) {
    const __m128i upLessCorner = _mm_sub_epi16(up, upperLeft);
    const __m128i leftLessCorner = _mm_sub_epi16(left, upperLeft);
    const __m128i toLeft = AbsoluteWords(upLessCorner);
    const __m128i toUp = AbsoluteWords(leftLessCorner);
    const __m128i toUpperLeft = AbsoluteWords(_mm_add_epi16(upLessCorner, leftLessCorner));
    const __m128i leftLoses = _mm_or_si128(_mm_cmpgt_epi16(toLeft, toUp), _mm_cmpgt_epi16(toLeft, toUpperLeft));
    const __m128i upOrCorner = Select(_mm_cmpgt_epi16(toUp, toUpperLeft), upperLeft, up);
    return Select(leftLoses, upOrCorner, left);
}

__m128i PaethBytes(__m128i left, __m128i up, __m128i upperLeft) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = PaethWords(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(up, zero),
                                   _mm_unpacklo_epi8(upperLeft, zero));
    const __m128i high = PaethWords(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(up, zero),
                                    _mm_unpackhi_epi8(upperLeft, zero));
    return _mm_packus_epi16(low, high);
}

// Bytes i, i + 16, ... from `from` on while sixteen fit; returns where it stopped.
// The predictor gets the bytes on the left, above and above on the left.
template <class Predict>
std::size_t ApplyByVectors(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t from,
                           std::size_t n, std::size_t s, Predict predict) {
    std::size_t i = from;
    for (; i + kVectorBytes <= n; i += kVectorBytes)
        StoreBytes(out + i, _mm_sub_epi8(LoadBytes(r + i), predict(LoadBytes(r + i - s), LoadBytes(p + i),
                                                                   LoadBytes(p + i - s))));
    return i;
}
#endif

}  // namespace

void ApplyRowFilter(TPngFilter filter, const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                    std::size_t n, std::size_t s) {
    // The first pixel's left neighbours count as zero; the vectors start
    // after it, where every load stays inside the rows.
    const std::size_t first = std::min(s, n);
    std::size_t i = first;
    switch (filter) {
        case pfSub:
            std::copy(r, r + first, out);
#if defined(__SSE2__)
            i = ApplyByVectors(r, p, out, first, n, s, [](__m128i left, __m128i, __m128i) { return left; });
#endif
            for (; i < n; ++i) out[i] = std::uint8_t(r[i] - r[i - s]);
            break;
        case pfUp:
            for (i = 0; i < first; ++i) out[i] = std::uint8_t(r[i] - p[i]);
#if defined(__SSE2__)
            i = ApplyByVectors(r, p, out, first, n, s, [](__m128i, __m128i up, __m128i) { return up; });
#endif
            for (; i < n; ++i) out[i] = std::uint8_t(r[i] - p[i]);
            break;
        case pfAverage:
            for (i = 0; i < first; ++i) out[i] = std::uint8_t(r[i] - (p[i] >> 1));
#if defined(__SSE2__)
            i = ApplyByVectors(r, p, out, first, n, s, [](__m128i left, __m128i up, __m128i) {
                return FloorAverage(left, up);
            });
#endif
            for (; i < n; ++i) out[i] = std::uint8_t(r[i] - ((p[i] + r[i - s]) >> 1));
            break;
        case pfPaeth:
            for (i = 0; i < first; ++i) out[i] = std::uint8_t(r[i] - PaethPredictor(0, p[i], 0));
#if defined(__SSE2__)
            i = ApplyByVectors(r, p, out, first, n, s, PaethBytes);
#endif
            for (; i < n; ++i) out[i] = std::uint8_t(r[i] - PaethPredictor(r[i - s], p[i], p[i - s]));
            break;
        default: std::copy(r, r + n, out); break;
    }
}

std::size_t RepeatedByteCount(const std::uint8_t* b, std::size_t n) {
    std::size_t count = 0;
    std::size_t j = 2;
#if defined(__SSE2__)
    // Each match is a byte of all ones: its low bit, summed by psadbw.
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowBits = _mm_set1_epi8(1);
    __m128i sums = zero;
    for (; j + kVectorBytes <= n; j += kVectorBytes) {
        const __m128i bytes = LoadBytes(b + j);
        const __m128i repeats =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, LoadBytes(b + j - 1)), _mm_cmpeq_epi8(bytes, LoadBytes(b + j - 2)));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(repeats, lowBits), zero));
    }
    count = std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; j < n; ++j)
        if (b[j] == b[j - 1] || b[j] == b[j - 2]) ++count;
    return count;
}
