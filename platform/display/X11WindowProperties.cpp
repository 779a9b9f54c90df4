/*
 * Reaches the X window beneath an SDL window to set its shape, icon and title, map it, find its
 * place in the stacking order and paint pixels on it, and reads the raw X events SDL passes on.
 * Functions given an SDL_Window go through TargetOf, whose empty result stands for "not an X
 * window"; those given an SDL_SysWMmsg check its subsystem before they touch the X event inside.
 * The setters and the painting end with XFlush, so that their requests do not linger in Xlib's
 * buffer. X11ShowsPicturesDirectly has to be asked before PutX11Picture, which does not check the
 * window's visual itself.
 */
#include "platform/display/X11WindowProperties.h"

#include "platform/display/X11Property.h"
#include "platform/gdi/BitmapSurface.h"
#include "platform/system/Clock.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace platform {
namespace {

struct X11Target {
    Display* display = nullptr;
    ::Window window = 0;
};

// SDL wants the version filled in before it fills the rest, hence SDL_VERSION first. The display
// is SDL's own connection: it is borrowed here and must not be closed.
X11Target TargetOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return X11Target{info.info.x11.display, info.info.x11.window};
}

bool HasShapeExtension(Display* display) {
    int event = 0, error = 0;
    return XShapeQueryExtension(display, &event, &error);
}

// How long a map is waited for before the window manager is asked again;
// each wait twice the one before, up to the longest.
constexpr int kFirstMapWaitMs = 50;
// The doubled waits run 50, 100, 200, 400, 800 ms; the next would be 1600 and is cut to 1000, as
// are those after it.
constexpr int kLongestMapWaitMs = 1000;

// Xlib calls this for queued events while it searches, so it must not call Xlib itself.
Bool IsMapNotifyOf(Display*, XEvent* event, XPointer window) {
    return event->type == MapNotify && event->xmap.window == *reinterpret_cast<::Window*>(window);
}

// Takes the word that the window was mapped from the connection, waiting up
// to `milliseconds` for it.
bool AwaitMapNotify(Display* display, ::Window window, int milliseconds) {
    // The deadline is fixed once, so other events that end the poll early do not lengthen the
    // wait. Those events stay in the queue in their order: XCheckIfEvent removes the matching one
    // only.
    const std::uint64_t deadline = GetTickCount64() + static_cast<std::uint64_t>(milliseconds);
    XEvent mapped;
    while (!XCheckIfEvent(display, &mapped, IsMapNotifyOf, reinterpret_cast<XPointer>(&window))) {
        const std::uint64_t now = GetTickCount64();
        // Leaving here also keeps the unsigned `deadline - now` below from wrapping round to a
        // huge wait.
        if (now >= deadline) return false;
        // Everything that came is read by the check above: the connection
        // has something new when the poll ends early.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(deadline - now));
    }
    return true;
}

// An XRectangle has 16-bit fields: a plain cast would turn a left edge of 40000 into -25536, while
// this gives 32767.
short Clamped(LONG value) { return static_cast<short>(std::clamp<LONG>(value, SHRT_MIN, SHRT_MAX)); }
// A negative extent becomes 0 and 70000 becomes 65535.
unsigned short Size(LONG value) { return static_cast<unsigned short>(std::clamp<LONG>(value, 0, USHRT_MAX)); }

// A 32-bit picture's pixel: 0x00RRGGBB.
constexpr int kPictureDepth = 24;
constexpr int kPictureBitsPerPixel = 32;
constexpr unsigned long kPictureRedMask = 0xFF0000;
constexpr unsigned long kPictureGreenMask = 0x00FF00;
constexpr unsigned long kPictureBlueMask = 0x0000FF;

}  // namespace

