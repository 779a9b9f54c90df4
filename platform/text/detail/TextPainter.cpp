#include "platform/text/detail/TextPainter.h"

#include <algorithm>

namespace platform {
namespace {

// Mixes one channel of the colour over the pixel by coverage (0..255).
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    return (under * (255 - coverage) + over * coverage + 127) / 255;
}

// As with every other drawing call, a pixel text writes loses its alpha.
Pixel BlendPixel(Pixel under, Pixel color, std::uint32_t coverage) {
    if (coverage >= 255) return color & 0x00FFFFFFu;
    std::uint32_t r = Mix((under >> 16) & 0xFF, (color >> 16) & 0xFF, coverage);
    std::uint32_t g = Mix((under >> 8) & 0xFF, (color >> 8) & 0xFF, coverage);
    std::uint32_t b = Mix(under & 0xFF, color & 0xFF, coverage);
    return (r << 16) | (g << 8) | b;
}

// One row of a 32-bit surface; glyphs at printer resolution are mostly
// empty or solid, so those pixels skip the arithmetic.
void BlendRow(Pixel* row, const std::uint8_t* cover, LONG count, Pixel color) {
    const Pixel solid = color & 0x00FFFFFFu;
    for (LONG i = 0; i < count; ++i) {
        const std::uint32_t coverage = cover[i];
        if (coverage == 0) continue;
        row[i] = coverage == 255 ? solid : BlendPixel(row[i], color, coverage);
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
                BlendRow(surface_->Row32(sy) + left, cover, right - left, pixel);
                continue;
            }
            for (LONG sx = left; sx < right; ++sx, ++cover)
                if (*cover != 0) surface_->Set(sx, sy, BlendPixel(surface_->Get(sx, sy), pixel, *cover));
        }
    }
    if (!drawing_ || !toSink) return;
    Region blended = clip_;
    blended.IntersectRect({maskLeft, maskTop, maskLeft + mask.width, maskTop + mask.height});
    if (!blended.IsEmpty()) drawing_->Painted(*surface_, blended);
}

}  // namespace platform
