// The skinned title buttons under the mouse: the hot button lights up, a
// left press shows it pressed and takes the mouse, and only a release over
// the same button runs its command. The platform's own caption-button
// tracking is never reached, as it would paint its plain buttons over the skin.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/services/BorderWindow.h"

#include "skin/forms/titlebar/ItemAnimation.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

namespace {

platform::LPARAM ScreenParam(platform::POINT point) { return platform::MakePointParam(point.x, point.y); }

}  // namespace

TSkTitleButton* TSkinProvider::UserButtonOfHit(int code) const {
    const int index = code - kHitUserButton;
    if (index < 0 || index >= titleButtons_->Count()) return nullptr;
    TSkTitleButton& button = titleButtons_->Items(index);
    return button.Visible() ? &button : nullptr;
}

TitleButtonData* TSkinProvider::ButtonOfHit(int code) {
    if (TSkTitleButton* user = UserButtonOfHit(code)) return &user->Data;
    switch (code) {
        case kHitMinimize: return &MinButton;
        case kHitMaximize: return &MaxButton;
        case kHitClose: return &CloseButton;
        case kHitHelp: return &HelpButton;
        case kHitMDIMinimize: return &MDIMinButton;
        case kHitMDIRestore: return &MDIMaxButton;
        case kHitMDIClose: return &MDICloseButton;
        default: return nullptr;
    }
}

bool TSkinProvider::IsTitleElement(int code) { return ButtonOfHit(code) || ItemOfHit(code); }

void TSkinProvider::LeaveTitleItem(TxTitleBarItem& item, int code, bool repaint) {
    item.SetState(kItemNormal);
    if (item.OnMouseLeave) item.OnMouseLeave(&item);
    item.HideItemHint();
    if (repaint) RepaintTitleButton(code);
}

void TSkinProvider::SetHotElement(int code, bool repaint) {
    if (code == HotElement || !DrawNonClientArea) return;
    PutLitMenuItemBack();
    if (TitleButtonData* old = HotElement > 0 ? ButtonOfHit(HotElement) : nullptr) {
        old->State = kStateNormal;
        if (TSkTitleButton* user = UserButtonOfHit(HotElement)) user->HideTitleButtonHint();
        if (repaint) RepaintTitleButton(HotElement);
    } else if (TxTitleBarItem* oldItem = HotElement > 0 ? ItemOfHit(HotElement) : nullptr) {
        LeaveTitleItem(*oldItem, HotElement, repaint);
    }
    HotElement = code;
    if (TxTitleBarItem* item = code > 0 ? ItemOfHit(code) : nullptr) {
        if (TitleButtonPressed && code != PressedElement) return;
        if (item->OnMouseEnter) item->OnMouseEnter(item);
        item->SetState(TitleButtonPressed ? kItemPressed : kItemHot);
        if (!TitleButtonPressed) item->ShowItemHint();
        if (repaint) RepaintTitleButton(code);
        return;
    }
    TitleButtonData* button = code > 0 ? ButtonOfHit(code) : nullptr;
    if (!button) return;
    // While a press waits for its release only the pressed button shows a
    // state, pressed again when the mouse comes back over it.
    if (!TitleButtonPressed) {
        button->State = kStateHot;
        if (TSkTitleButton* user = UserButtonOfHit(code)) user->ShowTitleButtonHint();
    } else if (code == PressedElement) button->State = kStatePressed;
    else return;
    if (repaint) RepaintTitleButton(code);
}

void TSkinProvider::PressElement(int code) {
    if (code != HotElement && HotElement > 0) {
        if (TitleButtonData* old = ButtonOfHit(HotElement)) {
            old->State = kStateNormal;
            RepaintTitleButton(HotElement);
        } else if (TxTitleBarItem* oldItem = ItemOfHit(HotElement)) {
            LeaveTitleItem(*oldItem, HotElement, true);
        }
    }
    HotElement = code;
    if (TxTitleBarItem* item = ItemOfHit(code)) {
        item->SetState(kItemPressed);
        item->HideItemHint();
        // A tab goes down at once: no press waits for a release.
        if (item->Style() == TxBtnStyle::bsTab) {
            item->Animation.reset();
            HotElement = -1;
            return;
        }
        TitleButtonPressed = true;
        PressedElement = code;
        RepaintTitleButton(code);
        return;
    }
    if (code == kHitMaximize && systemMenu_ && !systemMenu_->EnabledMax() &&
        !(IsMaximized() && systemMenu_->EnabledRestore())) {
        HotElement = 0;
        return;
    }
    TitleButtonData* button = ButtonOfHit(code);
    if (!button) return;
    // The document's restore button looks pressed only on a form that may maximize.
    const bool looksPressed = code != kHitMDIRestore || (systemMenu_ && systemMenu_->EnabledMax());
    button->State = looksPressed ? kStatePressed : kStateHot;
    TitleButtonPressed = true;
    PressedElement = code;
    RepaintTitleButton(code);
}

