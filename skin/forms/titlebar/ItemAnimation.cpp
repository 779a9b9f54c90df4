/*
 * Fades the hot or pressed picture of a title-bar item in and out on a layered window laid over
 * the item. StartItemAnimation makes the animation or redirects the running one, ChangeState shows
 * the first step, and the timer's ticks show the rest through ShowStep, which makes the picture
 * and its window on demand. Counter and StepCount decide the alpha, and FadingIn the direction.
 * After a fade-out the pictures are dropped, but the animation object stays with its item for the
 * next start.
 */
#include "skin/forms/titlebar/ItemAnimation.h"

#include "skin/forms/titlebar/TitleBar.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kItemPlaceholderColor = 0x00FFFF;
constexpr int kItemFullAlpha = 255;

int ClampItemAlpha(int alpha) { return std::clamp(alpha, 0, kItemFullAlpha); }

}  // namespace

TxItemAnimation::TxItemAnimation(TxTitleBarItem& item) : TTimer(nullptr), Item(item) {
    SetEnabled(false);
    SetInterval(kItemFadeIntervalMs);
    OnTimer = [this](TObject*) { AnimationTick(); };
}

TxItemAnimation::~TxItemAnimation() { SetEnabled(false); }

// Five steps give 51 per step. Zero steps, and the -1 that marks a finished fade-in, give 0.
int TxItemAnimation::StepAlpha() const { return StepCount == 0 ? 0 : std::max(kItemFullAlpha / StepCount, 0); }

platform::HWND TxItemAnimation::PlacementWindow() const {
    if (Item.ExternalForm && Item.ExternalForm->HandleAllocated()) return Item.ExternalForm->Handle();
    return FormWindow;
}

void TxItemAnimation::DropPictures() {
    StateImage.reset();
    LayerWindow.reset();
}

// With five steps a fade-in shows 51 here and leaves Counter at 2 for the ticks. Going back to
// another state shows full alpha once more and lowers Counter, so the ticks continue downwards
// from there.
void TxItemAnimation::ChangeState(int state, bool fadeIn) {
    if (state == AnimState) return;
    AnimState = state;
    if (state == kItemHot || state == kItemPressed) {
        // The hot picture cannot serve for the pressed state; ShowStep makes a new one.
        if (state == kItemPressed) DropPictures();
        Counter = 1;
        FadingIn = fadeIn;
        ShowStep(StepAlpha());
        Counter = 2;
    } else {
        FadingIn = false;
        --Counter;
        ShowStep(kItemFullAlpha);
    }
    // A single step already showed its full alpha of 255, so it needs no timer here.
    if (StepCount > 1) SetEnabled(true);
}

void TxItemAnimation::AnimationTick() {
    if (FadingIn) {
        // With five steps the ticks show 102, 153 and 204, and then this branch shows 255. The
        // timer keeps running afterwards to watch for the mouse leaving.
        if (Counter >= StepCount) {
            CheckMouseLeave();
            // The leave may have started the fade-out already; it keeps its steps.
            if (!FadingIn) return;
            // The value -1 records that the full picture is up, so later ticks do not draw it
            // again.
            if (StepCount != -1) {
                StepCount = -1;
                ShowStep(kItemFullAlpha);
            }
            // The previous state's window is let go only now that the new picture is fully shown.
            OldLayerWindow.reset();
            return;
        }
        ShowStep(ClampItemAlpha(StepAlpha() * Counter));
        ++Counter;
        return;
    }
    if (Counter <= 0) {
        // No state matches -1, so the next ChangeState to a real state is not taken for a repeat.
        AnimState = -1;
        SetEnabled(false);
        DropPictures();
        return;
    }
    ShowStep(ClampItemAlpha(StepAlpha() * Counter));
    --Counter;
}

void TxItemAnimation::ShowStep(int alpha) {
    if (!StateImage) MakeStateImage();
    if (!LayerWindow) MakeLayerWindow();
    // An item with an empty rectangle gets no picture, and the step is skipped.
    if (!StateImage || !LayerWindow) return;
    TRect rect = ItemScreenRect();
    // A picture of another width is centred over the item: 30 by 24 on an item of 20 by 20 starts
    // 5 further left and 2 higher.
    if (rect.Width() != StateImage->Width()) {
        const int dx = (StateImage->Width() - rect.Width()) / 2;
        const int dy = (StateImage->Height() - rect.Height()) / 2;
        rect = TRect(rect.Left - dx, rect.Top - dy, rect.Right + dx, rect.Bottom + dy);
    }
    const platform::HWND anchor = PlacementWindow();
    const platform::HWND after = IsTopmost(anchor) ? platform::HWND_TOPMOST : WindowBefore(anchor);
    const TRect bounds(rect.Left, rect.Top, rect.Left + StateImage->Width(), rect.Top + StateImage->Height());
    // The picture before the show: a desktop window made for a window that
    // has its picture shows its alpha as it is, not cut at half opacity.
    ShowLayeredPicture(LayerWindow->Handle(), *StateImage, static_cast<std::uint8_t>(alpha));
    ShowCoverAt(*LayerWindow, bounds, after);
    ShownAlpha = alpha;
}

