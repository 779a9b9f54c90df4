#include "platform/text/detail/TextPainter.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Mixes one channel of the colour over the pixel by coverage (0..255).
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    return (under * (255 - coverage) + over * coverage + 127) / 255;
}

// As with every other drawing call, a pixel text writes loses its alpha.
Pixel BlendCoverage(Pixel under, Pixel color, std::uint32_t coverage) {
    if (coverage >= 255) return color & 0x00FFFFFFu;
    std::uint32_t r = Mix((under >> 16) & 0xFF, (color >> 16) & 0xFF, coverage);
    std::uint32_t g = Mix((under >> 8) & 0xFF, (color >> 8) & 0xFF, coverage);
    std::uint32_t b = Mix(under & 0xFF, color & 0xFF, coverage);
    return (r << 16) | (g << 8) | b;
}

// Four pixels as bytes, as 16-bit lanes (two pixels) and as pixels.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

constexpr int kStep = 4;
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;

// Each byte or lane beside its twin, and bytes widened to lanes: the
// interleaves the plainest vector units have.
Bytes16 TwinBytes(Bytes16 b) { return __builtin_shufflevector(b, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23); }
Words8 TwinLanes(Words8 w) { return __builtin_shufflevector(w, w, 0, 8, 1, 9, 2, 10, 3, 11); }
Words8 LowLanes(Bytes16 b) {
    const Bytes16 zero{};
    return reinterpret_cast<Words8>(__builtin_shufflevector(b, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
Words8 HighLanes(Bytes16 b) {
    const Bytes16 zero{};
    return reinterpret_cast<Words8>(
        __builtin_shufflevector(b, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// The low bytes of the lanes (each at most 255) back into four pixels.
Pixels4 Narrow(Words8 low, Words8 high) {
    return reinterpret_cast<Pixels4>(__builtin_shufflevector(reinterpret_cast<Bytes16>(low),
                                                             reinterpret_cast<Bytes16>(high), 0, 2, 4, 6, 8, 10, 12,
                                                             14, 16, 18, 20, 22, 24, 26, 28, 30));
}

// Mix over all lanes at once: (u * (255 - c) + o * c + 127) / 255, the
// division exact for these sums as (y + 1 + (y >> 8)) >> 8 in 16 bits.
Words8 MixLanes(Words8 under, Words8 over, Words8 coverage) {
    const Words8 y = under * (255 - coverage) + over * coverage + 127;
    return (y + 1 + (y >> 8)) >> 8;
}

// Four pixels whose coverage bytes `cover` are not all 0 or all 255: the
// pixels BlendCoverage gives, and those of coverage 0 untouched.
void BlendFour(Pixel* row, std::uint32_t cover, Words8 colour) {
    Pixels4 under;
    std::memcpy(&under, row, sizeof under);
    // Each pixel's coverage byte in all four of its bytes.
    const auto spread = reinterpret_cast<Bytes16>(
        TwinLanes(reinterpret_cast<Words8>(TwinBytes(reinterpret_cast<Bytes16>(Pixels4{cover, 0, 0, 0})))));
    const auto u = reinterpret_cast<Bytes16>(under);
    const Pixels4 mixed =
        Narrow(MixLanes(LowLanes(u), colour, LowLanes(spread)), MixLanes(HighLanes(u), colour, HighLanes(spread))) &
        kColorBits;
    const auto keep = reinterpret_cast<Pixels4>(reinterpret_cast<Pixels4>(spread) == 0);
    const Pixels4 out = (under & keep) | (mixed & ~keep);
    std::memcpy(row, &out, sizeof out);
}

// One row of a 32-bit surface; glyphs at printer resolution are mostly
// empty or solid, so four pixels of either skip the arithmetic.
void BlendCoverageRow(Pixel* row, const std::uint8_t* cover, LONG count, Pixel color) {
    const Pixel solid = color & kColorBits;
    const Pixels4 solids = Pixels4{} + solid;
    const Words8 colour = LowLanes(reinterpret_cast<Bytes16>(solids));
    LONG i = 0;
    for (; i + kStep <= count; i += kStep) {
        std::uint32_t four;
        std::memcpy(&four, cover + i, sizeof four);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) std::memcpy(row + i, &solids, sizeof solids);
        else BlendFour(row + i, four, colour);
    }
    for (; i < count; ++i) {
        const std::uint32_t coverage = cover[i];
        if (coverage == 0) continue;
        row[i] = coverage == 255 ? solid : BlendCoverage(row[i], color, coverage);
    }
}

}  // namespace

TextPainter::TextPainter(DeviceContext& dc)
    : surface_(dc.Surface().get()),
      clip_(dc.SurfaceClip()),
      sink_(dc.textSink.get()),
      drawing_(dc.drawingSink.get()) {
    rects_ = clip_.Rects();
}

void TextPainter::Restrict(const RECT& surfaceRect) {
    clip_.IntersectRect(NormalizedRect(surfaceRect));
    rects_ = clip_.Rects();
}

void TextPainter::FillRect(const RECT& surfaceRect, COLORREF color) {
    if (!surface_) return;
    Pixel pixel = PixelFromColor(color);
    RECT area = NormalizedRect(surfaceRect);
    for (const RECT& clip : rects_) {
        LONG left = std::max(area.left, clip.left), right = std::min(area.right, clip.right);
        LONG top = std::max(area.top, clip.top), bottom = std::min(area.bottom, clip.bottom);
        if (left >= right) continue;
        for (LONG y = top; y < bottom; ++y) {
            if (surface_->BitCount() == 32) {
                std::fill(surface_->Row32(y) + left, surface_->Row32(y) + right, pixel);
                continue;
            }
            for (LONG x = left; x < right; ++x) surface_->Set(x, y, pixel);
        }
    }
    if (!drawing_) return;
    Region filled = clip_;
    filled.IntersectRect(area);
    if (!filled.IsEmpty()) drawing_->Fill(filled, pixel);
}

void TextPainter::FillPolygon(const std::vector<PointF>& polygon, COLORREF color) {
    Blend(RasterisePolygons({polygon}, false), 0, 0, color);
}

void TextPainter::Blend(const CoverageMask& mask, int x, int y, COLORREF color, bool toSink) {
    if (!surface_ || mask.Empty()) return;
    const Pixel pixel = PixelFromColor(color);
    const bool direct = surface_->BitCount() == 32;
    LONG maskLeft = x + mask.left, maskTop = y + mask.top;
    for (const RECT& clip : rects_) {
        LONG left = std::max(maskLeft, clip.left), right = std::min<LONG>(maskLeft + mask.width, clip.right);
        LONG top = std::max(maskTop, clip.top), bottom = std::min<LONG>(maskTop + mask.height, clip.bottom);
        if (left >= right) continue;
        for (LONG sy = top; sy < bottom; ++sy) {
            const std::size_t row = static_cast<std::size_t>(sy - maskTop) * mask.width;
            const std::uint8_t* cover = &mask.coverage[row + static_cast<std::size_t>(left - maskLeft)];
            if (direct) {
                BlendCoverageRow(surface_->Row32(sy) + left, cover, right - left, pixel);
                continue;
            }
            for (LONG sx = left; sx < right; ++sx, ++cover)
                if (*cover != 0) surface_->Set(sx, sy, BlendCoverage(surface_->Get(sx, sy), pixel, *cover));
        }
    }
    if (!drawing_ || !toSink) return;
    Region blended = clip_;
    blended.IntersectRect({maskLeft, maskTop, maskLeft + mask.width, maskTop + mask.height});
    if (!blended.IsEmpty()) drawing_->Painted(*surface_, blended);
}

}  // namespace platform
