// velzar-fadeshot: a skinned button of the internal skin fades from its
// normal look to its hot one as the pointer enters it, one fade step at a
// time, so that the steps can be captured from the display. The window
// system's virtual clock drives the fade timer; after steps 1, 3 and 5 the
// program writes "step N" and waits for a line on its input before it goes on.

#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/InternalSkin.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/forms/Application.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/display/Display.h"
#include "platform/gdi/Blits.h"
#include "platform/system/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>

namespace {

// The steps shown: the first, the middle and the last of the five.
const std::set<int> kShownSteps{1, 3, 5};
constexpr int kFadeSteps = 5;

class TFadingButton : public TCustomControl {
public:
    explicit TFadingButton(TComponent* owner) : TCustomControl(owner), data_(this, true) { SetTabStop(false); }
    ~TFadingButton() override { StopFadeTimer(fade_); }

    void Skin(TSkinManager& manager) {
        data_.SetSkinManager(&manager);
        data_.SetSkinSection("BUTTON");
        data_.ResolveIndexes();
    }
    // The pointer enters the button: its look fades to the hot one.
    void PointerEnters() {
        data_.MouseInside = true;
        ChangeStateWithFade(fade_, data_, false, 1,
                            AnimEventAllowed(TxAnimatEvent::aeMouseEnter, {TxAnimatEvent::aeGlobalDef}, nullptr));
    }

protected:
    void Paint() override {
        if (data_.BgDirty) PaintCache();
        platform::BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), data_.CacheBitmap->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg) switch (SkinCommandOf(message.WParam)) {
                case ScRebuildFrame: PaintCache(); return;
                case ScShowFadeFrame: message.Result = 0; return;  // the fade timer draws the step
                case ScStopFading: StopFadeTimer(fade_); return;
                default: break;
            }
        TCustomControl::WndProc(message);
    }

private:
    void PaintCache() {
        data_.SizeCacheBitmap();
        TBitmap& cache = *data_.CacheBitmap;
        const int state = data_.InHotState() ? 1 : 0;
        PaintSkinOverParent(data_, Parent(), true, cache, TPoint{0, 0}, TRect(0, 0, Width(), Height()), state);
        cache.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
        cache.Canvas()->TextOut(Width() / 2 - 40, Height() / 2 - 8, state ? "Под указателем" : "Обычный вид");
        data_.BgDirty = false;
    }

    TSkCommonData data_;
    TSkFadeTimer* fade_ = nullptr;
};

void ShowPending() {
    Application->ProcessMessages();
    platform::PumpDisplay();
}

}  // namespace

int main() {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-fadeshot: no display to show the window on\n");
        return EXIT_FAILURE;
    }
    platform::testing::UseVirtualClock(true);
    TSkinManager manager(nullptr);
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);
    TForm form(nullptr);
    form.SetCaption("Переход к виду под указателем");
    form.SetBounds(40, 40, 320, 140);
    auto* button = new TFadingButton(&form);
    button->SetParent(&form);
    button->SetBounds(40, 30, 220, 48);
    button->Skin(manager);
    form.Show();
    ShowPending();

    button->PointerEnters();
    for (int step = 1; step <= kFadeSteps; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        ShowPending();
        if (!kShownSteps.contains(step)) continue;
        std::cout << "step " << step << std::endl;
        std::string line;
        if (!std::getline(std::cin, line)) break;
    }
    return EXIT_SUCCESS;
}
