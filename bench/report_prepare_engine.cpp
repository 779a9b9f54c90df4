// module: report
// The generation engine preparing a 1,000-page report from a 50,000-record
// data set (a master band of two memos, 50 records a page, a page footer
// summing a field), with and without swapping pages to the temporary file.
// Counters: the growth of the process's peak resident memory in MiB and the
// pages still in memory. Run one argument per process for a fair peak.

#include "bench/PeakResident.h"
#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/DataBand.h"
#include "report/data/UserDataSet.h"
#include "report/engine/Engine.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/utils/ReportUnits.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 50000;
constexpr int kRowsPerPage = 50;
constexpr double kRowHeight = 20;

using BenchStore = THeadlessPreviewPages;

TrpMemoView* AddMemo(TrpComponent* band, const char* name, const char16_t* text, double left) {
    auto* memo = new TrpMemoView(band);
    memo->SetName(name);
    memo->SetBounds(left, 0, 200, kRowHeight);
    memo->Memo()->SetText(text);
    return memo;
}

void BM_Prepare1000Pages(benchmark::State& state) {
    RegisterReportClasses();
    TrpReport::SetEngineMakers([](TrpReport& r) { return std::make_unique<TrpEngine>(&r); },
                               [](TrpReport& r) { return std::make_unique<BenchStore>(&r); });
    const bool swap = state.range(0) != 0;
    const double before = PeakResidentMiB();
    int inMemory = 0, pages = 0;
    for (auto _ : state) {
        TrpReport report(nullptr);
        report.EngineOptions().UseFileCache = swap;
        report.EngineOptions().MaxMemSize = 1;
        auto* page = new TrpReportPage(&report);
        page->SetName("Page1");
        // Rows and the footer fill the page exactly.
        page->SetPaperWidth(700 / fr01cm);
        page->SetPaperHeight((kRowsPerPage + 1) * kRowHeight / fr01cm + 1e-7);
        auto* records = new TrpUserDataSet(&report);
        records->SetName("Records");
        records->SetRangeEnd(TrpRangeEnd::reCount);
        records->SetRangeEndCount(kRecords);
        report.OnGetValue = [records](const std::string& name, Variant& value) {
            if (name == "Value") value = Variant(records->RecNo() * 7 % 3000 + 1);
        };
        auto* row = new TrpMasterData(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, kRowHeight);
        row->SetDataSet(records);
        AddMemo(row, "LineMemo", u"Запись [Line]", 0);
        AddMemo(row, "AltitudeMemo", u"[Value] м", 200);
        auto* footer = new TrpPageFooter(page);
        footer->SetName("Footer");
        footer->SetBounds(0, 100, 700, kRowHeight);
        AddMemo(footer, "SumMemo", u"Сумма [SUM(Value, Row)]", 0);

        if (!report.PreparePages()) state.SkipWithError(report.Errors().Text().c_str());
        auto& store = *static_cast<BenchStore*>(report.PreviewPages());
        pages = store.PageCount();
        inMemory = 0;
        for (int i = 0; i < pages; ++i) inMemory += store.Pages().Items(i)->Loaded ? 1 : 0;
        if (pages != kRecords / kRowsPerPage) state.SkipWithError("wrong page count");
    }
    TrpReport::SetEngineMakers(nullptr, nullptr);
    state.counters["peak_rss_growth_MiB"] = PeakResidentMiB() - before;
    state.counters["pages"] = pages;
    state.counters["pages_in_memory"] = inMemory;
}

}  // namespace

BENCHMARK(BM_Prepare1000Pages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
