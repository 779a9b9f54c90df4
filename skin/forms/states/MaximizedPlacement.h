#pragma once
// Where a skinned form goes when it is maximized: the frame hangs off the
// monitor's usable area by its width on every side (the window region cuts
// it away), so what shows is exactly that area, less the extra title room a
// skin with a taller maximized title asks for at the top.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

class TCustomForm;

// The whole monitor for a stay-on-top form, else its work area.
TRect MonitorRect(TCustomForm* form);

// Sets ptMaxPosition and ptMaxSize from the monitor rectangle, the system
// frame width and the title extra.
void SetMaximizedPlacement(platform::MINMAXINFO& info, const TRect& monitor, int frame, int titleExtra);
