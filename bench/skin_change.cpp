// module: viewer skin_classic
// The skin's cost to the user: the main window made and painted for the
// first time with the internal skin against the same window with the skin
// switched off, and a skin change over the open windows (the main window,
// chart settings, log files, line widths, firmware) there and back.
#include "bench/PageFaults.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/HugePagesTesting.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/forms/hook/FormHook.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/StartupWindows.h"
#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/SkinLook.h"
#include "ui/forms/Application.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

void SkinChangePump() {
    while (platform::testing::PumpMessages() > 0) {
    }
}

// The windows the program makes at start, and their end.
class SkinChangeProgram {
public:
    explicit SkinChangeProgram(const std::filesystem::path& folder) {
        platform::testing::UseHeadlessDisplay();
        // As the program's start: forms made from here on are skinned by the hook.
        static const bool skinning = (RegisterFormSkinning(), true);
        (void)skinning;
        Application->SetMessageBoxFunction([](const std::string&, const std::string&, unsigned) { return 1; });
        MakeStartupWindows(folder);
    }
    ~SkinChangeProgram() {
        FreeStartupWindows();
        SkinChangePump();
        Application->SetMessageBoxFunction(nullptr);
    }
    SkinChangeProgram(const SkinChangeProgram&) = delete;
    SkinChangeProgram& operator=(const SkinChangeProgram&) = delete;
};

// The second skin in a folder of this process's own: two runs at once
// sharing one rewrote the skin while the other loaded it, and the failed
// load's message box waited for a click that never came.
struct SkinChangeFolder : TempFolder {
    SkinChangeFolder() { Write(GraphiteLook().Name + ".skz", WriteSkinPackage(SkinEntries(GraphiteLook()))); }
};

void MainWindowFirstPaint(benchmark::State& state, bool skinned) {
    const SkinChangeFolder skins;
    const std::filesystem::path& folder = skins.Path();
    std::optional<SkinChangeProgram> program;
    std::int64_t faults = 0;
    for (auto _ : state) {
        const std::int64_t faultsBefore = PageFaultsSoFar();
        program.emplace(folder);
        if (!skinned) Form1->skSkinManager1->SetActive(false);
        Form1->Show();
        SkinChangePump();
        faults += PageFaultsSoFar() - faultsBefore;
        state.PauseTiming();
        program.reset();
        // A real first paint starts from fresh memory: what the windows
        // freed goes back to the system rather than serving the next ones.
        platform::testing::UnmapSpareHugePageBlocks();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// Each made and first painted from fresh memory, as at the program's start.
void BM_MainWindowFirstPaintSkinned(benchmark::State& state) { MainWindowFirstPaint(state, true); }
void BM_MainWindowFirstPaintUnskinned(benchmark::State& state) { MainWindowFirstPaint(state, false); }

void SkinChangeOverOpenWindows(benchmark::State& state) {
    const SkinChangeFolder skins;
    const std::filesystem::path& folder = skins.Path();
    SkinChangeProgram program(folder);
    Form1->skSkinManager1->SetSkinDirectory(folder.string());
    MakeDeviceWindows();
    for (TForm* form : std::vector<TForm*>{Form1, Form2, Form5, Form9, Form11}) form->Show();
    SkinChangePump();
    const std::int64_t faultsBefore = PageFaultsSoFar();
    for (auto _ : state) {
        Form1->skSkinManager1->SetSkinName(GraphiteLook().Name);
        SkinChangePump();
        Form1->skSkinManager1->SetSkinName(ClassicSkinName);
        SkinChangePump();
    }
    // Two changes an iteration.
    state.SetItemsProcessed(2 * state.iterations());
    // Memory given back between changes comes back as fresh pages, each a fault.
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(PageFaultsSoFar() - faultsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

// As the user sees it: each visible window fades into the new skin, about 100 ms
// of steps 12 ms apart, one window after the other.
void BM_SkinChangeOverOpenWindows(benchmark::State& state) { SkinChangeOverOpenWindows(state); }

// The work alone: the fade's steps are drawn without the pauses between them.
void BM_SkinChangeOverOpenWindowsNoFadePauses(benchmark::State& state) {
    const TAnimationPause old = SetAnimationPause([](unsigned) {});
    SkinChangeOverOpenWindows(state);
    SetAnimationPause(old);
}

}  // namespace

BENCHMARK(BM_MainWindowFirstPaintSkinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowFirstPaintUnskinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinChangeOverOpenWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinChangeOverOpenWindowsNoFadePauses)->Unit(benchmark::kMillisecond);
