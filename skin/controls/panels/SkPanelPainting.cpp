/*
 * Paints the panel's look by one of two routes. PaintPanel asks UsesCache: a look that depends on
 * the parent is composed in the cache bitmap, together with the caption and OnPaint, and copied
 * out from there; otherwise the layers go straight into the context. Either route can stop with
 * DeferPaint set while the parent is not ready, and PaintPanel then leaves out the notice to the
 * children.
 */
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"

namespace {

constexpr int kNoSeeThrough = 0;
constexpr int kSeeThrough = 100;

// True as well without a manager or a valid mask. The index is used on Masks only after
// MaskIndexValid has accepted it.
bool MaskDrawsCentre(const TSkCommonData& data) {
    const TSkinManager* manager = data.SkinManager();
    if (!manager || !manager->Skin().MaskIndexValid(data.BorderMaskIndex)) return true;
    return manager->Skin().Masks[static_cast<std::size_t>(data.BorderMaskIndex)].DrawFlags & kMaskPaintCentre;
}

}  // namespace

bool TSkPanel::UsesCache() const {
    const TSkCommonData& data = *SkinData();
    // A custom colour takes the parent's place as background, so such a panel needs no cache
    // unless painting is held.
    return (data.NeedsParentState() && !data.CustomColor()) || PaintingHeld();
}

bool TSkPanel::RebuildCache() {
    if (!UsesCache()) return false;
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    // On failure BgDirty is not cleared; PaintPanel and EraseMessage read it to tell that the
    // picture is not ready.
    if (!PaintSkinOverParent(data, Parent(), true, cache, {Left(), Top()}, TRect(0, 0, Width(), Height()), 0))
        return false;
    PaintContent(ContentRect(), cache.Canvas(), nullptr);
    if (OnPaint) OnPaint(this, cache.Canvas());
    data.BgDirty = false;
    return true;
}

void TSkPanel::CopyCacheTo(platform::HDC dc) {
    const TRect whole(0, 0, Width(), Height());
    CopyCacheExceptChildren(*this, *SkinData(), whole, 0, 0, false, dc, whole);
}

void TSkPanel::PaintPanel(platform::HDC dc, bool notify) {
    TSkCtrlSkinData& data = *SkinData();
    if (!IsShowing() || !data.HasSkin()) return;
    if (!dc) dc = Canvas()->Handle();
    if (!dc) return;
    if (UsesCache()) {
        PaintThroughCache(dc);
        if (data.DeferPaint || data.BgDirty) return;
    } else if (!PaintDirect(dc)) {
        return;
    }
    if (notify && !ControlState.Contains(TControlStateItem::csPaintCopy)) NotifyChildrenParentUpdated(this);
}

void TSkPanel::PaintThroughCache(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    platform::RECT clip{};
    if (platform::GetClipBox(dc, &clip) == platform::ERROR) return;
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    // Must be read before PartlyHidden is set anew, as it tells of the previous paint. If the
    // background follows the parent, a 200 by 100 panel painted through a 200 by 40 clip gets the
    // flag, and the next paint rebuilds the cache even with BgDirty clear.
    const bool stale = data.PartlyHidden || data.BgDirty;
    data.PartlyHidden = data.BackgroundFollowsParent() &&
                        (clip.right - clip.left != Width() || clip.bottom - clip.top != Height());
    // With UrgentPaint set the cache is copied as it stands, stale or not.
    if (stale && !data.UrgentPaint && !RebuildCache()) return;
    CopyCacheTo(dc);
    PaintChildGraphicControls(dc, this, true, {0, 0});
}

// A plain look straight into the context; false when it waits for the parent.
bool TSkPanel::PaintDirect(platform::HDC dc) {
    if (!PaintDirectLayers(dc)) return false;
    PaintChildGraphicControls(dc, this, true, {0, 0});
    return true;
}

