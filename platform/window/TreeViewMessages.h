#pragma once
// The tree view's messages the skin sends it: its background colour and
// its image list (this system's image-list handle is the list object).

#include "platform/system/BasicTypes.h"

namespace platform {

constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;  // wParam: which list; answers it, 0 for none
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;  // wParam: which list; lParam: the list, 0 none; answers the old one
constexpr UINT TVSIL_NORMAL = 0;  // the node images
constexpr UINT TVSIL_STATE = 2;   // state images, which this tree does not draw
constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;  // lParam: the colour, CLR_NONE (0xFFFFFFFF) the default; answers the old one
constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;

}  // namespace platform
