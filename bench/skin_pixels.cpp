// module: skin_core
// Skinned elements blend images onto and paint gradients into their 32-bit
// cache bitmaps on every repaint; a maximised form's cache is full-HD.
// Beside each blend, pixman compositing the same pixels: OVER by the source
// alpha, and OVER through a constant mask for a blend by a fixed weight.
#include "PixmanImage.h"

#include "skin/core/gradients/Gradients.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

// Times full-HD blends and gradient fills, with the setup kept outside the timed loops. Each blend
// benchmark fills source and destination with the same pattern, then blends onto the result of the
// pass before, so the destination changes while the number of pixels stays fixed. The pixman
// counterparts use bitmaps of the same size, filled the same way, so the rates within a pair can
// be compared. After each pass one pixel goes through DoNotOptimize, which keeps the result
// observable.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Pixels of varied colour and alpha, so no blend takes a shortcut.
void FillPattern(TBitmap& bitmap) {
    for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        // The unsigned constants make both products wrap modulo 2^32 instead of overflowing an
        // int. The final OR sets bit 29, so the top byte is at least 0x20: x = 1, y = 0 gives
        // 0x9E3779B1, stored as 0xBE3779B1.
        for (int x = 0; x < kWidth; ++x) row[x] = std::uint32_t(x * 2654435761u ^ y * 40503u) | 0x20000000u;
    }
}

// pixman's OVER takes premultiplied pixels.
void PremultiplyInPlace(TBitmap& bitmap) {
    for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        for (int x = 0; x < kWidth; ++x) {
            // Read before the pixel is overwritten, because all three colours are scaled by it.
            // The division truncates: colour 200 at alpha 128 becomes 25600 / 255 = 100, and no
            // colour can end up above its alpha. A second call on the same bitmap would darken it
            // again.
            const std::uint32_t a = ChannelOf(row[x], kAlphaShift);
            row[x] = MakePixel(a, ChannelOf(row[x], kRedShift) * a / 255, ChannelOf(row[x], kGreenShift) * a / 255,
                               ChannelOf(row[x], kBlueShift) * a / 255);
        }
    }
}

void BM_BlendImage32(benchmark::State& state) {
    TBitmap source(kWidth, kHeight, TPixelFormat::pf32bit), dest(kWidth, kHeight, TPixelFormat::pf32bit);
    FillPattern(source);
    FillPattern(dest);
    const TRect all(0, 0, kWidth, kHeight);
    const int transparency = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BlendImage32(all, all, dest, false, transparency, kNoTint, false, DefaultParentCache, source);
        benchmark::DoNotOptimize(PixelRow(dest, 0)[0]);
    }
    // The 64-bit iteration count comes first, so the product is not computed in int. One pass
    // counts 2,073,600 items, which makes the reported rate pixels per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlendImage32)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

// Arg: the share of the source, in percent, as a constant mask (100: none).
void BM_PixmanOver(benchmark::State& state) {
    TBitmap source(kWidth, kHeight, TPixelFormat::pf32bit), dest(kWidth, kHeight, TPixelFormat::pf32bit);
    FillPattern(source);
    FillPattern(dest);
    PremultiplyInPlace(source);
    TPixmanImage from = PixmanImageOf(source), to = PixmanImageOf(dest);
    // Scales percent to pixman's 16-bit channels: 100 gives 65535 and 60 gives 39321. Only an
    // exact 100 reaches 0xFFFF and so runs without a mask below.
    const auto share = static_cast<std::uint16_t>(state.range(0) * 0xFFFF / 100);
    // An ordinary mask contributes only its alpha, so the colour channels can stay zero.
    const pixman_color_t shareColor{0, 0, 0, share};
    TPixmanImage mask(share == 0xFFFF ? nullptr : pixman_image_create_solid_fill(&shareColor));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, from.get(), mask.get(), to.get(), 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(PixelRow(dest, 0)[0]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
// 100 pairs with BlendImage32/0, 60 with BlendImage32/40.
BENCHMARK(BM_PixmanOver)->Arg(100)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_BlendBitmapAt(benchmark::State& state) {
    TBitmap source(kWidth, kHeight, TPixelFormat::pf32bit), dest(kWidth, kHeight, TPixelFormat::pf32bit);
    FillPattern(source);
    FillPattern(dest);
    for (auto _ : state) {
        BlendBitmapAt(dest, source, 128, TPoint{0, 0}, TRect(0, 0, kWidth, kHeight));
        benchmark::DoNotOptimize(PixelRow(dest, 0)[0]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlendBitmapAt)->Unit(benchmark::kMillisecond);

void BM_PixmanOverByWeight(benchmark::State& state) {
    TBitmap source(kWidth, kHeight, TPixelFormat::pf32bit), dest(kWidth, kHeight, TPixelFormat::pf32bit);
    FillPattern(source);
    FillPattern(dest);
    // The x8 format makes pixman ignore the source's alpha byte and treat its pixels as opaque.
    // The weight mask alone then sets the mix, and the source needs no premultiplying.
    TPixmanImage from = PixmanImageOf(source, PIXMAN_x8r8g8b8), to = PixmanImageOf(dest);
    // 0x8000 of 0xFFFF is about one half, the counterpart of the 128 passed to BlendBitmapAt.
    const pixman_color_t half{0, 0, 0, 0x8000};
    TPixmanImage weight(pixman_image_create_solid_fill(&half));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, from.get(), weight.get(), to.get(), 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::DoNotOptimize(PixelRow(dest, 0)[0]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PixmanOverByWeight)->Unit(benchmark::kMillisecond);

void BM_PaintGradient(benchmark::State& state) {
    TBitmap bitmap(kWidth, kHeight, TPixelFormat::pf32bit);
    TSkGradArray steps;
    // Texts 0 and 1 differ only in the fourth of each five numbers, 0 against 1, so those two runs
    // compare band direction over the same colours.
    const char* texts[] = {"15397362;16777215;87;0;0;16777215;15791607;12;0;0;15791607;15791607;0;0;0",
                           "15397362;16777215;87;1;0;16777215;15791607;12;1;0;15791607;15791607;0;1;0",
                           "255;0;0;2;0;65280;0;0;0;0;16711680;0;0;0;0;65535;0;0;0;0;16776960;0;0;0;0"};
    // Parsed once, ahead of the loop, so only painting is timed. The argument indexes the array
    // directly, so the registered range, which includes both ends, must match the number of texts.
    ParseGradientData(texts[state.range(0)], steps);
    for (auto _ : state) {
        PaintGradient(bitmap, TRect(0, 0, kWidth, kHeight), steps);
        benchmark::DoNotOptimize(PixelRow(bitmap, kHeight - 1)[kWidth - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
// 0 vertical bands, 1 horizontal bands, 2 four triangles.
BENCHMARK(BM_PaintGradient)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
