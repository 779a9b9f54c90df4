// The provider's side of multiple documents: the MDI form's client skinner,
// a maximized document's buttons on the MDI form's menu line, and keeping
// the MDI form's frame in step with what its documents do.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"

#include "skin/forms/hook/FormHook.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"

#include "platform/system/Geometry.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

// May be called again with true: a wrapper whose client still answers is kept and only connected
// once more, while one whose client does not answer is replaced.
void TSkinProvider::SetMDIClientSkinner(bool on) {
    if (!on) {
        mdiClientSkinner_.reset();
        return;
    }
    // A client window made again meanwhile answers to no wrapper.
    if (mdiClientSkinner_ && mdiClientSkinner_->Form() &&
        !SkinCommandAnswered(mdiClientSkinner_->Form()->ClientHandle(), ScIsSkinned))
        mdiClientSkinner_.reset();
    if (mdiClientSkinner_) {
        mdiClientSkinner_->ConnectClient();
        return;
    }
    // Set before the wrapper is made and connected, so code that runs during those two calls
    // already finds this provider as the MDI parent.
    MDIParentProvider = this;
    mdiClientSkinner_ = std::make_unique<TSkMDIForm>(this);
    mdiClientSkinner_->ConnectClient();
}

namespace {

// Without a skin mask an MDI button is a 16-pixel square.
constexpr int kMdiButtonDefaultSize = 16;
constexpr const char* kMdiGlobalInfo = "GLOBALINFO";
// A window's frame and client painted at once.
constexpr platform::UINT kMdiRedrawNow = platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ERASE;
constexpr platform::UINT kMdiRedrawAll = kMdiRedrawNow | platform::RDW_INTERNALPAINT;

// Null for a missing manager as well as for an index without a mask, so callers have one thing to
// test. The pointer leads into the manager's skin and is not owned.
const TSkMaskData* MdiMaskAt(const TSkinManager* manager, int index) {
    return manager && manager->Skin().MaskIndexValid(index) ? &manager->Skin().Masks[static_cast<std::size_t>(index)]
                                                            : nullptr;
}

// The MDI form's active document and whether it is maximized.
platform::HWND ActiveMdiChildOf(const TCustomForm* parent, bool& maximized) {
    maximized = false;
    platform::HWND client = parent ? parent->ClientHandle() : nullptr;
    if (!client) return nullptr;
    platform::BOOL zoomed = platform::FALSE;
    // The client answers with the active document's handle and writes whether it is maximized
    // through the pointer in LPARAM.
    auto active = reinterpret_cast<platform::HWND>(
        platform::SendMessage(client, platform::WM_MDIGETACTIVE, 0, reinterpret_cast<platform::LPARAM>(&zoomed)));
    maximized = active && zoomed;
    return active;
}

// Accepts null, so MDIParentProvider can be passed without a test of its own. A provider also
// counts as going when its form is missing or being destroyed.
bool MdiProviderGoing(const TSkinProvider* provider) {
    return !provider || provider->ComponentState().Contains(TComponentStateItem::csDestroying) ||
           !provider->Form() || provider->Form()->IsDestroying();
}

// The parent's skin update for one document command; ended however the command ends,
// and only while that parent is still the MDI parent.
class MdiParentUpdateScope {
public:
    // With begin false, or with a parent that is going, the scope is empty and does nothing at
    // either end, so callers can open it without a condition around it.
    explicit MdiParentUpdateScope(bool begin)
        : parent_(begin && !MdiProviderGoing(MDIParentProvider) ? MDIParentProvider : nullptr) {
        if (parent_) parent_->SkinData().BeginSkinUpdate();
    }
    ~MdiParentUpdateScope() {
        if (parent_ && MDIParentProvider == parent_) parent_->SkinData().EndSkinUpdate(false);
    }
    // A copy would end the same update a second time.
    MdiParentUpdateScope(const MdiParentUpdateScope&) = delete;
    MdiParentUpdateScope& operator=(const MdiParentUpdateScope&) = delete;

private:
    TSkinProvider* parent_;
};

void RedrawMdiWindow(platform::HWND window, platform::UINT flags) {
    // The handle is checked first because the commands handled before a redraw may have destroyed
    // the window.
    if (window && platform::IsWindow(window)) platform::RedrawWindow(window, nullptr, nullptr, flags);
}

}  // namespace

