// module: skin_forms skin_internal
// A memo of 10,000 lines on a skinned form, its vertical bar skinned by the
// scrolling wrapper (argument 0) or by the edit wrapper, which also paints
// the skinned frame (argument 1), scrolled by dragging the slider: each step is one mouse
// move of the held slider (the bar painted pressed at its new place, the
// memo told SB_THUMBTRACK and scrolled) and the paints that follow it.
#include "ClassicSkin.h"

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/controls/CustomEdit.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 10000;
// Steps go down and back up along this many pixels of the track.
constexpr int kStroke = 120;

void Settle() {
    while (platform::testing::PumpMessages() > 0) {
    }
}

void BM_MemoThumbDragStep(benchmark::State& state) {
    {
        TSkinManager manager(nullptr);
        UseClassicSkin(manager);
        TForm form(nullptr);
        form.SetBounds(0, 0, 500, 400);
        new TSkinProvider(&form);
        auto* memo = new TMemo(&form);
        memo->SetBounds(10, 10, 300, 300);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        memo->SetParent(&form);
        std::string text;
        for (int line = 0; line < kLines; ++line) text += "Строка журнала полёта " + std::to_string(line) + "\r\n";
        memo->SetText(text);
        form.Show();
        Settle();
        TSkCommonData data(memo, true);
        data.SetSkinSection("EDIT");
        std::unique_ptr<TxScrollWnd> wrapper;
        if (state.range(0) == 0) {
            UpdateScrollWnd(data, wrapper);
        } else {
            std::unique_ptr<TxEditWnd> edit;
            UpdateEditWnd(data, edit);
            wrapper = std::move(edit);
        }
        Settle();
        const TRect bar = wrapper->VertBarRect();
        int size = 0, start = 0;
        CalcSlider(*wrapper->VertBar, bar, size, start);
        const int x = (bar.Left + bar.Right) / 2, grab = start + size / 2;
        platform::testing::MoveMouse(x, grab);
        platform::testing::PressMouse(0);
        Settle();
        int offset = 0, direction = 1;
        for (auto _ : state) {
            offset += direction;
            if (offset == kStroke || offset == 0) direction = -direction;
            platform::testing::MoveMouse(x, grab + offset);
            Settle();
        }
        platform::testing::ReleaseMouse(0);
        Settle();
        benchmark::DoNotOptimize(platform::GetScrollPos(memo->Handle(), platform::SB_VERT));
    }
    SetSkinMessageBoxFunction(nullptr);
}

BENCHMARK(BM_MemoThumbDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
