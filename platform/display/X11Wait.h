#pragma once
// The GUI thread's sleep on the desktop: until the X connection has something
// to read or another thread wakes it. The desktop library's own wait wakes
// itself by sending an event to one of its windows, which may be destroyed
// by then (an X error); ours wakes through an event counter of its own.

#include <memory>

struct SDL_Window;

namespace platform {

// The X connection (a Display*) that drives the desktop library's window,
// null when the window is not on X.
void* X11ConnectionOf(SDL_Window* window);

class X11Wait {
public:
    // Null without a connection.
    static std::unique_ptr<X11Wait> On(void* display);
    ~X11Wait();
    X11Wait(const X11Wait&) = delete;
    X11Wait& operator=(const X11Wait&) = delete;

    // Sends what is buffered; true when events wait to be read already.
    bool EventsQueued();
    // Sleeps up to `milliseconds` (negative: no limit) for the connection or
    // a wake; a wake that came before ends it at once.
    void Sleep(int milliseconds);
    // Any thread, any time.
    void Wake();

private:
    X11Wait(void* display, int wakeFd) : display_(display), wakeFd_(wakeFd) {}

    void* display_;
    int wakeFd_;
};

}  // namespace platform
