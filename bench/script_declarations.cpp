// module: script
// A generated script may declare tens of thousands of variables. Compiling
// them must cost the same per declaration at 2k as at 64k: all in one list,
// and one a line (type Byte, so 64k lines stay under the source bound).
#include "script/component/Script.h"
#include "script/grammar/ScriptGrammars.h"
#include "ui/core/StringList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Declarations(int count, bool oneALine) {
    std::string source = "var\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "v" + std::to_string(i);
        if (oneALine) source += name + ": Byte;\r\n";
        else source += name + (i + 1 < count ? ",\r\n" : ": Integer;\r\n");
    }
    return source + "begin end.";
}

void CompileDeclarations(benchmark::State& state, bool oneALine) {
    const auto count = static_cast<int>(state.range(0));
    RegisterScriptGrammars();
    TscScript script{nullptr};
    script.AddRTTI();
    TStringList lines;
    lines.SetText(Declarations(count, oneALine));
    script.SetLines(lines);
    for (auto _ : state) {
        state.PauseTiming();
        script.Clear();
        state.ResumeTiming();
        if (!script.Compile()) return state.SkipWithError(script.ErrorMessage().c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void BM_CompileOneListOfDeclarations(benchmark::State& state) { CompileDeclarations(state, false); }
void BM_CompileDeclarationsOneALine(benchmark::State& state) { CompileDeclarations(state, true); }

}  // namespace

BENCHMARK(BM_CompileOneListOfDeclarations)->Arg(2000)->Arg(8000)->Arg(32000)->Arg(64000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileDeclarationsOneALine)->Arg(2000)->Arg(8000)->Arg(32000)->Arg(64000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
