/*
 * Writes source pixels onto a surface under a clip, in two ways. TransferRows serves unstretched
 * copies between 32-bit surfaces by giving clipped rows to a row function, and answers false
 * before touching anything when it cannot. Transfer goes pixel by pixel, picks or merges source
 * pixels by the stretch mode and passes each to a combine function. Both report the clipped region
 * through raster.Touched. The row kernels for raster operations and alpha blending do four pixels
 * at a time with SSE2 and finish the row with scalar code that must give identical results.
 */
#include "platform/gdi/detail/BlitEngine.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Averages each of the four channels over the box, counting only pixels the source really has.
// Adding count / 2 rounds to nearest: channel values 10 and 11 give (21 + 1) / 2 = 11. With no
// pixel found, any is false and the result means nothing.
Pixel Average(const BlitSource& source, LONG x0, LONG x1, LONG y0, LONG y1, bool& any) {
    unsigned long long sum[4] = {0, 0, 0, 0};
    unsigned long long count = 0;
    for (LONG y = y0; y < y1; ++y)
        for (LONG x = x0; x < x1; ++x)
            if (auto p = source.At(x, y)) {
                for (int c = 0; c < 4; ++c) sum[c] += (*p >> (8 * c)) & 0xFF;
                ++count;
            }
    any = count > 0;
    if (!count) return 0;
    Pixel result = 0;
    for (int c = 0; c < 4; ++c) result |= static_cast<Pixel>((sum[c] + count / 2) / count) << (8 * c);
    return result;
}

// AND (black wins) or OR (white wins) of the pixels a shrink drops.
Pixel Combine(const BlitSource& source, LONG x0, LONG x1, LONG y0, LONG y1, bool useAnd, bool& any) {
    // Starts from the value that changes nothing: all ones for AND, zero for OR.
    Pixel result = useAnd ? 0xFFFFFFFF : 0;
    any = false;
    for (LONG y = y0; y < y1; ++y)
        for (LONG x = x0; x < x1; ++x)
            if (auto p = source.At(x, y)) {
                result = useAnd ? (result & *p) : (result | *p);
                any = true;
            }
    return result;
}

}  // namespace

// Limits the value before it is narrowed to LONG, where a large sum would wrap: 5000000000 becomes
// 1073741824.
LONG ClampCoordinate(long long value) {
    constexpr long long kLimit = 1LL << 30;
    return static_cast<LONG>(std::clamp(value, -kLimit, kLimit));
}

bool TransferRows(Raster& raster, const BitmapSurface& from, const RECT& sourceRect, const BlitGeometry& dest,
                  bool overlapSafe, const RowCombine& combine) {
    BitmapSurface& to = raster.Surface();
    bool same = &from == &to;
    if (from.BitCount() != 32 || to.BitCount() != 32 || dest.width <= 0 || dest.height <= 0 || (same && !overlapSafe))
        return false;
    RECT area{ClampCoordinate(dest.x), ClampCoordinate(dest.y), ClampCoordinate(dest.x + dest.width),
              ClampCoordinate(dest.y + dest.height)};
    Region pixels(area);
    // Only where the source lies on its surface.
    Region onSource(RECT{ClampCoordinate(dest.x - sourceRect.left), ClampCoordinate(dest.y - sourceRect.top),
                         ClampCoordinate(dest.x - sourceRect.left + from.Width()),
                         ClampCoordinate(dest.y - sourceRect.top + from.Height())});
    pixels.Intersect(onSource);
    // The rows below are indexed without a bounds check, so the pixels kept here must lie on both
    // surfaces. The clip is what limits the destination side.
    pixels.Intersect(raster.Clip());
    // Overlapping moves within one surface run away from the overlap.
    bool upwards = same && dest.y > sourceRect.top;
    for (const RECT& r : pixels.Rects()) {
        LONG sx = static_cast<LONG>(r.left - dest.x + sourceRect.left);
        auto count = static_cast<std::size_t>(r.right - r.left);
        for (LONG k = 0; k < r.bottom - r.top; ++k) {
            LONG y = upwards ? r.bottom - 1 - k : r.top + k;
            LONG sy = static_cast<LONG>(y - dest.y + sourceRect.top);
            combine(to.Row32(y) + r.left, from.Row32(sy) + sx, count);
        }
    }
    raster.Touched(pixels);
    return true;
}

