#pragma once
// A panel that carries a control inside a tool bar: button face, with a
// dotted outline while it is being designed.

#include "ui/controls/Panels.h"

class TrpTBPanel : public TPanel {
    DECLARE_CLASS_INFO
public:
    explicit TrpTBPanel(TComponent* owner);
    // Inside a panel it lies along the panel's long side: on top when that
    // panel's parent stands left or right, else on the left.
    void SetParent(TWinControl* parent) override;

protected:
    void Paint() override;
};
