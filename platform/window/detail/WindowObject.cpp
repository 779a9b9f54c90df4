/*
 * Owns the window objects, maps handles to them and keeps the z-order of top-level windows.
 * AddWindowObject gives a window its handle, but it has no place among its siblings until
 * LinkWindow puts it there; UnlinkWindow takes it out of that order and RemoveWindowObject ends
 * its life. Child windows are ordered in their parent's own list, which SiblingList picks, while
 * screen positions and visibility are worked out by walking up the parents. One recursive lock
 * guards the table and the order.
 */
#include "platform/window/detail/WindowObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/system/LastError.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowSurface.h"

namespace platform {
namespace {

struct WindowTable {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // z-order, topmost first
    std::uintptr_t nextHandle = 0x10010;
};

WindowTable& TheWindows() {
    static WindowTable table;
    return table;
}

}  // namespace

Window::Window() = default;
Window::~Window() = default;

// Recursive because the functions here nest: LinkWindow holds it while calling UnlinkWindow and
// FindWindowQuietly, which take it again. A plain mutex would deadlock.
std::recursive_mutex& WindowSystemLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The lock covers only the search. The pointer does not own the window and is good only until
// RemoveWindowObject is called for it. Unlike FindWindowObject, a miss leaves the last error
// alone.
Window* FindWindowQuietly(HWND window) {
    std::lock_guard lock(WindowSystemLock());
    auto found = TheWindows().windows.find(reinterpret_cast<std::uintptr_t>(window));
    return found == TheWindows().windows.end() ? nullptr : found->second.get();
}

Window* FindWindowObject(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return object;
}

HWND AddWindowObject(std::unique_ptr<Window> window) {
    std::lock_guard lock(WindowSystemLock());
    WindowTable& table = TheWindows();
    // Handles are never reused, so a stale handle cannot reach a new window.
    HWND handle = reinterpret_cast<HWND>(table.nextHandle);
    table.nextHandle += 4;
    window->handle = handle;
    table.windows.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(window));
    return handle;
}

void RemoveWindowObject(HWND window) {
    // Declared outside the locked block so that the window's destructor runs after this function
    // has released its lock.
    std::unique_ptr<Window> removed;
    {
        std::lock_guard lock(WindowSystemLock());
        WindowTable& table = TheWindows();
        auto found = table.windows.find(reinterpret_cast<std::uintptr_t>(window));
        if (found == table.windows.end()) return;
        removed = std::move(found->second);
        table.windows.erase(found);
        table.topLevels.erase(std::remove(table.topLevels.begin(), table.topLevels.end(), window),
                              table.topLevels.end());
    }
}

// A copy, so callers can walk it while windows come and go; a handle in it may be dead by the time
// it is used.
std::vector<HWND> TopLevelWindows() {
    std::lock_guard lock(WindowSystemLock());
    return TheWindows().topLevels;
}

void SetTopLevelOrder(const std::vector<HWND>& order) {
    std::lock_guard lock(WindowSystemLock());
    TheWindows().topLevels = order;
}

// Takes no lock itself, so the caller holds it for as long as it uses the reference. A window
// whose parent no longer exists is treated as top-level.
std::vector<HWND>& SiblingList(Window& window) {
    if (window.parent) {
        if (Window* parent = FindWindowQuietly(window.parent)) return parent->children;
    }
    return TheWindows().topLevels;
}

// A child's rect is relative to its parent's client area, so this and ScreenClientRect call each
// other up to the top. With a top-level window at (100, 50), its client area at (8, 30) inside it
// and a child at (10, 10), the child lands at (118, 90).
RECT ScreenWindowRect(const Window& window) {
    RECT rect = window.rect;
    if (window.parent) {
        if (Window* parent = FindWindowQuietly(window.parent)) {
            RECT parentClient = ScreenClientRect(*parent);
            OffsetRect(&rect, parentClient.left, parentClient.top);
        }
    }
    return rect;
}

RECT ScreenClientRect(const Window& window) {
    RECT outer = ScreenWindowRect(window);
    RECT client = window.client;
    OffsetRect(&client, outer.left, outer.top);
    return client;
}

Window* TopLevelOf(Window& window) {
    Window* current = &window;
    while (current->parent) {
        Window* parent = FindWindowQuietly(current->parent);
        if (!parent) break;
        current = parent;
    }
    return current;
}

// A parent handle that no longer resolves ends the walk as not visible, whereas TopLevelOf stops
// at the last window it found.
bool IsVisibleChain(const Window& window) {
    const Window* current = &window;
    while (current) {
        if (!(current->style & WS_VISIBLE)) return false;
        if (!current->parent) return true;
        current = FindWindowQuietly(current->parent);
    }
    return false;
}

}  // namespace platform

