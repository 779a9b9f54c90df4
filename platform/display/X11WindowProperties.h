#pragma once
// What the desktop library leaves out and our windows need of X: a shape
// handed over as rectangles at once, the icon in every size, and the screen
// position a pointer event was made at.

#include "platform/display/DesktopShape.h"

#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform {

// False when the window is not an X window (no shape extension, another
// video driver).
bool SetX11Shape(SDL_Window* window, const DesktopShape& shape);
// No pointer event lands on the window: they go to what lies under it.
bool SetX11PassThrough(SDL_Window* window);
// The icon property's numbers (see DesktopIconData); empty removes it.
bool SetX11Icon(SDL_Window* window, const std::vector<unsigned long>& data);
// The screen position of an X pointer motion or button event; false for
// any other message.
bool X11PointerScreenPosition(const SDL_SysWMmsg& message, int& x, int& y);

}  // namespace platform
