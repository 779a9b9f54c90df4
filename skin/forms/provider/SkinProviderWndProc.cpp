// The provider's window procedure: the skin commands that bind the form to
// its provider and manager, the painting messages, and what changes the
// look of the frame (activation, caption text, size). Everything else goes
// on to the form's own procedure.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/StartupSwitches.h"
#include "skin/core/ctrlutils/ControlUtilities.h"

#include "ui/graphics/Bitmap.h"

#include "platform/window/Focus.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowRegions.h"


namespace {

// The system asks for the window menu (Shift+F10 or a pen's press and hold on the title).
constexpr platform::UINT kWindowMenuRequest = 0x313;

}  // namespace

// Showing and hiding differ in order: work for a shown form comes before the form's own procedure
// hears the change, and the release of resources for a hidden one comes after it.
void TSkinProvider::HandleVisibleChanged(TMessage& message) {
    const bool visible = message.WParam != 0;
    // A provider made by the hook puts its setup off until the form is first shown or first
    // hit-tested, whichever comes first; FormWndProc tests the same flag. The flag is cleared
    // before CompleteSetup, so a message that arrives during the setup cannot start it a second
    // time.
    if (visible && CreatedByHook) {
        CreatedByHook = false;
        CompleteSetup();
        if (const TSkinManager* manager = skinData_->SkinManager()) UpdateExtBorders(manager->ExtendedBorders());
    }
    CallPrevious(message);
    if (!visible) {
        // The cache shrinks to nothing but the bitmap object stays, so the pointer in skinData_
        // remains usable for the next show. A form being destroyed leaves it alone.
        if (skinData_->CacheBitmap && !FormDestroying()) skinData_->CacheBitmap->SetSize(0, 0);
        frameCache_.Forget();
        FreeButtonGlows();
    } else if (Form()->Parent()) {
        // Only a form placed inside another control gets here; a top-level form has no parent and
        // skips the notice.
        NotifyChildrenParentUpdated(Form());
    }
}

// The adapter works on a copy, so neither its Result nor any change it makes to the parameters
// reaches the caller's message. There must be an adapter: the pointer is not tested here.
void TSkinProvider::PassToAdapter(const TMessage& message) {
    TMessage copy = message;
    adapter_->WndProc(copy);
}

// The adapter hears the removal message while it still exists, and only then is it destroyed. A
// second removal finds no adapter and does nothing.
void TSkinProvider::RemoveAdapter(const TMessage& removal) {
    if (!adapter_) return;
    PassToAdapter(removal);
    adapter_.reset();
}

// With no previous procedure stored, the message ends here and its Result stays as it was.
void TSkinProvider::CallPrevious(TMessage& message) const {
    if (PreviousWindowProc) PreviousWindowProc(message);
}

// Even without a skin, a finished move or resize goes through HandlePosChanged, the same handler
// the skinned path uses. Other messages go straight to the form.
void TSkinProvider::PassUnskinned(TMessage& message) {
    if (message.Msg == platform::WM_WINDOWPOSCHANGED) HandlePosChanged(message);
    else CallPrevious(message);
}

