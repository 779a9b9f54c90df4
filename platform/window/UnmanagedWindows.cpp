/*
 * Tells from a window's parent, extended style and class whether it is a popup menu or another
 * top-level window that takes no activation.
 */
#include "platform/window/UnmanagedWindows.h"

#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {

bool IsPopupMenuWindow(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    const Window* object = FindWindowQuietly(window);
    return object && !object->parent && object->windowClass && object->windowClass->atom == MenuClassAtom;
}

bool IsUnmanagedWindow(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    const Window* object = FindWindowQuietly(window);
    // IsPopupMenuWindow takes the same lock again, so the lock must allow re-entry by its holder.
    return object && !object->parent && ((object->exStyle & WS_EX_NOACTIVATE) || IsPopupMenuWindow(window));
}

}  // namespace platform
