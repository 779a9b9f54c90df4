#pragma once
// A control and its windowed children, an MDI frame's documents too,
// painted into a bitmap the way skinned windows print themselves; a hidden
// control gives the background its parent has under it.

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowMessages.h"

class TBitmap;
class TControl;
class TSkFormSkinState;

// The control lands at the bitmap's DC origin, a hidden one at (x, y).
void SnapshotControl(TBitmap& bitmap, TControl* control, int x, TSkFormSkinState* provider, int y);

// Every visible child window of `parent` (or one of the class library's
// controls about to show with it), and theirs, printed into `dc`
// (whose origin is the parent's client corner) at its place, the lowest
// first; each is told it prints (skin command 38), so that a skinned child
// paints even while an animation holds back its screen painting.
void PrintChildWindows(platform::HWND parent, platform::HDC dc);