// Messages pass a row of filters before the switch, and their order matters: an inactive provider
// steps aside entirely, then come the icon menu timer, MDI handling, skin commands and the wheel,
// and only then the test for an unskinned form. A case in the switch that neither calls
// CallPrevious nor hands the message to a handler keeps it from the form's own procedure.
void TSkinProvider::FormWndProc(TMessage& message) {
    if (Inactive) {
        CallPrevious(message);
        return;
    }
    // Only the provider's own timer is consumed, told by its id in WParam. The form's other timers
    // travel on like any message.
    if (message.Msg == platform::WM_TIMER && message.WParam == kIconMenuTimer) {
        DropWaitingIconMenu();
        return;
    }
    // A true result means the MDI code has dealt with the message completely; on false it goes on
    // through the filters below. Forms of other styles never ask.
    if (Form()->FormStyle() == TFormStyle::fsMDIChild || Form()->FormStyle() == TFormStyle::fsMDIForm)
        if (HandleMdiMessage(message)) return;
    // Tested ahead of Unskinned(), so a form that shows no skin at the moment can still receive
    // skin commands.
    if (message.Msg == SkinCommandMsg) {
        HandleSkinCommandMsg(message);
        return;
    }
    if (message.Msg == CM_MOUSEWHEEL) {
        HandleMouseWheel(message);
        return;
    }
    // Everything below this point may take it that Unskinned() was false when the message came in,
    // though several cases still ask HasSkin() or SkinsTitle() for themselves.
    if (Unskinned()) {
        PassUnskinned(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_NCHITTEST:
            // The other place where a put-off setup is completed: the mouse can reach the form
            // before any visibility message has done it. The HasSkin() test follows, so this very
            // hit test can already be answered with the skin.
            if (CreatedByHook) {
                CreatedByHook = false;
                CompleteSetup();
            }
            if (skinData_->HasSkin() && Form()->HandleAllocated()) HandleHitTest(message);
            else CallPrevious(message);
            return;
        case platform::WM_NCMOUSEMOVE:
            if (SkinsTitle()) NCMouseMove(message);
            else CallPrevious(message);
            return;
        case platform::WM_NCLBUTTONDOWN:
            // The outline has first claim on the press. When StartOutline takes it, the title
            // buttons never see it, so one press cannot start both.
            if (StartOutline(message)) message.Result = 0;
            else HandleTitleButtonDown(message);
            return;
        case platform::WM_NCLBUTTONDBLCLK:
            // A click that ends a running outline is used up by that. The two button-up cases
            // below ask in the same order, so the release does not also count as a click on a
            // title button.
            if (EndOutlineAt(message)) message.Result = 0;
            else HandleTitleDoubleClick(message);
            return;
        case platform::WM_NCLBUTTONUP:
            if (EndOutlineAt(message)) message.Result = 0;
            else HandleTitleButtonUp(message);
            return;
        case platform::WM_LBUTTONUP:
            // While a window holds the capture, the system sends the release as a client message,
            // even over the title. A press begun on a title button is therefore finished here as
            // well as in WM_NCLBUTTONUP.
            if (EndOutlineAt(message)) message.Result = 0;
            else if (TitleButtonPressed) HandleTitleButtonUp(message);
            else CallPrevious(message);
            return;
        case platform::WM_MOUSEMOVE:
            // While a press holds the mouse, the title follows it.
            if (TitleButtonPressed && platform::GetCapture() == Form()->Handle()) {
                FollowCapturedMouse(message);
                return;
            }
            CallPrevious(message);
            // The mouse is over the client area now, so whatever window the manager still holds as
            // hot is let go. The form's own procedure has already run by then.
            if (TSkinManager* manager = skinData_->SkinManager(); manager && manager->HotWindow())
                manager->SetHotWindow(nullptr);
            FollowOutline(message);
            return;
        case platform::WM_CAPTURECHANGED:
            // LParam names the window that gains the capture, and is null when it is merely
            // released. Both differ from the form's handle and end the outline; the form taking
            // the capture itself does not.
            if (OutlineRunsHere() && reinterpret_cast<platform::HWND>(message.LParam) != Form()->Handle())
                DropOutline();
            if (TitleButtonPressed && reinterpret_cast<platform::HWND>(message.LParam) != Form()->Handle()) {
                // The press is forgotten before the hot element is reset, so SetHotElement already
                // runs with no button held.
                TitleButtonPressed = false;
                PressedElement = 0;
                SetHotElement(0, true);
            }
            CallPrevious(message);
            return;
        case platform::WM_NCMOUSELEAVE:
        case platform::WM_MOUSELEAVE:
        case CM_MOUSELEAVE: HandleTitleMouseLeave(message); return;
        case CM_VISIBLECHANGED: HandleVisibleChanged(message); return;
        case platform::WM_NCRBUTTONDOWN: HandleRightButtonDown(message); return;
        case platform::WM_NCRBUTTONUP: HandleRightButtonUp(message); return;
        case kWindowMenuRequest: HandleWindowMenuRequest(message); return;
        case platform::WM_ACTIVATE: HandleActivate(message); return;
        case platform::WM_ACTIVATEAPP: HandleActivateApp(message); return;
        case platform::WM_MEASUREITEM: HandleMeasureItem(message); return;
        // The menu loop's idle notice is the provider's: the form's own procedure never hears it.
        case platform::WM_ENTERIDLE: message.Result = 0; return;
        case platform::WM_SETICON: HandleSetIcon(message); return;
        case platform::WM_SETREDRAW: HandleSetRedraw(message); return;
        case CM_MENUCHANGED: HandleMenuChanged(message); return;
        case platform::WM_STYLECHANGED: HandleStyleChanged(message); return;
        case platform::WM_SETTINGCHANGE: HandleSettingChange(message); return;
        case platform::WM_SYSCOLORCHANGE:
            // The form's own procedure takes in the new system colours first; the menu bar and the
            // frame are renewed after that.
            CallPrevious(message);
            RefreshMenuBar();
            InvalidateNonClient();
            return;
        case CM_ENABLEDCHANGED: HandleEnabledChanged(message); return;
        case CM_MOUSEENTER: HandleMouseEnter(message); return;
        case platform::WM_CONTEXTMENU: HandleContextMenu(message); return;
        case platform::WM_PARENTNOTIFY: HandleParentNotify(message); return;
        case CM_CONTROLLISTCHANGE: HandleControlListChange(message); return;
        case platform::WM_NOTIFY: HandleNotify(message); return;
        case platform::WM_SIZING:
        case platform::WM_EXITSIZEMOVE: HandleSizingDone(message); return;
        case platform::WM_CLOSE: HandleClose(message); return;
        case platform::WM_COPYDATA: HandleCopyData(message); return;
        case kEditorMessage: HandleEditorMessage(message); return;
        case CM_RECREATEWND: HandleRecreateWnd(message); return;
        case CM_FLOAT:
            // A form made floating takes its skin again, and its scroll wrapper with it.
            CallPrevious(message);
            // The old wrapper is freed before the refresh is sent. SendMessage returns only when
            // the command is done, and the command comes back into this procedure through the
            // SkinCommandMsg branch.
            FreeScrollWrapper();
            if (TSkinManager* manager = skinData_->SkinManager(); manager && Form()->HandleAllocated())
                platform::SendMessage(Form()->Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                                      reinterpret_cast<platform::LPARAM>(manager));
            return;

        case platform::WM_NCPAINT: HandleNcPaint(message); return;
        case platform::WM_ERASEBKGND: HandleEraseBackground(message); return;
        case platform::WM_PAINT: HandlePaint(message); return;
        case platform::WM_PRINT:
            if (skinData_->HasSkin()) HandlePrint(message);
            else CallPrevious(message);
            return;
        case platform::WM_PRINTCLIENT:
            // With a skin the message ends here, and Result stays as it came.
            if (!skinData_->HasSkin()) CallPrevious(message);
            return;
        case platform::WM_NCACTIVATE: HandleNcActivate(message); return;
        case platform::WM_SETTEXT:
            // Only the frame is painted again after a caption change, so no
            // cover over the caption is needed.
            CallPrevious(message);
            // Painted after CallPrevious, when the form has already taken the new text; painted
            // earlier, the frame would show the old caption.
            if (skinData_->HasSkin()) RepaintFormFrame(*this);
            return;
        case platform::WM_MOVE:
            // Glows stand where the form was.
            FreeButtonGlows();
            FreeAllGlowEffects(false);
            CallPrevious(message);
            return;
        case platform::WM_NCCREATE:
        case platform::WM_CREATE:
            // A document is set up by its MDI form's provider; an MDI form's
            // client window is made after its own, so it is set up at its
            // first paint, when the client is there to be skinned.
            CallPrevious(message);
            // The creation of one window sends both messages, so PrepareForm can be called twice
            // for it and has to bear that.
            if (Form()->FormStyle() == TFormStyle::fsMDIForm) mdiClientMadeAgain_ = true;
            else if (Form()->FormStyle() != TFormStyle::fsMDIChild) PrepareForm();
            return;
        case platform::WM_INITMENUPOPUP: HandleInitMenuPopup(message); return;
        // The skin gives the form its shape.
        case kOwnRegionQuery:
        case kOwnShapeNotice: message.Result = 0; return;
        case platform::WM_SIZE: HandleSize(message); return;
        case platform::WM_GETMINMAXINFO: HandleMinMaxInfo(message); return;
        case platform::WM_WINDOWPOSCHANGING: HandlePosChanging(message); return;
        case platform::WM_WINDOWPOSCHANGED: HandlePosChanged(message); return;
        case platform::WM_SHOWWINDOW: HandleShowWindow(message); return;
        case CM_SHOWINGCHANGED: HandleShowingChanged(message); return;
        case platform::WM_SYSCOMMAND: HandleSysCommand(message); return;
        case platform::WM_QUERYENDSESSION: HandleQueryEndSession(message); return;
        default: CallPrevious(message); return;
    }
}
