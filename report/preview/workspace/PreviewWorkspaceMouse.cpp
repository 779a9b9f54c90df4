/*
 * Turns mouse input into dragging, page selection and pointer reports to the page store. A left
 * press starts a drag, during which moves scroll the window instead of reaching the store. A
 * release ends the drag, makes the page under the pointer current and, outside thumbnail mode and
 * for buttons other than the right, goes to the store as a click.
 */
#include "report/engine/CustomPreviewPages.h"
#include "report/library/ReportCursors.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"

#include "platform/system/Clock.h"
#include "platform/window/SystemMetrics.h"

void TrpPreviewWorkspace::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TrpScrollWin::MouseDown(button, shift, x, y);
    FireEvent(OnPreviewMouseDown, this, button, shift, x, y);
    if (Inactive() || button != TMouseButton::mbLeft) return;
    dragging_ = true;
    lastPoint_ = {x, y};
}

void TrpPreviewWorkspace::MouseMove(TShiftState shift, int x, int y) {
    TrpScrollWin::MouseMove(shift, x, y);
    if (Inactive() || ThumbnailMode) return;
    if (dragging_) {
        // The contents follow the pointer: moving it 15 pixels right lowers the scroll position by
        // 15.
        SetScrollX(ScrollX() - (x - lastPoint_.X));
        SetScrollY(ScrollY() - (y - lastPoint_.Y));
        lastPoint_ = {x, y};
        return;
    }
    PointerToStore(x, y, false, false, TMouseButton::mbLeft, {});
}

void TrpPreviewWorkspace::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TrpScrollWin::MouseUp(button, shift, x, y);
    if (!ThumbnailMode && Preview) FireEvent(Preview->OnClick, Preview);
    if (Inactive()) return;
    dragging_ = false;
    // The list holds unmirrored positions, so the point is mirrored to match them.
    int pointX = RightToLeft ? ClientWidth() - x : x;
    int index = pageList_.PageIndexAt(y + scrollOffset_.Y, pointX + scrollOffset_.X);
    if (Preview) MakeCurrentFromHere(index + 1);
    if (ThumbnailMode || button == TMouseButton::mbRight) return;
    std::uint64_t now = platform::GetTickCount64();
    bool doubleClick = now - lastRelease_ <= platform::GetDoubleClickTime();
    // Zero keeps a third click from pairing with the second. With a limit of 500, releases at
    // 1000, 1300 and 1500 count as single, double and single.
    lastRelease_ = doubleClick ? 0 : now;
    PointerToStore(x, y, true, doubleClick, button, shift);
}

void TrpPreviewWorkspace::DblClick() {
    TrpScrollWin::DblClick();
    // The sender is the workspace here, while OnClick in MouseUp passes the preview.
    if (!ThumbnailMode && Preview) FireEvent(Preview->OnDblClick, this);
}

// Also over no page: the store then answers the cursor it was given.
void TrpPreviewWorkspace::PointerToStore(int x, int y, bool click, bool doubleClick, TMouseButton button,
                                         TShiftState shift) {
    // Callers check Inactive() first, so PreviewPages is set. An index of -1 still gets a
    // rectangle, the default sheet, to take the offsets from.
    int index = pageList_.PageIndexAt(y + scrollOffset_.Y, x + scrollOffset_.X);
    TRect page = pageList_.PageRect(index, ClientWidth(), RightToLeft, Zoom);
    TrpPointerInput pointer;
    pointer.PageIndex = index;
    pointer.X = x;
    pointer.Y = y;
    pointer.Button = button;
    pointer.Shift = shift;
    pointer.Scale = Zoom;
    pointer.OffsetX = page.Left - scrollOffset_.X;
    pointer.OffsetY = page.Top - scrollOffset_.Y;
    pointer.Click = click;
    pointer.DoubleClick = doubleClick;
    pointer.Cursor = crHand;
    TCursor cursor = PreviewPages->HandlePointer(pointer);
    // A click leaves the cursor alone; the next move sets it.
    if (!click) SetCursor(cursor);
}
