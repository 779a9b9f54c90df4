/*
 * Wraps the MDI client window and paints its background, edge and scroll bars, either from the
 * form's cached image or in the form's plain colour. WndProc tries skin commands first, then,
 * while FormSkinData is set, HandleMdiMessage; a false answer there passes the message to the base
 * class. Background and edge both rely on ClientRectInForm to find this window's place in the
 * form's image, so that the copied pixels line up. While the active document is maximized it
 * covers the client, and the painting here is mostly skipped.
 */
#include "skin/forms/mdi/MDIWnd.h"

#include "skin/forms/hook/FormHook.h"
#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/scrollbars/ScrollTrackState.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// The client edge the client window's WS_EX_CLIENTEDGE stands for.
constexpr int kMdiClientEdge = 2;

bool MdiClientHasEdge(platform::HWND window) {
    return (platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE) & platform::WS_EX_CLIENTEDGE) != 0;
}

}  // namespace

// Neither object is owned here, so the pointers are cleared and nothing is deleted.
TxMDIWnd::~TxMDIWnd() {
    FormSkinData = nullptr;
    FormProvider = nullptr;
}

bool TxMDIWnd::MdiPaintingEnabled() const { return FormSkinData && FormSkinData->HasSkin(); }

bool TxMDIWnd::ActiveChildMaximized() const {
    platform::BOOL maximized = platform::FALSE;
    // The flag comes back through the last parameter, not the result. It starts as FALSE, so a
    // client that does not fill it counts as having no maximized document.
    platform::SendMessage(WindowHandle, platform::WM_MDIGETACTIVE, 0, reinterpret_cast<platform::LPARAM>(&maximized));
    return maximized != platform::FALSE;
}

// Chooses between copying the form's image and filling with its colour. FormSkinData must not be
// null: PaintFrame tests it, and the callers of PaintBackground do so through MdiPaintingEnabled.
bool TxMDIWnd::CopiesFormImage() const {
    const TSkinManager* manager = FormSkinData->SkinManager();
    return FormSkinData->NeedsParentState() || (manager && manager->FindSectionIndex(kMdiAreaSection) >= 0);
}

// Turns screen positions into positions in the form's image. A client at 110, 150 in a form at
// 100, 100 starts at 10, 50; a shadow 12 wide on the left, with a delta of 0, moves the 10 to 22.
// Without a form window the form's corner stays 0, 0 and the result is in screen coordinates.
TRect TxMDIWnd::ClientRectInForm() const {
    platform::RECT client{}, form{};
    platform::GetWindowRect(WindowHandle, &client);
    if (ParentForm && ParentForm->HandleAllocated()) platform::GetWindowRect(ParentForm->Handle(), &form);
    TRect r(client.left - form.left, client.top - form.top, client.right - form.left, client.bottom - form.top);
    // With extended borders the form image has the shadow around it.
    if (FormProvider && FormProvider->BorderWindow()) {
        const TRect shadow = FormProvider->ShadowSize();
        const int dx = shadow.Left + ExtBorderDelta(FormProvider->BorderWindow());
        const int dy = shadow.Top + ExtTitleDelta(FormProvider->BorderWindow());
        r = TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
    }
    return r;
}

void TxMDIWnd::PaintBackground(platform::HDC dc, bool printing) {
    if (!FormProvider || FormProvider->InAnimation()) return;
    platform::RECT area{};
    platform::GetClientRect(WindowHandle, &area);
    const TRect source = ClientRectInForm();
    if (!CopiesFormImage()) {
        platform::HBRUSH brush = platform::CreateSolidBrush(FormProvider->FormColor());
        platform::FillRect(dc, &area, brush);
        platform::DeleteObject(brush);
        return;
    }
    // The copy below needs a current image, so a missing or stale one is painted first. If there
    // is still none, nothing is drawn.
    if (!FormSkinData->CacheBitmap || FormSkinData->BgDirty) FormProvider->PaintFormCache();
    if (!FormSkinData->CacheBitmap) return;
    // The client area begins inside the edge, but the source rectangle begins at the window's
    // corner. With an edge of 2, a source at 10, 50 is therefore read from 12, 52. Printing uses
    // no such offset.
    const int edge = !printing && MdiClientHasEdge(WindowHandle) ? kMdiClientEdge : 0;
    platform::BitBlt(dc, 0, 0, area.right, area.bottom, FormSkinData->CacheBitmap->Canvas()->Handle(),
                     source.Left + edge, source.Top + edge, platform::SRCCOPY);
}