namespace platform {

// The list is found through window.parent, so a window changing parents must be unlinked before
// that field changes. Does nothing if the window is not in the list.
void UnlinkWindow(Window& window) {
    std::lock_guard lock(WindowSystemLock());
    std::vector<HWND>& siblings = SiblingList(window);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
}

namespace {

bool OwnerIsTopmost(const Window& window) {
    Window* owner = window.owner ? FindWindowQuietly(window.owner) : nullptr;
    return owner && (owner->exStyle & WS_EX_TOPMOST);
}

// Windows owned by a topmost window are topmost with it, and leave the
// topmost band with it, so that a dialog never falls behind its owner.
void SetOwnedTopmost(const Window& owner, bool topmost) {
    for (HWND handle : std::vector<HWND>(TheWindows().topLevels)) {
        Window* other = FindWindowQuietly(handle);
        // Skipping windows already in the wanted state also ends the recursion. Only the style bit
        // changes here; positions are left to KeepOwnedAbove.
        if (!other || other->owner != owner.handle || bool(other->exStyle & WS_EX_TOPMOST) == topmost) continue;
        if (topmost) other->exStyle |= WS_EX_TOPMOST;
        else other->exStyle &= ~WS_EX_TOPMOST;
        SetOwnedTopmost(*other, topmost);
    }
}

}  // namespace

void LinkWindow(Window& window, HWND insertAfter) {
    std::lock_guard lock(WindowSystemLock());
    // Taken out first so that the window is not listed twice and does not count itself when the
    // topmost band is measured.
    UnlinkWindow(window);
    std::vector<HWND>& siblings = SiblingList(window);
    bool topLevel = window.parent == nullptr;
    if (topLevel && OwnerIsTopmost(window) && insertAfter != HWND_NOTOPMOST && insertAfter != HWND_BOTTOM)
        window.exStyle |= WS_EX_TOPMOST;
    auto isTopmost = [](HWND h) {
        Window* w = FindWindowQuietly(h);
        return w && (w->exStyle & WS_EX_TOPMOST);
    };
    // The first place below the topmost band: with A topmost and B not, a plain window C sent to
    // HWND_TOP gives A, C, B.
    auto afterTopmost = [&] {
        auto it = siblings.begin();
        while (it != siblings.end() && isTopmost(*it)) ++it;
        return it;
    };
    if (topLevel && insertAfter == HWND_TOPMOST) {
        window.exStyle |= WS_EX_TOPMOST;
        siblings.insert(siblings.begin(), window.handle);
    } else if (topLevel && insertAfter == HWND_NOTOPMOST) {
        window.exStyle &= ~WS_EX_TOPMOST;
        siblings.insert(afterTopmost(), window.handle);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        // Children have no topmost band, so for them all three values mean the front of the list.
        if (topLevel && !(window.exStyle & WS_EX_TOPMOST))
            siblings.insert(afterTopmost(), window.handle);
        else
            siblings.insert(siblings.begin(), window.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        if (topLevel) window.exStyle &= ~WS_EX_TOPMOST;
        siblings.push_back(window.handle);
    } else {
        auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
        // An insertAfter that is not a sibling, the window itself included, falls back to the
        // highest place the window may take.
        if (at == siblings.end())
            siblings.insert(topLevel && !(window.exStyle & WS_EX_TOPMOST) ? afterTopmost() : siblings.begin(),
                            window.handle);
        else
            siblings.insert(at + 1, window.handle);
    }
    if (topLevel && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST))
        SetOwnedTopmost(window, insertAfter == HWND_TOPMOST);
    if (topLevel) KeepOwnedAbove(window);
}

void KeepOwnedAbove(Window& owner) {
    std::lock_guard lock(WindowSystemLock());
    std::vector<HWND>& order = TheWindows().topLevels;
    auto ownerAt = std::find(order.begin(), order.end(), owner.handle);
    if (ownerAt == order.end()) return;
    // Owned windows below their owner move up to just above it, keeping
    // their order among themselves.
    std::vector<HWND> lifted;
    // Only windows below the owner are lifted: A, O, B, D1, C, D2 with D1 and D2 owned by O
    // becomes A, D1, D2, O, B, C.
    for (auto it = ownerAt + 1; it != order.end();) {
        Window* other = FindWindowQuietly(*it);
        if (other && other->owner == owner.handle) {
            lifted.push_back(*it);
            it = order.erase(it);
        } else {
            ++it;
        }
    }
    if (lifted.empty()) return;
    ownerAt = std::find(order.begin(), order.end(), owner.handle);
    order.insert(ownerAt, lifted.begin(), lifted.end());
    // A lifted window may have left its own owned windows beneath it, so each gets the same
    // treatment.
    for (HWND handle : lifted)
        if (Window* other = FindWindowQuietly(handle)) KeepOwnedAbove(*other);
}

}  // namespace platform
