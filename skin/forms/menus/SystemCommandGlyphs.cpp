/*
 * Draws four window command pictures from one-pixel lines, fitted to a square centred in the given
 * box. HasSystemCommandGlyph tests for the same four commands that DrawSystemCommandGlyph has a
 * branch for, so both must change together; another command draws nothing.
 */
#include "skin/forms/menus/SystemCommandGlyphs.h"

#include "ui/graphics/Canvas.h"

#include "platform/window/MoveSizeLoop.h"

#include <algorithm>

namespace {

constexpr int kGlyphSize = 9;

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Each edge starts where the last one ended, so the corners close although LineTo leaves out its
// end point. The top edge is doubled, like a window's caption.
void Box(TCanvas& canvas, int left, int top, int right, int bottom) {
    Line(canvas, left, top, right, top);
    Line(canvas, left, top + 1, right, top + 1);
    Line(canvas, right, top, right, bottom);
    Line(canvas, right, bottom, left, bottom);
    Line(canvas, left, bottom, left, top);
}

}  // namespace

bool HasSystemCommandGlyph(int command) {
    return command == static_cast<int>(platform::SC_MINIMIZE) || command == static_cast<int>(platform::SC_MAXIMIZE) ||
           command == static_cast<int>(platform::SC_RESTORE) || command == static_cast<int>(platform::SC_CLOSE);
}

void DrawSystemCommandGlyph(TCanvas& canvas, int command, const TRect& box, std::uint32_t color) {
    const int size = std::min(kGlyphSize, box.Height());
    // In a box 20 wide and 15 high at (0, 0) the size is 9, left is 5 and top is 3.
    const int left = box.Left + (box.Width() - size) / 2, top = box.Top + (box.Height() - size) / 2;
    const int right = left + size - 1, bottom = top + size - 1;
    canvas.Pen()->SetColor(static_cast<TColor>(color));
    canvas.Pen()->SetWidth(1);
    if (command == static_cast<int>(platform::SC_MINIMIZE)) {
        Line(canvas, left + 1, bottom - 1, right, bottom - 1);
        Line(canvas, left + 1, bottom, right, bottom);
    } else if (command == static_cast<int>(platform::SC_MAXIMIZE)) {
        Box(canvas, left, top, right, bottom);
    } else if (command == static_cast<int>(platform::SC_RESTORE)) {
        // With size 9 at (0, 0) the step is 3: the back window spans 3 to 8 across and 0 to 5
        // down, the front one 0 to 5 across and 3 to 8 down.
        const int step = size / 3;
        Box(canvas, left + step, top, right, bottom - step);
        Box(canvas, left, top + step, right - step, bottom);
    } else if (command == static_cast<int>(platform::SC_CLOSE)) {
        // The ends lie one pixel past the corners, since LineTo stops short of its end point.
        Line(canvas, left, top, right + 1, bottom + 1);
        Line(canvas, right, top, left - 1, bottom + 1);
    }
}
