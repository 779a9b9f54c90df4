// The dialog wrapper's life, its geometry and its window procedure.

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/forms/dialogs/DialogBorderWindow.h"
#include "skin/forms/dialogs/DialogBrushes.h"
#include "skin/forms/dialogs/DialogMoveTimer.h"
#include "skin/forms/dialogs/DialogSysMenu.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/metrics/OwnRegion.h"


#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/regions/BitmapRegions.h"

#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/WinControl.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/system/PlatformVersion.h"
#include "platform/window/Focus.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Every UpdateBorderWindow call in this file passes this as its second argument.
constexpr int kDialogOpaque = 255;
// What a dialog hears after its child windows changed: the children are wrapped again.
constexpr platform::UINT kChildrenMayChange = platform::WM_USER + 1;
// Unlike the message above, this one goes straight to the old procedure, not through PassOn, and
// after the wrapping the window and its frame are redrawn at once.
constexpr platform::UINT kChildrenChanged = 0x52E;

// A result of 0 is success; a call that fails counts as composition off, whatever it left in `on`.
bool DialogCompositionOn() {
    platform::BOOL on = 0;
    return platform::DwmIsCompositionEnabled(&on) == 0 && on;
}

}  // namespace

// Shared by every wrapped dialog, not kept per window.
bool TxDialogWnd::ButtonPressed = false;
// SetWindowRgn sends the window position messages before it returns, so code reached from them can
// tell by this flag that a region is being set. UpdateRegion raises it round both of its calls,
// and a scope guard lowers it on the way out.
bool TxDialogWnd::SettingRegion = false;

// The style copies are still 0 here, so every test such as HasSysMenu answers false. The menu
// items and title buttons set up now are provisional: InitDialog sets both up again once it has
// read the real styles.
TxDialogWnd::TxDialogWnd(platform::HWND handle, TSkinManager* manager)
    : TxScrollWnd(handle, "DIALOG", manager, nullptr), TSkDialogSkinState(handle) {
    Manager = manager;
    // A dialog of the class library is wrapped through its WindowProc, so
    // that its children's questions by Perform reach the wrapper too.
    if (TWinControl* form = TWinControl::FindControl(handle)) {
        SkinData->OwnerCtrl = form;
        SkinData->OwnerObj = form;
        Watch(form);
    }
    // While this is set and a border window exists, HandleSize hands WM_SIZE to the old procedure
    // and does nothing more.
    SkinData->DeferPaint = true;
    DialogSysMenu = std::make_unique<TxSystemMenu>(nullptr);
    DialogSysMenu->OwnerDialog = this;
    DialogSysMenu->UpdateItems();
    // The destructor undoes this hook, and only while the manager is still the default one.
    if (SkinManager && SkinManager->SkinnedPopups()) SkinableMenusOf(*SkinManager).HookPopupMenu(*DialogSysMenu, true);
    InitTitleButtons();
}

// The glows go before the border window, because GlowHostTitleWindow names that window as their
// host. An unhooked or already destroyed dialog skips the whole restoring block, since there is no
// window look left to give back.
TxDialogWnd::~TxDialogWnd() {
    FreeButtonAnimations();
    ShadowBorder.reset();
    RetiredBorders.clear();
    // The skin went with the dialog still open: it gets its own look back.
    if (!Unhooked && platform::IsWindow(WindowHandle)) {
        // Whatever it hears from now on (a frame repainted at once) must not wrap again.
        Releasing = true;
        UnwrapChildren();
        // InitDialog took the bit off the window but left it in DialogStyle, which therefore tells
        // whether the dialog ever had it. The bit is added to the style read now, so other style
        // changes made since then survive.
        if (Initialized && (DialogStyle & platform::WS_SYSMENU)) {
            const auto style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
            platform::SetWindowLongPtr(WindowHandle, platform::GWL_STYLE, style | platform::WS_SYSMENU);
        }
        // A null region gives the window its full rectangle back; the redraw is left to the call
        // below.
        platform::SetWindowRgn(WindowHandle, nullptr, false);
        // Painted once this wrapper is out of the chain.
        platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME |
                                   platform::RDW_ALLCHILDREN);
    }
    // A manager that has gone took its menu hooks along.
    if (SkinManager && SkinManager == DefaultSkinManager && DialogSysMenu)
        SkinableMenusOf(*SkinManager).HookPopupMenu(*DialogSysMenu, false);
}

