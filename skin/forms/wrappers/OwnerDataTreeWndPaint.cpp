// The data tree wrapper's frame: the skinned border strips and bars round
// the header the tree paints itself in its non-client area, on screen, in
// a print and while its scroll bar's slider is dragged.

#include "skin/forms/wrappers/OwnerDataTreeWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/utils/SkinProperties.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"

int TxOwnerDataTreeWnd::VisibleHeaderHeight() const {
    TControl* tree = OwnerControl();
    TObject* header = tree ? GetObjectProperty(*tree, "Header") : nullptr;
    // A header that is hidden or publishes no height counts as 0, so PrintTree then shifts the
    // rows by the border alone.
    if (!header || !HasProperty(*header, "Height") || !SetPropertyHas(*header, "Options", "hoVisible")) return 0;
    return static_cast<int>(GetOrdinalProperty(*header, "Height"));
}

void TxOwnerDataTreeWnd::CopyTreeFrame(platform::HDC dc) {
    if (!SkinData->CacheBitmap) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    CopyBorderStrips(dc, {0, 0}, LeftEdge, cache.Canvas()->Handle(), {0, 0}, cache.Width(), cache.Height());
}

void TxOwnerDataTreeWnd::PaintTreeFrame(TMessage& message) {
    // Set early so that the deferred exit below also returns a defined answer.
    message.Result = 0;
    ReadGeometry();
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    if (SkinData->BgDirty) {
        // The skin's colours and header handlers must be in place before the first cache is built.
        if (!ParamsApplied) ApplySkinParams();
        PaintWindowCache(*SkinData, WindowHandle, InDialog);
    }
    FillCornersFromParent(*SkinData, 0, *this);
    TControlWindowDC dc(WindowHandle);
    // The order matters: border strips first, then the tree's header, then the scroll bars on top.
    CopyTreeFrame(dc.Handle());
    // No print flags: the tree paints only what lies in its non-client area, the header.
    platform::LPARAM none = 0;
    CallPrevWndProc(platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc.Handle()), none);
    message.Result = PaintScrollBars(dc.Handle());
}

void TxOwnerDataTreeWnd::PrintTree(TMessage& message) {
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (!dc) {
        CallPrev(message);
        return;
    }
    // A print has to deliver its picture within this message, so it cannot be put off as a frame
    // paint can.
    SkinData->DeferPaint = false;
    if (SkinData->BgDirty) {
        if (!ParamsApplied) ApplySkinParams();
        PaintWindowCache(*SkinData, WindowHandle, false);
    }
    const int saved = platform::SaveDC(dc);
    // The rows are drawn from the client origin, so the origin moves past border and header: an
    // edge of 2 and a header of 20 give (2, 22). It is put back before the next call, which gets
    // the whole window's context.
    platform::OffsetViewportOrgEx(dc, LeftEdge, LeftEdge + VisibleHeaderHeight(), nullptr);
    platform::LPARAM none = 0;
    CallPrevWndProc(platform::WM_PRINTCLIENT, message.WParam, none);
    platform::RestoreDC(dc, saved);
    CallPrev(message);
    FillCornersFromParent(*SkinData, 0, *this);
    // The border follows the tree's own print so that it covers any frame drawn there.
    CopyTreeFrame(dc);
    message.Result = PaintScrollBars(dc);
}

void TxOwnerDataTreeWnd::TrackTreeScroll(TMessage& message) {
    // Only a drag in progress needs the position written; other scroll codes pass straight to the
    // handling below.
    if (platform::LOWORD(message.WParam) == platform::SB_THUMBTRACK) {
        if (TxScrollBar* bar = BarByKind(message.Msg == platform::WM_HSCROLL ? kHorzBar : kVertBar)) {
            bar->Info.cbSize = sizeof(platform::SCROLLINFO);
            bar->Info.fMask = platform::SIF_ALL;
            // The dragged place is stored as the real position before the tree handles the
            // message. The bar is not redrawn here, as the redraw at the end shows it.
            bar->Info.nPos = bar->Info.nTrackPos;
            platform::SetScrollInfo(WindowHandle, bar->Kind == kHorzBar ? platform::SB_HORZ : platform::SB_VERT,
                                    &bar->Info, platform::FALSE);
        }
    }
    // Turning redrawing back on shows the window: a hidden tree only scrolls.
    if (!platform::IsWindowVisible(WindowHandle)) {
        TxEditWnd::WndProc(message);
        return;
    }
    // With redrawing off, the steps of the scroll stay unseen until rows, header and bars are
    // shown together.
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
    TxEditWnd::WndProc(message);
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
    // Handling the scroll may have detached the wrapper. The check comes after redrawing is turned
    // on again, so the window is not left frozen in that case.
    if (Unhooked) return;
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ERASE |
                               platform::RDW_INVALIDATE);
}
