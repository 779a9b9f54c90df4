// The virtual key of a key as the desktop library reports it: a Russian
// layout's letter is the key of the Latin layout at its place, so that Alt
// or Ctrl with it works in either layout.
#include "platform/display/SdlKeys.h"

#include "platform/window/Input.h"

#include <gtest/gtest.h>

namespace {

SDL_Keysym Key(SDL_Keycode sym, SDL_Scancode place) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = place;
    return key;
}

TEST(SdlKeys, ALetterOfEitherLayoutIsTheKeyAtItsPlace) {
    const struct {
        const char* what;
        SDL_Keysym key;
        platform::UINT virtualKey;
    } cases[] = {
        {"Latin n", Key(SDLK_n, SDL_SCANCODE_N), 'N'},
        {"Russian т on N", Key(0x442, SDL_SCANCODE_N), 'N'},
        {"Russian н on Y", Key(0x43D, SDL_SCANCODE_Y), 'Y'},
        {"Russian с on C", Key(0x441, SDL_SCANCODE_C), 'C'},
        {"Russian ж on the semicolon", Key(0x436, SDL_SCANCODE_SEMICOLON), platform::VK_OEM_1},
        {"Russian ё on the grave", Key(0x451, SDL_SCANCODE_GRAVE), platform::VK_OEM_3},
        {"a digit", Key(SDLK_7, SDL_SCANCODE_7), '7'},
        {"Enter", Key(SDLK_RETURN, SDL_SCANCODE_RETURN), platform::VK_RETURN},
        {"an unknown key", Key(0x20AC, SDL_SCANCODE_UNKNOWN), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::VirtualKeyOf(c.key), c.virtualKey) << c.what;
}

}  // namespace
