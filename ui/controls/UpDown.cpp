/*
 * Turns mouse presses, timer ticks and an associated control's arrow keys into steps of a bounded
 * position. They all meet in Step, which takes a proposal from range_, asks the parent window and
 * the handlers, and then goes through SetPosition so that the associate's text and the picture
 * follow the value. held_ links the mouse code: MouseDown sets it, the timer repeats it, Paint
 * draws that half pressed and StopRepeat clears it. While a control is associated its window
 * procedure is replaced, so SetAssociate must stay paired with ReleaseAssociate, or with
 * Notification when the associate goes first.
 */
#include "ui/controls/UpDown.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>

const TClassInfo& TCustomUpDown::StaticClass() {
    // Built once, on the first call. The last argument of each property repeats the starting value
    // in TUpDownPosition or thousands_.
    static const TClassInfo info =
        TPublished<TCustomUpDown>("TCustomUpDown", TCustomControl::StaticClass())
            .Integer("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin, 0)
            .Integer("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax, 100)
            .Integer("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition, 0)
            .Integer("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement, 1)
            .Boolean("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap, false)
            .Boolean("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands, true)
            .Build();
    return info;
}

const TClassInfo& TUpDown::StaticClass() {
    static const TClassInfo info = TPublished<TUpDown>("TUpDown", TCustomUpDown::StaticClass()).Build();
    return info;
}

namespace {
constexpr platform::UINT_PTR RepeatTimer = 1;
// A half held for one second steps at 0, 400, 500 and so on up to 1000 ms, about eight steps.
constexpr platform::UINT FirstRepeatMs = 400, RepeatMs = 100;
}  // namespace

TCustomUpDown::TCustomUpDown(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 17, 25);
    SetColor(clBtnFace);
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
    ControlStyle.Exclude(TControlStyleItem::csDoubleClicks);  // a quick second press is another step
}

// The procedure installed in the associate captures this, so it must be taken out before the
// object goes.
TCustomUpDown::~TCustomUpDown() { ReleaseAssociate(); }

// The text is written after range_ has clamped the value: 150 in a range of 0..100 shows 100. No
// events run here; asking and telling belong to Step.
void TCustomUpDown::SetPosition(int value) {
    range_.SetPosition(value);
    ShowInAssociate();
    Invalidate();
}

void TCustomUpDown::SetOrientation(TUDOrientation value) {
    orientation_ = value;
    // An existing window has its style bit changed in place; before that, CreateParams picks up
    // orientation_ when the window is made.
    if (HandleAllocated()) {
        auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE));
        style = value == TUDOrientation::udHorizontal ? style | platform::UDS_HORZ : style & ~platform::UDS_HORZ;
        platform::SetWindowLongPtr(Handle(), platform::GWL_STYLE, static_cast<platform::LONG_PTR>(style));
    }
    Invalidate();
}

void TCustomUpDown::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (orientation_ == TUDOrientation::udHorizontal) params.Style |= platform::UDS_HORZ;
}

void TCustomUpDown::ReleaseAssociate() {
    if (!associate_) return;
    associate_->WindowProc = associateProc_;
    associate_->RemoveFreeNotification(this);
    associate_ = nullptr;
    associateProc_ = nullptr;
}

void TCustomUpDown::SetAssociate(TWinControl* control) {
    // Setting the same control again changes nothing, not even the bounds.
    if (control == associate_) return;
    ReleaseAssociate();
    if (!control) return;
    associate_ = control;
    associate_->FreeNotification(this);
    associateProc_ = control->WindowProc;
    // The associate's Up and Down keys step this control.
    control->WindowProc = [this](TMessage& m) {
        // The key is swallowed even when Step is refused, so an edit's caret does not move as
        // well.
        if (m.Msg == platform::WM_KEYDOWN && ArrowKeys &&
            (m.WParam == platform::VK_UP || m.WParam == platform::VK_DOWN)) {
            Step(m.WParam == platform::VK_UP ? TUpDownDirection::updUp : TUpDownDirection::updDown);
            return;
        }
        // The associate answers first and the arrows are added to its reply; otherwise a dialog
        // could take Up and Down for moving between controls.
        if (m.Msg == platform::WM_GETDLGCODE && ArrowKeys) {
            associateProc_(m);
            m.Result |= DLGC_WANTARROWS;
            return;
        }
        associateProc_(m);
    };
    // The associate sits beside it: the up-down takes the associate's height.
    SetBounds(control->Left() + control->Width(), control->Top(), Width(), control->Height());
    ShowInAssociate();
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == associate_) {
        associate_ = nullptr;  // its window procedure goes with it
        associateProc_ = nullptr;
    }
}

void TCustomUpDown::SetThousands(bool value) {
    thousands_ = value;
    ShowInAssociate();
}

void TCustomUpDown::ShowInAssociate() {
    if (!associate_) return;
    const int position = Position();
    if (!thousands_) {
        associate_->SetText(std::to_string(position));
        return;
    }
    // The sign is kept apart so that only digits are grouped: -1500 is grouped as 1500 and then
    // gets its minus back.
    const std::string digits = std::to_string(position < 0 ? -static_cast<long long>(position) : position);
    associate_->SetText((position < 0 ? "-" : "") + GroupThousands(digits));
}

// The new value is fixed before anyone is asked. Both handlers run even if the first clears allow.
// At a limit without Wrap the proposal equals the position, so nothing is set, yet the questions
// are still asked and OnClick still runs.
bool TCustomUpDown::Step(TUpDownDirection direction) {
    TUpDownStep step = range_.Propose(direction);
    if (ParentRefuses(step.NewValue - Position())) return false;
    bool allow = true;
    FireEvent(OnChanging, this, allow);
    FireEvent(OnChangingEx, this, allow, static_cast<short>(step.NewValue), step.Direction);
    if (!allow) return false;
    if (step.NewValue != Position()) SetPosition(step.NewValue);
    FireEvent(OnClick, this, direction == TUpDownDirection::updUp ? TUDBtnType::btNext : TUDBtnType::btPrev);
    return true;
}

// Integer halves: at a height of 25, y 0 to 11 is up and 12 onwards is down. Sideways, the right
// half is up.
TUpDownDirection TCustomUpDown::HalfAt(int x, int y) const {
    if (orientation_ == TUDOrientation::udVertical)
        return y < Height() / 2 ? TUpDownDirection::updUp : TUpDownDirection::updDown;
    return x < Width() / 2 ? TUpDownDirection::updDown : TUpDownDirection::updUp;
}

void TCustomUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && Enabled()) {
        held_ = HalfAt(x, y);
        // With the capture held, the button's release arrives here even when the mouse has left
        // the control.
        platform::SetCapture(Handle());
        Invalidate();
        Step(held_);
        platform::SetTimer(Handle(), RepeatTimer, FirstRepeatMs, nullptr);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomUpDown::StopRepeat() {
    if (held_ == TUpDownDirection::updNone) return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
    // which calls this method again; the test above then ends that second call.
    held_ = TUpDownDirection::updNone;
    if (HandleAllocated()) platform::KillTimer(Handle(), RepeatTimer);
    if (platform::GetCapture() == Handle()) platform::ReleaseCapture();
    Invalidate();
}

void TCustomUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) StopRepeat();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomUpDown::Dispatch(TMessage& m) {
    if (UpDownMessage(m)) return;
    if (m.Msg == platform::WM_TIMER && m.WParam == RepeatTimer) {
        // KillTimer does not withdraw a WM_TIMER already queued, so a late tick can arrive with
        // nothing held.
        if (held_ == TUpDownDirection::updNone) return;
        // The same timer id replaces the first, longer delay. It is set before the step, so if a
        // handler ends the hold, StopRepeat kills this timer too.
        platform::SetTimer(Handle(), RepeatTimer, RepeatMs, nullptr);
        Step(held_);
        return;
    }
    if (m.Msg == platform::WM_CAPTURECHANGED || m.Msg == CM_CANCELMODE) StopRepeat();
    TCustomControl::Dispatch(m);
}

