#pragma once
// Moves and sizes that the desktop makes of a top-level window (its window
// manager: a keyboard move, tiling, a maximize from a panel) become the
// window's own: its rectangle changes and it hears WM_WINDOWPOSCHANGING,
// WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE as for any move. Inside the
// window's own move/size loop the desktop only echoes that loop's moves,
// which are not taken back.

#include "platform/window/WindowMessages.h"

namespace platform {

// Answers whether the window took the rectangle (screen coordinates); a
// minimized window, one inside its own move/size loop and one whose
// procedure placed it elsewhere answer false.
bool AdoptDesktopPlacement(HWND topLevel, const RECT& rect);

// The desktop maximized the window, or gave a maximized window back its
// normal state: the window runs the same system command as for a click on
// its caption button.
void AdoptDesktopMaximize(HWND topLevel, bool maximized);

}  // namespace platform
