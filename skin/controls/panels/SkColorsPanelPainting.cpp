/*
 * Paints the colour grid, straight to the device without a skin and through the cache bitmap with
 * one. The cache holds the skin and the cells, or what an OnPaint handler draws in their place.
 * The selection's frames are drawn on the target afterwards and never enter the cache, so they can
 * change without being erased from it.
 */
#include "skin/controls/panels/SkColorsPanel.h"

#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/WindowMessages.h"

namespace {

// The selection's frames lie this far outside the cell: white, then black, then the focus rectangle.
constexpr int kWhiteFrame = 1, kBlackFrame = 2, kFocusFrame = 4;

TRect Grown(const TRect& r, int by) { return TRect(r.Left - by, r.Top - by, r.Right + by, r.Bottom + by); }

}  // namespace

void TSkColorsPanel::PaintColors(platform::HDC dc) const {
    for (const TSkColorItem& item : items_) FillDCRect(dc, item.Rect, item.Color);
}

void TSkColorsPanel::PaintSelection(platform::HDC dc) const {
    // A handler draws the whole grid, so no frames are laid over its picture.
    if (!SelectionShown() || OnPaint) return;
    const TRect& cell = items_[static_cast<std::size_t>(itemIndex_)].Rect;
    TCanvas canvas;
    canvas.SetHandle(dc);
    // The device context belongs to the caller; it is taken off the canvas before the canvas is
    // destroyed.
    ScopeExit unbind([&canvas] { canvas.SetHandle(nullptr); });
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clWhite);
    canvas.FrameRect(Grown(cell, kWhiteFrame));
    canvas.Brush()->SetColor(clBlack);
    canvas.FrameRect(Grown(cell, kBlackFrame));
    if (HandleAllocated() && Focused()) canvas.DrawFocusRect(Grown(cell, kFocusFrame));
}

bool TSkColorsPanel::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    // The skin covers the whole bitmap, so it must come before the cells or the handler's drawing.
    PaintControlSkin(data, data.QueryParentCache(), 0, true, cache, {Left(), Top()}, TRect(0, 0, Width(), Height()));
    data.BgDirty = false;
    if (OnPaint) OnPaint(this, cache.Canvas());
    else PaintColors(cache.Canvas()->Handle());
    return true;
}

void TSkColorsPanel::PaintPanel(platform::HDC dc, bool notify) {
    TSkCtrlSkinData& data = *SkinData();
    if (Destroying() || !Parent() || !dc) return;
    if (!data.HasSkin()) {
        Perform(platform::WM_NCPAINT, 1, 0);
        // A grid with its own painting shows that alone: its handler has drawn already.
        if (!OnPaint) PaintColors(dc);
        PaintSelection(dc);
        return;
    }
    data.DeferPaint = data.CalcDeferPaint();
    // A deferred paint draws nothing here, neither cells nor selection.
    if (data.DeferPaint) return;
    data.SizeCacheBitmap();
    const TRect client = Parent()->ClientRect();
    auto inside = [&client](int x, int y) {
        return x >= client.Left && x <= client.Right && y >= client.Top && y <= client.Bottom;
    };
    // Two opposite corners are enough for a rectangle. In a parent 200 wide, a panel at 100 with
    // width 140 ends at 240 and counts as partly hidden.
    data.PartlyHidden = !(inside(Left(), Top()) && inside(Left() + Width(), Top() + Height()));
    // An urgent paint keeps the cache; the grid's own painting still runs over it.
    if (!data.UrgentPaint) RebuildCache();
    else if (OnPaint) OnPaint(this, data.CacheBitmap->Canvas());
    CopyCacheTo(dc);
    // Drawn over the copied cache; before the copy the frames would be painted over. Child graphic
    // controls follow and so lie on top.
    PaintSelection(dc);
    PaintChildGraphicControls(dc, this, true, {0, 0});
    if (notify) NotifyChildrenParentUpdated(this);
}

void TSkColorsPanel::Paint() {
    TSkPanel::Paint();
    PaintPanel(Canvas()->Handle(), false);
}
