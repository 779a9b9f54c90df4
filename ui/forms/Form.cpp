/*
 * Keeps a form and its desktop window in step: properties become window styles, visibility becomes
 * a shown or hidden window, and window messages become events and state. Setters store a value and
 * then recreate or adjust the window. A new window takes its frame from CreateParams, then its
 * client window, menu bar and icon in CreateWnd. Messages enter through Dispatch, where some cases
 * end the message and the rest go on to TScrollingWinControl. ShowModal runs its own message loop
 * around the same Show, CloseQuery and Hide that a modeless form uses, with modal_ telling Close
 * to leave the questions to that loop.
 */
#include "ui/forms/Form.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "ui/menus/Menus.h"

#include "platform/menus/MenuBar.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

namespace {

// Its desktop window stays above the program's other windows.
bool StaysOnTopOfOthers(TCustomForm* form) {
    // Reads the window's actual style, not formStyle_, so a modal form that ShowModal raised for a
    // while counts as well. A form without a window answers false before its handle is asked for.
    return form->HandleAllocated() &&
           (platform::GetWindowLongPtr(form->Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST);
}

// The names follow the order of the enumerators, so bsSizeable, value 2, is the third one. An
// enumerator added in the header needs its name at the same place here. The table is built on the
// first call, so it is ready whenever StaticClass asks for it.
const TEnumInfo& BorderStyleInfo() {
    static const TEnumInfo info("TFormBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    return info;
}
const TEnumInfo& BorderIconInfo() {
    static const TEnumInfo info("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}, "TBorderIcons");
    return info;
}
const TEnumInfo& FormStyleInfo() {
    static const TEnumInfo info("TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
    return info;
}
const TEnumInfo& PositionInfo() {
    static const TEnumInfo info("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                              "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                              "poOwnerFormCenter"});
    return info;
}

}  // namespace

// The defaults repeat the member initializers in the class and must change together with them. For
// BorderIcons, biSystemMenu, biMinimize and biMaximize are bits 0, 1 and 2, so 1 + 2 + 4 gives 7;
// the 0 of FormStyle and Position is fsNormal and poDesigned.
const TClassInfo& TCustomForm::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomForm>("TCustomForm", TScrollingWinControl::StaticClass())
            .Enumeration("BorderStyle", BorderStyleInfo(), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
                         static_cast<int>(TFormBorderStyle::bsSizeable))
            .Set("BorderIcons", BorderIconInfo(), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, 7)
            .Enumeration("FormStyle", FormStyleInfo(), &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, 0)
            .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::KeyPreview, false)
            .Enumeration("Position", PositionInfo(), &TCustomForm::Position, &TCustomForm::SetPosition, 0)
            .Build();
    return info;
}

const TClassInfo& TForm::StaticClass() {
    static const TClassInfo info = TPublished<TForm>("TForm", TCustomForm::StaticClass()).Build();
    return info;
}

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
    ControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                    TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption,
                    TControlStyleItem::csDoubleClicks};
    // A new form starts hidden, which ShowModal demands: it refuses a form that is already
    // visible.
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    // The icon has to exist before the window does, because CreateWnd calls IconChanged, which
    // looks into it. The handler may hold a plain this, since the form owns the icon.
    icon_ = std::make_unique<TIcon>();
    icon_->OnChange = [this](TObject*) { IconChanged(); };
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // OnDestroy runs while the form and its controls are still there; what
    // it raises is shown as any handler's error, since a destructor cannot pass it on.
    try {
        FireEvent(OnDestroy, this);
    } catch (...) {
        Application->HandleException(this);
    }
    // The frame's bar loses a document's menu that may outlive it.
    MergeMenu(false);
    // The controls go while the form is still whole.
    Destroying();
    // Once this body ends, virtual calls such as Notification reach the base class only and
    // members like icon_ and canvas_ are destroyed, so the components must be gone before that.
    DestroyComponents();
    Screen->RemoveForm(this);
    Application->FormDestroyed(this);
}

