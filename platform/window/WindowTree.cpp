/*
 * Creates, destroys, links, searches and describes windows. CreateWindowEx puts a Window object in
 * the handle table and links it among its siblings before the first hook or message, so handlers
 * can already use the handle; DestroyWindow undoes this in two passes over the children. Handlers
 * may destroy windows at almost any point, so code here works from handles and looks objects up
 * again after sending. WindowSystemLock guards the shared tree and is mostly taken in short scopes
 * that end before a message goes out.
 */
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/display/Display.h"
#include "platform/system/LastError.h"
#include "platform/system/ThreadId.h"
#include "platform/window/Focus.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowHooks.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

constexpr std::uint32_t ERROR_TLW_WITH_WSCHILD = 1406;

// Makes the map key for a window property. Atom 5 becomes "#5"; text is lower-cased, so "Icon" and
// "ICON" name one property. Callers rule out null first, since it would pass as atom 0.
std::string PropertyKey(const char* name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Returns a copy, top of the z-order first, so callers can send messages while the real list
// changes. Null stands for the top-level windows; an unknown handle gives an empty list.
std::vector<HWND> ChildrenOf(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    if (!window) return TopLevelWindows();
    Window* object = FindWindowQuietly(window);
    return object ? object->children : std::vector<HWND>{};
}

// Builds the desktop window on first use; the static makes this happen once. It takes the screen
// size of that moment and is added to the handle table without being linked among the top-level
// windows.
HWND DesktopHandle() {
    static HWND desktop = [] {
        auto object = std::make_unique<Window>();
        object->windowClass = FindClassRecord(MAKEINTATOM(DesktopClassAtom));
        object->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        object->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        object->client = object->rect;
        return AddWindowObject(std::move(object));
    }();
    return desktop;
}

// Tells each ancestor in turn about an event in a child. The climb goes on while the current
// window is a child without WS_EX_NOPARENTNOTIFY: for a button in a panel in a frame, the panel
// hears first, then the frame. The handle and id sent stay those of the button.
void NotifyParents(HWND window, WORD event) {
    HWND current = window;
    for (;;) {
        Window* object = FindWindowQuietly(current);
        if (!object || !(object->style & WS_CHILD) || (object->exStyle & WS_EX_NOPARENTNOTIFY) || !object->parent)
            return;
        // Looked up on each round because an ancestor's handler may have destroyed the window; the
        // id is then 0.
        Window* child = FindWindowQuietly(window);
        WORD id = child ? static_cast<WORD>(child->id) : 0;
        HWND parent = object->parent;
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, id), reinterpret_cast<LPARAM>(window));
        current = parent;
    }
}

// Sends WM_DESTROY from the top down, so a parent can still reach its children while it cleans up.
void SendDestroy(HWND window) {
    SendMessage(window, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(window)) {
        // Makes a DestroyWindow call for this child from one of the handlers return at once
        // instead of starting a second teardown.
        if (Window* object = FindWindowQuietly(child)) object->destroying = true;
        // The hook's answer is not used: once the parent is going, a child cannot be kept.
        CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(child), 0);
        SendDestroy(child);
    }
}

// Second pass, from the bottom up: a window gets WM_NCDESTROY and loses its object only after its
// children have gone.
void SendNcDestroyAndFree(HWND window) {
    for (HWND child : ChildrenOf(window)) SendNcDestroyAndFree(child);
    SendMessage(window, WM_NCDESTROY, 0, 0);
    // Comes after the last message, so timers started by the WM_NCDESTROY handler are removed too.
    KillWindowTimers(window);
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    if (!object->parent) DisplayWindowDestroyed(window);
    // Balances the increment in CreateWindowEx.
    --object->windowClass->windowCount;
    // Unlinking needs the object, so it comes before the removal from the table.
    UnlinkWindow(*object);
    RemoveWindowObject(window);
}

}  // namespace

HWND GetDesktopWindow() {
    return DesktopHandle();
}

