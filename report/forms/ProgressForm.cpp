/*
 * Builds and runs the small progress window, and keeps the previously active form disabled
 * meanwhile. The constructor remembers and disables that form, Start shows the window above it on
 * its monitor, and hiding or destroying the window enables it again. The working code calls
 * SetPosition as it goes, which also pumps messages so that a click on Cancel can be handled.
 * Cancel merely raises a flag and closes the window; the caller has to check Terminated and stop.
 */
#include "report/forms/ProgressForm.h"

#include "report/resources/Resources.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"

#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int ProgressFormWidth = 271, ProgressFormHeight = 101;
constexpr int Bevel = 2;
constexpr int ProgressInset = 12;
constexpr int BarTop = 40, BarHeight = 16;
constexpr int ProgressButtonWidth = 75, ProgressButtonHeight = 25, ProgressButtonTop = 66;
constexpr int DefaultMaximum = 100;
constexpr int ProgressMessageHeight = 16;

// Hands the same pointer back, so a control can be created, placed and stored in one expression.
// The owner was already given at creation; only the parent is set here.
template <class T>
T* PlaceProgressControl(T* control, TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

}  // namespace

const TClassInfo& TrpProgress::StaticClass() {
    static const TClassInfo info = TPublished<TrpProgress>("TrpProgress", TForm::StaticClass()).Build();
    return info;
}

TrpProgress::TrpProgress(TComponent* owner, const TrpProgressControls& controls) : TForm(owner) {
    SetName("rpProgress");
    SetBorderStyle(TFormBorderStyle::bsNone);
    // Qualified because this class's own SetPosition, which moves the bar, hides the form's.
    TForm::SetPosition(TPosition::poScreenCenter);
    SetClientSize(ProgressFormWidth, ProgressFormHeight);

    Panel1 = PlaceProgressControl(controls.Panel(this), this, "Panel1", 0, 0, ProgressFormWidth, ProgressFormHeight);
    Panel1->SetAlign(TAlign::alClient);
    Panel1->SetBevelWidth(Bevel);
    // Named, a panel would show its name behind the message.
    Panel1->SetCaption("");
    LMessage = PlaceProgressControl(controls.Label(this), Panel1, "LMessage", ProgressInset, MessageTopWithBar,
                                    ProgressFormWidth - 2 * ProgressInset, ProgressMessageHeight);
    LMessage->SetAutoSize(false);
    LMessage->SetAlignment(TAlignment::taCenter);
    Bar = PlaceProgressControl(controls.Bar(this), Panel1, "Bar", ProgressInset, BarTop, ProgressFormWidth - 2 * ProgressInset, BarHeight);
    Bar->Step = 1;
    CancelB = PlaceProgressControl(controls.Button(this), Panel1, "CancelB", (ProgressFormWidth - ProgressButtonWidth) / 2,
                                   ProgressButtonTop, ProgressButtonWidth, ProgressButtonHeight);
    CancelB->Cancel = true;
    CancelB->SetCaption(rpTextById(2));
    CancelB->OnClick = [this](TObject*) { SetTerminated(true); };

    // Taken here, before this window is shown and could itself become the active form. Start does
    // not look for it again.
    remembered_ = Screen->ActiveForm();
    if (remembered_) remembered_->SetEnabled(false);
    Bar->SetMin(0);
    Bar->SetMax(DefaultMaximum);
    Bar->SetPosition(0);
    OnHide = [this](TObject*) { EnableRemembered(); };
}

// Covers a window destroyed without having been hidden; after a hide this call finds nothing to
// do.
TrpProgress::~TrpProgress() { EnableRemembered(); }

// The remembered form may have been destroyed in the meantime, so its pointer is only compared
// with the screen's forms and is not used until a match is found.
void TrpProgress::EnableRemembered() {
    // Owned no longer: the owner going must not take this window with it.
    if (remembered_ && HandleAllocated()) platform::SetWindowLongPtr(Handle(), platform::GWLP_HWNDPARENT, 0);
    // Only a form that still exists.
    for (int i = 0; remembered_ && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == remembered_) remembered_->SetEnabled(true);
    // Makes a second call harmless. A later Start then has no form to stand above or to follow to
    // its monitor.
    remembered_ = nullptr;
}

void TrpProgress::Start(int maximum, const std::string& message, bool showBar, bool showCancel) {
    // A cancel from an earlier run must not stop the new one.
    terminated_ = false;
    CancelB->SetVisible(showCancel);
    SetBarVisible(showBar);
    Bar->SetMin(0);
    Bar->SetMax(maximum);
    Bar->SetPosition(0);
    // Set directly, since SetPosition would also bring the window up and run messages before it is
    // ready.
    position_ = 0;
    SetMessage(message);
    StandAboveRemembered();
    Show();
    // Comes after Show so that this placement has the last word over the screen centring set in
    // the constructor.
    MoveOntoRememberedMonitor();
    // Lets the window paint before the caller starts its work.
    Application->ProcessMessages();
}

void TrpProgress::StandAboveRemembered() {
    if (!remembered_ || !remembered_->HandleAllocated()) return;
    platform::SetWindowLongPtr(Handle(), platform::GWLP_HWNDPARENT,
                               reinterpret_cast<platform::LONG_PTR>(remembered_->Handle()));
}

void TrpProgress::MoveOntoRememberedMonitor() {
    if (!remembered_ || !remembered_->HandleAllocated()) return;
    platform::MONITORINFO monitor;
    // The nearest monitor is taken even when the form lies off every screen. If the query fails,
    // the window stays where Show put it.
    if (!platform::GetMonitorInfo(platform::MonitorFromWindow(remembered_->Handle(), platform::MONITOR_DEFAULTTONEAREST),
                                  &monitor))
        return;
    TRect placed = CentredInWorkArea(Width(), Height(), monitor.rcWork);
    SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

TRect CentredInWorkArea(int width, int height, const TRect& workArea) {
    // The work area's origin is added because a second monitor need not start at 0. A 271 x 101
    // window in a 1920 x 1040 area at 0, 0 gets left 824 and top 469; with the area starting at
    // 1920, left is 2744.
    int left = workArea.Left + (workArea.Width() - width) / 2;
    int top = workArea.Top + (workArea.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

void TrpProgress::SetPosition(int value) {
    position_ = value;
    Bar->SetPosition(value);
    BringToFront();
    // Cancel may be clicked during this call, so Terminated can have changed by the time it
    // returns.
    Application->ProcessMessages();
}

void TrpProgress::SetMessage(const std::string& value) {
    message_ = value;
    LMessage->SetCaption(value);
    // Painted at once, as a busy caller may not return to the message loop for a while.
    LMessage->Repaint();
}

void TrpProgress::SetTerminated(bool value) {
    terminated_ = value;
    // Passing false only clears the flag; it does not show a closed window again.
    if (value) Close();
}

void TrpProgress::SetBarVisible(bool value) {
    barVisible_ = value;
    Bar->SetVisible(value);
    // Without the bar the message moves down from 15 to 35, into the space the bar leaves.
    LMessage->SetTop(value ? MessageTopWithBar : MessageTopWithoutBar);
}

void TrpProgress::WndProc(TMessage& message) {
    // The base class goes first because its hit test answer is what gets changed below.
    TForm::WndProc(message);
    // No title bar: the face drags the window.
    if (message.Msg == platform::WM_NCHITTEST && message.Result == platform::HTCLIENT) message.Result = platform::HTCAPTION;
}