// The frame comes from styles chosen in CreateParams, so a change takes a new window; the early
// return spares that when nothing changes.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    // Worked out before formStyle_ is overwritten, since leaving an MDI style matters as much as
    // taking one: the parent window, the child style or the client window differs.
    const bool mdiChange = style == TFormStyle::fsMDIForm || style == TFormStyle::fsMDIChild ||
                           formStyle_ == TFormStyle::fsMDIForm || formStyle_ == TFormStyle::fsMDIChild;
    formStyle_ = style;
    // Between fsNormal and fsStayOnTop only the stacking differs, so the window is kept and moved
    // in or out of the topmost group. Without a window the stored style waits for CreateParams.
    if (HandleAllocated() && mdiChange) RecreateWnd();
    else if (HandleAllocated())
        platform::SetWindowPos(Handle(), style == TFormStyle::fsStayOnTop ? platform::HWND_TOPMOST : platform::HWND_NOTOPMOST,
                               0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    // A form not showing only remembers the state; ShowingChanged applies it at the next show.
    if (HandleAllocated() && IsShowing()) {
        // Indexed by TWindowState, so the order must match the enumerators: wsMaximized, value 2,
        // picks SW_SHOWMAXIMIZED.
        static constexpr int kShow[] = {platform::SW_RESTORE, platform::SW_SHOWMINIMIZED, platform::SW_SHOWMAXIMIZED};
        platform::ShowWindow(Handle(), kShow[static_cast<int>(state)]);
    }
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TScrollingWinControl::CreateParams(p);
    // Assigned, not added to: the style, extended style and parent that the base class filled in
    // are replaced, while its other fields stay.
    p.Style = platform::WS_CLIPCHILDREN;
    p.ExStyle = 0;
    p.WndParent = nullptr;
    // Marks the frames that get no minimize or maximize box, whatever borderIcons_ says.
    bool tool = false;
    switch (borderStyle_) {
        case TFormBorderStyle::bsNone: p.Style |= platform::WS_POPUP; break;
        case TFormBorderStyle::bsSingle: p.Style |= platform::WS_CAPTION | platform::WS_BORDER; break;
        case TFormBorderStyle::bsSizeable: p.Style |= platform::WS_CAPTION | platform::WS_THICKFRAME; break;
        case TFormBorderStyle::bsDialog:
            p.Style |= platform::WS_POPUP | platform::WS_CAPTION | platform::DS_MODALFRAME;
            p.ExStyle |= platform::WS_EX_DLGMODALFRAME;
            tool = true;
            break;
        case TFormBorderStyle::bsToolWindow:
            p.Style |= platform::WS_CAPTION;
            p.ExStyle |= platform::WS_EX_TOOLWINDOW;
            tool = true;
            break;
        case TFormBorderStyle::bsSizeToolWin:
            p.Style |= platform::WS_CAPTION | platform::WS_THICKFRAME;
            p.ExStyle |= platform::WS_EX_TOOLWINDOW;
            tool = true;
            break;
    }
    // The other buttons depend on the system menu, so without biSystemMenu none of them appears.
    // With the default three icons a bsSizeable form gets the menu and both boxes, and a bsDialog
    // form only the menu.
    if (borderStyle_ != TFormBorderStyle::bsNone && borderIcons_.Contains(TBorderIcon::biSystemMenu)) {
        p.Style |= platform::WS_SYSMENU;
        if (!tool && borderIcons_.Contains(TBorderIcon::biMinimize)) p.Style |= platform::WS_MINIMIZEBOX;
        if (!tool && borderIcons_.Contains(TBorderIcon::biMaximize)) p.Style |= platform::WS_MAXIMIZEBOX;
        if (borderIcons_.Contains(TBorderIcon::biHelp)) p.ExStyle |= platform::WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == TFormStyle::fsStayOnTop) p.ExStyle |= platform::WS_EX_TOPMOST;
    // A document lies inside the frame's client window. WS_POPUP and WS_CHILD exclude each other,
    // so the popup bit that bsNone or bsDialog set is cleared first. MdiFrameForm raises when
    // there is no frame to live in.
    if (formStyle_ == TFormStyle::fsMDIChild) {
        p.WndParent = MdiFrameForm().ClientHandle();
        p.Style = (p.Style & ~platform::WS_POPUP) | platform::WS_CHILD | platform::WS_CLIPSIBLINGS;
        p.ExStyle |= platform::WS_EX_MDICHILD;
    }
    // A window recreated while a modal form has this one disabled must come back disabled, or it
    // would take input beside the modal one.
    if (!Enabled()) p.Style |= platform::WS_DISABLED;
}

// The base call comes first because the later steps need the handle. The menu bar and the icon
// belong to the window and not to the form, so a recreated window has to be given both again.
void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    if (formStyle_ == TFormStyle::fsMDIForm) CreateMdiClient();
    canvas_.SetFont(Font());
    ShowMenuOnBar();
    IconChanged();
}

