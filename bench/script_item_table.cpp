// module: script
// A script's table of names fills as the binding modules register their
// classes and as a program declares its variables: filling it must grow
// linearly with the number of entries.
#include "script/component/Script.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_DeclareManyVariables(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    // Hashed spellings, so entries land all over the table as real names do.
    for (int i = 0; i < count; ++i) names.push_back("v" + std::to_string((i * 7919) % count));
    for (auto _ : state) {
        TscScript script(nullptr);
        for (const std::string& name : names) script.AddVariable(name, "", Variant(0));
        if (script.Count() != count) state.SkipWithError("an entry went missing");
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DeclareManyVariables)->Arg(2000)->Arg(8000)->Arg(16000)->Arg(32000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
