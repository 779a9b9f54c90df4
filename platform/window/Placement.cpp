/*
 * Keeps window rectangles, client areas, state bits and z-order up to date, and answers questions
 * about them. Changes of place, order or visibility go through SetWindowPos, which runs
 * ApplyPosition on the window's own thread; ShowWindow first works out the target rectangle, state
 * bits and flags, then calls it too. A window's rect is relative to its parent's client area, or
 * to the screen for a top-level window, while its client rect is relative to the window's own
 * top-left corner. Messages sent during a placement can run handlers that move or destroy the
 * window, so the placement path looks the window up again after them.
 */
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"

#include <algorithm>

#include "platform/display/Display.h"
#include "platform/system/LastError.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

// Equals 2^26 - 1. An origin and a size both at the limit add up to 134217726, so right and bottom
// edges stay well inside a 32-bit LONG.
constexpr LONG CoordinateLimit = 67108863;

LONG ClampWindowCoordinate(LONG value) {
    return std::clamp<LONG>(value, -CoordinateLimit, CoordinateLimit);
}

// A window placed after itself keeps its place: "after the window before
// it" names the window itself when it already lies there.
void KeepPlaceWhenAfterItself(WINDOWPOS& position) {
    if (position.hwndInsertAfter == position.hwnd) position.flags |= SWP_NOZORDER;
}

// Carries out one placement in a fixed order: ask, compute, store, recalculate the client area,
// redraw, activate, report. It returns false when the window disappears before the final message;
// position is changed on the way, so the caller's flags are not preserved.
bool ApplyPosition(HWND window, WINDOWPOS& position) {
    Window* object = FindWindowObject(window);
    if (!object) return false;
    KeepPlaceWhenAfterItself(position);
    // The handler gets the live structure and may rewrite any field of it, so the rectangles are
    // computed only afterwards. It may also name the window as its own insert-after, hence the
    // second KeepPlaceWhenAfterItself.
    if (!(position.flags & SWP_NOSENDCHANGING)) {
        SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        object = FindWindowQuietly(window);
        if (!object) return false;
        KeepPlaceWhenAfterItself(position);
    }
    RECT oldRect = object->rect;
    bool wasVisible = (object->style & WS_VISIBLE) != 0;
    RECT newRect = oldRect;
    // Shifts the whole rectangle, so the size survives a pure move: from left 10, right 110, an x
    // of 30 gives an offset of 20 and the edges 30 and 130.
    if (!(position.flags & SWP_NOMOVE)) {
        OffsetRect(&newRect, ClampWindowCoordinate(position.x) - oldRect.left, ClampWindowCoordinate(position.y) - oldRect.top);
    }
    // Measured from the new origin, so this has to follow the move. A negative width or height
    // becomes 0, never an inverted rectangle.
    if (!(position.flags & SWP_NOSIZE)) {
        newRect.right = newRect.left + std::clamp<LONG>(position.cx, 0, CoordinateLimit);
        newRect.bottom = newRect.top + std::clamp<LONG>(position.cy, 0, CoordinateLimit);
    }
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = RectWidth(newRect) != RectWidth(oldRect) || RectHeight(newRect) != RectHeight(oldRect);
    // The flags now say what really changed, not what was asked: a move to the present position
    // counts as no move. WM_WINDOWPOSCHANGED passes these flags on.
    if (!moved) position.flags |= SWP_NOMOVE;
    if (!sized) position.flags |= SWP_NOSIZE;

    // Must be taken before the new rectangle is stored, since the redraw needs to know the screen
    // area the window used to cover.
    RECT oldScreen = ScreenWindowRect(*object);
    {
        // The lock covers only the writes to the shared window records and is released before the
        // next message is sent.
        std::lock_guard lock(WindowSystemLock());
        object->rect = newRect;
        if (!(position.flags & SWP_NOZORDER)) LinkWindow(*object, position.hwndInsertAfter);
        if (position.flags & SWP_SHOWWINDOW) object->style |= WS_VISIBLE;
        if (position.flags & SWP_HIDEWINDOW) object->style &= ~WS_VISIBLE;
        // Remembers the restored place only while the window is neither minimized nor maximized;
        // otherwise restoring would bring back the minimized or maximized rectangle.
        if (!(object->style & (WS_MINIMIZE | WS_MAXIMIZE))) object->normalRect = newRect;
    }
    // The client rectangle is stored relative to the window's corner, so a plain move leaves it
    // valid and needs no WM_NCCALCSIZE.
    if (sized || (position.flags & SWP_FRAMECHANGED)) RecalculateClientArea(window);
    object = FindWindowQuietly(window);
    if (!object) return false;
    bool isVisible = (object->style & WS_VISIBLE) != 0;
    // Counts as a change whenever reordering was asked for, even if the window ends up where it
    // was.
    bool zChanged = !(position.flags & SWP_NOZORDER);
    if (!(position.flags & SWP_NOREDRAW) && (moved || sized || wasVisible != isVisible || zChanged ||
                                              (position.flags & SWP_FRAMECHANGED)))
        RedrawAfterPlacement(window, oldScreen, wasVisible, moved || sized, (position.flags & SWP_FRAMECHANGED) != 0);
    else if (position.flags & SWP_FRAMECHANGED)
        RedrawAfterPlacement(window, oldScreen, wasVisible, false, true);
    if (!object->parent) DisplayWindowChanged(window);
    if (wasVisible && !isVisible) AfterHide(window);
    if (!(position.flags & SWP_NOACTIVATE) && isVisible && !object->parent) SetActiveWindow(window);

    object = FindWindowQuietly(window);
    if (!object) return false;
    // Reports the rectangle actually stored. With SWP_NOMOVE or SWP_NOSIZE the incoming numbers
    // mean nothing; BringWindowToTop, for one, passes four zeros.
    WINDOWPOS changed = position;
    changed.x = object->rect.left;
    changed.y = object->rect.top;
    changed.cx = RectWidth(object->rect);
    changed.cy = RectHeight(object->rect);
    SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return true;
}

