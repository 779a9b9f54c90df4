// module: report
// A prepared report at the bound of objects a page may hold: 19 pages of
// 50,000 objects (1,000 bands of 49 memos each), opened from its text and
// then every page built in turn, as printing, export and search do. The
// page cache keeps built pages by what they hold, not by their number, so
// building them all should add no more than a few hundred MiB above what
// opening took. Counters: the growth of the process's resident memory at
// its peak in MiB over each stage, and the pages the cache still holds.

#include "bench/PeakResident.h"
#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "ui/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <malloc.h>

namespace {

constexpr int kPages = 19;
constexpr int kBandsPerPage = 1000;
constexpr int kMemosPerBand = 49;

using BenchStore = THeadlessPreviewPages;

// The prepared report's text, written through the store as a run writes it.
std::string PreparedText() {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* row = new TrpReportTitle(page);
    row->SetName("Row");
    row->SetBounds(0, 0, 700, 20);
    for (int i = 0; i < kMemosPerBand; ++i) {
        auto* memo = new TrpMemoView(row);
        memo->SetName("Memo" + std::to_string(i));
        memo->SetBounds(i * 14, 0, 14, 20);
        memo->Memo()->SetText(u"Ячейка " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
    }
    BenchStore store(&report);
    store.StartPreparing();
    store.RegisterSourcePage(page);
    for (int p = 0; p < kPages; ++p) {
        store.OpenPage(page);
        for (int band = 0; band < kBandsPerPage; ++band) {
            row->SetTop(band % 50 * row->Height());
            store.PutOnPage(row);
        }
    }
    store.FinishPreparing();
    TMemoryStream saved;
    store.SaveToStream(&saved);
    const auto bytes = saved.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

void BM_BuildEveryPageOfAPreparedReportAtTheObjectBound(benchmark::State& state) {
    RegisterReportClasses();
    const std::string text = PreparedText();
    double openedMiB = 0, builtMiB = 0;
    int cached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        TrpReport report(nullptr);
        auto store = std::make_unique<BenchStore>(&report);
        RestartPeakResident();
        double before = StatusMiB("VmRSS");
        TStringStream in(text);
        store->LoadFromStream(&in, false);
        openedMiB = StatusMiB("VmHWM") - before;
        RestartPeakResident();
        before = StatusMiB("VmRSS");
        state.ResumeTiming();
        for (int i = 0; i < store->PageCount(); ++i) benchmark::DoNotOptimize(store->PageAt(i));
        state.PauseTiming();
        builtMiB = StatusMiB("VmHWM") - before;
        cached = store->CachedPageCount();
        if (store->PageCount() != kPages) state.SkipWithError("wrong page count");
        store.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["open_peak_growth_MiB"] = openedMiB;
    state.counters["build_peak_growth_MiB"] = builtMiB;
    state.counters["pages_cached"] = cached;
}

}  // namespace

BENCHMARK(BM_BuildEveryPageOfAPreparedReportAtTheObjectBound)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
