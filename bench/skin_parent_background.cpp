// module: skin_core
// A see-through panel takes its background from its parent's image: the
// main window's side panel (290 x 625) out of the form's 1200 x 700 image,
// as on every rebuild of its picture.
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kFormWidth = 1200, kFormHeight = 700;
constexpr int kPanelWidth = 290, kPanelHeight = 625;
constexpr int kPanelLeft = 895, kPanelTop = 52;

void BM_CopyPanelBackgroundFromForm(benchmark::State& state) {
    TBitmap form(kFormWidth, kFormHeight, TPixelFormat::pf32bit), panel(kPanelWidth, kPanelHeight, TPixelFormat::pf32bit);
    for (int y = 0; y < kFormHeight; ++y)
        for (int x = 0; x < kFormWidth; ++x) PixelRow(form, y)[x] = static_cast<std::uint32_t>(x * 7 + y * 13);
    const TSkParentCache behind = MakeParentCache(&form, kPanelLeft, kPanelTop);
    for (auto _ : state) {
        CopyParentBackground(panel, TRect(0, 0, kPanelWidth, kPanelHeight), behind, TPoint{0, 0});
        benchmark::DoNotOptimize(PixelRow(panel, kPanelHeight / 2)[kPanelWidth / 2]);
    }
    state.SetItemsProcessed(state.iterations() * kPanelWidth * kPanelHeight);
}
BENCHMARK(BM_CopyPanelBackgroundFromForm)->Unit(benchmark::kMicrosecond);

}  // namespace
