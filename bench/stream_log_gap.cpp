// module: viewer loggen
// A stream log with 300 MiB of zeros between its packets (the sample, the
// gap, the sample three times), read whole a piece at a time: the time is
// that of passing over the gap, and the memory stays that of one piece.
#include "bench/PeakResident.h"
#include "tools/loggen/SampleStreamFlight.h"
#include "viewer/log/FlightTables.h"
#include "viewer/streamlog/StreamLogReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

void BM_LoadStreamLogAfterALongGap(benchmark::State& state) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    const std::string& sample = flight.Log.Bytes();
    std::error_code error;
    // Holes of a memory file system read without filling the page cache.
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path file = folder / ("bench-stream-gap-" + std::to_string(getpid()) + ".log");
    std::ofstream(file, std::ios::binary) << sample;
    std::filesystem::resize_file(file, sample.size() + (std::uint64_t(300) << 20));
    std::ofstream(file, std::ios::binary | std::ios::app) << sample << sample << sample;
    auto tables = std::make_unique<FlightTables>();
    StreamLogReader reader(*tables, {});
    if (!RestartPeakResident()) state.SkipWithError("the peak resident memory cannot be restarted");
    const double residentBefore = StatusMiB("VmRSS");
    for (auto _ : state) {
        const StreamLoadResult result = reader.LoadStreamLog(file.string());
        if (result.RecordCount != 4 * flight.Records) state.SkipWithError("records after the gap were lost");
    }
    state.counters["peak_growth_MiB"] = StatusMiB("VmHWM") - residentBefore;
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadStreamLogAfterALongGap)->Unit(benchmark::kMillisecond);

}  // namespace