bool SetX11Shape(SDL_Window* window, const DesktopShape& shape) {
    X11Target target = TargetOf(window);
    if (!target.display || !HasShapeExtension(target.display)) return false;
    if (!shape) {
        // A mask of None takes the shape away and gives the window its full rectangle back. A
        // shape that is present but has no rectangles does the opposite: nothing of the window is
        // left.
        XShapeCombineMask(target.display, target.window, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(shape->size());
        // X wants a size where RECT has far edges: {10, 20, 110, 60} becomes x 10, y 20, 100 wide,
        // 40 high.
        for (const RECT& r : *shape)
            rects.push_back(XRectangle{Clamped(r.left), Clamped(r.top), Size(r.right - r.left), Size(r.bottom - r.top)});
        // The region's bands are sorted top to bottom, then left to right.
        XShapeCombineRectangles(target.display, target.window, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
    XFlush(target.display);
    return true;
}

bool SetX11PassThrough(SDL_Window* window) {
    X11Target target = TargetOf(window);
    if (!target.display || !HasShapeExtension(target.display)) return false;
    // No rectangles at all make an empty input region; the bounding shape is left alone, so the
    // window stays visible.
    XShapeCombineRectangles(target.display, target.window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XFlush(target.display);
    return true;
}

bool SetX11Icon(SDL_Window* window, const std::vector<unsigned long>& data) {
    X11Target target = TargetOf(window);
    if (!target.display) return false;
    Atom property = XInternAtom(target.display, "_NET_WM_ICON", False);
    // For format 32 Xlib reads the data as an array of longs, which is why the numbers are kept as
    // unsigned long and the count is in items, not bytes.
    if (data.empty())
        XDeleteProperty(target.display, target.window, property);
    else
        XChangeProperty(target.display, target.window, property, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(target.display);
    return true;
}

bool X11IconGeometry(SDL_Window* window, RECT& geometry) {
    X11Target target = TargetOf(window);
    if (!target.display) return false;
    // True means the atom is not created: None then says that no client of this server has ever
    // named the property, so the window cannot have it.
    const Atom property = XInternAtom(target.display, "_NET_WM_ICON_GEOMETRY", True);
    if (property == None) return false;
    Atom type = None;
    int format = 0;
    constexpr long kNumbers = 4;  // x, y, width, height
    const std::vector<unsigned char> bytes =
        X11PropertyBytes(target.display, target.window, property, kNumbers, &type, &format);
    // The length is compared in longs because that is how X11PropertyBytes returns format 32. A
    // property of fewer than four numbers fails here.
    const bool whole = type == XA_CARDINAL && format == 32 && bytes.size() == kNumbers * sizeof(long);
    if (whole) {
        long numbers[kNumbers];
        std::memcpy(numbers, bytes.data(), sizeof numbers);
        // Position and size become edges: 100, 1040, 48, 40 gives {100, 1040, 148, 1080}.
        geometry = RECT{static_cast<LONG>(numbers[0]), static_cast<LONG>(numbers[1]),
                        static_cast<LONG>(numbers[0] + numbers[2]), static_cast<LONG>(numbers[1] + numbers[3])};
    }
    // An empty rectangle counts as no answer, but `geometry` has been overwritten by then, so read
    // it only after true.
    return whole && geometry.right > geometry.left && geometry.bottom > geometry.top;
}

bool SetX11Title(SDL_Window* window, const std::string& title) {
    X11Target target = TargetOf(window);
    if (!target.display) return false;
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty property{};
    // Only negative results are failures; a positive one counts characters that could not be
    // converted, and the title is still set with the rest.
    if (Xutf8TextListToTextProperty(target.display, list, 1, XStdICCTextStyle, &property) < Success) return false;
    XSetWMName(target.display, target.window, &property);
    XFree(property.value);
    XFlush(target.display);
    return true;
}

unsigned long X11WindowOf(SDL_Window* window) { return TargetOf(window).window; }

// Only focus on exactly this window counts: focus on a child of it, PointerRoot or None gives
// false.
bool X11HoldsKeyboard(SDL_Window* window) {
    const X11Target target = TargetOf(window);
    if (!target.display) return false;
    ::Window focus = None;
    int revertTo = RevertToNone;
    XGetInputFocus(target.display, &focus, &revertTo);
    return focus == target.window;
}

bool WatchX11Stacking(SDL_Window* window) {
    const X11Target target = TargetOf(window);
    if (!target.display) return false;
    const ::Window root = DefaultRootWindow(target.display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(target.display, root, &attributes)) return false;
    // XSelectInput replaces this connection's whole mask on the root, so the events already
    // selected there are kept by adding to them; without that, whoever selected them would stop
    // hearing of them.
    XSelectInput(target.display, root, attributes.your_event_mask | SubstructureNotifyMask);
    return true;
}

// Goes by the event's type alone, so a plain move or resize, also a ConfigureNotify, counts as a
// possible change.
bool X11StackingMayHaveChanged(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const int type = message.msg.x11.event.type;
    return type == ConfigureNotify || type == MapNotify || type == CirculateNotify || type == ReparentNotify;
}

namespace {

// The child of the root that holds `window` (the window itself when it is
// one); None when the server knows no such window.
::Window TopLevelHolder(Display* display, ::Window window) {
    // Climbs one parent at a time, each step a round trip to the server. For a client inside a
    // frame, the first query finds the frame and the second finds the root, so the frame is
    // returned. A parent of None means `window` was a root itself.
    const ::Window root = DefaultRootWindow(display);
    for (;;) {
        ::Window rootFound = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootFound, &parent, &children, &count)) return None;
        // The children are not needed, but Xlib allocates the list all the same.
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

}  // namespace

bool X11RestackReport(const SDL_SysWMmsg& message, unsigned long& window, unsigned long& below) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify) return false;
    const XConfigureEvent& configured = message.msg.x11.event.xconfigure;
    window = configured.window;
    // X's `above` names the sibling the window now stands on, hence the one below it.
    below = configured.above;
    return true;
}

std::vector<X11StackingPlace> X11StackingPlaces(const std::vector<SDL_Window*>& windows) {
    // The result at index i belongs to windows[i]; one that is skipped further down keeps place
    // -1.
    std::vector<X11StackingPlace> places(windows.size());
    const X11Target first = windows.empty() ? X11Target{} : TargetOf(windows.front());
    if (!first.display) return places;
    ::Window rootFound = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(first.display, DefaultRootWindow(first.display), &rootFound, &parent, &children, &count))
        return places;
    // The root's children come bottom first.
    const std::vector<::Window> stacking(children, children + count);
    if (children) XFree(children);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const X11Target target = TargetOf(windows[i]);
        if (!target.display) continue;
        const ::Window holder = TopLevelHolder(target.display, target.window);
        auto at = std::find(stacking.begin(), stacking.end(), holder);
        // The list is a snapshot: a holder that was created or reparented after it was taken is
        // not in it.
        if (at == stacking.end()) continue;
        // With the stacking {A, B, C} and holder C, the place is 2 and the window below is B.
        places[i] = X11StackingPlace{static_cast<int>(at - stacking.begin()), holder,
                                     at == stacking.begin() ? None : *(at - 1)};
    }
    return places;
}

bool MapX11Window(SDL_Window* window) {
    const X11Target target = TargetOf(window);
    if (!target.display) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(target.display, target.window, &attributes)) return false;
    // A window already mapped would send no new MapNotify, so waiting for one would not end.
    if (attributes.map_state != IsUnmapped) return true;
    // The library's own wait takes the map's word off the queue as well.
    for (int wait = kFirstMapWaitMs;; wait = std::min(2 * wait, kLongestMapWaitMs)) {
        // The request must be flushed before the wait, and is repeated whenever a wait runs out.
        XMapRaised(target.display, target.window);
        XFlush(target.display);
        if (AwaitMapNotify(target.display, target.window, wait)) return true;
    }
}