void TCustomForm::IconChanged() {
    // Nothing is lost without a window, since CreateWnd calls this again.
    if (!HandleAllocated()) return;
    TIcon* shown = icon_->Empty() ? Application->Icon() : icon_.get();
    platform::SendMessage(Handle(), platform::WM_SETICON, platform::ICON_BIG,
                          reinterpret_cast<platform::LPARAM>(shown->Handle()));
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    if (menu_) {
        // Has to run while menu_ is still the old menu, for that is the one to take out of the
        // frame's bar.
        MergeMenu(false);
        menu_->form_ = nullptr;
        menu_->WindowHandle = nullptr;
        menu_->RemoveFreeNotification(this);
    }
    // A menu serves one form at a time. The form holding it lets go through this same method,
    // which clears form_ and that form's bar before the menu is taken here.
    if (menu && menu->form_) menu->form_->SetMenu(nullptr);
    menu_ = menu;
    if (menu_) {
        menu_->form_ = this;
        // Lets Notification clear menu_ when the menu is freed before the form.
        menu_->FreeNotification(this);
    }
    ShowMenuOnBar();
    // The active document's menu goes into the new bar, or its own one in.
    if (TCustomForm* document = ActiveMDIChild()) document->MergeMenu(true);
    if (IsActiveDocument()) MergeMenu(true);
}

void TCustomForm::ShowMenuOnBar() {
    // A document's menu, and one that merges, shows in another form's bar.
    const bool own = menu_ && formStyle_ != TFormStyle::fsMDIChild && !menu_->AutoMerge();
    if (menu_) menu_->WindowHandle = own && HandleAllocated() ? Handle() : nullptr;
    // A child window has no menu bar. Other forms go on even without a menu of their own, because
    // a null bar takes down the one shown before.
    if (!HandleAllocated() || formStyle_ == TFormStyle::fsMDIChild) return;
    // Attaching frames the window anew: only when the bar changes.
    platform::HMENU bar = own ? menu_->Handle() : nullptr;
    if (platform::GetMenu(Handle()) != bar) platform::SetMenu(Handle(), bar);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    // The pointer is cleared first, so ShowMenuOnBar detaches the bar without asking the dying
    // menu for anything.
    if (operation == TOperation::opRemove && component == menu_) {
        menu_ = nullptr;
        ShowMenuOnBar();
    }
    // The client finds the gone item's menu no longer there.
    if (operation == TOperation::opRemove && component == windowMenu_) windowMenu_ = nullptr;
}

bool TCustomForm::IsShortCut(platform::WORD key, TShiftState shift) { return menu_ && menu_->IsShortCut(key, shift); }

