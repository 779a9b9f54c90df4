#pragma once
// What a key types by the keyboard's layout alone, read from the desktop's
// own key event: the window that turned the input method off still takes
// the characters its keys type, which then no longer come as text input.

#include <string>

struct SDL_SysWMmsg;

namespace platform {

// The UTF-8 character an X key press types with its modifiers (Shift, Caps
// and Num Lock, the layout's group); empty for any other message and for
// keys that type no printable character (Enter, Backspace, Ctrl with a
// letter, a dead key).
std::string X11TypedText(const SDL_SysWMmsg& message);

}  // namespace platform
