#include "skin/controls/combos/ComboReadOnlyKeys.h"

#include "platform/window/Input.h"

namespace {

bool ComboReadOnlyKeySwallowed(platform::WPARAM key, TComboF4 f4) {
    if (key == platform::VK_F4) return f4 == TComboF4::Swallowed;
    return (key >= platform::VK_SPACE && key <= platform::VK_DOWN) || key == '9' || (key >= 'A' && key <= 'Z');
}

}  // namespace

bool ComboReadOnlySwallowsKey(const TMessage& m, TComboF4 f4) {
    switch (m.Msg) {
        case platform::WM_KEYDOWN:
        case platform::WM_SYSKEYDOWN:
        case platform::WM_SYSCHAR:
        case CN_KEYDOWN:
        case CN_SYSKEYDOWN:
        case CN_SYSCHAR: return ComboReadOnlyKeySwallowed(m.WParam, f4);
        case platform::WM_CHAR: return true;
        default: return false;
    }
}
