#pragma once
// The skinned check box: the platform check box (two or three states, its
// events and BN_CLICKED) painted from a cache of its section ("CHECKBOX")
// with the skin's check image for its state; ReadOnly keeps the user's
// mouse and Space from it while code still sets it.

#include "skin/controls/checks/SkSwitchControl.h"

class TSkCheckBox : public TSkSwitchControl<TCheckBox> {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 32;
    explicit TSkCheckBox(TComponent* owner) : TSkSwitchControl(owner, Kind) {}
};
