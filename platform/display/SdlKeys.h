#pragma once
// The virtual key of a key the desktop library reports.

#include <SDL_keyboard.h>

#include "platform/window/WindowMessages.h"

namespace platform {

// The key's virtual key, 0 for a key we have none for. A letter, digit or
// punctuation key whose layout gives a character of its own (the Russian
// layout's letters) is the key of the Latin layout at the same place, so
// that Alt and Ctrl with it mean the same in either layout.
UINT VirtualKeyOf(const SDL_Keysym& key);

}  // namespace platform
