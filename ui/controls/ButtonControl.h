#pragma once
// What push buttons, check boxes and radio buttons share: a caption drawn
// with its accelerator (Alt and the marked letter clicks), a click by the
// mouse that counts only when pressed and released inside, and by the space
// bar, told to the parent window as BN_CLICKED; the button messages
// (BM_GETSTATE, BM_SETSTATE, BM_GETCHECK, BM_SETCHECK, BM_GETIMAGE,
// BM_SETIMAGE, BM_CLICK) that code wrapping the window reads and sends.

#include "ui/controls/CheckState.h"
#include "ui/forms/CustomControl.h"

class TButtonControl : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TButtonControl(TComponent* owner);
    // Held down by the mouse (and still inside) or by the space bar, or
    // shown pushed by BM_SETSTATE.
    bool Pushed() const { return tracker_.Pushed() || spaceHeld_ || highlighted_; }
    // The mouse is over it.
    bool Hot() const { return hot_; }
    // A press of the space bar ends without its click (the pointer left a
    // skinned switch); the mouse's press needs no such call, as leaving
    // already keeps its release from clicking.
    void CancelSpacePress();

    void Dispatch(TMessage& message) override;

protected:
    // The user's click: a button clicks, a check box toggles.
    virtual void UserClick() { Click(); }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoKeyUp(platform::WORD& key, TShiftState shift) override;
    // The caption in `r` with DrawText flags (accelerator underlined).
    void DrawCaption(const TRect& r, unsigned flags);
    // BM_GETCHECK's answer (BST_*); buttons are never checked.
    virtual platform::LRESULT CheckValue() const;
    // BM_SETCHECK: the mark changes and nothing else runs.
    virtual void SetCheckValue(platform::WPARAM) {}
    // WM_COMMAND with BN_CLICKED to the parent window, when there is one.
    void NotifyClicked();

private:
    void ButtonMessage(TMessage& m);

    TClickTracker tracker_;
    bool spaceHeld_ = false;
    bool highlighted_ = false;
    bool hot_ = false;
    platform::HANDLE bitmapImage_ = nullptr;
    platform::HANDLE iconImage_ = nullptr;
};
