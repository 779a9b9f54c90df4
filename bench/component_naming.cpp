// module: ui
// A report template of a few thousand objects gives each one a name unique
// within its owner as it is read; the time per object should not grow with
// the number already there.
#include "ui/core/Component.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void NameManyComponents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TComponent owner(nullptr);
        for (int i = 0; i < count; ++i) {
            auto* memo = new TComponent(&owner);
            memo->SetName("Memo" + std::to_string(i + 1));
        }
        benchmark::DoNotOptimize(owner.FindComponent("MEMO1"));
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(NameManyComponents)->RangeMultiplier(2)->Range(2000, 8000)->Complexity()->Unit(benchmark::kMillisecond);
