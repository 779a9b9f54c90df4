#include "platform/display/DesktopAlpha.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {
namespace {

constexpr int kAlphaDepth = 32;

// Owned by the compositing manager of that screen, when one runs.
std::string CompositingSelection(int screen) { return "_NET_WM_CM_S" + std::to_string(screen); }

// A reply of the X library's bare protocol layer, freed with the C library's free.
template <class T>
std::unique_ptr<T, decltype(&std::free)> Reply(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

}  // namespace

X11AlphaSupport ReadX11AlphaSupport(void* connection) {
    X11AlphaSupport support;
    auto* display = static_cast<Display*>(connection);
    if (!display) return support;
    const int screen = DefaultScreen(display);
    const std::string selection = CompositingSelection(screen);
    const Atom owner = XInternAtom(display, selection.c_str(), False);
    support.compositorRunning = owner != None && XGetSelectionOwner(display, owner) != None;
    XVisualInfo visual{};
    // A 32-bit true-colour visual has its top byte for alpha.
    if (XMatchVisualInfo(display, screen, kAlphaDepth, TrueColor, &visual)) support.argbVisual = visual.visualid;
    return support;
}

// A hidden window made to learn the library's connection cost the start-up
// some thirty round trips to the X server, and an Xlib connection nineteen
// (it asks for its extensions); a bare one costs three.
X11AlphaSupport ReadX11AlphaSupportAlone() {
    X11AlphaSupport support;
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) return support;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) return support;
    const std::string selection = CompositingSelection(screenNumber);
    // Not made when missing: without the name nobody can own it.
    const auto atom = Reply(xcb_intern_atom_reply(
        connection.get(),
        xcb_intern_atom(connection.get(), 1, static_cast<std::uint16_t>(selection.size()), selection.c_str()), nullptr));
    if (atom && atom->atom != XCB_ATOM_NONE) {
        const auto owner = Reply(xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr));
        support.compositorRunning = owner && owner->owner != XCB_WINDOW_NONE;
    }
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem && !support.argbVisual;
         xcb_depth_next(&depths)) {
        if (depths.data->depth != kAlphaDepth) continue;
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR) continue;
            support.argbVisual = visuals.data->visual_id;
            break;
        }
    }
    return support;
}

}  // namespace platform
