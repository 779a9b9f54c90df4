/*
 * Paints a live control into a temporary bitmap and copies that onto the given canvas at the
 * object's absolute position. Windowed controls are printed by the window system, while others are
 * sent their paint messages directly.
 */
#include "report/dialogs/DialogControl.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/WindowPrinting.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

void TrpDialogControl::Draw(TCanvas& canvas, double, double, double, double) {
    if (!control_) return;
    const int width = static_cast<int>(Round(Width()));
    const int height = static_cast<int>(Round(Height()));
    TBitmap picture;
    picture.SetSize(width, height);
    TCanvas& surface = *picture.Canvas();
    surface.Brush()->SetColor(clBtnFace);
    surface.FillRect(TRect(0, 0, width + 1, height + 1));
    {
        // Held only while the control paints; the guard unlocks at the end of this block, also on
        // an exception, before the bitmap is copied.
        canvas.Lock();
        ScopeExit unlock([&] { canvas.Unlock(); });
        const platform::HDC dc = surface.Handle();
        if (auto* window = dynamic_cast<TWinControl*>(control_.get())) {
            platform::PrintWindow(window->Handle(), dc, 0);
        } else {
            // Erasing must come first, or the background would cover the painted control. Both
            // messages carry the bitmap's device context in WParam.
            control_->Perform(platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc));
            control_->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc));
        }
    }
    canvas.Draw(static_cast<int>(Round(AbsLeft())), static_cast<int>(Round(AbsTop())), &picture);
}
