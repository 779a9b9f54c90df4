/*
 * Lets a thread sleep in one poll on both the X connection and an eventfd counter, which another
 * thread raises to end the sleep.
 */
#include "platform/display/X11Wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

void* X11ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

std::unique_ptr<X11Wait> X11Wait::On(void* display) {
    if (!display) return nullptr;
    int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) return nullptr;
    return std::unique_ptr<X11Wait>(new X11Wait(display, wakeFd));
}

X11Wait::~X11Wait() { close(wakeFd_); }

// Ask this before Sleep: events Xlib has already read into its queue no longer make the socket
// readable.
bool X11Wait::EventsQueued() { return XPending(static_cast<Display*>(display_)) > 0; }

void X11Wait::Sleep(int milliseconds) {
    pollfd watched[] = {{ConnectionNumber(static_cast<Display*>(display_)), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // A signal ends the sleep too (EINTR): the loop then reads what it brought.
    poll(watched, 2, milliseconds);
    // Reading resets the counter, so several wakes end one sleep; with none pending the
    // non-blocking read returns at once.
    eventfd_t wakes;
    eventfd_read(wakeFd_, &wakes);
}

void X11Wait::Wake() { eventfd_write(wakeFd_, 1); }

}  // namespace platform
