// module: ui
// A chart or form bitmap sized to a full-HD window: made white, and made
// again at a new size keeping its old pixels, as on every resize.
#include "ui/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kResizeStep = 16;

void BM_NewFullHdBitmap(benchmark::State& state) {
    for (auto _ : state) {
        TBitmap bitmap;
        bitmap.SetSize(kWidth, kHeight);
        benchmark::DoNotOptimize(bitmap.ScanLine(kHeight - 1));
    }
}
BENCHMARK(BM_NewFullHdBitmap)->Unit(benchmark::kMillisecond);

void BM_ResizeFullHdBitmapKeepingPixels(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight);
    bool smaller = true;
    for (auto _ : state) {
        const int less = smaller ? kResizeStep : 0;
        bitmap.SetSize(kWidth - less, kHeight - less);
        smaller = !smaller;
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
}
BENCHMARK(BM_ResizeFullHdBitmapKeepingPixels)->Unit(benchmark::kMillisecond);

}  // namespace
