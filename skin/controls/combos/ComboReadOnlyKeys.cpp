/*
 * Two filters without state decide which messages a read-only combo keeps to itself: one looks at
 * the message and the key, the other, for the edit line, at the message alone.
 */
#include "skin/controls/combos/ComboReadOnlyKeys.h"

#include "platform/window/Input.h"
#include "platform/window/WindowMessages.h"

namespace {

bool ComboReadOnlyKeySwallowed(platform::WPARAM key, TComboF4 f4) {
    if (key == platform::VK_F4) return f4 == TComboF4::Swallowed;
    // The range from space to the down arrow also holds Page Up, Page Down, End and Home. Tab,
    // Enter, Escape and the digits 0 to 8 are outside these ranges and pass.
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
        // Typed characters are swallowed whatever the key, F4's setting included.
        case platform::WM_CHAR: return true;
        default: return false;
    }
}

bool ComboReadOnlyEditSwallows(const TMessage& m) {
    switch (m.Msg) {
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_CHAR:
        case platform::WM_SYSKEYUP:
        case platform::WM_CUT:
        case platform::WM_PASTE:
        case platform::WM_CLEAR:
        case platform::WM_UNDO:
        case CN_KEYDOWN:
        case CN_CHAR:
        case CN_SYSKEYDOWN:
        case CN_SYSCHAR: return true;
        default: return false;
    }
}