void TxMDIWnd::PaintFrame(platform::HDC dc) {
    if (!FormSkinData || !FormSkinData->CacheBitmap) return;
    const TRect source = ClientRectInForm();
    if (CopiesFormImage()) {
        TBitmap& cache = *FormSkinData->CacheBitmap;
        CopyBorderStrips(dc, TPoint{0, 0}, kMdiClientEdge, cache.Canvas()->Handle(), TPoint{source.Left, source.Top},
                         source.Width(), source.Height());
        return;
    }
    // A window without the edge style gets widths of 0, so no frame is filled.
    const int edge = MdiClientHasEdge(WindowHandle) ? kMdiClientEdge : 0;
    FillDCFrame(dc, TRect(0, 0, source.Width(), source.Height()), TSkBorderWidths{edge, edge, edge, edge},
                FormProvider ? FormProvider->FormColor() : 0);
}

// True means the command is finished and WndProc goes no further. Other commands return false and
// continue through the ordinary message path.
bool TxMDIWnd::HandleMdiSkinCommand(TMessage& message) {
    if (message.Msg != SkinCommandMsg) return false;
    switch (SkinCommandOf(message.WParam)) {
        case ScPassOn:
            message.Result = ParentForm ? SendSkinCommand(ParentForm, ScPassOn, message.LParam) : 0;
            return true;
        // The request goes to the form unchanged, and its answer comes back as this window's own;
        // without a form window the answer is 0.
        case ScGetParentBackground:
            message.Result = 0;
            if (ParentForm && ParentForm->HandleAllocated())
                message.Result =
                    platform::SendMessage(ParentForm->Handle(), SkinCommandMsg, message.WParam, message.LParam);
            return true;
        case ScBeforeScroll: {
            const auto code = platform::LOWORD(static_cast<platform::DWORD>(message.LParam));
            // Gives 1 for the two thumb codes, the same ones HandleMdiMessage deals with itself
            // instead of passing to the base class.
            message.Result = code == platform::SB_THUMBPOSITION || code == platform::SB_THUMBTRACK ? 1 : 0;
            return true;
        }
        case ScAfterScroll: UpdateScrolls(true); return true;
        default: return false;
    }
}

void TxMDIWnd::AfterArrange(TMessage& message) {
    // The documents must have their new places before the frame and client are marked for repaint.
    CallPrev(message);
    if (FormProvider) {
        FormProvider->SkinData().BgDirty = true;
        FormProvider->MenuLines = -1;
    }
    // The active document's own buttons are the skin's now.
    if (ParentForm && ParentForm->FormStyle() == TFormStyle::fsMDIForm)
        if (TCustomForm* active = ParentForm->ActiveMDIChild(); active && active->HandleAllocated()) {
            const auto style = platform::GetWindowLongPtr(active->Handle(), platform::GWL_STYLE);
            platform::SetWindowLongPtr(active->Handle(), platform::GWL_STYLE,
                                       style & ~platform::LONG_PTR{platform::WS_SYSMENU});
        }
    if (FormProvider && FormProvider->MDIClientSkinner()) FormProvider->MDIClientSkinner()->RepaintProviderFrame();
    platform::InvalidateRect(WindowHandle, nullptr, platform::TRUE);
    if (ParentForm && ParentForm->ClientHandle())
        platform::RedrawWindow(ParentForm->ClientHandle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_FRAME);
    if (FormProvider && FormProvider->SystemMenuObject()) FormProvider->SystemMenuObject()->UpdateItems(false);
    message.Result = 0;
}

// Moves the documents once the thumb is released. ScrollWindow without a rectangle shifts the
// child windows too.
void TxMDIWnd::ScrollByThumb(TMessage& message) {
    const bool horizontal = message.Msg == platform::WM_HSCROLL;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(WindowHandle, horizontal ? platform::SB_HORZ : platform::SB_VERT, &info);
    // With nPos 30, nMin 0 and a last track position of 25, this gives 6 scroll units. A positive
    // distance moves the documents right or down, a negative one left or up.
    const int by = (info.nPos - info.nMin - ScrollTrackState().LastTrackPos + 1) * platform::MdiScrollUnit;
    platform::ScrollWindow(WindowHandle, horizontal ? by : 0, horizontal ? 0 : by, nullptr, nullptr);
}

void TxMDIWnd::PaintNonClient(TMessage& message) {
    if (!ActiveChildMaximized() && !AnimationRunning) {
        // A window DC starts at the window's corner and not at the client area's, which lets
        // PaintFrame draw the edge from 0, 0.
        platform::HDC dc = platform::GetWindowDC(WindowHandle);
        PaintFrame(dc);
        message.Result = PaintScrollBars(dc);
        platform::ReleaseDC(WindowHandle, dc);
    }
    message.Result = 1;
}

