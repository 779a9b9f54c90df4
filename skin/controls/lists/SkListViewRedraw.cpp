#include "skin/controls/lists/SkListView.h"

#include "skin/core/controldata/SkinCommandHandling.h"

#include "ui/core/ScopeGuards.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

bool Meet(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

bool TSkCustomListView::PaintsWholeRows() const { return SkinDrawsItems() && !savedCustomDrawItem_; }

// The skin's item painter paints every row whole, over its own background:
// erasing a row first would only show it blank for a moment (a flicker on
// every repaint). Only the space no row covers is erased, so that rows that
// went do not stay on screen.
void TSkCustomListView::EraseAroundRows(platform::HDC dc) {
    const TRect client = ClientRect();
    const int saved = platform::SaveDC(dc);
    const TListItem* top = TopItem();
    const int count = Items().Count(), shown = VisibleRowCount();
    for (int index = top ? top->Index() : count; index < count; ++index) {
        const TRect row = ItemRect(index);
        if (Meet(row, client))
            platform::ExcludeClipRect(dc, row.Left, row.Top, row.Right, row.Bottom);
        else if (index - top->Index() >= shown)
            break;  // past the last row in sight
    }
    const platform::RECT area{client.Left, client.Top, client.Right, client.Bottom};
    platform::FillRect(dc, &area, Brush()->Handle());
    platform::RestoreDC(dc, saved);
}

// The list repaints itself whole when the focus comes or goes; only the
// selected items, the focused one (its focus rectangle) and the frame look
// different, so only they are repainted.
// A hidden window is left as it is: switching redrawing on again would show it.
void TSkCustomListView::ChangeFocusQuietly(TMessage& m) {
    const platform::HWND window = Handle();
    if (!(platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_VISIBLE)) {
        HandleCommonMessage(m, SkinData());
        TCustomListView::WndProc(m);
        return;
    }
    platform::SendMessage(window, platform::WM_SETREDRAW, platform::FALSE, 0);
    {
        const ScopeExit redrawOn([window] { platform::SendMessage(window, platform::WM_SETREDRAW, platform::TRUE, 0); });
        HandleCommonMessage(m, SkinData());
        TCustomListView::WndProc(m);
    }
    Perform(platform::WM_NCPAINT, 1, 0);
    for (int index = 0; index < Items().Count(); ++index)
        if (Items().Item(index)->Selected()) InvalidateItem(index);
    if (const TListItem* focused = ItemFocused()) InvalidateItem(focused->Index());
}
