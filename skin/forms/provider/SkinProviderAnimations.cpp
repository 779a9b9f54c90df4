// The show animation, the animated minimize and restore of the form and its
// translucent move by the title; the taskbar's thumbnails and live previews
// are no service of this desktop and stay the base class's answers.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/animations/MoveBlend.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/titlebar/ItemAnimation.h"

#include "skin/core/animation/FormAnimations.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/library/CoreOptions.h"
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

// True when the window was not layered before.
bool MakeFormLayered(platform::HWND window, std::uint8_t alpha) {
    const platform::LONG exStyle = platform::GetWindowLong(window, platform::GWL_EXSTYLE);
    platform::SetWindowLong(window, platform::GWL_EXSTYLE, exStyle | static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    platform::SetLayeredWindowAttributes(window, 0, alpha, platform::LWA_ALPHA);
    return !(exStyle & static_cast<platform::LONG>(platform::WS_EX_LAYERED));
}

// Redrawing of the form's visible windowed children held back or let go.
void SetChildrenRedraw(TCustomForm& form, bool on) {
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(form.Controls(i));
            child && child->Visible() && child->HandleAllocated())
            platform::SendMessage(child->Handle(), platform::WM_SETREDRAW, on ? 1 : 0, 0);
}

void MakeFormPlain(platform::HWND window) {
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) &
                                ~static_cast<platform::LONG>(platform::WS_EX_LAYERED));
}

}  // namespace

bool TSkinProvider::ShowAnimationWanted() const {
    TCustomForm* form = Form();
    TSkinManager* manager = skinData_->SkinManager();
    const bool topLevel = !form->Parent() || form->FormStyle() == TFormStyle::fsMDIChild;
    return manager && AllowAnimation && topLevel && manager->AnimEffects().FormShow()->Active &&
           form->HandleAllocated() && form->Handle() != PreviewFormHandle;
}

// The form shows invisible, under the cover the animation fades in, and its
// children wait with their painting until the animation takes its picture.
void TSkinProvider::BeginShowAnimation() {
    skinData_->DeferPaint = true;
    InShowAnimation = true;
    TSkFormSkinState::InAnimation = true;
    // Layering keeps the window's region here: it is not cut again.
    showLayerAdded_ = MakeFormLayered(Form()->Handle(), 1);
    SetChildrenRedraw(*Form(), false);
}

// The layering stays until the cover has faded in: without it the form
// would show through the cover's first, nearly clear passes.
void TSkinProvider::RunShowAnimation() {
    TCustomForm* form = Form();
    SetChildrenRedraw(*form, true);
    ShowAnimating = false;
    skinData_->DeferPaint = false;
    // The still invisible form paints what waits now: the display holds a
    // new window (the cover) back while paints of the program are pending.
    if (form->HandleAllocated())
        platform::RedrawWindow(form->Handle(), nullptr, nullptr, platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN);
    const TxFormShow& show = *skinData_->SkinManager()->AnimEffects().FormShow();
    AnimateFormShow(*this, show.Time, AlphaBlendValue, show.Mode);
    if (showLayerAdded_ && form->HandleAllocated()) MakeFormPlain(form->Handle());
    showLayerAdded_ = false;
    InShowAnimation = false;
    TSkFormSkinState::InAnimation = false;
    RegionUpdating = false;
    if (form->HandleAllocated())
        platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                               platform::RDW_ALLCHILDREN | platform::RDW_INVALIDATE | platform::RDW_FRAME);
}

bool TSkinProvider::HideAnimationWanted() const {
    TCustomForm* form = Form();
    TSkinManager* manager = skinData_->SkinManager();
    return manager && AllowAnimation && manager->AnimEffects().FormHide()->Active && !form->Parent() &&
           form->FormStyle() != TFormStyle::fsMDIChild && !TSkFormSkinState::InAnimation &&
           LayeredWindowsAvailable();
}

// The window is gone already; its picture fades on the hide timer.
void TSkinProvider::RunHideAnimation() {
    SuppressAnimation = true;
    AnimateFormHide(*this);
    SuppressAnimation = false;
}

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
