// The provider's window procedure: the skin commands that bind the form to
// its provider and manager, the painting messages, and what changes the
// look of the frame (activation, caption text, size). Everything else goes
// on to the form's own procedure.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/graphics/Bitmap.h"

#include "platform/window/Focus.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowRegions.h"

namespace {

// Where the adapter looks for a new child: in it, or in the parent of a
// graphic one; null is the whole form.
TWinControl* ChildRoot(platform::LPARAM lParam) {
    auto* control = reinterpret_cast<TControl*>(lParam);
    if (!control) return nullptr;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) return windowed;
    return control->Parent();
}

bool FromOwnManager(const TSkCommonData& data, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == data.SkinManager();
}

}  // namespace

void TSkinProvider::PassToAdapter(const TMessage& message) {
    TMessage copy = message;
    adapter_->WndProc(copy);
}

void TSkinProvider::RemoveAdapter(const TMessage& removal) {
    if (!adapter_) return;
    PassToAdapter(removal);
    adapter_.reset();
}

void TSkinProvider::CallPrevious(TMessage& message) const {
    if (PreviousWindowProc) PreviousWindowProc(message);
}

bool TSkinProvider::HandleSkinCommandMsg(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScGetProvider:
            message.Result = reinterpret_cast<platform::LRESULT>(static_cast<TSkFormSkinState*>(this));
            return true;
        case ScIsSkinned: message.Result = 1; return true;
        // A form is never shown in part by a parent of its own: its children
        // need not rebuild their pictures on every paint.
        case ScIsPartlyHidden: message.Result = 0; return true;
        case ScGetParentBackground:
            if (message.LParam) AnswerChildBackground(*reinterpret_cast<TSkParentBgInfo*>(message.LParam));
            return true;
        case ScNewSkin:
        case ScRefresh:
            if (!FromOwnManager(*skinData_, message.LParam)) return true;
            skinData_->ResolveIndexes();
            UpdateFormPlainFlag();
            PrepareForm();
            RegionDirty = true;
            skinData_->CacheBitmap.reset();
            InvalidateNonClient();
            if (adapter_) adapter_->AddAllItems(nullptr);
            else MakeAdapter();
            if (adapter_ && SkinCommandOf(message.WParam) == ScRefresh) PassToAdapter(message);
            if (Form()->HandleAllocated())
                platform::RedrawWindow(Form()->Handle(), nullptr, nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN);
            return true;
        case ScTitleChanged:
            // A title-bar item or the bar changed: the title is laid out and painted again.
            skinData_->BgDirty = true;
            RepaintFormFrame(*this);
            return true;
        case ScChildCreated:
            if (adapter_ && !Form()->IsLoading()) adapter_->AddAllItems(ChildRoot(message.LParam));
            return true;
        case ScRemoveSkin:
            if (!FromOwnManager(*skinData_, message.LParam)) return true;
            RemoveAdapter(message);
            SetMDIClientSkinner(false);
            HandleSkinCommand(message, skinData_.get());
            borderWindow_.reset();
            SetSysMenuStyle(false);
            if (Form()->HandleAllocated()) {
                platform::SetWindowRgn(Form()->Handle(), nullptr, true);
                platform::RedrawWindow(Form()->Handle(), nullptr, nullptr,
                                       platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ERASE);
            }
            return true;
        default: return HandleSkinCommand(message, skinData_.get());
    }
}

void TSkinProvider::FormWndProc(TMessage& message) {
    if (Inactive) {
        CallPrevious(message);
        return;
    }
    if (Form()->FormStyle() == TFormStyle::fsMDIChild || Form()->FormStyle() == TFormStyle::fsMDIForm)
        if (HandleMdiMessage(message)) return;
    switch (message.Msg) {
        case SkinCommandMsg:
            if (!HandleSkinCommandMsg(message)) CallPrevious(message);
            return;
        case platform::WM_NCHITTEST:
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
            if (StartOutline(message)) message.Result = 0;
            else HandleTitleButtonDown(message);
            return;
        case platform::WM_NCLBUTTONDBLCLK:
            if (EndOutlineAt(message)) message.Result = 0;
            else HandleTitleDoubleClick(message);
            return;
        case platform::WM_NCLBUTTONUP:
            if (EndOutlineAt(message)) message.Result = 0;
            else HandleTitleButtonUp(message);
            return;
        case platform::WM_LBUTTONUP:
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
            FollowOutline(message);
            return;
        case platform::WM_CAPTURECHANGED:
            if (OutlineRunsHere() && reinterpret_cast<platform::HWND>(message.LParam) != Form()->Handle())
                DropOutline();
            if (TitleButtonPressed && reinterpret_cast<platform::HWND>(message.LParam) != Form()->Handle()) {
                TitleButtonPressed = false;
                PressedElement = 0;
                SetHotElement(0, true);
            }
            CallPrevious(message);
            return;
        case platform::WM_NCMOUSELEAVE:
        case platform::WM_MOUSELEAVE:
        case CM_MOUSELEAVE: HandleTitleMouseLeave(message); return;
        case CM_VISIBLECHANGED:
            if (message.WParam != 0 && CreatedByHook) {
                CreatedByHook = false;
                CompleteSetup();
            }
            CallPrevious(message);
            return;
        case platform::WM_NCPAINT: HandleNcPaint(message); return;
        case platform::WM_ERASEBKGND: HandleEraseBackground(message); return;
        case platform::WM_PAINT: HandlePaint(message); return;
        case platform::WM_PRINT:
            if (skinData_->HasSkin()) HandlePrint(message);
            else CallPrevious(message);
            return;
        case platform::WM_PRINTCLIENT:
            if (!skinData_->HasSkin()) CallPrevious(message);
            return;
        case platform::WM_NCACTIVATE: HandleNcActivate(message); return;
        case platform::WM_SETTEXT:
            // Only the frame is painted again after a caption change, so no
            // cover over the caption is needed.
            CallPrevious(message);
            if (skinData_->HasSkin()) RepaintFormFrame(*this);
            return;
        case platform::WM_MOVE:
            FreeButtonGlows();
            CallPrevious(message);
            return;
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
