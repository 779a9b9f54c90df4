// module: report
// One repaint of the preview's page area over a 1,000-page prepared report
// (40 rows of text a page), the window scrolled to page 500, at each zoom:
// whole page, page width, 100 % and 25 % (many pages a row). The page area
// paints into a bitmap as big as its client area. Counters: the pages in
// view and the lines of text one repaint writes.

#include "tests/report/PreparedReportMaker.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/text/TextRecording.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kPages = 1000;
constexpr int kRows = 40;
constexpr int kMiddlePage = 500;

struct Scene {
    std::unique_ptr<TPreparedReport> prepared;
    std::unique_ptr<TForm> form;
    TrpPreview* preview = nullptr;

    Scene() {
        platform::testing::UseHeadlessDisplay();
        prepared = std::make_unique<TPreparedReport>(TPreparedReport::NumberedPages(kPages, kRows));
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1000, 800);
        preview = new TrpPreview(form.get());
        preview->SetParent(form.get());
        preview->SetAlign(TAlign::alClient);
        form->Show();
        platform::testing::PumpMessages();
        preview->SetReport(&prepared->report, &prepared->store);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Repaint(benchmark::State& state, TrpZoomMode mode, double zoom) {
    Scene& scene = TheScene();
    if (mode == TrpZoomMode::zmDefault) scene.preview->SetZoom(zoom);
    else scene.preview->SetZoomMode(mode);
    scene.preview->SetPageNo(kMiddlePage);
    TrpPreviewWorkspace& area = *scene.preview->PageArea();
    TBitmap target;
    target.SetSize(area.ClientWidth(), area.ClientHeight());
    for (auto _ : state) {
        area.PaintPages(*target.Canvas(), false);
        benchmark::ClobberMemory();
    }
    // Once more, counting the lines of text one repaint writes.
    int lines = 0;
    platform::HDC dc = target.Canvas()->Handle();
    platform::SetTextListener(dc, [&lines](std::string_view, const platform::RECT&) { ++lines; });
    area.PaintPages(*target.Canvas(), false);
    platform::SetTextListener(dc, nullptr);
    state.counters["text_lines_drawn"] = lines;
    state.counters["zoom_percent"] = scene.preview->Zoom() * 100;
    state.counters["pages_in_view"] = [&] {
        int shown = 0;
        for (int i = 0; i < area.PageList().Count(); ++i) {
            TRect r = area.PageRectOnScreen(i);
            if (r.Bottom >= 0 && r.Top <= area.ClientHeight()) ++shown;
        }
        return shown;
    }();
    if (scene.preview->PageNo() < 1) state.SkipWithError("no pages shown");
}

void BM_RepaintWholePage(benchmark::State& state) { Repaint(state, TrpZoomMode::zmWholePage, 0); }
void BM_RepaintPageWidth(benchmark::State& state) { Repaint(state, TrpZoomMode::zmPageWidth, 0); }
void BM_Repaint100Percent(benchmark::State& state) { Repaint(state, TrpZoomMode::zmDefault, 1.0); }
void BM_Repaint25Percent(benchmark::State& state) { Repaint(state, TrpZoomMode::zmDefault, 0.25); }

BENCHMARK(BM_RepaintWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintPageWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint100Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint25Percent)->Unit(benchmark::kMillisecond);

}  // namespace
