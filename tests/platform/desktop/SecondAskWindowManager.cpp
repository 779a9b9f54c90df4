// A window manager that maps a window only when it is asked a second time:
// the first request of each window is left unread, as a manager that read it
// together with another event may leave it until its next event comes,
// which on a quiet desktop never does. It grants every move and size asked
// for and decorates nothing. Prints "ready" once it manages the screen and
// "left WINDOW" or "mapped WINDOW" for each request (hexadecimal ids).

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <set>

namespace {

bool refused = false;

int NoteRefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

// Only one client redirects the root window's children: another manager
// running makes the selection fail.
bool TakeScreen(Display* display, Window root) {
    XSetErrorHandler(NoteRefusal);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    XSetErrorHandler(nullptr);
    return !refused;
}

// The property clients (the desktop library among them) read to learn that a
// window manager runs: a child window naming itself, named on the root.
void AnnounceManager(Display* display, Window root) {
    const Window check = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (Window target : {root, check})
        XChangeProperty(display, target, supporting, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    const char title[] = "second-ask";
    XChangeProperty(display, check, name, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(title),
                    sizeof title - 1);
    XSync(display, False);
}

void Grant(Display* display, const XConfigureRequestEvent& request) {
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "second-ask: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    if (!TakeScreen(display, root)) {
        std::fprintf(stderr, "second-ask: another window manager runs\n");
        return 1;
    }
    AnnounceManager(display, root);
    std::printf("ready\n");
    std::fflush(stdout);
    std::set<Window> asked;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureRequest) {
            Grant(display, event.xconfigurerequest);
        } else if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            const bool again = !asked.insert(window).second;
            if (again) XMapWindow(display, window);
            std::printf("%s 0x%lx\n", again ? "mapped" : "left", window);
            std::fflush(stdout);
        } else if (event.type == DestroyNotify) {
            asked.erase(event.xdestroywindow.window);
        }
        XFlush(display);
    }
}
