/*
 * Ties a control to the one drag that can run at a time. Starting and ending go through
 * TDragSession, which calls back the virtual methods here to raise the control's events.
 */
#include "ui/forms/Control.h"

#include "ui/forms/detail/DragSession.h"

void TControl::BeginDrag(bool immediate, int threshold) {
    // Does nothing while this control is already dragged; a drag of another control is cancelled
    // by Begin.
    if (!Dragging()) TDragSession::Begin(*this, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
    if (Dragging()) TDragSession::Current()->Finish(drop);
}

bool TControl::Dragging() const {
    const TDragSession* s = TDragSession::Current();
    return s && &s->Control() == this;
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // A handler that leaves accept alone takes the drop.
    accept = static_cast<bool>(OnDragOver);
    FireEvent(OnDragOver, this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { FireEvent(OnDragDrop, this, source, x, y); }
void TControl::DoStartDrag(TDragObject*& dragObject) { FireEvent(OnStartDrag, this, dragObject); }
void TControl::DoEndDrag(TObject* target, int x, int y) { FireEvent(OnEndDrag, this, target, x, y); }
void TControl::DoStartDock(TDragDockObject*& dragObject) { FireEvent(OnStartDock, this, dragObject); }
void TControl::DoEndDock(TObject* target, int x, int y) { FireEvent(OnEndDock, this, target, x, y); }
