#pragma once
// GetGuiResources: how many drawing objects (device contexts included, stock
// objects not) are made and not yet deleted. Only this process's objects are
// known, so the process handle is not read.

#include "platform/gdi/GdiTypes.h"

namespace platform {

constexpr DWORD GR_GDIOBJECTS = 0;
DWORD GetGuiResources(HANDLE process, DWORD flags);

}  // namespace platform
