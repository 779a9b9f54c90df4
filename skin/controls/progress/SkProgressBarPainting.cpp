/*
 * Paints a skinned progress bar by way of a cache bitmap. RebuildCache draws the bar's own skin
 * and then lets PaintFill lay the progress section over it as one smooth piece, as separate blocks
 * or as a running marquee; PaintBlock puts each piece into the cache. The geometry comes from
 * position, range and border through BarRect, BlockSize, BlockPlaces and FilledBlocks.
 * PaintWindowFromCache copies the finished cache to a DC, while MarqueeStep rebuilds and copies it
 * directly and then moves marqueePos_ on for the next step.
 */
#include "skin/controls/progress/SkProgressBar.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

#include <cmath>
#include <optional>

namespace {

// Halves go to the even neighbour.
int Nearest(double x) { return static_cast<int>(std::lrint(x)); }

constexpr int kMarqueeBlocks = 5;
constexpr int kMarqueeBlockWidth = 9;
constexpr int kMarqueeGap = 1;
// A block's length is this share of the bar's thickness, less the gap.
constexpr double kBlockShare = 0.66;
// Taken off the block's length in BlockSize and added back to the step in BlockPlaces, so one step
// equals the rounded share of the thickness.
constexpr int kBlockGap = 2;
// A last, shorter block at the full position only when more than this remains.
constexpr int kLeastRest = 3;

// A given DC's state, saved and restored.
class TSavedDC {
public:
    explicit TSavedDC(platform::HDC dc) : dc_(dc), saved_(platform::SaveDC(dc)) {}
    ~TSavedDC() { platform::RestoreDC(dc_, saved_); }
    // A copy would restore the same saved state twice.
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    platform::HDC dc_;
    int saved_;
};

}  // namespace

TRect TSkProgressBar::InnerRect() const { return {1, 1, Width() - 1, Height() - 1}; }

// The inset is the same on all four sides, which lets BarRect use Left as the inset along a
// vertical bar too.
TRect TSkProgressBar::FillArea() const {
    const TRect inner = InnerRect();
    const int border = BorderWidth();
    return {inner.Left + border, inner.Top + border, inner.Right - border, inner.Bottom - border};
}

// A vertical bar grows upwards from its bottom edge, a horizontal one from the left. For a marquee
// the rectangle only marks where the row of blocks starts.
TRect TSkProgressBar::BarRect() const {
    TRect r = FillArea();
    if (style_ == TProgressBarStyle::pbstMarquee) {
        if (Vertical()) {
            r.Bottom = Nearest(Height() - marqueePos_);
            r.Top = r.Bottom - MarqueeBlockLength;
        } else {
            r.Left = Nearest(r.Left + marqueePos_);
            r.Right = r.Left + MarqueeBlockLength;
        }
        return r;
    }
    // An empty range would divide by zero below. RebuildCache stops before painting a fill in that
    // case.
    if (Max() == Min()) return r;
    // With Width 104 and Left 2 the room is 100 pixels; for a range of 0 to 200 at position 50 the
    // length is 100 / 200 * 50 = 25, so Right becomes 27.
    const double done = Position() - Min();
    if (Vertical())
        r.Top = r.Bottom - Nearest((Height() - 2 * r.Left) / static_cast<double>(Max() - Min()) * done);
    else
        r.Right = r.Left + Nearest((Width() - 2 * r.Left) / static_cast<double>(Max() - Min()) * done);
    return r;
}

TPoint TSkProgressBar::BlockSize() const {
    const TRect inner = FillArea();
    if (style_ == TProgressBarStyle::pbstMarquee)
        return Vertical() ? TPoint{inner.Width(), kMarqueeBlockWidth} : TPoint{kMarqueeBlockWidth, inner.Height()};
    if (Vertical()) {
        const int w = inner.Width();
        // The smooth value is the bar's far edge and only a starting size: PaintFill resizes the
        // block to the bar's real length. Separate blocks in a bar of thickness 20 get
        // Nearest(13.2) - 2 = 11.
        return {w, Smooth() ? BarRect().Bottom : Nearest(w * kBlockShare) - kBlockGap};
    }
    const int h = inner.Height();
    return {Smooth() ? BarRect().Right : Nearest(h * kBlockShare) - kBlockGap, h};
}

