// module: skin_internal
// The program reads its internal skin once before the main window's first
// paint: the package inflated, every picture decoded and prepared, the
// options parsed. One run reads it once; the page faults it takes are
// reported beside the time, fresh memory being dear. Then options whose
// sections each name the next as their parent, read in time that grows
// with their number, not its square.
#include "ClassicSkin.h"
#include "PageFaults.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/utils/SkinSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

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

void BM_ReadChainedSections(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text = "[GLOBALINFO]\nVERSION=8\n";
    for (int i = 0; i < count; ++i) text += "[C" + std::to_string(i) + "]\nPARENTCLASS=C" + std::to_string(i + 1) + "\n";
    text += "[C" + std::to_string(count) + "]\nCOLOR=4660\nBORDERSMASK=^0000^0000^0010^0010^0002^0002^0002^0002^1^0^0^0\n";
    TStringList lines;
    lines.SetText(text);
    TSkIniSections ini;
    ParseSkinOptions(lines, ini);
    for (auto _ : state) {
        TSkinContent skin;
        LoadSkinOptions(ini, skin);
        benchmark::DoNotOptimize(skin.GeneralData.data());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ReadChainedSections)->RangeMultiplier(4)->Range(256, 4096)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
