// module: skin_internal
// Packed skins made to cost: one section of 1.4 million values, one of
// 770 627 values naming one small picture, and a JPEG of a few hundred bytes
// whose header claims 8000 × 8000 pixels. Each is refused, the skin in use
// kept; a run is one refusal, with the peak resident memory the runs reached.
// A section of as many values as a section may hold whose header comes again
// up to the section limit loads: each repeat reads as the first, once.
#include "ClassicSkin.h"
#include "PeakResident.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/JpegClaimingSize.h"

#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kHostileOptionsHead = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\n";

std::string ManyPlainValues() {
    std::string options = kHostileOptionsHead;
    char line[24];
    for (int i = 0; i < 1400000; ++i) options.append(line, std::size_t(std::snprintf(line, sizeof line, "K%07d=1\n", i)));
    return options;
}

std::string ManyImageValues() {
    std::string options = kHostileOptionsHead;
    char line[32];
    for (int i = 0; i < 770627; ++i)
        options.append(line, std::size_t(std::snprintf(line, sizeof line, "G%06d=!P.BMP!1!0!2\n", i)));
    return options;
}

std::string RepeatedFullSection() {
    std::string options = std::string(kHostileOptionsHead) + "[A]\r\n";
    char line[24];
    for (int i = 0; i < kMostSkinSectionKeys; ++i)
        options.append(line, std::size_t(std::snprintf(line, sizeof line, "K%07d=1\n", i)));
    for (int s = 3; s < kMostSkinSections; ++s) options += "[A]\n";
    return options;
}

std::string SmallBitmapFile() {
    TBitmap bitmap(4, 4, TPixelFormat::pf24bit);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

void LoadHostileSkin(benchmark::State& state, const std::vector<TSkPackageEntry>& entries, bool refused = true) {
    TSkinManager manager(nullptr);
    UseClassicSkin(manager);
    constexpr const char* kHostileName = "Hostile";
    TSkStoredSkin& stored = manager.InternalSkins().Add();
    stored.Name = kHostileName;
    stored.SetData(WriteSkinPackage(entries));
    std::string shown;
    SetSkinMessageBoxFunction([&](const std::string& text, bool) { shown = text; });
    RestartPeakResident();
    const double before = StatusMiB("VmRSS");
    for (auto _ : state) {
        manager.SetSkinName(kHostileName);
        if (!refused) {
            if (manager.SkinName() != kHostileName) state.SkipWithError(("not loaded: " + shown).c_str());
            manager.SetSkinName(ClassicSkinName);
        } else if (manager.SkinName() != ClassicSkinName || shown.find("Скин слишком велик") == std::string::npos) {
            // Refused for its size, not for a fault of the fixture.
            state.SkipWithError(("not refused for its size: " + shown).c_str());
        }
    }
    SetSkinMessageBoxFunction(nullptr);
    state.counters["peak_growth_MiB"] = StatusMiB("VmHWM") - before;
}

void BM_RefuseSectionOfPlainValues(benchmark::State& state) {
    LoadHostileSkin(state, {{"Options.dat", ManyPlainValues()}});
}
BENCHMARK(BM_RefuseSectionOfPlainValues)->Unit(benchmark::kMillisecond);

void BM_RefuseSectionOfImageValues(benchmark::State& state) {
    LoadHostileSkin(state, {{"Options.dat", ManyImageValues()}, {"P.BMP", SmallBitmapFile()}});
}
BENCHMARK(BM_RefuseSectionOfImageValues)->Unit(benchmark::kMillisecond);

void BM_RefuseJpegClaimingGigapixels(benchmark::State& state) {
    LoadHostileSkin(state, {{"Options.dat", std::string(kHostileOptionsHead) + "PATTERN=BIG.JPG\r\n"},
                              {"BIG.JPG", JpegClaimingSize(8000, 8000)}});
}
BENCHMARK(BM_RefuseJpegClaimingGigapixels)->Unit(benchmark::kMillisecond);

// A run loads the skin and goes back to the classic one.
void BM_LoadSectionRepeatedToTheSectionLimit(benchmark::State& state) {
    LoadHostileSkin(state, {{"Options.dat", RepeatedFullSection()}}, false);
}
BENCHMARK(BM_LoadSectionRepeatedToTheSectionLimit)->Unit(benchmark::kMillisecond);

}  // namespace
