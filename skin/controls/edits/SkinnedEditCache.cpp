/*
 * Makes and shows the cached image behind skinned edits. RebuildSkinnedEditCache starts from the
 * parent's background, paints the skin section over it and lets the caller draw the text;
 * PaintSkinnedEditFromCache calls back for a rebuild when BgDirty asks for one, clips out child
 * windows and copies the image. When the parent is not ready, the failure travels back as false
 * and ends in DeferPaint. The width functions derive frame, text inset and strips from the border
 * and bevel settings.
 */
#include "skin/controls/edits/SkinnedEditCache.h"

#include "skin/core/ctrlutils/ControlWindowDC.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/controls/CustomEdit.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/window/Painting.h"

#include <optional>

int SkinnedEditFrameWidth(const TCustomEdit& edit) {
    return edit.BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(edit) : 0;
}

namespace {

int BevelCount(const TCustomEdit& edit) {
    // From 0 to 2: each comparison counts as 0 or 1.
    return (edit.BevelInner() != TPanelBevel::bvNone) + (edit.BevelOuter() != TPanelBevel::bvNone);
}

}  // namespace

int SkinnedEditTextInset(const TCustomEdit& edit) {
    if (edit.BorderStyle() != TBorderStyle::bsSingle) return 0;
    // A border 2 wide with both bevels set gives 2 + 2 = 4, or just 2 when BevelKind is bkNone.
    return SingleBorderWidth(edit) + (edit.BevelKind() != TBevelKind::bkNone ? BevelCount(edit) : 0);
}

int SkinnedEditStripWidth(const TCustomEdit& edit) {
    // Border or bevels, not their sum: a border 2 wide with two bevels gives strips of 2, and
    // without the border the bevels alone give 2.
    return edit.BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(edit) : BevelCount(edit);
}

bool RebuildSkinnedEditCache(TCustomEdit& edit, TSkCtrlSkinData& data, TSkDisabledKind disabledKind, int state,
                             int backgroundState, const std::function<void()>& drawText) {
    TSkParentBgInfo info;
    QueryControlBackground(info, edit.Parent(), false);
    // Leaves before anything is changed, so the old image and BgDirty stay as they were.
    if (info.Kind == bgNotReady) return false;
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    const TRect whole(0, 0, edit.Width(), edit.Height());
    if (!data.HasSkin()) {
        cache.Canvas()->Brush()->SetColor(edit.Color());
        cache.Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
        cache.Canvas()->FillRect(whole);
        drawText();
        return true;
    }
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    const TPoint at{edit.Left(), edit.Top()};
    if (edit.BorderStyle() == TBorderStyle::bsSingle)
        PaintControlSkin(data, parent, state, true, cache, at, whole);
    else
        PaintControlBackground(data, parent, backgroundState, cache, at, whole);
    drawText();
    // Comes after the text, so that the disabled look covers the text as well.
    if (!edit.Enabled()) ApplyDisabledKind(cache, disabledKind, ColorToRGB(edit.Color()), at, parent);
    data.BgDirty = false;
    return true;
}

void PaintSkinnedEditFromCache(TCustomEdit& edit, TSkCtrlSkinData& data, platform::HDC dc,
                               const TSkEditCachePaint& how) {
    const platform::HWND window = edit.Handle();
    platform::PAINTSTRUCT ps;
    const bool painting = !PaintingHeld();
    // Called to validate the update region; the drawing itself goes to the given DC or the window
    // DC, not to the one in ps. The guard pairs it with EndPaint on each early return below.
    if (painting) platform::BeginPaint(window, &ps);
    ScopeExit endPaint([&] {
        if (painting) platform::EndPaint(window, &ps);
    });
    if (how.KeepDeferred)
        data.RefreshDeferPaint(false);
    else
        data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    // Filled only when the caller gave no DC. It must live to the end of the function, because dc
    // then points into it.
    std::optional<TControlWindowDC> windowDC;
    if (!dc) dc = windowDC.emplace(window).Handle();
    TWinControl* parent = edit.Parent();
    // The old PartlyHidden is read before the next line renews it. An edit spanning 150 to 250 in
    // a parent 200 wide counts as partly hidden, and once moved fully into view it is still
    // rebuilt one more time.
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(parent, ScIsPartlyHidden) == 1;
    data.PartlyHidden = parent && !RectContains(parent->ClientRect(), edit.BoundsRect());
    const bool useCache = how.UrgentUsesCache && data.UrgentPaint;
    // An urgent paint takes the image as it stands if the caller allows that; otherwise an
    // outdated one is rebuilt first.
    if (data.BgDirty && !useCache && !how.Rebuild()) {
        data.DeferPaint = true;
        return;
    }
    PaintBorderCorners(data, 0, kAllCornerSet);
    // Must come before the copy, or the image would cover the child windows lying on the edit.
    how.ClipChildWindows(dc);
    platform::BitBlt(dc, 0, 0, edit.Width(), edit.Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

void ExcludeEditChildren(TCustomEdit& edit, platform::HDC dc, bool graphicToo) {
    const int frame = SkinnedEditFrameWidth(edit);
    for (int i = 0; i < edit.ControlCount(); ++i) {
        TControl* child = edit.Controls(i);
        // Children without a window of their own are left out of the clipping unless graphicToo is
        // set.
        if (!child->Visible() || (!graphicToo && !dynamic_cast<TWinControl*>(child))) continue;
        const TRect r = child->BoundsRect();
        // Child bounds count from the client area, the DC from the window's corner. With a frame
        // of 2, a child from 80 to 96 is cut out from 82 to 98.
        platform::ExcludeClipRect(dc, r.Left + frame, r.Top + frame, r.Right + frame, r.Bottom + frame);
    }
}