void TSkinProvider::RepaintTitleItem(TxTitleBarItem& item) {
    if (!Form()->HandleAllocated()) return;
    // The form image takes the new state so that it shows when the fade is
    // gone; then the new look fades in over the item (a press shows at
    // once). In this order, as a border window shown anew frees the glows.
    RepaintFormFrame(*this);
    const int state = item.CurrentState();
    // With a border window the item shows where that window stands.
    TForm* external = borderWindow_ ? borderWindow_->WindowForm() : nullptr;
    StartItemAnimation(item, state == kItemPressed ? 1 : kItemFadeSteps, external, state != kItemNormal);
}

void TSkinProvider::RepaintTitleButton(int code) {
    if (TxTitleBarItem* item = ItemOfHit(code)) {
        RepaintTitleItem(*item);
        return;
    }
    // The MDI buttons lie on the menu line: the frame is painted again with them.
    if (IsMDIButtonHit(code)) {
        if (ShowsMDIButtons()) RepaintFormFrame(*this);
        return;
    }
    TitleButtonData* button = ButtonOfHit(code);
    if (!button) return;
    // The new look fades in on the glow, and the button below is painted
    // again in its normal look, as a glow freed while it was hot may have
    // left the hot one there. Without a glow it is painted in its new look
    // at once, and no glow may stay over it.
    const bool fades = TitleButtonsGlow();
    if (fades) StartTitleButtonGlow(*button);
    else delete button->Animation;
    PaintTitleButtonInPlace(code, *button);
    UpdateButtonGlowEffect(*button, !fades);
}

void TSkinProvider::PaintTitleButtonInPlace(int code, const TitleButtonData& button) {
    TBitmap* image = skinData_->CacheBitmap.get();
    if (button.State < 0 || button.Rect.IsEmpty() || !image || !Form()->HandleAllocated() || !systemMenu_) return;
    const TRect& r = button.Rect;
    const platform::HDC imageDc = image->Canvas()->Handle();
    if (ButtonStripBitmap && !ButtonStripBitmap->Empty()) {
        const int stripLeft = image->Width() - ButtonStripBitmap->Width() - 1;
        platform::BitBlt(imageDc, r.Left, r.Top, r.Width(), r.Height(), ButtonStripBitmap->Canvas()->Handle(),
                         r.Left - stripLeft, r.Top, platform::SRCCOPY);
    }
    if (const TSkTitleButton* user = UserButtonOfHit(code)) {
        PaintUserButton(*image, *user, true);
    } else {
        const bool enabled = code == kHitClose      ? systemMenu_->VisibleClose()
                             : code == kHitMaximize ? systemMenu_->EnabledMax()
                             : code == kHitMinimize ? systemMenu_->EnabledMin()
                                                    : true;
        TitleButtonData shown = button;
        shown.ButtonMaskIndex = ShownButtonMask(button);
        PaintTitleButton(*image, shown, enabled);
    }
    // With a border window the title shows on that window: the form's own
    // window is cut to its client area there.
    if (borderWindow_) {
        borderWindow_->ShowOwnerImage();
        return;
    }
    const platform::HWND window = Form()->Handle();
    const platform::HDC dc = platform::GetWindowDC(window);
    platform::BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), imageDc, r.Left, r.Top, platform::SRCCOPY);
    platform::ReleaseDC(window, dc);
}

void TSkinProvider::TrackTitleLeave() {
    platform::TRACKMOUSEEVENT track;
    track.dwFlags = platform::TME_LEAVE | platform::TME_NONCLIENT;
    track.hwndTrack = Form()->Handle();
    platform::TrackMouseEvent(&track);
}

void TSkinProvider::NCMouseMove(TMessage& message) {
    if (!Form()->Enabled()) return;
    if (TSkinManager* manager = skinData_->SkinManager()) manager->SetHotWindow(Form()->Handle());
    const int code = HitTest(message);
    message.WParam = static_cast<platform::WPARAM>(code);
    if (IsTitleElement(code)) {
        SetHotElement(code, true);
        TrackTitleLeave();
        message.Result = 0;
        return;
    }
    SetHotElement(0, true);
    CallPrevious(message);
}

