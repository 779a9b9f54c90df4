/*
 * Draws the graphic children of a container into one off-screen bitmap and copies each finished
 * child to the target DC. The container's background is asked for once, then the children that
 * need painting are gathered and their common area sets the bitmap's size. Three passes follow:
 * every child's area is prefilled, every child paints, and the results are copied across. A shared
 * flag keeps a call made during painting from starting a second round.
 */
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/ToolBar.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"

#include <algorithm>
#include <vector>

namespace {

// Set for the length of one PaintChildGraphicControls call. It is one plain variable for all
// containers, with no locking, so the painting has to stay on one thread.
bool painting = false;

// A tool button that is a button is drawn by its bar.
bool DrawnByItsBar(const TControl* child) {
    const auto* button = dynamic_cast<const TToolButton*>(child);
    if (!button) return false;
    const TToolButtonStyle style = button->Style();
    return style == TToolButtonStyle::tbsButton || style == TToolButtonStyle::tbsCheck ||
           style == TToolButtonStyle::tbsDropDown;
}

// The bounds are tested in the DC's own coordinates, so children wholly outside the clip cost
// nothing further. Hidden children still count while designing.
bool NeedsPainting(platform::HDC dc, TControl* child) {
    if (!dynamic_cast<TGraphicControl*>(child) || (!child->Visible() && !Designing(child))) return false;
    if (child->Width() <= 0 || child->Height() <= 0 || child->IsDestroying() ||
        child->ControlStyle.Contains(TControlStyleItem::csNoDesignVisible) || DrawnByItsBar(child))
        return false;
    const platform::RECT bounds = child->BoundsRect();
    return platform::RectVisible(dc, &bounds) != 0;
}

// The child's area of the off-screen picture before it paints; the picture
// starts at `origin` of the container.
void Prefill(TBitmap& offscreen, TPoint origin, TControl* child, const TSkParentBgInfo& background) {
    const TRect bounds = child->BoundsRect();
    const TRect r(bounds.Left - origin.X, bounds.Top - origin.Y, bounds.Right - origin.X, bounds.Bottom - origin.Y);
    // An opaque child covers its whole area, so it starts from its own background colour and not
    // from the container's picture.
    if (child->ControlStyle.Contains(TControlStyleItem::csOpaque)) {
        FillRectWithAlpha(offscreen, r, ColorToPixel32(GetControlBgColor(child)), 255);
    } else if (background.Kind == bgBitmap && background.Bitmap) {
        // The target is counted from the picture's origin, the source from the container's place
        // in the background bitmap. A child at Left 40 with origin 10 and OffsetX 5 is copied from
        // 45 to 30.
        platform::BitBlt(offscreen.Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(),
                         background.Bitmap->Canvas()->Handle(), bounds.Left + background.OffsetX,
                         bounds.Top + background.OffsetY, platform::SRCCOPY);
    } else {
        FillRectWithAlpha(offscreen, r, ColorToPixel32(background.Color), 255);
    }
}

// The part of a width × height container its painting children cover.
TRect ChildGraphicsArea(const std::vector<TControl*>& children, int width, int height) {
    // The area starts inside out, so that the first child sets all four sides. In a container 200
    // wide, children at 10 to 50 and 150 to 260 give 10 to 260, which the last step cuts to 10 to
    // 200.
    TRect area(width, height, 0, 0);
    for (const TControl* child : children) {
        const TRect r = child->BoundsRect();
        area = TRect(std::min(area.Left, r.Left), std::min(area.Top, r.Top), std::max(area.Right, r.Right),
                     std::max(area.Bottom, r.Bottom));
    }
    return TRect(std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width), std::min(area.Bottom, height));
}

