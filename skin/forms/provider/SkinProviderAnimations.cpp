// The show animation, the animated minimize and restore of the form and its
// translucent move by the title; the taskbar's thumbnails and live previews
// are no service of this desktop and stay the base class's answers.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/animations/MoveBlend.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/titlebar/ItemAnimation.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Timer.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Caption drag: SC_MOVE with the caption's hit code.
constexpr platform::WPARAM kCaptionMove = platform::SC_MOVE + 2;
constexpr platform::UINT kBehindFlags = platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE |
                                        platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;
// How long after a blended move's drop the desktop is given to catch up.
constexpr unsigned kDropSettleMs = 20;
constexpr platform::UINT kFullFormRedraw = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                           platform::RDW_UPDATENOW | platform::RDW_FRAME;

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

TForm* TSkinProvider::BorderCover(TPoint& origin) {
    if (!borderWindow_ || !Form()->HandleAllocated()) return nullptr;
    TForm* cover = borderWindow_->CoverForm();
    if (!cover) return nullptr;
    platform::RECT r{};
    platform::GetWindowRect(Form()->Handle(), &r);
    const platform::POINT offset = borderWindow_->OwnerPositionFor({0, 0});
    origin = {r.left - offset.x, r.top - offset.y};
    return cover;
}

std::unique_ptr<TForm> TSkinProvider::ReleaseBorderCover() {
    if (hideCover_) return std::move(hideCover_);
    return borderWindow_ ? borderWindow_->ReleaseCover() : nullptr;
}

void TSkinProvider::PlaceHideSnapshot() {
    TCustomForm* form = Form();
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || manager->ShowState() == TxShowState::ssMinimize || !AllowAnimation ||
        !manager->AnimEffects().FormHide()->Active || (FormFlags & form_flags::kHideSnapshot) ||
        form->FormStyle() == TFormStyle::fsMDIChild || !form->HandleAllocated())
        return;
    std::unique_ptr<TBitmap> picture = MakeFormBitmap();
    if (!picture) return;
    FormFlags |= form_flags::kHideSnapshot;
    frameCache_.Forget();
    skinData_->CacheBitmap = std::move(picture);
    if (BorderWindowHasWindow()) {
        borderWindow_->UpdateBorderWindow(false, AlphaBlendValue);
        return;
    }
    TBitmap& shown = *skinData_->CacheBitmap;
    const TRect frame = WindowBounds(form->Handle());
    const TRect bounds(frame.Left, frame.Top, frame.Left + shown.Width(), frame.Top + shown.Height());
    hideCover_ = MakeCoverForm(bounds, true, nullptr);
    ShowLayeredPicture(hideCover_->Handle(), shown, AlphaBlendValue);
    ShowCoverAt(*hideCover_, bounds, platform::HWND_TOPMOST);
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
    // The frame flies whole, from where it stands now.
    if (borderWindow_) borderWindow_->UpdateBorderWindow(false, 255);
    auto* timer = dynamic_cast<TxMinTimer*>(animationTimer_.get());
    if (!timer) {
        animationTimer_ = std::make_unique<TxMinTimer>(*this);
        timer = static_cast<TxMinTimer*>(animationTimer_.get());
    } else if (!(FormFlags & form_flags::kRestoreAnimation)) {
        timer->SetUp();
    }
    FormFlags &= ~form_flags::kRestoreAnimation;
    if (timer->FrameAlpha >= timer->StartAlpha) timer->FormSnapshot = MakeFormBitmap();
    // The form stays invisible under the frames, and so does its frame.
    MakeFormLayered(Form()->Handle(), 0);
    if (borderWindow_) {
        borderWindow_->SetFreeze(true);
        borderWindow_->FreeLayeredWindow();
    }
    timer->SetEnabled(true);
}

void TSkinProvider::CancelMinimizing() {
    if (!(FormFlags & form_flags::kMinimizeAnimation)) return;
    animationTimer_.reset();
    FormFlags &= ~form_flags::kMinimizeAnimation;
    ShowAnimating = false;
    MakeFormPlain(Form()->Handle());
    if (borderWindow_) {
        borderWindow_->SetFreeze(false);
        borderWindow_->UpdateBorderWindow(true, 255);
    }
}

bool TSkinProvider::StartRestoring() {
    auto* timer = dynamic_cast<TxMinTimer*>(animationTimer_.get());
    if (!timer || !MinimizeAnimationActive() || (FormFlags & form_flags::kRestoreAnimation)) return false;
    FormFlags &= ~form_flags::kMinimizeAnimation;
    FormFlags |= form_flags::kRestoreAnimation;
    ShowAnimating = true;
    if (!timer->FrameWindow) timer->SetUp();
    if (borderWindow_) borderWindow_->SetFreeze(true);
    MakeFormLayered(Form()->Handle(), 0);
    timer->SetEnabled(true);
    ActiveLook = true;
    skinData_->BgDirty = true;
    return true;
}

