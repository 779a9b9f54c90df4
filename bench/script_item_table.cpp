// module: script
// A script's table of names fills as the binding modules register their
// classes and as a program declares its variables: filling it must grow
// linearly with the number of entries.
#include "script/component/Script.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The width, "v" and digits, of every name of BM_DeclareManyVariablesOfOneLength.
constexpr std::size_t kNameWidth = 7;

void DeclareAll(benchmark::State& state, const std::vector<std::string>& names) {
    for (auto _ : state) {
        TscScript script(nullptr);
        for (const std::string& name : names) script.AddVariable(name, "", Variant(0));
        if (script.Count() != static_cast<int>(names.size())) state.SkipWithError("an entry went missing");
    }
    state.SetComplexityN(static_cast<std::int64_t>(names.size()));
}

void BM_DeclareManyVariables(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    // Hashed spellings, so entries land all over the table as real names do.
    for (int i = 0; i < count; ++i) names.push_back("v" + std::to_string((i * 7919) % count));
    DeclareAll(state, names);
}
BENCHMARK(BM_DeclareManyVariables)->Arg(2000)->Arg(8000)->Arg(16000)->Arg(32000)->Complexity()->Unit(benchmark::kMillisecond);

// The same with names of one length at every count: above, the names of a
// larger count are a character longer, which costs its own time.
void BM_DeclareManyVariablesOfOneLength(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string digits = std::to_string((i * 7919) % count);
        names.push_back("v" + std::string(kNameWidth - 1 - digits.size(), 'x') + digits);
    }
    DeclareAll(state, names);
}
BENCHMARK(BM_DeclareManyVariablesOfOneLength)->Arg(2000)->Arg(8000)->Arg(16000)->Arg(32000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