void Transfer(Raster& raster, const BlitGeometry& dest, const BlitSource& source, bool mirrorX, bool mirrorY,
              int stretchMode, const BlitCombine& combine) {
    if (!raster.Drawable() || dest.width == 0 || dest.height == 0 || source.Width() <= 0 || source.Height() <= 0)
        return;
    // A negative size only moves the corner: x 50 with width -20 covers 30 to 50. The reversal
    // itself comes from mirrorX and mirrorY.
    long long left = dest.width < 0 ? dest.x + dest.width : dest.x;
    long long top = dest.height < 0 ? dest.y + dest.height : dest.y;
    LONG w = static_cast<LONG>(std::min<long long>(std::llabs(dest.width), 1LL << 30));
    LONG h = static_cast<LONG>(std::min<long long>(std::llabs(dest.height), 1LL << 30));
    RECT area{ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(left + w), ClampCoordinate(top + h)};
    AxisMap mx{w, source.Width(), mirrorX}, my{h, source.Height(), mirrorY};
    bool stretched = w != source.Width() || h != source.Height();
    bool shrinking = w < source.Width() || h < source.Height();
    Region pixels(area);
    pixels.Intersect(raster.Clip());
    BitmapSurface& surface = raster.Surface();
    for (const RECT& r : pixels.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            // Positions count from the unclipped rectangle, so clipping part of it away does not
            // shift which source pixels the rest takes.
            LONG iy = static_cast<LONG>(y - top);
            LONG sy = my.Nearest(iy), sy0 = 0, sy1 = 0;
            // Surfaces of other depths have no direct row here and go through Get and Set.
            Pixel* direct = surface.BitCount() == 32 ? surface.Row32(y) : nullptr;
            my.Box(iy, sy0, sy1);
            for (LONG x = r.left; x < r.right; ++x) {
                LONG ix = static_cast<LONG>(x - left);
                std::optional<Pixel> p;
                // HALFTONE averages whenever the sizes differ, enlarging included. The other modes
                // merge source pixels only when an axis shrinks, and COLORONCOLOR always takes the
                // nearest pixel, as unstretched transfers do.
                if (stretched && (stretchMode == HALFTONE || (shrinking && stretchMode != COLORONCOLOR))) {
                    LONG sx0 = 0, sx1 = 0;
                    mx.Box(ix, sx0, sx1);
                    bool any = false;
                    Pixel value = stretchMode == HALFTONE
                                      ? Average(source, sx0, sx1, sy0, sy1, any)
                                      : Combine(source, sx0, sx1, sy0, sy1, stretchMode == BLACKONWHITE, any);
                    if (any) p = value;
                } else {
                    p = source.At(mx.Nearest(ix), sy);
                }
                // No source pixel was found, so the destination keeps what it has.
                if (!p) continue;
                if (direct) direct[x] = combine(*p, direct[x], x, y);
                else surface.Set(x, y, combine(*p, surface.Get(x, y), x, y));
            }
        }
    }
    raster.Touched(pixels);
}