void TSkinProvider::StartMoving(platform::LPARAM dragStart) {
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || (FormFlags & form_flags::kMovingBlend) || !manager->AnimEffects().BlendOnMoving()->Active) return;
    const TxBlendOnMoving& blend = *manager->AnimEffects().BlendOnMoving();
    const platform::HWND window = Form()->Handle();
    FormFlags |= form_flags::kMovingBlend;
    // A new drag before the last one settled: the frame is frozen again anyway.
    if (dropSettle_) dropSettle_->SetEnabled(false);
    animationTimer_ = std::make_unique<TxMoveTimer>(window, AllowBlendOnMoving ? blend.BlendValue : 255, blend.Time);
    auto& timer = static_cast<TxMoveTimer&>(*animationTimer_);
    timer.MoveAlpha = AlphaBlendValue;
    if (BorderWindowHasWindow()) {
        MoveWithBorderWindow(timer, dragStart);
    } else {
        MakeFormLayered(window, 255);
        platform::RedrawWindow(window, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                   platform::RDW_UPDATENOW);
        timer.SetEnabled(true);
        platform::SendMessage(window, platform::WM_SYSCOMMAND, kCaptionMove, dragStart);
    }
    // The form may have been closed while it moved.
    if (platform::IsWindow(window)) EndMoving();
}

// The border window shows the whole form and is what the user drags; the
// form waits invisible behind it and goes to its place at the end.
void TSkinProvider::MoveWithBorderWindow(TxMoveTimer& timer, platform::LPARAM dragStart) {
    const platform::HWND window = Form()->Handle();
    borderWindow_->UpdateBorderWindow(false, 255);
    borderWindow_->SetFreeze(true);
    const platform::HWND layered = borderWindow_->LayeredWindow();
    platform::SetWindowPos(window, layered, 0, 0, 0, 0, kBehindFlags);
    MakeFormLayered(window, 0);
    timer.ShowAlpha = [this, layered](std::uint8_t alpha) {
        if (TBitmap* image = skinData_->CacheBitmap.get(); image && platform::IsWindow(layered))
            ShowLayeredPicture(layered, *image, alpha);
    };
    timer.SetEnabled(true);
    borderWindow_->ForgetMovePosition();
    platform::SendMessage(layered, platform::WM_SYSCOMMAND, kCaptionMove, dragStart);
    // A window dragged above the screen's top is put back where it was dropped.
    if (const platform::POINT last = borderWindow_->LastMovePosition(); last.y < 0 && last.x != -1)
        platform::SetWindowPos(layered, nullptr, last.x, last.y, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
}

void TSkinProvider::EndMoving() {
    const platform::HWND window = Form()->Handle();
    if (auto* timer = dynamic_cast<TxMoveTimer*>(animationTimer_.get())) timer->SetEnabled(false);
    if (BorderWindowHasWindow()) {
        EndMovingWithBorderWindow();
    } else {
        MakeFormPlain(window);
        FormFlags &= ~form_flags::kMovingBlend;
        skinData_->BgDirty = true;
        platform::RedrawWindow(window, nullptr, nullptr, kFullFormRedraw);
    }
    if (auto* timer = dynamic_cast<TxMoveTimer*>(animationTimer_.get())) timer->MoveAlpha = 255;
    animationTimer_.reset();
}

void TSkinProvider::EndMovingWithBorderWindow() {
    const platform::HWND window = Form()->Handle();
    const platform::HWND layered = borderWindow_->LayeredWindow();
    if (TBitmap* image = skinData_->CacheBitmap.get()) ShowLayeredPicture(layered, *image, AlphaBlendValue);
    platform::RECT dropped{};
    platform::GetWindowRect(layered, &dropped);
    const platform::POINT to = borderWindow_->OwnerPositionFor({dropped.left, dropped.top});
    platform::SetWindowPos(window, nullptr, to.x, to.y, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE |
                               platform::SWP_NOREDRAW | platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING);
    FormFlags &= ~form_flags::kMovingBlend;
    if (AlphaBlendValue < 255) {
        borderWindow_->SetFreeze(false);
        borderWindow_->UpdateBorderWindow(true, 255);
        platform::SetLayeredWindowAttributes(window, 0, AlphaBlendValue, platform::LWA_ALPHA);
    } else {
        MakeFormPlain(window);
    }
    skinData_->BgDirty = true;
    platform::RedrawWindow(window, nullptr, nullptr, kFullFormRedraw);
    if (!dropSettle_) {
        dropSettle_ = std::make_unique<TTimer>(nullptr);
        dropSettle_->SetInterval(kDropSettleMs);
        dropSettle_->OnTimer = [this](TObject*) { SettleAfterDrop(); };
    }
    dropSettle_->SetEnabled(false);
    dropSettle_->SetEnabled(true);
}

void TSkinProvider::SettleAfterDrop() {
    dropSettle_->SetEnabled(false);
    if (!Form()->HandleAllocated()) return;
    const platform::HWND window = Form()->Handle();
    // The form's place is told once more, now that it shows there.
    platform::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOZORDER |
                               platform::SWP_NOREDRAW | platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING);
    // A compositor may still show the menu line as it was while dragged.
    if (platform::DisplayHasCompositor() && HasMainMenu()) platform::SendMessage(window, platform::WM_NCPAINT, 0, 0);
    if (!borderWindow_) return;
    borderWindow_->SetFreeze(false);
    borderWindow_->UpdateBorderWindow(true, 255);
}
