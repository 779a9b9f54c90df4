/*
 * Finds the clip box of the parent's canvas, from the context it is painting in or from one
 * borrowed from the parent's window for the query. The two kinds of nothing differ: nullopt means
 * there was no context to ask, an empty rectangle means there was one and none of it can be
 * painted.
 */
#include "skin/core/ctrlutils/ParentCanvasClip.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Clipping.h"
#include "platform/window/Painting.h"

namespace {

TCanvas* CanvasOf(TWinControl* control) {
    if (auto* form = dynamic_cast<TCustomForm*>(control)) return form->Canvas();
    if (auto* custom = dynamic_cast<TCustomControl*>(control)) return custom->Canvas();
    return nullptr;
}

// The box is in the context's logical coordinates, so an origin shifted during a paint shows in
// the result.
TRect ClipBoxOf(platform::HDC dc) {
    platform::RECT box{};
    if (platform::GetClipBox(dc, &box) == platform::NULLREGION) return TRect();
    return box;
}

}  // namespace

std::optional<TRect> ParentCanvasClipBox(const TControl& control) {
    TWinControl* parent = control.Parent();
    TCanvas* canvas = parent ? CanvasOf(parent) : nullptr;
    if (!canvas) return std::nullopt;
    if (canvas->HandleAllocated()) return ClipBoxOf(canvas->Handle());
    // Between its paints the canvas has no context: its window gives one.
    if (!parent->HandleAllocated()) return std::nullopt;
    const platform::HWND window = parent->Handle();
    const platform::HDC dc = platform::GetDC(window);
    if (!dc) return std::nullopt;
    // The guard runs after the return value is computed, so the context is still valid inside
    // ClipBoxOf.
    ScopeExit release([window, dc] { platform::ReleaseDC(window, dc); });
    return ClipBoxOf(dc);
}
