/*
 * Plays a form's appearing and vanishing with a picture of it on a layered cover window. A show
 * runs wholly inside AnimateFormShow: the cover fades in through RunShowPasses, the form is moved
 * beneath it and painted, and then the cover goes. A hide gives its cover and picture to the
 * process's one hide timer, which makes a pass at each tick and tells the form's skin state when
 * it is over. A new hide drops the picture of the one before it.
 */
#include "skin/core/animation/FormAnimations.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// An eighth of each side: the picture starts at (or ends at) three quarters of its size.
constexpr double kZoomParts = 8.0;
// RDW_UPDATENOW makes the form and its children paint before the call returns, so the cover can go
// right after it.
constexpr platform::UINT kFormFullRedraw = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                       platform::RDW_UPDATENOW | platform::RDW_ERASENOW | platform::RDW_FRAME;
// The interval left on the timer after a hide; Start sets kAnimationStepMs again.
constexpr int kNoTimerInterval = 65535;

// Clamped before the cast, since a value past 255 would wrap round to a low alpha.
std::uint8_t RoundAlpha(double alpha) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(Round(alpha), 0, 255)); }

// The size is rounded from the difference and not edge by edge: 0.4 to 10.6 gives x 0 and width
// 10, where rounding the right edge itself would give 11.
TRect RoundedRect(double left, double top, double right, double bottom) {
    const int x = static_cast<int>(Round(left)), y = static_cast<int>(Round(top));
    return {x, y, x + static_cast<int>(Round(right - left)), y + static_cast<int>(Round(bottom - top))};
}

// Does not own the timer: its owner may delete it, and its destructor then clears this pointer.
TxHideTimer* hideTimer = nullptr;

}  // namespace

// With 10 steps, target 255 and a picture 400 wide, alpha rises by 25.5 a pass: it reaches 255 on
// the tenth and is held there on the eleventh. In atAero mode the left edge starts at 50 and the
// right one at 350; each moves 5 a pass, so the last pass has the full width.
void RunShowPasses(platform::HWND cover, TBitmap& picture, int steps, std::uint8_t target, TxAnimType mode) {
    const int w = picture.Width(), h = picture.Height();
    const bool zoom = mode == TxAnimType::atAero;
    // A fade shows a 32-bit picture itself at each step: its copy would be the
    // same pixels, and a form-sized bitmap more to fill.
    const std::unique_ptr<TBitmap> work = zoom || !IsBitmap32(&picture) ? NewBlackBitmap32(w, h) : nullptr;
    TBitmap& shown = work ? *work : picture;
    if (steps > 0) {
        const double increment = static_cast<double>(target) / steps;
        const double dx = w / (steps * kZoomParts), dy = h / (steps * kZoomParts);
        double left = w / kZoomParts, top = h / kZoomParts, right = w - w / kZoomParts, bottom = h - h / kZoomParts;
        double alpha = 0;
        for (int i = 0; i <= steps; ++i) {
            alpha = std::min<double>(target, alpha + increment);
            // Summed fractions can leave the edges a hair below zero on the last pass; the picture
            // is then copied whole. A fade needs its copy just once, as only the alpha changes
            // between passes.
            if (zoom && left >= 0 && top >= 0)
                StretchPicture(*work, picture, RoundedRect(left, top, right, bottom));
            else if (work && (zoom || i == 0))
                CopyPicture(*work, picture);
            ShowLayeredPicture(cover, shown, RoundAlpha(alpha));
            if (zoom) left -= dx, top -= dy, right += dx, bottom += dy;
            AnimationPause(kAnimationStepMs);
        }
    }
    // With no steps this is the only pass; after a zoom it replaces the stretched copy with the
    // picture itself.
    ShowLayeredPicture(cover, picture, target);
}