// Windows stacked under a point, topmost first.
HWND DeepestAt(const std::vector<HWND>& candidates, POINT screen) {
    // The first candidate that accepts the point wins, so the list has to run from front to back.
    // A candidate that is skipped lets the point fall through to those behind it.
    for (HWND candidate : candidates) {
        Window* object = FindWindowQuietly(candidate);
        if (!object || !(object->style & WS_VISIBLE)) continue;
        RECT rect = ScreenWindowRect(*object);
        if (!PtInRect(&rect, screen)) continue;
        // The shape test takes a point relative to the window's corner: screen point (120, 60)
        // over a window at (100, 50) becomes (20, 10).
        if (!WindowShapeContains(candidate, POINT{screen.x - rect.left, screen.y - rect.top})) continue;
        if (object->exStyle & WS_EX_TRANSPARENT && !object->parent) continue;
        // The hit test is sent only where IsWindowThread holds; other windows are taken as hit
        // without being asked.
        if (IsWindowThread(candidate) &&
            SendMessage(candidate, WM_NCHITTEST, 0, MakePointParam(screen.x, screen.y)) == HTTRANSPARENT)
            continue;
        // A disabled window ends the search before its children are looked at. The calling level
        // then replaces a disabled child by its parent; a disabled top-level window has no such
        // level and is returned itself.
        if (object->style & WS_DISABLED) return candidate;
        RECT client = ScreenClientRect(*object);
        if (PtInRect(&client, screen)) {
            std::vector<HWND> children;
            {
                // Works on a copy, because the recursion sends messages: the lock must not be held
                // then, and a handler may change the child list.
                std::lock_guard lock(WindowSystemLock());
                children = object->children;
            }
            if (HWND deeper = DeepestAt(children, screen)) {
                Window* child = FindWindowQuietly(deeper);
                // A disabled child hands the point to its parent.
                if (child && (child->style & WS_DISABLED) && child->parent == candidate) return candidate;
                return deeper;
            }
        }
        // Reached when the point lies on the frame, or when no child takes it.
        return candidate;
    }
    return nullptr;
}

}  // namespace