void TxMDIWnd::PrintClient(TMessage& message) {
    message.Result = 0;
    if ((FormProvider && FormProvider->BorderWindow()) || ActiveChildMaximized()) return;
    auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    // Saved and restored because the DC belongs to the sender, who must get it back with its
    // clipping and selected objects unchanged.
    const int saved = platform::SaveDC(dc);
    PaintBackground(dc, true);
    PaintScrollBars(dc);
    platform::RestoreDC(dc, saved);
}

// True ends the handling; false lets the base class have the message, even where a case has
// already done some work, as with the two position messages.
bool TxMDIWnd::HandleMdiMessage(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_PAINT: return AnimationRunning;
        case platform::WM_ERASEBKGND: {
            if (!MdiPaintingEnabled() || !message.WParam) return false;
            if (AnimationRunning) return true;
            // Reports the background as erased even when a maximized document leaves nothing to
            // paint, so the default erase does not run.
            message.Result = 1;
            if (!ActiveChildMaximized()) {
                auto dc = reinterpret_cast<platform::HDC>(message.WParam);
                const int saved = platform::SaveDC(dc);
                PaintBackground(dc, false);
                platform::RestoreDC(dc, saved);
            }
            return true;
        }
        case platform::WM_WINDOWPOSCHANGING:
            // Marked before the change takes effect, because the cached image no longer fits once
            // the client has moved or been resized.
            if (MDIParentProvider) MDIParentProvider->SkinData().BgDirty = true;
            return false;
        case platform::WM_WINDOWPOSCHANGED:
            if (ParentForm && ParentForm->HandleAllocated())
                platform::RedrawWindow(ParentForm->Handle(), nullptr, nullptr,
                                       platform::RDW_FRAME | platform::RDW_INVALIDATE);
            return false;
        case platform::WM_STYLECHANGED: CallPrev(message); return true;
        case platform::WM_NCPAINT:
            if (!MdiPaintingEnabled()) return false;
            PaintNonClient(message);
            return true;
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL:
            switch (platform::LOWORD(static_cast<platform::DWORD>(message.WParam))) {
                // Swallowed, so the documents stay still during the drag and move only at
                // SB_THUMBPOSITION.
                case platform::SB_THUMBTRACK: return true;
                case platform::SB_THUMBPOSITION: ScrollByThumb(message); return true;
                default: return false;
            }
        case platform::WM_MDICREATE:
            CallPrev(message);
            // The result is the new document's window, known only after the previous procedure has
            // run; 0 means that creation failed.
            if (message.Result) TryHookWindow(reinterpret_cast<platform::HWND>(message.Result));
            return true;
        case platform::WM_MDITILE:
        case platform::WM_MDICASCADE: AfterArrange(message); return true;
        case platform::WM_MDISETMENU:
            // The menu is exchanged first; the parent's image and menu line are stale only from
            // then on.
            CallPrev(message);
            if (MDIParentProvider) {
                MDIParentProvider->SkinData().BgDirty = true;
                MDIParentProvider->MenuLineDirty = true;
                MDIParentProvider->MenuLines = -1;
            }
            return true;
        case platform::WM_PRINT:
            if (!MdiPaintingEnabled() || !message.WParam) return false;
            PrintClient(message);
            return true;
        default: return false;
    }
}

// Windows shows and hides an MDI client's bars through these style bits, so the skinned bars copy
// them. A bar that does not exist is skipped.
void TxMDIWnd::FollowStyleBars() {
    const auto style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    if (VertBar) VertBar->BarVisible = (style & platform::WS_VSCROLL) ? 1 : 0;
    if (HorzBar) HorzBar->BarVisible = (style & platform::WS_HSCROLL) ? 1 : 0;
    UpdateScrolls(true);
}

void TxMDIWnd::WndProc(TMessage& message) {
    if (HandleMdiSkinCommand(message)) return;
    // Kept aside because the handlers receive the message by reference and may alter it before the
    // tests below.
    const platform::UINT msg = message.Msg;
    if (!FormSkinData || !HandleMdiMessage(message)) TxBaseWnd::WndProc(message);
    // Handling may have unhooked the wrapper, and the work below is meant for a hooked one.
    if (Unhooked) return;
    // Done after the message has been handled, so the style bits read by FollowStyleBars already
    // reflect its effect.
    if (msg == platform::WM_MDICALCSCROLL || msg == platform::WM_PARENTNOTIFY) FollowStyleBars();
    else if (msg == platform::WM_MDIREFRESHMENU && FormProvider) RepaintFormFrame(*FormProvider);
}
