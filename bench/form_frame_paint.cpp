// module: skin_forms skin_internal
// A skinned main window (1200 x 700, sizeable, with the internal skin)
// paints its whole frame into its window DC: from a cold cache the form
// image is rebuilt first (section, border mask, title, caption, buttons),
// from a warm cache the frame is only copied out of the image, and from a
// settled one out of the frame's bands the image was cut to at rest.
#include "ClassicSkin.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/Painting.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kWidth = 1200, kHeight = 700;

enum class TCache { Cold, Warm, Settled };

void PaintFrame(benchmark::State& state, TCache cache) {
    {
        const platform::testing::VirtualClockScope clock;
        TSkinManager manager(nullptr);
        UseClassicSkin(manager);
        TForm form(nullptr);
        form.SetBounds(0, 0, kWidth, kHeight);
        form.SetCaption("Велзар — полёт 12");
        auto* provider = new TSkinProvider(&form);
        form.Show();
        while (platform::testing::PumpMessages() > 0) {
        }
        if (cache == TCache::Settled) {
            platform::testing::AdvanceClock(TSkinProvider::kImageSettleMs);
            while (platform::testing::PumpMessages() > 0) {
            }
            if (!provider->FormImageCut()) state.SkipWithError("the image was not cut to its bands");
        }
        const platform::HDC dc = platform::GetWindowDC(form.Handle());
        for (auto _ : state) {
            if (cache == TCache::Cold) provider->SkinData().BgDirty = true;
            provider->PaintFormFrame(dc);
        }
        platform::ReleaseDC(form.Handle(), dc);
        benchmark::DoNotOptimize(provider->SkinData().CacheBitmap.get());
    }
    SetSkinMessageBoxFunction(nullptr);
}

void BM_FormFrameColdCache(benchmark::State& state) { PaintFrame(state, TCache::Cold); }
void BM_FormFrameWarmCache(benchmark::State& state) { PaintFrame(state, TCache::Warm); }
void BM_FormFrameSettledCache(benchmark::State& state) { PaintFrame(state, TCache::Settled); }

BENCHMARK(BM_FormFrameColdCache)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FormFrameWarmCache)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FormFrameSettledCache)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