// The lambda captures the arguments by reference, which works because its result is awaited here.
// ApplyPosition looks the window up again, as it may be gone by the time the window's thread runs
// it.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    if (!FindWindowObject(window)) return FALSE;
    return static_cast<BOOL>(RunOnWindowThread(window, [&]() -> LRESULT {
        WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
        return ApplyPosition(window, position) ? TRUE : FALSE;
    }));
}

// The null insert-after is ignored because of SWP_NOZORDER.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible top-level window is also made active, not just raised.
BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Each command except SW_HIDE only picks a target, state bits and flags; the single SetWindowPos
// at the end applies them. Flags start with SWP_NOZORDER, and the commands that should raise the
// window clear it.
BOOL ShowWindow(HWND window, int command) {
    Window* object = FindWindowObject(window);
    if (!object) return FALSE;
    return static_cast<BOOL>(RunOnWindowThread(window, [&]() -> LRESULT {
        Window* w = FindWindowQuietly(window);
        if (!w) return FALSE;
        bool wasVisible = (w->style & WS_VISIBLE) != 0;
        bool child = w->parent != nullptr;
        UINT flags = SWP_NOZORDER;
        RECT target = w->rect;
        bool placeChange = false;
        // Saves the restored rectangle before setting the new bit, since ApplyPosition stops
        // updating it from then on. Going from minimized to maximized leaves the saved one alone.
        // w is captured by reference, so a pointer refreshed after a message is the one used.
        auto leaveState = [&](DWORD newState) {
            if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->rect;
            w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
            placeChange = true;
            flags |= SWP_FRAMECHANGED;
        };
        switch (command) {
            case SW_HIDE:
                if (!wasVisible) return FALSE;
                SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
                SetWindowPos(window, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return TRUE;
            case SW_SHOWMAXIMIZED: {
                // A window already maximized keeps its rectangle and is merely shown and raised.
                if (!(w->style & WS_MAXIMIZE)) {
                    MINMAXINFO limits = DefaultMinMaxInfo(window);
                    // The handler may replace the defaults, so the target is built only from what
                    // comes back.
                    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
                    w = FindWindowQuietly(window);
                    if (!w) return FALSE;
                    leaveState(WS_MAXIMIZE);
                    target = RECT{limits.ptMaxPosition.x, limits.ptMaxPosition.y,
                                  limits.ptMaxPosition.x + limits.ptMaxSize.x,
                                  limits.ptMaxPosition.y + limits.ptMaxSize.y};
                }
                flags &= ~SWP_NOZORDER;
                break;
            }
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                if (!(w->style & WS_MINIMIZE)) {
                    leaveState(WS_MINIMIZE);
                    if (!child) {
                        target = RECT{MinimizedPosition, MinimizedPosition,
                                      MinimizedPosition + GetSystemMetrics(SM_CXMINIMIZED),
                                      MinimizedPosition + GetSystemMetrics(SM_CYMINIMIZED)};
                    } else {
                        // A child shrinks in place, keeping its corner in the parent, whereas a
                        // top-level window goes to the fixed minimized position.
                        target = RECT{w->rect.left, w->rect.top, w->rect.left + GetSystemMetrics(SM_CXMINIMIZED),
                                      w->rect.top + GetSystemMetrics(SM_CYMINIMIZED)};
                    }
                }
                flags |= SWP_NOACTIVATE;
                break;
            case SW_SHOWNORMAL:
            case SW_RESTORE:
            case SW_SHOWDEFAULT:
                // Clears both bits, so a window minimized while maximized returns straight to its
                // normal rectangle, not to the maximized one.
                if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
                    RECT normal = w->normalRect;
                    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
                    placeChange = true;
                    flags |= SWP_FRAMECHANGED;
                    target = normal;
                }
                flags &= ~SWP_NOZORDER;
                break;
            // Leaves a minimized or maximized window in that state and does not raise it.
            case SW_SHOWNOACTIVATE:
            case SW_SHOWNA:
                flags |= SWP_NOACTIVATE;
                break;
            case SW_SHOW:
            default:
                flags &= ~SWP_NOZORDER;
                break;
        }
        // Overrides the choices above: a child is neither activated nor reordered by being shown.
        if (child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        if (!wasVisible) {
            SendMessage(window, WM_SHOWWINDOW, TRUE, 0);
            if (!IsWindow(window)) return FALSE;
        }
        // target was copied before WM_SHOWWINDOW was sent. Ignoring it here keeps any move the
        // handler made from being undone.
        if (!placeChange) flags |= SWP_NOMOVE | SWP_NOSIZE;
        SetWindowPos(window, HWND_TOP, target.left, target.top, RectWidth(target), RectHeight(target),
                     flags | SWP_SHOWWINDOW);
        // A minimized window keeps WS_VISIBLE, so ApplyPosition does not call AfterHide for it.
        // SW_SHOWMINIMIZED is left out and does not trigger the call either.
        if (placeChange && (command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) && GetActiveWindow() == window)
            AfterHide(window);
        return wasVisible ? TRUE : FALSE;
    }));
}

BOOL IsWindowVisible(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    return object && IsVisibleChain(*object);
}

BOOL IsIconic(HWND window) {
    Window* object = FindWindowQuietly(window);
    return object && (object->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND window) {
    Window* object = FindWindowQuietly(window);
    return object && (object->style & WS_MAXIMIZE);
}

// Runs on the window's thread and answers the earlier state, so enabling a disabled window returns
// TRUE.
BOOL EnableWindow(HWND window, BOOL enable) {
    Window* object = FindWindowObject(window);
    if (!object) return FALSE;
    return static_cast<BOOL>(RunOnWindowThread(window, [&]() -> LRESULT {
        Window* w = FindWindowQuietly(window);
        if (!w) return FALSE;
        bool wasDisabled = (w->style & WS_DISABLED) != 0;
        // Nothing to change, so no WM_ENABLE: enabling an enabled window compares false with
        // false. The negation also lets any nonzero enable count as TRUE.
        if (wasDisabled == !enable) return wasDisabled;
        // Focus and capture are given up before the window is marked disabled. Focus is dropped
        // for a descendant too, capture only when the window itself holds it.
        if (!enable) {
            HWND focus = GetFocus();
            if (focus && (focus == window || IsChild(window, focus))) SetFocus(nullptr);
            if (GetCapture() == window) ReleaseCapture();
        }
        w = FindWindowQuietly(window);
        if (!w) return wasDisabled;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
        SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
        return wasDisabled;
    }));
}

BOOL IsWindowEnabled(HWND window) {
    Window* object = FindWindowQuietly(window);
    return object && !(object->style & WS_DISABLED);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !rect) return FALSE;
    *rect = ScreenWindowRect(*object);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !rect) return FALSE;
    *rect = RECT{0, 0, RectWidth(object->client), RectHeight(object->client)};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !point) return FALSE;
    RECT client = ScreenClientRect(*object);
    point->x += client.left;
    point->y += client.top;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !point) return FALSE;
    RECT client = ScreenClientRect(*object);
    point->x -= client.left;
    point->y -= client.top;
    return TRUE;
}

