// module: settings
// The settings sheet as it prints: the single-stage window's values filled
// into the printout's template, the sheet prepared, and its page drawn at
// 600 dpi (an A4 raster as the printer makes it), and the preparing alone.
#include "tests/support/PrinterPaper.h"
#include "report/objects/Report.h"
#include "report/prepared/PreviewPages.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"

#include "platform/display/Display.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct FilledSheet {
    std::unique_ptr<TForm14> window;
    std::unique_ptr<TForm15> printout;
    FilledSheet() {
        platform::testing::UseHeadlessDisplay();
        window = std::make_unique<TForm14>(nullptr);
        printout = std::make_unique<TForm15>(nullptr);
        printout->rpReport1->EngineOptions().SetSilentMode(true);
        printout->FillSettingsReport(*window);
    }
    TrpReport& Report() { return *printout->rpReport1; }
};

void BM_PrepareSettingsSheet(benchmark::State& state) {
    FilledSheet sheet;
    for (auto _ : state)
        if (!sheet.Report().PreparePages()) state.SkipWithError("the sheet was not prepared");
}
BENCHMARK(BM_PrepareSettingsSheet)->Unit(benchmark::kMillisecond);

void BM_DrawSettingsSheetAt600Dpi(benchmark::State& state) {
    FilledSheet sheet;
    if (!sheet.Report().PreparePages()) state.SkipWithError("the sheet was not prepared");
    PrinterPaper printer(kA4WidthUnits, kA4HeightUnits, kPrinterDpi, true);
    auto* pages = dynamic_cast<TrpPreviewPages*>(sheet.Report().PreviewPages());
    if (!pages || pages->PageCount() != 1) state.SkipWithError("the sheet is not one page");
    for (auto _ : state)
        if (pages) pages->PaintPage(0, &printer.Canvas(), printer.Scale(), printer.Scale(), 0, 0);
}
BENCHMARK(BM_DrawSettingsSheetAt600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