// Null both for a window without a wrapper and for one whose wrapper is of another kind.
TxDialogWnd* DialogWrapperOf(platform::HWND window) { return dynamic_cast<TxDialogWnd*>(GetWndWrapper(window)); }

// Styles

bool TxDialogWnd::HasSysMenu() const { return DialogStyle & platform::WS_SYSMENU; }
bool TxDialogWnd::HasMaxButton() const { return DialogStyle & platform::WS_MAXIMIZEBOX; }
bool TxDialogWnd::HasMinButton() const { return DialogStyle & platform::WS_MINIMIZEBOX; }
bool TxDialogWnd::HasHelpButton() const { return DialogExStyle & platform::WS_EX_CONTEXTHELP; }
bool TxDialogWnd::Maximized() const { return platform::IsZoomed(WindowHandle); }
bool TxDialogWnd::Minimized() const { return platform::IsIconic(WindowHandle); }

// HasSysMenu reads the copied style, so this stays true after InitDialog has removed WS_SYSMENU
// from the window itself. A class with CS_NOCLOSE still rules closing out.
bool TxDialogWnd::CloseEnabled() const {
    return HasSysMenu() && !(platform::GetClassLong(WindowHandle, platform::GCL_STYLE) & platform::CS_NOCLOSE);
}

// The maximize box alone is not enough. A captioned dialog with DS_MODALFRAME and no WS_THICKFRAME
// becomes dbsDialog in InitDialog, so this is false even when it has WS_MAXIMIZEBOX.
bool TxDialogWnd::MaxEnabled() const {
    const bool resizable = BorderKind == TxDialogBorder::dbsSingle || BorderKind == TxDialogBorder::dbsSizeable ||
                           BorderKind == TxDialogBorder::dbsSizeToolWin;
    return HasMaxButton() && !Maximized() && resizable;
}

bool TxDialogWnd::MinEnabled() const { return HasMinButton() && !Minimized(); }
bool TxDialogWnd::RestoreEnabled() const { return HasMaxButton() && (Minimized() || Maximized()); }

// Geometry

int TxDialogWnd::CaptionHeight(bool useExt) const {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a dialog
    // with only a thin border has no caption. A minimized window is given a title height in any
    // case.
    if ((DialogStyle & platform::WS_CAPTION) != platform::WS_CAPTION && !Minimized()) return 0;
    // A skin height of 0 falls through to the system's metric.
    if (useExt && ShadowBorder)
        if (const int ext = GetExtTitleHeight(ShadowBorder.get())) return ext;
    const bool tool = BorderKind == TxDialogBorder::dbsToolWindow || BorderKind == TxDialogBorder::dbsSizeToolWin;
    return platform::GetSystemMetrics(tool ? platform::SM_CYSMCAPTION : platform::SM_CYCAPTION);
}

// The order matters: the skin's width wins unless it is 0, then the sizing frame, then the dialog
// frame. A thick-framed dialog usually has WS_BORDER too, so testing that first would pick the
// wrong metric.
int TxDialogWnd::FrameWidth(bool useExt) const {
    if (useExt && ShadowBorder)
        if (const int ext = GetExtBorderWidth(ShadowBorder.get())) return ext;
    if (DialogStyle & platform::WS_THICKFRAME) return platform::GetSystemMetrics(platform::SM_CXFRAME);
    if (DialogStyle & platform::WS_BORDER) return platform::GetSystemMetrics(platform::SM_CXDLGFRAME);
    return 0;
}

int TxDialogWnd::SysFrameWidth() const { return ShadowBorder ? 0 : FrameWidth(false); }

