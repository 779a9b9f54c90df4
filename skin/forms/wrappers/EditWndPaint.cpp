// The edit wrapper's painting: the frame strips and bars in the non-client
// area from the cache, the client left to the control on the skin's
// colours, and the print of both.

#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

// Writes into the cache, so the cache must be painted first and copied to the screen afterwards.
// Dialog windows, a missing border mask and a missing cache leave it unchanged.
void FillCornersFromParent(TSkCommonData& skinData, int state, const TxMainWnd& wrapper) {
    TSkinManager* manager = skinData.SkinManager();
    if (!manager || wrapper.InDialog || !manager->Skin().MaskIndexValid(skinData.BorderMaskIndex) ||
        !skinData.CacheBitmap)
        return;
    const TBitmap& cache = *skinData.CacheBitmap;
    if (cache.Width() <= 1 || cache.Height() <= 1) return;
    // The window's own parent answers, whether or not a control owns the
    // window; a top-level window (a popup menu) has none, only an owner.
    TSkParentBgInfo background;
    const bool child = platform::GetWindowLongPtr(wrapper.WindowHandle, platform::GWL_STYLE) & platform::WS_CHILD;
    const platform::HWND parent = child ? platform::GetParent(wrapper.WindowHandle) : nullptr;
    if (!parent || !QueryWindowBackground(background, parent, false)) return;
    // The bitmap's offset is for the parent's client origin, so the window's place in the parent
    // is added. With the window at screen 310, 220 and the parent's client at 300, 200, the offset
    // grows by 10 and 20.
    if (background.Kind == bgBitmap) {
        platform::RECT box{};
        platform::GetWindowRect(wrapper.WindowHandle, &box);
        platform::POINT at{box.left, box.top};
        platform::ScreenToClient(parent, &at);
        background.OffsetX += at.x;
        background.OffsetY += at.y;
    } else {
        background.Color = ColorToRGB(static_cast<TColor>(background.Color));
    }
    PaintMaskCorners(skinData, manager->Skin(), manager->Skin().Masks[static_cast<std::size_t>(skinData.BorderMaskIndex)],
                     state, kAllCornerSet, background, {cache.Width(), cache.Height()});
}

// A null DC means an ordinary WM_PAINT, whose region is not known from the message, so painting
// goes ahead. The print target is exempt from the clip test.
bool TxEditWnd::NothingToPaint(platform::HDC dc) const {
    if (!dc || dc == SkinData->PrintTarget) return false;
    platform::RECT box{};
    return platform::GetClipBox(dc, &box) == platform::NULLREGION;
}

const TRect& TxEditWnd::MeasuredClientRect() {
    // Measured on first use and kept until WM_SIZE sets Top back to -1.
    if (ClientRectInWnd.Top == -1) ClientRectInWnd = GetClientRectInWindow(WindowHandle);
    return ClientRectInWnd;
}

void TxEditWnd::CopyFrame(platform::HDC dc) {
    if (!SkinData->CacheBitmap) return;
    const TRect& client = MeasuredClientRect();
    TBitmap& cache = *SkinData->CacheBitmap;
    // The client's top offset is the one border measure handed on: a client starting at row 2
    // passes 2.
    CopyBorderStrips(dc, {0, 0}, client.Top, cache.Canvas()->Handle(), {0, 0}, cache.Width(), cache.Height());
}

// Tries the ways to paint in order: nothing for an empty clip, the cache for a disabled one-line
// edit, an empty paint while deferred or animated, and otherwise the control's own painting.
void TxEditWnd::PaintClient(TMessage& message) {
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (NothingToPaint(dc)) return;
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (ShownFromCache()) {
        PaintDisabledSingleLine();
        return;
    }
    if (SkinData->DeferPaint || (AnimationRunning && !SkinData->PrintTarget)) {
        // The update region has to be cleared even though nothing is drawn; otherwise the system
        // would keep sending WM_PAINT.
        platform::PAINTSTRUCT paint{};
        platform::BeginPaint(WindowHandle, &paint);
        platform::EndPaint(WindowHandle, &paint);
        return;
    }
    // A client DC of a print has the client's origin: the bars go only to the window's own DC.
    if (!dc) PaintScrollBars(nullptr);
    // The control paints its client with its own colour and font, so the skin's must be in place
    // before the base call.
    if (!ParamsApplied) ApplySkinParams();
    TxBaseWnd::WndProc(message);
}