void ReadyX11WindowGone(SDL_Window* window) {
    const X11Target target = TargetOf(window);
    if (!target.display) return;
    // Call this before SDL hides the window. XPutBackEvent copies the event to the head of the
    // connection's queue without asking the server, so the local may go out of scope and the
    // missing window causes no X error.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = target.display;
    unmapped.xunmap.event = target.window;
    unmapped.xunmap.window = target.window;
    XPutBackEvent(target.display, &unmapped);
}

unsigned long X11DestroyedWindow(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
    return message.msg.x11.event.xdestroywindow.window;
}

std::optional<X11WindowMessage> X11IncomingMessage(const SDL_SysWMmsg& message, unsigned long& window) {
    if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // The display field is common to all X event types, so it can be read before the type is
    // known; `xclient` is read only once the event proved to be a message. `window` stays
    // untouched otherwise.
    auto incoming = X11WindowMessageOf(message.msg.x11.event.xany.display, message.msg.x11.event);
    if (incoming) window = message.msg.x11.event.xclient.window;
    return incoming;
}

bool X11ShowsPicturesDirectly(SDL_Window* window) {
    X11Target target = TargetOf(window);
    XWindowAttributes attributes;
    if (!target.display || !XGetWindowAttributes(target.display, target.window, &attributes)) return false;
    // The masks decide the order of the colours: a visual with red in the low byte would show red
    // and blue swapped, so it is refused.
    const Visual* visual = attributes.visual;
    // The screen's default context draws on windows of the screen's depth only.
    return attributes.screen == DefaultScreenOfDisplay(target.display) && attributes.depth == kPictureDepth &&
           attributes.depth == DefaultDepthOfScreen(attributes.screen) &&
           (visual->c_class == TrueColor || visual->c_class == DirectColor) && visual->red_mask == kPictureRedMask &&
           visual->green_mask == kPictureGreenMask && visual->blue_mask == kPictureBlueMask;
}