// The result holds four separate margins, not a rectangle, so its Width and Height mean nothing.
// It is all zeros without a border window or a manager.
TRect TxDialogWnd::ShadowSize() const {
    if (!ShadowBorder || !SkinManager) return {};
    const TRect& margins = SkinManager->ShadowTemplates().Margins;
    return {margins.Left, margins.Top, margins.Right, margins.Bottom};
}

// With a left shadow margin of 10 and a border delta of 3, the window's left edge lies at x = 13
// in the image.
TPoint TxDialogWnd::WindowOffsetInImage() const {
    if (!ShadowBorder) return {0, 0};
    const TRect shadow = ShadowSize();
    return {shadow.Left + ExtBorderDelta(ShadowBorder.get()), shadow.Top + ExtTitleDelta(ShadowBorder.get())};
}

// The border window's own answer comes first. Otherwise this is WindowOffsetInImage turned round:
// a window at screen x = 200 with an offset of 13 puts the cache's left edge at 187.
TPoint TxDialogWnd::CacheOrigin() const {
    if (platform::POINT origin{}; ShadowBorder && ShadowBorder->ImageOrigin(origin)) return {origin.x, origin.y};
    platform::RECT r{};
    platform::GetWindowRect(WindowHandle, &r);
    const TPoint offset = WindowOffsetInImage();
    return {r.left - offset.X, r.top - offset.Y};
}

// Safe to repeat in either direction: it returns early when the border window is already there or
// already gone. A missing manager or design mode counts as off. Each real change marks the cache
// and the region dirty, because both are laid out differently with and without a border window.
void TxDialogWnd::SetExtendedBorders(bool on) {
    if (!on || !SkinManager || SkinManager->ComponentState().Contains(TComponentStateItem::csDesigning)) {
        if (!ShadowBorder) return;
        const auto* border = dynamic_cast<const TxDialogBorderWindow*>(ShadowBorder.get());
        if (border && border->InMessage()) {
            // Its window is still answering the press that led here.
            if (const platform::HWND layered = border->LayeredWindow()) platform::ShowWindow(layered, platform::SW_HIDE);
            // Moving the pointer keeps the object alive until the posted message reaches WndProc,
            // which empties RetiredBorders. ShadowBorder is null from here on, so the reset below
            // does nothing on this path.
            RetiredBorders.push_back(std::move(ShadowBorder));
            platform::PostMessage(WindowHandle, DialogBorderReleaseMessage(), 0, 0);
        }
        ShadowBorder.reset();
        SkinData->BgDirty = true;
        RegionDirty = true;
        return;
    }
    if (ShadowBorder) return;
    ShadowBorder = std::make_unique<TxDialogBorderWindow>(*this);
    SkinData->BgDirty = true;
    RegionDirty = true;
    if (platform::IsWindowVisible(WindowHandle)) ShadowBorder->UpdateBorderWindow(true, kDialogOpaque);
}

// A blended drag is left alone: while kDialogMovingBlend is set, this does not touch the border
// window.
void TxDialogWnd::RefreshBorderWindow() {
    if (ShadowBorder && platform::IsWindowVisible(WindowHandle) && !(StateFlags & kDialogMovingBlend))
        ShadowBorder->UpdateBorderWindow(false, kDialogOpaque);
}

void TxDialogWnd::ReadDialogGeometry() {
    ReadGeometry();
    platform::RECT r{};
    platform::GetWindowRect(WindowHandle, &r);
    DialogRect = TRect(r.left, r.top, r.right, r.bottom);
    DialogWidth = r.right - r.left;
    DialogHeight = r.bottom - r.top;
}

