// module: skin_controls skin_forms skin_internal
// One step of a skinned speed button's cross-fade (100 x 30, caption, on a
// skinned 360 x 240 form): the button is told its step is ready and shows it.
#include "ClassicSkin.h"

#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/forms/Form.h"

#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFormWidth = 360, kFormHeight = 240;
constexpr int kButtonLeft = 20, kButtonTop = 20, kButtonWidth = 100, kButtonHeight = 30;

void Settle() {
    while (platform::testing::PumpMessages() > 0) {
    }
}

void BM_SpeedButtonFadeStep(benchmark::State& state) {
    {
        const platform::testing::VirtualClockScope clock;
        TSkinManager manager(nullptr);
        UseClassicSkin(manager);
        TForm form(nullptr);
        form.SetBounds(0, 0, kFormWidth, kFormHeight);
        new TSkinProvider(&form);
        auto* button = new TSkSpeedButton(&form);
        button->SetParent(&form);
        button->SetBounds(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
        button->SetCaption("Шаг");
        button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
        form.Show();
        Settle();
        // The fade starts and, with the clock held, stays at its first step.
        button->Perform(CM_MOUSEENTER, 0, 0);
        Settle();
        int pictures = 0;
        button->OnPaint = [&pictures](TObject*, TBitmap*) { ++pictures; };
        for (auto _ : state) {
            button->Perform(SkinCommandMsg, MakeSkinWParam(ScRedrawNow), 0);
            Settle();
        }
        // How many of the steps made the button's picture anew.
        state.counters["pictures_per_step"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
    }
    SetSkinMessageBoxFunction(nullptr);
}
BENCHMARK(BM_SpeedButtonFadeStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
