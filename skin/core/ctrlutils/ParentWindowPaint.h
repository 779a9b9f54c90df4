#pragma once
// A windowless control drawn at once on its parent's window, between the
// parent's own paints, instead of asking the parent to paint it again.

#include "platform/gdi/GdiTypes.h"

#include <functional>

class TControl;

// `paint` with a context of the parent's window, its origin at the control's
// corner and clipped to it. The parent must have its window.
void PaintIntoParentWindow(const TControl& control, const std::function<void(platform::HDC)>& paint);
