#include "platform/window/UnmanagedWindows.h"

#include "platform/window/WindowStyles.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {

bool IsUnmanagedWindow(HWND window) {
    const Window* object = FindWindowQuietly(window);
    return object && !object->parent && (object->exStyle & WS_EX_NOACTIVATE);
}

}  // namespace platform
