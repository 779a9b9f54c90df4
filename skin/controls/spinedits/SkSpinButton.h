#pragma once
// The arrow pair of a spin edit: a small window inside the edit's right edge
// holding the upper and the lower arrow, each taking half of its height.

#include "ui/forms/WinControl.h"

class TBitmap;
class TSkBaseSpinEdit;
class TSkTimerSpeedButton;

class TSkSpinButton : public TWinControl {
    DECLARE_CLASS_INFO
public:
    static constexpr int DefaultWidth = 18;
    // Narrower arrows would not hold the triangle.
    static constexpr int LeastWidth = 15;

    TSkSpinButton(TComponent* owner, TSkBaseSpinEdit& edit);

    TSkTimerSpeedButton* UpArrowButton() const { return up_; }
    TSkTimerSpeedButton* DownArrowButton() const { return down_; }
    TSkTimerSpeedButton* FocusedArrowButton() const { return focused_; }
    TSkBaseSpinEdit& OwnerEdit() const { return edit_; }
    // Takes the focus when an arrow is pressed: the spin edit, none once freed.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* value);
    // The arrow buttons' own glyphs.
    TBitmap* UpGlyph() const;
    void SetUpGlyph(const TBitmap* value);
    TBitmap* DownGlyph() const;
    void SetDownGlyph(const TBitmap* value);
    // The arrows are drawn, not taken from a bitmap, after a load, a skin
    // change and a change of the enabled state.
    void ClearGlyphs();

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSkTimerSpeedButton* MakeArrowButton(bool up);
    void LayoutArrowButtons();
    void ArrowMouseDown(TSkTimerSpeedButton& button, TMouseButton mouseButton);
    void FocusArrowButton(TSkTimerSpeedButton* button);
    // The arrows' background: the spin edit's cache under the pair.
    void AnswerBackground(TMessage& message) const;

    TSkBaseSpinEdit& edit_;
    TSkTimerSpeedButton* up_ = nullptr;
    TSkTimerSpeedButton* down_ = nullptr;
    TSkTimerSpeedButton* focused_ = nullptr;
    TWinControl* focusControl_ = nullptr;
};
