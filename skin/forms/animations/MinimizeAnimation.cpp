/*
 * Flies a shrinking, fading picture of a form towards the taskbar when it is minimized, and back
 * when it is restored. SetUp works out the path and the step sizes; each Tick then moves the edges
 * and the alpha by one step, and ShowFrame draws FormSnapshot at that size on a layered cover
 * window. Restoring subtracts the steps that minimizing added, so it retraces the same path.
 * EndMinimize and EndRestore stop the timer, clear the provider's animation state and unfreeze the
 * border. FormSnapshot has to be filled before the first tick, or no frame is drawn.
 */
#include "skin/forms/animations/MinimizeAnimation.h"

#include "skin/forms/animations/TaskbarServices.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Focus.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes only the stacking order and makes the window visible; it is neither moved nor activated.
constexpr platform::UINT kFramePlacement = platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOREDRAW |
                                           platform::SWP_NOACTIVATE | platform::SWP_SHOWWINDOW |
                                           platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;

TPoint MinimizeCentre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

void SetWindowLayered(platform::HWND window, bool layered) {
    const auto style = platform::GetWindowLong(window, platform::GWL_EXSTYLE);
    const auto flag = static_cast<platform::LONG>(platform::WS_EX_LAYERED);
    platform::SetWindowLong(window, platform::GWL_EXSTYLE, layered ? (style | flag) : (style & ~flag));
}

}  // namespace

TxMinTimer::TxMinTimer(TSkinProvider& provider) : TxThreadedTimer(nullptr, true), provider_(provider) {
    // Stopped before SetUp, so no tick runs on half-filled values. SetUp does not start the timer
    // either.
    SetEnabled(false);
    SetUp();
}

TxMinTimer::~TxMinTimer() { SetEnabled(false); }

void TxMinTimer::SetUp() {
    SetInterval(kMinimizeFrameMs);
    TSkinManager* manager = provider_.SkinData().SkinManager();
    const int time = manager ? manager->AnimEffects().Minimizing()->Time : 0;
    // A time shorter than one frame, or no manager at all, would give 0 steps; at least 1 keeps
    // the divisions below valid.
    StepTotal = std::max(1, time / static_cast<int>(kMinimizeFrameMs));
    StartAlpha = provider_.AlphaBlendValue;
    SavedFormAlpha = StartAlpha;
    if (!formWindow_) {
        formWindow_ = provider_.Form()->Handle();
        FrameAlpha = StartAlpha;
    }
    // Faded out and restoring, the flight starts from the target and keeps the path of the
    // minimize. At full alpha a new path is measured. In between neither branch runs, so a flight
    // can turn round midway from where it is.
    if (FrameAlpha == 0 && Restoring) {
        CurLeft = TargetRect.Left, CurTop = TargetRect.Top, CurRight = TargetRect.Right, CurBottom = TargetRect.Bottom;
    } else if (FrameAlpha >= StartAlpha) {
        StartRect = FlightStart();
        CenterFrom = MinimizeCentre(StartRect);
        TargetRect = MinimizeTarget(formWindow_, StartRect, TaskbarEdge);
        CenterTo = MinimizeCentre(TargetRect);
        CentreStepX = static_cast<double>(CenterTo.X - CenterFrom.X) / StepTotal;
        CentreStepY = static_cast<double>(CenterTo.Y - CenterFrom.Y) / StepTotal;
        // The shrink is halved because both edges share it. Width 800 to 200 and centre 400 to
        // 1000 in 10 steps give a shrink of 30 and a centre step of 60: the left edge moves 90 a
        // tick, the right edge 30, ending at 900 and 1100.
        ShrinkStepX = static_cast<double>(StartRect.Width() - TargetRect.Width()) / (2.0 * StepTotal);
        ShrinkStepY = static_cast<double>(StartRect.Height() - TargetRect.Height()) / (2.0 * StepTotal);
        EndAlpha = 0;
        CurLeft = StartRect.Left, CurTop = StartRect.Top, CurRight = StartRect.Right, CurBottom = StartRect.Bottom;
    }
    // One step fewer than the movement: from alpha 255 with 6 steps it drops 51 a tick and reaches
    // 0 on the fifth. With a single step the whole alpha goes at once.
    AlphaStep = static_cast<double>(StartAlpha - EndAlpha) / std::max(1, StepTotal - 1);
    if (!FrameCanvas) FrameCanvas = std::make_unique<TBitmap>();
    FrameCanvas->SetPixelFormat(TPixelFormat::pf32bit);
    FrameCanvas->SetSize(StartRect.Width(), StartRect.Height());
    FrameWindow.reset();
    FrameWindow = MakeCoverForm(StartRect, true, nullptr);
}

// With extended borders the whole frame flies, shadow and all.
TRect TxMinTimer::FlightStart() const {
    const TxBorderForm* border = provider_.BorderWindow();
    const platform::HWND frame = border ? border->LayeredWindow() : nullptr;
    return frame && platform::IsWindowVisible(frame) ? WindowBounds(frame) : WindowBounds(formWindow_);
}

