/*
 * Works out the vertical place first, then the horizontal one, and finally clamps the horizontal
 * one to the desktop.
 */
#include "skin/controls/comboedit/DropDownPlacement.h"

TPoint DropDownPlace(const TRect& edit, int dropWidth, int dropHeight, const TRect& desktop, int align) {
    int y = edit.Bottom;
    if (y + dropHeight > desktop.Bottom) y = edit.Top - dropHeight;
    int x;
    if (align == kDropDownAlignLeft) {
        x = edit.Left;
        if (x + dropWidth > desktop.Right) x = edit.Right - dropWidth;
    } else {
        x = edit.Right - dropWidth;
        // This amounts to edit.Left: with an edit from 10 to 110 and a width of 197, -87 becomes
        // 10.
        if (x < desktop.Left) x += dropWidth - edit.Width();
    }
    if (x < desktop.Left) x = desktop.Left;
    if (x + dropWidth > desktop.Right) x = desktop.Right - dropWidth;
    return {x, y};
}
