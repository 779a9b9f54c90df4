/*
 * Lets the user drag a bar to resize the neighbour it touches. Pressing the left button picks that
 * neighbour and records its size and the mouse position; each move works out a new size from those
 * starting figures, bounds it and applies it; releasing the button ends the drag and raises
 * OnMoved if the size changed. The bar's alignment decides the axis, the direction of growth and
 * the cursor throughout. A null dragged_ means no drag is in progress.
 */
#include "ui/controls/Splitter.h"

#include "ui/core/PublishedProperties.h"

#include <algorithm>

const TClassInfo& TSplitter::StaticClass() {
    static const TClassInfo info = TPublished<TSplitter>("TSplitter", TGraphicControl::StaticClass())
                                       .Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, DefaultMinSize)
                                       .Build();
    return info;
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetAlign(TAlign::alLeft);
    SetWidth(DefaultWidth);
    SetParentColor(true);
    // Must follow SetAlign, because the cursor is chosen from the alignment.
    UpdateCursor();
}

// The floor of 1 keeps a drag from shrinking a control to nothing, as MouseMove uses this as its
// lower bound.
void TSplitter::SetMinSize(int value) { minSize_ = std::max(1, value); }

bool TSplitter::Horizontal() const { return Align() == TAlign::alTop || Align() == TAlign::alBottom; }

void TSplitter::UpdateCursor() { SetCursor(Horizontal() ? crVSplit : crHSplit); }

TControl* TSplitter::ResizedControl() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        bool touches = false;
        switch (Align()) {
            // The edges must meet exactly: a control at Left 0 with Width 100 matches a bar at
            // Left 100. If several match, the first in the parent's order wins.
            case TAlign::alLeft: touches = c->Left() + c->Width() == Left(); break;
            case TAlign::alRight: touches = c->Left() == Left() + Width(); break;
            case TAlign::alTop: touches = c->Top() + c->Height() == Top(); break;
            case TAlign::alBottom: touches = c->Top() == Top() + Height(); break;
            default: break;
        }
        if (touches) return c;
    }
    return nullptr;
}

// Mouse coordinates are relative to the bar, which itself moves during a drag, so its position is
// added to get a steady figure. A point read as 2 on a bar at 100 is 102, and still 102 when the
// bar has moved to 110 and it reads as -8.
int TSplitter::ParentPosition(int x, int y) const { return Horizontal() ? Top() + y : Left() + x; }

int TSplitter::SizeOf(const TControl& control) const { return Horizontal() ? control.Height() : control.Width(); }

// Needs a parent, which MouseMove guarantees by calling it only during a drag that began with a
// sibling found.
int TSplitter::MaxSize(const TControl& control) const {
    // The room between the bar and the nearest control aligned to the other side.
    const TRect client = Parent()->ClientRect();
    int far = 0;
    int room = 0;
    switch (Align()) {
        case TAlign::alLeft:
            far = client.Right;
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (TControl* c = Parent()->Controls(i); c->Visible() && c->Align() == TAlign::alRight)
                    far = std::min(far, c->Left());
            room = far - (Left() + Width());
            break;
        case TAlign::alRight:
            far = client.Left;
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (TControl* c = Parent()->Controls(i); c->Visible() && c->Align() == TAlign::alLeft)
                    far = std::max(far, c->Left() + c->Width());
            room = Left() - far;
            break;
        case TAlign::alTop:
            far = client.Bottom;
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (TControl* c = Parent()->Controls(i); c->Visible() && c->Align() == TAlign::alBottom)
                    far = std::min(far, c->Top());
            room = far - (Top() + Height());
            break;
        case TAlign::alBottom:
            far = client.Top;
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (TControl* c = Parent()->Controls(i); c->Visible() && c->Align() == TAlign::alTop)
                    far = std::max(far, c->Top() + c->Height());
            room = Top() - far;
            break;
        default: break;
    }
    // The control can grow by the free room less MinSize. With a control 100 wide, a bar from 100
    // to 103 and a right-aligned neighbour at 300, room is 197 and the result is 100 + 197 - 30 =
    // 267.
    return SizeOf(control) + room - minSize_;
}

// For right alignment a control at 200 with width 100 resized to 120 moves to 180, so its right
// edge stays at 300. Position and size go in one SetBounds call.
void TSplitter::ResizeControl(TControl& control, int size) {
    switch (Align()) {
        case TAlign::alLeft: control.SetWidth(size); break;
        // A control on the right or at the bottom keeps its far edge.
        case TAlign::alRight: control.SetBounds(control.Left() + control.Width() - size, control.Top(), size,
                                                control.Height()); break;
        case TAlign::alTop: control.SetHeight(size); break;
        case TAlign::alBottom: control.SetBounds(control.Left(), control.Top() + control.Height() - size,
                                                 control.Width(), size); break;
        default: break;
    }
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    // The alignment may have changed since construction, so the cursor is chosen afresh here and
    // on each move.
    UpdateCursor();
    if (button != TMouseButton::mbLeft) return;
    dragged_ = ResizedControl();
    // With no neighbour to resize dragged_ stays null, and the later move and release do nothing.
    if (!dragged_) return;
    downPosition_ = ParentPosition(x, y);
    startSize_ = SizeOf(*dragged_);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    UpdateCursor();
    if (!dragged_) return;
    // Measured from the start of the drag rather than the last move, so stopping at a limit builds
    // up no error.
    int moved = ParentPosition(x, y) - downPosition_;
    // On these sides the control lies beyond the bar and grows as the mouse goes towards lower
    // coordinates: 10 pixels left on a right-aligned bar adds 10 to the width.
    if (Align() == TAlign::alRight || Align() == TAlign::alBottom) moved = -moved;
    // Bounded above first: in a parent too small for both, the control keeps MinSize.
    const int size = std::max(minSize_, std::min(startSize_ + moved, MaxSize(*dragged_)));
    if (size != SizeOf(*dragged_)) ResizeControl(*dragged_, size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !dragged_) return;
    // Compares the end with the start, so a drag that returns to its starting size raises no
    // event.
    const bool moved = SizeOf(*dragged_) != startSize_;
    // Cleared before the event, so that the handler runs with the drag already over.
    dragged_ = nullptr;
    if (moved) FireEvent(OnMoved, this);
}

void TSplitter::Paint() {
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
}
