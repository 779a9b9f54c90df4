// module: skin_internal
// The program reads its internal skin once before the main window's first
// paint: the package inflated, every picture decoded and prepared, the
// options parsed. One run reads it once; the page faults it takes are
// reported beside the time, fresh memory being dear.
#include "ClassicSkin.h"
#include "PageFaults.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_LoadInternalSkin(benchmark::State& state) {
    TSkinManager manager(nullptr);
    UseClassicSkin(manager);
    std::int64_t faults = 0;
    for (auto _ : state) {
        const std::int64_t before = PageFaultsSoFar();
        manager.SetSkinName(ClassicSkinName);
        faults += PageFaultsSoFar() - before;
        benchmark::DoNotOptimize(manager.Active());
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    SetSkinMessageBoxFunction(nullptr);
}
BENCHMARK(BM_LoadInternalSkin)->Unit(benchmark::kMillisecond);

}  // namespace