bool TSkinProvider::ShowsMaximizedMdiChild() const {
    TCustomForm* form = Form();
    if (form->FormStyle() != TFormStyle::fsMDIForm) return false;
    bool maximized = false;
    const platform::HWND active = ActiveMdiChildOf(form, maximized);
    // Visibility is asked for as well, since a hidden document will not paint and must not hold
    // back the menu line.
    return active && maximized && platform::IsWindowVisible(active);
}

bool TSkinProvider::MenuLineWaitsForMdiChild() const {
    // The middle test lets through the paint that the document itself asks for; without it that
    // paint would be put off like the others, and the menu line would stay dirty.
    return MenuLineDirty && !mdiChildPaintsMenuLine_ && ShowsMaximizedMdiChild();
}

void TSkinProvider::PaintMenuLineForMdiChild() {
    if (!MenuLineDirty || !Form()->HandleAllocated()) return;
    mdiChildPaintsMenuLine_ = true;
    // SendMessage returns only after the frame has handled the paint, so the flag covers all of
    // it. The guard drops the flag afterwards on every way out, and later paints can wait again.
    ScopeExit done([this] { mdiChildPaintsMenuLine_ = false; });
    // PaintFormCache rebuilds only a dirty image, and it is the rebuild that clears MenuLineDirty.
    skinData_->BgDirty = true;
    platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 0, 0);
}

void TSkinProvider::AfterMdiChildErase() {
    TSkinProvider* parent = MDIParentProvider;
    TBitmap* image = skinData_->CacheBitmap.get();
    if (image && parent && !MdiProviderGoing(parent) && Form()->HandleAllocated()) {
        platform::RECT bounds{}, client{};
        platform::GetWindowRect(Form()->Handle(), &bounds);
        const platform::HWND area = parent->Form()->ClientHandle();
        platform::GetWindowRect(area, &client);
        platform::RECT inside{};
        platform::IntersectRect(&inside, &bounds, &client);
        // A plain client needs nothing of the image below the title.
        if (area && platform::EqualRect(&inside, &bounds)) {
            const int titleHeight =
                OuterSysFrameWidth(true) + CaptionHeight(true) + MenuLineCount() * MenuLineHeight() + 1;
            // Only the rows of the frame, the caption and the menu lines are kept: a frame of 8
            // and a caption of 22 with no menu line leave 31 rows. BgDirty, set below, makes the
            // next build bring the image back to full size before it is read.
            if (image->Height() > titleHeight) image->SetSize(image->Width(), titleHeight);
            skinData_->BgDirty = true;
        }
    }
    // Only its first erase: an inactive document repainting later must not
    // take the place of the active one.
    if (!erasedOnce_) ActiveMDIChildProvider = this;
    erasedOnce_ = true;
}

void TSkinProvider::RefreshMdiParentMenuLine() {
    TSkinProvider* parent = MDIParentProvider;
    // Only a skinned document whose parent is still there passes. Nothing is painted here: the
    // parent is marked, and its next frame paint rebuilds the image.
    if (Form()->FormStyle() != TFormStyle::fsMDIChild || MdiProviderGoing(parent) || !skinData_->HasSkin()) return;
    parent->SkinData().BgDirty = true;
    parent->MenuLines = -1;
}

// PaintTitleButtons and MDIButtonHitCode both ask this, so the buttons can be hit only under the
// condition under which they are drawn.
bool TSkinProvider::ShowsMDIButtons() const { return ActiveMDIChildProvider && MaximizedDocumentWithSystemMenu(); }

TCustomForm* TSkinProvider::MaximizedDocumentWithSystemMenu() const {
    TCustomForm* form = Form();
    // The buttons stand on the menu line, so an MDI form without a menu has no place for them.
    if (form->FormStyle() != TFormStyle::fsMDIForm || !form->Menu()) return nullptr;
    TCustomForm* child = form->ActiveMDIChild();
    const bool shown = child && child->HandleAllocated() && platform::IsZoomed(child->Handle()) &&
                       child->BorderIcons().Contains(TBorderIcon::biSystemMenu);
    return shown ? child : nullptr;
}

