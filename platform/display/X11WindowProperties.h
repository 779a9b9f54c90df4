#pragma once
// What the desktop library leaves out and our windows need of X: a shape
// handed over as rectangles at once, the icon in every size, the screen
// position a pointer event was made at, and pixels shown from our memory.

#include "platform/display/DesktopShape.h"
#include "platform/display/X11Messages.h"
#include "platform/system/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform {

class BitmapSurface;

// False when the window is not an X window (no shape extension, another
// video driver).
bool SetX11Shape(SDL_Window* window, const DesktopShape& shape);
// No pointer event lands on the window: they go to what lies under it.
bool SetX11PassThrough(SDL_Window* window);
// The icon property's numbers (see DesktopIconData); empty removes it.
bool SetX11Icon(SDL_Window* window, const std::vector<unsigned long>& data);
// Where a panel shows the window's taskbar button, as it tells in the
// window's _NET_WM_ICON_GEOMETRY (screen coordinates); false when none does.
bool X11IconGeometry(SDL_Window* window, RECT& geometry);
// WM_NAME as X expects it beside the desktop library's _NET_WM_NAME: Latin-1
// where the title fits, compound text otherwise, so that tools reading only
// WM_NAME see the title rather than its UTF-8 bytes taken for Latin-1.
bool SetX11Title(SDL_Window* window, const std::string& title);
// The X window of a desktop window; 0 when it is none.
unsigned long X11WindowOf(SDL_Window* window);
// True when the X server gives the window the keyboard now. Asks the server.
bool X11HoldsKeyboard(SDL_Window* window);
// From now on the connection of the desktop window hears of every top-level
// window of its screen being restacked, mapped or reparented (whoever did
// it), so that X11StackingMayHaveChanged can tell. False when the window is
// not an X window.
bool WatchX11Stacking(SDL_Window* window);
// True for an X event after which the top-level windows of the screen may
// stand in another order.
bool X11StackingMayHaveChanged(const SDL_SysWMmsg& message);
// The X window a restack put right above another (0 at the bottom): with
// the stacking watched, the X server reports each restack of a top-level
// window of the screen (and each move and size, the window then staying
// above the same one). False for any other message.
bool X11RestackReport(const SDL_SysWMmsg& message, unsigned long& window, unsigned long& below);
// Where a desktop window stands in the screen's stacking order: the top-level
// X window that holds it (a window manager's frame, or the window itself),
// its place counted from the bottom (-1 for one not found) and the top-level
// window right below it (0 at the bottom), as X11RestackReport tells it.
struct X11StackingPlace {
    int place = -1;
    unsigned long holder = 0;
    unsigned long below = 0;
};
// Asks the server.
std::vector<X11StackingPlace> X11StackingPlaces(const std::vector<SDL_Window*>& windows);
// Maps a desktop window and waits until it is mapped, so that the desktop
// library, shown a mapped window, has no wait of its own. The window manager
// is asked again while the window stays unmapped, at growing intervals: one
// that read the request together with another event may leave it unread
// until its next event comes, which on a quiet desktop never does, and the
// library's own wait, which asks once, then never ends. False when the
// window is not an X window.
bool MapX11Window(SDL_Window* window);
// Readies a desktop window whose X window another program destroyed for the
// desktop library to let go of: hiding it first, the library waits for the
// server's word that it went out of sight, which a window already gone may
// never get (the word came and went before we learnt of the destroy), so the
// wait would never end. That word is queued for it here; unused, it tells
// the library of a window it no longer knows, which it passes over.
void ReadyX11WindowGone(SDL_Window* window);
// The X window an X DestroyNotify message tells of; 0 for any other message.
unsigned long X11DestroyedWindow(const SDL_SysWMmsg& message);
// A window message another program sent (X11Messages.h), and the X window
// it was sent to; none for any other message.
std::optional<X11WindowMessage> X11IncomingMessage(const SDL_SysWMmsg& message, unsigned long& window);
// The screen position of an X pointer motion or button event; false for
// any other message.
bool X11PointerScreenPosition(const SDL_SysWMmsg& message, int& x, int& y);
// The button (0 left, 1 right, 2 middle) of an X button press or release,
// and whether it went down; false for any other message and for the
// wheel's buttons.
bool X11PointerButton(const SDL_SysWMmsg& message, int& button, bool& down);

// True when the window is an X window whose visual lays out a pixel as a
// 32-bit picture does (red, green, blue from the high byte down, the top
// byte unused), so that PutX11Picture can show it. Asks the server.
bool X11ShowsPicturesDirectly(SDL_Window* window);
// Shows the pixels of `area` of a 32-bit top-down picture at the same place
// on such a window, straight from the picture's memory.
void PutX11Picture(SDL_Window* window, const BitmapSurface& picture, const RECT& area);

// Xlib sends whole rows of a picture straight from its memory, and copies
// the rows of a narrower area: into its output buffer when they fit there,
// else into a scratch block it keeps to the end of the run, as large as the
// largest such area ever sent (a quarter MiB after the first paint). Bands
// of this many bytes at most fit the buffer and leave no such block.
inline constexpr std::size_t kX11NarrowBandBytes = std::size_t{8} << 10;
// The rows PutX11Picture sends at a time of an area `areaWidth` pixels wide
// of a picture `pictureWidth` wide: all of them for whole rows, else as many
// as fit kX11NarrowBandBytes, one at least.
LONG X11PictureBandRows(LONG areaWidth, LONG pictureWidth);

}  // namespace platform
