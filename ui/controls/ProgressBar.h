#pragma once
// The progress bar: Position within Min..Max drawn as blocks (or one smooth
// bar), across or upwards. Its window answers the PBM_* messages; once the
// window exists, a new Position goes to it as PBM_SETPOS, so a worker thread
// setting it reaches the bar on the GUI thread.

#include "ui/controls/UpDownStepper.h"
#include "ui/forms/CustomControl.h"

enum class TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return range_.Min(); }
    void SetMin(int value);
    int Max() const { return range_.Max(); }
    void SetMax(int value);
    int Position() const { return range_.Position(); }
    void SetPosition(int value);
    void StepBy(int delta);
    void StepIt();
    int Step = 10;
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value);
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation value);
    // The filled part in client coordinates.
    TRect FilledRect() const;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    // Sent to the window when there is one, else done at once; answers the message's result.
    platform::LRESULT SendToWindow(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
    // Moves the position on the GUI thread; the previous position.
    int ApplyPosition(int value);
    int ApplyRange(int min, int max);

    TPositionRange range_;
    bool smooth_ = false;
    TProgressBarOrientation orientation_ = TProgressBarOrientation::pbHorizontal;
};
