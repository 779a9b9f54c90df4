// A control's use of the desktop's input method. The platform keeps it per
// window and the display follows the focused window's: off takes no
// composed text (keys type the layout's characters), the others take it.
// The platform can neither leave a method closed for the user to open nor
// choose its conversion, so closed is off and every conversion is open.
#include "ui/forms/WinControl.h"

#include "ui/core/TypeInfo.h"

#include "platform/window/InputMethod.h"

namespace {

platform::InputMethodUse InputMethodUseOfImeMode(TImeMode mode) {
    switch (mode) {
        case TImeMode::imDisable:
        case TImeMode::imClose: return platform::InputMethodUse::Off;
        case TImeMode::imDontCare: return platform::InputMethodUse::Default;
        default: return platform::InputMethodUse::On;
    }
}

}  // namespace

const TEnumInfo& ImeModeInfo() {
    static const TEnumInfo info("TImeMode", {"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha",
                                             "imHira", "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel"});
    return info;
}

void TWinControl::SetImeMode(TImeMode value) {
    imeMode_ = value;
    if (const platform::HWND focused = ImeFocusWindow()) SetImeOf(focused);
}

void TWinControl::SetImeOf(platform::HWND window) const {
    platform::SetWindowInputMethod(window, InputMethodUseOfImeMode(imeMode_));
}

void TWinControl::SetIme() {
    if (handle_) SetImeOf(handle_);
}
