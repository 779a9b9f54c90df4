// The skin manager's dialog animations run over the dialog wrapper's cache.

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/animation/DialogAnimations.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

namespace {

// An animation the manager asks for: on and of some length.
const TxFormAnimation* DialogAnimationAsked(const TxFormAnimation* animation) {
    return animation && animation->Active && animation->Time > 0 ? animation : nullptr;
}

}  // namespace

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
    WrapChildren(WindowHandle);
    TakeAnimationPicture();
    InAnimation = true;
    AnimateDialogShow(*this, show->Time, 255, show->Mode);
    InAnimation = false;
}

void TxDialogWnd::AnimateHide() {
    if (!SkinManager || !DialogAnimationAsked(SkinManager->AnimEffects().DialogHide())) return;
    TakeAnimationPicture();
    AnimateDialogHide(*this);
    Cache.reset();
}
