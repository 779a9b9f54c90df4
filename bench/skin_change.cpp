// module: viewer skin_classic
// The skin's cost to the user: the main window made and painted for the
// first time with the internal skin against the same window with the skin
// switched off, and a skin change over the open windows (the main window,
// chart settings, log files, line widths, firmware) there and back.
#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/forms/hook/FormHook.h"
#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/SkinLook.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

void SkinChangePump() {
    while (platform::testing::PumpMessages() > 0) {
    }
}

// The windows the program makes at start, in its order, and their end.
class SkinChangeProgram {
public:
    explicit SkinChangeProgram(const std::filesystem::path& folder) {
        platform::testing::UseHeadlessDisplay();
        // As the program's start: forms made from here on are skinned by the hook.
        static const bool skinning = (RegisterFormSkinning(), true);
        (void)skinning;
        Application->SetMessageBoxFunction([](const std::string&, const std::string&, unsigned) { return 1; });
        Form2 = new TForm2(nullptr);
        Form4 = new TForm4(nullptr);
        Form5 = new TForm5(nullptr);
        Form8 = new TForm8(nullptr);
        Form9 = new TForm9(nullptr);
        Form11 = new TForm11(nullptr);
        Form19 = new TForm19(nullptr);
        Form13 = new TForm13(nullptr);
        Form1 = new TForm1(nullptr);
        Form1->SettingsFolder = folder.string();
        Form14 = new TForm14(nullptr);
    }
    ~SkinChangeProgram() {
        delete Form1;
        for (TForm* form : std::vector<TForm*>{Form2, Form4, Form5, Form8, Form9, Form11, Form19, Form13, Form14})
            delete form;
        Form1 = nullptr, Form2 = nullptr, Form4 = nullptr, Form5 = nullptr, Form8 = nullptr, Form9 = nullptr;
        Form11 = nullptr, Form19 = nullptr, Form13 = nullptr, Form14 = nullptr;
        SkinChangePump();
        Application->SetMessageBoxFunction(nullptr);
    }
    SkinChangeProgram(const SkinChangeProgram&) = delete;
    SkinChangeProgram& operator=(const SkinChangeProgram&) = delete;
};

std::filesystem::path SkinChangeFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velzar-bench-skin-change";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (GraphiteLook().Name + ".skz"), std::ios::binary)
        << WriteSkinPackage(SkinEntries(GraphiteLook()));
    return folder;
}

void MainWindowFirstPaint(benchmark::State& state, bool skinned) {
    const std::filesystem::path folder = SkinChangeFolder();
    std::optional<SkinChangeProgram> program;
    for (auto _ : state) {
        program.emplace(folder);
        if (!skinned) Form1->skSkinManager1->SetActive(false);
        Form1->Show();
        SkinChangePump();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}

void BM_MainWindowFirstPaintSkinned(benchmark::State& state) { MainWindowFirstPaint(state, true); }
void BM_MainWindowFirstPaintUnskinned(benchmark::State& state) { MainWindowFirstPaint(state, false); }

void BM_SkinChangeOverOpenWindows(benchmark::State& state) {
    const std::filesystem::path folder = SkinChangeFolder();
    SkinChangeProgram program(folder);
    Form1->skSkinManager1->SetSkinDirectory(folder.string());
    for (TForm* form : std::vector<TForm*>{Form1, Form2, Form5, Form9, Form11}) form->Show();
    SkinChangePump();
    for (auto _ : state) {
        Form1->skSkinManager1->SetSkinName(GraphiteLook().Name);
        SkinChangePump();
        Form1->skSkinManager1->SetSkinName(ClassicSkinName);
        SkinChangePump();
    }
    // Two changes an iteration.
    state.SetItemsProcessed(2 * state.iterations());
}

}  // namespace

BENCHMARK(BM_MainWindowFirstPaintSkinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowFirstPaintUnskinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinChangeOverOpenWindows)->Unit(benchmark::kMillisecond);
