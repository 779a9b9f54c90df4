#pragma once
// Frames: a reusable scrolling panel of controls placed on forms.

#include "ui/controls/ScrollBox.h"

class TCustomFrame : public TScrollingWinControl {
    DECLARE_CLASS_INFO
public:
    using TScrollingWinControl::TScrollingWinControl;
};

class TFrame : public TCustomFrame {
    DECLARE_CLASS_INFO
public:
    using TCustomFrame::TCustomFrame;
};
