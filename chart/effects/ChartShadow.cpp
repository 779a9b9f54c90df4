/*
 * Draws the offset shadow of rectangles, ellipses and polygons. Each shape's draw method calls
 * Prepare, which sets the canvas tools and opens a blend if the shadow is transparent, then
 * paints, and a scope guard calls Finish to close the blend. The painting is blurred when the
 * canvas works in its buffer and the spread is moderate; otherwise it is solid, or for smooth
 * rectangles and ellipses it may fade without a buffer. blend_ carries the open blend from Prepare
 * to Finish, so the two must stay paired. The setters notify the owner only when a stored value
 * really changes.
 */
#include "chart/effects/ChartShadow.h"

#include "chart/canvas/ChartCanvas3D.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/effects/ChartBlend.h"
#include "chart/effects/ChartGradient.h"
#include "chart/effects/ChartShadowBlur.h"
#include "chart/geometry/ChartGeometry.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

// Colour, sizes and visibility have no fixed default here, because each owner may set its own
// through SetDefaults and SetVisibleDefault; the Stored tests compare with those instead.
const TClassInfo& TChartShadow::StaticClass() {
    using S = TChartShadow;
    static const TClassInfo info = TPublished<S>("TChartShadow", TPersistent::StaticClass())
                                       .Boolean("Clip", &S::Clip, &S::SetClip, false)
                                       .Integer("Color", &S::Color, &S::SetColor)
                                       .Stored(&S::ColorStored)
                                       .Integer("HorizSize", &S::HorizSize, &S::SetHorizSize)
                                       .Stored(&S::HorizSizeStored)
                                       .Boolean("Smooth", &S::Smooth, &S::SetSmooth, true)
                                       .Integer("SmoothBlur", &S::SmoothBlur, &S::SetSmoothBlur, 0)
                                       .Integer("Transparency", &S::Transparency, &S::SetTransparency, 0)
                                       .Integer("VertSize", &S::VertSize, &S::SetVertSize)
                                       .Stored(&S::VertSizeStored)
                                       .Boolean("Visible", &S::Visible, &S::SetVisible)
                                       .Stored(&S::VisibleStored)
                                       .Build();
    return info;
}

// Value and default move together, so ColorStored() and the size tests are false until a value is
// changed afterwards.
void TChartShadow::SetDefaults(TColor color, int size) {
    color_ = defaultColor_ = color;
    horizSize_ = vertSize_ = defaultSize_ = size;
}

// The fields are written directly, not through the setters, so the owner gets a single
// notification, even when nothing differs.
void TChartShadow::Assign(const TChartShadow& source) {
    color_ = source.color_;
    horizSize_ = source.horizSize_;
    smooth_ = source.smooth_;
    smoothBlur_ = source.smoothBlur_;
    transparency_ = source.transparency_;
    vertSize_ = source.vertSize_;
    visible_ = source.visible_;
    Changed();
}

void TChartShadow::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TChartShadow*>(source))
        Assign(*other);
    else
        TPersistent::Assign(source);
}

void TChartShadow::SetClip(bool v) {
    if (StoreIfChanged(clip_, v)) Changed();
}
void TChartShadow::SetColor(TColor v) {
    if (StoreIfChanged(color_, v)) Changed();
}
void TChartShadow::SetHorizSize(int v) {
    if (StoreIfChanged(horizSize_, v)) Changed();
}
void TChartShadow::SetVertSize(int v) {
    if (StoreIfChanged(vertSize_, v)) Changed();
}
void TChartShadow::SetSmooth(bool v) {
    if (StoreIfChanged(smooth_, v)) Changed();
}
void TChartShadow::SetSmoothBlur(int v) {
    if (StoreIfChanged(smoothBlur_, v)) Changed();
}
void TChartShadow::SetTransparency(int v) {
    // The clamped value is what gets compared: setting 150 stores 100, and setting 150 again
    // notifies nobody.
    if (StoreIfChanged(transparency_, std::clamp(v, 0, 100))) Changed();
}
void TChartShadow::SetVisible(bool v) {
    if (StoreIfChanged(visible_, v)) Changed();
}

TChartShadow::TChartShadow(TChangeEvent onChange) : OnChange(std::move(onChange)) {}

TChartShadow::~TChartShadow() = default;

