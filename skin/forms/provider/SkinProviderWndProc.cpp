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

#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"

namespace {

bool FromOwnManager(const TSkCommonData& data, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == data.SkinManager();
}

platform::WPARAM CommandOfHit(int hit, bool zoomed) {
    switch (hit) {
        case kHitClose: return platform::SC_CLOSE;
        case kHitMinimize: return platform::SC_MINIMIZE;
        case kHitMaximize: return zoomed ? platform::SC_RESTORE : platform::SC_MAXIMIZE;
        default: return 0;
    }
}

}  // namespace

void TSkinProvider::CallPrevious(TMessage& message) const {
    if (PreviousWindowProc) PreviousWindowProc(message);
}

bool TSkinProvider::HandleSkinCommandMsg(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScGetProvider:
            message.Result = reinterpret_cast<platform::LRESULT>(static_cast<TSkFormSkinState*>(this));
            return true;
        case ScIsSkinned: message.Result = 1; return true;
        case ScNewSkin:
        case ScRefresh:
            if (!FromOwnManager(*skinData_, message.LParam)) return true;
            skinData_->ResolveIndexes();
            UpdateFormPlainFlag();
            PrepareForm();
            RegionDirty = true;
            skinData_->CacheBitmap.reset();
            InvalidateNonClient();
            if (Form()->HandleAllocated())
                platform::RedrawWindow(Form()->Handle(), nullptr, nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN);
            return true;
        case ScRemoveSkin:
            if (!FromOwnManager(*skinData_, message.LParam)) return true;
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

bool TSkinProvider::HandleTitleMouse(TMessage& message) {
    if (!DrawNonClientArea || !skinData_->HasSkin() || !Form()->HandleAllocated()) return false;
    if (message.Msg == platform::WM_NCHITTEST) {
        const TPoint p = ScreenToForm(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
        for (const TitleButtonData* button : {&CloseButton, &MaxButton, &MinButton, &HelpButton}) {
            if (!button->Rect.IsEmpty() && button->Rect.Contains(p)) {
                message.Result = button->HitCode;
                return true;
            }
        }
        return false;
    }
    // A press on a skinned title button runs its command; the platform's
    // own tracking would paint its plain buttons over the skin.
    const platform::WPARAM command = CommandOfHit(static_cast<int>(message.WParam), platform::IsZoomed(Form()->Handle()));
    if (command == 0) return false;
    platform::SendMessage(Form()->Handle(), platform::WM_SYSCOMMAND, command, message.LParam);
    message.Result = 0;
    return true;
}

void TSkinProvider::FormWndProc(TMessage& message) {
    if (Inactive) {
        CallPrevious(message);
        return;
    }
    switch (message.Msg) {
        case SkinCommandMsg:
            if (!HandleSkinCommandMsg(message)) CallPrevious(message);
            return;
        case platform::WM_NCHITTEST:
            if (CreatedByHook) {
                CreatedByHook = false;
                CompleteSetup();
            }
            if (!HandleTitleMouse(message)) CallPrevious(message);
            return;
        case platform::WM_NCLBUTTONDOWN:
            if (!HandleTitleMouse(message)) CallPrevious(message);
            return;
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
        case platform::WM_NCACTIVATE:
            ActiveLook = message.WParam != 0;
            skinData_->BgDirty = true;
            CallPrevious(message);
            return;
        case platform::WM_SETTEXT:
            // Only the frame is painted again after a caption change, so no
            // cover over the caption is needed.
            CallPrevious(message);
            if (skinData_->HasSkin()) RepaintFormFrame(*this);
            return;
        case platform::WM_SIZE:
            if (CacheSizeDiffers()) {
                skinData_->BgDirty = true;
                RegionDirty = true;
                MenuLines = -1;
            }
            CallPrevious(message);
            return;
        default: CallPrevious(message); return;
    }
}