// The styles are read first, because the border kind, the title buttons and the menu items are all
// worked out from the copies. WS_SYSMENU is taken off the window only after that, and the
// destructor puts it back if the dialog outlives its wrapper.
void TxDialogWnd::InitDialog() {
    DialogStyle = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
    DialogExStyle = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE));
    BorderKind = TxDialogBorder::dbsSizeable;
    // A popup without a full caption is borderless even if it has a sizing frame. Otherwise
    // WS_THICKFRAME wins over DS_MODALFRAME, and a dialog with none of these marks keeps
    // dbsSizeable.
    if ((DialogStyle & platform::WS_POPUP) && (DialogStyle & platform::WS_CAPTION) != platform::WS_CAPTION)
        BorderKind = TxDialogBorder::dbsNone;
    else if (DialogStyle & platform::WS_THICKFRAME)
        BorderKind = TxDialogBorder::dbsSizeable;
    else if (DialogStyle & platform::DS_MODALFRAME)
        BorderKind = TxDialogBorder::dbsDialog;
    LoadTitleIcon();
    InitTitleButtons();
    DialogSysMenu->UpdateItems();
    // The system must draw no caption buttons of its own; the copy keeps the bit.
    if (DialogStyle & platform::WS_SYSMENU)
        platform::SetWindowLongPtr(WindowHandle, platform::GWL_STYLE,
                                   static_cast<platform::LONG_PTR>(DialogStyle & ~platform::WS_SYSMENU));
    SkinData->BgDirty = true;
}

void TxDialogWnd::Start() {
    // WM_SHOWWINDOW calls this on every show; only the first one gets past here.
    if (Initialized) return;
    Initialized = true;
    InitDialog();
    WrapChildren(WindowHandle);
    // The border window paints the title at once.
    Caption = GetWndText(WindowHandle);
    // What a new skin would give it: the border window when the manager draws them.
    if (SkinManager) SetExtendedBorders(SkinManager->ExtendedBorders());
    // Only the pair (-1, -1) means no place was asked for, so (-1, 40) still moves the dialog.
    if (PlaceAt.X != -1 || PlaceAt.Y != -1)
        platform::SetWindowPos(WindowHandle, nullptr, PlaceAt.X, PlaceAt.Y, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
}

// The small icon is asked for first and the big one only if there is none; with neither,
// DialogIcon stays null. WM_GETICON lends the handle, so it must not be destroyed here.
void TxDialogWnd::LoadTitleIcon() {
    DialogIcon = reinterpret_cast<platform::HICON>(
        platform::SendMessage(WindowHandle, platform::WM_GETICON, platform::ICON_SMALL, 0));
    if (!DialogIcon)
        DialogIcon = reinterpret_cast<platform::HICON>(
            platform::SendMessage(WindowHandle, platform::WM_GETICON, platform::ICON_BIG, 0));
}

void TxDialogWnd::InvalidateRightCorners(const TRect& client) {
    if (!SkinManager) return;
    const TSkinContent& skin = SkinManager->Skin();
    if (!skin.SectionIndexValid(SkinData->SectionIndex)) return;
    // Losing size on one side is enough: going from 400 x 300 to 420 x 280 counts as shrinking.
    const bool shrank = client.Width() < PrevClientRect.Width() || client.Height() < PrevClientRect.Height();
    if (!shrank && PrevClientRect.Width() != 0) return;
    // The right-hand corner pictures sat at the old client corner.
    const bool erase = !SkinData->NeedsParentState();
    for (const char* key : {"IMGTOPRIGHT", "IMGBTMRIGHT"}) {
        const int index = skin.FindMaskIndex(SkinData->SectionIndex, SkinData->SkinSection(), key);
        if (!skin.MaskIndexValid(index)) continue;
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(index)];
        const platform::RECT r{PrevClientRect.Right - MaskFrameWidth(mask), PrevClientRect.Bottom - MaskFrameHeight(mask),
                               PrevClientRect.Right, PrevClientRect.Bottom};
        platform::InvalidateRect(WindowHandle, &r, erase);
    }
}