// The order of the tests matters: the buffer bitmap is dereferenced only after the cast and the
// buffer checks have passed. The static_casts to TChartCanvas3D further down rely on this cast
// having succeeded.
bool TChartShadow::CanSmooth(TCanvas3D& canvas) {
    auto* gdi = dynamic_cast<TChartCanvas3D*>(&canvas);
    // a frame drawn elsewhere while a buffer is kept must not land in the buffer
    return gdi && !gdi->MetafileOutput && gdi->EffectBuffer() && gdi->GetBuffered() &&
           gdi->TargetCanvas() == gdi->BufferBitmap()->Canvas();
}

namespace {

// Beyond this spread the blur's mask and window grow past any chart (a
// spread of 10^5 asked for gigabytes): the shadow is drawn solid instead.
constexpr int kLargestSmoothSpread = 1024;
// Pixel positions are pinned to this either way.
constexpr int kFarthestOffset = 0x3FFFFFF;

}  // namespace

bool TChartShadow::SmoothHere(TCanvas3D& canvas) const {
    return CanSmooth(canvas) && Spread() <= kLargestSmoothSpread;
}

// Pinning the offset leaves room in an int for adding it to ordinary coordinates. DrawFadedRect
// and DrawSmooth use the raw sizes, which is possible because they are reached only with a spread
// of at most kLargestSmoothSpread.
int TChartShadow::DrawnHoriz() const { return std::clamp(horizSize_, -kFarthestOffset, kFarthestOffset); }
int TChartShadow::DrawnVert() const { return std::clamp(vertSize_, -kFarthestOffset, kFarthestOffset); }

// False is returned before any tool is touched or blend opened, so callers can simply leave.
// visible_ is not tested here or in the draw methods; whoever calls them decides on it.
bool TChartShadow::Prepare(TCanvas3D& canvas, const TRect& rect, int z) {
    if (color_ == clNone || (horizSize_ == 0 && vertSize_ == 0)) return false;
    // A blurred shadow is painted with the tools of its own mask, so the canvas keeps its brush
    // and pen in that case.
    if (!smooth_ || !SmoothHere(canvas)) {
        canvas.Brush().SetImage(nullptr);
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(color_);
        canvas.Pen().SetStyle(TPenStyle::psClear);
    }
    if (transparency_ > 0) {
        // The blend must cover the shadow's place, not the shape's: with HorizSize 4 a rectangle
        // from 10 to 50 gives a blend from 14 to 54, before projection.
        const TRect moved{rect.Left + DrawnHoriz(), rect.Top + DrawnVert(), rect.Right + DrawnHoriz(),
                          rect.Bottom + DrawnVert()};
        blend_ = canvas.StartTransparency(canvas.ProjectedBounds(moved, z), transparency_);
    }
    return true;
}

void TChartShadow::Finish(TCanvas3D& canvas) {
    if (blend_) canvas.FinishTransparency(std::move(blend_));
}

// Chooses the way to paint, from the plainest test to the last resort: the fading bands remain
// only for a square-cornered rectangle on a canvas that neither has a buffer to blur into nor
// supports 3D rotation. The pen's style and colour are put back at the end; the brush is not.
void TChartShadow::DrawRect(TCanvas3D& canvas, const TRect& rect, int roundSize, int z) {
    // the owner's pen as it was before the shadow cleared it
    const TPenStyle style = canvas.Pen().Style();
    const TColor colour = canvas.Pen().Color();
    if (!Prepare(canvas, rect, z)) return;
    ScopeExit finish([&] { Finish(canvas); });
    if (!smooth_ || Spread() == 0)
        DrawSolidRect(canvas, rect, roundSize, z);
    else if (SmoothHere(canvas))
        DrawSmooth(static_cast<TChartCanvas3D&>(canvas), rect,
                   roundSize > 0 ? TMaskShape::RoundRect : TMaskShape::Rectangle, roundSize);
    else if (canvas.SupportsRotation3D() || roundSize >= 1 || Spread() > kLargestSmoothSpread)
        DrawSolidRect(canvas, rect, roundSize, z);
    else
        DrawFadedRect(canvas, rect, z);
    canvas.Pen().SetStyle(style);
    canvas.Pen().SetColor(colour);
}

