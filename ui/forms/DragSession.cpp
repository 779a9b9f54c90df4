/*
 * Runs one drag from its start to the drop or cancel. Begin obtains a drag object and gives the
 * mouse capture to a window of its own, whose procedure feeds moves and the release to MoveTo and
 * Finish. MoveTo keeps track of the target under the pointer and whether it accepts; Finish
 * delivers the drop and tells the dragged control how it ended. Forget drops a control from the
 * session without calling it.
 */
#include "ui/forms/detail/DragSession.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Screen.h"
#include "ui/forms/WinControl.h"

#include "platform/window/Cursors.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kDragCaptureClass = "TDragCapture";
// How far the pointer moves before a drag that is not immediate begins.
constexpr int kDefaultDragThreshold = 5;

// Owns the running session, null between drags. Finish empties it and destroys the session on
// return, so a raw pointer from Current() must not be used after that.
std::unique_ptr<TDragSession> runningDrag;

TPoint ScreenPointOf(platform::HWND window, platform::LPARAM lParam) {
    // The coordinates are signed: a captured pointer can be left of or above the window.
    platform::POINT p{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
    platform::ClientToScreen(window, &p);
    return {p.x, p.y};
}

}  // namespace

TDragSession* TDragSession::Current() { return runningDrag.get(); }

// A threshold of 0 is kept, and the first MoveTo then begins the drag.
TDragSession::TDragSession(TControl& control, int threshold)
    : control_(control), kind_(control.DragKind()),
      threshold_(threshold < 0 ? kDefaultDragThreshold : threshold) {}

TDragSession::~TDragSession() {
    if (window_) platform::DestroyWindow(window_);
}

void TDragSession::Begin(TControl& control, bool immediate, int threshold) {
    if (runningDrag) runningDrag->Finish(false);
    // Registered once; a failure is remembered, and later calls start no drag either.
    static const bool registered = [] {
        platform::WNDCLASS wc;
        wc.lpfnWndProc = &TDragSession::CaptureProcedure;
        wc.lpszClassName = kDragCaptureClass;
        return platform::RegisterClass(&wc) != 0;
    }();
    if (!registered) return;
    // Held locally until the capture window exists, so an early return destroys it, and it is not
    // yet Current() while the start handler runs.
    std::unique_ptr<TDragSession> session(new TDragSession(control, threshold));
    TDragSession& s = *session;
    platform::POINT at{};
    platform::GetCursorPos(&at);
    s.start_ = {at.x, at.y};
    // Left and Top count from the parent's client area; without a parent they are taken as screen
    // coordinates.
    const TPoint topLeft =
        control.Parent() ? control.Parent()->ClientToScreen({control.Left(), control.Top()}) : TPoint{control.Left(), control.Top()};
    s.startBounds_ = Bounds(topLeft.X, topLeft.Y, control.Width(), control.Height());
    if (s.kind_ == TDragKind::dkDock) {
        TDragDockObject* given = nullptr;
        control.DoStartDock(given);
        // made_ owns an object built here. One given by the handler is only pointed to and must
        // outlive the session.
        if (!given) s.made_ = std::make_unique<TDragDockObject>(&control);
        s.object_ = given ? given : s.made_.get();
        s.DockObject()->DockRect = s.startBounds_;
    } else {
        TDragObject* given = nullptr;
        control.DoStartDrag(given);
        if (!given) s.made_ = std::make_unique<TDragControlObject>(&control);
        s.object_ = given ? given : s.made_.get();
    }
    s.object_->DragPos = s.start_;
    // The press that began it leaves the windowless control's parent holding
    // no mouse for it: the release comes here.
    if (TWinControl* parent = control.Parent(); parent && parent->captureControl_ == &control)
        parent->captureControl_ = nullptr;
    s.window_ = platform::CreateWindowEx(0, kDragCaptureClass, "", platform::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                         nullptr, nullptr);
    if (!s.window_) return;
    // Stored before the capture is set, because CaptureProcedure serves only the running session's
    // window. The reference s stays valid, since only the pointer moves.
    runningDrag = std::move(session);
    platform::SetCapture(s.window_);
    if (immediate) {
        // An immediate drag counts as moved, so a release on the spot can still drop.
        s.moved_ = true;
        s.MoveTo(s.start_);
    }
}

platform::LRESULT TDragSession::CaptureProcedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                                 platform::LPARAM lParam) {
    TDragSession* s = runningDrag.get();
    // Also covers messages sent while the window is being created or destroyed, when no running
    // session matches it.
    if (!s || s->window_ != window) return platform::DefWindowProc(window, msg, wParam, lParam);
    switch (msg) {
        case platform::WM_MOUSEMOVE: s->MoveTo(ScreenPointOf(window, lParam)); return 0;
        case platform::WM_LBUTTONUP:
            // The release may come at a point no move reported, so the target is brought up to
            // date first.
            s->MoveTo(ScreenPointOf(window, lParam));
            s->Finish(true);
            return 0;
        case platform::WM_CAPTURECHANGED:
            // Another window took the mouse: the drag cannot go on.
            if (!s->ending_) s->Finish(false);
            return 0;
        default: return platform::DefWindowProc(window, msg, wParam, lParam);
    }
}

TObject* TDragSession::Source() const {
    if (auto* controlObject = dynamic_cast<TDragControlObject*>(object_)) return controlObject->Control();
    return object_;
}