void TxDialogWnd::HandleSize(TMessage& message) {
    // Without a border window the dialog draws its own frame, so the old procedure runs and then
    // the whole window, frame included, is redrawn at once.
    if (!ShadowBorder) {
        SkinData->BgDirty = true;
        RegionDirty = true;
        CallPrev(message);
        platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW |
                                   platform::RDW_FRAME);
        return;
    }
    // The dialog hears its size once: the old procedure runs here, not again on the way out.
    if (SkinData->DeferPaint) {
        CallPrev(message);
        return;
    }
    platform::RECT c{};
    platform::GetClientRect(WindowHandle, &c);
    const TRect client(0, 0, c.right, c.bottom);
    InvalidateRightCorners(client);
    // Following the size reshapes the window, which may bring a WM_SIZE of its own.
    const TRect previous = PrevClientRect;
    // If the old procedure resizes the dialog again, the nested WM_SIZE meets the DeferPaint test
    // above and is only passed on.
    SkinData->DeferPaint = true;
    CallPrev(message);
    SkinData->DeferPaint = false;
    // During an animation the image is not rebuilt, but the client size is still recorded for the
    // next comparison.
    if (!AnimationRunning) FollowSize(client, previous);
    PrevClientRect = client;
}

void TxDialogWnd::FollowSize(const TRect& client, const TRect& previous) {
    ReadDialogGeometry();
    const TBitmap* cache = SkinData->CacheBitmap.get();
    const TRect shadow = ShadowSize();
    // A dialog 400 wide with a border delta of 3 and shadow margins of 10 on both sides needs an
    // image 400 + 6 + 20 = 426 wide. The height takes the title delta once at the top and the
    // border delta once at the bottom.
    const int imageWidth = DialogWidth + 2 * ExtBorderDelta(ShadowBorder.get()) + shadow.Left + shadow.Right;
    const int imageHeight =
        DialogHeight + ExtTitleDelta(ShadowBorder.get()) + ExtBorderDelta(ShadowBorder.get()) + shadow.Top + shadow.Bottom;
    // A hidden dialog only has its cache marked dirty; there is nothing on screen to bring up to
    // date.
    if (!platform::IsWindowVisible(WindowHandle)) {
        SkinData->BgDirty = true;
        return;
    }
    // An image that already fits ends the work here, so a repeated WM_SIZE of the same size costs
    // no repaint.
    if (cache && cache->Width() == imageWidth && cache->Height() == imageHeight) return;
    RegionDirty = true;
    SkinData->BgDirty = true;
    // Worked out before UpdateBorderWindow below, because `cache` still has the old size here and
    // may be repainted or replaced there.
    const bool shrunk = cache && SkinData->NeedsParentState() &&
                        (imageWidth < cache->Width() || imageHeight < cache->Height());
    const auto style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    const bool barShown = style & (platform::WS_HSCROLL | platform::WS_VSCROLL);
    {
        if (!barShown) StateFlags |= kDialogLiveSizing;
        ScopeExit sized([this] { StateFlags &= ~kDialogLiveSizing; });
        ShadowBorder->UpdateBorderWindow(true, kDialogOpaque);
    }
    platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
    // A gradient across the changed side moves under every child.
    const bool heightChanged = client.Height() != previous.Height();
    const bool widthChanged = client.Width() != previous.Width();
    if (BackgroundFollowsSizeChange(SkinData->BackKind, widthChanged, heightChanged)) {
        TMessage changed{SkinCommandMsg, MakeSkinWParam(ScBackgroundChanged, 1), 0, 0};
        BroadcastToChildWindows(WindowHandle, changed);
    }
    if (barShown) {
        platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_NOERASE | platform::RDW_UPDATENOW |
                                   platform::RDW_NOFRAME);
    } else {
        platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW |
                                   platform::RDW_NOFRAME);
        // The border window stays right behind the dialog.
        if (const platform::HWND layered = ShadowBorder->LayeredWindow())
            platform::SetWindowPos(layered, WindowHandle, 0, 0, 0, 0,
                                   platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOREDRAW |
                                       platform::SWP_NOACTIVATE | platform::SWP_NOOWNERZORDER |
                                       platform::SWP_NOSENDCHANGING);
    }
    if (shrunk && !DialogCompositionOn()) platform::InvalidateRect(WindowHandle, nullptr, false);
}

// Region

