#pragma once
// Draws a form's title icon into its form image at the laid-out bounds.
// The form skinning's set-up registers PaintFormTitleIcon; without a
// painter the title keeps the icon's room empty.

#include "ui/core/Types.h"

#include "platform/window/WindowClasses.h"

#include <functional>

class TBitmap;
class TCustomForm;
class TSkinProvider;

using TSkTitleIconPainter = std::function<void(TSkinProvider& provider, TBitmap& image, const TRect& bounds)>;
void SetTitleIconPainter(TSkTitleIconPainter painter);
const TSkTitleIconPainter& TitleIconPainter();

// The form's own icon, else the application's small one, else the skin
// engine's default picture, else the system's application icon, drawn at
// the size of the bounds. Pixels the icon left as they were keep their
// alpha; every pixel it covered becomes opaque.
void PaintFormTitleIcon(TSkinProvider& provider, TBitmap& image, const TRect& bounds);

// A form's own icon, else the skin engine's default picture for the
// height, else the system's application icon.
platform::HICON FormIconOrDefault(TCustomForm& form, int height);
// Draws the icon into the image at the size of the bounds; pixels it left
// as they were keep their alpha, every pixel it covered becomes opaque.
void PaintIconIntoImage(TBitmap& image, const TRect& bounds, platform::HICON icon);