int TSkProgressBar::BlockPlaces() const {
    const TRect inner = InnerRect();
    const TPoint block = BlockSize();
    const int length = Vertical() ? inner.Height() - 2 : inner.Width() - 2;
    const int step = (Vertical() ? block.Y : block.X) + kBlockGap;
    // A thickness of 0 gives a block length of -2 and so a step of 0, which must not divide. A
    // length of 100 with a step of 13 holds 7 places.
    return step > 0 ? length / step : 0;
}

int TSkProgressBar::FilledBlocks() const {
    const int places = BlockPlaces();
    if (Max() <= Min() || Position() <= Min() || places < 2) return 0;
    // Rounded, not cut off: 7 places at half the range give 3.5, which becomes 4 blocks.
    return Nearest(static_cast<double>(Position() - Min()) * places / (Max() - Min()));
}

// The cache itself is the background handed to the section, moved to the block's place, so a
// translucent section blends with what is already painted there. The cache bitmap must exist
// before the call.
void TSkProgressBar::PaintBlock(TBitmap& block, const TSection& section, TPoint at) {
    TBitmap& cache = *SkinData()->CacheBitmap;
    TSkParentCache behind = MakeParentCache(&cache, 0, 0);
    behind = MovedParentCache(behind, at.X, at.Y);
    PaintSection(section.Index, section.Name, behind, -1, -1, SkinData()->SkinManager(), block, {0, 0},
                 TRect(0, 0, block.Width(), block.Height()), 0, false);
    platform::BitBlt(cache.Canvas()->Handle(), at.X, at.Y, block.Width(), block.Height(), block.Canvas()->Handle(), 0,
                     0, platform::SRCCOPY);
}

void TSkProgressBar::RebuildCache() {
    TSkCommonData& data = *SkinData();
    // Only separate blocks can skip a rebuild, since their picture changes in whole blocks; a
    // smooth or marquee bar can differ by a single pixel.
    const bool blockBar = style_ == TProgressBarStyle::pbstNormal && !Smooth();
    if (blockBar && data.CacheBitmap && data.CacheBitmap->Width() == Width() &&
        data.CacheBitmap->Height() == Height()) {
        const int filled = FilledBlocks();
        if (filled == lastBlockCount_ && Position() - Min() != Max()) return;
        lastBlockCount_ = filled;
    }
    data.SizeCacheBitmap();
    // The bar's own skin covers the whole cache first: it wipes the old fill and gives PaintBlock
    // its background.
    PaintControlSkin(data, data.QueryParentCache(), 0, true, *data.CacheBitmap, {Left(), Top()},
                     TRect(0, 0, Width(), Height()));
    if (Min() >= Max()) return;
    TSkinManager* manager = data.SkinManager();
    if (!manager) return;
    const std::string name = !progressSkin_.empty() ? progressSkin_ : Vertical() ? "PROGRESSV" : "PROGRESSH";
    PaintFill({manager->FindSectionIndex(name), name});
}

