/*
 * Shows and hides a skinned dialog by animating a picture of it on a layered cover window. The
 * picture starts as a copy of the dialog's cache; for showing, the client area and child windows
 * are printed into it as well. AnimateDialogShow runs its passes inside the call, then puts the
 * dialog under the cover and lets it paint for real. AnimateDialogHide hands cover and picture to
 * the hide animation and returns. Both raise the shared AnimationRunning flag while they work.
 */
#include "skin/core/animation/DialogAnimations.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/DialogSkinState.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/ctrlutils/ControlSnapshot.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

// UPDATENOW and ERASENOW make the painting happen inside the RedrawWindow call, frame and children
// included.
constexpr platform::UINT kFullRedraw = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                       platform::RDW_UPDATENOW | platform::RDW_ERASENOW | platform::RDW_FRAME;

// A copy of the dialog's cache, the window's part of it opaque.
std::unique_ptr<TBitmap> CacheCopy(const TSkDialogSkinState& dialog) {
    // Reads the cache without a test, so callers must have checked that there is one.
    TBitmap& cache = *dialog.Cache;
    auto picture = NewBitmap32(cache.Width(), cache.Height());
    platform::BitBlt(picture->Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    SetAlphaChannel(*picture, dialog.WindowInCache(), 255, false);
    return picture;
}

}  // namespace

void SnapshotDialog(TSkDialogSkinState& dialog, TBitmap& picture, bool fromScreen) {
    const TRect client = dialog.ClientBounds();
    platform::HDC dc = picture.Canvas()->Handle();
    // The saved state undoes the origin shifts and the clipping below on either way out, so the
    // picture's canvas can be used normally afterwards.
    const int saved = platform::SaveDC(dc);
    ScopeExit restore([&] { platform::RestoreDC(dc, saved); });
    if (fromScreen) {
        platform::HDC shown = platform::GetDC(dialog.Window());
        platform::BitBlt(dc, client.Left, client.Top, client.Width(), client.Height(), shown, 0, 0, platform::SRCCOPY);
        platform::ReleaseDC(dialog.Window(), shown);
        return;
    }
    // The dialog's own client (its background and what it paints itself), then its children.
    const TPoint window = dialog.WindowOffsetInCache();
    // WM_PRINT counts from the window's corner, the children from the client's, so the origin
    // moves in two steps. With the window at 10 and the client at 18 in the cache, it moves by 10
    // here and by 8 more before the children are printed.
    platform::OffsetViewportOrgEx(dc, window.X, window.Y, nullptr);
    platform::SendMessage(dialog.Window(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc),
                          platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
    platform::OffsetViewportOrgEx(dc, client.Left - window.X, client.Top - window.Y, nullptr);
    // Keeps children that reach past the client area from painting over the borders.
    platform::IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    PrintChildWindows(dialog.Window(), dc);
}

void AnimateDialogShow(TSkDialogSkinState& dialog, int time, std::uint8_t target, TxAnimType mode) {
    const platform::HWND window = dialog.Window();
    if (!dialog.Cache || !platform::IsWindow(window)) return;
    AnimationRunning = true;
    // Covers every way out; the flag is also cleared by hand further down, before the dialog
    // repaints.
    ScopeExit running([] { AnimationRunning = false; });
    std::unique_ptr<TBitmap> picture = CacheCopy(dialog);
    SnapshotDialog(dialog, *picture, false);
    // Needed again after the snapshot, because GDI drawing can leave alpha 0 in the pixels it
    // touches.
    SetAlphaChannel(*picture, dialog.WindowInCache(), 255, false);
    const int steps = AnimationSteps(time);
    const bool topmost = IsTopmost(window);
    const TRect bounds = dialog.CacheBounds();
    std::unique_ptr<TForm> ownCover;
    TForm* cover = dialog.BorderCover();
    if (!cover) {
        ownCover = MakeCoverForm(bounds, topmost, window);
        cover = ownCover.get();
    }
    // The picture is set before the cover is shown, so no empty window appears. A time of 120
    // gives 10 steps and starts at alpha 0; a time of 11 gives none and starts at the target
    // alpha.
    ShowLayeredPicture(cover->Handle(), *picture, steps < 1 ? target : 0);
    ShowCoverAt(*cover, bounds, topmost ? platform::HWND_TOPMOST : WindowBefore(window));
    RunShowPasses(cover->Handle(), *picture, steps, target, mode);
    // Puts the dialog directly below the cover, which hides its first painting.
    platform::SetWindowPos(window, cover->Handle(), 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    dialog.LeaveAnimation();
    // Turning redraw on does not paint by itself, so a full redraw follows. AnimationRunning is
    // cleared in between, so code that runs during that redraw finds the animation over.
    platform::SendMessage(window, platform::WM_SETREDRAW, 1, 0);
    AnimationRunning = false;
    platform::RedrawWindow(window, nullptr, nullptr, kFullRedraw);
    // A cover made here goes away on return, after the dialog has painted itself. The dialog's own
    // border cover stays and is told that it is now showing.
    if (!ownCover) dialog.BorderCoverShown();
}

void AnimateDialogHide(TSkDialogSkinState& dialog) {
    if (!dialog.Cache) return;
    AnimationRunning = true;
    ScopeExit running([] { AnimationRunning = false; });
    FreeAllGlowEffects(false);
    // The snapshot cover is preferred, then the border cover, and a new topmost one comes last.
    // Each is taken out of the dialog, since the animation becomes its owner.
    std::unique_ptr<TForm> cover = std::move(dialog.SnapshotCover);
    // The border window is on the screen already: a new window might show only once the fade is over.
    if (!cover) cover = dialog.TakeBorderCover();
    if (!cover) cover = MakeCoverForm(dialog.CacheBounds(), true, nullptr);
    const TxFormHide& hide = *dialog.UsedManager()->AnimEffects().DialogHide();
    // The picture is a copy and the cover is moved, so neither remains tied to the dialog's state.
    StartHideAnimation(std::move(cover), CacheCopy(dialog), hide.Time, nullptr, hide.Mode, 255);
}