int TSkinProvider::MDIButtonWidth() const {
    const TSkMaskData* mask = MdiMaskAt(skinData_->SkinManager(), MDICloseButton.ButtonMaskIndex);
    if (!mask) return kMdiButtonDefaultSize;
    // A mask with its own image is divided into three columns, and MDIButtonHeight divides it into
    // two rows: an image of 48 by 32 makes a button of 16 by 16. The close button's mask sets the
    // size for all three buttons.
    return mask->Image ? mask->Image->Width() / 3 : MaskFrameWidth(*mask);
}

int TSkinProvider::MDIButtonHeight() const {
    const TSkMaskData* mask = MdiMaskAt(skinData_->SkinManager(), MDICloseButton.ButtonMaskIndex);
    if (!mask) return kMdiButtonDefaultSize;
    return mask->Image ? mask->Image->Height() / 2 : MaskFrameHeight(*mask);
}

// Chooses the masks for the three buttons on the menu line, from the big or the small icons of the
// GLOBALINFO section. The hit codes are set ahead of the early returns, so they are right even
// when no mask can be looked up and the old indexes stay.
void TSkinProvider::UpdateMDIButtonMasks(bool bigSet) {
    const TSkinManager* manager = skinData_->SkinManager();
    const int info = manager ? manager->FindSectionIndex(kMdiGlobalInfo) : -1;
    MDIMinButton.HitCode = kHitMDIMinimize;
    MDIMaxButton.HitCode = kHitMDIRestore;
    MDICloseButton.HitCode = kHitMDIClose;
    if (!manager || info < 0) return;
    auto mask = [&](const char* key) { return manager->FindMaskIndex(info, kMdiGlobalInfo, key); };
    const bool designing = manager->ComponentState().Contains(TComponentStateItem::csDesigning);
    if (bigSet) {
        // At design time a request for the big set changes nothing, and the buttons keep the masks
        // they have.
        if (designing) return;
        MDIMinButton.ButtonMaskIndex = mask("BICONMIN");
        MDIMaxButton.ButtonMaskIndex = mask("BICONMAX");
        MDICloseButton.ButtonMaskIndex = mask("BICONCLOSE");
        MDIMinButton.IsBig = MDIMaxButton.IsBig = MDICloseButton.IsBig = true;
        return;
    }
    MDIMinButton.ButtonMaskIndex = mask("SICONMIN");
    MDIMaxButton.ButtonMaskIndex = mask("SICONMAX");
    MDICloseButton.ButtonMaskIndex = mask("SICONCLOSE");
    MDIMinButton.IsBig = MDIMaxButton.IsBig = MDICloseButton.IsBig = false;
    // The minimize mask decides for all three: if it is missing, the title bar's masks replace
    // even a small restore or close mask that was found, so the buttons stay one set. The title
    // buttons need their own masks before this runs.
    if (MDIMinButton.ButtonMaskIndex < 0) {
        MDIMinButton.ButtonMaskIndex = MinButton.ButtonMaskIndex;
        MDIMaxButton.ButtonMaskIndex = MaxButton.ButtonMaskIndex;
        MDICloseButton.ButtonMaskIndex = CloseButton.ButtonMaskIndex;
        MDIMinButton.IsBig = MDIMaxButton.IsBig = MDICloseButton.IsBig = true;
    }
}

bool TSkinProvider::MDIButtonEnabled(int code) const {
    const TSkSystemMenu* menu = ActiveMDIChildProvider ? ActiveMDIChildProvider->SystemMenuObject() : nullptr;
    // Without a known document or its system menu there is nothing to forbid a command, so it
    // counts as enabled. The close button does so in any case.
    if (!menu) return true;
    if (code == kHitMDIMinimize) return menu->EnabledMin();
    if (code == kHitMDIRestore) return menu->EnabledRestore();
    return true;
}

