#pragma once
// The report engine's own mouse cursors, drawn from small pictures kept
// here: a hand over clickable objects, a magnifier for zooming and a brush
// for copying a format.

#include "ui/forms/Control.h"

inline constexpr TCursor crHand = 150;
inline constexpr TCursor crZoom = 151;
inline constexpr TCursor crFormat = 152;

// Made once and given to the screen's cursor table under their numbers.
void RegisterReportCursors();
