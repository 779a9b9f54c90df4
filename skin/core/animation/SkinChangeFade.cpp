/*
 * Fades a form from its old skin to its new one. PrepareOutputWindow has to run while the form
 * still paints its old skin, as it keeps what the form prints at that moment and lays it over the
 * form. AnimateSkinChange then fades the new look in on a layered cover, or, without layered
 * windows, mixes the two looks in the output window. The output window and the old look are shared
 * by these steps and freed when AnimateSkinChange ends.
 */
#include "skin/core/animation/SkinChangeFade.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowPrinting.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// The old look's weight on the first pass, out of 256, so even that pass holds a trace of the new
// look.
constexpr int kChangeFullWeight = 255;
// RDW_UPDATENOW has the form painted on return, before the window lying over it is removed.
constexpr platform::UINT kRevealRedraw = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                         platform::RDW_UPDATENOW | platform::RDW_FRAME;

// Shows a still picture over a form while its skin changes: the picture
// is put on it from outside, and it paints neither a background nor a frame
// of its own over it.
class TOutputWindow : public TForm {
public:
    // Has no owner, so the unique_ptr below is the only one to free it.
    TOutputWindow() : TForm(nullptr) {}

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == platform::WM_ERASEBKGND) {
            // A result of 1 tells Windows that the background is done, so the picture is not
            // wiped.
            message.Result = 1;
            return;
        }
        if (message.Msg == platform::WM_NCPAINT) {
            message.Result = 0;
            return;
        }
        TForm::WndProc(message);
    }
};

// Both live from PrepareOutputWindow to the end of AnimateSkinChange, and are null between skin
// changes.
std::unique_ptr<TForm> outputWindow;
std::unique_ptr<TBitmap> oldLook;

// The form's whole window as it paints itself now.
std::unique_ptr<TBitmap> PrintedLook(TCustomForm& form) {
    const TRect bounds = WindowBounds(form.Handle());
    auto picture = NewBitmap32(bounds.Width(), bounds.Height());
    platform::PrintWindow(form.Handle(), picture->Canvas()->Handle(), 0);
    // GDI drawing does not keep the alpha bytes meaningful, so all are set to 255; on a layered
    // cover the picture could otherwise come out transparent.
    SetAlphaChannel(*picture, TRect(0, 0, picture->Width(), picture->Height()), 255, false);
    return picture;
}

// Falls back on the form's own painting when it has no skin state or the state gives no picture,
// so the result is never null.
std::unique_ptr<TBitmap> NewLookOf(TCustomForm& form) {
    TSkFormSkinState* state = FormSkinStateOf(&form);
    std::unique_ptr<TBitmap> picture = state ? state->MakeFormBitmap() : nullptr;
    return picture ? std::move(picture) : PrintedLook(form);
}

// Draws straight onto the window and keeps nothing there: the picture stays only as long as the
// window does not paint over it.
void ShowPicture(platform::HWND window, TBitmap& picture) {
    platform::HDC dc = platform::GetDC(window);
    platform::BitBlt(dc, 0, 0, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    platform::ReleaseDC(window, dc);
}

// A hidden form is skipped because WM_SETREDRAW with 1 also marks a window as visible.
void RevealForm(TCustomForm& form) {
    if (!form.Visible()) return;
    platform::SendMessage(form.Handle(), platform::WM_SETREDRAW, 1, 0);
    platform::RedrawWindow(form.Handle(), nullptr, nullptr, kRevealRedraw);
}

// The cover is shown at alpha 0 and fades in above the old look. The form then goes directly
// beneath it and paints its new skin, and only after that does the cover go, at the end of the
// scope.
void FadeOnCover(TCustomForm& form, TBitmap& picture, int steps, std::uint8_t target, TxAnimType mode) {
    const platform::HWND window = form.Handle();
    const bool topmost = IsTopmost(window);
    const TRect frame = WindowBounds(window);
    const TRect bounds(frame.Left, frame.Top, frame.Left + picture.Width(), frame.Top + picture.Height());
    std::unique_ptr<TForm> cover = MakeCoverForm(bounds, topmost, window);
    ShowLayeredPicture(cover->Handle(), picture, 0);
    platform::ShowWindow(cover->Handle(), platform::SW_SHOWNOACTIVATE);
    RunShowPasses(cover->Handle(), picture, steps, target, mode);
    platform::SetWindowPos(window, cover->Handle(), 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    RevealForm(form);
}

// If nothing was prepared, the old look is taken now, from whatever the form paints at this point.
// A form without a handle gets no output window, and nothing is shown.
void CrossFadeInOutputWindow(TCustomForm& form, int steps) {
    if (!outputWindow) PrepareOutputWindow(form);
    if (!outputWindow) return;
    std::unique_ptr<TBitmap> fresh = NewLookOf(form);
    const platform::HWND output = outputWindow->Handle();
    // The new look is cut as the form is; a border window keeps its own shape.
    if (TSkFormSkinState* state = FormSkinStateOf(&form); state && !state->HasBorderWindow()) {
        state->UpdateRegion();
        // GetWindowRgn fills an existing region, so an empty one is made first. ERROR means the
        // form has no region; a null shape then makes the output window a full rectangle.
        // SetWindowRgn takes the region over, so it is not deleted afterwards.
        platform::HRGN shape = platform::CreateRectRgn(0, 0, 0, 0);
        if (platform::GetWindowRgn(form.Handle(), shape) == platform::ERROR) {
            platform::DeleteObject(shape);
            shape = nullptr;
        }
        platform::SetWindowRgn(output, shape, platform::FALSE);
    }
    if (steps > 0 && oldLook) {
        // With 10 steps d is 25: the weights run 255, 230 and so on down to 30.
        const int d = kChangeFullWeight / steps;
        auto mixed = NewBitmap32(fresh->Width(), fresh->Height());
        // Looks of different sizes cannot be mixed: the new one is painted plainly.
        for (int c = kChangeFullWeight, pass = 0; pass < steps && MixLooks(*mixed, *fresh, *oldLook, c); ++pass, c -= d) {
            ShowPicture(output, *mixed);
            AnimationPause(kAnimationStepMs);
        }
    }
    // The passes end short of weight 0, so the pure new look is painted last; it is also the only
    // picture when there are no passes.
    ShowPicture(output, *fresh);
}

}  // namespace

// With c 128, a new byte 100 and an old one 200 give 100 + 128 * 100 / 256 = 150; swapped, 200 -
// 50 = 150 too. For c up to 255 the result lies between the two bytes and cannot spill into the
// next channel.
bool MixLooks(TBitmap& result, TBitmap& newLook, TBitmap& oldLook, int c) {
    const int w = newLook.Width(), h = newLook.Height();
    if (!IsBitmap32(&newLook) || !IsBitmap32(&oldLook) || !IsBitmap32(&result) || oldLook.Width() != w ||
        oldLook.Height() != h || result.Width() != w || result.Height() != h)
        return false;
    const int weight = std::max(0, c);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* n = PixelRow(newLook, y);
        const std::uint32_t* o = PixelRow(oldLook, y);
        std::uint32_t* r = PixelRow(result, y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = n[x] & 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                // Signed ints, because the difference is negative where the new look is brighter.
                const int nb = static_cast<int>(ChannelOf(n[x], shift)), ob = static_cast<int>(ChannelOf(o[x], shift));
                pixel |= static_cast<std::uint32_t>(nb + weight * (ob - nb) / 256) << shift;
            }
            r[x] = pixel;
        }
    }
    return true;
}

