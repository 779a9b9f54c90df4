/*
 * Scrolls by really moving the children: each axis keeps in position_ how far they have been
 * shifted, and a new position goes through the container's ScrollBy, which changes their bounds.
 * Layout measures the children again to set the ranges, except while such a move is under way.
 * UpdateScrollBars then pulls positions back within the new limits and passes range, page and
 * position to the window's own bars. Messages from those bars return through ScrollMessage to
 * SetPosition, which closes the circle.
 */
#include "ui/controls/ScrollBox.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/WindowStyles.h"

#include <algorithm>

const TClassInfo& TControlScrollBar::StaticClass() {
    static const TClassInfo info =
        TPublished<TControlScrollBar>("TControlScrollBar", TPersistent::StaticClass())
            .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
            .Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
            .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true)
            .Build();
    return info;
}

const TClassInfo& TScrollingWinControl::StaticClass() {
    static const TClassInfo info =
        TPublished<TScrollingWinControl>("TScrollingWinControl", TWinControl::StaticClass())
            .Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true)
            .Object("HorzScrollBar", &TControlScrollBar::StaticClass, &TScrollingWinControl::HorzScrollBar, nullptr)
            .Object("VertScrollBar", &TControlScrollBar::StaticClass, &TScrollingWinControl::VertScrollBar, nullptr)
            .Build();
    return info;
}

const TClassInfo& TScrollBox::StaticClass() {
    static const TClassInfo info = TPublished<TScrollBox>("TScrollBox", TScrollingWinControl::StaticClass()).Build();
    return info;
}

// One axis

bool TControlScrollBar::IsVertical() const { return kind_ == TScrollBarKind::sbVertical; }

int TControlScrollBar::ClientSize() const {
    return IsVertical() ? control_.ClientHeight() : control_.ClientWidth();
}

// A range of 500 in a client of 200 allows positions 0 to 300; an area that fits allows only 0.
int TControlScrollBar::MaxPosition() const { return std::max(0, range_ - ClientSize()); }

bool TControlScrollBar::IsScrollBarVisible() const { return visible_ && range_ > ClientSize(); }

// Children move against the position: going from 0 to 30 gives a delta of -30, so they shift up or
// left. Limiting comes before the comparison, so a request past the end does nothing when already
// there. position_ is stored first, so code run by the children's move sees the new offset.
void TControlScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, MaxPosition());
    if (value == position_) return;
    int delta = position_ - value;
    position_ = value;
    control_.ScrollBy(IsVertical() ? 0 : delta, IsVertical() ? delta : 0);
    Update();
}

void TControlScrollBar::SetRange(int value) {
    range_ = std::max(value, 0);
    control_.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
    visible_ = value;
    control_.UpdateScrollBars();
}

void TControlScrollBar::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TControlScrollBar*>(source)) {
        Increment = other->Increment;
        Tracking = other->Tracking;
        Margin = other->Margin;
        visible_ = other->visible_;
        // The range goes before the position, because SetPosition limits to the range in force.
        // SetRange also refreshes the bars for the visible_ value copied above.
        SetRange(other->range_);
        SetPosition(other->position_);
        return;
    }
    TPersistent::Assign(source);
}

void TControlScrollBar::Update() {
    if (!control_.HandleAllocated()) return;
    // A bar not shown has nothing to repaint: a form's frame is not painted
    // again at each layout of its children.
    const platform::LONG_PTR bit = IsVertical() ? platform::WS_VSCROLL : platform::WS_HSCROLL;
    const bool shown = (platform::GetWindowLongPtr(control_.Handle(), platform::GWL_STYLE) & bit) != 0;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (visible_) {
        // nMax is inclusive, so a range of 500 becomes 0..499; with a page of 200 the last
        // position is 499 - 200 + 1 = 300, the same as MaxPosition.
        info.nMax = range_ - 1;
        info.nPage = static_cast<platform::UINT>(std::max(ClientSize(), 0));
        info.nPos = position_;
    }
    platform::SetScrollInfo(control_.Handle(), IsVertical() ? platform::SB_VERT : platform::SB_HORZ, &info, shown);
}

void TControlScrollBar::ScrollMessage(platform::WORD code, int thumbPos) {
    // With Tracking off the drag is ignored, and the children move once, on the code sent when the
    // thumb is let go.
    if (code == platform::SB_THUMBTRACK && !Tracking) return;
    platform::SCROLLINFO info;
    info.nMax = range_ - 1;
    info.nPage = static_cast<platform::UINT>(std::max(ClientSize(), 0));
    info.nPos = position_;
    // A client of 200 pages by 180, so 20 pixels of the old view stay visible; the minimum of 1
    // keeps a tiny client moving.
    int page = std::max(1, ClientSize() * 9 / 10);
    SetPosition(platform::ScrollPosAfter(info, code, Increment, page, thumbPos));
}

// The container

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
}

// Turning it on measures the children at once. Turning it off makes both ranges 0 and with them
// MaxPosition, so in an existing window the children also slide back to their unscrolled places.
void TScrollingWinControl::SetAutoScroll(bool value) {
    if (value == autoScroll_) return;
    autoScroll_ = value;
    if (value) {
        CalcAutoRange();
        return;
    }
    // The ranges were the children's: with them gone the bars go too.
    horz_.SetRange(0);
    vert_.SetRange(0);
}

