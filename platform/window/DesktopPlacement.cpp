/*
 * Carries what the desktop did to a top-level window over into the window system's own records. A
 * placement goes through SetWindowPos and is read back, a maximize is posted as a system command,
 * and a stacking order is relinked directly under the window system's lock.
 */
#include "platform/window/DesktopPlacement.h"

#include "platform/system/Geometry.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/WindowObject.h"

#include <algorithm>
#include <mutex>

namespace platform {

bool AdoptDesktopPlacement(HWND topLevel, const RECT& rect) {
    if (!IsWindow(topLevel) || IsIconic(topLevel) || InMoveSizeLoop(topLevel)) return false;
    RECT current{};
    GetWindowRect(topLevel, &current);
    if (EqualRect(&current, &rect)) return true;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // An unchanged size or position is flagged, so a pure move sends no WM_SIZE.
    if (RectWidth(current) == RectWidth(rect) && RectHeight(current) == RectHeight(rect)) flags |= SWP_NOSIZE;
    if (current.left == rect.left && current.top == rect.top) flags |= SWP_NOMOVE;
    SetWindowPos(topLevel, nullptr, rect.left, rect.top, RectWidth(rect), RectHeight(rect), flags);
    RECT placed{};
    // Read again because the window's procedure may have altered the rectangle on the way.
    GetWindowRect(topLevel, &placed);
    return EqualRect(&placed, &rect) != FALSE;
}

void AdoptDesktopMaximize(HWND topLevel, bool maximized) {
    if (!IsWindow(topLevel) || InMoveSizeLoop(topLevel)) return;
    if (maximized != (IsZoomed(topLevel) != FALSE))
        PostMessage(topLevel, WM_SYSCOMMAND, maximized ? SC_MAXIMIZE : SC_RESTORE, 0);
}

void AdoptDesktopStacking(const std::vector<HWND>& bottomToTop) {
    std::vector<HWND> ours;
    for (HWND window : TopLevelWindows())
        if (std::find(bottomToTop.begin(), bottomToTop.end(), window) != bottomToTop.end()) ours.push_back(window);
    // Turned round to compare lowest first.
    std::reverse(ours.begin(), ours.end());
    if (ours == bottomToTop) return;
    std::lock_guard lock(WindowSystemLock());
    // Putting each on top in turn, lowest first, leaves the last one highest.
    for (HWND window : bottomToTop)
        if (Window* object = FindWindowQuietly(window)) LinkWindow(*object, HWND_TOP);
}

}  // namespace platform
