// module: report
// Preparing a report whose one band holds N memos in a grid, ten across
// and N/10 rows down, on a page of endless height so the band prints whole
// on one page. Working out which memo a stretching one shifts should grow
// with N, not with its square.

#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/Band.h"
#include "report/engine/Engine.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/ReportUnits.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kAcross = 10;
constexpr double kCellWidth = 70;
constexpr double kCellHeight = 20;
constexpr double kPageWidth = kAcross * kCellWidth;

void BM_PrepareBandOfMemos(benchmark::State& state) {
    RegisterReportClasses();
    TrpReport::SetEngineMakers([](TrpReport& r) { return std::make_unique<TrpEngine>(&r); },
                               [](TrpReport& r) { return std::make_unique<THeadlessPreviewPages>(&r); });
    const auto count = static_cast<int>(state.range(0));
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    page->SetPaperWidth(kPageWidth / fr01cm);
    page->EndlessHeight = true;
    auto* band = new TrpReportTitle(page);
    band->SetName("Title");
    band->SetBounds(0, 0, kPageWidth, (count / kAcross + 1) * kCellHeight);
    for (int i = 0; i < count; ++i) {
        auto* memo = new TrpMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds(i % kAcross * kCellWidth, i / kAcross * kCellHeight, kCellWidth, kCellHeight);
        memo->Memo()->SetText(u"Ячейка");
    }
    for (auto _ : state) {
        if (!report.PreparePages()) state.SkipWithError("the report was not prepared");
        benchmark::DoNotOptimize(report.PreviewPages()->PageCount());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
    TrpReport::SetEngineMakers(nullptr, nullptr);
}
BENCHMARK(BM_PrepareBandOfMemos)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