void TScrollingWinControl::CreateHandle() {
    TWinControl::CreateHandle();
    // Has to follow the creation: without a handle UpdateScrollBars returns at once, so ranges set
    // earlier reach the bars only here.
    UpdateScrollBars();
}

void TScrollingWinControl::Resize() {
    // A larger client lowers the limit: with range 500 at position 300, growing from 200 to 250
    // allows only 250, and the children move back by 50.
    UpdateScrollBars();
    TWinControl::Resize();
}

void TScrollingWinControl::AlignControls() {
    TWinControl::AlignControls();
    // During ScrollBy position_ is already new while some children are still at their old places,
    // so measuring then would give a wrong extent.
    if (scrolling_ == 0) CalcAutoRange();
}

// The position is added back to each child's edge, so scrolling does not change the range: a child
// at Top 80, 40 high, at position 50 reaches 170. The ranges are written directly rather than by
// SetRange, so the bars are updated once with both values known.
void TScrollingWinControl::CalcAutoRange() {
    if (!autoScroll_) return;
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        TAlign a = c->Align();
        // A child aligned along an edge takes room across it only.
        if (a == TAlign::alNone || a == TAlign::alLeft || a == TAlign::alRight)
            right = std::max(right, c->Left() + c->Width() + horz_.position_);
        if (a == TAlign::alNone || a == TAlign::alTop || a == TAlign::alBottom)
            bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
    }
    // With no child measured on this axis the range is 0, without the margin, so Margin alone does
    // not call up a bar.
    horz_.range_ = right > 0 ? right + horz_.Margin : 0;
    vert_.range_ = bottom > 0 ? bottom + vert_.Margin : 0;
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
    // Showing or hiding a bar changes the client size, which can lead back here through Resize;
    // the flag stops that nesting.
    if (!HandleAllocated() || updatingBars_) return;
    updatingBars_ = true;
    // A bar that appears narrows the other axis's client size: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        for (TControlScrollBar* bar : {&horz_, &vert_}) {
            // Goes through SetPosition rather than changing the number alone, so the children move
            // with it.
            if (bar->position_ > bar->MaxPosition()) bar->SetPosition(bar->MaxPosition());
            bar->Update();
        }
    }
    updatingBars_ = false;
}

// Moves the children and leaves position_ alone; SetPosition stores the new value before calling
// this. The scope guard lowers the counter even if a SetBounds throws, and ScrolledBy runs after
// it is lowered.
void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    {
        ++scrolling_;
        ScopeExit scrolled([this] { --scrolling_; });
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
        }
    }
    ScrolledBy(dx, dy);
}

void TScrollingWinControl::ScrolledBy(int, int) { Invalidate(); }

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || !ContainsControl(control) || control == this) return;
    TRect r = control->BoundsRect();
    // Carries the rectangle up parent by parent into this window's client coordinates: a left edge
    // of 10 in a panel at 50 whose client starts at 2 becomes 62.
    for (TWinControl* p = control->Parent(); p && p != this; p = p->Parent()) {
        TPoint origin = p->ClientRect().TopLeft();
        r = {r.Left + p->Left() + origin.X, r.Top + p->Top() + origin.Y, r.Right + p->Left() + origin.X,
             r.Bottom + p->Top() + origin.Y};
    }
    // An edge before the view scrolls back: low -20 at position 50 with no margin gives 30. An
    // edge past it scrolls on by the excess, but no further than low, so a child larger than the
    // view shows its start: low 30, high 300 in a size of 200 moves by 30, not 100.
    auto bring = [](TControlScrollBar& bar, int low, int high, int size) {
        if (low < 0)
            bar.SetPosition(bar.Position() + low - bar.Margin);
        else if (high > size)
            bar.SetPosition(bar.Position() + std::min(high - size + bar.Margin, low));
    };
    bring(horz_, r.Left, r.Right, ClientWidth());
    bring(vert_, r.Top, r.Bottom, ClientHeight());
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TWinControl::DoMouseWheel(shift, delta, mousePos)) return true;
    bool handled = false;
    // The handler's answer is returned, so an unhandled turn stays open to others.
    FireEvent(delta < 0 ? OnMouseWheelDown : OnMouseWheelUp, this, shift, mousePos, handled);
    return handled;
}

void TScrollingWinControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_VSCROLL:
        case platform::WM_HSCROLL:
            // A zero LParam means the window's own bar; a scroll-bar control sends its handle
            // there, and its message goes to the base class.
            if (m.LParam == 0) {
                TControlScrollBar& bar = m.Msg == platform::WM_VSCROLL ? vert_ : horz_;
                bar.ScrollMessage(platform::LOWORD(m.WParam), platform::HIWORD(m.WParam));
                return;
            }
            break;
        case CM_FOCUSCHANGED:
            // ScrollInView ignores null and controls outside this container, and the message still
            // goes on to the base class.
            if (autoScroll_) ScrollInView(reinterpret_cast<TWinControl*>(m.LParam));
            break;
        default: break;
    }
    TWinControl::Dispatch(m);
}

// The scroll box

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    SetBounds(Left(), Top(), 185, 41);
    SetColor(clBtnFace);
}

void TScrollBox::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle) AddSingleBorder(params);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The border is added only in CreateParams, so a live window must be recreated to show the
    // change.
    if (HandleAllocated()) RecreateWnd();
}
