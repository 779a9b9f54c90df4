/*
 * Runs two modal mouse loops for a window's frame: dragging or resizing the window, and following
 * a press on a caption button. Both take the capture, pull messages through NextCapturedMessage,
 * act on the pointer and Escape themselves and dispatch the rest, so the program stays alive
 * meanwhile. A dispatched message may destroy the window or move the capture, so both check again
 * after the loop. The move/size loop also records its window in a list that InMoveSizeLoop reads.
 */
#include "platform/window/MoveSizeLoop.h"

#include <algorithm>
#include <vector>

#include "platform/window/CapturedMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace platform {
namespace {

bool IsMouseMove(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

bool IsLeftUp(UINT message) {
    return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
}

// The window's new rectangle for a pointer moved by (dx, dy).
RECT Dragged(const RECT& start, WPARAM edge, bool moving, LONG dx, LONG dy, const MINMAXINFO& limits) {
    // Works from the rectangle at the start of the drag and the total pointer movement, so a
    // clamped step leaves no error behind for the next one.
    RECT rect = start;
    if (moving) {
        OffsetRect(&rect, dx, dy);
        return rect;
    }
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    // The maximum is raised to the minimum when a window answers with the two crossed, because
    // std::clamp needs low <= high.
    LONG minW = limits.ptMinTrackSize.x, maxW = std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    LONG minH = limits.ptMinTrackSize.y, maxH = std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    // The opposite side stays fixed. With start 100 to 300, dx = 150 and minW = 112, the width 50
    // is clamped to 112 and left becomes 300 - 112 = 188.
    if (left) rect.left = start.right - std::clamp<LONG>(RectWidth(start) - dx, minW, maxW);
    if (right) rect.right = start.left + std::clamp<LONG>(RectWidth(start) + dx, minW, maxW);
    if (top) rect.top = start.bottom - std::clamp<LONG>(RectHeight(start) - dy, minH, maxH);
    if (bottom) rect.bottom = start.top + std::clamp<LONG>(RectHeight(start) + dy, minH, maxH);
    return rect;
}

// Window rectangle in the parent's client coordinates.
RECT ParentRelative(HWND window, RECT screen) {
    HWND parent = GetAncestor(window, GA_PARENT);
    // SetWindowPos takes a child's position in its parent's client coordinates, while a top-level
    // window keeps screen coordinates.
    if (parent && parent != GetDesktopWindow()) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&screen, -origin.x, -origin.y);
    }
    return screen;
}

// The windows whose loop runs (loops of the GUI thread, one inside another
// only through a nested message).
std::vector<HWND>& LoopWindows() {
    static std::vector<HWND> windows;
    return windows;
}

// Keeps the window listed for the lifetime of the scope, whichever way the loop ends. The
// destructor removes one matching entry only, so a second mark for the same window would survive.
class LoopMark {
public:
    explicit LoopMark(HWND window) : window_(window) { LoopWindows().push_back(window); }
    ~LoopMark() {
        auto& windows = LoopWindows();
        if (auto found = std::find(windows.begin(), windows.end(), window_); found != windows.end()) windows.erase(found);
    }
    LoopMark(const LoopMark&) = delete;
    LoopMark& operator=(const LoopMark&) = delete;

private:
    HWND window_;
};

}  // namespace

bool InMoveSizeLoop(HWND window) {
    const auto& windows = LoopWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void RunMoveSizeLoop(HWND window, WPARAM command, const POINT* startPoint) {
    if (!IsWindow(window) || IsZoomed(window)) return;
    // Set before WM_ENTERSIZEMOVE and dropped on return, so InMoveSizeLoop is already true in that
    // handler and still true in the one for WM_EXITSIZEMOVE.
    LoopMark mark(window);
    // The low four bits carry the edge or hit code: SC_DRAGMOVE, 0xF012, masks to 0xF010 and
    // counts as a move.
    bool moving = (command & 0xFFF0) == SC_MOVE;
    WPARAM edge = command & 0x000F;
    // A plain SC_SIZE names no edge (0), so it sizes from the bottom right corner.
    if (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) edge = WMSZ_BOTTOMRIGHT;
    RECT start;
    GetWindowRect(window, &start);
    POINT anchor;
    if (startPoint)
        anchor = *startPoint;
    else
        GetCursorPos(&anchor);
    // The window's handler edits defaults that are already filled in. They are asked for once, so
    // the limits hold for the whole drag.
    MINMAXINFO limits = DefaultMinMaxInfo(window);
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(window);
    bool cancelled = false;
    MSG message;
    while (NextCapturedMessage(window, message)) {
        if (IsMouseMove(message.message)) {
            RECT rect = Dragged(start, edge, moving, message.pt.x - anchor.x, message.pt.y - anchor.y, limits);
            // The handler may change rect through the pointer before it is applied; its result is
            // not clamped to the limits again.
            SendMessage(window, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge, reinterpret_cast<LPARAM>(&rect));
            RECT placed = ParentRelative(window, rect);
            SetWindowPos(window, nullptr, placed.left, placed.top, RectWidth(placed), RectHeight(placed),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        if (IsLeftUp(message.message)) break;
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            cancelled = true;
            break;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) break;
        // Ends the drag where it stands; unlike Escape, the last placement is kept.
        if (message.message == WM_CANCELMODE) break;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (cancelled && IsWindow(window)) {
        RECT placed = ParentRelative(window, start);
        SetWindowPos(window, nullptr, placed.left, placed.top, RectWidth(placed), RectHeight(placed),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A handler may have given the capture to another window, which must keep it.
    if (GetCapture() == window) ReleaseCapture();
    if (IsWindow(window)) SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
}

bool TrackCaptionButton(HWND window, LRESULT hit) {
    SetCapture(window);
    bool over = true;
    MSG message;
    while (NextCapturedMessage(window, message)) {
        if (IsMouseMove(message.message) || IsLeftUp(message.message)) {
            // Tested on the button-up as well, so the answer depends on the place of release and
            // not on the last move.
            over = DefaultHitTest(window, message.pt) == hit;
            if (IsLeftUp(message.message)) break;
            continue;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            over = false;
            break;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // the capture taken away ends the press without its action
    if (!IsWindow(window) || GetCapture() != window) return false;
    ReleaseCapture();
    return over;
}

}  // namespace platform
