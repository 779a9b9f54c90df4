#pragma once
// Moves and sizes that the desktop makes of a top-level window (its window
// manager: a keyboard move, tiling, a maximize from a panel), and the order
// it stacks them in, become the window's own: its rectangle changes and it hears WM_WINDOWPOSCHANGING,
// WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE as for any move. Inside the
// window's own move/size loop the desktop only echoes that loop's moves,
// which are not taken back.

#include <vector>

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

// The desktop stacks these shown top-level windows so, the lowest first
// (its window manager raised one, or another program did): the window
// system's order among them becomes the same, so that the window the pointer
// is over is the one that shows there. The topmost band and owned windows
// above their owners hold as ever.
void AdoptDesktopStacking(const std::vector<HWND>& bottomToTop);

}  // namespace platform