void TxEditWnd::EraseClient(TMessage& message) {
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (NothingToPaint(dc)) return;
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    if (!ParamsApplied) ApplySkinParams();
    // Result 1 tells the system the background is done. The cache or the running animation
    // supplies the picture, and an erase in between would flicker.
    if (ShownFromCache() || (AnimationRunning && dc != SkinData->PrintTarget)) {
        message.Result = 1;
        return;
    }
    TxBaseWnd::WndProc(message);
}

bool TxEditWnd::ShownFromCache() const { return SingleLine && !platform::IsWindowEnabled(WindowHandle); }

void TxEditWnd::PaintDisabledSingleLine() {
    platform::PAINTSTRUCT paint{};
    // Validates the client area, but its DC is not drawn to: the cache holds the frame as well, so
    // it is copied from 0, 0 through a DC for the whole window.
    platform::BeginPaint(WindowHandle, &paint);
    if (SkinData->BgDirty) {
        if (!ParamsApplied) ApplySkinParams();
        PaintWindowCache(*SkinData, WindowHandle, InDialog);
    }
    if (SkinData->CacheBitmap) {
        TControlWindowDC dc(WindowHandle);
        const int saved = platform::SaveDC(dc.Handle());
        TBitmap& cache = *SkinData->CacheBitmap;
        platform::BitBlt(dc.Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
        platform::RestoreDC(dc.Handle(), saved);
    }
    platform::EndPaint(WindowHandle, &paint);
}

void TxEditWnd::PaintFrame(TMessage& message) {
    if (AnimationRunning) return;
    ReadGeometry();
    // Worked out anew for each frame paint, so a deferral that has ended since the last message no
    // longer holds the frame back.
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    TControlWindowDC dc(WindowHandle);
    platform::RECT box{};
    if (dc.Handle() != SkinData->PrintTarget && platform::GetClipBox(dc.Handle(), &box) == platform::NULLREGION) return;
    // A clean cache is reused, so a plain frame repaint costs just the copy. When it is dirty, the
    // colours go in first because the cache is painted with them.
    if (SkinData->BgDirty) {
        if (!ParamsApplied) ApplySkinParams();
        PaintWindowCache(*SkinData, WindowHandle, InDialog);
    }
    message.Result = PaintScrollBars(dc.Handle());
    CopyFrame(dc.Handle());
}

void TxEditWnd::Print(TMessage& message) {
    // The control prints its own frame and client first; the skinned frame
    // and bars then go over its frame.
    CallPrev(message);
    // When the caller did not ask for the non-client part, the control's own print stands and no
    // skinned frame is added.
    if (message.Result == 2 || !(message.LParam & platform::PRF_NONCLIENT)) return;
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (!dc) return;
    ReadGeometry();
    // A print cannot wait for a later paint, so deferral is lifted and the cache marked dirty
    // before it is rebuilt for this print.
    SkinData->DeferPaint = false;
    SkinData->BgDirty = true;
    if (!ParamsApplied) ApplySkinParams();
    PaintWindowCache(*SkinData, WindowHandle, InDialog);
    // The corners are filled in the cache, so this has to come before CopyFrame copies the strips.
    if (!InDialog) FillCornersFromParent(*SkinData, 0, *this);
    // The DC belongs to whoever asked for the print, and its state is put back once the frame and
    // bars are drawn.
    const int saved = platform::SaveDC(dc);
    CopyFrame(dc);
    message.Result = PaintScrollBars(dc);
    platform::RestoreDC(dc, saved);
}