void TSkinProvider::PaintMDIButtons(TBitmap& image) {
    const TRect shadow = ShadowSize();
    const int w = MDIButtonWidth(), h = MDIButtonHeight();
    const int right = image.Width() - OuterFrameWidth(true) - shadow.Right;
    const int lineHeight = MenuLineHeight();
    // Centred in the last menu line: with TitleBottom 30, two lines of 20 and a height of 16, y is
    // 30 + 2 + 20 = 52.
    const int y = TitleBottom + (lineHeight - h) / 2 + (MenuLineCount() - 1) * lineHeight;
    // Laid out from the right with one pixel between neighbours. For right = 492 and w = 16,
    // minimize takes 441 to 457, restore 458 to 474 and close 475 to 491, where the second number
    // is already outside the button.
    MDIMinButton.Rect = TRect(right - 3 * w - 3, y, right - 2 * w - 3, y + h);
    MDIMaxButton.Rect = TRect(right - 2 * w - 2, y, right - w - 2, y + h);
    MDICloseButton.Rect = TRect(right - w - 1, y, right - 1, y + h);
    // Restore: the small restore image of the skin, else the form section's big one.
    TitleButtonData restore = MDIMaxButton;
    if (const int index = RestoreImageMask("SICONNORM"); index >= 0) restore.ButtonMaskIndex = index;
    // What the document may not do shows half-blended, as on an inactive form.
    const bool active = ActiveLook;
    PaintTitleButton(image, MDIMinButton, active && MDIButtonEnabled(kHitMDIMinimize));
    PaintTitleButton(image, restore, active && MDIButtonEnabled(kHitMDIRestore));
    PaintTitleButton(image, MDICloseButton, active);
}

// Tests against the rectangles stored by the last PaintMDIButtons, so the layout must have been
// painted once. An empty rectangle is skipped, and 0 means that no button was hit.
int TSkinProvider::MDIButtonHitCode(TPoint point) {
    if (!ShowsMDIButtons()) return 0;
    for (const TitleButtonData* button : {&MDICloseButton, &MDIMaxButton, &MDIMinButton})
        if (!button->Rect.IsEmpty() && button->Rect.Contains(point)) return button->HitCode;
    return 0;
}

