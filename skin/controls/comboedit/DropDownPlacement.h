#pragma once
// Where a drop-down opens beside its edit: below it, or above when it
// would leave the desktop at the bottom; its right edge on the edit's
// (align 0) or its left edge (align 1), kept on the desktop.

#include "ui/core/Types.h"

constexpr int kDropDownAlignRight = 0, kDropDownAlignLeft = 1;

// `edit` on the screen; the drop-down's top-left corner.
TPoint DropDownPlace(const TRect& edit, int dropWidth, int dropHeight, const TRect& desktop, int align);
