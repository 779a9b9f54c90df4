/*
 * Implements the multiple-document client window: it creates, activates, arranges and closes
 * document windows and lists them in the frame's window menu. Each client has an MdiClientState,
 * found by handle, that records the active document and the menu entries. The three procedures
 * cooperate by messages: DefFrameProc sizes the client and turns menu choices into activations,
 * DefMDIChildProc reports shows, hides, clicks and closes, and MdiClientProcedure carries out the
 * requests. Activation goes through MdiActivate, with MdiChildLeaves choosing the successor when
 * the active document goes. Sending messages can destroy windows or start another activation, so
 * handles and state are checked again afterwards.
 */
#include "platform/window/MdiClient.h"

#include "platform/gdi/SystemColors.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/Menus.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/MdiScrolling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace platform {
namespace {

// What one client keeps beside its window.
struct MdiClientState {
    // The client's parent when it was created; its menu bar is redrawn when a maximized document
    // comes or goes.
    HWND frame = nullptr;
    // Null until the creation parameters or WM_MDISETMENU give one.
    HMENU windowMenu = nullptr;
    // Command id of the first listed document; 0 means no list is kept. With 100 the separator
    // gets 99 and the documents 100, 101 and so on.
    UINT idFirstChild = 0;
    // Null while no document is active. Readers test it with IsWindow where the handle may have
    // outlived its window.
    HWND active = nullptr;
    // The documents in the order they were made: the order of the window list.
    std::vector<HWND> documents;
    // What the window menu lists now: entry idFirstChild + i chooses listed[i].
    std::vector<HWND> listed;
    // An activation runs: the shows and z-order changes it makes start none.
    bool activating = false;
};

// Clients belong to the GUI thread, as every window does.
std::map<HWND, MdiClientState>& MdiClients() {
    // A std::map leaves other entries in place on insert and erase, so a state pointer holds until
    // its own client's WM_NCDESTROY.
    static std::map<HWND, MdiClientState> clients;
    return clients;
}

// Null for a window that is no MDI client or is already gone. After a call that can run window
// procedures, ask again instead of keeping the pointer.
MdiClientState* MdiStateOf(HWND client) {
    auto it = MdiClients().find(client);
    return it == MdiClients().end() ? nullptr : &it->second;
}

// Marks the client's activation running for a scope; the client may go meanwhile.
class MdiActivationScope {
public:
    explicit MdiActivationScope(HWND client) : client_(client) {
        if (MdiClientState* state = MdiStateOf(client_)) state->activating = true;
    }
    // Looks the state up by handle again, since a pointer kept from the constructor would dangle
    // if the client was destroyed inside the scope.
    ~MdiActivationScope() {
        if (MdiClientState* state = MdiStateOf(client_)) state->activating = false;
    }
    // A copy's destructor would clear the flag while the activation still runs.
    MdiActivationScope(const MdiActivationScope&) = delete;
    MdiActivationScope& operator=(const MdiActivationScope&) = delete;

private:
    HWND client_;
};

// The line that parts the document list from the menu's own items.
UINT MdiListSeparatorId(const MdiClientState& state) { return state.idFirstChild - 1; }

// IsMenu catches a menu destroyed since it was handed over. A first id of 0 is refused because the
// separator's id, one less, would wrap around.
bool MdiHasWindowMenu(const MdiClientState& state) {
    return state.windowMenu && IsMenu(state.windowMenu) && state.idFirstChild != 0;
}

// The entries the client put into its window menu go.
void MdiUnlistDocuments(MdiClientState& state) {
    // Entries are found by command id, so the menu's own items may shift freely. This must run
    // while windowMenu still names the menu that received the entries, and before listed changes,
    // because its size tells how many to delete.
    if (MdiHasWindowMenu(state)) {
        for (size_t i = 0; i < state.listed.size(); ++i)
            DeleteMenu(state.windowMenu, state.idFirstChild + static_cast<UINT>(i), MF_BYCOMMAND);
        DeleteMenu(state.windowMenu, MdiListSeparatorId(state), MF_BYCOMMAND);
    }
    // Cleared even when the menu is gone, so DefFrameProc matches no stale entry.
    state.listed.clear();
}

// The window menu lists the shown documents after a line, numbered, the active one checked.
void MdiListDocuments(HWND client) {
    MdiClientState* state = MdiStateOf(client);
    if (!state) return;
    // The list is rebuilt from nothing, which keeps ids, numbers and the check mark in step with
    // listed.
    MdiUnlistDocuments(*state);
    std::erase_if(state->documents, [](HWND w) { return !IsWindow(w); });
    if (!MdiHasWindowMenu(*state)) return;
    for (HWND w : state->documents)
        if (IsWindowVisible(w)) state->listed.push_back(w);
    // With nothing to list, no separator is left at the menu's end.
    if (state->listed.empty()) return;
    AppendMenuA(state->windowMenu, MF_SEPARATOR, MdiListSeparatorId(*state), nullptr);
    for (size_t i = 0; i < state->listed.size(); ++i) {
        HWND w = state->listed[i];
        // The extra character is room for the terminator GetWindowText writes. For the title Doc
        // the buffer is 4 long, and the resize to the returned 3 cuts the terminator off.
        std::string title(static_cast<size_t>(GetWindowTextLength(w)) + 1, '\0');
        title.resize(static_cast<size_t>(GetWindowText(w, title.data(), static_cast<int>(title.size()))));
        // The ampersand makes the first digit the entry's access key: the first document Doc reads
        // "&1 Doc".
        const std::string text = "&" + std::to_string(i + 1) + " " + title;
        AppendMenuA(state->windowMenu, MF_STRING | (w == state->active ? MF_CHECKED : 0),
                    state->idFirstChild + static_cast<UINT>(i), text.c_str());
    }
}

// The style test keeps other child windows of the client, and the parent test documents of another
// client, from being taken for its documents.
bool IsMdiChildOf(HWND client, HWND window) {
    return window && IsWindow(window) && GetParent(window) == client &&
           (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_MDICHILD);
}

// Keeps the topmost-first order of MDIChildWindows, on which the neighbour search and the
// arranging rely.
std::vector<HWND> VisibleMdiChildren(HWND client, bool withMinimized) {
    std::vector<HWND> shown;
    for (HWND w : MDIChildWindows(client))
        if (IsWindowVisible(w) && (withMinimized || !IsIconic(w))) shown.push_back(w);
    return shown;
}

// The next (or previous) visible document after `from`, in z-order, wrapping.
HWND MdiNeighbour(HWND client, HWND from, bool previous) {
    std::vector<HWND> shown = VisibleMdiChildren(client, true);
    if (shown.empty()) return nullptr;
    auto at = std::find(shown.begin(), shown.end(), from);
    // A null, hidden or foreign starting window leads to the topmost document.
    if (at == shown.end()) return shown.front();
    // Next brings up the one at the bottom of the pile, as the system does.
    if (!previous) return shown.back() == from && shown.size() > 1 ? *(shown.end() - 2) : shown.back();
    // With A, B, C from top to bottom, next from A gives C and next from C gives B; previous from
    // A gives B and previous from C wraps to A. A lone document is its own neighbour, which
    // WM_MDINEXT ignores.
    return at + 1 == shown.end() ? shown.front() : *(at + 1);
}

// Makes child the active document, or none when child is null. The order is: record it, raise it,
// pass on the maximized state, tell the old document, tell the new one, then update the menu and
// the focus.
void MdiActivate(HWND client, HWND child) {
    MdiClientState* state = MdiStateOf(client);
    // Shows made below come back here through WM_WINDOWPOSCHANGED; the activating flag turns them
    // away. Asking for the document already active does nothing either.
    if (!state || state->activating || child == state->active) return;
    if (child && (!IsMdiChildOf(client, child) || !IsWindowVisible(child))) return;
    HWND old = state->active;
    if (old && !IsWindow(old)) old = nullptr;
    bool keepMaximized = old && child && IsZoomed(old);
    // Recorded before the shows, so messages they cause already see the new document as the active
    // one.
    state->active = child;
    {
        MdiActivationScope scope(client);
        if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A maximized document hands its state on to the one that replaces it.
        if (keepMaximized) {
            ShowWindow(child, SW_SHOWMAXIMIZED);
            // Showing the new document may have run code that destroyed the old one.
            if (IsWindow(old)) ShowWindow(old, SW_RESTORE);
        }
    }
    // The activating flag is off again here, so a handler of these messages may activate another
    // document.
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    // The old document's handlers may have closed the client or the child or activated something
    // else. In that case this activation stops and the later one stands.
    state = MdiStateOf(client);
    if (!child || !state || state->active != child || !IsWindow(child)) return;
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    // DefMDIChildProc answers this by calling MdiActivate again, which returns at once because the
    // child is already active.
    if (IsWindow(child)) SendMessage(child, WM_CHILDACTIVATE, 0, 0);
    MdiListDocuments(client);
    HWND frame = GetParent(client);
    HWND focus = GetFocus();
    // The focus moves only inside the active frame, so activating a document in a background frame
    // takes no keys from elsewhere. A control within the document that has the focus keeps it.
    if (IsWindow(child) && frame && GetActiveWindow() == frame && focus != child && !IsChild(child, focus))
        SetFocus(child);
}

// The document leaving (destroyed or hidden) gives the activation to the next one.
void MdiChildLeaves(HWND client, HWND child) {
    // Leaving documents that are not active change nothing here, so a second call for the same
    // departure does no harm.
    MdiClientState* state = MdiStateOf(client);
    if (!state || state->active != child) return;
    // Read first, while the leaving document still has its state.
    bool wasMaximized = IsZoomed(child);
    // Cleared before the successor is chosen, so MdiActivate sees no old document and sends the
    // leaving one no deactivation. It then cannot pass on the maximized state either, which is why
    // that is done by hand below.
    state->active = nullptr;
    MdiListDocuments(client);
    // The frame's bar loses the document's buttons.
    if (wasMaximized) DrawMenuBar(state->frame);
    HWND next = nullptr;
    for (HWND w : VisibleMdiChildren(client, true))
        if (w != child) {
            next = w;
            break;
        }
    if (!next) return;
    if (wasMaximized) ShowWindow(next, SW_SHOWMAXIMIZED);
    MdiActivate(client, next);
}

// A maximized document loses its state before the others are arranged.
void MdiRestoreMaximized(HWND client) {
    MdiClientState* state = MdiStateOf(client);
    if (state && state->active && IsZoomed(state->active)) ShowWindow(state->active, SW_RESTORE);
}

// The documents a cascade or tile moves, a maximized one restored first.
std::vector<HWND> DocumentsToArrange(HWND client, WPARAM how) {
    // Restoring comes before listing and placing, since a maximized document would otherwise cover
    // the arrangement. Minimized documents are left out.
    MdiRestoreMaximized(client);
    std::vector<HWND> shown = VisibleMdiChildren(client, false);
    if (how & MDITILE_SKIPDISABLED)
        std::erase_if(shown, [](HWND w) { return !IsWindowEnabled(w); });
    return shown;
}

// A title bar plus one frame edge, so the caption of the document behind stays visible.
int MdiCascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

LRESULT MdiCascade(HWND client, WPARAM how) {
    std::vector<HWND> shown = DocumentsToArrange(client, how);
    if (shown.empty()) return FALSE;
    RECT area{};
    GetClientRect(client, &area);
    const int step = MdiCascadeStep();
    const int count = static_cast<int>(shown.size());
    // The last window must still end at the client's edge: 800 wide with a step of 30 and 4
    // documents gives 800 - 90 = 710, and the last starts at 90. With many documents the minimum
    // tracking size takes over and the last ones run past the edge.
    const int width = std::max(RectWidth(area) - step * (count - 1), GetSystemMetrics(SM_CXMINTRACK));
    const int height = std::max(RectHeight(area) - step * (count - 1), GetSystemMetrics(SM_CYMINTRACK));
    // The bottom of the pile goes first, so the active document ends on top.
    for (int i = 0; i < count; ++i) {
        HWND w = shown[static_cast<size_t>(count - 1 - i)];
        SetWindowPos(w, HWND_TOP, area.left + i * step, area.top + i * step, width, height, SWP_NOACTIVATE);
    }
    return TRUE;
}

LRESULT MdiTile(HWND client, WPARAM how) {
    std::vector<HWND> shown = DocumentsToArrange(client, how);
    if (shown.empty()) return FALSE;
    RECT area{};
    GetClientRect(client, &area);
    // For 5 documents there are 2 lanes, the first holding 2 windows and the second 3. For 2 or 3
    // documents there is a single lane. Lanes are columns when tiling horizontally and rows
    // otherwise.
    const int count = static_cast<int>(shown.size());
    // Lanes across the tiling direction, the last lanes taking one more window.
    const int lanes = static_cast<int>(std::floor(std::sqrt(static_cast<double>(count))));
    const bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    // Horizontal tiling makes wide windows stacked down the client.
    const int across = horizontal ? RectWidth(area) : RectHeight(area);
    const int along = horizontal ? RectHeight(area) : RectWidth(area);
    int placed = 0;
    for (int lane = 0; lane < lanes; ++lane) {
        // The remainder count % lanes goes to that many lanes at the end: with 5 documents in 2
        // lanes it is 1, so lane 1 gets the extra window.
        const int inLane = count / lanes + (lane >= lanes - count % lanes ? 1 : 0);
        // Both edges come from the same formula, so neighbours share an edge and rounding leaves
        // no gap: 100 split in 3 gives edges 0, 33, 66 and 100.
        const int laneStart = across * lane / lanes, laneEnd = across * (lane + 1) / lanes;
        for (int k = 0; k < inLane; ++k, ++placed) {
            const int start = along * k / inLane, end = along * (k + 1) / inLane;
            RECT r = horizontal ? RECT{laneStart, start, laneEnd, end} : RECT{start, laneStart, end, laneEnd};
            SetWindowPos(shown[static_cast<size_t>(placed)], nullptr, area.left + r.left, area.top + r.top,
                         RectWidth(r), RectHeight(r), SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    return TRUE;
}

// Minimized documents in a row along the client's bottom edge.
LRESULT MdiArrangeIcons(HWND client) {
    RECT area{};
    GetClientRect(client, &area);
    const int w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    int x = area.left, y = area.bottom - h;
    std::vector<HWND> all = MDIChildWindows(client);
    // Walks from the bottom of the z-order, so the lowest minimized document takes the left
    // corner.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!IsIconic(*it) || !IsWindowVisible(*it)) continue;
        // A full row continues above: 500 wide with icons of 160 holds three, as the fourth would
        // end at 640. The second test keeps a client narrower than one icon from skipping a row
        // before placing anything.
        if (x + w > area.right && x > area.left) {
            x = area.left;
            y -= h;
        }
        SetWindowPos(*it, nullptr, x, y, w, h, SWP_NOACTIVATE | SWP_NOZORDER);
        x += w;
    }
    return TRUE;
}

HWND MdiCreate(HWND client, const MDICREATESTRUCT& create) {
    MdiClientState* state = MdiStateOf(client);
    if (!state) return nullptr;
    // Read before the window is created, because creation runs window procedures that may change
    // the active document.
    const bool maximizedNow = state->active && IsZoomed(state->active);
    // Visibility is held back until the document has been entered in documents; the show below
    // then finds it there and the window list can include it.
    const DWORD style = (create.style & ~(WS_POPUP | WS_VISIBLE)) | WS_CHILD | WS_CLIPSIBLINGS;
    // With first id 100 and two documents present the child id is 102. Menu choices go by position
    // in listed, not by this id.
    const UINT id = state->idFirstChild + static_cast<UINT>(MDIChildWindows(client).size());
    HWND child = CreateWindowEx(WS_EX_MDICHILD, create.szClass, create.szTitle, style, create.x, create.y, create.cx,
                                create.cy, client, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), create.hOwner,
                                reinterpret_cast<void*>(create.lParam));
    if (!child) return nullptr;
    // Creating the child ran window procedures, so the client's state is looked up again.
    state = MdiStateOf(client);
    if (state) state->documents.push_back(child);
    if (create.style & WS_VISIBLE) {
        // A new visible document opens maximized when the active one was, even if its own style
        // does not ask for it.
        ShowWindow(child, maximizedNow || (create.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        // Showing normally activates through DefMDIChildProc already; this call then does nothing,
        // and serves a child whose procedure does not pass that message on.
        if (IsWindow(child)) MdiActivate(client, child);
    }
    // The document may have closed itself while being shown or activated.
    return IsWindow(child) ? child : nullptr;
}

LRESULT MdiClientProcedure(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            MdiClientState state;
            state.frame = GetParent(client);
            // Without creation parameters the menu stays null and the first id 0, so no window
            // list is kept.
            if (auto* params = create ? static_cast<const CLIENTCREATESTRUCT*>(create->lpCreateParams) : nullptr) {
                state.windowMenu = params->hWindowMenu;
                state.idFirstChild = params->idFirstChild;
            }
            MdiClients()[client] = state;
            return 0;
        }
        // From here on MdiStateOf answers null for this client, which is what the repeated lookups
        // elsewhere test for.
        case WM_NCDESTROY: MdiClients().erase(client); break;
        case WM_MDICREATE:
            if (!lParam) return 0;
            return reinterpret_cast<LRESULT>(MdiCreate(client, *reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
        case WM_MDIDESTROY: {
            auto child = reinterpret_cast<HWND>(wParam);
            if (!IsMdiChildOf(client, child)) return 0;
            // The successor is activated while the document still exists, so its maximized state
            // can be read. Notices sent during the destruction then find it no longer active.
            MdiChildLeaves(client, child);
            DestroyWindow(child);
            MdiListDocuments(client);
            MdiRecalcScroll(client);
            return 0;
        }
        case WM_PARENTNOTIFY:
            // A document destroyed straight away must not stay the active one.
            if (LOWORD(wParam) == WM_DESTROY) {
                MdiChildLeaves(client, reinterpret_cast<HWND>(lParam));
                // Taken out by hand, because the handle may still pass IsWindow while the
                // destruction is under way.
                if (MdiClientState* state = MdiStateOf(client))
                    std::erase(state->documents, reinterpret_cast<HWND>(lParam));
                MdiListDocuments(client);
            }
            return 0;
        case WM_MDIACTIVATE: MdiActivate(client, reinterpret_cast<HWND>(wParam)); return 0;
        case WM_MDIGETACTIVE: {
            MdiClientState* state = MdiStateOf(client);
            // A stale handle is reported as no active document. The maximized flag is written only
            // when the caller passed a place for it.
            HWND active = state && IsWindow(state->active) ? state->active : nullptr;
            if (lParam) *reinterpret_cast<BOOL*>(lParam) = active && IsZoomed(active);
            return reinterpret_cast<LRESULT>(active);
        }
        case WM_MDIMAXIMIZE:
            if (IsMdiChildOf(client, reinterpret_cast<HWND>(wParam)))
                ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
            return 0;
        case WM_MDIRESTORE:
            if (IsMdiChildOf(client, reinterpret_cast<HWND>(wParam)))
                ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
            return 0;
        case WM_MDINEXT: {
            MdiClientState* state = MdiStateOf(client);
            // A zero wParam starts from the active document.
            HWND from = wParam ? reinterpret_cast<HWND>(wParam) : state ? state->active : nullptr;
            HWND to = MdiNeighbour(client, from, lParam != 0);
            if (to && to != from) MdiActivate(client, to);
            return 0;
        }
        case WM_MDICALCSCROLL: MdiRecalcScroll(client); return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: MdiScroll(client, message, wParam); return 0;
        case WM_MDICASCADE: return MdiCascade(client, wParam);
        case WM_MDITILE: return MdiTile(client, wParam);
        case WM_MDIICONARRANGE: return MdiArrangeIcons(client);
        case WM_MDISETMENU: {
            MdiClientState* state = MdiStateOf(client);
            if (!state) return 0;
            // Fetched before SetMenu, since the caller gets the former frame menu back. A zero
            // wParam or lParam leaves the corresponding menu as it is.
            HMENU old = GetMenu(state->frame);
            if (wParam) SetMenu(state->frame, reinterpret_cast<HMENU>(wParam));
            if (lParam) {
                // Must come before windowMenu changes, or the document entries would stay behind
                // in the old menu.
                MdiUnlistDocuments(*state);
                state->windowMenu = reinterpret_cast<HMENU>(lParam);
                MdiListDocuments(client);
            }
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_MDIREFRESHMENU: {
            MdiClientState* state = MdiStateOf(client);
            if (!state) return 0;
            MdiListDocuments(client);
            DrawMenuBar(state->frame);
            return reinterpret_cast<LRESULT>(GetMenu(state->frame));
        }
        case WM_SIZE: {
            // A maximized document keeps filling the client.
            MdiClientState* state = MdiStateOf(client);
            if (state && state->active && IsZoomed(state->active)) {
                // The round trip has the maximized size worked out again from the client's new
                // area, which DefMDIChildProc supplies in WM_GETMINMAXINFO.
                ShowWindow(state->active, SW_RESTORE);
                ShowWindow(state->active, SW_SHOWMAXIMIZED);
            }
            MdiRecalcScroll(client);
            break;
        }
        default: break;
    }
    return DefWindowProc(client, message, wParam, lParam);
}

}  // namespace

// Climbs from the window itself through its parents, and the first document found decides. The
// answer is null when that document is active, when its parent is no MDI client, or when there is
// no document on the way.
HWND InactiveMDIChildOf(HWND window) {
    for (HWND w = window; w; w = GetParent(w)) {
        if (!(GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_MDICHILD)) continue;
        MdiClientState* state = MdiStateOf(GetParent(w));
        return state && state->active != w ? w : nullptr;
    }
    return nullptr;
}

void RegisterMDIClientClass() {
    // The static initializer runs once, so repeated calls register the class a single time.
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = &MdiClientProcedure;
        wc.lpszClassName = MDIClientClassName;
        // A class brush can be a system colour index plus one; the offset keeps index 0 apart from
        // a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

// Looks through the frame's direct children for a client whose active document is maximized; other
// children have no state and are passed over.
HWND MaximizedMDIChildOf(HWND frame) {
    for (HWND w = GetWindow(frame, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        MdiClientState* state = MdiStateOf(w);
        if (state && state->active && IsWindow(state->active) && IsZoomed(state->active)) return state->active;
    }
    return nullptr;
}

// GetWindow walks the z-order from the top, so the front document comes first. Hidden and
// minimized documents are included, and callers filter them as needed.
std::vector<HWND> MDIChildWindows(HWND client) {
    std::vector<HWND> children;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_MDICHILD) children.push_back(w);
    return children;
}

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (client && IsWindow(client)) {
                RECT area{};
                GetClientRect(frame, &area);
                // The client fills the frame's whole client area; its own WM_SIZE then refits a
                // maximized document and the scroll bars.
                MoveWindow(client, 0, 0, RectWidth(area), RectHeight(area), TRUE);
            }
            break;
        case WM_SETFOCUS:
            if (client && IsWindow(client)) {
                auto active = reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0));
                // The frame hands the focus on, so keys reach the active document, or the client
                // when there is none.
                SetFocus(active ? active : client);
                return 0;
            }
            break;
        case WM_COMMAND:
            // The window list's entries activate their documents.
            if (MdiClientState* state = client ? MdiStateOf(client) : nullptr; state && state->idFirstChild) {
                const UINT id = LOWORD(wParam);
                // The first test keeps the unsigned subtraction from wrapping. With first id 100
                // and three entries, 100 to 102 are handled here and 103 goes on to the default
                // procedure.
                if (id >= state->idFirstChild && id - state->idFirstChild < state->listed.size()) {
                    HWND w = state->listed[id - state->idFirstChild];
                    if (!IsWindow(w)) return 0;
                    // Activation alone would leave a minimized document minimized.
                    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
                    MdiActivate(client, w);
                    return 0;
                }
            }
            break;
        default: break;
    }
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = GetParent(child);
    // Outside an MDI client, or once the client's state is gone, the window behaves as an ordinary
    // one.
    if (!client || !MdiStateOf(client)) return DefWindowProc(child, message, wParam, lParam);
    switch (message) {
        case WM_GETMINMAXINFO: {
            // The defaults are filled in first, so that the maximized position and size set below
            // replace them.
            LRESULT result = DefWindowProc(child, message, wParam, lParam);
            // Maximized, the document's client area covers the MDI client and its frame lies outside.
            RECT area{};
            GetClientRect(client, &area);
            // With a 4-pixel border and a 20-pixel caption, a 600 by 400 client gives the position
            // (-4, -24) and the size 608 by 428.
            AdjustWindowRectEx(&area, static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtr(child, GWL_EXSTYLE)));
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMaxPosition = POINT{area.left, area.top};
            limits->ptMaxSize = POINT{RectWidth(area), RectHeight(area)};
            return result;
        }
        case WM_MOUSEACTIVATE:
        case WM_CHILDACTIVATE:
            // A click activates the document and still goes to the default procedure for its
            // answer, while WM_CHILDACTIVATE ends here.
            if (message == WM_CHILDACTIVATE || IsWindowVisible(child)) MdiActivate(client, child);
            if (message == WM_CHILDACTIVATE) return 0;
            break;
        case WM_WINDOWPOSCHANGED: {
            LRESULT result = DefWindowProc(child, message, wParam, lParam);
            const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
            // Showing or hiding a document by whatever route ends up here, which keeps the active
            // document a visible one without callers having to ask.
            if (position && (position->flags & SWP_SHOWWINDOW)) MdiActivate(client, child);
            if (position && (position->flags & SWP_HIDEWINDOW)) MdiChildLeaves(client, child);
            if (position && (position->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) MdiListDocuments(client);
            // Moved, sized, shown or hidden: the client's bars follow.
            if (position && IsWindow(client) &&
                ((position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) ||
                 (position->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
                SendMessage(client, WM_MDICALCSCROLL, 0, 0);
            return result;
        }
        case WM_SIZE:
            // Maximizing and restoring arrive as size changes, and the frame's menu bar must gain
            // or lose the document's buttons.
            if (MdiClientState* state = MdiStateOf(client)) DrawMenuBar(state->frame);
            break;
        case WM_SYSCOMMAND:
            // The system uses the low four bits of the command itself, so they are masked off
            // before comparing.
            switch (wParam & 0xFFF0) {
                case SC_NEXTWINDOW:
                case SC_PREVWINDOW:
                    // Starts from this document; a nonzero lParam asks for the previous one.
                    SendMessage(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child),
                                (wParam & 0xFFF0) == SC_PREVWINDOW);
                    return 0;
                default: break;
            }
            break;
        // Closing goes through the client, so the next document is activated before this one is
        // destroyed.
        case WM_CLOSE: SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0); return 0;
        case WM_SETTEXT: {
            // The window list shows the new title.
            LRESULT result = DefWindowProc(child, message, wParam, lParam);
            // Comes after the default procedure has stored the title, because the list reads it
            // back with GetWindowText.
            MdiListDocuments(client);
            return result;
        }
        default: break;
    }
    return DefWindowProc(child, message, wParam, lParam);
}

}  // namespace platform