void TSkinProvider::HandleHitTest(TMessage& message) {
    if (CaptionHeight(true) == 0 || !DrawNonClientArea || !skinData_->HasSkin()) {
        CallPrevious(message);
        return;
    }
    const int code = HitTest(message);
    // A document's own buttons are the skin's alone: a system menu style
    // that came back would let the system answer its buttons beside them.
    if (Form()->FormStyle() == TFormStyle::fsMDIChild &&
        (code == platform::HTMINBUTTON || code == platform::HTMAXBUTTON || code == platform::HTCLOSE))
        SetSysMenuStyle(true);
    const bool plain = code == platform::HTNOWHERE || code == platform::HTCLIENT || code == platform::HTCAPTION ||
                       code == platform::HTMENU || (code >= platform::HTLEFT && code <= platform::HTBOTTOMRIGHT);
    // A disabled user button answers the client itself, never the caption around it.
    const TPoint point = ScreenToForm(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
    if (plain && OverSizeGrip(point)) message.Result = platform::HTBOTTOMRIGHT;
    else if (plain && TitleElementAt(point) <= SysElementCount()) CallPrevious(message);
    else message.Result = code;
}

// A form without its skin section keeps the system's own caption buttons.
bool TSkinProvider::SkinsTitle() const {
    return DrawNonClientArea && skinData_->HasSkin() && Form()->HandleAllocated();
}

void TSkinProvider::HandleTitleButtonDown(TMessage& message) {
    const int code = static_cast<int>(message.WParam);
    // With its frame left to the system the form still has the skinned
    // system menu: the icon drops it at once, with no wait for a double click.
    if (code == platform::HTSYSMENU && !DrawNonClientArea && skinData_->HasSkin() && Form()->HandleAllocated()) {
        TitleButtonPressed = false;
        PressedElement = 0;
        message.Result = 0;
        TPoint at = SystemMenuPoint();
        // A document counts the caption it has.
        if (Form()->FormStyle() == TFormStyle::fsMDIChild && MDIParentProvider)
            at.Y = FormOrigin().Y + CaptionHeight(true) + kDocumentMenuGap;
        DropSystemMenu(at.X, at.Y);
        return;
    }
    if (!SkinsTitle() || code == platform::HTMENU) {
        CallPrevious(message);
        return;
    }
    message.Result = 0;
    const platform::HWND window = Form()->Handle();
    if (code == platform::HTSYSMENU) {
        // The form's own procedure hears of the press first, and may take it.
        CallPrevious(message);
        if (message.Result != 0 || !platform::IsWindow(window)) return;
        SetHotElement(0, true);
        TitleButtonPressed = false;
        // The window's own menu waits a moment: a double click on the icon
        // closes the form without showing it.
        if (const TSkinManager* manager = skinData_->SkinManager(); !manager || !manager->SkinnedPopups()) {
            platform::SetTimer(window, kIconMenuTimer, kIconMenuPause, nullptr);
            return;
        }
        TPoint at = SystemMenuPoint();
        // A minimized document's menu stands higher.
        if (Form()->FormStyle() == TFormStyle::fsMDIChild && MDIParentProvider && IsMinimized())
            at.Y -= kMinimizedMenuLift;
        DropSystemMenu(at.X, at.Y);
        return;
    }
    if (ButtonOfHit(code)) {
        if (!MDIButtonEnabled(code)) return;
        PressElement(code);
        // The release may come anywhere; only a release back over this
        // button runs its command.
        if (TitleButtonPressed) platform::SetCapture(window);
        if (TSkTitleButton* user = UserButtonOfHit(code); user && user->OnMouseDown)
            user->OnMouseDown(user, TMouseButton::mbLeft, {}, platform::GET_X_LPARAM(message.LParam),
                              platform::GET_Y_LPARAM(message.LParam));
        return;
    }
    if (TxTitleBarItem* item = ItemOfHit(code)) {
        PressElement(code);
        if (TitleButtonPressed) platform::SetCapture(window);
        item->MouseDown(TMouseButton::mbLeft, {}, platform::GET_X_LPARAM(message.LParam),
                        platform::GET_Y_LPARAM(message.LParam));
        // A drop-down menu took the release and clicked the item already.
        if (platform::IsWindow(window) && TitleButtonPressed && !item->Pressing()) EndTitlePress(0);
        return;
    }
    if (IsMinimized()) {
        platform::RECT before{}, after{};
        platform::GetWindowRect(window, &before);
        platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_DRAGMOVE, message.LParam);
        // The move loop takes the release: one that left the form where it
        // was is the release over the minimized form.
        if (!platform::IsWindow(window) || !platform::GetWindowRect(window, &after) || !IsMinimized() ||
            after.left != before.left || after.top != before.top)
            return;
        DropMinimizedFormMenu();
        return;
    }
    SetHotElement(0, true);
    const TPoint point = ScreenToForm(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
    if (IsMaximized() && point.Y <= OuterSysFrameWidth(true) + CaptionHeight(true)) {
        // A maximized window is not moved by its title; a click only activates it.
        if (!Form()->Active() && Form()->Enabled()) platform::SetActiveWindow(window);
        return;
    }
    if (code == platform::HTCAPTION && BlendsOnMoving()) {
        if (!ActiveLook) {
            ActiveLook = true;
            skinData_->BgDirty = true;
        }
        platform::SetActiveWindow(window);
        StartMoving(message.LParam);
        return;
    }
    CallPrevious(message);
}

bool TSkinProvider::BlendsOnMoving() const {
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !AllowBlendOnMoving || Form()->FormStyle() == TFormStyle::fsMDIChild) return false;
    const TxBlendOnMoving& blend = *manager->AnimEffects().BlendOnMoving();
    return blend.Active && blend.BlendValue != 255;
}

