// The skin manager's dialog animations run over the dialog wrapper's cache.

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/forms/dialogs/DialogBorderWindow.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/DialogAnimations.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"

namespace {

constexpr int kDialogCoverOpaque = 255;

// An animation the manager asks for: on and of some length.
const TxFormAnimation* DialogAnimationAsked(const TxFormAnimation* animation) {
    return animation && animation->Active && animation->Time > 0 ? animation : nullptr;
}

}  // namespace

// Leaves in Cache a 32-bit copy of the dialog's painted cache, so later painting into
// SkinData->CacheBitmap doesn't alter the picture being animated. A dirty, missing or empty cache
// is painted first. If it is still empty after that, Cache is left null, which KeepClosingPicture
// tests before going on.
void TxDialogWnd::TakeAnimationPicture() {
    ReadDialogGeometry();
    if (SkinData->BgDirty || !SkinData->CacheBitmap || SkinData->CacheBitmap->Empty()) PaintFormCache();
    if (!SkinData->CacheBitmap || SkinData->CacheBitmap->Empty()) {
        Cache.reset();
        return;
    }
    const TBitmap& cache = *SkinData->CacheBitmap;
    Cache = NewBitmap32(cache.Width(), cache.Height());
    platform::BitBlt(Cache->Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(),
                     const_cast<TBitmap&>(cache).Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TxDialogWnd::AnimateShow() {
    if (!SkinManager) return;
    const TxFormAnimation* show = DialogAnimationAsked(SkinManager->AnimEffects().DialogShow());
    if (!show) return;
    Caption = GetWndText(WindowHandle);
    // The children are wrapped before the picture is taken, so their wrappers already exist when
    // the cache is painted.
    WrapChildren(WindowHandle);
    TakeAnimationPicture();
    InAnimation = true;
    AnimateDialogShow(*this, show->Time, 255, show->Mode);
    InAnimation = false;
}

void TxDialogWnd::AnimateHide() {
    if (!SkinManager || !DialogAnimationAsked(SkinManager->AnimEffects().DialogHide())) return;
    // A picture kept by KeepClosingPicture is used for one hide only. The flag is cleared next, so
    // a later hide takes a new picture.
    if (!ClosingPictureKept) TakeAnimationPicture();
    ClosingPictureKept = false;
    AnimateDialogHide(*this);
    Cache.reset();
}

// Returns true only when the border's layered form holds the closing picture. False covers both
// having nothing to show and showing the picture on a separate SnapshotCover, so false doesn't
// mean that no picture was kept; ClosingPictureKept tells that.
bool TxDialogWnd::KeepClosingPicture() {
    if (!SkinManager || !DialogAnimationAsked(SkinManager->AnimEffects().DialogHide())) return false;
    TakeAnimationPicture();
    if (!Cache) return false;
    SnapshotDialog(*this, *Cache, false);
    // GDI drawing doesn't reliably maintain alpha, and a layered window shows pixels of zero alpha
    // as transparent, so the window's area is set to full alpha before the picture is shown.
    SetAlphaChannel(*Cache, WindowInCache(), kDialogCoverOpaque, false);
    ClosingPictureKept = true;
    auto* border = dynamic_cast<TxDialogBorderWindow*>(ShadowBorder.get());
    if (TForm* held = border ? BorderCover() : nullptr) {
        ShowLayeredPicture(held->Handle(), *Cache, kDialogCoverOpaque);
        border->Freeze = true;
        return true;
    }
    const TRect bounds = CacheBounds();
    SnapshotCover = MakeCoverForm(bounds, IsTopmost(WindowHandle), WindowHandle);
    ShowLayeredPicture(SnapshotCover->Handle(), *Cache, kDialogCoverOpaque);
    ShowCoverAt(*SnapshotCover, bounds, WindowBefore(WindowHandle));
    return false;
}

// Lends the border's layered form, which the border still owns; TakeBorderCover hands ownership
// over instead. Clearing the window region lets the form show over its whole area. The result is
// null without a border of this kind or without its form.
TForm* TxDialogWnd::BorderCover() {
    auto* border = dynamic_cast<TxDialogBorderWindow*>(ShadowBorder.get());
    TForm* form = border ? border->LayeredForm() : nullptr;
    if (form) platform::SetWindowRgn(form->Handle(), nullptr, false);
    return form;
}

void TxDialogWnd::BorderCoverShown() {
    // A dialog shows (and paints) only once the message that shows it is over.
    BorderCoverPending = true;
}

void TxDialogWnd::FinishBorderCover() {
    // The flag is dropped even if the dialog turns out hidden, so one request leads to at most one
    // border update.
    BorderCoverPending = false;
    if (ShadowBorder && platform::IsWindowVisible(WindowHandle)) ShadowBorder->UpdateBorderWindow(true, kDialogCoverOpaque);
}

std::unique_ptr<TForm> TxDialogWnd::TakeBorderCover() {
    auto* border = dynamic_cast<TxDialogBorderWindow*>(ShadowBorder.get());
    std::unique_ptr<TForm> form = border ? border->ReleaseLayeredForm() : nullptr;
    // It shows the whole picture, the client's place too.
    if (form && form->HandleAllocated()) platform::SetWindowRgn(form->Handle(), nullptr, false);
    return form;
}
