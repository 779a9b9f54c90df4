// module: viewer loggen
// Opening a log in the main window: decoding, smoothing, the accelerometer
// integration, the event rows, filling the chart's series and the chart's
// first full drawing, on the GUI thread, as "Открыть файл" does it (the
// open dialog, which keeps the file last chosen, answered with Enter). The
// decoder alone on the same file, from new tables as the window's first load
// has them, is the figure the opening is paired with.
#include "bench/MillionRecordLog.h"
#include "bench/PeakResident.h"
#include "platform/display/Display.h"
#include "platform/window/MessageQueue.h"
#include "tests/device/WindowDriving.h"
#include "tests/support/TempFolder.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/log/PagedLogDecoder.h"
#include "viewer/mainform/MainForm.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The shown channels of a first start: altitude, accelerations, accelerometer altitude and speed.
constexpr const char* kMainChannels =
    "[Checked]\nchAltBaro=1\nchAccX=1\nchAccY=1\nchAccZ=1\nchAccAlt=1\nchAccSpeed=1\n"
    "[CustomAxisAlt]\ncaAlt=0\ncaAccr=1\ncaSpeed=2\n";

void PumpMessages() {
    platform::MSG message;
    while (platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE)) platform::DispatchMessage(&message);
}

struct MainWindow {
    MainWindow() {
        platform::testing::UseHeadlessDisplay();
        folder.Write("settings.ini", kMainChannels);
        Form2 = new TForm2(nullptr);
        TEventMarkerKinds::Shared(nullptr);
        Form8 = new TForm8(nullptr);
        Form9 = new TForm9(nullptr);
        Form19 = new TForm19(nullptr);
        Form1 = new TForm1(nullptr);
        Form1->SettingsFolder = folder.Path().string();
        Form1->Show();
        PumpMessages();
        const TNotifyEvent drawn = Form1->Chart1->OnAfterDraw;
        Form1->Chart1->OnAfterDraw = [this, drawn](TObject* sender) {
            ++draws;
            drawn(sender);
        };
    }
    ~MainWindow() {
        delete Form1;
        for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form8), static_cast<TForm*>(Form9),
                            static_cast<TForm*>(Form19)})
            delete form;
        delete TEventMarkerKinds::Active();
    }
    TempFolder folder;
    int draws = 0;
};

// Each stage starts from a chart without points, as the first load of a
// start does: the old points are cleared and drawn away outside the timing.
void ClearChart(MainWindow& window) {
    Form1->N35Click(nullptr);
    Form1->Chart1->Repaint();
    PumpMessages();
    (void)window;
}

void OpenChosenLog() {
    ModalAnswer answer(Form1, {platform::VK_RETURN});
    Form1->N30Click(nullptr);
}

bool LoadedWhole() {
    return Form1->FlightData.RecordCount - 1 == kRecords && Form1->ChartSeries[kBaroAltitudeSeries]->Count() == kRecords;
}

// What a load may keep beside its file: the decoder's two tables.
constexpr double kTablesMiB = kFlightTableSlots * double(sizeof(FlightRecord) + sizeof(EventCode)) / kBytesPerMiB;

// The peak a stage reached over what was resident before it, against the
// file's size and the decoder's tables.
void CountPeakGrowth(benchmark::State& state, double residentBefore, const std::string& file) {
    state.counters["file_MiB"] = double(std::filesystem::file_size(file)) / kBytesPerMiB;
    state.counters["tables_MiB"] = kTablesMiB;
    state.counters["peak_growth_MiB"] = StatusMiB("VmHWM") - residentBefore;
}

// Decoding, smoothing, integration, event rows and series filling, then the
// axes fitted ("Открыть файл" up to the chart's drawing). A window that has
// opened the log before measures a later load, whose tables and series are
// no longer new.
void OpenMillionRecordLog(benchmark::State& state, bool withEvents, bool openedBefore = false) {
    MainWindow window;
    const std::string file = window.folder.Write("LOG001.log", MillionRecordLog(withEvents));
    Form1->skOpenDialog1->FileName = file;
    if (openedBefore) OpenChosenLog();
    ClearChart(window);
    if (!RestartPeakResident()) state.SkipWithError("the peak resident memory cannot be restarted");
    const double residentBefore = StatusMiB("VmRSS");
    for (auto _ : state) {
        state.PauseTiming();
        ClearChart(window);
        state.ResumeTiming();
        OpenChosenLog();
        if (!LoadedWhole()) {
            state.SkipWithError("the log was not loaded whole");
            break;
        }
    }
    CountPeakGrowth(state, residentBefore, file);
}

// The decoder alone on the same file, into tables as new as the window's.
void BM_DecodeTheSameLog(benchmark::State& state) {
    TempFolder folder;
    const std::string file = folder.Write("LOG001.log", MillionRecordLog());
    auto tables = std::make_unique<FlightTables>();
    if (!RestartPeakResident()) state.SkipWithError("the peak resident memory cannot be restarted");
    const double residentBefore = StatusMiB("VmRSS");
    for (auto _ : state) {
        PagedLogDecoder decoder(*tables, {true, AccelerometerRange::Range16g});
        const LogLoadResult result = decoder.LoadPagedLog(file);
        if (tables->RecordCount - 1 != kRecords || !result.Messages.empty()) {
            state.SkipWithError("the log did not decode whole");
            break;
        }
    }
    CountPeakGrowth(state, residentBefore, file);
}
BENCHMARK(BM_DecodeTheSameLog)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenMillionRecordLog(benchmark::State& state) { OpenMillionRecordLog(state, true); }
BENCHMARK(BM_OpenMillionRecordLog)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenMillionRecordLogWithoutEvents(benchmark::State& state) { OpenMillionRecordLog(state, false); }
BENCHMARK(BM_OpenMillionRecordLogWithoutEvents)->Unit(benchmark::kMillisecond)->Iterations(2);

// A later load, paired with the decoder's own later loads (log_decoding).
void BM_OpenMillionRecordLogAgain(benchmark::State& state) { OpenMillionRecordLog(state, true, true); }
BENCHMARK(BM_OpenMillionRecordLogAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first full drawing of the loaded chart: six channels of a million points.
void BM_FirstDrawOfMillionRecordLog(benchmark::State& state) {
    MainWindow window;
    Form1->skOpenDialog1->FileName = window.folder.Write("LOG001.log", MillionRecordLog(false));
    OpenChosenLog();
    for (auto _ : state) {
        const int draws = window.draws;
        Form1->Chart1->Repaint();
        PumpMessages();
        if (!LoadedWhole() || window.draws == draws) {
            state.SkipWithError("the chart was not drawn");
            break;
        }
    }
}
BENCHMARK(BM_FirstDrawOfMillionRecordLog)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
