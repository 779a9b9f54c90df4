// velzar-fadeshot: the program's skinned push button, on a form skinned by
// its provider over the internal skin, fades from its normal look to its
// hot one as the pointer enters it, one fade step at a time, so that the
// steps can be captured from the display. The window system's virtual clock
// drives the fade timer; after steps 1, 3 and 5 the program writes "step N"
// and waits for a line on its input before it goes on.

#include "skin/internal/InternalSkin.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/provider/SkinProvider.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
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
    new TSkinProvider(&form);
    auto* button = new TSkButton(&form);
    button->SetParent(&form);
    button->SetBounds(40, 30, 220, 48);
    button->SetCaption("Записать в устройство");
    // Without the focus the button is hot only under the pointer.
    button->SetTabStop(false);
    button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    form.Show();
    ShowPending();

    button->Perform(CM_MOUSEENTER, 0, 0);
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