TDragDockObject* TDragSession::DockObject() const { return dynamic_cast<TDragDockObject*>(object_); }

TControl* TDragSession::TargetAt(TPoint screen) const {
    if (kind_ == TDragKind::dkDock) return TWinControl::FindDockSite(&control_, screen);
    TWinControl* under = nullptr;
    // The window hit may belong to no control, so the search climbs to the nearest ancestor that
    // does.
    for (platform::HWND w = platform::WindowFromPoint({screen.X, screen.Y}); w && !under; w = platform::GetParent(w))
        under = TWinControl::FindControl(w);
    // A disabled control gives no target; its parent is not tried instead.
    if (!under || !under->Enabled()) return nullptr;
    if (TControl* child = under->ControlAtPos(under->ScreenToClient(screen))) return child;
    return under;
}

// Needs a target_ that is not null, and object_->DragPos already set to the pointer.
bool TDragSession::AskTarget(TDragState state) {
    const TPoint p = target_->ScreenToClient(object_->DragPos);
    bool accept = false;
    object_->DragTarget = target_;
    if (kind_ == TDragKind::dkDock) static_cast<TWinControl*>(target_)->DockOver(DockObject(), p.X, p.Y, state, accept);
    else target_->DragOver(Source(), p.X, p.Y, state, accept);
    return accept;
}

void TDragSession::MoveTo(TPoint screen) {
    if (ending_) return;
    if (!moved_) {
        // Each axis is tested alone: with a threshold of 5, a move of (4, 4) does not begin the
        // drag but (5, 0) does. Once begun, returning to the start does not undo it.
        if (std::abs(screen.X - start_.X) < threshold_ && std::abs(screen.Y - start_.Y) < threshold_) return;
        moved_ = true;
    }
    object_->DragPos = screen;
    if (TDragDockObject* dock = DockObject())
        dock->DockRect = Bounds(startBounds_.Left + screen.X - start_.X, startBounds_.Top + screen.Y - start_.Y,
                                startBounds_.Width(), startBounds_.Height());
    TControl* under = TargetAt(screen);
    TDragState state = TDragState::dsDragMove;
    if (under != target_) {
        // Sent before target_ changes, because AskTarget speaks to target_.
        if (target_) AskTarget(TDragState::dsDragLeave);
        target_ = under;
        state = TDragState::dsDragEnter;
    }
    accepted_ = target_ && AskTarget(state);
    ShowDragCursor();
}

void TDragSession::ShowDragCursor() const {
    platform::SetCursor(Screen->Cursors(accepted_ ? control_.DragCursor() : crNoDrop));
}

void TDragSession::Key(const TMessage& m) {
    if (m.Msg == platform::WM_KEYDOWN && m.WParam == platform::VK_ESCAPE) Finish(false);
}

bool TDragSession::Dock(TWinControl& site, TPoint at) {
    TWinControl* old = control_.Parent();
    // The old site is asked only when the control moves to a different one. Its refusal makes
    // Finish report a drag without a target.
    if (old && old != &site && old->DockSite() && !old->DoUnDock(&site, &control_)) return false;
    site.DockDrop(DockObject(), at.X, at.Y);
    return true;
}

void TDragSession::Finish(bool drop) {
    // A handler or message that gets back to this session finds ending_ set, and Finish and MoveTo
    // do nothing.
    if (ending_) return;
    ending_ = true;
    // Gone from `runningDrag` before any handler runs, so a handler may start another drag.
    std::unique_ptr<TDragSession> self = std::move(runningDrag);
    // A capture that another window has taken is left with it.
    if (platform::GetCapture() == window_) platform::ReleaseCapture();
    Screen->SetCursor(Screen->Cursor());
    // A release before the threshold was reached is no drop, whatever lies under the pointer.
    TControl* target = drop && moved_ && accepted_ ? target_ : nullptr;
    // A target that was entered but gets no drop is told that the drag has left.
    if (target_ && !target) AskTarget(TDragState::dsDragLeave);
    TPoint at;
    if (target) {
        at = target->ScreenToClient(object_->DragPos);
        if (kind_ == TDragKind::dkDock) {
            if (!Dock(*static_cast<TWinControl*>(target), at)) target = nullptr;
        } else {
            target->DragDrop(Source(), at.X, at.Y);
        }
    }
    // Set before the end event, so its handler can read the outcome from the drag object.
    object_->Dropped = target != nullptr;
    if (!target) at = {};
    if (kind_ == TDragKind::dkDock) control_.DoEndDock(target, at.X, at.Y);
    else control_.DoEndDrag(target, at.X, at.Y);
}

void TDragSession::Forget(const TControl* control) {
    if (!runningDrag) return;
    // The dragged control is going: the session ends with no event raised. It leaves runningDrag
    // before the capture is released, so the resulting WM_CAPTURECHANGED cannot call Finish.
    if (&runningDrag->control_ == control) {
        runningDrag->ending_ = true;
        std::unique_ptr<TDragSession> gone = std::move(runningDrag);
        if (platform::GetCapture() == gone->window_) platform::ReleaseCapture();
        Screen->SetCursor(Screen->Cursor());
        return;
    }
    // Only the target is going: the drag continues, and the next MoveTo looks for a new target
    // without sending a leave to the old one.
    if (runningDrag->target_ == control) {
        runningDrag->target_ = nullptr;
        runningDrag->object_->DragTarget = nullptr;
        runningDrag->accepted_ = false;
        runningDrag->ShowDragCursor();
    }
}