void TSkinProvider::EndTitlePress(int hotCode) {
    const platform::HWND window = Form()->Handle();
    TitleButtonPressed = false;
    PressedElement = 0;
    if (platform::GetCapture() == window) platform::ReleaseCapture();
    SetHotElement(hotCode, true);
}

bool TSkinProvider::ReleaseCompletesPress(int code, TPoint screen) {
    if (const TxTitleBarItem* item = ItemOfHit(code))
        return TitleButtonPressed && code == PressedElement && item->ItemRect.Contains(ScreenToForm(screen.X, screen.Y));
    const TitleButtonData* button = ButtonOfHit(code);
    return TitleButtonPressed && button && code == PressedElement &&
           button->Rect.Contains(ScreenToForm(screen.X, screen.Y));
}

void TSkinProvider::HandleTitleButtonUp(TMessage& message) {
    const platform::HWND window = Form()->Handle();
    if (!SkinsTitle() || !Form()->Enabled()) {
        CallPrevious(message);
        return;
    }
    platform::POINT screen{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    if (message.Msg == platform::WM_LBUTTONUP) platform::ClientToScreen(window, &screen);
    const int code = message.Msg == platform::WM_LBUTTONUP
                         ? HitTest(TMessage{platform::WM_NCHITTEST, 0, ScreenParam(screen), 0})
                         : static_cast<int>(message.WParam);
    const bool wasPressed = TitleButtonPressed;
    const bool completes = ReleaseCompletesPress(code, {screen.x, screen.y});
    TxTitleBarItem* pressedItem = ItemOfHit(PressedElement);
    TitleButtonPressed = false;
    PressedElement = 0;
    if (wasPressed && platform::GetCapture() == window) platform::ReleaseCapture();
    // A press let go outside its item ends there: no click, and the item
    // can be pressed again.
    if (pressedItem && !completes) pressedItem->CancelPress();
    if (!completes) {
        SetHotElement(0, true);
        if (wasPressed) message.Result = 0;
        else if (DropMinimizedFormMenu()) message.Result = 0;
        else CallPrevious(message);
        return;
    }
    message.Result = 0;
    const platform::LPARAM at = ScreenParam(screen);
    switch (code) {
        case kHitMinimize:
            SetHotElement(0, true);
            if (Form() == Application->MainForm()) {
                // The main form goes down without the skinned flight.
                SuppressAnimation = true;
                ScopeExit allow([this] { SuppressAnimation = false; });
                platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, at);
            } else {
                platform::SendMessage(window, platform::WM_SYSCOMMAND,
                                      IsMinimized() ? platform::SC_RESTORE : platform::SC_MINIMIZE, at);
            }
            if (!platform::IsWindow(window)) return;
            skinData_->BgDirty = true;
            return;
        case kHitMaximize:
            SetHotElement(0, true);
            // A document is the active one again only once it has maximized.
            if (Form()->FormStyle() == TFormStyle::fsMDIChild) ActiveMDIChildProvider = nullptr;
            platform::SendMessage(window, platform::WM_SYSCOMMAND,
                                  IsMaximized() ? platform::SC_RESTORE : platform::SC_MAXIMIZE, at);
            if (systemMenu_) systemMenu_->UpdateItems(false);
            return;
        case kHitClose:
            CloseButton.State = kStateNormal;
            platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_CLOSE, at);
            // A form freed by its closing took this provider with it.
            if (!platform::IsWindow(window)) return;
            if (Form()->Visible()) skinData_->BgDirty = true;
            SetHotElement(0, true);
            return;
        case kHitMDIClose:
        case kHitMDIRestore:
        case kHitMDIMinimize: ClickMDIButton(code); return;
        case kHitHelp:
            // The button stays lit while the help mode runs.
            platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_CONTEXTHELP, at);
            if (!platform::IsWindow(window)) return;
            SetHotElement(0, true);
            if (systemMenu_) systemMenu_->UpdateItems(false);
            // The help mode may have drawn on the frame: the skin covers it again.
            platform::SendMessage(window, platform::WM_NCPAINT, 0, 0);
            return;
        default:
            if (TxTitleBarItem* item = ItemOfHit(code)) {
                item->MouseUp(TMouseButton::mbLeft, {}, screen.x, screen.y);
                // The item stays hot under the mouse, without entering it again.
                if (platform::IsWindow(window) && ItemOfHit(code) == item) {
                    HotElement = code;
                    item->SetState(kItemHot);
                    RepaintTitleButton(code);
                }
                return;
            }
            if (TSkTitleButton* user = UserButtonOfHit(code); user && user->OnMouseUp)
                user->OnMouseUp(user, TMouseButton::mbLeft, {}, screen.x, screen.y);
            // The handler may have closed the form and this provider with it.
            if (platform::IsWindow(window)) SetHotElement(0, true);
            return;
    }
}

