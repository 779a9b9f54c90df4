/*
 * Copies a window property out of the buffer Xlib allocates into a vector, so that callers have
 * nothing to free.
 */
#include "platform/display/X11Property.h"

#include <X11/Xatom.h>

#include <cstddef>

namespace platform {

namespace {
constexpr int kLongItems = 32;
constexpr int kBitsPerByte = 8;
}  // namespace

std::vector<unsigned char> X11PropertyBytes(::Display* display, ::Window window, Atom property, long longs,
                                            Atom* type, int* format) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, property, 0, longs, False, AnyPropertyType, &actualType, &actualFormat,
                           &count, &after, &data) == Success &&
        data) {
        // Xlib hands format 32 items over as C longs: where a long has 8 bytes, 4 items take 4 * 8
        // = 32 bytes, not 16. Format 8 gives 1 byte an item.
        const std::size_t itemSize =
            actualFormat == kLongItems ? sizeof(long) : static_cast<std::size_t>(actualFormat / kBitsPerByte);
        bytes.assign(data, data + count * itemSize);
    }
    if (data) XFree(data);
    if (type) *type = actualType;
    if (format) *format = actualFormat;
    return bytes;
}

}  // namespace platform