void TSkinProvider::ClickMDIButton(int code) {
    bool maximized = false;
    platform::HWND child = ActiveMdiChildOf(Form(), maximized);
    // Taken before the command is sent: closing a document can bring down the MDI form as well,
    // and the later checks must not depend on Form().
    const platform::HWND window = Form()->Handle();
    // Released before the command, because closing can run a message loop of its own, such as a
    // question about saving, and the button must not look held down meanwhile.
    TitleButtonPressed = false;
    if (!child) {
        SetHotElement(0, true);
        return;
    }
    switch (code) {
        case kHitMDIClose:
            platform::SendMessage(child, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
            if (platform::IsWindow(window)) SetHotElement(0, false);
            return;
        case kHitMDIRestore:
            platform::SendMessage(child, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
            if (platform::IsWindow(window)) SetHotElement(0, false);
            return;
        // Any code other than close and restore is treated as minimize.
        default: {
            // The frame is painted once, after the document has gone down.
            {
                // The inner block ends the update before the hot element is reset below, so that
                // step already works with a parent that may paint.
                MdiParentUpdateScope update(true);
                platform::SendMessage(child, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
            }
            if (platform::IsWindow(window)) SetHotElement(0, true);
            return;
        }
    }
}

void TSkinProvider::HandleMdiChildActivation(TMessage& message) {
    // The previous handling runs first, so the question about the maximized state below sees the
    // document as the activation left it.
    CallPrevious(message);
    TSkinProvider* parent = MDIParentProvider;
    if (parent && !MdiProviderGoing(parent)) {
        if (Form()->HandleAllocated() && platform::IsZoomed(Form()->Handle())) {
            platform::SendMessage(parent->Form()->Handle(), platform::WM_NCPAINT, 0, 0);
            RefreshMDIParent(true);
        } else {
            MenusReady = false;
            // If another document is still shown maximized, the frame paint sent below stops in
            // PaintFormCache and the menu line waits for that document's own paint.
            parent->MenuLineDirty = true;
            parent->SkinData().BgDirty = true;
            parent->MenuLines = -1;
            platform::SendMessage(parent->Form()->Handle(), platform::WM_NCPAINT, 0, 0);
        }
    }
    ActiveMDIChildProvider = this;
}

void TSkinProvider::HandleMdiChildDestroy(TMessage& message) {
    CallPrevious(message);
    TSkinProvider* parent = MDIParentProvider;
    if (!parent || !parent->MDIClientSkinner() || MdiProviderGoing(parent) || !parent->SkinData().HasSkin(true)) return;
    parent->InvalidateNonClient();
    bool maximized = false;
    // With no active document left, nothing covers the client, so it is painted whole and at once.
    if (!ActiveMdiChildOf(parent->Form(), maximized))
        RedrawMdiWindow(parent->Form()->ClientHandle(), kMdiRedrawAll | platform::RDW_INVALIDATE);
}

void TSkinProvider::HandleMdiChildNcActivate(TMessage& message) {
    HandleNcActivate(message);
    TSkinProvider* parent = MDIParentProvider;
    TCustomForm* form = Form();
    // A document that is hidden or not yet shown changes nothing the user sees, so the parent is
    // left alone.
    if (!parent || !parent->MDIClientSkinner() || MdiProviderGoing(parent) || !form->HandleAllocated() ||
        !platform::IsWindowVisible(form->Handle()) || !form->IsShowing())
        return;
    parent->MenuLines = -1;
    // The parent's frame comes first and the client's own frame after it, each through a message
    // that returns when the painting is done.
    parent->MDIClientSkinner()->RepaintProviderFrame();
    platform::SendMessage(parent->Form()->Handle(), platform::WM_NCPAINT, 0, 0);
    if (platform::HWND client = parent->Form()->ClientHandle())
        platform::SendMessage(client, platform::WM_NCPAINT, 0, 0);
}

void TSkinProvider::RestoreMdiChild(TMessage& message) {
    const platform::HWND handle = Form()->HandleAllocated() ? Form()->Handle() : nullptr;
    // Read before the command runs, since afterwards the window is no longer maximized or
    // minimized and the parent would not be refreshed.
    const bool leaving = handle && (platform::IsZoomed(handle) || platform::IsIconic(handle));
    MdiParentUpdateScope update(leaving);
    const platform::HWND window = Form()->Handle();
    HandleSysCommand(message);
    // The handle from before the command is tested, because handling it may have destroyed the
    // window.
    if (!platform::IsWindow(window)) return;
    skinData_->BgDirty = true;
    if (DrawNonClientArea) {
        const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
        // Without WS_SYSMENU Windows has no title buttons of its own to draw over the skinned
        // ones.
        platform::SetWindowLongPtr(window, platform::GWL_STYLE, style & ~platform::LONG_PTR{platform::WS_SYSMENU});
    }
    RedrawMdiWindow(window, kMdiRedrawNow | platform::RDW_INVALIDATE);
    if (TSkinProvider* parent = MDIParentProvider; parent && !MdiProviderGoing(parent)) {
        TCustomForm* parentForm = parent->Form();
        // Leaving the maximized state holds for the whole set: another document that is still
        // maximized is set to normal as well. Each of the others that has a window is then
        // repainted, because the restored one no longer covers it.
        for (int i = 0; i < parentForm->MDIChildCount(); ++i) {
            TCustomForm* other = parentForm->MDIChildren(i);
            if (!other || other == Form() || !other->HandleAllocated()) continue;
            if (platform::IsZoomed(other->Handle())) other->SetWindowState(TWindowState::wsNormal);
            RedrawMdiWindow(other->Handle(), kMdiRedrawAll);
        }
    }
    if (leaving) RefreshMDIParent(true);
    if (systemMenu_) systemMenu_->UpdateItems(true);
}

void TSkinProvider::CloseMdiChild(TMessage& message, bool leaving) {
    TSkinProvider* parent = MDIParentProvider;
    // Without an MDI parent the command is dropped and the document stays open.
    if (!parent) {
        message.Result = 0;
        return;
    }
    if (parent->MDIClientSkinner() && leaving) RefreshMDIParent(true);
    const platform::HWND window = Form()->Handle();
    const bool wasInLoop = parent->InMenuLoop;
    // Marked for as long as the close takes, then put back to its earlier value rather than to
    // false, so a close that comes from inside a menu loop does not end the mark too soon.
    parent->InMenuLoop = true;
    HandleSysCommand(message);
    // The close may have taken the parent along, so the parent is touched only while it is still
    // the registered one.
    if (MDIParentProvider == parent) parent->InMenuLoop = wasInLoop;
    // The document and this provider may be gone now.
    if (!platform::IsWindow(window)) {
        if (leaving) RefreshMDIParent(true);
        return;
    }
    if (!Form()->IsDestroying()) SetHotElement(0, false);
    if (leaving) RefreshMDIParent(true);
}

void TSkinProvider::HandleMdiChildCommand(TMessage& message) {
    // Windows uses the low four bits of the command for itself, so 0xF012 has to be compared as
    // 0xF010.
    const platform::WPARAM command = message.WParam & 0xFFF0;
    const platform::HWND window = Form()->Handle();
    const bool maximized = platform::IsZoomed(window) != platform::FALSE;
    // Worked out before any command runs, because the command itself changes the maximized state.
    const bool leaving = maximized && command != platform::SC_MAXIMIZE;
    switch (command) {
        case platform::SC_KEYMENU: message.Result = 0; return;
        case platform::SC_RESTORE:
            // Set in WM_CREATE when the document is made while another is maximized, and cleared
            // by its first paint or erase. A restore in between is swallowed; carried out, it
            // would set the other documents to normal too.
            if (MDIChildMaximized) {
                message.Result = 0;
                return;
            }
            RestoreMdiChild(message);
            return;
        case platform::SC_CLOSE: {
            MdiParentUpdateScope update(leaving);
            CloseMdiChild(message, leaving);
            return;
        }
        default: break;
    }
    // Opened only here, because the restore and close cases have returned by now and open scopes
    // of their own; a scope around the whole method would begin the parent's update twice for
    // them.
    MdiParentUpdateScope update(leaving);
    switch (command) {
        case platform::SC_MINIMIZE:
            HandleSysCommand(message);
            if (!platform::IsWindow(window)) return;
            if (leaving) RefreshMDIParent(true);
            if (systemMenu_) systemMenu_->UpdateItems(true);
            skinData_->BgDirty = true;
            RefreshMDIParent(true);
            return;
        case platform::SC_MAXIMIZE: {
            ActiveMDIChildProvider = this;
            // Hidden while it grows, so it is painted once at its new size.
            const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
            platform::SetWindowLongPtr(window, platform::GWL_STYLE, style & ~platform::LONG_PTR{platform::WS_VISIBLE});
            HandleSysCommand(message);
            if (!platform::IsWindow(window)) return;
            // The style is read again because maximizing changes other bits in it; writing back
            // the value from before would undo them.
            platform::SetWindowLongPtr(window, platform::GWL_STYLE,
                                       platform::GetWindowLongPtr(window, platform::GWL_STYLE) | platform::WS_VISIBLE);
            // Setting the style bit does not make Windows paint the window, so frame and client
            // are both asked for here.
            RedrawMdiWindow(window, kMdiRedrawAll | platform::RDW_INVALIDATE);
            if (MDIParentProvider && MDIParentProvider->MDIClientSkinner()) RefreshMDIParent(true);
            if (systemMenu_) systemMenu_->UpdateItems(true);
            return;
        }
        default: HandleSysCommand(message); return;
    }
}

// True means the message is finished and its Result stands. False passes it on to the usual
// handling, even when some work was already done for it here, as for WM_SHOWWINDOW. The first
// switch serves the MDI form and its documents, the second one documents only.
bool TSkinProvider::HandleMdiMessage(TMessage& message) {
    TCustomForm* form = Form();
    const bool child = form->FormStyle() == TFormStyle::fsMDIChild;
    switch (message.Msg) {
        case platform::WM_PAINT:
        case platform::WM_ERASEBKGND:
            MDIChildMaximized = false;
            // The MDI form's menu line waited for this document's paint.
            if (message.Msg == platform::WM_PAINT && child && MDIParentProvider &&
                !MdiProviderGoing(MDIParentProvider) && platform::IsZoomed(form->Handle()))
                MDIParentProvider->PaintMenuLineForMdiChild();
            if (!child || !BehindMaximizedMdiChild()) return false;
            // The maximized document covers it: nothing of it would show.
            if (message.Msg == platform::WM_PAINT) {
                platform::PAINTSTRUCT paint;
                // The empty pair marks the area as painted; without it Windows would keep sending
                // WM_PAINT.
                platform::BeginPaint(form->Handle(), &paint);
                platform::EndPaint(form->Handle(), &paint);
                message.Result = 0;
            } else {
                // A nonzero result tells Windows that the background has been dealt with.
                message.Result = 1;
            }
            return true;
        case platform::WM_ENTERMENULOOP: EnterMdiMenuLoop(message); return true;
        case platform::WM_EXITMENULOOP: ExitMdiMenuLoop(message); return true;
        case platform::WM_INITMENUPOPUP:
            if (const TSkinManager* manager = skinData_->SkinManager(); manager && manager->SkinnedPopups())
                if (WindowMenuPopup(message)) return true;
            CallPrevious(message);
            return true;
        case platform::WM_SHOWWINDOW:
            if (!message.WParam) return false;
            if (child && form->HandleAllocated() && platform::IsZoomed(form->Handle()) && MDIParentProvider &&
                !MdiProviderGoing(MDIParentProvider))
                MDIParentProvider->InvalidateNonClient();
            // When the MDI form is shown, documents that do not yet answer the skin command are
            // hooked; those that do are passed over, so none is hooked twice.
            if (!child && form->ClientHandle())
                for (platform::HWND document : platform::MDIChildWindows(form->ClientHandle()))
                    if (!SkinCommandAnswered(document, ScIsSkinned)) TryHookWindow(document);
            return false;
        case platform::WM_SYSCOMMAND:
            if (child) {
                HandleMdiChildCommand(message);
                return true;
            }
            // The command runs first, so the rebuild and the frame paint below use the size it
            // left.
            HandleSysCommand(message);
            if (const platform::WPARAM command = message.WParam & 0xFFF0;
                (command == platform::SC_MINIMIZE || command == platform::SC_MAXIMIZE ||
                 command == platform::SC_RESTORE) &&
                MDIParentProvider == this && form->HandleAllocated()) {
                skinData_->BgDirty = true;
                MenuLines = -1;
                platform::SendMessage(form->Handle(), platform::WM_NCPAINT, 0, 0);
                if (command == platform::SC_MAXIMIZE && borderWindow_) borderWindow_->UpdateBorderWindow(true, 255);
            }
            return true;
        default: break;
    }
    if (!child) return false;
    switch (message.Msg) {
        case platform::WM_CREATE: {
            // A document can be created before the main form is hooked. Hooking it here gives
            // MDIParentProvider a chance to be set before it is read below.
            if (!MDIParentProvider && Application->MainForm() && Application->MainForm()->HandleAllocated())
                TryHookWindow(Application->MainForm()->Handle());
            bool maximized = false;
            TCustomForm* parent = MDIParentProvider ? MDIParentProvider->Form() : nullptr;
            // Asked before the creation goes on, so the answer is about the document that was
            // active before this one. Without a parent it is false.
            ActiveMdiChildOf(parent, maximized);
            MDIChildMaximized = maximized;
            CallPrevious(message);
            return true;
        }
        case platform::WM_CHILDACTIVATE: {
            CallPrevious(message);
            RefreshMenuBar();
            TSkinProvider* parent = MDIParentProvider;
            bool maximized = false;
            // A maximized document shows its buttons on the parent's menu line, so the parent's
            // frame is repainted; one that is not maximized gets its system menu style set
            // instead.
            if (parent && !MdiProviderGoing(parent) && ActiveMdiChildOf(parent->Form(), maximized)) {
                if (maximized && parent->MDIClientSkinner()) parent->MDIClientSkinner()->RepaintProviderFrame();
                else if (!maximized) SetSysMenuStyle(true);
            }
            return true;
        }
        case platform::WM_MDIACTIVATE:
        case platform::WM_MDIDESTROY: HandleMdiChildActivation(message); return true;
        case platform::WM_NCDESTROY: HandleMdiChildDestroy(message); return true;
        case platform::WM_NCACTIVATE: HandleMdiChildNcActivate(message); return true;
        default: return false;
    }
}
