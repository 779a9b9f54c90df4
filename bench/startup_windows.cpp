// module: viewer settings
// The windows the program makes before its first paint, made and freed as
// the program makes them, beside the single-stage settings and event-marker
// windows alone, which now wait for their menu items: the pairs show what
// waiting saves.
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "tests/viewer/StartupWindows.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"
#include "viewer/mainform/ProgramWindows.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void StartupWindowsPump() {
    while (platform::testing::PumpMessages() > 0) {
    }
}

void BM_MakeProgramWindows(benchmark::State& state) {
    platform::testing::UseHeadlessDisplay();
    for (auto _ : state) {
        CreateProgramWindows();
        state.PauseTiming();
        FreeStartupWindowsInOrder(Form1, Form2, Form3, Form4, Form7, Form8, Form9, Form16, ReportForm2, Form19, Form13);
        delete TSettingsBalloons::Active();
        delete TEventMarkerKinds::Active();
        StartupWindowsPump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeProgramWindows)->Unit(benchmark::kMillisecond);

// A window its menu item makes over the program-wide object it shows.
template <class Window, class Shown>
void MakeWindowOverShared(benchmark::State& state) {
    platform::testing::UseHeadlessDisplay();
    const std::unique_ptr<Shown> shown(&Shown::Shared(nullptr));
    for (auto _ : state) {
        auto window = std::make_unique<Window>(nullptr);
        state.PauseTiming();
        window.reset();
        StartupWindowsPump();
        state.ResumeTiming();
    }
}

// Made over the program's balloons, as its menu item makes it.
void BM_MakeSingleStageWindow(benchmark::State& state) { MakeWindowOverShared<TForm14, TSettingsBalloons>(state); }
BENCHMARK(BM_MakeSingleStageWindow)->Unit(benchmark::kMillisecond);

// Made over the program's event-marker kinds, as its menu item makes it.
void BM_MakeEventMarkerWindow(benchmark::State& state) { MakeWindowOverShared<TForm4, TEventMarkerKinds>(state); }
BENCHMARK(BM_MakeEventMarkerWindow)->Unit(benchmark::kMillisecond);

}  // namespace
