// A row of tabs longer than the control: the up-down at its end scrolls
// the row one tab at a time, and a chosen tab is scrolled into view.

#include "ui/controls/TabControls.h"
#include "ui/controls/UpDown.h"

#include "platform/window/TabControlMessages.h"

#include <algorithm>
#include <utility>

namespace {

// The up-down of the row, of the class tab rows' up-downs have.
class TTabRowScroller : public TUpDown {
public:
    using TUpDown::TUpDown;

protected:
    void CreateParams(TCreateParams& params) override {
        TUpDown::CreateParams(params);
        params.WinClassName = platform::UPDOWN_CLASS;
    }
};

}  // namespace

int TCustomTabControl::RowEnd() const {
    if (scroller_) return Vertical() ? scroller_->Top() : scroller_->Left();
    return Vertical() ? Height() : Width();
}

void TCustomTabControl::SetFirstVisibleTab(int index) {
    index = std::clamp(index, 0, std::max(0, TabCount() - 1));
    if (!scroller_) index = 0;
    if (index == firstTab_) return;
    firstTab_ = index;
    if (scroller_) scroller_->SetPosition(index);
    Invalidate();
}

void TCustomTabControl::MakeTabVisible(int index) {
    if (!scroller_ || index < 0 || index >= TabCount()) return;
    if (index < firstTab_) {
        SetFirstVisibleTab(index);
        return;
    }
    // Scrolled on until its end lies before the up-down.
    while (firstTab_ < index) {
        const TRect r = TabRect(index);
        if ((Vertical() ? r.Bottom : r.Right) <= RowEnd()) break;
        SetFirstVisibleTab(firstTab_ + 1);
    }
}

void TCustomTabControl::UpdateScroller() {
    // Measured once the window is there (and the tabs with it).
    if (!HandleAllocated()) return;
    // Only a row along the top or bottom scrolls; tabs down a side are left as they are.
    // Rows that wrap never scroll.
    const bool overflow = !Vertical() && !MultiLine() && TabCount() > 1 && RowLength() + 4 > Width();
    if (!overflow) {
        if (scroller_) {
            TUpDown* gone = std::exchange(scroller_, nullptr);
            delete gone;
        }
        firstTab_ = 0;
        return;
    }
    const int h = StripHeight();
    if (!scroller_) {
        scroller_ = new TTabRowScroller(this);
        scroller_->SetOrientation(TUDOrientation::udHorizontal);
        scroller_->OnClick = [this](TObject*, TUDBtnType) { SetFirstVisibleTab(scroller_->Position()); };
        scroller_->SetParent(this);
    }
    scroller_->SetMin(0);
    scroller_->SetMax(TabCount() - 1);
    const int top = TabPosition() == TTabPosition::tpBottom ? Height() - 2 - h : 2;
    scroller_->SetBounds(Width() - 2 * h, top, 2 * h, h);
    firstTab_ = std::min(firstTab_, TabCount() - 1);
    scroller_->SetPosition(firstTab_);
}

void TCustomTabControl::CreateHandle() {
    TCustomControl::CreateHandle();
    UpdateScroller();
}

void TCustomTabControl::Resize() {
    UpdateScroller();
    TCustomControl::Resize();
}
