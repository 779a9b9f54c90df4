// module: script
// Script programs compiled from PascalScript source and run as a report's
// script runs: text built by appends and read by index (10k, 100k and 1M
// characters; the time per character must stay flat), a while loop of
// additions, routine calls and a recursive Fibonacci. Run
// script_interpreter_reference.py for python3's times on the same programs.
#include "script/component/Script.h"
#include "script/grammar/ScriptGrammars.h"
#include "ui/core/StringList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Compiles whole programs from source text and times only their execution. The constructor of
// CompiledProgram does all the compiling, so it stays outside the timed loops; a benchmark then
// stops if compiled is false, calls Execute once an iteration and checks a global variable at the
// end. Each program sets its own counters and results at its start, so repeated runs give the same
// answer.
constexpr int kWhilePasses = 10000000;
constexpr int kCalls = 1000000;
constexpr int kFibonacciArgument = 27;
constexpr int kFibonacciOf27 = 196418;

struct CompiledProgram {
    TscScript script{nullptr};

    // The grammars, AddRTTI and the source must be in place before Compile. A failure is only
    // recorded in compiled, so a caller has to test that before it executes anything.
    explicit CompiledProgram(const std::string& source) {
        RegisterScriptGrammars();
        script.AddRTTI();
        TStringList lines;
        lines.SetText(source);
        script.SetLines(lines);
        compiled = script.Compile();
    }

    // The result of Find is used without a test, so the name must be one the source declares.
    Variant Global(const std::string& name) { return script.Find(name)->GetValue(); }

    bool compiled = false;
};

void BM_TextAppends(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    // The remainder i mod 10 is a single digit, so each pass appends exactly one character and the
    // final length equals the number of passes.
    CompiledProgram program("var s: String; i: Integer;\n"
                            "begin s := ''; for i := 1 to " + std::to_string(length) + " do s := s + IntToStr(i mod 10) end.");
    if (!program.compiled) return state.SkipWithError("no compile");
    for (auto _ : state) program.script.Execute();
    if (program.Global("s").AsString().size() != static_cast<std::size_t>(length)) state.SkipWithError("wrong length");
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TextAppends)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TextIndexing(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    CompiledProgram program("var s: String; i, n: Integer;\n"
                            "begin n := 0; for i := 1 to Length(s) do if s[i] = '5' then n := n + 1 end.");
    if (!program.compiled) return state.SkipWithError("no compile");
    std::string text;
    // Repeats 0123456789, so '5' comes once in every ten characters: 10000 characters hold 1000 of
    // them, the count checked below.
    for (int i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
    // The text goes in after compiling and before the first run. The program only reads s, so one
    // assignment serves all iterations.
    program.script.Find("s")->SetValue(Variant(text));
    for (auto _ : state) program.script.Execute();
    if (program.Global("n").AsInteger() != length / 10) state.SkipWithError("wrong count");
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TextIndexing)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WhileLoopAdditions(benchmark::State& state) {
    CompiledProgram program("var i: Integer;\n"
                            "begin i := 0; while i < " + std::to_string(kWhilePasses) + " do i := i + 1 end.");
    if (!program.compiled) return state.SkipWithError("no compile");
    for (auto _ : state) program.script.Execute();
    // The loop ends on the first value that fails i < 10000000, which is the limit itself.
    if (program.Global("i").AsInteger() != kWhilePasses) state.SkipWithError("wrong count");
}
BENCHMARK(BM_WhileLoopAdditions)->Unit(benchmark::kMillisecond);

void BM_RoutineCalls(benchmark::State& state) {
    // Every call adds one to the value it was given, so a ends equal to the number of calls, and a
    // lost call or result would show in the check.
    CompiledProgram program("var i, a: Integer;\n"
                            "function Next(x: Integer): Integer; begin Result := x + 1 end;\n"
                            "begin a := 0; for i := 1 to " + std::to_string(kCalls) + " do a := Next(a) end.");
    if (!program.compiled) return state.SkipWithError("no compile");
    for (auto _ : state) program.script.Execute();
    if (program.Global("a").AsInteger() != kCalls) state.SkipWithError("wrong count");
}
BENCHMARK(BM_RoutineCalls)->Unit(benchmark::kMillisecond);

void BM_RecursiveFibonacciFromSource(benchmark::State& state) {
    // One run makes 635621 calls of Fib: a call with n below 2 counts as one, and any other as one
    // plus the calls of its two branches, so Fib(2) takes 3 and Fib(3) takes 5.
    CompiledProgram program("var r: Integer;\n"
                            "function Fib(n: Integer): Integer;\n"
                            "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
                            "begin r := Fib(" + std::to_string(kFibonacciArgument) + ") end.");
    if (!program.compiled) return state.SkipWithError("no compile");
    for (auto _ : state) program.script.Execute();
    if (program.Global("r").AsInteger() != kFibonacciOf27) state.SkipWithError("wrong Fibonacci number");
}
BENCHMARK(BM_RecursiveFibonacciFromSource)->Unit(benchmark::kMillisecond);

}  // namespace
