#pragma once
// Reading a window property of any type off the X server.

#include <X11/Xlib.h>

#include <vector>

namespace platform {

// The property's first `longs` 32-bit units as bytes; empty when it is
// missing. Format 32 items come as longs, whatever their size on this
// machine, so read them back as longs. `type` and `format`, when given, get
// what the server says the property holds (None and 0 when it is missing).
std::vector<unsigned char> X11PropertyBytes(::Display* display, ::Window window, Atom property, long longs,
                                            Atom* type = nullptr, int* format = nullptr);

}  // namespace platform
