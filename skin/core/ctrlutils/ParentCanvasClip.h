#pragma once
// What the canvas of a control's parent may paint: a windowless control
// reaching past it shows only part of itself.

#include "ui/core/Types.h"

#include <optional>

class TControl;

// The clip box of the canvas of the control's parent when that parent is a
// form or a custom control: the context the parent paints in now, else one
// of its window; empty when nothing can be painted there. None for another
// parent, or one without a window.
std::optional<TRect> ParentCanvasClipBox(const TControl& control);