void TxDialogWnd::UpdateRegionParts() {
    // Cleared before the manager is checked, so without one the list is empty and UpdateRegion
    // makes a plain rectangle.
    CutOuts.clear();
    if (!SkinManager) return;
    const TSkinContent& skin = SkinManager->Skin();
    if (skin.MaskIndexValid(SkinData->BorderMaskIndex)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(SkinData->BorderMaskIndex)];
        AddCornerRegionRects(CutOuts, DialogWidth, mask, false, 0);
        // The bottom corners are placed from the lower edge: at height 300 with a bottom width of
        // 8 they start at y = 292.
        AddCornerRegionRects(CutOuts, DialogWidth, mask, true,
                             DialogHeight - skin.MaskBottomWidth(SkinData->BorderMaskIndex));
    }
    // The title's mask adds its top corners to those of the border mask; either mask may be
    // missing without affecting the other.
    const int titleMask = SkinManager->FindMaskIndex(TitleSectionIndex, TitleSectionName, "BORDERSMASK");
    if (skin.MaskIndexValid(titleMask))
        AddCornerRegionRects(CutOuts, DialogWidth, skin.Masks[static_cast<std::size_t>(titleMask)], false, 0);
}

void TxDialogWnd::UpdateRegion(bool redraw) {
    // A borderless dialog keeps the shape it has unless it is minimized, when the system gives it
    // a title.
    if (BorderKind == TxDialogBorder::dbsNone && !Minimized()) return;
    if (ShapesItself(WindowHandle)) return;
    if (ShadowBorder) {
        // The border window shows the frame and title: the window keeps its client area.
        const int frame = FrameWidth(false), top = CaptionHeight(false) + frame;
        SettingRegion = true;
        ScopeExit done([] { SettingRegion = false; });
        // With a frame of 8 and a caption of 23, a 400 x 300 dialog keeps the area from (8, 31) to
        // (392, 292). The system's own sizes are used, not the skin's, because this is the real
        // window's frame that gets cut away.
        platform::SetWindowRgn(WindowHandle, platform::CreateRectRgn(frame, top, DialogWidth - frame, DialogHeight - frame),
                               redraw);
        return;
    }
    platform::HRGN region = platform::CreateRectRgn(0, 0, DialogWidth, DialogHeight);
    for (const TRect& cut : CutOuts) {
        platform::HRGN piece = platform::CreateRectRgn(cut.Left, cut.Top, cut.Right, cut.Bottom);
        platform::CombineRgn(region, region, piece, platform::RGN_DIFF);
        // Each piece is freed here because CombineRgn only reads it. The finished region is not
        // freed: after a successful SetWindowRgn it belongs to the system.
        platform::DeleteObject(piece);
    }
    SettingRegion = true;
    ScopeExit done([] { SettingRegion = false; });
    platform::SetWindowRgn(WindowHandle, region, redraw);
}

void TxDialogWnd::RepaintAll() {
    SkinData->BgDirty = true;
    platform::InvalidateRect(WindowHandle, nullptr, false);
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_FRAME);
    if (ShadowBorder && platform::IsWindowVisible(WindowHandle)) ShadowBorder->UpdateBorderWindow(true, kDialogOpaque);
}

// The window procedure

void TxDialogWnd::PassOn(TMessage& message) {
    // The base procedure runs first, so for a move or size command the lines below run only after
    // the system's modal loop has ended.
    TxScrollWnd::WndProc(message);
    if (message.Msg == platform::WM_SIZING) RefreshBorderWindow();
    if (message.Msg == platform::WM_SYSCOMMAND) {
        // The system uses the low four bits of the command itself: a maximize may come as 0xF032
        // and must be compared as 0xF030.
        const platform::WPARAM command = message.WParam & 0xFFF0;
        // Compared unmasked, since the low bits tell a drag by the title, 0xF012, from the menu's
        // Move, 0xF010.
        if (message.WParam == (platform::SC_MOVE | platform::HTCAPTION)) {
            platform::UpdateWindow(WindowHandle);
            if (ShadowBorder && platform::IsWindowVisible(WindowHandle)) ShadowBorder->UpdateBorderWindow(false, kDialogOpaque);
        }
        if ((command == platform::SC_MAXIMIZE || command == platform::SC_RESTORE) && HasMaxButton()) {
            // The maximize button is named as hot first, so that SetHotButton(0) has a change to
            // make after the window has changed size.
            HotButton = platform::HTMAXBUTTON;
            SetHotButton(0);
        }
    }
}

