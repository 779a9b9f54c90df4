#pragma once
// A skinned form turns translucent while it is dragged by its title: the
// timer lowers the form's alpha step by step to the blend value.

#include "skin/core/timer/ThreadedTimer.h"

#include "platform/window/WindowMessages.h"

#include <cstdint>
#include <functional>

constexpr unsigned kMoveBlendStepMs = 12;

class TxMoveTimer : public TxThreadedTimer {
public:
    // `time` is how long the fade to `blendValue` takes; below 13 ms it is one jump.
    TxMoveTimer(platform::HWND formWindow, std::uint8_t blendValue, unsigned time);

    void Tick() override;
    // The next alpha, down by one step until the blend value.
    void StepAlpha();

    std::uint8_t BlendValue;
    std::uint8_t MoveAlpha = 255;
    std::uint8_t AlphaStep;
    // Shows the form at an alpha elsewhere (a border window's picture); none:
    // the form's own window takes the alpha.
    std::function<void(std::uint8_t alpha)> ShowAlpha;

private:
    platform::HWND formWindow_;
};
