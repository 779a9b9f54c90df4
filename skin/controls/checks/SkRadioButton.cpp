/*
 * Gives the radio button its class information, drops word wrap when auto-sized, and lets
 * CanCheckByClick refuse a mouse click, which UserClick recognises by the flag WndProc holds
 * during a release.
 */
#include "skin/controls/checks/SkRadioButton.h"

#include "skin/controls/checks/SwitchProperties.h"

#include "ui/core/ScopeGuards.h"

const TClassInfo& TSkRadioButton::StaticClass() {
    static const TClassInfo info = PublishSwitch(TPublished<TSkRadioButton>("TSkRadioButton", TRadioButton::StaticClass())).Build();
    return info;
}

void TSkRadioButton::Invalidate() {
    TSkSwitchControl::Invalidate();
    // Clearing the wrap calls Invalidate again; that second pass finds it already false and ends.
    if (AutoSize()) SetWordWrap(false);
}

void TSkRadioButton::WndProc(TMessage& m) {
    if (m.Msg != platform::WM_LBUTTONUP) {
        TSkSwitchControl::WndProc(m);
        return;
    }
    releasing_ = true;
    ScopeExit released([this] { releasing_ = false; });
    TSkSwitchControl::WndProc(m);
}

void TSkRadioButton::UserClick() {
    if (releasing_ && SkinData()->HasSkin() && !CanCheckByClick()) return;
    TSkSwitchControl::UserClick();
}