void TCustomUpDown::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    bool vertical = orientation_ == TUDOrientation::udVertical;
    // The up half comes first, matching dirs below; in a horizontal control that is the right
    // half.
    TRect halves[2] = {vertical ? TRect{0, 0, r.Right, r.Bottom / 2} : TRect{r.Right / 2, 0, r.Right, r.Bottom},
                       vertical ? TRect{0, r.Bottom / 2, r.Right, r.Bottom} : TRect{0, 0, r.Right / 2, r.Bottom}};
    TUpDownDirection dirs[2] = {TUpDownDirection::updUp, TUpDownDirection::updDown};
    for (int i = 0; i < 2; ++i) {
        TRect face = halves[i];
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(face);
        DrawRaisedFrame(c, face, held_ == dirs[i]);
        // With Wrap a step at the end still leads somewhere, so the arrow is not greyed.
        bool limit = range_.AtLimit(dirs[i]) && !Wrap();
        c.Pen()->SetColor(Enabled() && !limit ? clBtnText : clGrayText);
        int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2;
        // LineTo leaves out its end pixel, hence the + 1: k = 0, 1, 2 draws lines of 1, 3 and 5
        // pixels.
        for (int k = 0; k < 3; ++k) {
            if (vertical) {
                int y = i == 0 ? cy - 1 + k : cy + 1 - k;
                c.MoveTo(cx - k, y);
                c.LineTo(cx + k + 1, y);
            } else {
                int x = i == 0 ? cx - 1 + k : cx + 1 - k;
                c.MoveTo(x, cy - k);
                c.LineTo(x, cy + k + 1);
            }
        }
    }
}
