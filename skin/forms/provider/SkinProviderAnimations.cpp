// The animated minimize and restore of the form and its translucent move by
// the title; the taskbar's thumbnails and live previews are no service of
// this desktop and stay the base class's answers.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/animations/MoveBlend.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/titlebar/ItemAnimation.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/graphics/Bitmap.h"

#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Caption drag: SC_MOVE with the caption's hit code.
constexpr platform::WPARAM kCaptionMove = platform::SC_MOVE + 2;

void MakeFormLayered(platform::HWND window, std::uint8_t alpha) {
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) |
                                static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    platform::SetLayeredWindowAttributes(window, 0, alpha, platform::LWA_ALPHA);
}

void MakeFormPlain(platform::HWND window) {
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) &
                                ~static_cast<platform::LONG>(platform::WS_EX_LAYERED));
}

}  // namespace

bool TSkinProvider::MinimizeAnimationActive() const {
    const TSkinManager* manager = skinData_->SkinManager();
    return manager && const_cast<TSkinManager*>(manager)->AnimEffects().Minimizing()->Active && DrawNonClientArea &&
           Form()->HandleAllocated();
}

void TSkinProvider::FreeTitleItemFades() {
    if (!titleBar_) return;
    for (int i = 0; i < titleBar_->Items().Count(); ++i) titleBar_->Items().Items(i).Animation.reset();
}

void TSkinProvider::StartMinimizing() {
    if (!MinimizeAnimationActive()) return;
    FreeTitleItemFades();
    if (FormFlags & form_flags::kMinimizeAnimation) return;
    FormFlags |= form_flags::kMinimizeAnimation;
    ShowAnimating = true;
    auto* timer = dynamic_cast<TxMinTimer*>(animationTimer_.get());
    if (!timer) {
        animationTimer_ = std::make_unique<TxMinTimer>(*this);
        timer = static_cast<TxMinTimer*>(animationTimer_.get());
    } else if (!(FormFlags & form_flags::kRestoreAnimation)) {
        timer->SetUp();
    }
    FormFlags &= ~form_flags::kRestoreAnimation;
    if (timer->FrameAlpha >= timer->StartAlpha) timer->FormSnapshot = MakeFormBitmap();
    // The form stays invisible under the frames.
    MakeFormLayered(Form()->Handle(), 0);
    timer->SetEnabled(true);
}

void TSkinProvider::CancelMinimizing() {
    if (!(FormFlags & form_flags::kMinimizeAnimation)) return;
    animationTimer_.reset();
    FormFlags &= ~form_flags::kMinimizeAnimation;
    ShowAnimating = false;
    MakeFormPlain(Form()->Handle());
}

bool TSkinProvider::StartRestoring() {
    auto* timer = dynamic_cast<TxMinTimer*>(animationTimer_.get());
    if (!timer || !MinimizeAnimationActive() || (FormFlags & form_flags::kRestoreAnimation)) return false;
    FormFlags &= ~form_flags::kMinimizeAnimation;
    FormFlags |= form_flags::kRestoreAnimation;
    ShowAnimating = true;
    if (!timer->FrameWindow) timer->SetUp();
    MakeFormLayered(Form()->Handle(), 0);
    timer->SetEnabled(true);
    ActiveLook = true;
    skinData_->BgDirty = true;
    return true;
}

void TSkinProvider::StartMoving() {
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || (FormFlags & form_flags::kMovingBlend) || !manager->AnimEffects().BlendOnMoving()->Active) return;
    const TxBlendOnMoving& blend = *manager->AnimEffects().BlendOnMoving();
    const platform::HWND window = Form()->Handle();
    FormFlags |= form_flags::kMovingBlend;
    animationTimer_ = std::make_unique<TxMoveTimer>(window, AllowBlendOnMoving ? blend.BlendValue : 255, blend.Time);
    MakeFormLayered(window, 255);
    platform::RedrawWindow(window, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                               platform::RDW_UPDATENOW);
    animationTimer_->SetEnabled(true);
    platform::SendMessage(window, platform::WM_SYSCOMMAND, kCaptionMove, 0);
    // The form may have been closed while it moved.
    if (platform::IsWindow(window)) EndMoving();
}

void TSkinProvider::EndMoving() {
    const platform::HWND window = Form()->Handle();
    if (auto* timer = dynamic_cast<TxMoveTimer*>(animationTimer_.get())) timer->SetEnabled(false);
    MakeFormPlain(window);
    FormFlags &= ~form_flags::kMovingBlend;
    skinData_->BgDirty = true;
    platform::RedrawWindow(window, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                               platform::RDW_UPDATENOW | platform::RDW_FRAME);
    animationTimer_.reset();
}