void TSkProgressBar::PaintFill(const TSection& section) {
    const TRect bar = BarRect();
    if (bar.Left >= bar.Right || bar.Top >= bar.Bottom) return;
    const TPoint size = BlockSize();
    if (size.X < 2 || size.Y < 2) return;
    std::unique_ptr<TBitmap> block = NewBitmap32(size.X, size.Y);

    if (style_ == TProgressBarStyle::pbstMarquee) {
        for (int i = 0; i < kMarqueeBlocks; ++i) {
            if (Vertical()) {
                int y = bar.Bottom - i * (size.Y + kMarqueeGap) - size.Y;
                if (y < 0) y += Height();
                PaintBlock(*block, section, {bar.Left, y});
            } else {
                int x = bar.Left + i * (size.X + kMarqueeGap);
                // Blocks past the end come in again at the start: with Width 100 and bar.Left 75
                // they stand at 75, 85, 95, 5 and 15.
                if (x > Width()) x -= Width();
                PaintBlock(*block, section, {x, bar.Top});
            }
        }
        return;
    }
    if (Smooth()) {
        if (Vertical())
            block->SetSize(size.X, bar.Height());
        else
            block->SetSize(bar.Width(), size.Y);
        PaintBlock(*block, section, {bar.Left, bar.Top});
        return;
    }
    const int places = BlockPlaces();
    if (Max() <= Min() || Position() <= Min() || places < 2) return;
    const TRect inner = InnerRect();
    const int along = Vertical() ? size.Y : size.X;
    const int length = Vertical() ? inner.Height() - 2 : inner.Width() - 2;
    // Spreads the pixels left over by BlockPlaces between the blocks, which needs at least two
    // places. For length 100 and 7 blocks of 11 the gap is 23 / 6 = 3.
    const int gap = (length - places * along) / (places - 1);
    const int filled = FilledBlocks();
    for (int i = 0; i < filled; ++i) {
        if (Vertical())
            PaintBlock(*block, section, {bar.Left, bar.Bottom - i * (size.Y + gap) - size.Y});
        else
            PaintBlock(*block, section, {bar.Left + i * (size.X + gap), bar.Top});
    }
    const int rest = length - (filled - 1) * (along + gap) - along;
    if (filled == 0 || Position() != Max() || rest <= kLeastRest) return;
    if (Vertical()) {
        block->SetSize(size.X, inner.Height() - filled * (size.Y + gap));
        PaintBlock(*block, section, {bar.Left, bar.Top});
    } else {
        block->SetSize(rest, size.Y);
        PaintBlock(*block, section, {bar.Left + filled * (size.X + gap), bar.Top});
    }
}

void TSkProgressBar::PaintWindowFromCache(platform::HDC dc) {
    if (Width() < 1 || Height() < 1) return;
    TSkCommonData& data = *SkinData();
    std::optional<TControlWindowDC> windowDC;
    std::optional<TSavedDC> savedDC;
    if (dc)
        savedDC.emplace(dc);
    else
        dc = windowDC.emplace(Handle()).Handle();
    data.RefreshDeferPaint(false);
    if (data.DeferPaint) return;
    // PartlyHidden still holds the previous paint's answer here, so a bar that was cut off then
    // gets a fresh picture now; the next line sets it for the following paint.
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(Parent(), ScIsPartlyHidden) == 1;
    data.PartlyHidden = Parent() && !RectContains(Parent()->ClientRect(), BoundsRect());
    // The bar never clears BgDirty: every paint asks RebuildCache, whose short-cut keeps a block bar cheap.
    if (data.BgDirty) RebuildCache();
    if (!data.CacheBitmap) return;
    PaintBorderCorners(data, 0, kAllCornerSet);
    const TRect whole(0, 0, Width(), Height());
    CopyCacheExceptChildren(*this, data, whole, 0, 0, false, dc, whole);
    PaintChildGraphicControls(dc, this, true, {0, 0});
}

void TSkProgressBar::MarqueeStep(TObject*) {
    if (!SkinData()->HasSkin()) {
        marqueeTimer_->SetEnabled(false);
        return;
    }
    // A hidden bar keeps its timer and its place in the run, so the marquee goes on from there
    // when shown.
    if (!Visible() || !HandleAllocated()) return;
    RebuildCache();
    if (SkinData()->CacheBitmap) {
        TControlWindowDC dc(Handle());
        platform::BitBlt(dc.Handle(), 0, 0, Width(), Height(), SkinData()->CacheBitmap->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    // A longer interval gives a shorter step: at 9 it is 18 / 36, half of MarqueeStepPixels.
    marqueePos_ += 18.0 / (marqueeInterval_ + 27) * MarqueeStepPixels;
    // Both orientations restart at the bar's length along it.
    const int length = Vertical() ? Height() : Width();
    if (marqueePos_ >= length - MarqueeStepPixels) marqueePos_ = 0;
}
