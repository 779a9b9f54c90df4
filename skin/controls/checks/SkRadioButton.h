#pragma once
// The skinned radio button: the platform radio button painted from a cache
// of its section ("CHECKBOX" unless named) with the skin's radio image;
// checking one unchecks the other radio buttons of its parent in their
// order, each telling its own OnValueChanged.

#include "skin/controls/checks/SkSwitchControl.h"

class TSkRadioButton : public TSkSwitchControl<TRadioButton> {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 33;
    explicit TSkRadioButton(TComponent* owner) : TSkSwitchControl(owner, Kind) {}
    // An auto-sized radio button never wraps.
    void Invalidate() override;
    // Whether a release of the mouse checks the skinned button (Space always does).
    virtual bool CanCheckByClick() const { return true; }
    void WndProc(TMessage& message) override;

protected:
    void UserClick() override;

private:
    // A release of the left button is being handled.
    bool releasing_ = false;
};
