#pragma once
// The screen as this program shows it: its own visible top-level windows
// composed bottom to top over black. The X screen is never read, so other
// programs' windows never show here.

#include "platform/gdi/BitmapSurface.h"
#include "platform/system/Geometry.h"

#include <memory>

namespace platform {

// 32-bit top-down pixels of `area` (screen coordinates), opaque; null for an
// empty area.
std::shared_ptr<BitmapSurface> ReadBackScreen(const RECT& area);

}  // namespace platform