TRect TxItemAnimation::ItemScreenRect() const {
    const TRect window = WindowBounds(PlacementWindow());
    const int left = window.Left + Item.ItemRect.Left;
    const int top = window.Top + Item.ItemRect.Top;
    return TRect(left, top, left + Item.ItemRect.Width(), top + Item.ItemRect.Height());
}

void TxItemAnimation::MakeLayerWindow() {
    const bool topmost = Item.ExternalForm && Item.ExternalForm->FormStyle() == TFormStyle::fsStayOnTop;
    LayerWindow = MakeCoverForm(ItemScreenRect(), topmost, PlacementWindow());
    // The mouse goes through to the item below, which stays hot.
    const platform::HWND window = LayerWindow->Handle();
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) |
                                static_cast<platform::LONG>(platform::WS_EX_TRANSPARENT));
}

void TxItemAnimation::MakeStateImage() {
    if (StateImage && AnimState == 0) return;
    const TRect rect = ItemScreenRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    if (!StateImage) StateImage = std::make_unique<TBitmap>();
    StateImage->SetPixelFormat(TPixelFormat::pf32bit);
    StateImage->SetSize(rect.Width(), rect.Height());
    const TRect whole(0, 0, rect.Width(), rect.Height());
    if (Item.DrawHandler) {
        Item.DrawHandler(Item, whole, *StateImage, true);
    } else {
        FillRectWithAlpha(*StateImage, whole, kItemPlaceholderColor, kItemFullAlpha);
        SetAlphaChannel(*StateImage, whole, kItemFullAlpha, false);
    }
}

void TxItemAnimation::CheckMouseLeave() {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const TRect window = WindowBounds(PlacementWindow());
    // ItemRect is relative to the window's top-left corner, so the cursor's screen point is
    // converted before the test.
    const TPoint at{cursor.x - window.Left, cursor.y - window.Top};
    if (Item.ItemRect.Contains(at)) return;
    // The timer stops before the message is sent, because the send is synchronous and its handler
    // may start a fade-out that turns the timer on again.
    SetEnabled(false);
    if (FormWindow) platform::SendMessage(FormWindow, platform::WM_MOUSELEAVE, 0, 0);
}

void StartItemAnimation(TxTitleBarItem& item, int steps, TCustomForm* externalForm, bool fadeIn) {
    const int state = item.CurrentState();
    if (TxItemAnimation* running = item.Animation.get()) {
        // For a press, or a return from pressed to hot, the old window is kept up while the new
        // picture is made and faded in, so the item does not flash bare between them.
        if ((state == kItemHot && running->AnimState == kItemPressed) || state == kItemPressed) {
            running->OldLayerWindow = std::move(running->LayerWindow);
            running->StateImage.reset();
        }
        // Setting the state here makes the ChangeState below return at once, so a fade-in
        // continues from the Counter it had instead of starting over.
        if (fadeIn) running->AnimState = state;
        running->StepCount = steps;
        running->FadingIn = fadeIn;
        running->SetEnabled(true);
        item.ExternalForm = externalForm;
        running->ChangeState(state, true);
        // A press on a running animation skips the steps: the next tick finds Counter at StepCount
        // and shows full alpha.
        if (state == kItemPressed) running->Counter = steps;
        return;
    }
    TSkTitleBar* bar = item.TitleBar();
    if (!bar || !bar->Form() || !bar->Form()->HandleAllocated()) return;
    item.Animation = std::make_unique<TxItemAnimation>(item);
    TxItemAnimation& animation = *item.Animation;
    // The external form, form window and step count must be set before ChangeState, which places
    // and shows the first step with them.
    item.ExternalForm = externalForm;
    animation.FormWindow = bar->Form()->Handle();
    animation.StepCount = steps;
    animation.ChangeState(state, true);
}
