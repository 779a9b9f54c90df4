// The form procedure's answers to what changes the skinned look besides
// size and state: activation, icon, style, colours and settings, the menu
// line, children coming and going, the mouse entering, the right button on
// the title, closing, and the outside skin editor's messages.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"

namespace {

// The outside skin editor's requests (message kEditorMessage).
constexpr platform::WPARAM kEditorClosesForm = 1, kEditorAsksAlive = 4;

bool Layered(platform::LONG_PTR exStyle) { return (exStyle & static_cast<platform::LONG_PTR>(platform::WS_EX_LAYERED)) != 0; }

// Every visible control on `root` is told that the plain-background test of its parent is to be made again.
void RecheckPlainBackground(TControl* root) {
    TMessage recheck{SkinCommandMsg, MakeSkinWParam(ScPlainBackground), 1, 0};
    BroadcastToChildren(root, recheck);
}

}  // namespace

void TSkinProvider::HandleActivate(TMessage& message) {
    TCustomForm* form = Form();
    CallPrevious(message);
    if (!form->IsShowing()) return;
    if (!scrollWrapper_ && DrawNonClientArea) UpdateScrollWrapper();
    if (form->ControlState.Contains(TControlStateItem::csCreating)) return;
    MenuLines = -1;
    // A click activation (WA_CLICKACTIVE) does not count.
    if ((message.WParam & 0xFFFF) != platform::WA_ACTIVE) return;
    // Menus the form was given since it was skinned are taken now.
    if (const TSkinManager* manager = skinData_->SkinManager();
        manager && !manager->ComponentState().Contains(TComponentStateItem::csDesigning))
        SkinFormMenus(!Unskinned());
    if (systemMenu_) systemMenu_->UpdateItems(false);
    if (form->BorderStyle() == TFormBorderStyle::bsNone) NotifyChildrenParentUpdated(form);
}

// The program activated while its main form lies minimized (and no flight
// brings it back) shows the main form again.
void TSkinProvider::HandleActivateApp(TMessage& message) {
    CallPrevious(message);
    TSkinManager* manager = skinData_->SkinManager();
    if (!message.WParam || !manager || !manager->AnimEffects().Minimizing()->Active ||
        (FormFlags & form_flags::kMinimizeAnimation))
        return;
    if (borderWindow_) {
        borderWindow_->UpdateBorderWindow(false, 255);
        return;
    }
    TCustomForm* form = Form();
    const auto* flight = dynamic_cast<const TxMinTimer*>(animationTimer_.get());
    if (form != Application->MainForm() || form->WindowState() != TWindowState::wsMinimized ||
        (flight && flight->Enabled()) || !form->HandleAllocated())
        return;
    form->SetWindowState(TWindowState::wsNormal);
    platform::InvalidateRect(form->Handle(), nullptr, true);
    platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN | platform::RDW_ERASE |
                               platform::RDW_INVALIDATE);
}

// The menu line measures an item of the main menu: one added since the
// menu was hooked is given the menu line's painter first.
void TSkinProvider::HandleMeasureItem(TMessage& message) {
    const auto* measure = reinterpret_cast<const platform::MEASUREITEMSTRUCT*>(message.LParam);
    const auto& hook = MenuSkinning().HookMainMenuItem;
    if (measure && measure->CtlType == platform::ODT_MENU && hook && skinData_->SkinManager() && HasMainMenu())
        if (TMenuItem* item = FindMenuCommand(static_cast<platform::UINT>(measure->itemData));
            item && item->Menu() && (item->Menu() == Form()->Menu() || item->Menu() == Form()->Menu()->MergedMenu()))
            hook(*this, *item);
    CallPrevious(message);
}

// A popup of the form's menus opens: with skinned popups a window menu that
// lists the documents ends there, any other popup goes to the form's own
// procedure (the parent item's OnClick); without them the popup opens as
// the system makes it, unprepared.
void TSkinProvider::HandleInitMenuPopup(TMessage& message) {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->SkinnedPopups()) {
        message.Result = 0;
        return;
    }
    if (!WindowMenuPopup(message)) CallPrevious(message);
}

void TSkinProvider::SkinFormMenus(bool enable) {
    if (MenuSkinning().SkinFormMenus) MenuSkinning().SkinFormMenus(*this, enable);
}

void TSkinProvider::ForgetMenuPictures() {
    if (MenuSkinning().ForgetMenuPictures) MenuSkinning().ForgetMenuPictures();
}

void TSkinProvider::HandleSetIcon(TMessage& message) {
    TCustomForm* form = Form();
    if (IsLoading() || message.LParam == 0 || AnimationRunning || !form->IsShowing()) {
        CallPrevious(message);
        return;
    }
    // The system would paint its own caption with the new icon.
    form->Perform(platform::WM_SETREDRAW, 0, 0);
    CallPrevious(message);
    form->Perform(platform::WM_SETREDRAW, 1, 0);
    RepaintFormFrame(*this);
}

