#include "skin/controls/checks/SkRadioButton.h"

#include "skin/controls/checks/SwitchProperties.h"

const TClassInfo& TSkRadioButton::StaticClass() {
    static const TClassInfo info = PublishSwitch(TPublished<TSkRadioButton>("TSkRadioButton", TRadioButton::StaticClass())).Build();
    return info;
}

void TSkRadioButton::Invalidate() {
    TSkSwitchControl::Invalidate();
    if (AutoSize()) SetWordWrap(false);
}
