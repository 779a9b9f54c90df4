/*
 * Paints a parent's background into a device context while the areas of its children are cut out
 * of the clip region, so the children keep what they show. The cache copies go through CopyAround,
 * which repairs the corners if asked and then hands a bit copy to PaintAround; PaintExceptChildren
 * gives PaintAround the caller's own painting instead. Children are found either through the
 * control list or by walking the window tree. The corner repair is one pointer shared by the whole
 * program, read at the moment of each copy.
 */
#include "skin/core/parentbg/CacheCopies.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kAllCorners = 1 | 2 | 4 | 8;
constexpr platform::LONG kButtonTypeMask = 0xF;
constexpr platform::LONG kGroupBoxStyle = 7;

// The static lives inside the function, so it exists from the first call on and a registration
// made during another file's static initialisation still finds it. The reference lets
// SetCornerRepair assign through it.
TSkCornerRepair& CornerRepair() {
    static TSkCornerRepair repair = nullptr;
    return repair;
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: spans
// 0..10 and 10..20 fail at 10 < 10.
bool Overlaps(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void Exclude(platform::HDC dc, const TRect& r) {
    if (!r.IsEmpty()) platform::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
}

// Paints once the children are cut out of the clip; the context is kept.
template <typename CutChildren, typename Paint>
void PaintAround(platform::HDC dc, const TRect& target, CutChildren cutChildren, Paint paint) {
    // The clip is narrowed and cut only between SaveDC and RestoreDC, so the next painter gets its
    // old clip back. The cuts must come before `paint`, since clipping affects only later drawing.
    const int saved = platform::SaveDC(dc);
    platform::IntersectClipRect(dc, target.Left, target.Top, target.Right, target.Bottom);
    cutChildren();
    paint();
    platform::RestoreDC(dc, saved);
}

// Copies the cache around the children.
template <typename CutChildren>
void CopyAround(TSkCommonData& data, const TRect& source, bool corners, platform::HDC dc, const TRect& target,
                CutChildren cutChildren) {
    if (!data.CacheBitmap) return;
    // The repair has to run before the copy, which reads the same cache bitmap. It is skipped
    // while none is registered.
    if (corners && CornerRepair()) CornerRepair()(data, 0, kAllCorners);
    PaintAround(dc, target, cutChildren, [&] {
        // Only the origin of `source` counts; the size copied is that of `target`, without
        // scaling.
        platform::BitBlt(dc, target.Left, target.Top, target.Width(), target.Height(),
                         data.CacheBitmap->Canvas()->Handle(), source.Left, source.Top, platform::SRCCOPY);
    });
}

// Leaves out of the clip the visible graphic, opaque or designed children overlapping `target`.
void CutControlChildren(TWinControl& control, int dy, int dx, platform::HDC dc, const TRect& target) {
    for (int i = 0; i < control.ControlCount(); ++i) {
        TControl* child = control.Controls(i);
        if (!child->Visible() || !Overlaps(child->BoundsRect(), target)) continue;
        // A windowed child that is neither opaque nor being designed stays in the clip, so the
        // parent's background is painted under it too. The failed cast picks out graphic controls,
        // which have no window of their own.
        const bool cut = child->ComponentState().Contains(TComponentStateItem::csDesigning) ||
                         child->ControlStyle.Contains(TControlStyleItem::csOpaque) ||
                         !dynamic_cast<TWinControl*>(child);
        if (!cut) continue;
        TRect r = child->BoundsRect();
        Exclude(dc, TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy));
    }
}

bool IsFramedGroupBox(platform::HWND child) {
    const auto style = platform::GetWindowLong(child, platform::GWL_STYLE);
    const auto exStyle = platform::GetWindowLong(child, platform::GWL_EXSTYLE);
    // The button type is a number in the low four bits, not a set of flags, so it is compared
    // whole: type 3 shares bits with 7 and still does not match. A transparent group box fails
    // here and is cut out entirely.
    return (style & kButtonTypeMask) == kGroupBoxStyle && !(exStyle & platform::WS_EX_TRANSPARENT);
}

// The frame strips of a group box: its caption on top, the skin's frame widths on the other sides.
void ExcludeGroupBoxFrame(platform::HDC dc, platform::HWND child, const TRect& r) {
    // The child itself is asked for its caption height; an answer of 0 makes the top strip empty
    // and Exclude skips it.
    const auto caption = static_cast<int>(
        platform::SendMessage(child, SkinCommandMsg, MakeSkinWParam(ScCaptionHeightOrManager), 0));
    // Keeps its default widths when there is no manager, no GROUPBOX section or no valid border
    // mask. Both indices are checked before they reach the arrays.
    TSkBorderWidths frame;
    if (TSkinManager* m = DefaultSkinManager) {
        const int section = m->FindSectionIndex("GROUPBOX");
        if (m->Skin().SectionIndexValid(section)) {
            const int mask = m->Skin().GeneralData[static_cast<std::size_t>(section)].BorderMaskIndex;
            if (m->Skin().MaskIndexValid(mask)) frame = MaskBorders(m->Skin().Masks[static_cast<std::size_t>(mask)]);
        }
    }
    // For a box 0,0,100,60 with caption 16 and a left width of 2, the first cuts are 0,0,100,16
    // and 0,0,2,60. The strips may overlap at the corners, and the caption stands in for the
    // frame's top width.
    Exclude(dc, TRect(r.Left, r.Top, r.Right, r.Top + caption));
    Exclude(dc, TRect(r.Left, r.Top, r.Left + frame.Left, r.Bottom));
    Exclude(dc, TRect(r.Right - frame.Right, r.Top, r.Right, r.Bottom));
    Exclude(dc, TRect(r.Left, r.Bottom - frame.Bottom, r.Right, r.Bottom));
}

}  // namespace

// Passing null takes the repair away again, after which CopyAround copies the cache as it is.
void SetCornerRepair(TSkCornerRepair repair) { CornerRepair() = repair; }

void CopyCacheExceptChildren(TWinControl& control, TSkCommonData& data, const TRect& source, int dy, int dx,
                             bool corners, platform::HDC dc, const TRect& target) {
    CopyAround(data, source, corners, dc, target, [&] { CutControlChildren(control, dy, dx, dc, target); });
}

void PaintExceptChildren(TWinControl& control, int dy, int dx, platform::HDC dc, const TRect& target,
                         const std::function<void()>& paint) {
    // Needs no cache and repairs no corners, so `paint` runs in every case.
    PaintAround(dc, target, [&] { CutControlChildren(control, dy, dx, dc, target); }, paint);
}

void CopyCacheExceptChildWindows(platform::HWND window, TSkCommonData& data, const TRect& source, int dy, int dx,
                                 bool corners, platform::HDC dc, const TRect& target) {
    CopyAround(data, source, corners, dc, target, [&] {
        // Both rectangles are in screen coordinates, so their difference is measured from the
        // window's outer corner, not its client origin. The shift is subtracted here, while
        // CutControlChildren adds it: parent left 100, child left 130 and dx 5 give 25.
        platform::RECT parent{};
        platform::GetWindowRect(window, &parent);
        for (platform::HWND child = platform::GetTopWindow(window); child;
             child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
            if (!platform::IsWindowVisible(child)) continue;
            platform::RECT c{};
            platform::GetWindowRect(child, &c);
            const TRect r(c.left - parent.left - dx, c.top - parent.top - dy, c.right - parent.left - dx,
                          c.bottom - parent.top - dy);
            if (IsFramedGroupBox(child)) ExcludeGroupBoxFrame(dc, child, r);
            else Exclude(dc, r);
        }
    });
}
