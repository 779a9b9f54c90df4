#pragma once
// A combo box's rows: CB_SETITEMHEIGHT sets the height of its items
// (wParam 0) and answers CB_ERR for one below 1; CB_SETMINVISIBLE sets how
// many rows its list shows before it scrolls (answers 1, or 0 for a count
// below 1), CB_GETMINVISIBLE reads it.

#include "platform/window/ControlMessages.h"

namespace platform {

constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_SETMINVISIBLE = 0x1701;
constexpr UINT CB_GETMINVISIBLE = 0x1702;

}  // namespace platform