LONG X11PictureBandRows(LONG areaWidth, LONG pictureWidth) {
    // Returning here for an empty area also keeps the division below from dividing by 0.
    if (areaWidth <= 0 || areaWidth >= pictureWidth) return std::numeric_limits<LONG>::max();
    // An area 100 wide takes 400 bytes a row, so 8192 / 400 = 20 rows go at a time; at 3000 wide a
    // row has 12000 bytes, the quotient is 0 and one row is sent.
    const std::size_t rowBytes = static_cast<std::size_t>(areaWidth) * (kPictureBitsPerPixel / CHAR_BIT);
    return static_cast<LONG>(std::max<std::size_t>(1, kX11NarrowBandBytes / rowBytes));
}

void PutX11Picture(SDL_Window* window, const BitmapSurface& picture, const RECT& area) {
    X11Target target = TargetOf(window);
    // The area is not clipped: one that is empty or reaches past the picture shows nothing at all.
    const bool fits = area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
                      area.right <= picture.Width() && area.bottom <= picture.Height();
    if (!target.display || !fits || picture.BitCount() != kPictureBitsPerPixel || !picture.TopDown()) return;
    // This header on the stack only borrows the picture's pixels. It must not go to XDestroyImage,
    // which would free them.
    XImage image{};
    image.width = picture.Width();
    image.height = picture.Height();
    image.format = ZPixmap;
    // Only read: Xlib copies the rows into its requests.
    image.data = const_cast<char*>(reinterpret_cast<const char*>(picture.Row(0)));
    image.byte_order = LSBFirst;
    image.bitmap_unit = kPictureBitsPerPixel;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = kPictureBitsPerPixel;
    image.depth = kPictureDepth;
    image.bytes_per_line = picture.Stride();
    image.bits_per_pixel = kPictureBitsPerPixel;
    image.red_mask = kPictureRedMask;
    image.green_mask = kPictureGreenMask;
    image.blue_mask = kPictureBlueMask;
    // Checks the layout given above and fills in the function pointers Xlib works the image with,
    // so it has to come after the fields are set.
    if (!XInitImage(&image)) return;
    Screen* screen = DefaultScreenOfDisplay(target.display);
    const auto width = static_cast<unsigned>(area.right - area.left);
    const LONG rows = X11PictureBandRows(area.right - area.left, picture.Width());
    // With 20 rows at a time, an area 50 high goes out as 20, 20 and 10; for whole rows the
    // minimum is the full height and one call does it.
    for (LONG top = area.top; top < area.bottom;) {
        const LONG band = std::min(rows, area.bottom - top);
        XPutImage(target.display, target.window, DefaultGCOfScreen(screen), &image, area.left, top, area.left, top,
                  width, static_cast<unsigned>(band));
        top += band;
    }
    XFlush(target.display);
}

bool X11PointerScreenPosition(const SDL_SysWMmsg& message, int& x, int& y) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type == MotionNotify) {
        // Root coordinates are those of the moment the event was made, so a window moved since
        // does not shift them.
        x = event.xmotion.x_root, y = event.xmotion.y_root;
        return true;
    }
    if (event.type == ButtonPress || event.type == ButtonRelease) {
        x = event.xbutton.x_root, y = event.xbutton.y_root;
        return true;
    }
    return false;
}

bool X11PointerButton(const SDL_SysWMmsg& message, int& button, bool& down) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != ButtonPress && event.type != ButtonRelease) return false;
    // X numbers the middle button 2 and the right one 3, so these two change places. Wheel steps
    // come as presses of higher buttons and end in the default, leaving `button` and `down`
    // unwritten.
    switch (event.xbutton.button) {
        case Button1: button = 0; break;
        case Button3: button = 1; break;
        case Button2: button = 2; break;
        default: return false;
    }
    down = event.type == ButtonPress;
    return true;
}

}  // namespace platform