// Runs creation in a fixed order: CBT hook, size limits, WM_NCCREATE, client area, WM_CREATE, size
// and move messages, parent notice, and showing last. Null is returned if the hook or a handler
// refuses the window or destroys it on the way.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    auto windowClass = FindClassRecord(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // Both values mean a window without a parent. A WS_CHILD window asked for under either is
    // therefore refused just below.
    if (parent == HWND_MESSAGE || parent == GetDesktopWindow()) parent = nullptr;
    bool child = (style & WS_CHILD) != 0;
    HWND owner = nullptr;
    if (child) {
        if (!parent || !FindWindowObject(parent)) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    } else if (parent) {
        if (!FindWindowObject(parent)) return nullptr;
        // An owner is a top-level window, so a child handed in as parent is replaced by its root.
        owner = GetAncestor(parent, GA_ROOT);
        parent = nullptr;
    }
    // An overlapped window gets a caption even if the caller did not ask for one.
    if (!child && !(style & WS_POPUP)) {
        style |= WS_CLIPSIBLINGS | WS_CAPTION;
        exStyle |= WS_EX_WINDOWEDGE;
    }
    // The default in x decides y as well; the y passed in is then ignored. Overlapped windows
    // start at (40, 40), others at (0, 0).
    if (x == CW_USEDEFAULT) {
        x = child || (style & WS_POPUP) ? 0 : 40;
        y = child || (style & WS_POPUP) ? 0 : 40;
    }
    // Width decides for height in the same way: on a 1920 by 1080 screen an overlapped window
    // becomes 1440 by 810.
    if (width == CW_USEDEFAULT) {
        width = child || (style & WS_POPUP) ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        height = child || (style & WS_POPUP) ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto object = std::make_unique<Window>();
    object->windowClass = windowClass;
    object->procedure = windowClass->procedure;
    // Visibility is held back until ShowWindow at the end, so the window is not taken as visible
    // while it is half built. The local style keeps the bit for that step and for the
    // CREATESTRUCT.
    object->style = style & ~WS_VISIBLE;
    object->hadSystemMenu = (style & WS_SYSMENU) != 0;
    object->exStyle = exStyle;
    object->parent = child ? parent : nullptr;
    object->owner = owner;
    object->rect = RECT{x, y, x + width, y + height};
    // A stand-by value that covers the whole window until RecalculateClientArea sets the real one.
    object->client = RECT{0, 0, width, height};
    object->normalRect = object->rect;
    // For a child the menu argument carries its control id.
    object->id = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
    object->instance = instance;
    object->extra.assign(static_cast<size_t>(windowClass->cbWndExtra), 0);
    object->thread = GetCurrentThreadId();
    // Ownership moves into the table on the next line; this pointer is good only while the window
    // exists.
    Window* raw = object.get();
    HWND window = AddWindowObject(std::move(object));
    {
        std::lock_guard lock(WindowSystemLock());
        ++windowClass->windowCount;
        // New children go below their siblings (creation order is tab
        // order); new top-level windows go on top.
        LinkWindow(*raw, child ? HWND_BOTTOM : HWND_TOP);
    }

    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    // For a top-level window the record names the owner here, not the null parent.
    create.hwndParent = child ? parent : owner;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;

    // Undoes the count, the link and the table entry for a window refused before WM_CREATE. It
    // sends no messages, and the lookup covers a window that is already gone.
    auto discard = [&] {
        std::lock_guard lock(WindowSystemLock());
        if (Window* w = FindWindowQuietly(window)) {
            --w->windowClass->windowCount;
            UnlinkWindow(*w);
        }
        RemoveWindowObject(window);
        return nullptr;
    };

    CBT_CREATEWND cbt{&create, HWND_TOP};
    // A non-zero answer cancels creation before the window has received any message.
    if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&cbt)))
        return discard();
    if (!IsWindow(window)) return nullptr;
    // The hook may have changed the record; its position and size are taken over here, with
    // negative sizes cut to 0. Style changes in the record are not read back.
    raw->rect = RECT{create.x, create.y, create.x + std::max(create.cx, 0), create.y + std::max(create.cy, 0)};

    // Children and popups without a sizing frame keep the exact size they asked for.
    if (!child && ((style & WS_THICKFRAME) || !(style & WS_POPUP))) {
        MINMAXINFO limits = DefaultMinMaxInfo(window);
        SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        RECT& r = raw->rect;
        // std::clamp needs its low bound not to exceed the high one, so the maximum is raised to
        // the minimum first: with minimum 120 and maximum 100, the width becomes 120.
        r.right = r.left + std::clamp<LONG>(RectWidth(r), limits.ptMinTrackSize.x,
                                            std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        r.bottom = r.top + std::clamp<LONG>(RectHeight(r), limits.ptMinTrackSize.y,
                                            std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    }
    raw->normalRect = raw->rect;
    // Brings the record up to date so that WM_NCCREATE and WM_CREATE report the limited size.
    create.x = raw->rect.left;
    create.y = raw->rect.top;
    create.cx = RectWidth(raw->rect);
    create.cy = RectHeight(raw->rect);

    if (!SendMessage(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        // WM_CREATE has not been sent, so the window hears WM_NCDESTROY but no WM_DESTROY.
        if (IsWindow(window)) SendMessage(window, WM_NCDESTROY, 0, 0);
        return discard();
    }
    if (!IsWindow(window)) return nullptr;
    raw->created = true;
    RecalculateClientArea(window);
    if (SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        // From this point the full teardown applies, so the window gets both WM_DESTROY and
        // WM_NCDESTROY.
        DestroyWindow(window);
        return nullptr;
    }
    if (!IsWindow(window)) return nullptr;
    SendSizeAndMove(window);
    NotifyParents(window, WM_CREATE);
    if (!IsWindow(window)) return nullptr;
    if (style & WS_VISIBLE) {
        // When both bits are set, maximized wins over minimized.
        int command = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(window, command);
    }
    // Showing the window runs handlers too, and one of them may have destroyed it.
    return IsWindow(window) ? window : nullptr;
}

// Tears a window down on the thread that made it: owned windows first, then parent notice, hiding,
// focus release, and the two message passes. For a window A with child B the order is WM_DESTROY
// to A, then B, then WM_NCDESTROY to B, then A.
BOOL DestroyWindow(HWND window) {
    Window* object = FindWindowObject(window);
    if (!object || window == GetDesktopWindow()) return FALSE;
    if (object->thread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A nested call from a handler reports success and leaves the work to the outer call.
    if (object->destroying) return TRUE;
    // The only point where a hook can stop the destruction; it comes before any state is changed.
    if (CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(window), 0)) return FALSE;
    object->destroying = true;
    for (HWND topLevel : TopLevelWindows()) {
        Window* other = FindWindowQuietly(topLevel);
        // Each owned window goes through its own full DestroyWindow, so its hook may still keep it
        // alive.
        if (other && other->owner == window) DestroyWindow(topLevel);
    }
    // Must come while the window still has its parent and id, which the notice reads.
    NotifyParents(window, WM_DESTROY);
    if (IsWindowVisible(window))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    WindowGoingAway(window);
    SendDestroy(window);
    SendNcDestroyAndFree(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return FindWindowQuietly(window) != nullptr;
}

// Gives the parent of a child or the owner of a popup. An overlapped window yields null even when
// it has an owner; GetWindow with GW_OWNER reports that one.
HWND GetParent(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return nullptr;
    if (object->style & WS_CHILD) return object->parent;
    if (object->style & WS_POPUP) return object->owner;
    return nullptr;
}

HWND SetParent(HWND window, HWND newParent) {
    Window* object = FindWindowObject(window);
    if (!object) return nullptr;
    if (newParent == GetDesktopWindow()) newParent = nullptr;
    // A window placed under itself or one of its descendants would make the tree a loop, and the
    // walks up the parents would not end.
    if (newParent && (newParent == window || IsChild(window, newParent))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A top-level window reports the desktop as its old parent, which keeps null for failure.
    HWND old = object->parent ? object->parent : GetDesktopWindow();
    bool wasVisible = IsWindowVisible(window);
    if (wasVisible) ShowWindow(window, SW_HIDE);
    {
        std::lock_guard lock(WindowSystemLock());
        // Taken while the old parent still applies, so the window keeps its place on screen. At
        // screen (300, 200), under a parent whose client starts at (100, 50), its new position is
        // (200, 150).
        RECT screen = ScreenWindowRect(*object);
        UnlinkWindow(*object);
        // Only the link changes. WS_CHILD is left as it was, so callers that switch between child
        // and top-level must set the style themselves.
        object->parent = newParent;
        if (newParent) {
            RECT parentClient = ScreenClientRect(*FindWindowQuietly(newParent));
            OffsetRect(&screen, -parentClient.left, -parentClient.top);
        }
        object->rect = screen;
        LinkWindow(*object, HWND_TOP);
    }
    // Shows the window again without activating it.
    if (wasVisible) ShowWindow(window, SW_SHOWNA);
    return old;
}

HWND GetAncestor(HWND window, UINT kind) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return nullptr;
    switch (kind) {
        case GA_PARENT: return object->parent ? object->parent : GetDesktopWindow();
        case GA_ROOT: return TopLevelOf(*object)->handle;
        // Alternates between owner and root: a control in a dialog leads to the dialog, then to
        // the dialog's owner, until a root has no owner. An owner that no longer exists ends the
        // walk.
        case GA_ROOTOWNER: {
            Window* root = TopLevelOf(*object);
            while (root->owner) {
                Window* owner = FindWindowQuietly(root->owner);
                if (!owner) break;
                root = TopLevelOf(*owner);
            }
            return root->handle;
        }
        default: return nullptr;
    }
}

// Climbs from the window towards the root, so grandchildren count as well. A window is not its own
// child, and owned windows do not count.
BOOL IsChild(HWND parent, HWND window) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    while (object && (object->style & WS_CHILD) && object->parent) {
        if (object->parent == parent) return TRUE;
        object = FindWindowQuietly(object->parent);
    }
    return FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return nullptr;
    // The front of the list is the top of the z-order.
    if (relation == GW_CHILD) return object->children.empty() ? nullptr : object->children.front();
    if (relation == GW_OWNER) return object->owner;
    if (window == GetDesktopWindow()) return nullptr;
    const std::vector<HWND>& siblings = SiblingList(*object);
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
        case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
        case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
        // Both neighbours are null at the ends of the list, and also when the window is not in it.
        case GW_HWNDNEXT: return at == siblings.end() || at + 1 == siblings.end() ? nullptr : *(at + 1);
        case GW_HWNDPREV: return at == siblings.end() || at == siblings.begin() ? nullptr : *(at - 1);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HWND GetNextWindow(HWND window, UINT relation) {
    return GetWindow(window, relation);
}

HWND GetTopWindow(HWND window) {
    std::vector<HWND> children = ChildrenOf(window == GetDesktopWindow() ? nullptr : window);
    return children.empty() ? nullptr : children.front();
}

// Visits each child before that child's own children. A false answer from the callback ends the
// whole walk, not just the current branch; a null parent starts from the top-level windows.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM lParam) {
    for (HWND child : ChildrenOf(parent == GetDesktopWindow() ? nullptr : parent)) {
        // The list is a copy, so an earlier callback may have destroyed this window.
        if (!IsWindow(child)) continue;
        if (!procedure(child, lParam)) return FALSE;
        if (!EnumChildWindows(child, procedure, lParam)) return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC procedure, LPARAM lParam) {
    for (HWND window : TopLevelWindows())
        if (IsWindow(window) && !procedure(window, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC procedure, LPARAM lParam) {
    for (HWND window : TopLevelWindows()) {
        Window* object = FindWindowQuietly(window);
        if (object && object->thread == thread && !procedure(window, lParam)) return FALSE;
    }
    return TRUE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName) {
    std::shared_ptr<WindowClassRecord> wanted;
    if (className) {
        wanted = FindClassRecord(className);
        // An unknown class matches nothing; it must not fall through as null, which means any
        // class.
        if (!wanted) return nullptr;
    }
    std::vector<HWND> candidates = ChildrenOf(parent == GetDesktopWindow() ? nullptr : parent);
    auto start = candidates.begin();
    if (childAfter) {
        // The search resumes below this window, so passing the last result back finds the next
        // match. A handle that is not among the candidates ends the search.
        start = std::find(candidates.begin(), candidates.end(), childAfter);
        if (start == candidates.end()) return nullptr;
        ++start;
    }
    std::lock_guard lock(WindowSystemLock());
    for (auto it = start; it != candidates.end(); ++it) {
        Window* object = FindWindowQuietly(*it);
        if (!object) continue;
        if (wanted && object->windowClass != wanted) continue;
        // Compares the stored text directly, without sending WM_GETTEXT to the window.
        if (windowName && object->text != windowName) continue;
        return *it;
    }
    return nullptr;
}

HWND FindWindow(const char* className, const char* windowName) {
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* process) {
    Window* object = FindWindowObject(window);
    // Reports process 1 for a live window and 0 for an unknown handle.
    if (process) *process = object ? 1 : 0;
    return object ? object->thread : 0;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return 0;
    switch (index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(object->procedure);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(object->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>((object->style & WS_CHILD) ? object->parent : object->owner);
        // Passing through LONG keeps the sign, so a WS_POPUP style comes back negative; cast to
        // DWORD before comparing with the style constants.
        case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(object->style));
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(object->exStyle));
        case GWLP_USERDATA: return object->userData;
        case GWLP_ID: return static_cast<LONG_PTR>(object->id);
        default: break;
    }
    // Tries a full LONG_PTR first, then a LONG. With 8 extra bytes, and sizes of 8 and 4, index 0
    // reads 8 bytes, index 4 reads 4, and index 8 fails. memcpy is used because an offset need not
    // be aligned.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= object->extra.size()) {
        LONG_PTR value;
        std::memcpy(&value, object->extra.data() + index, sizeof value);
        return value;
    }
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= object->extra.size()) {
        LONG value;
        std::memcpy(&value, object->extra.data() + index, sizeof value);
        return value;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// Changes a style with messages around it, or any other value directly under the lock. It returns
// the previous value; 0 can be that value or a failure.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    Window* object = FindWindowObject(window);
    if (!object) return 0;
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT change;
        change.styleOld = index == GWL_STYLE ? object->style : object->exStyle;
        change.styleNew = static_cast<DWORD>(value);
        SendMessage(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        // The handler may have destroyed the window, so the old pointer cannot be used.
        object = FindWindowQuietly(window);
        if (!object) return 0;
        if (index == GWL_STYLE) {
            object->style = change.styleNew;
            // Stays set once the window has had a system menu, even after the style bit is
            // removed.
            object->hadSystemMenu = object->hadSystemMenu || (change.styleNew & WS_SYSMENU) != 0;
        } else
            SetExtendedStyle(window, change.styleNew);
        SendMessage(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return static_cast<LONG_PTR>(static_cast<LONG>(change.styleOld));
    }
    std::lock_guard lock(WindowSystemLock());
    LONG_PTR old = 0;
    switch (index) {
        case GWLP_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(object->procedure);
            object->procedure = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(object->instance);
            object->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT:
            // For a child the parent is only reported and the new value ignored; SetParent is the
            // call that moves it.
            if (object->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(object->parent);
            old = reinterpret_cast<LONG_PTR>(object->owner);
            object->owner = reinterpret_cast<HWND>(value);
            // The new owner's band and place: an owned window stands above it.
            if (Window* owner = object->owner ? FindWindowQuietly(object->owner) : nullptr) {
                if (owner->exStyle & WS_EX_TOPMOST) LinkWindow(*object, HWND_TOPMOST);
                KeepOwnedAbove(*owner);
            }
            return old;
        case GWLP_USERDATA:
            old = object->userData;
            object->userData = value;
            return old;
        case GWLP_ID:
            old = static_cast<LONG_PTR>(object->id);
            object->id = static_cast<UINT_PTR>(value);
            return old;
        default: break;
    }
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= object->extra.size()) {
        std::memcpy(&old, object->extra.data() + index, sizeof old);
        std::memcpy(object->extra.data() + index, &value, sizeof value);
        return old;
    }
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= object->extra.size()) {
        LONG previous;
        // Near the end of the extra bytes only a LONG fits, so the upper half of the value is
        // dropped. The size rules must match those in GetWindowLongPtr.
        LONG narrow = static_cast<LONG>(value);
        std::memcpy(&previous, object->extra.data() + index, sizeof previous);
        std::memcpy(object->extra.data() + index, &narrow, sizeof narrow);
        return previous;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

int GetDlgCtrlID(HWND window) {
    return static_cast<int>(GetWindowLongPtr(window, GWLP_ID));
}

// Looks at direct children only, from the top of the z-order; with duplicate ids the first one
// wins.
HWND GetDlgItem(HWND parent, int id) {
    for (HWND child : ChildrenOf(parent))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

BOOL SetProp(HWND window, const char* name, HANDLE value) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !name) return FALSE;
    // Replaces an earlier value under the same name.
    object->properties[PropertyKey(name)] = value;
    return TRUE;
}

HANDLE GetProp(HWND window, const char* name) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object || !name) return nullptr;
    auto found = object->properties.find(PropertyKey(name));
    // Null means either no such property or a stored null.
    return found == object->properties.end() ? nullptr : found->second;
}

HANDLE RemoveProp(HWND window, const char* name) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object || !name) return nullptr;
    auto found = object->properties.find(PropertyKey(name));
    if (found == object->properties.end()) return nullptr;
    HANDLE value = found->second;
    object->properties.erase(found);
    // Hands the value back so the caller can release whatever it refers to.
    return value;
}

BOOL SetWindowText(HWND window, const char* text) {
    if (!IsWindow(window)) return FALSE;
    // Null text is sent as an empty string, so handlers get a valid pointer.
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves an empty string behind if the window is gone or does not answer WM_GETTEXT.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace platform
