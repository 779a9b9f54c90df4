// module: viewer settings
// Every window the program makes before its first paint, made and freed as
// the program makes them, beside the single-stage settings and event-marker
// windows alone, the two that build the most.
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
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
        FreeStartupWindowsInOrder(Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11,
                                  Form12, Form14, Form15, Form16, Form17, ReportForm2, Form18, Form19, Form13);
        delete TSettingsBalloons::Active();
        delete TEventMarkerKinds::Active();
        StartupWindowsPump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeProgramWindows)->Unit(benchmark::kMillisecond);

// A window made over the program-wide object it shows.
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

// Made over the program's balloons.
void BM_MakeSingleStageWindow(benchmark::State& state) { MakeWindowOverShared<TForm14, TSettingsBalloons>(state); }
BENCHMARK(BM_MakeSingleStageWindow)->Unit(benchmark::kMillisecond);

// Made over the program's event-marker kinds.
void BM_MakeEventMarkerWindow(benchmark::State& state) { MakeWindowOverShared<TForm4, TEventMarkerKinds>(state); }
BENCHMARK(BM_MakeEventMarkerWindow)->Unit(benchmark::kMillisecond);

}  // namespace
