#include "platform/window/detail/MdiScrolling.h"

#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace platform {
namespace {

// Floor and ceiling of a pixel offset in scroll steps.
int MdiStepsDown(int pixels) { return pixels >= 0 ? pixels / MdiScrollUnit : -((-pixels + MdiScrollUnit - 1) / MdiScrollUnit); }
int MdiStepsUp(int pixels) { return -MdiStepsDown(-pixels); }

// The shown documents' rectangles together, in the client's coordinates; false for none.
bool MdiDocumentsExtent(HWND client, RECT& extent) {
    bool any = false;
    for (HWND w : MDIChildWindows(client)) {
        if (!IsWindowVisible(w) || IsIconic(w)) continue;
        RECT r{};
        GetWindowRect(w, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(client, &corners[0]);
        ScreenToClient(client, &corners[1]);
        const RECT inClient{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        extent = any ? RECT{std::min(extent.left, inClient.left), std::min(extent.top, inClient.top),
                            std::max(extent.right, inClient.right), std::max(extent.bottom, inClient.bottom)}
                     : inClient;
        any = true;
    }
    return any;
}

// Shown or hidden only when that changes: each change resizes the client,
// which places a maximized document again.
void MdiShowBar(HWND client, int bar, bool show) {
    const DWORD style = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    const bool shown = (GetWindowLongPtr(client, GWL_STYLE) & style) != 0;
    if (shown != show) ShowScrollBar(client, bar, show ? TRUE : FALSE);
}

// A recount runs: the moves it causes start none (GUI thread only).
bool mdiRecalcRunning = false;

// One bar over [low, high) of documents against [0, size) of client; true when it is needed.
bool MdiSetBar(HWND client, int bar, int low, int high, int size) {
    const bool needed = low < 0 || high > size;
    if (needed) {
        const int first = std::min(MdiStepsDown(low), 0), last = std::max(MdiStepsUp(high), size / MdiScrollUnit);
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 1;
        info.nMax = last - first;
        info.nPage = static_cast<UINT>(std::max(size / MdiScrollUnit, 1));
        info.nPos = 1 - first;
        SetScrollInfo(client, bar, &info, TRUE);
    }
    MdiShowBar(client, bar, needed);
    return needed;
}

}  // namespace

void MdiRecalcScroll(HWND client) {
    if (mdiRecalcRunning) return;
    mdiRecalcRunning = true;
    struct Done {
        ~Done() { mdiRecalcRunning = false; }
    } done;
    RECT extent{};
    const bool documents = MdiDocumentsExtent(client, extent);
    BOOL maximized = FALSE;
    SendMessage(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    if (!documents || maximized) {
        MdiShowBar(client, SB_HORZ, false);
        MdiShowBar(client, SB_VERT, false);
        return;
    }
    // A bar taking room may make the other one needed: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        RECT area{};
        GetClientRect(client, &area);
        MdiSetBar(client, SB_HORZ, extent.left, extent.right, RectWidth(area));
        MdiSetBar(client, SB_VERT, extent.top, extent.bottom, RectHeight(area));
    }
}

void MdiScroll(HWND client, UINT message, WPARAM wParam) {
    const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(client, bar, &info)) return;
    const auto code = LOWORD(static_cast<DWORD>(wParam));
    if (code == SB_ENDSCROLL) return;
    const int to = ScrollPosAfter(info, code, 1, static_cast<int>(std::max(info.nPage, 1u)),
                                  static_cast<short>(HIWORD(static_cast<DWORD>(wParam))));
    const int by = (info.nPos - to) * MdiScrollUnit;
    if (by == 0) return;
    ScrollWindow(client, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr);
    MdiRecalcScroll(client);
}

}  // namespace platform
