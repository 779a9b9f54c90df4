// velzar-animshot: a form skinned by its provider over the internal skin,
// with a few controls, shown with the show animation, hidden with the hide
// animation, shown again and minimized with the minimize flight, so that
// frames of each can be captured from the display. The show animation
// stops at some of its passes; the hide and minimize animations run on the
// window system's virtual clock. At each captured frame the program writes
// "frame NAME" and waits for a line on its input before it goes on.

#include "skin/controls/buttons/SkButton.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/internal/InternalSkin.h"

#include "ui/controls/Panels.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"

#include "platform/display/Display.h"
#include "platform/system/Clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr std::uint16_t kShowMs = 240, kHideMs = 240, kMinimizeMs = 300;
// The passes and steps captured: early, middle and late in each animation.
const std::set<int> kShowPasses{3, 10, 17};
const std::set<int> kHideSteps{3, 10, 16};
const std::set<int> kMinimizeFrames{3, 9, 15};

constexpr int kSettlePumps = 5;
constexpr std::chrono::milliseconds kSettlePause{20};

void ShowPending() {
    Application->ProcessMessages();
    platform::PumpDisplay();
}

// False when the input has ended: the program stops.
bool Captured(const std::string& name) {
    // A window just made is mapped by the server a moment later.
    for (int i = 0; i < kSettlePumps; ++i) {
        platform::PumpDisplay();
        std::this_thread::sleep_for(kSettlePause);
    }
    std::cout << "frame " << name << std::endl;
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line));
}

void BuildControls(TForm& form) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(16, 16, 388, 84);
    panel->SetCaption("Журнал полёта: 12 событий");
    auto* button = new TSkButton(&form);
    button->SetParent(&form);
    button->SetBounds(16, 116, 180, 36);
    button->SetCaption("Прочитать журнал");
    auto* second = new TSkButton(&form);
    second->SetParent(&form);
    second->SetBounds(224, 116, 180, 36);
    second->SetCaption("Закрыть");
}

}  // namespace

int main() {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-animshot: no display to show the window on\n");
        return EXIT_FAILURE;
    }
    platform::testing::UseVirtualClock(true);
    TSkinManager manager(nullptr);
    AddClassicInternalSkin(manager);
    TxAnimEffects& effects = manager.AnimEffects();
    effects.FormShow()->Time = kShowMs;
    effects.FormShow()->Mode = TxAnimType::atAero;
    effects.FormHide()->Time = kHideMs;
    effects.FormHide()->Mode = TxAnimType::atAero;
    effects.Minimizing()->Active = true;
    effects.Minimizing()->Time = kMinimizeMs;
    manager.SetSkinName(ClassicSkinName);

    TForm form(nullptr);
    form.SetCaption("Анимации окна");
    form.SetBounds(120, 80, 420, 200);
    new TSkinProvider(&form);
    BuildControls(form);

    bool going = true;
    int pass = 0;
    const TAnimationPause stepped = [&](unsigned) {
        ++pass;
        platform::PumpDisplay();
        if (going && kShowPasses.contains(pass)) going = Captured("show-" + std::to_string(pass));
    };
    TAnimationPause previous = SetAnimationPause(stepped);
    form.Show();
    ShowPending();
    SetAnimationPause([](unsigned) {});
    if (!going || !Captured("shown")) return EXIT_SUCCESS;

    form.Hide();
    for (int step = 1; HideTimer().Animating(); ++step) {
        platform::testing::AdvanceClock(kAnimationStepMs);
        ShowPending();
        if (kHideSteps.contains(step) && !Captured("hide-" + std::to_string(step))) return EXIT_SUCCESS;
    }

    form.Show();
    ShowPending();
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    ShowPending();
    TSkinProvider* provider = ProviderOf(&form);
    for (int frame = 1; provider->ShowAnimating; ++frame) {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        ShowPending();
        if (kMinimizeFrames.contains(frame) && !Captured("minimize-" + std::to_string(frame))) return EXIT_SUCCESS;
    }
    SetAnimationPause(std::move(previous));
    return EXIT_SUCCESS;
}
