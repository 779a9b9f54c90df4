// GetScrollBarInfo: the place, thumb and states of a window's bar or of a
// scroll-bar control, read from the same layout the bars are drawn with.

#include "platform/window/ScrollBars.h"

#include <mutex>

#include "platform/system/LastError.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

// The range includes both ends, so 0 to 99 holds 100 positions: a page of 99 can still scroll, a
// page of 100 cannot. Page 0 means no page size is set, and a range wider than one position is
// then enough.
bool CanScroll(const SCROLLINFO& info) {
    return info.nMax > info.nMin && (info.nPage == 0 || static_cast<long long>(info.nPage) <= info.nMax - info.nMin);
}

// Disabled arrows of a window's own bar; a control keeps its own.
UINT DisabledArrows(HWND window, int bar) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object) return ESB_ENABLE_BOTH;
    if (bar == SB_HORZ) return object->horzBar.disabledArrows;
    if (bar == SB_VERT) return object->vertBar.disabledArrows;
    return ESB_ENABLE_BOTH;
}

// A control is a window and counts by its visibility; a window's own bar counts by its style bit,
// whether or not the window itself is visible.
bool Shown(HWND window, int bar) {
    if (bar == SB_CTL) return IsWindowVisible(window) != FALSE;
    const LONG_PTR style = GetWindowLongPtr(window, GWL_STYLE);
    return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

}  // namespace

BOOL GetScrollBarInfo(HWND window, LONG idObject, SCROLLBARINFO* info) {
    // Stays -1 for an object id that names no bar, which the check below turns into a failure.
    int bar = -1;
    if (idObject == OBJID_HSCROLL) bar = SB_HORZ;
    if (idObject == OBJID_VSCROLL) bar = SB_VERT;
    if (idObject == OBJID_CLIENT) bar = SB_CTL;
    if (!info || info->cbSize != sizeof(SCROLLBARINFO) || bar < 0 || !IsWindow(window)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Clearing the rest lets the state bits be gathered with |= from zero, and leaves both thumb
    // offsets at 0 when the bar has no thumb.
    const DWORD size = info->cbSize;
    *info = SCROLLBARINFO{};
    info->cbSize = size;

    // The mask must be set before the call, since it chooses which fields are filled in. Fields
    // left unfilled keep a zero range, which lays out without a thumb and reports the bar as
    // unavailable.
    SCROLLINFO scroll;
    scroll.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &scroll);
    const bool vertical =
        bar == SB_CTL ? (GetWindowLongPtr(window, GWL_STYLE) & SBS_VERT) != 0 : bar == SB_VERT;
    RECT local = ScrollBarRect(window, bar);
    const ScrollBarLayout layout = LayoutScrollBar(local, vertical, scroll);

    // A window's own bars lie in window coordinates, a control's in client ones.
    POINT origin{0, 0};
    if (bar == SB_CTL) {
        ClientToScreen(window, &origin);
    } else {
        RECT screen{};
        GetWindowRect(window, &screen);
        origin = POINT{screen.left, screen.top};
    }
    info->rcScrollBar = RECT{local.left + origin.x, local.top + origin.y, local.right + origin.x,
                             local.bottom + origin.y};
    // Taken from the layout and not from the system metric, because a short bar gets shorter
    // arrows.
    info->dxyLineButton = vertical ? layout.startArrow.bottom - layout.startArrow.top
                                   : layout.startArrow.right - layout.startArrow.left;
    // Thumb offsets count from the bar's start, arrow included: with the bar at 20 and the thumb
    // from 56 to 76 they are 36 and 56.
    const LONG start = vertical ? local.top : local.left;
    if (layout.hasThumb) {
        info->xyThumbTop = (vertical ? layout.thumb.top : layout.thumb.left) - start;
        info->xyThumbBottom = (vertical ? layout.thumb.bottom : layout.thumb.right) - start;
    }

    if (!Shown(window, bar)) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    const UINT disabled = DisabledArrows(window, bar);
    const bool usable = CanScroll(scroll) && disabled != ESB_DISABLE_BOTH && IsWindowEnabled(window);
    // An unusable bar marks all six entries, the bar's own included; otherwise a disabled arrow
    // marks just its own entry, 1 at the start or 5 at the end.
    if (!usable) {
        for (DWORD& state : info->rgstate) state |= STATE_SYSTEM_UNAVAILABLE;
    } else {
        if (disabled & ESB_DISABLE_LTUP) info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
        if (disabled & ESB_DISABLE_RTDN) info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
    }
    // The pressed bit is added to whatever the entry already holds, so a part can be both pressed
    // and unavailable.
    switch (PressedScrollBarPart(window, bar)) {
        case ScrollBarPart::StartArrow: info->rgstate[1] |= STATE_SYSTEM_PRESSED; break;
        case ScrollBarPart::StartTrack: info->rgstate[2] |= STATE_SYSTEM_PRESSED; break;
        case ScrollBarPart::Thumb: info->rgstate[3] |= STATE_SYSTEM_PRESSED; break;
        case ScrollBarPart::EndTrack: info->rgstate[4] |= STATE_SYSTEM_PRESSED; break;
        case ScrollBarPart::EndArrow: info->rgstate[5] |= STATE_SYSTEM_PRESSED; break;
        case ScrollBarPart::None: break;
    }
    return TRUE;
}

}  // namespace platform
