// module: report
// Preparing a report whose one band holds N memos, on a page of endless
// height so the band prints whole on one page: in a grid ten across, and
// in stacks of copies down a diagonal (memo i at left i mod 100, top
// i mod 700), up to 46 deep at 32000. Working out which memo a stretching
// one shifts should grow with N and the shifts it finds, not with N's square.

#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/Band.h"
#include "report/engine/Engine.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/ReportUnits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

struct MemoPlace {
    double left, top, width, height;
};

constexpr int kAcross = 10;
constexpr double kCellWidth = 70;
constexpr double kCellHeight = 20;

MemoPlace GridCell(int i) {
    return {i % kAcross * kCellWidth, i / kAcross * kCellHeight, kCellWidth, kCellHeight};
}

constexpr int kDiagonalLefts = 100;
constexpr int kDiagonalTops = 700;

MemoPlace DiagonalStack(int i) {
    return {static_cast<double>(i % kDiagonalLefts), static_cast<double>(i % kDiagonalTops), 50, 10};
}

void PrepareBand(benchmark::State& state, MemoPlace (*place)(int)) {
    RegisterReportClasses();
    TrpReport::SetEngineMakers([](TrpReport& r) { return std::make_unique<TrpEngine>(&r); },
                               [](TrpReport& r) { return std::make_unique<THeadlessPreviewPages>(&r); });
    const auto count = static_cast<int>(state.range(0));
    double width = 0, height = 0;
    for (int i = 0; i < count; ++i) {
        const MemoPlace memo = place(i);
        width = std::max(width, memo.left + memo.width);
        height = std::max(height, memo.top + memo.height);
    }
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    page->SetPaperWidth(width / fr01cm);
    page->EndlessHeight = true;
    auto* band = new TrpReportTitle(page);
    band->SetName("Title");
    band->SetBounds(0, 0, width, height + kCellHeight);
    for (int i = 0; i < count; ++i) {
        auto* memo = new TrpMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        const MemoPlace at = place(i);
        memo->SetBounds(at.left, at.top, at.width, at.height);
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

void BM_PrepareBandOfMemos(benchmark::State& state) { PrepareBand(state, GridCell); }
BENCHMARK(BM_PrepareBandOfMemos)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_PrepareBandOfStackedMemos(benchmark::State& state) { PrepareBand(state, DiagonalStack); }
BENCHMARK(BM_PrepareBandOfStackedMemos)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