// Square corners need only the strips that stick out beside the shape. A rounded shadow is drawn
// whole, since it also shows at the shape's cut corners.
void TChartShadow::DrawSolidRect(TCanvas3D& canvas, const TRect& r, int roundSize, int z) {
    const int h = DrawnHoriz(), v = DrawnVert();
    if (roundSize > 0) {
        canvas.RoundRect(r.Left + h, r.Top + v, r.Right + h, r.Bottom + v, roundSize, roundSize);
        return;
    }
    if (canvas.RotationDisabled() == 0) {
        canvas.RectangleAtDepth(TRect{r.Left + h, r.Bottom, r.Right + h, r.Bottom + v}, z);
        canvas.RectangleAtDepth(TRect{r.Right, r.Top + v, r.Right + h, r.Bottom + v}, z);
        return;
    }
    // For a rectangle 0, 0, 100, 50 and both sizes 4, the lower strip is 4, 50, 104, 55 and the
    // right one 100, 4, 105, 55; together they form an L. A negative size puts its strip above or
    // to the left.
    if (v > 0)
        canvas.Rectangle(r.Left + h, r.Bottom, r.Right + h, r.Bottom + 1 + v);
    else if (v < 0)
        canvas.Rectangle(r.Left + h, r.Top + 1, r.Right + h, r.Top + v);
    if (h > 0)
        canvas.Rectangle(r.Right, r.Top + v, r.Right + 1 + h, r.Bottom + v + 1);
    else if (h < 0)
        canvas.Rectangle(r.Left + 1, r.Top + v, r.Left + h, r.Bottom + v + 1);
}

// Paints one line per pixel of offset, starting with the shadow colour at the shape's edge and
// lightening by a fixed step outwards. The step spreads the distance from the colour's mean to
// white over the lines: clSilver has 192 in each channel, so level is 63, and with v = 4 the step
// is 15.75, rounded to 16.
void TChartShadow::DrawFadedRect(TCanvas3D& canvas, const TRect& r, int z) {
    const int h = horizSize_, v = vertSize_;
    const bool flat = canvas.RotationDisabled() != 0;
    const std::uint32_t rgb = ColorToRGB(color_);
    // the channels' real average: a truncated one puts the steps a level off
    const double level = 255 - (static_cast<double>((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF)) / 3);
    // Prepare has cleared the pen, and these lines are drawn with it.
    canvas.Pen().SetStyle(TPenStyle::psSolid);
    if (v != 0) {
        TColor c = color_;
        const int step = static_cast<int>(Round(level / v));
        for (int i = 1; i <= v; ++i) {
            canvas.Pen().SetColor(c);
            // With equal sizes, row i ends at x = Right + i - 1, the very column where the
            // vertical line of the same shade ends, so the two sets of bands meet along a
            // diagonal.
            const int y = r.Bottom + i - 1;
            if (flat)
                canvas.HorizontalLine(r.Left + h, r.Right + h + i - v - 1, y);
            else
                canvas.HorizontalLine3D(r.Left + h, r.Right + h + i - v - 1, y, z);
            c = LighterColor(c, step);
        }
    }
    if (h != 0) {
        TColor c = color_;
        // The colour starts afresh with its own step, as the two sizes may differ.
        const int step = static_cast<int>(Round(level / h));
        for (int i = 1; i <= h; ++i) {
            canvas.Pen().SetColor(c);
            const int x = r.Right + i - 1;
            if (flat)
                canvas.VerticalLine(x, r.Top + v, r.Bottom + v + i - h - 1);
            else
                canvas.VerticalLine3D(x, r.Top + v, r.Bottom + v + i - h - 1, z);
            // One pixel up and left of the end of the vertical line just drawn, in the same shade.
            const int px = r.Right + i - 2, py = r.Bottom + v + i - h - 2;
            if (flat)
                canvas.SetPixel(px, py, c);
            else
                canvas.WritePixelAtDepth(px, py, z, c);
            c = LighterColor(c, step);
        }
    }
}

void TChartShadow::DrawEllipse(TCanvas3D& canvas, const TRect& rect, int z) {
    if (!Prepare(canvas, rect, z)) return;
    const TRect moved{rect.Left + DrawnHoriz(), rect.Top + DrawnVert(), rect.Right + DrawnHoriz(),
                      rect.Bottom + DrawnVert()};
    ScopeExit finish([&] { Finish(canvas); });
    if (!smooth_) {
        canvas.EllipseAtDepth(moved, z);
    } else {
        const TRect projected = canvas.ProjectRect(moved, z);
        if (SmoothHere(canvas)) {
            // the mask puts the shape at the offset itself, as for rectangles
            DrawSmooth(static_cast<TChartCanvas3D&>(canvas), canvas.ProjectRect(rect, z), TMaskShape::Ellipse, 0);
        } else {
            // The gradient fills the whole projected rectangle; the clip cuts it to the ellipse
            // and has to be removed before anything else is drawn.
            canvas.ClipToEllipse(projected, false);
            TChartGradient fade;
            fade.SetDirection(gdRadial);
            fade.SetStartColor(DarkerColor(color_, 128));
            fade.SetEndColor(LighterColor(color_, 32));
            fade.Draw(canvas, projected);
            canvas.RemoveClip();
        }
    }
}

