#pragma once
// The tree view's messages the skin sends it: its background colour.

#include "platform/system/BasicTypes.h"

namespace platform {

constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;  // lParam: the colour, CLR_NONE (0xFFFFFFFF) the default; answers the old one
constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;

}  // namespace platform
