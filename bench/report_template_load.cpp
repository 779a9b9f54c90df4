// module: report
// Reading a report template of many memos, each named on its own, into a
// report that already holds the previous read (so freeing is measured too).
// Naming and finding an object by name should not walk the whole report,
// so the time per memo should stay flat from 2,000 to 32,000 memos. The
// same template read from a file should cost about what it costs from
// memory: the file is read, not the reader's every byte asked of it.
// A first read into a new report pays for memory the process has not
// touched yet as well: its time and the resident memory it adds are
// counted per memo.
#include "bench/PeakResident.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/Report.h"
#include "ui/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>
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

// Reads the template over and over into one report, each read by `load`.
void LoadOverAndOver(benchmark::State& state, const std::function<void(TrpReport&)>& load) {
    const auto count = static_cast<int>(state.range(0));
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    for (auto _ : state) {
        load(report);
        benchmark::DoNotOptimize(report.FindObject("Memo1"));
    }
    if (report.Errors().Count() > 0) state.SkipWithError(report.Errors().Strings(0).c_str());
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(2000)->Arg(8000)->Arg(32000)->Complexity()->Unit(benchmark::kMillisecond);
}

void BM_LoadTemplateOfNamedMemos(benchmark::State& state) {
    RegisterReportClasses();
    const std::string text = TemplateOfMemos(static_cast<int>(state.range(0)));
    LoadOverAndOver(state, [&](TrpReport& report) {
        TStringStream in(text);
        report.LoadFromStream(in);
    });
}
BENCHMARK(BM_LoadTemplateOfNamedMemos)->Apply(Sizes);

void BM_LoadTemplateOfNamedMemosFromFile(benchmark::State& state) {
    RegisterReportClasses();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-template-" + std::to_string(getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << TemplateOfMemos(static_cast<int>(state.range(0)));
    LoadOverAndOver(state, [&](TrpReport& report) { report.LoadFromFile(file.string()); });
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadTemplateOfNamedMemosFromFile)->Apply(Sizes);

// Each read goes into a new report in memory handed back to the system
// before, as when a user opens a template once.
void BM_FirstLoadOfTemplateOfNamedMemos(benchmark::State& state) {
    RegisterReportClasses();
    const auto count = static_cast<int>(state.range(0));
    const std::string text = TemplateOfMemos(count);
    double grownMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        auto report = std::make_unique<TrpReport>(nullptr);
        report->EngineOptions().SetSilentMode(true);
        TStringStream in(text);
        RestartPeakResident();
        const double residentBefore = StatusMiB("VmRSS");
        state.ResumeTiming();
        report->LoadFromStream(in);
        state.PauseTiming();
        grownMiB = StatusMiB("VmHWM") - residentBefore;
        if (report->Errors().Count() > 0) state.SkipWithError(report->Errors().Strings(0).c_str());
        report.reset();
        state.ResumeTiming();
    }
    // Seconds per memo (shown as "40u" for 40 µs).
    state.counters["time_per_memo"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_bytes_per_memo"] = grownMiB * kBytesPerMiB / count;
}
BENCHMARK(BM_FirstLoadOfTemplateOfNamedMemos)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads a template refused from its text over and over.
void RefuseOverAndOver(benchmark::State& state, const std::string& text) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    for (auto _ : state) {
        TStringStream in(text);
        report.LoadFromStream(in);
        if (report.Errors().Count() == 0) state.SkipWithError("the template was taken");
    }
}

// A template of a million memos from elsewhere: refused from its text, so
// the time stays that of reading up to the bound, not of a million memos.
void BM_RefuseTemplateOfAMillionMemos(benchmark::State& state) {
    RegisterReportClasses();
    RefuseOverAndOver(state, TemplateOfMemos(1000000));
}
BENCHMARK(BM_RefuseTemplateOfAMillionMemos)->Unit(benchmark::kMillisecond);

// Pages of 100 m paper up to the elements' bound, and a memo's text of six
// million line breaks under the tag's: refused from the text too.
void BM_RefuseTemplateOfPagesOfHugePaper(benchmark::State& state) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport>";
    for (int i = 1; i <= 100000; ++i)
        text += "<TrpReportPage Name=\"P" + std::to_string(i) + "\" PaperWidth=\"100000\" PaperHeight=\"100000\"/>";
    RefuseOverAndOver(state, text + "</TrpReport>");
}
BENCHMARK(BM_RefuseTemplateOfPagesOfHugePaper)->Unit(benchmark::kMillisecond);

void BM_RefuseTemplateOfAMemoOfLineBreaks(benchmark::State& state) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport><TrpReportPage Name=\"P1\">"
                       "<TrpMemoView Name=\"M1\" Text=\"";
    for (int i = 0; i < 6000000; ++i) text += "&#13;";
    RefuseOverAndOver(state, text + "\"/></TrpReportPage></TrpReport>");
}
BENCHMARK(BM_RefuseTemplateOfAMemoOfLineBreaks)->Unit(benchmark::kMillisecond);

// A memo's text of references never closed by ';', under the bound of a
// value: read once, not from each reference to the end of the value.
void BM_LoadMemoOfReferencesNeverClosed(benchmark::State& state) {
    RegisterReportClasses();
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport><TrpReportPage Name=\"P1\">"
                       "<TrpMemoView Name=\"M1\" Text=\"";
    for (int i = 0; i < 200000; ++i) text += "&#1";
    text += "\"/></TrpReportPage></TrpReport>";
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    for (auto _ : state) {
        TStringStream in(text);
        report.LoadFromStream(in);
    }
    if (report.Errors().Count() > 0) state.SkipWithError(report.Errors().Strings(0).c_str());
}
BENCHMARK(BM_LoadMemoOfReferencesNeverClosed)->Unit(benchmark::kMillisecond);

}  // namespace
