// The frame adapter's painting: a plain look filled in the section's
// colour with the border strips over it; any other look through the cache,
// painted over the background the parent gives.

#include "skin/forms/adapter/FrameAdapter.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/controls/Frame.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

namespace {

// Transparency at which a section without a border mask shows nothing of its own, so
// PaintSkinnedFrame can copy the parent's picture and skip the cache.
constexpr int kFrameFullyClear = 100;

}  // namespace

// BeginPaint and EndPaint validate the window; without them WM_PAINT would keep coming. The
// drawing goes to the caller's context or to one from GetDC, so it is not clipped to the update
// region.
void TSkFrameAdapter::PaintFrameWindow(platform::HDC dc) {
    TSkCommonData& data = *skinData_;
    const platform::HWND window = frame_->Handle();
    // A plain look is painted whole by the erase that BeginPaint sends.
    if (!frame_->IsDestroying() && frame_->Parent() && !data.NeedsParentState())
        platform::InvalidateRect(window, nullptr, platform::TRUE);
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(window, &paint);
    const platform::HDC target = dc ? dc : platform::GetDC(window);
    const int saved = platform::SaveDC(target);
    // Also runs on the early return below. The saved state is restored before the context is
    // released, and only a context fetched here is released.
    ScopeExit done([&] {
        platform::RestoreDC(target, saved);
        if (!dc) platform::ReleaseDC(window, target);
        platform::EndPaint(window, &paint);
    });
    if (!data.NeedsParentState()) return;
    data.DeferPaint = data.CalcDeferPaint();
    if (!data.DeferPaint) PaintFrame(target);
}

void TSkFrameAdapter::PaintFrame(platform::HDC dc) {
    // While an animation runs, only the context set as PrintTarget is painted, so the window on
    // screen stays untouched.
    if (!dc || (AnimationRunning && dc != skinData_->PrintTarget)) return;
    if (!skinData_->NeedsParentState()) PaintPlainFrame(dc);
    else PaintSkinnedFrame(dc);
}

// Needs nothing from the parent: fills the area, lays the border strips over it, then paints the
// graphic controls.
void TSkFrameAdapter::PaintPlainFrame(platform::HDC dc) {
    TSkCommonData& data = *skinData_;
    data.SetDeferPaint(false);
    const int border = data.MaxBorderWidth();
    const TRect whole(0, 0, frame_->Width(), frame_->Height());
    {
        const int saved = platform::SaveDC(dc);
        ScopeExit restore([dc, saved] { platform::RestoreDC(dc, saved); });
        // The fill leaves out the graphic controls, which are painted further down, so they do not
        // flicker. The inner scope ends this clipping before the border is drawn.
        ExcludeGraphicControls(dc, *frame_, 0, 0);
        FillDCRect(dc, whole, static_cast<TColor>(data.GetStateColor(0)));
    }
    if (border > 0) {
        data.SizeCacheBitmap();
        TRect inner;
        PaintControlBorder(dc, whole, border, inner, 0, data);
    }
    PaintChildGraphicControls(dc, frame_, true, TPoint{0, 0});
    // The bitmap served only the border strips; a plain look keeps no cache between paints.
    data.CacheBitmap.reset();
}

// Takes the parent's background directly when the section is fully clear and has no border mask,
// and goes through the cache otherwise. An early return leaves the children without a notice, as
// there is nothing new for them to copy.
void TSkFrameAdapter::PaintSkinnedFrame(platform::HDC dc) {
    TSkCommonData& data = *skinData_;
    const int saved = platform::SaveDC(dc);
    ScopeExit restore([dc, saved] { platform::RestoreDC(dc, saved); });
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    const TSkinManager* manager = data.SkinManager();
    const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
    const TRect whole(0, 0, frame_->Width(), frame_->Height());
    if (!manager->Skin().MaskIndexValid(data.BorderMaskIndex) && section.Transparency == kFrameFullyClear) {
        TSkParentBgInfo info;
        QueryControlBackground(info, frame_->Parent(), false);
        if (info.Kind == bgBitmap && info.Bitmap) {
            // The source point is the frame's place in the parent plus the parent's offset in its
            // bitmap: Left 20 and OffsetX 5 read from column 25.
            platform::BitBlt(dc, 0, 0, whole.Width(), whole.Height(), info.Bitmap->Canvas()->Handle(),
                             frame_->Left() + info.OffsetX, frame_->Top() + info.OffsetY, platform::SRCCOPY);
        } else {
            ExcludeGraphicControls(dc, *frame_, 0, 0);
            FillDCRect(dc, whole, static_cast<TColor>(data.GetStateColor(0)));
        }
    } else {
        // Uses the flag from the previous paint before it is worked out anew: a cache built while
        // the frame stuck out of its parent is rebuilt, even if the frame is now fully inside.
        data.BgDirty = data.BgDirty || data.PartlyHidden;
        TWinControl* parent = frame_->Parent();
        data.PartlyHidden = false;
        if (data.BackgroundFollowsParent() && parent) {
            const TRect area = parent->ClientRect();
            const TPoint topLeft{frame_->Left() + 1, frame_->Top() + 1};
            // Both corners are taken one pixel inside the frame: at Left 10 and Width 100 the
            // columns tested are 11 and 109.
            const TPoint bottomRight{frame_->Left() + frame_->Width() - 1, frame_->Top() + frame_->Height() - 1};
            data.PartlyHidden = !area.Contains(topLeft) || !area.Contains(bottomRight);
        }
        if (data.BgDirty && !PrepareCache()) return;
        CopyCacheExceptChildren(*frame_, data, whole, 0, 0, false, dc, whole);
    }
    PaintChildGraphicControls(dc, frame_, true, TPoint{0, 0});
    // Comes last, because children that show the frame's background need it finished.
    NotifyChildrenParentUpdated(frame_);
}

// Rebuilds the cache and returns true, or returns false with BgDirty unchanged so that a later
// paint tries again. A parent that is missing, has no window or is not ready also sets DeferPaint.
bool TSkFrameAdapter::PrepareCache() {
    TSkCommonData& data = *skinData_;
    ResolveSkin();
    if (!data.HasSkin()) return false;
    TSkParentBgInfo info;
    if (data.NeedsParentState()) {
        TWinControl* parent = frame_->Parent();
        if (parent && parent->HandleAllocated()) QueryWindowBackground(info, parent->Handle(), false);
        else info.Kind = bgNotReady;
        if (info.Kind == bgNotReady) {
            data.DeferPaint = true;
            return false;
        }
    }
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.Canvas()->SetFont(frame_->Font());
    // The point is the frame's position in its parent, which finds the matching piece of the
    // parent's background; the rectangle is in the frame's own coordinates.
    PaintControlSkin(data, ParentCacheFromBgInfo(info), 0, true, cache, TPoint{frame_->Left(), frame_->Top()},
                     TRect(0, 0, frame_->Width(), frame_->Height()));
    data.BgDirty = false;
    return true;
}
