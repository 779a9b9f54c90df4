#include "platform/window/UnmanagedWindows.h"

#include "platform/window/detail/WindowObject.h"

namespace platform {

bool IsUnmanagedWindow(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    const Window* object = FindWindowQuietly(window);
    return object && !object->parent && object->windowClass && object->windowClass->atom == MenuClassAtom;
}

}  // namespace platform
