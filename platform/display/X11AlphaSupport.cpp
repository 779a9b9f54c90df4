#include "platform/display/DesktopAlpha.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace platform {

X11AlphaSupport ReadX11AlphaSupport(void* connection) {
    X11AlphaSupport support;
    auto* display = static_cast<Display*>(connection);
    if (!display) return support;
    const int screen = DefaultScreen(display);
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
    const Atom owner = XInternAtom(display, selection.c_str(), False);
    support.compositorRunning = owner != None && XGetSelectionOwner(display, owner) != None;
    XVisualInfo visual{};
    // A 32-bit true-colour visual has its top byte for alpha.
    if (XMatchVisualInfo(display, screen, 32, TrueColor, &visual)) support.argbVisual = visual.visualid;
    return support;
}

}  // namespace platform
