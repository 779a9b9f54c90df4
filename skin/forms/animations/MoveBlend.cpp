/*
 * Works out the fade's step once, in the constructor, then lowers the alpha on timer ticks. The
 * timer is made disabled, so nothing fades until its user enables it. A tick shows the current
 * alpha before lowering it, so the first value shown is 255.
 */
#include "skin/forms/animations/MoveBlend.h"

#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kOneJumpBelowMs = 13;

// A blend value of 155 over 120 ms leaves a range of 100 for ten 12 ms ticks, so 10 a tick.
std::uint8_t MoveBlendStep(std::uint8_t blendValue, unsigned time) {
    const int range = 255 - blendValue;
    if (time < kOneJumpBelowMs) return static_cast<std::uint8_t>(range);
    return static_cast<std::uint8_t>(std::lround(range / (time / static_cast<double>(kMoveBlendStepMs))));
}

}  // namespace

TxMoveTimer::TxMoveTimer(platform::HWND formWindow, std::uint8_t blendValue, unsigned time)
    : TxThreadedTimer(nullptr, true),
      BlendValue(blendValue),
      AlphaStep(MoveBlendStep(blendValue, time)),
      formWindow_(formWindow) {
    SetEnabled(false);
    SetInterval(kMoveBlendStepMs);
}

void TxMoveTimer::Tick() {
    if (ShowAlpha) {
        ShowAlpha(MoveAlpha);
        StepAlpha();
        return;
    }
    if (!platform::IsWindow(formWindow_)) return;
    const auto style = platform::GetWindowLong(formWindow_, platform::GWL_EXSTYLE);
    // Layered attributes work only on a window that has this style.
    if (!(style & static_cast<platform::LONG>(platform::WS_EX_LAYERED)))
        platform::SetWindowLong(formWindow_, platform::GWL_EXSTYLE,
                                style | static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    platform::SetLayeredWindowAttributes(formWindow_, 0, MoveAlpha, platform::LWA_ALPHA);
    StepAlpha();
}

void TxMoveTimer::StepAlpha() {
    // The subtraction is done in int, so a step larger than the alpha ends at 0 instead of
    // wrapping round.
    if (MoveAlpha > BlendValue) MoveAlpha = static_cast<std::uint8_t>(std::max(0, MoveAlpha - AlphaStep));
}
