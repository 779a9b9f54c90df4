#pragma once
// One arrow of a spin edit: a speed button that repeats its click while it
// is held (the first repeat after RepeatDelay, then every RepeatInterval)
// and draws a small triangle pointing up or down in place of a glyph, in
// the skin's colours when the spin edit is skinned.

#include "ui/controls/SpeedButton.h"

class TBitmap;
class TSkBaseSpinEdit;
class TTimer;

class TSkTimerSpeedButton : public TSpeedButton {
    DECLARE_CLASS_INFO
public:
    static constexpr unsigned RepeatDelay = 400;
    static constexpr unsigned RepeatInterval = 100;

    TSkTimerSpeedButton(TComponent* owner, TSkBaseSpinEdit& edit, bool isUpButton);

    bool IsUpButton() const { return isUpButton_; }
    bool ShowFocusRect = false;
    bool AllowAutoRepeat = true;
    // Made on the first press, kept for the next ones.
    TTimer* AutoRepeatTimer() const { return timer_; }

    // The button as it looks now into `target` at `at`, over the spin
    // edit's cache behind it.
    void RenderTo(TBitmap& target, TPoint at);
    // Back to the normal look at once: the mouse moved on to the edit.
    void ShowResting();

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void RepeatTick(TObject* sender);
    // 0 normal, 1 hot, 2 pressed.
    int LookState() const;
    void DrawArrow(TCanvas& canvas, TPoint origin, TColor color) const;
    TColor SkinnedArrowColor(int state) const;

    TSkBaseSpinEdit& edit_;
    bool isUpButton_;
    bool held_ = false;
    TTimer* timer_ = nullptr;
};