// May be called again during a change: the window is placed anew, but the first old look is kept,
// since by then the form may already paint its new skin.
void PrepareOutputWindow(TCustomForm& form) {
    if (!form.HandleAllocated()) return;
    const platform::HWND window = form.Handle();
    if (!oldLook) oldLook = PrintedLook(form);
    if (!outputWindow) {
        outputWindow = std::make_unique<TOutputWindow>();
        outputWindow->SetTag(kUnskinnedTag);
        outputWindow->SetBorderStyle(TFormBorderStyle::bsNone);
        outputWindow->SetCaption("skOutputWindow");
    }
    if (TWinControl* parent = form.Parent()) {
        // A child form: the output window lies over it among its siblings.
        outputWindow->SetParent(parent);
        outputWindow->SetBounds(form.Left(), form.Top(), form.Width(), form.Height());
        PlaceAfterSibling(*outputWindow, form);
    } else {
        const TRect bounds = WindowBounds(window);
        // Over a form that stays on top, it stays on top too.
        const platform::HWND after = IsTopmost(window) ? platform::HWND_TOPMOST : WindowBefore(window);
        // Inserted after the window that precedes the form, which puts it directly above the form
        // and not above other windows.
        platform::SetWindowPos(outputWindow->Handle(), after, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                               platform::SWP_NOACTIVATE);
    }
    platform::ShowWindow(outputWindow->Handle(), platform::SW_SHOWNOACTIVATE);
    // Painted only once it is shown, as drawing on a hidden window's DC leaves nothing.
    ShowPicture(outputWindow->Handle(), *oldLook);
}

// SetWindowPos puts a window beneath the one it names, so the window before the sibling is named
// to land just above the sibling.
void PlaceAfterSibling(TWinControl& control, TWinControl& sibling) {
    if (!sibling.HandleAllocated()) return;
    platform::SetWindowPos(control.Handle(), WindowBefore(sibling.Handle()), 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
}

// This and OldLookBitmap lend their objects: the pointers die with the change.
TForm* OutputWindow() { return outputWindow.get(); }
TBitmap* OldLookBitmap() { return oldLook.get(); }

// The guard frees the output window and old look on either path. target and mode matter only to
// the layered one; mixing always ends at the full new look.
void AnimateSkinChange(TCustomForm& form, int time, std::uint8_t target, TxAnimType mode) {
    if (!form.HandleAllocated()) return;
    AnimationRunning = true;
    ScopeExit done([] {
        AnimationRunning = false;
        outputWindow.reset();
        oldLook.reset();
    });
    const int steps = AnimationSteps(time);
    if (LayeredWindowsAvailable()) {
        std::unique_ptr<TBitmap> picture = NewLookOf(form);
        FadeOnCover(form, *picture, steps, target, mode);
        return;
    }
    CrossFadeInOutputWindow(form, steps);
    // Cleared before the form repaints; the output window still covers it until the guard runs.
    AnimationRunning = false;
    RevealForm(form);
}
