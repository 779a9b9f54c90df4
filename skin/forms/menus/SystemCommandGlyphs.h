#pragma once
// The small pictures of the system menu's minimize, maximize, restore and
// close items, drawn with lines in one colour (no symbol font is needed).

#include "ui/core/Types.h"

#include <cstdint>

class TCanvas;

// True when the command has a picture (SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE).
bool HasSystemCommandGlyph(int command);
// The picture centred in `box`, a square of the box's height at most.
void DrawSystemCommandGlyph(TCanvas& canvas, int command, const TRect& box, std::uint32_t color);