// Released over a minimized form while there is an MDI form, the form's
// system menu drops at the mouse.
bool TSkinProvider::DropMinimizedFormMenu() {
    if (!IsMinimized() || !MDIParentProvider) return false;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    DropSystemMenu(cursor.x, cursor.y);
    return true;
}

void TSkinProvider::HandleTitleDoubleClick(TMessage& message) {
    const int code = static_cast<int>(message.WParam);
    if (!SkinsTitle()) {
        CallPrevious(message);
        return;
    }
    // The icon's menu waiting for a second press is not shown: the pair closes the form.
    if (code == platform::HTSYSMENU) platform::KillTimer(Form()->Handle(), kIconMenuTimer);
    // A pair on a title button goes on as well: the platform answers it with
    // the button's press, so the second click of the pair is not lost.
    if (code != platform::HTCAPTION || !systemMenu_) {
        CallPrevious(message);
        return;
    }
    const platform::HWND window = Form()->Handle();
    const bool toggles = (HasSysMenuIcon() && (systemMenu_->EnabledMax() || systemMenu_->EnabledRestore())) ||
                         (!HasFrame() && IsMinimized());
    if (toggles || IsMinimized()) {
        const bool restore = IsMaximized() || IsMinimized();
        platform::SendMessage(window, platform::WM_SYSCOMMAND, restore ? platform::SC_RESTORE : platform::SC_MAXIMIZE,
                              message.LParam);
        systemMenu_->UpdateItems(false);
    }
    message.WParam = 0;
    message.Result = 0;
}

void TSkinProvider::DropWaitingIconMenu() {
    platform::KillTimer(Form()->Handle(), kIconMenuTimer);
    const TPoint at = SystemMenuPoint();
    DropSystemMenu(at.X, at.Y);
}

void TSkinProvider::HandleTitleMouseLeave(TMessage& message) {
    // The mouse taken by a press leaves the frame as far as the platform
    // can tell; the press still waits for its release.
    const bool captured = TitleButtonPressed && platform::GetCapture() == Form()->Handle();
    if (!captured) {
        if (HotElement < 2000 || !borderWindow_) SetHotElement(-1, true);
        TitleButtonPressed = false;
        PressedElement = 0;
    }
    if (message.Msg != SkinCommandMsg) CallPrevious(message);
}

void TSkinProvider::FollowCapturedMouse(TMessage& message) {
    platform::POINT screen{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    platform::ClientToScreen(Form()->Handle(), &screen);
    const int code = HitTest(TMessage{platform::WM_NCHITTEST, 0, ScreenParam(screen), 0});
    SetHotElement(IsTitleElement(code) ? code : 0, true);
    message.Result = 0;
}