namespace {

constexpr std::size_t kPixelsPerStep = 4;
constexpr Pixel kColourBits = 0x00FFFFFF;
constexpr unsigned kOpaque = 255;
constexpr unsigned kRoundingHalf = 128;
// 257 is 256 + 1, so t * 257 >> 16 equals (t + (t >> 8)) >> 8 and one high-half multiply does both
// shifts and the addition.
constexpr short kByteToWordFactor = 257;
constexpr int kAllFourthLanes = 0xFF;  // lane 3 of four, in each of them
constexpr int kChannelBits = 8;
constexpr int kPixelBits = 32;

// Unaligned access, because a clipped row can start at any pixel.
__m128i Load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

void Store(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The operation in algebraic normal form: four masks, three ands and three
// exclusive ors a pixel, whatever the operation.
struct RopTerms {
    // The result is constant ^ (source & s) ^ (dest & d) ^ (both & s & d), worked out separately
    // for each bit.
    Pixel constant, source, dest, both;
};

// Solves that form from the four minterms: s = d = 0 leaves constant = m[0], s alone gives m[2], d
// alone gives m[1]. For OR, m is {0, 1, 1, 1} in each bit, so source, dest and both are 1, and s ^
// d ^ (s & d) is s | d. Masking with kColourBits keeps the alpha byte of the result 0.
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
    // For value 200 and alpha 128, t is 25728 and the result is 25828 >> 8 = 100, where the exact
    // quotient is about 100.4.
    unsigned t = value * alpha + kRoundingHalf;
    return (t + (t >> kChannelBits)) >> kChannelBits;
}

__m128i ScaleLanes(__m128i value, __m128i alpha) {
    // The largest t is 255 * 255 + 128 = 65153, which fits an unsigned 16-bit lane, so the low
    // half of the product is enough. The high multiply must be the unsigned one, since t can
    // exceed 32767.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(value, alpha), _mm_set1_epi16(kRoundingHalf));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(kByteToWordFactor));
}

// Each of the two pixels' alpha lane in all four of its lanes.
__m128i AlphaLanes(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, kAllFourthLanes), kAllFourthLanes); }

// Two pixels in 16-bit lanes: the blend of the header, before the cap at 255.
template <bool PerPixel>
__m128i BlendWords(__m128i s, __m128i d, __m128i constant) {
    const __m128i scaled = ScaleLanes(s, constant);
    // The destination's share is what the source's alpha leaves. That alpha is taken after scaling
    // by the constant, so a fainter source lets more of the destination through.
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(kOpaque), PerPixel ? AlphaLanes(scaled) : constant);
    return _mm_add_epi16(scaled, ScaleLanes(d, rest));
}

// The scalar twin of BlendWords, with the cap included. A premultiplied channel 100 with alpha 128
// and constant 255, over 200, gives rest 127 and 100 + 100 = 200.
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
    // Runs only while four whole pixels remain: a count of 10 takes steps at 0 and 4 and leaves
    // pixels 8 and 9 to the scalar loop.
    for (; i + kPixelsPerStep <= count; i += kPixelsPerStep) {
        const __m128i s = Load(in + i), d = Load(out + i);
        // Interleaving with zero widens bytes to 16-bit lanes, two pixels in each half, so the
        // products have room.
        const __m128i low = BlendWords<PerPixel>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alpha);
        const __m128i high = BlendWords<PerPixel>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alpha);
        // Sums up to 510 saturate to 255 as they are packed.
        Store(out + i, _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i], constant, PerPixel);
}

}  // namespace

// The low four bits of code hold the results where the pattern bit is 0, the high four where it is
// 1. Code 0xCC sets k = 2 and 3 in both halves, so those masks become ~pattern | pattern, all
// ones, and the result is the source. Code 0xF0 makes every mask the pattern itself.
RopMinterms MintermsOf(unsigned code, Pixel pattern) {
    RopMinterms rop{};
    constexpr unsigned kPatternBit = 4;
    for (unsigned k = 0; k < 4; ++k)
        rop.masks[k] = (((code >> k) & 1) ? ~pattern : 0) | (((code >> (k + kPatternBit)) & 1) ? pattern : 0);
    return rop;
}

void CombineRowByRop(Pixel* out, const Pixel* in, std::size_t count, const RopMinterms& rop) {
    // The terms are worked out once per row, so the loop costs the same for every operation code.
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
    // perPixel is chosen once per row and becomes a template argument, which keeps the test out of
    // the vector loop.
    if (perPixel) BlendRow<true>(out, in, count, constant);
    else BlendRow<false>(out, in, count, constant);
}

}  // namespace platform