void TSkinProvider::HandleSetRedraw(TMessage& message) {
    if (message.WParam == 1) RedrawLock = std::max(0, RedrawLock - 1);
    else ++RedrawLock;
    CallPrevious(message);
}

void TSkinProvider::HandleMenuChanged(TMessage& message) {
    TCustomForm* form = Form();
    if (!form->ControlState.Contains(TControlStateItem::csCreating) && form->Visible() && !InAnimation() &&
        !(skinData_->PaintState & kInSkinUpdateBit)) {
        MenuLines = -1;
        MenuLineDirty = true;
        skinData_->BgDirty = true;
    }
    CallPrevious(message);
}

void TSkinProvider::HandleStyleChanged(TMessage& message) {
    CallPrevious(message);
    TCustomForm* form = Form();
    const bool systemMenuShown = form->BorderIcons().Contains(TBorderIcon::biSystemMenu);
    if (systemMenu_ && systemMenu_->VisibleClose() != systemMenuShown) {
        systemMenu_->UpdateItems(false);
        RepaintFormFrame(*this);
        return;
    }
    if (static_cast<int>(message.WParam) != platform::GWL_EXSTYLE || !message.LParam || !borderWindow_ ||
        (FormFlags & (form_flags::kMovingBlend | form_flags::kMinimizeAnimation | form_flags::kRestoreAnimation)))
        return;
    const auto& styles = *reinterpret_cast<const platform::STYLESTRUCT*>(message.LParam);
    if (Layered(styles.styleOld) != Layered(styles.styleNew)) borderWindow_->UpdateBorderWindow(true, 255);
}

void TSkinProvider::HandleSettingChange(TMessage& message) {
    skinData_->BgDirty = true;
    if (message.WParam == platform::SPI_SETWORKAREA)
        if (auto* flight = dynamic_cast<TxMinTimer*>(animationTimer_.get())) flight->SetUp();
    CallPrevious(message);
}

void TSkinProvider::HandleEnabledChanged(TMessage& message) {
    CallPrevious(message);
    if (!DrawNonClientArea) return;
    if (borderWindow_ && borderWindow_->LayeredWindow()) platform::EnableWindow(borderWindow_->LayeredWindow(), Form()->Enabled());
    skinData_->BgDirty = true;
    if (Form()->HandleAllocated()) platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 0, 0);
}

void TSkinProvider::HandleMouseEnter(TMessage& message) {
    CallPrevious(message);
    // The form hears its children's entering too: those are hot themselves.
    if (message.LParam != 0 && message.LParam != reinterpret_cast<platform::LPARAM>(Form())) return;
    if (TSkinManager* manager = skinData_->SkinManager(); manager && Form()->HandleAllocated())
        manager->SetHotWindow(Form()->Handle());
    if (BorderWindowHasWindow() && !(FormFlags & form_flags::kLiveSizing)) borderWindow_->ApplyRegion(0, 0);
}

void TSkinProvider::HandleContextMenu(TMessage& message) {
    TSkinManager* manager = skinData_->SkinManager();
    if (TPopupMenu* popup = Form()->PopupMenu(); popup && manager) SkinableMenusOf(*manager).HookPopupMenu(*popup, manager->SkinnedPopups());
    CallPrevious(message);
}

// The right button on the caption or the icon drops the skinned system
// menu where it is let go; elsewhere on a frame it does nothing.
void TSkinProvider::HandleRightButtonDown(TMessage& message) {
    if (message.WParam == platform::HTCAPTION || message.WParam == platform::HTSYSMENU) message.Result = 0;
    else CallPrevious(message);
}

void TSkinProvider::HandleRightButtonUp(TMessage& message) {
    if (!HasFrame() || !SkinsTitle()) {
        CallPrevious(message);
        return;
    }
    message.Result = 0;
    const int code = static_cast<int>(static_cast<platform::LONG_PTR>(message.WParam)) == -1
                         ? static_cast<int>(platform::SendMessage(Form()->Handle(), platform::WM_NCHITTEST, 0, message.LParam))
                         : HitTest(message);
    if (code != platform::HTCAPTION && code != platform::HTSYSMENU) return;
    SetHotElement(0, true);
    TitleButtonPressed = false;
    DropSystemMenu(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
}

void TSkinProvider::HandleWindowMenuRequest(TMessage& message) {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    message.Result = 0;
    DropSystemMenu(cursor.x, cursor.y);
}

// A child window made or gone: the adapter takes what is new, and the
// children decide again whether their parent's background is plain.
void TSkinProvider::HandleParentNotify(TMessage& message) {
    const platform::WORD event = message.WParam & 0xFFFF;
    if (IsLoading() || Form()->IsLoading() || FormDestroying() ||
        (event != platform::WM_CREATE && event != platform::WM_DESTROY)) {
        CallPrevious(message);
        return;
    }
    CallPrevious(message);
    if (event == platform::WM_CREATE && adapter_) adapter_->AddAllItems(nullptr);
    RecheckPlainBackground(Form());
    if (DrawNonClientArea && scrollWrapper_) scrollWrapper_->UpdateScrolls(true);
}

void TSkinProvider::HandleControlListChange(TMessage& message) {
    CallPrevious(message);
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    if (message.LParam == 0 || !control) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (adapter_ && windowed->HandleAllocated()) adapter_->AddAllItems(windowed);
        RecheckPlainBackground(windowed);
    }
    control->Perform(SkinCommandMsg, MakeSkinWParam(ScPlainBackground), 1);
}

