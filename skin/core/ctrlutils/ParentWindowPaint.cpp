/*
 * Lends `paint` a context of the parent's window, limited and shifted to the control, and gives it
 * back even if `paint` throws.
 */
#include "skin/core/ctrlutils/ParentWindowPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/Painting.h"

void PaintIntoParentWindow(const TControl& control, const std::function<void(platform::HDC)>& paint) {
    const platform::HWND window = control.Parent()->Handle();
    const platform::HDC dc = platform::GetDC(window);
    ScopeExit release([window, dc] { platform::ReleaseDC(window, dc); });
    // The clip must come before the shift: the rectangle is in the parent's client coordinates,
    // and with the origin already moved it would be offset twice.
    platform::IntersectClipRect(dc, control.Left(), control.Top(), control.Left() + control.Width(),
                                control.Top() + control.Height());
    platform::OffsetViewportOrgEx(dc, control.Left(), control.Top(), nullptr);
    paint(dc);
}
