#pragma once
// Draws a form's title icon into its form image at the laid-out bounds.
// Registered by the title-icon painting; without it the title shows no icon.

#include "ui/core/Types.h"

#include <functional>

class TBitmap;
class TSkinProvider;

using TSkTitleIconPainter = std::function<void(TSkinProvider& provider, TBitmap& image, const TRect& bounds)>;
void SetTitleIconPainter(TSkTitleIconPainter painter);
const TSkTitleIconPainter& TitleIconPainter();
