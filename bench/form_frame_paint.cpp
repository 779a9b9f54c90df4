// module: skin_forms skin_internal
// A skinned main window (1200 x 700, sizeable, with the internal skin)
// paints its whole frame into its window DC: from a cold cache the form
// image is rebuilt first (section, border mask, title, caption, buttons),
// from a warm cache the frame is only copied out of the image.
#include "ClassicSkin.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Painting.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kWidth = 1200, kHeight = 700;

void PaintFrame(benchmark::State& state, bool cold) {
    {
        TSkinManager manager(nullptr);
        UseClassicSkin(manager);
        TForm form(nullptr);
        form.SetBounds(0, 0, kWidth, kHeight);
        form.SetCaption("Велзар — полёт 12");
        auto* provider = new TSkinProvider(&form);
        form.Show();
        while (platform::testing::PumpMessages() > 0) {
        }
        const platform::HDC dc = platform::GetWindowDC(form.Handle());
        for (auto _ : state) {
            if (cold) provider->SkinData().BgDirty = true;
            provider->PaintFormFrame(dc);
        }
        platform::ReleaseDC(form.Handle(), dc);
        benchmark::DoNotOptimize(provider->SkinData().CacheBitmap.get());
    }
    SetSkinMessageBoxFunction(nullptr);
}

void BM_FormFrameColdCache(benchmark::State& state) { PaintFrame(state, true); }
void BM_FormFrameWarmCache(benchmark::State& state) { PaintFrame(state, false); }

BENCHMARK(BM_FormFrameColdCache)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FormFrameWarmCache)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
