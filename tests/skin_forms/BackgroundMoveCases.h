#pragma once
// Size changes of a skinned window against the gradient of its background:
// whether its children hear that their background moved under them.

#include <cstdint>

struct BackgroundMoveCase {
    const char* name;
    std::int16_t backKind;  // the skin data's: bit 1 a gradient across, bit 2 one downwards
    int dw, dh;
    bool heard;
};

inline constexpr BackgroundMoveCase kBackgroundMoveCases[] = {
    {"vertical gradient, taller", 2, 0, 20, true},
    {"vertical gradient, wider", 2, 20, 0, false},
    {"horizontal gradient, wider", 1, 20, 0, true},
    {"horizontal gradient, taller", 1, 0, 20, false},
    {"no gradient", 0, 20, 20, false},
};