bool TSkPanel::PaintDirectLayers(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    data.DeferPaint = false;
    const int saved = platform::SaveDC(dc);
    // The graphic controls are cut out of the clip just for the length of this method. Restoring
    // on return lets PaintDirect paint them afterwards; before that they would still be clipped
    // away.
    ScopeExit restore([dc, saved] { platform::RestoreDC(dc, saved); });
    ExcludeGraphicControls(dc, *this, 0, 0);
    TSkParentBgInfo info;
    auto own = static_cast<std::uint32_t>(ColorToRGB(Color()));
    if (data.CustomColor()) {
        // A panel in its own colour stands on that colour: its see-through parts show it.
        info.Kind = bgColor;
        info.Color = own;
    } else {
        QueryControlBackground(info, Parent(), false);
        if (info.Kind == bgNotReady) {
            // ScParentUpdated finds this flag and tries the panel again once the parent has
            // painted.
            data.DeferPaint = true;
            return false;
        }
        own = data.GetStateColor(0, Handle());
    }
    // FillDirect may read the cache bitmap's canvas on this route too, so the bitmap must exist
    // and not be empty.
    if (!data.CacheBitmap) data.SizeCacheBitmap();
    if (data.CacheBitmap->Empty()) data.CacheBitmap->SetSize(1, 1);
    FillDirect(dc, info, own);
    TCanvas* canvas = Canvas();
    TCanvas onDc;
    onDc.SetHandle(dc);
    ScopeExit unbind([&onDc] { onDc.SetHandle(nullptr); });
    onDc.SetFont(Font());
    onDc.Brush()->SetStyle(TBrushStyle::bsClear);
    // PaintMessage may already have bound the panel's own canvas to dc; then that one is used,
    // otherwise onDc wraps the context.
    TCanvas* target = canvas->HandleAllocated() && canvas->Handle() == dc ? canvas : &onDc;
    PaintContent(ContentRect(), target, nullptr);
    if (OnPaint) OnPaint(this, target);
    data.BgDirty = false;
    return true;
}

void TSkPanel::FillDirect(platform::HDC dc, const TSkParentBgInfo& info, std::uint32_t ownColor) {
    TSkCtrlSkinData& data = *SkinData();
    const int b = data.MaxBorderWidth();
    const int t = data.StateTransparency(0);
    const TRect whole(0, 0, Width(), Height());
    const TRect inner(b, b, Width() - b, Height() - b);
    TRect unused;
    if (t == kSeeThrough && info.Kind == bgBitmap && info.Bitmap) {
        data.DeferPaint = data.CalcDeferPaint();
        if (data.DeferPaint) return;
        platform::HDC parent = info.Bitmap->Canvas()->Handle();
        const int x = Left() + info.OffsetX, y = Top() + info.OffsetY;
        if (b > 0) {
            data.SizeCacheBitmap();
            PaintControlBorder(dc, whole, b, unused, 0, data);
        }
        // The source is shifted by the border as well, so the parent's picture stays aligned: with
        // Left 10, OffsetX 5 and b 3, column 18 of the parent lands in column 3 of the panel.
        platform::BitBlt(dc, inner.Left, inner.Top, inner.Width(), inner.Height(), parent, x + b, y + b,
                         platform::SRCCOPY);
        return;
    }
    // t is a percentage: 0 takes the panel's colour, 100 the background's, and 30 mixes the two
    // with a factor of 0.3. The mask clears the top byte of the mixed value.
    const std::uint32_t color = t == kNoSeeThrough ? ownColor
                                : t == kSeeThrough
                                    ? ColorToRGB(static_cast<TColor>(info.Color))
                                    : MixTwoColors(ColorToRGB(static_cast<TColor>(info.Color)), ownColor,
                                                   t / double(kSeeThrough)) & 0xFFFFFFu;
    if (b == 0) {
        FillDCRect(dc, whole, static_cast<TColor>(color));
        return;
    }
    if (t == kSeeThrough && MaskDrawsCentre(data)) {
        // The mask covers the whole panel: its picture is the panel's.
        PaintControlBorder(dc, whole, 0, unused, 0, data);
        platform::BitBlt(dc, 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        return;
    }
    PaintControlBorder(dc, whole, b, unused, 0, data);
    // The border keeps b pixels on each side: a width of 100 with b 3 leaves 94 to fill.
    FillDCRect(dc, inner, static_cast<TColor>(color));
}