// Shifts points by the difference of the two client origins: from (100, 50) to (30, 20) gives dx
// 70 and dy 30, so (5, 5) becomes (75, 35). Null and the desktop count as origin (0, 0). If either
// window is not found, the points stay untouched.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT origin{0, 0};
    if (from && from != GetDesktopWindow() && !ClientToScreen(from, &origin)) return 0;
    POINT target{0, 0};
    if (to && to != GetDesktopWindow() && !ClientToScreen(to, &target)) return 0;
    int dx = origin.x - target.x;
    int dy = origin.y - target.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // A result of 0 is also right when both origins coincide, so success clears the last error.
    // The result packs the low 16 bits of dx below those of dy.
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Grows the rectangle outwards by the frame: with insets 4, 23, 4, 4, a client of (0, 0, 200, 100)
// becomes (-4, -23, 204, 104). A menu adds one SM_CYMENU of height above that.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    RECT frame = FrameInsets(style, exStyle);
    rect->left -= frame.left;
    rect->top -= frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

// Minimized is tested before maximized. The normal rectangle is the one ShowWindow restores to,
// not necessarily the current one, and the two points are fixed at -1.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !placement) return FALSE;
    placement->flags = 0;
    placement->showCmd = (object->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (object->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                         : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = object->normalRect;
    return TRUE;
}

// The time and the direction flags have no effect; only AW_HIDE and AW_ACTIVATE choose the
// ShowWindow command.
BOOL AnimateWindow(HWND window, DWORD, DWORD flags) {
    if (!FindWindowObject(window)) return FALSE;
    bool visible = IsWindowVisible(window);
    if ((flags & AW_HIDE) ? !visible : visible) return FALSE;
    ShowWindow(window, (flags & AW_HIDE) ? SW_HIDE : (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    return DeepestAt(TopLevelWindows(), point);
}

// Looks one level down and sends no hit test, unlike WindowFromPoint. The children's rectangles
// are in the parent's client coordinates already, so the point is compared directly.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    Window* object = FindWindowObject(parent);
    if (!object) return nullptr;
    RECT client{0, 0, RectWidth(object->client), RectHeight(object->client)};
    if (!PtInRect(&client, point)) return nullptr;
    std::vector<HWND> children;
    {
        std::lock_guard lock(WindowSystemLock());
        children = object->children;
    }
    for (HWND child : children) {
        Window* c = FindWindowQuietly(child);
        if (!c) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
        if (PtInRect(&c->rect, point) && WindowShapeContains(child, POINT{point.x - c->rect.left, point.y - c->rect.top}))
            return child;
    }
    return parent;
}

// CWP_ALL is 0, so hidden, disabled and transparent children are found as well.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

MINMAXINFO DefaultMinMaxInfo(HWND window) {
    MINMAXINFO limits;
    RECT frame{};
    if (Window* object = FindWindowQuietly(window)) frame = FrameInsets(object->style, object->exStyle);
    RECT work = WorkArea();
    // A maximized window's frame hangs off the work area; its caption stays on it.
    limits.ptMaxSize = POINT{RectWidth(work) + frame.left + frame.right, RectHeight(work) + 2 * frame.bottom};
    // With side and bottom insets of 4 and a work area of (0, 0, 800, 600), the size is 808 by 608
    // at (-4, -4), which ends at (804, 604).
    limits.ptMaxPosition = POINT{work.left - frame.left, work.top - frame.bottom};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return limits;
}

void RecalculateClientArea(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = object->rect;
    // With FALSE, one rectangle travels both ways: the window rectangle goes in and the client
    // rectangle comes back in the same coordinates.
    SendMessage(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    object = FindWindowQuietly(window);
    if (!object) return;
    RECT client = params.rgrc[0];
    // An answer whose edges cross, as in a window smaller than its frame, becomes an empty client
    // area.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    // Makes the answer relative to the window: a client left of 104 in a window at 100 is stored
    // as 4.
    OffsetRect(&client, -object->rect.left, -object->rect.top);
    std::lock_guard lock(WindowSystemLock());
    object->client = client;
}

void SendSize(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    WPARAM kind = (object->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                  : (object->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
    SendMessage(window, WM_SIZE, kind,
                MakePointParam(RectWidth(object->client), RectHeight(object->client)));
}

// Reports the client area's corner, not the window's: a window at 100 with a client left of 4
// sends 104.
void SendMove(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    SendMessage(window, WM_MOVE, 0,
                MakePointParam(object->rect.left + object->client.left, object->rect.top + object->client.top));
}

// SendMove looks the window up afresh, so nothing more is sent if the WM_SIZE handler destroyed
// it.
void SendSizeAndMove(HWND window) {
    SendSize(window);
    SendMove(window);
}

}  // namespace platform