void TCustomForm::PlaceOnScreen() {
    // Placing happens at the first show only; a form hidden and shown again stays where it was
    // moved to.
    if (placed_) return;
    placed_ = true;
    TRect area;
    switch (position_) {
        case TPosition::poScreenCenter:
        case TPosition::poDesktopCenter: area = Screen->WorkAreaRect(); break;
        case TPosition::poMainFormCenter:
        case TPosition::poOwnerFormCenter: {
            TCustomForm* other = position_ == TPosition::poMainFormCenter ? Application->MainForm()
                                                                         : dynamic_cast<TCustomForm*>(Owner());
            // With no main form, an owner that is not a form, or the form itself as the answer,
            // the form is centred in the work area instead.
            if (!other || other == this) other = nullptr;
            area = other ? other->BoundsRect() : Screen->WorkAreaRect();
            break;
        }
        default: return;
    }
    // A 320 by 240 form in a work area of 1920 by 1040 at 0, 0 goes to 800, 400. One larger than
    // the area sticks out equally on both sides, within a pixel.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::ShowingChanged() {
    if (IsShowing()) {
        beingShown_ = true;
        // Clears the flag also when an OnShow handler throws.
        ScopeExit shown([this] { beingShown_ = false; });
        const bool document = formStyle_ == TFormStyle::fsMDIChild;
        // Placed before OnShow, so a handler sees the final bounds and may still change them.
        if (!document) PlaceOnScreen();
        FireEvent(OnShow, this);
        static constexpr int kShow[] = {platform::SW_SHOWNORMAL, platform::SW_SHOWMINIMIZED, platform::SW_SHOWMAXIMIZED};
        platform::ShowWindow(Handle(), kShow[static_cast<int>(windowState_)]);
        // A document is activated inside its frame, not on the desktop.
        if (document) platform::SendMessage(platform::GetParent(Handle()), platform::WM_MDIACTIVATE,
                                            reinterpret_cast<platform::WPARAM>(Handle()), 0);
        else platform::SetActiveWindow(Handle());
        // Without a chosen control the focus goes to the first tab stop.
        if (!activeControl_ || !activeControl_->CanFocus()) activeControl_ = FindNextControl(nullptr, true, true, false);
        if (activeControl_) platform::SetFocus(activeControl_->Handle());
    } else {
        FireEvent(OnHide, this);
        // A hidden document must not leave its menu in the frame's bar.
        MergeMenu(false);
        if (HandleAllocated()) platform::ShowWindow(Handle(), platform::SW_HIDE);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
    // Raises a form that was already visible too, and since SWP_NOACTIVATE is left out the window
    // is also activated.
    if (HandleAllocated())
        platform::SetWindowPos(Handle(), platform::HWND_TOP, 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE);
}

bool TCustomForm::CloseQuery() {
    // Without a handler the form may close; a handler refuses by setting the flag to false.
    bool canClose = true;
    FireEvent(OnCloseQuery, this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // Only ends the modal run: the loop in ShowModal sees the result and asks OnCloseQuery and
    // OnClose itself, so they are not asked twice.
    if (modal_) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    FireEvent(OnClose, this, action);
    if (action == TCloseAction::caNone) return;
    // For the main form any action but caNone ends the program, so caHide or caMinimize does not
    // hide or minimize it.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    // Freeing goes through the application instead of a delete here, because Close may be running
    // inside this form's own Dispatch, on WM_CLOSE.
    if (action == TCloseAction::caHide) Hide();
    else if (action == TCloseAction::caMinimize) SetWindowState(TWindowState::wsMinimized);
    else if (action == TCloseAction::caFree) Application->Release(this);
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    // Holds just the forms that this call disabled. When A opens B and B opens C, the call for C
    // finds A disabled already and records only B, so the end of C enables B while A waits for B
    // to close.
    std::vector<TCustomForm*> disabled;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f != this && f->Enabled() && f->Visible()) {
            f->SetEnabled(false);
            disabled.push_back(f);
        }
    }
    modal_ = true;
    // A result left from an earlier run would end the loop after its first message.
    ModalResult = mrNone;
    platform::HWND activeBefore = platform::GetActiveWindow();
    // Owned by the window it was opened from, the modal window stands above
    // it, a stay-on-top window included, on our screen and on the desktop's.
    platform::HWND window = Handle();
    platform::LONG_PTR ownerBefore = platform::GetWindowLongPtr(window, platform::GWLP_HWNDPARENT);
    if (activeBefore && activeBefore != window)
        platform::SetWindowLongPtr(window, platform::GWLP_HWNDPARENT, reinterpret_cast<platform::LONG_PTR>(activeBefore));
    // Opened from a window under a stay-on-top one (the main window's question
    // while a device window is up), it stands above that one too: behind it,
    // with every other window disabled, nothing could reach it.
    if (std::any_of(disabled.begin(), disabled.end(), StaysOnTopOfOthers))
        platform::SetWindowPos(window, platform::HWND_TOPMOST, 0, 0, 0, 0,
                               platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    {
        // Restored before the result is read: a hide handler may still set it.
        ScopeExit restore([&] {
            // Runs on each way out of the block, including an exception from a handler, so the
            // other forms do not stay disabled.
            modal_ = false;
            // The others are enabled first, so the window that was active
            // before (a dialog under a nested question) has the keyboard again.
            for (TCustomForm* f : disabled) f->SetEnabled(true);
            Hide();
            // Owned no longer: the owner going must not take this window with it.
            if (HandleAllocated()) {
                // The handle is asked for again, since a property set during the loop, such as
                // BorderStyle, may have recreated the window.
                platform::SetWindowLongPtr(Handle(), platform::GWLP_HWNDPARENT, ownerBefore);
                // Takes back the topmost place given above, unless the form's own style calls for
                // it.
                if (formStyle_ != TFormStyle::fsStayOnTop)
                    platform::SetWindowPos(Handle(), platform::HWND_NOTOPMOST, 0, 0, 0, 0,
                                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
            }
            // The earlier window may have been destroyed or hidden while the loop ran.
            if (activeBefore && platform::IsWindow(activeBefore) && platform::IsWindowVisible(activeBefore))
                platform::SetActiveWindow(activeBefore);
        });
        Show();
        // Each turn handles messages and then looks at ModalResult. If a button sets mrOk and
        // OnCloseQuery refuses, action becomes caNone, the result goes back to mrNone and the loop
        // goes on. Termination overrides a refusal, so the program can end. Actions other than
        // caNone merely end the loop: caFree does not free the form here, which the caller still
        // holds.
        while (true) {
            Application->HandleMessage();
            if (Application->Terminated()) ModalResult = mrCancel;
            if (ModalResult == mrNone) continue;
            // Closing a modal form asks the same questions as closing any form.
            TCloseAction action = TCloseAction::caHide;
            if (CloseQuery()) FireEvent(OnClose, this, action);
            else action = TCloseAction::caNone;
            if (action != TCloseAction::caNone || Application->Terminated()) break;
            ModalResult = mrNone;
        }
    }
    return ModalResult;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    // While the form is loading, CanFocus is not demanded, but the control must still belong to
    // this form.
    if (control && (control == this || control->ParentForm() != this || (!IsLoading() && !control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    // In an inactive form the choice is only remembered; WM_ACTIVATE gives it the focus later.
    // Null forgets the choice and moves nothing.
    if (control && active_ && control->HandleAllocated()) platform::SetFocus(control->Handle());
}

void TCustomForm::FocusControl(TWinControl* control) {
    // Noted beforehand because SetActiveControl has already moved the focus in an active form;
    // only an inactive one still needs activating.
    bool wasActive = active_;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::SetFocus() {
    if (!IsShowing()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    platform::SetActiveWindow(Handle());
    platform::HWND target = activeControl_ && activeControl_->HandleAllocated() ? activeControl_->Handle() : Handle();
    platform::SetFocus(target);
}

// Sends CM_EXIT and CM_ENTER only to the controls whose inside the focus really left or entered.
// From an edit in panel A to one in panel B, both on page P, the old edit and then A exit, B and
// then the new edit enter, and P hears nothing.
void TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == this) control = nullptr;
    if (control == focusedControl_) return;
    TWinControl* old = focusedControl_;
    // Both pointers are set before any message goes out, so handlers already see the new focus.
    // When the focus goes to the form itself, activeControl_ stays, to be focused again on
    // activation.
    focusedControl_ = control;
    if (control) activeControl_ = control;
    for (TWinControl* c = old; c && c != this && !(control && c->ContainsControl(control));
         c = c->Parent())
        c->Perform(CM_EXIT);
    std::vector<TWinControl*> entering;
    for (TWinControl* c = control; c && c != this && !(old && c->ContainsControl(old)); c = c->Parent())
        entering.push_back(c);
    // Collected from the inside out, so walked backwards to let containers enter before their
    // contents.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) (*it)->Perform(CM_ENTER);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<platform::LPARAM>(control));
}

// Removing a container drops the controls inside it as well, so neither pointer is left on a
// control that has gone.
void TCustomForm::ControlRemoved(TWinControl* control) {
    if (activeControl_ && control->ContainsControl(activeControl_)) activeControl_ = nullptr;
    if (focusedControl_ && control->ContainsControl(focusedControl_)) focusedControl_ = nullptr;
}

void TCustomForm::DialogKey(TMessage& m) {
    auto key = static_cast<platform::WORD>(m.WParam);
    TShiftState shift = KeyboardShiftState();
    if (key == platform::VK_TAB) {
        if (shift.Contains(TShiftStateItem::ssCtrl)) {
            TWinControl::Dispatch(m);  // Ctrl+Tab belongs to the page control holding the focus
            return;
        }
        // Shift reverses the direction. A Result of 1 reports the key as used.
        SelectNext(activeControl_, !shift.Contains(TShiftStateItem::ssShift), true);
        m.Result = 1;
        return;
    }
    // Right and Down go forward, Left and Up back, starting at the active control's parent. With
    // no active control the key is left unused, with Result untouched.
    if (key == platform::VK_LEFT || key == platform::VK_RIGHT || key == platform::VK_UP || key == platform::VK_DOWN) {
        if (!activeControl_ || !activeControl_->Parent()) return;
        // Only among tab stops: a control kept out of the tab order (a
        // preview, a panel) takes no keys from its neighbours' arrows.
        activeControl_->Parent()->SelectNext(activeControl_, key == platform::VK_RIGHT || key == platform::VK_DOWN,
                                             true);
        m.Result = 1;
        return;
    }
    TWinControl::Dispatch(m);  // Enter and Escape: to every control, until a button takes it
}

void TCustomForm::PaintWindow(platform::HDC dc) {
    canvas_.Lock();
    canvas_.SetHandle(dc);
    // The device context is lent for this one paint, so the canvas gives it up even when OnPaint
    // throws.
    ScopeExit release([this] {
        canvas_.SetHandle(nullptr);
        canvas_.Unlock();
    });
    FireEvent(OnPaint, this);
}

bool TCustomForm::MinimizesTheApplication(const TMessage& m) const {
    // A command of 0xF022 masks to 0xF020, which is SC_MINIMIZE; compared unmasked it would be
    // missed.
    constexpr platform::WPARAM kSystemCommandMask = 0xFFF0;  // the low bits are the system's own
    const platform::WPARAM command = m.WParam & kSystemCommandMask;
    return Application && Application->MainForm() == this &&
           (command == platform::SC_MINIMIZE || command == platform::SC_RESTORE);
}

// A case that breaks still passes the message to the base class; one that returns ends it here.
void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_COMMAND:
        case platform::WM_INITMENUPOPUP:
        case platform::WM_MEASUREITEM:
        case platform::WM_DRAWITEM:
            if (DispatchMenuMessage(m)) return;
            break;
        case platform::WM_CLOSE: Close(); return;
        case platform::WM_ACTIVATE: {
            bool active = platform::LOWORD(m.WParam) != platform::WA_INACTIVE;
            // A repeated notice of the same state raises no second OnActivate or OnDeactivate.
            if (active == active_) break;
            active_ = active;
            if (active) {
                // Screen learns of the form first, so an OnActivate handler finds it as the active
                // one.
                Screen->SetActiveForm(this);
                FireEvent(OnActivate, this);
                if (activeControl_ && activeControl_->HandleAllocated() && activeControl_->CanFocus())
                    platform::SetFocus(activeControl_->Handle());
            } else {
                FireEvent(OnDeactivate, this);
            }
            break;
        }
        case platform::WM_ACTIVATEAPP:
            if (m.WParam) Application->Activated();
            break;
        case platform::WM_SYSCOMMAND:
            // The main form's minimize and restore are the application's:
            // its window's hooks see them first.
            if (MinimizesTheApplication(m) && Application->RunWindowHooks(m)) return;
            break;
        case platform::WM_SIZE:
            // A shown window maximized, minimized or restored by the window
            // system (its buttons, a document's buttons on the frame's bar)
            // reports the state it is in.
            if (HandleAllocated() && platform::IsWindowVisible(Handle()))
                windowState_ = m.WParam == platform::SIZE_MAXIMIZED   ? TWindowState::wsMaximized
                               : m.WParam == platform::SIZE_MINIMIZED ? TWindowState::wsMinimized
                                                                      : TWindowState::wsNormal;
            break;
        // Both the document losing its place and the one gaining it get this message, with the
        // gaining window in LParam; the comparison takes one menu out and puts the other in.
        case platform::WM_MDIACTIVATE:
            // The document shows its menu in its frame's bar while it is the active one.
            MergeMenu(reinterpret_cast<platform::HWND>(m.LParam) == Handle());
            break;
        case CM_SHOWINGCHANGED: ShowingChanged(); return;
        case CM_DIALOGKEY: DialogKey(m); return;
        case platform::WM_NEXTDLGCTL: NextDialogControl(m); return;
        case CM_FONTCHANGED: canvas_.SetFont(Font()); break;
        // The object no longer exists after this, so nothing may touch it, the base Dispatch
        // included.
        case CM_RELEASE: delete this; return;
        default: break;
    }
    TScrollingWinControl::Dispatch(m);
}

void TCustomForm::NextDialogControl(const TMessage& m) {
    // LParam decides what WParam means: nonzero makes it a window handle, zero makes it a
    // direction. A handle with no control behind it, or one that cannot take the focus, changes
    // nothing.
    if (m.LParam) {
        TWinControl* control = TWinControl::FindControl(reinterpret_cast<platform::HWND>(m.WParam));
        if (control && control->CanFocus()) control->SetFocus();
        return;
    }
    SelectNext(activeControl_, m.WParam == 0, true);
}
