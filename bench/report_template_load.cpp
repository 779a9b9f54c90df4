// module: report
// Reading a report template of many memos, each named on its own, into a
// report that already holds the previous read (so freeing is measured too).
// Naming and finding an object by name should not walk the whole report,
// so the time per memo should stay flat from 2,000 to 32,000 memos. The
// same template read from a file should cost about what it costs from
// memory: the file is read, not the reader's every byte asked of it.
#include "report/objects/ReportClasses.h"
#include "report/objects/Report.h"
#include "ui/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

std::string TemplateOfMemos(int count) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport><TrpReportPage Name=\"Page1\">";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        text += "<TrpMemoView Name=\"Memo" + n + "\" l=\"" + std::to_string(i % 7 * 100) + "\" t=\"" +
                std::to_string(i / 7 * 20) + "\" w=\"96\" h=\"18\" Text=\"" + n + "\"/>";
    }
    return text + "</TrpReportPage></TrpReport>";
}

void BM_LoadTemplateOfNamedMemos(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RegisterReportClasses();
    const std::string text = TemplateOfMemos(count);
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    for (auto _ : state) {
        TStringStream in(text);
        report.LoadFromStream(in);
        benchmark::DoNotOptimize(report.FindObject("Memo1"));
    }
    if (report.Errors().Count() > 0) state.SkipWithError(report.Errors().Strings(0).c_str());
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadTemplateOfNamedMemos)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_LoadTemplateOfNamedMemosFromFile(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RegisterReportClasses();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-template-" + std::to_string(getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << TemplateOfMemos(count);
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    for (auto _ : state) {
        report.LoadFromFile(file.string());
        benchmark::DoNotOptimize(report.FindObject("Memo1"));
    }
    std::filesystem::remove(file);
    if (report.Errors().Count() > 0) state.SkipWithError(report.Errors().Strings(0).c_str());
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadTemplateOfNamedMemosFromFile)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
