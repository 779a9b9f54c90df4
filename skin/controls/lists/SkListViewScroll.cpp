#include "skin/controls/lists/SkListView.h"

#include "skin/forms/scrollbars/ScrollTrackState.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"

// A dragged skinned slider reports its place in lParam, which the list view
// takes for a scroll bar control's handle and leaves alone: the list scrolls
// itself by the distance from the place last reported. A bar position is a
// column in list view and a row in the others (the platform list view
// counts rows in its icon views too), pixels across a report.

namespace {

int TrackDistance(const TMessage& m) {
    const int pos = m.LParam ? static_cast<int>(m.LParam) : platform::HIWORD(m.WParam);
    return pos - ScrollTrackState().LastTrackPos;
}

}  // namespace

bool TSkCustomListView::ScrollStage(TMessage& m) {
    const platform::WORD code = platform::LOWORD(m.WParam);
    if (m.Msg == platform::WM_HSCROLL) {
        if (code == platform::SB_LINELEFT || code == platform::SB_LINERIGHT) {
            TCustomListView::WndProc(m);
            return true;
        }
        if (code != platform::SB_THUMBTRACK) return false;
        int dx = TrackDistance(m);
        if (ViewStyle() == TViewStyle::vsList) dx *= ItemRect(0).Width();
        platform::SendMessage(Handle(), platform::LVM_SCROLL, static_cast<platform::WPARAM>(dx), 0);
        PaintHeader();
        return true;
    }
    if (editWrapper_) editWrapper_->UpdateScrolls(true);
    if (code != platform::SB_THUMBTRACK) {
        m.LParam = 0;
        TCustomListView::WndProc(m);
        return true;
    }
    int dy = TrackDistance(m);
    if (dy == 0) return true;
    if (ViewStyle() != TViewStyle::vsList) dy *= ItemRect(0).Height();
    platform::SendMessage(Handle(), platform::LVM_SCROLL, 0, dy);
    return true;
}