void TChartShadow::DrawPolygon(TCanvas3D& canvas, const TPoint* points, int count) {
    if (count <= 0) return;
    std::vector<TPoint> moved;
    for (int i = 0; i < count; ++i) moved.push_back({points[i].X + DrawnHoriz(), points[i].Y + DrawnVert()});
    const TRect bounds = PointsBounds(moved.data(), count - 1);
    // Prepare moves the rectangle by the shadow's offset itself: it gets the
    // shape's own bounds, so that a blend covers the shadow and not beyond it
    if (!Prepare(canvas, PointsBounds(points, count - 1), 0)) return;
    ScopeExit finish([&] { Finish(canvas); });
    if (smooth_ && SmoothHere(canvas)) {
        // The mask starts at the corner of the moved bounds, so the points are made relative to
        // it. The offset is thus already in `bounds`, unlike for rectangles and ellipses, which
        // pass their unmoved place.
        for (TPoint& p : moved) p = {p.X - bounds.Left, p.Y - bounds.Top};
        DrawSmooth(static_cast<TChartCanvas3D&>(canvas), bounds, TMaskShape::Polygon, 0, moved);
    } else {
        canvas.Polygon(moved.data(), count);
    }
}

// Paints the shape in the shadow colour on a white mask with room for the blur, then has it
// multiplied into the buffer. A rectangle at Left 10, 40 wide, with HorizSize 4 gets a mask 49
// wide placed at 10; the shape starts at 4 in it and so lands at 14. With HorizSize -4 the blur
// moves the mask to 2, and the shape lands at 6.
void TChartShadow::DrawSmooth(TChartCanvas3D& canvas, const TRect& r, TMaskShape shape, int roundSize,
                              const std::vector<TPoint>& points) {
    const int h = std::abs(horizSize_), v = std::abs(vertSize_);
    const int width = std::max(1, r.Right - r.Left + 2 * h + 1);
    const int height = std::max(1, r.Bottom - r.Top + 2 * v + 1);
    TBitmap mask(width, height, TPixelFormat::pf24bit);
    TCanvas& paint = *mask.Canvas();
    paint.Brush()->SetStyle(TBrushStyle::bsSolid);
    // White is neutral when multiplied, so mask areas the blurred shape doesn't reach leave the
    // buffer as it was.
    paint.Brush()->SetColor(clWhite);
    paint.FillRect(TRect{0, 0, width, height});
    paint.Brush()->SetColor(color_);
    paint.Pen()->SetStyle(TPenStyle::psClear);
    switch (shape) {
        case TMaskShape::Polygon: {
            // a shadow cast left or up is placed 2h (2v) further back, as
            // rectangles are: the polygon moves forward in its mask by as much
            std::vector<TPoint> inMask = points;
            for (TPoint& p : inMask) p = {p.X + (horizSize_ < 0 ? 2 * h : 0), p.Y + (vertSize_ < 0 ? 2 * v : 0)};
            paint.Polygon(inMask);
            break;
        }
        case TMaskShape::Ellipse: paint.Ellipse(h, v, width - h, height - v); break;
        case TMaskShape::RoundRect: paint.RoundRect(h, v, width - h, height - v, roundSize, roundSize); break;
        case TMaskShape::Rectangle: paint.Rectangle(h, v, width - h, height - v); break;
    }
    TShadowBlur blur;
    // The signs must be kept: BlurShadowMask shifts the mask back for negative sizes.
    blur.HorizSize = horizSize_;
    blur.VertSize = vertSize_;
    blur.SmoothBlur = smoothBlur_;
    // Only a plain rectangle can do with the bands below and to the right; other outlines leave
    // gaps inside their bounds where the shadow shows.
    blur.Whole = shape != TMaskShape::Rectangle || BlurWhole;
    blur.ClipDc = clip_ ? canvas.Handle() : nullptr;
    BlurShadowMask(mask, *canvas.BufferBitmap(), r.TopLeft(), blur);
}
