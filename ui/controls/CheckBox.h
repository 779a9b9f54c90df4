#pragma once
// Check boxes (two or three states) and radio buttons (one checked among
// the radio buttons of the same parent). Setting the state from code runs
// OnClick as a user's click does; setting the same state runs nothing.
// BM_SETCHECK only changes the mark; a user's click is also told to the
// parent window as BN_CLICKED.

#include "ui/controls/ButtonControl.h"
#include "ui/controls/TextAlignment.h"

class TCustomCheckBox : public TButtonControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomCheckBox(TComponent* owner);

    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    bool AllowGrayed = false;
    // The user cannot change it (mouse and space do nothing).
    bool ReadOnly = false;
    // Asked wherever the user's input meets the flag.
    virtual bool IsReadOnly() const { return ReadOnly; }
    // taRightJustify: the box left of the caption.
    TAlignment Alignment = TAlignment::taRightJustify;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void UserClick() override;
    void Paint() override;
    platform::LRESULT CheckValue() const override;
    void SetCheckValue(platform::WPARAM value) override;
    // The box: a square for a check box, a circle for a radio button.
    virtual void PaintMark(const TRect& box);
    // After every change of the state, whoever made it (code, user, BM_SETCHECK).
    virtual void StateChanged() {}

private:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    DECLARE_CLASS_INFO
public:
    using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TCustomCheckBox {
    DECLARE_CLASS_INFO
public:
    explicit TRadioButton(TComponent* owner);
    // Checking one unchecks the other radio buttons of its parent; only
    // being checked runs OnClick.
    void SetChecked(bool value);
    bool Checked() const { return TCustomCheckBox::Checked(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void UserClick() override;
    void PaintMark(const TRect& box) override;
    // A radio button is never grayed: a value other than 0 or 1 changes nothing.
    void SetCheckValue(platform::WPARAM value) override;

private:
    void UncheckSiblings();
};
