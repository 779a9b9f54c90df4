// velzar-fadeshot: the program's skinned push button, on a form skinned by
// its provider over the internal skin, fades from its normal look to its
// hot one as the pointer enters it, one fade step at a time, so that the
// steps can be captured from the display. The window system's virtual clock
// drives the fade timer; after steps 1, 3 and 5 the program writes "step N"
// and waits for a line on its input before it goes on.
// With the argument "title" the form's close button glows instead: the
// program writes "close X Y", the screen point of the button, and waits for
// a line while the pointer is brought there; then it writes "step N" at some
// steps of the glow's fade in, "leave X Y" (a point of the client area) and
// "step N" at some steps of its fade out. "title --borders" gives the form
// extended borders (the title is drawn on the border window); "title
// --stretched" also writes "stretch X Y", a point of the bottom border, and
// waits until a double click there has stretched the form: its buttons are
// then painted straight on, without fades.

#include "skin/internal/InternalSkin.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/services/BorderWindow.h"
#include "skin/forms/states/FormFlags.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/system/Clock.h"
#include "platform/window/Placement.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <thread>

namespace {

// The steps shown: the first, the middle and the last of the five.
const std::set<int> kShownSteps{1, 3, 5};
constexpr int kFadeSteps = 5;

// The glow's steps shown while it fades in (alpha 25 at the first) and out.
const std::set<int> kShownGlowInSteps{1, 4, 7, 10};
const std::set<int> kShownGlowOutSteps{3, 6};
constexpr int kGlowSteps = TxSBAnimation::kHotSteps;
// How long the pointer brought by hand may take to reach the program.
constexpr int kPointerWaits = 200;
constexpr std::chrono::milliseconds kPointerWait{10};

void ShowPending() {
    Application->ProcessMessages();
    platform::PumpDisplay();
}

// False when the input has ended: the program stops.
bool Shown(const std::string& what) {
    std::cout << what << std::endl;
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line));
}

// Pumps until the close button reaches `state`; false when it never does.
bool AwaitButtonState(const TitleButtonData& button, int state) {
    for (int i = 0; i < kPointerWaits && button.State != state; ++i) {
        ShowPending();
        std::this_thread::sleep_for(kPointerWait);
    }
    return button.State == state;
}

// Pumps until a double click on the bottom border has stretched the form.
bool AwaitStretch(const TSkinProvider& provider) {
    for (int i = 0; i < kPointerWaits && !(provider.FormFlags & form_flags::kStretchedVertically); ++i) {
        ShowPending();
        std::this_thread::sleep_for(kPointerWait);
    }
    return (provider.FormFlags & form_flags::kStretchedVertically) != 0;
}

int TitleButtonFade(TForm& form, bool stretched) {
    form.SetCaption("Свечение кнопки заголовка");
    form.Show();
    ShowPending();
    TSkinProvider& provider = *ProviderOf(&form);
    if (stretched && provider.BorderWindow() && provider.BorderWindow()->LayeredWindow()) {
        platform::RECT frame{};
        platform::GetWindowRect(provider.BorderWindow()->LayeredWindow(), &frame);
        const TPoint bottom{(frame.left + frame.right) / 2, frame.bottom - provider.ShadowSize().Bottom - 1};
        if (!Shown("stretch " + std::to_string(bottom.X) + " " + std::to_string(bottom.Y))) return EXIT_SUCCESS;
        if (!AwaitStretch(provider)) {
            std::fprintf(stderr, "velzar-fadeshot: the double click never stretched the form\n");
            return EXIT_FAILURE;
        }
    }
    const TitleButtonData& close = provider.CloseButton;
    const TPoint origin = provider.FormOrigin();
    const TPoint centre{origin.X + (close.Rect.Left + close.Rect.Right) / 2,
                        origin.Y + (close.Rect.Top + close.Rect.Bottom) / 2};
    if (!Shown("close " + std::to_string(centre.X) + " " + std::to_string(centre.Y))) return EXIT_SUCCESS;
    if (!AwaitButtonState(close, kStateHot)) {
        std::fprintf(stderr, "velzar-fadeshot: the pointer never came over the close button\n");
        return EXIT_FAILURE;
    }
    for (int step = 1; step <= kGlowSteps; ++step) {
        // A glow window is shown clear a step ahead of the first step.
        const bool clear = close.Animation && close.Animation->ShownAlpha() == 0;
        if (step > 1 || clear) platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
        ShowPending();
        if (kShownGlowInSteps.contains(step) && !Shown("step " + std::to_string(step))) return EXIT_SUCCESS;
    }
    const TPoint inside{origin.X + form.Width() / 2, origin.Y + form.Height() / 2};
    if (!Shown("leave " + std::to_string(inside.X) + " " + std::to_string(inside.Y))) return EXIT_SUCCESS;
    if (!AwaitButtonState(close, kStateNormal)) {
        std::fprintf(stderr, "velzar-fadeshot: the pointer never left the close button\n");
        return EXIT_FAILURE;
    }
    for (int step = 1; step <= kGlowSteps; ++step) {
        platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
        ShowPending();
        if (kShownGlowOutSteps.contains(step) && !Shown("step " + std::to_string(kGlowSteps + step)))
            return EXIT_SUCCESS;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-fadeshot: no display to show the window on\n");
        return EXIT_FAILURE;
    }
    platform::testing::UseVirtualClock(true);
    const bool title = argc > 1 && std::strcmp(argv[1], "title") == 0;
    const bool stretched = title && argc > 2 && std::strcmp(argv[2], "--stretched") == 0;
    const bool borders = stretched || (title && argc > 2 && std::strcmp(argv[2], "--borders") == 0);
    if (borders) LoadDefaultShadows();
    const ScopeExit shadowsFreed([borders] {
        if (borders) FreeDefaultShadows();
    });
    TSkinManager manager(nullptr);
    if (borders) {
        RegisterBorderWindows();
        manager.DefaultShadows = LibraryDefaultShadows();
        manager.SetExtendedBorders(true);
    }
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);
    TForm form(nullptr);
    form.SetCaption("Переход к виду под указателем");
    form.SetBounds(40, 40, 320, 140);
    new TSkinProvider(&form);
    if (title) return TitleButtonFade(form, stretched);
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