void TxDialogWnd::SendCommand(platform::WPARAM command) {
    platform::SendMessage(WindowHandle, platform::WM_SYSCOMMAND, command, 0);
}

void TxDialogWnd::WndProc(TMessage& message) {
    // Destruction comes before every other test, so it is handled even when the wrapper is
    // unhooked or has no skin.
    if (message.Msg == platform::WM_DESTROY || message.Msg == platform::WM_NCDESTROY) {
        FreeButtonAnimations();
        HandleDestroy(message);
        return;
    }
    // Also ahead of the skin test, so retired border windows are freed even if the skin has gone
    // since the message was posted.
    if (message.Msg == DialogBorderReleaseMessage()) {
        RetiredBorders.clear();
        return;
    }
    // From here on a skin is certain; without one, or while the destructor lets go of the dialog,
    // messages only pass through.
    if (Unhooked || Releasing || !SkinData || !SkinData->HasSkin()) {
        PassOn(message);
        return;
    }
    const bool visible = platform::IsWindowVisible(WindowHandle);
    if (message.Msg == SkinCommandMsg) {
        if (!HandleSkinCommand(message)) PassOn(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_SIZE: HandleSize(message); return;
        case platform::WM_ENABLE:
        case platform::WM_SETTEXT:
            if (!visible) break;
            // The old procedure must store the new text before GetWndText reads it back.
            CallPrev(message);
            if (message.Msg == platform::WM_SETTEXT) Caption = GetWndText(WindowHandle);
            SkinData->BgDirty = true;
            // With a border window the title is shown there, so that window is updated; otherwise
            // the dialog's own frame is repainted.
            if (message.Msg == platform::WM_SETTEXT && ShadowBorder) ShadowBorder->UpdateBorderWindow(false, kDialogOpaque);
            else platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            return;
        // The old procedure paints: our dialogs draw their captions (graphic
        // controls) in their paint, over the background erased here.
        case platform::WM_ERASEBKGND: EraseBackground(message); return;
        case platform::WM_SETFOCUS:
            CallPrev(message);
            platform::RedrawWindow(platform::GetActiveWindow(), nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                       platform::RDW_UPDATENOW | platform::RDW_FRAME);
            // A form being shown has the focus before its controls show: that
            // repaint wrapped none of the edits and lists, which only a shown
            // one is. They are wrapped once the show is over.
            platform::PostMessage(WindowHandle, kChildrenMayChange, 0, 0);
            return;
        case platform::WM_PAINT:
            PassOn(message);
            if (BorderCoverPending) FinishBorderCover();
            return;
        case platform::WM_SHOWWINDOW:
            CallPrev(message);
            if (!message.WParam) return;
            Start();
            AnimateShow();
            return;
        case platform::WM_DRAWITEM:
            // A static its owner draws shows its text over the skin, not on a box.
            if (const auto* item = reinterpret_cast<const platform::DRAWITEMSTRUCT*>(message.LParam);
                item && item->CtlType == platform::ODT_STATIC)
                platform::SetBkMode(item->hDC, platform::TRANSPARENT);
            // The message goes on to PassOn, so the owner draws after the mode has been set on the
            // same device context.
            break;
        case platform::WM_WINDOWPOSCHANGED: {
            const auto* position = reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
            // A missing position structure is treated as a move, not as a hide.
            if (!position || !(position->flags & platform::SWP_HIDEWINDOW)) {
                CallPrev(message);
                RefreshBorderWindow();
                return;
            }
            RegionDirty = true;
            FreeButtonAnimations();
            CallPrev(message);
            // The hide animation runs before the border window is dropped, since it may show its
            // picture there.
            AnimateHide();
            SetExtendedBorders(false);
            return;
        }
        case platform::WM_NCPAINT:
            if (!visible) break;
            // Size and caption are read afresh before painting, because PaintNonClient works from
            // the stored values.
            ReadDialogGeometry();
            Caption = GetWndText(WindowHandle);
            if (ShadowBorder && !AnimationRunning) {
                const platform::HWND layered = ShadowBorder->LayeredWindow();
                if (!layered || !platform::IsWindowVisible(layered)) ShadowBorder->UpdateBorderWindow(false, kDialogOpaque);
            }
            PaintNonClient();
            message.Result = 1;
            return;
        case platform::WM_NCACTIVATE:
            if (!visible) break;
            // The dialog's own handling paints the system's caption: none of it reaches the screen.
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, platform::FALSE, 0);
            CallPrev(message);
            DialogActive = (message.WParam & 0xFFFF) != 0;
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, platform::TRUE, 0);
            // Turning redraw back on repaints nothing by itself, so everything is repainted in the
            // new active state here.
            RepaintAll();
            return;
        case platform::WM_NCHITTEST: {
            // The halves are signed: on a monitor left of the primary one, 0xFFF6 means x = -10,
            // not 65526.
            const platform::POINT at{static_cast<std::int16_t>(message.LParam & 0xFFFF),
                                     static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF)};
            message.Result = HitTest(at, 0);
            // For these two answers the old procedure decides, and its result replaces ours; the
            // pointer is on no title button, so the hot one is released.
            if (message.Result == platform::HTNOWHERE || message.Result == platform::HTCAPTION) {
                CallPrev(message);
                SetHotButton(0);
            }
            return;
        }
        case platform::WM_NCLBUTTONDOWN:
            if (NCLButtonDown(message)) return;
            break;
        // A release over the client area, or while the mouse is captured, arrives as WM_LBUTTONUP,
        // so both messages end a press.
        case platform::WM_NCLBUTTONUP:
        case platform::WM_LBUTTONUP:
            if (ButtonUp(message)) return;
            break;
        case platform::WM_NCLBUTTONDBLCLK: NCLButtonDblClk(message); return;
        case platform::WM_NCRBUTTONDOWN:
            if (NCRButtonDown(message)) return;
            break;
        case platform::WM_NCRBUTTONUP: NCRButtonUp(message); return;
        case platform::WM_MOUSELEAVE:
        case platform::WM_NCMOUSELEAVE: SetHotButton(0); break;
        case platform::WM_GETDLGCODE: return;
        case platform::WM_COMMAND:
            // The whole WParam is compared, so only a notification code of 0, such as a button
            // click, matches. When the picture is kept, the command skips PassOn and goes to the
            // old procedure alone.
            if ((message.WParam == IDCANCEL || message.WParam == IDYES) && KeepClosingPicture()) {
                CallPrev(message);
                return;
            }
            break;
        case CM_VISIBLECHANGED:
            if (!message.WParam) FreeButtonAnimations();
            break;
        case platform::WM_CTLCOLORDLG:
            // The answer to this message is the brush the system fills the dialog's background
            // with.
            message.Result = reinterpret_cast<platform::LRESULT>(DialogBrushOf(GlobalBackColor(SkinManager->Skin())));
            return;
        case platform::WM_MOUSEMOVE:
            if (platform::IsWindowEnabled(WindowHandle)) SkinManager->SetHotWindow(nullptr);
            break;
        case kChildrenMayChange:
            PassOn(message);
            WrapChildren(WindowHandle);
            return;
        case kChildrenChanged:
            CallPrev(message);
            WrapChildren(WindowHandle);
            platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_UPDATENOW | platform::RDW_FRAME);
            return;
        default: break;
    }
    // Every case that breaks out of the switch ends here, so the scrolling wrapper and the old
    // procedure still get the message.
    PassOn(message);
}
