#pragma once
// The animated minimize and restore of a skinned form: a snapshot of the
// form shrinks toward the taskbar while it fades out, and grows back from
// there when the form is restored. The frames are shown on a layered cover
// window; the form itself stays invisible (alpha 0) under them.

#include "skin/core/timer/ThreadedTimer.h"

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TForm;
class TSkinProvider;

constexpr unsigned kMinimizeFrameMs = 15;

class TxMinTimer : public TxThreadedTimer {
public:
    explicit TxMinTimer(TSkinProvider& provider);
    ~TxMinTimer() override;

    // Takes the form's place and the target again, unless a frame between
    // both ends is showing; the steps come from the skin manager's time.
    void SetUp();
    // One frame; called by the timer.
    void Tick() override;

    TRect StartRect, TargetRect;
    double CurLeft = 0, CurTop = 0, CurRight = 0, CurBottom = 0;
    TPoint CenterFrom, CenterTo;
    double CentreStepX = 0, CentreStepY = 0, ShrinkStepX = 0, ShrinkStepY = 0;
    std::uint8_t SavedFormAlpha = 255, StartAlpha = 255, EndAlpha = 0, FrameAlpha = 255;
    double AlphaStep = 0;
    int StepTotal = 1;
    int TaskbarEdge = 0;
    bool Restoring = false;
    std::unique_ptr<TForm> FrameWindow;
    std::unique_ptr<TBitmap> FormSnapshot;
    std::unique_ptr<TBitmap> FrameCanvas;

private:
    // Where the flight starts: the form, or its frame when it has one.
    TRect FlightStart() const;
    void ShowFrame();
    void EndMinimize();
    void EndRestore();

    TSkinProvider& provider_;
    platform::HWND formWindow_ = nullptr;
};