// The child paints as if it stood alone at 0,0: the viewport is moved to its place and the clip
// keeps it off its neighbours. The guards restore the DC and the child's state even when painting
// throws.
void PaintChild(platform::HDC memory, TPoint origin, TControl* child, bool paintCopy) {
    const int saved = platform::SaveDC(memory);
    ScopeExit restore([&] { platform::RestoreDC(memory, saved); });
    platform::OffsetViewportOrgEx(memory, child->Left() - origin.X, child->Top() - origin.Y, nullptr);
    // The clip comes after the move because its rectangle is given in the child's own coordinates.
    platform::IntersectClipRect(memory, 0, 0, child->Width(), child->Height());
    const bool hadCopy = child->ControlState.Contains(TControlStateItem::csPaintCopy);
    if (paintCopy) child->ControlState.Include(TControlStateItem::csPaintCopy);
    ScopeExit copyBack([&] {
        // The flag is taken away only if the child did not have it before, so a state set
        // elsewhere is left alone.
        if (!hadCopy) child->ControlState.Exclude(TControlStateItem::csPaintCopy);
    });
    try {
        child->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(memory), 0);
    } catch (...) {
        // One child failing to paint leaves the others painted.
    }
}

}  // namespace

void PaintChildGraphicControls(platform::HDC dc, TWinControl* container, bool onlyVisible, TPoint offset) {
    if (painting || !container) return;
    painting = true;
    // The guard clears the flag on every way out, including an exception; left set, it would stop
    // all later child painting.
    ScopeExit done([] { painting = false; });
    if ((onlyVisible && !container->Visible() && !Designing(container)) || container->ControlCount() == 0) return;
    platform::RECT clip{};
    if (platform::GetClipBox(dc, &clip) == platform::NULLREGION || clip.right <= clip.left || clip.bottom <= clip.top) {
        // Nothing can be painted through an empty clip. The skin data notes this as PartlyHidden,
        // which others can ask for with ScIsPartlyHidden.
        if (container->HandleAllocated()) SendSkinCommandToWnd(container->Handle(), ScPartlyHidden, 0);
        return;
    }
    TSkParentBgInfo background;
    background.Rect = TRect(0, 0, container->Width(), container->Height());
    QueryControlBackground(background, container, false);
    // Without an answer the kind is not bgBitmap, so Prefill takes its colour branch and needs a
    // resolved colour there.
    if (background.Kind == bgNoAnswer) background.Color = ColorToRGB(container->Color());

    std::vector<TControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (NeedsPainting(dc, container->Controls(i))) children.push_back(container->Controls(i));
    if (children.empty()) return;
    // An MDI frame's aligned graphic children stand beside the client window
    // its documents change: their looks are made anew before they paint.
    if (auto* frame = dynamic_cast<TCustomForm*>(container); frame && frame->FormStyle() == TFormStyle::fsMDIForm)
        for (TControl* child : children)
            if (child->Align() != TAlign::alNone) SendSkinCommandTo(child, ScRedrawNow);
    // The picture covers only the children's part of the container: a whole
    // form's worth of fresh pixels on every paint was most of its cost.
    const TRect area = ChildGraphicsArea(children, container->Width(), container->Height());
    if (area.IsEmpty()) return;
    const TPoint origin = area.TopLeft();
    auto offscreen = NewBitmap32(area.Width(), area.Height());
    // All areas are filled before any child paints. In a single loop, the background of a later
    // child would wipe out an earlier one that it overlaps.
    for (TControl* child : children) Prefill(*offscreen, origin, child, background);
    const bool paintCopy = container->ControlState.Contains(TControlStateItem::csPaintCopy);
    for (TControl* child : children) PaintChild(offscreen->Canvas()->Handle(), origin, child, paintCopy);
    for (TControl* child : children) {
        const TRect r = child->BoundsRect();
        // A key colour left in the child's first pixel marks it as not to be copied. The area test
        // comes first, so the pixel is read only inside the bitmap.
        if (!area.Contains(r.TopLeft()) || IsColorKeyPixel(ReadPixel32(*offscreen, r.Left - origin.X, r.Top - origin.Y)))
            continue;
        // Only the child's own rectangle is copied, so the gaps between children keep what the DC
        // already shows.
        platform::BitBlt(dc, r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height(), offscreen->Canvas()->Handle(),
                         r.Left - origin.X, r.Top - origin.Y, platform::SRCCOPY);
    }
}
