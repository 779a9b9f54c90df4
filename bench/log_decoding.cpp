// module: viewer loggen
// Opening a log decodes the whole file on the GUI thread without yielding, so
// decoding speed is what the user waits for. The plain passes read the same
// bytes once, the floor any decoder stands on: from memory, and from the
// file mapped afresh as the decoder maps it.
#include "bench/MillionRecordLog.h"
#include "common/FileHelpers.h"
#include "tests/support/TempFolder.h"
#include "viewer/log/PagedLogDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

bool DecodedWhole(const FlightTables& tables, const LogLoadResult& result) {
    return tables.RecordCount - 1 == kRecords && result.Messages.empty();
}

void BM_DecodeMillionRecordLog(benchmark::State& state) {
    TempFolder folder;
    const std::string file = folder.Write("LOG001.log", MillionRecordLog());
    FlightTables tables;
    PagedLogDecoder decoder(tables, {true, AccelerometerRange::Range16g});
    // A later log, as the window's later loads: the first one's tables are
    // touched already. Timing the first among the others made the figure
    // jump with how many iterations the harness chose.
    decoder.LoadPagedLog(file);
    for (auto _ : state) {
        LogLoadResult result = decoder.LoadPagedLog(file);
        if (!DecodedWhole(tables, result)) {
            state.SkipWithError("the log did not decode whole");
            break;
        }
        benchmark::DoNotOptimize(tables.FlightRecords[kRecords - 1]);
    }
    state.counters["records/s"] = benchmark::Counter(double(kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMillionRecordLog)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> LogBytes() {
    const std::string log = MillionRecordLog();
    return {log.begin(), log.end()};
}

// The first log a program opens: its tables are new, no page of them touched.
void BM_DecodeInMemoryLogIntoNewTables(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LogBytes();
    for (auto _ : state) {
        auto tables = std::make_unique<FlightTables>();
        PagedLogDecoder decoder(*tables, {true, AccelerometerRange::Range16g});
        LogLoadResult result = decoder.DecodeLog(bytes.data(), bytes.size());
        if (!DecodedWhole(*tables, result)) {
            state.SkipWithError("the log did not decode whole");
            break;
        }
        benchmark::DoNotOptimize(tables->FlightRecords[kRecords - 1]);
    }
}
BENCHMARK(BM_DecodeInMemoryLogIntoNewTables)->Unit(benchmark::kMillisecond);

// A later log: the tables of the earlier loads are reused. The decoder
// takes `lanes`, or without them the widest the processor has.
void DecodeInMemoryLogIntoUsedTables(benchmark::State& state, std::optional<RecordLaneSet> lanes) {
    const std::vector<std::uint8_t> bytes = LogBytes();
    FlightTables tables;
    PagedLogDecoder decoder(tables, {true, AccelerometerRange::Range16g});
    if (lanes) {
        decoder.DecodeWith(*lanes);
        if (decoder.DecodesWith() != *lanes) {
            state.SkipWithError("the processor or the build has not these lanes");
            return;
        }
    }
    decoder.DecodeLog(bytes.data(), bytes.size());
    for (auto _ : state) {
        LogLoadResult result = decoder.DecodeLog(bytes.data(), bytes.size());
        if (!DecodedWhole(tables, result)) {
            state.SkipWithError("the log did not decode whole");
            break;
        }
        benchmark::DoNotOptimize(tables.FlightRecords[kRecords - 1]);
    }
}

void BM_DecodeInMemoryLogIntoUsedTables(benchmark::State& state) {
    DecodeInMemoryLogIntoUsedTables(state, std::nullopt);
}
BENCHMARK(BM_DecodeInMemoryLogIntoUsedTables)->Unit(benchmark::kMillisecond);

// As a processor without AVX2 decodes.
void BM_DecodeInMemoryLogIntoUsedTablesInSse2Lanes(benchmark::State& state) {
    DecodeInMemoryLogIntoUsedTables(state, RecordLaneSet::Sse2);
}
BENCHMARK(BM_DecodeInMemoryLogIntoUsedTablesInSse2Lanes)->Unit(benchmark::kMillisecond);

// Eight bytes a step, as fast as a plain loop reads memory.
std::uint64_t SumOfWords(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at + sizeof sum <= size; at += sizeof sum) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        sum += word;
    }
    return sum;
}

void BM_PlainPassOverTheLogBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LogBytes();
    for (auto _ : state) benchmark::DoNotOptimize(SumOfWords(bytes.data(), bytes.size()));
}
BENCHMARK(BM_PlainPassOverTheLogBytes)->Unit(benchmark::kMillisecond);

void BM_PlainPassOverTheMappedLog(benchmark::State& state) {
    TempFolder folder;
    const std::string file = folder.Write("LOG001.log", MillionRecordLog());
    for (auto _ : state) {
        const ReadOnlyFileView view(file);
        if (!view.IsOpen()) {
            state.SkipWithError("the log was not mapped");
            break;
        }
        benchmark::DoNotOptimize(SumOfWords(view.Data(), view.Size()));
    }
}
BENCHMARK(BM_PlainPassOverTheMappedLog)->Unit(benchmark::kMillisecond);

}  // namespace
