// module: settings device emulator
// Generated job sequences (tests/settings/JobSequences.h) against the
// emulator on the stepped clock, one seed an iteration: how many sequences
// a second the check runs, and a longer run than CI's. A sequence that ends
// in a success with wrong data stops the run, naming its seed and its jobs.
// VELZAR_JOB_SEQUENCES=<count>[:<first seed>] (default 3000 from seed 100001).

#include "tests/settings/JobSequences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

struct SeedRange {
    std::uint64_t count = 3000;
    std::uint64_t first = 100001;
};

SeedRange ToldRange() {
    SeedRange range;
    if (const char* told = std::getenv("VELZAR_JOB_SEQUENCES")) {
        const std::string text = told;
        range.count = std::stoull(text);
        if (auto colon = text.find(':'); colon != std::string::npos) range.first = std::stoull(text.substr(colon + 1));
    }
    return range;
}

void GeneratedJobSequences(benchmark::State& state) {
    ::setenv("VELZAR_DISPLAY", "headless", 0);
    job_sequences::SequenceRunner runner;
    std::uint64_t seed = ToldRange().first;
    for (auto _ : state) {
        const job_sequences::Sequence sequence = job_sequences::Generate(seed++);
        const std::vector<std::string> faults = runner.Run(sequence);
        if (faults.empty()) continue;
        for (const std::string& fault : faults) std::cerr << fault << "\n";
        std::cerr << job_sequences::Describe(sequence);
        state.SkipWithError("a success with wrong data");
        break;
    }
    state.counters["sequences"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(GeneratedJobSequences)
    ->Iterations(static_cast<benchmark::IterationCount>(ToldRange().count))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