// The form's own painting is switched on only after the passes, while the cover still lies above
// it, so the change from picture to real window is not seen.
void AnimateFormShow(TSkFormSkinState& state, int time, std::uint8_t target, TxAnimType mode) {
    TCustomForm* form = state.Form();
    if (!form || !form->HandleAllocated()) return;
    AnimationRunning = true;
    ScopeExit running([] { AnimationRunning = false; });
    std::unique_ptr<TBitmap> picture = state.MakeFormBitmap();
    if (!picture) return;
    const int steps = AnimationSteps(time);
    const platform::HWND window = form->Handle();
    const bool topmost = IsTopmost(window);
    // A border window shows the picture itself, shadow and all, where it shows the form image.
    TPoint at{WindowBounds(window).Left, WindowBounds(window).Top};
    TForm* borderCover = state.BorderCover(at);
    // An own cover shows a plain rectangle, so its alpha is made 255 throughout; a border window's
    // picture keeps the alpha its shadow needs.
    if (!borderCover) SetAlphaChannel(*picture, TRect(0, 0, picture->Width(), picture->Height()), 255, false);
    const TRect bounds(at.X, at.Y, at.X + picture->Width(), at.Y + picture->Height());
    std::unique_ptr<TForm> ownCover = borderCover ? nullptr : MakeCoverForm(bounds, topmost, window);
    TForm& cover = borderCover ? *borderCover : *ownCover;
    // The picture is put on the cover before it is shown, so no empty window appears: invisible
    // when passes follow, at its final alpha when there are none.
    ShowLayeredPicture(cover.Handle(), *picture, steps < 1 ? target : 0);
    ShowCoverAt(cover, bounds, topmost ? platform::HWND_TOPMOST : WindowBefore(window));
    RunShowPasses(cover.Handle(), *picture, steps, target, mode);
    state.InAnimation = false;
    state.AlphaBlendValue = target;
    // Puts the form directly beneath the cover, where it can paint unseen.
    platform::SetWindowPos(window, cover.Handle(), 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    platform::SendMessage(window, platform::WM_SETREDRAW, 1, 0);
    // Cleared ahead of the scope guard, so that the redraw below already runs with the flag off.
    AnimationRunning = false;
    platform::RedrawWindow(window, nullptr, nullptr, kFormFullRedraw);
    picture.reset();
    if (borderCover) {
        // The border window outlives the animation and goes back beneath the form, the reverse of
        // the order above.
        platform::SetWindowPos(cover.Handle(), window, 0, 0, 0, 0,
                               platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
        state.RepaintBorderWindow();
    }
    // Freed only now that the form has painted; sooner, what lies behind would show through for a
    // moment.
    ownCover.reset();
    state.AfterAnimation(TxAnimEvent::aeShowing);
}

// MDI children and forms without a handle or picture are left alone. AnimationRunning covers only
// the start of the hide: the guard clears it on return while the timer goes on fading.
void AnimateFormHide(TSkFormSkinState& state) {
    FreeAllGlowEffects(true);
    TCustomForm* form = state.Form();
    if (!form || !form->HandleAllocated() || form->FormStyle() == TFormStyle::fsMDIChild) return;
    std::unique_ptr<TBitmap> picture = state.MakeFormBitmap();
    if (!picture) return;
    AnimationRunning = true;
    ScopeExit running([] { AnimationRunning = false; });
    const platform::HWND window = form->Handle();
    // A border window's own window fades out with the picture it shows, where it stands.
    std::unique_ptr<TForm> cover = state.ReleaseBorderCover();
    if (!cover) {
        SetAlphaChannel(*picture, TRect(0, 0, picture->Width(), picture->Height()), 255, false);
        const TRect frame = WindowBounds(window);
        cover = MakeCoverForm(TRect(frame.Left, frame.Top, frame.Left + picture->Width(), frame.Top + picture->Height()),
                              true, nullptr);
    } else if (Application && Application->Terminated()) {
        state.FreeBorderWindow();
    }
    // The form vanishes at once behind its picture.
    const platform::LONG exStyle = platform::GetWindowLong(window, platform::GWL_EXSTYLE);
    // The layered style must be set before an alpha can be given; alpha 1 of 255 leaves the form
    // all but invisible while the cover is put up.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE, exStyle | static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    platform::SetLayeredWindowAttributes(window, 0, 1, platform::LWA_ALPHA);
    const TxFormHide& hide = *state.UsedManager()->AnimEffects().FormHide();
    StartHideAnimation(std::move(cover), std::move(picture), hide.Time, window, hide.Mode, 255);
    // The cover is up by now, so the form gets back the style it had.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE, exStyle);
}

const TClassInfo& TxHideTimer::StaticClass() {
    static const TClassInfo info = TPublished<TxHideTimer>("TxHideTimer", TxThreadedTimer::StaticClass()).Build();
    return info;
}

TxHideTimer::TxHideTimer(TComponent* owner) : TxThreadedTimer(owner, true) { SetEnabled(false); }

// A timer destroyed in mid-fade still reports the end to its form; done_ keeps a finished one from
// reporting twice.
TxHideTimer::~TxHideTimer() {
    if (hideTimer == this) hideTimer = nullptr;
    FireAfterAnimation();
}

TxHideTimer& HideTimer() {
    if (!hideTimer) hideTimer = new TxHideTimer(Application);
    return *hideTimer;
}

// Needs a cover, a picture and steps above 0, as it divides by them; StartHideAnimation sees to
// that. The timer is off while the fields change, so no tick meets a half-set state.
void TxHideTimer::Start(std::unique_ptr<TForm> cover, std::unique_ptr<TBitmap> picture, int steps,
                        platform::HWND target, TxAnimType mode, std::uint8_t startAlpha) {
    SetEnabled(false);
    target_ = target;
    done_ = false;
    stepIndex_ = 0;
    stepCount_ = steps;
    picture_ = std::move(picture);
    cover_ = std::move(cover);
    mode_ = mode;
    constantAlpha_ = startAlpha;
    SetInterval(kAnimationStepMs);
    const int w = picture_->Width(), h = picture_->Height();
    const platform::HWND window = cover_->Handle();
    const TRect bounds = WindowBounds(window);
    ShowLayeredPicture(window, *picture_, startAlpha);
    ShowCoverAt(*cover_, TRect(bounds.Left, bounds.Top, bounds.Left + w, bounds.Top + h),
                          platform::HWND_TOPMOST);
    work_ = NewBlackBitmap32(w, h);
    alpha_ = startAlpha;
    decrement_ = static_cast<double>(startAlpha) / steps;
    // The show's zoom run backwards: 400 wide in 10 steps, the edges go from 0 and 400 to 50 and
    // 350.
    if (mode == TxAnimType::atAero) {
        left_ = top_ = 0, right_ = w, bottom_ = h;
        dx_ = w / (steps * kZoomParts), dy_ = h / (steps * kZoomParts);
    } else {
        left_ = top_ = right_ = bottom_ = dx_ = dy_ = 0;
    }
    // An application that is ending may handle no more ticks, so the whole fade runs here; the
    // loop ends when Finish drops the cover.
    if (Application->Terminated()) {
        while (cover_) {
            Step();
            AnimationPause(kAnimationStepMs);
        }
        return;
    }
    Step();
    SetEnabled(true);
}

// With 10 steps from alpha 255, the first pass shows about 230, the tenth 0, and the eleventh
// stays at 0; the twelfth call finishes. A tick that comes after Drop finds no cover and does
// nothing.
void TxHideTimer::Step() {
    if (!cover_) return;
    if (stepIndex_ > stepCount_) {
        Finish();
        return;
    }
    alpha_ = std::max(0.0, alpha_ - decrement_);
    constantAlpha_ = RoundAlpha(alpha_);
    if (mode_ == TxAnimType::atAero && left_ >= 0 && top_ >= 0) {
        // The picture shrinks, so without clearing, the rim of the larger one before it would stay
        // round it.
        for (int y = 0; y < work_->Height(); ++y) FillDWords(PixelRow(*work_, y), work_->Width(), 0);
        StretchPicture(*work_, *picture_, RoundedRect(left_, top_, right_, bottom_));
    } else if (mode_ == TxAnimType::atAero || stepIndex_ == 0) {
        CopyPicture(*work_, *picture_);
    }
    ShowLayeredPicture(cover_->Handle(), *work_, constantAlpha_);
    if (mode_ == TxAnimType::atAero) left_ += dx_, top_ += dy_, right_ -= dx_, bottom_ -= dy_;
    ++stepIndex_;
}

// The form is told first, while cover and picture still exist; Drop by itself tells it nothing.
void TxHideTimer::Finish() {
    FireAfterAnimation();
    SetInterval(kNoTimerInterval);
    Drop();
}

void TxHideTimer::Drop() {
    SetEnabled(false);
    cover_.reset();
    picture_.reset();
    work_.reset();
}

// The target may be gone by the time the fade ends, so its handle is checked and its state asked
// for anew, not kept from the start. done_ is set before the call, so a nested one cannot report
// again.
void TxHideTimer::FireAfterAnimation() {
    if (done_ || !target_ || !platform::IsWindow(target_)) return;
    auto* state = reinterpret_cast<TSkFormSkinState*>(SendSkinCommandToWnd(target_, ScGetProvider, 0));
    if (!state) return;
    done_ = true;
    state->AfterAnimation(TxAnimEvent::aeHiding);
}

// Takes over cover and picture in any case: with no steps both are freed on return. An older hide
// is dropped even then.
void StartHideAnimation(std::unique_ptr<TForm> cover, std::unique_ptr<TBitmap> picture, int time,
                        platform::HWND target, TxAnimType mode, std::uint8_t startAlpha) {
    const int steps = AnimationSteps(time);
    if (hideTimer) hideTimer->Drop();
    if (steps == 0 || !cover || !picture) return;
    HideTimer().Start(std::move(cover), std::move(picture), steps, target, mode, startAlpha);
}
