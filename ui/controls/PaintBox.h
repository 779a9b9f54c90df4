#pragma once
// The paint box: a graphic control with nothing of its own to show; its
// OnPaint handler draws on its canvas whenever it is painted.

#include "ui/core/Events.h"
#include "ui/forms/CustomControl.h"

class TPaintBox : public TGraphicControl {
    DECLARE_CLASS_INFO
public:
    explicit TPaintBox(TComponent* owner);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