void TSkinProvider::HandleNotify(TMessage& message) {
    CallPrevious(message);
    const auto* header = reinterpret_cast<const platform::NMHDR*>(message.LParam);
    if (header && header->code == platform::TCN_SELCHANGE && adapter_) adapter_->AddAllItems(nullptr);
}

void TSkinProvider::HandleSizingDone(TMessage& message) {
    CallPrevious(message);
    if (!borderWindow_) return;
    if (message.Msg == platform::WM_SIZING) borderWindow_->UpdateBorderWindow(false, 255);
    else
        for (const auto& glow : GlowEffects())
            if (glow && glow->GlowForm() && glow->GlowForm()->HandleAllocated())
                SendSkinCommandToWnd(glow->GlowForm()->Handle(), ScRedrawNow, 0);
}

// The picture the hide animation shows is taken while the form still stands.
void TSkinProvider::HandleClose(TMessage& message) {
    TSkinManager* manager = skinData_->SkinManager();
    const bool takesSnapshot = manager && AllowAnimation && manager->AnimEffects().FormHide()->Active &&
                               manager->AnimEffects().FormHide()->Time != 0 && DrawNonClientArea &&
                               !(FormFlags & form_flags::kHideSnapshot);
    CallPrevious(message);
    if (!takesSnapshot || FormDestroying() || !Form()->HandleAllocated()) return;
    std::unique_ptr<TBitmap> snapshot = MakeFormBitmap();
    if (!snapshot) return;
    frameCache_.Forget();
    skinData_->CacheBitmap = std::move(snapshot);
    skinData_->BgDirty = false;
    if (BorderWindowHasWindow()) borderWindow_->UpdateBorderWindow(false, AlphaBlendValue);
}

void TSkinProvider::HandleCopyData(TMessage& message) {
    CallPrevious(message);
    static bool receiving = false;
    TSkinManager* manager = skinData_->SkinManager();
    if (message.Result != 0 || !manager || receiving || !Form()->HandleAllocated() ||
        Form()->Handle() != PreviewFormHandle || !message.LParam)
        return;
    receiving = true;
    ReceiveEditorSkin(message, *manager);
    receiving = false;
}

// The editor previewing this form holds its window, which is made anew.
void TSkinProvider::HandleRecreateWnd(TMessage& message) {
    TCustomForm* form = Form();
    const platform::HWND old = form->HandleAllocated() ? form->Handle() : nullptr;
    CallPrevious(message);
    if (old && old == PreviewFormHandle && form->HandleAllocated() && form->Handle() != old)
        SendRemadePreviewHandle(form->Handle());
}

namespace {

// The skinned scroll box lives in a library built on this one: known by its class name.
bool IsSkinnedScrollBox(const TControl& control) {
    for (const TClassInfo* info = &control.ClassType(); info; info = info->Parent())
        if (info->Name() == "TSkScrollBox") return true;
    return false;
}

// The outermost skinned scroll box under a screen point, disabled controls
// included: the platform gives a wheel over a disabled one to the focus.
TWinControl* ScrollBoxAt(TWinControl& form, TPoint screen) {
    TWinControl* level = &form;
    while (TControl* under = level->ControlAtPos(level->ScreenToClient(screen), true, true)) {
        auto* windowed = dynamic_cast<TWinControl*>(under);
        if (!windowed) return nullptr;
        if (IsSkinnedScrollBox(*windowed)) return windowed;
        level = windowed;
    }
    return nullptr;
}

// The platform gives a turn over an enabled control to it, and the turn then
// goes up its parents: a box enabled up to the form has been offered it already.
bool OfferedOnTheWayUp(const TWinControl& box, const TWinControl& form) {
    for (const TWinControl* control = &box; control && control != &form; control = control->Parent())
        if (!control->Enabled()) return false;
    return true;
}

}  // namespace

// A turn nothing took goes to a skinned scroll box under the pointer.
void TSkinProvider::HandleMouseWheel(TMessage& message) {
    CallPrevious(message);
    static bool routing = false;
    if (message.Result != 0 || routing) return;
    const TPoint at{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    TWinControl* box = ScrollBoxAt(*Form(), at);
    if (!box || OfferedOnTheWayUp(*box, *Form()) || !box->HandleAllocated() || !GetWndWrapper(box->Handle()))
        return;
    routing = true;
    ScopeExit done([] { routing = false; });
    message.Result = box->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

void TSkinProvider::HandleEditorMessage(TMessage& message) {
    switch (message.WParam) {
        case kEditorClosesForm: Form()->Close(); return;
        case kEditorOffersWindow: CallPrevious(message); return;
        case kEditorAsksAlive: message.Result = 1; return;
        default: return;
    }
}