// The canvas keeps its full size and the picture is centred in it: 740 wide on an 800 canvas
// starts at column 30. The window is then placed so that the canvas centre lies on the flight's
// centre.
void TxMinTimer::ShowFrame() {
    if (!FormSnapshot || !FrameCanvas || !FrameWindow) return;
    const int width = std::max(0, static_cast<int>(std::lround(CurRight - CurLeft)));
    const int height = std::max(0, static_cast<int>(std::lround(CurBottom - CurTop)));
    // Alpha and all: the frame's corners stay as clear as the form's.
    const int left = (FrameCanvas->Width() - width) / 2, top = (FrameCanvas->Height() - height) / 2;
    StretchPicture(*FrameCanvas, *FormSnapshot, TRect(left, top, left + width, top + height));
    const TPoint centre{static_cast<int>(std::lround((CurLeft + CurRight) / 2)),
                        static_cast<int>(std::lround((CurTop + CurBottom) / 2))};
    const platform::HWND window = FrameWindow->Handle();
    platform::SetWindowPos(window, nullptr, centre.X - FrameCanvas->Width() / 2, centre.Y - FrameCanvas->Height() / 2,
                           0, 0, platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    ShowLayeredPicture(window, *FrameCanvas, FrameAlpha);
    const platform::HWND taskbar = TaskbarWindow();
    // Inserted right behind the taskbar in the stacking order, so the picture slides beneath it;
    // without a taskbar window it goes topmost.
    platform::SetWindowPos(window, taskbar ? taskbar : platform::HWND_TOPMOST, 0, 0, 0, 0, kFramePlacement);
}

void TxMinTimer::Tick() {
    // The form flags decide the direction; with neither set, the previous one stands.
    if (provider_.FormFlags & form_flags::kMinimizeAnimation) Restoring = false;
    else if (provider_.FormFlags & form_flags::kRestoreAnimation) Restoring = true;
    if (!FrameWindow || !FrameWindow->HandleAllocated()) {
        SetEnabled(false);
        return;
    }
    if (!Restoring) {
        // A shrinking picture would leave the rim of the larger one before it. While growing, each
        // picture covers the last.
        for (int y = 0; y < FrameCanvas->Height(); ++y)
            std::fill_n(PixelRow(*FrameCanvas, y), FrameCanvas->Width(), 0u);
        CurLeft += CentreStepX + ShrinkStepX, CurRight += CentreStepX - ShrinkStepX;
        CurTop += CentreStepY + ShrinkStepY, CurBottom += CentreStepY - ShrinkStepY;
        // Held at 0 before the cast: 20 - 51 = -31 would otherwise wrap to 225 and the flight
        // would not end.
        FrameAlpha = static_cast<std::uint8_t>(std::max(0L, std::lround(FrameAlpha - AlphaStep)));
        if (FrameAlpha > 0) ShowFrame();
        else EndMinimize();
        return;
    }
    CurLeft -= CentreStepX + ShrinkStepX, CurRight -= CentreStepX - ShrinkStepX;
    CurTop -= CentreStepY + ShrinkStepY, CurBottom -= CentreStepY - ShrinkStepY;
    FrameAlpha = static_cast<std::uint8_t>(std::min(255L, std::lround(FrameAlpha + AlphaStep)));
    // The last step is not drawn as a frame; EndRestore shows the snapshot at the exact starting
    // place instead, free of rounding.
    if (FrameAlpha < StartAlpha) ShowFrame();
    else EndRestore();
}

void TxMinTimer::EndMinimize() {
    SetEnabled(false);
    provider_.ShowAnimating = false;
    provider_.SetHotElement(0, true);
    provider_.FormFlags &= ~form_flags::kMinimizeAnimation;
    if (platform::IsWindow(formWindow_)) SetWindowLayered(formWindow_, false);
    if (FrameWindow) {
        ShowLayeredPicture(FrameWindow->Handle(), *FrameCanvas, 0);
        platform::ShowWindow(FrameWindow->Handle(), platform::SW_HIDE);
    }
    if (platform::IsWindow(formWindow_)) platform::SendMessage(formWindow_, platform::WM_NCPAINT, 0, 0);
    if (TxBorderForm* border = provider_.BorderWindow()) border->SetFreeze(false);
    // Prepares the next run: with FrameAlpha at 0, SetUp now takes its restoring branch.
    Restoring = true;
}

void TxMinTimer::EndRestore() {
    SetEnabled(false);
    if (FormSnapshot && FrameWindow) {
        // The cover stands over the form's place with the unscaled snapshot, hiding the form while
        // it is shown and repainted below.
        platform::SetWindowPos(FrameWindow->Handle(), nullptr, StartRect.Left, StartRect.Top, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        ShowLayeredPicture(FrameWindow->Handle(), *FormSnapshot, SavedFormAlpha);
    }
    if (!platform::IsWindow(formWindow_)) return;
    // The system's own restore animation would run over ours.
    const bool systemAnimation = MinimizeAnimationOn();
    if (systemAnimation) SetMinimizeAnimation(false);
    // Showing without activation leaves a minimized window minimized here;
    // the form takes the focus at the end anyway.
    const int show = platform::IsZoomed(formWindow_)   ? platform::SW_SHOWMAXIMIZED
                     : platform::IsIconic(formWindow_) ? platform::SW_RESTORE
                                                       : platform::SW_SHOWNOACTIVATE;
    platform::ShowWindow(formWindow_, show);
    // Put back right after ShowWindow, and only if it was on before, so the user's setting
    // survives.
    if (systemAnimation) SetMinimizeAnimation(true);
    SetWindowLayered(formWindow_, false);
    provider_.ShowAnimating = false;
    provider_.FormFlags &= ~form_flags::kRestoreAnimation;
    platform::RedrawWindow(formWindow_, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_INTERNALPAINT | platform::RDW_ALLCHILDREN |
                               platform::RDW_UPDATENOW | platform::RDW_FRAME);
    Restoring = false;
    // Removed only after RedrawWindow has painted the form at once, so no unpainted window shows
    // in between.
    FrameWindow.reset();
    // The frame stands round the form again.
    if (TxBorderForm* border = provider_.BorderWindow()) {
        border->SetFreeze(false);
        border->UpdateBorderWindow(true, 255);
    }
    platform::SetFocus(formWindow_);
}
