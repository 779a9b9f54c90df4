/*
 * Draws a box with its shadow, fill, outline and bevel on a panel's canvas, and keeps the settings
 * behind them. DrawShape and DrawShapeRect lead to DrawShapeOn, which paints from back to front
 * and leaves the shape itself to DrawOutline. The callbacks given to brush, pen, font, gradient,
 * picture and shadow end in RepaintParent, so a change in one of them asks the panel to paint
 * again. Gradient, picture and shadow are owned by the box and may be null.
 */
#include "chart/core/ChartCustomShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/core/detail/ColorValue.h"
#include "chart/effects/ChartBlend.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/panel/CustomChartPanelExtended.h"

#include "platform/system/Angles.h"
#include "ui/core/Filer.h"
#include "ui/core/Reader.h"
#include "ui/core/Rounding.h"
#include "ui/graphics/Colors.h"

#include <algorithm>
#include <cmath>

// Turns each corner's offset from the centre and rounds it to whole pixels. As y grows downwards,
// a positive angle turns counter-clockwise: for {0, 0, 100, 40} and 90 degrees the centre is (50,
// 20) and the top-left corner lands at (30, 70).
std::vector<TPoint> RotatedCorners(const TRect& r, int angle) {
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    const double a = platform::DegreesToRadians(angle);
    const double c = std::cos(a), s = std::sin(a);
    std::vector<TPoint> out;
    for (TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Right, r.Bottom}, TPoint{r.Left, r.Bottom}}) {
        const int dx = p.X - cx, dy = p.Y - cy;
        out.push_back({static_cast<int>(Round(dx * c + dy * s)) + cx, static_cast<int>(Round(-dx * s + dy * c)) + cy});
    }
    return out;
}

// ---- brush, pen and visibility ----

TChartCustomShapeBrushPen::TChartCustomShapeBrushPen(TCustomChartPanel* panel)
    : panel_(panel), brush_([this] { RepaintParent(); }), pen_([this] { RepaintParent(); }) {}

void TChartCustomShapeBrushPen::Assign(const TChartCustomShapeBrushPen& source) {
    brush_.Assign(&source.brush_);
    pen_.Assign(&source.pen_);
    SetVisible(source.visible_);
}

void TChartCustomShapeBrushPen::SetVisible(bool value) {
    if (panel_)
        panel_->ChangeBoolean(visible_, value);
    else
        visible_ = value;
}

// The panel is looked up when a callback runs, so SetParentPanel redirects later notices too.
// Without a panel a change is stored silently.
void TChartCustomShapeBrushPen::RepaintParent() {
    if (panel_) panel_->Invalidate();
}

// ---- the shape ----

TChartCustomShape::TChartCustomShape(TCustomChartPanel* panel)
    : TChartCustomShapeBrushPen(panel), font_([this] { RepaintParent(); }) {
    // Calling Shadow() makes the object, so HasShadow is true from construction until
    // SetShadow(nullptr).
    Shadow().SetDefaults(clBlack, 3);
}

TChartCustomShape::~TChartCustomShape() = default;

// Plain fields are written directly, without a repaint of their own; SetPicture asks for one in
// any case. ShapeRect, TransparentDefault and the parent panel are not copied, so the target keeps
// its place and its owner.
void TChartCustomShape::Assign(const TChartCustomShape& source) {
    bevel_ = source.bevel_;
    bevelWidth_ = source.bevelWidth_;
    color_ = source.color_;
    font_.Assign(&source.font_);
    SetGradient(source.gradient_.get());
    shapeStyle_ = source.shapeStyle_;
    SetPicture(source.picture_.get());
    roundSize_ = source.roundSize_;
    SetShadow(source.shadow_.get());
    textFormat_ = source.textFormat_;
    transparent_ = source.transparent_;
    transparency_ = source.transparency_;
    TChartCustomShapeBrushPen::Assign(source);
}

void TChartCustomShape::SetBevel(TPanelBevel v) {
    if (StoreIfChanged(bevel_, v)) RepaintParent();
}
void TChartCustomShape::SetBevelWidth(int v) {
    if (StoreIfChanged(bevelWidth_, v)) RepaintParent();
}
void TChartCustomShape::SetRoundSize(int v) {
    if (StoreIfChanged(roundSize_, v)) RepaintParent();
}
void TChartCustomShape::SetShapeStyle(TChartObjectShapeStyle v) {
    if (StoreIfChanged(shapeStyle_, v)) RepaintParent();
}
void TChartCustomShape::SetTextFormat(TTextFormat v) {
    if (StoreIfChanged(textFormat_, v)) RepaintParent();
}
// Clamping comes before the comparison, so setting 150 on a box already at 100 neither stores nor
// repaints.
void TChartCustomShape::SetTransparency(int v) {
    if (StoreIfChanged(transparency_, std::clamp(v, 0, 100))) RepaintParent();
}

void TChartCustomShape::SetColor(TColor value) {
    if (ParentPanel())
        ParentPanel()->ChangeColor(color_, value);
    else
        color_ = value;
}

void TChartCustomShape::SetTransparent(bool value) {
    if (ParentPanel())
        ParentPanel()->ChangeBoolean(transparent_, value);
    else
        transparent_ = value;
}

// Asking for the gradient creates it, so a mere test must go through HasGradient or
// GradientVisible. Creation outside the constructor also lets a derived class's NewGradient take
// effect.
TChartGradient& TChartCustomShape::Gradient() {
    if (!gradient_) gradient_ = NewGradient([this] { RepaintParent(); });
    return *gradient_;
}

void TChartCustomShape::SetGradient(const TChartGradient* gradient) {
    if (!gradient)
        gradient_.reset();
    else
        Gradient().Assign(*gradient);
}

TBackImage& TChartCustomShape::Picture() {
    if (!picture_) {
        picture_ = std::make_unique<TBackImage>();
        picture_->OnChange = [this](TObject*) { RepaintParent(); };
    }
    return *picture_;
}

void TChartCustomShape::SetPicture(const TBackImage* picture) {
    if (!picture)
        picture_.reset();
    else
        Picture().Assign(picture);
    // Covers the null case too, where no Assign runs that could report a change.
    RepaintParent();
}

TChartShadow& TChartCustomShape::Shadow() {
    if (!shadow_) shadow_ = std::make_unique<TChartShadow>([this] { RepaintParent(); });
    return *shadow_;
}

void TChartCustomShape::SetShadow(const TChartShadow* shadow) {
    if (!shadow)
        shadow_.reset();
    else
        Shadow().Assign(*shadow);
}

void TChartCustomShape::DefineShapeProperties(TFiler& filer) {
    filer.DefineProperty(
        "ShadowColor",
        [this](TReader& reader) { Shadow().SetColor(ReadColorValue(reader)); },
        nullptr, false);
    filer.DefineProperty(
        "ShadowSize",
        [this](TReader& reader) {
            // One stored number serves both directions: 4 gives a shadow 4 across and 4 down.
            const int size = static_cast<int>(reader.ReadInteger());
            Shadow().SetHorizSize(size);
            Shadow().SetVertSize(size);
        },
        nullptr, false);
}

// ---- drawing ----

void TChartCustomShape::DrawShapeRect(const TRect& rect, int angle, int z) {
    if (ParentPanel()) DrawShapeOn(*ParentPanel(), rect, angle, z);
}

// A turned box is drawn as a polygon of its four corners, whatever the shape style. On a canvas
// that supports 3D rotation the rounded rectangle is drawn as a plain one; roundSize_ counts in
// the last branch alone.
void TChartCustomShape::DrawOutline(TCanvas3D& c, const TRect& r, int angle, int z) {
    if (angle != 0) {
        const std::vector<TPoint> corners = RotatedCorners(r, angle);
        c.PolygonAtDepth(corners.data(), 4, z);
    } else if (c.SupportsRotation3D()) {
        if (shapeStyle_ == fosEllipse)
            c.EllipseAtDepth(r, z);
        else
            c.RectangleAtDepth(r, z);
    } else if (shapeStyle_ == fosRectangle) {
        c.Rectangle(r);
    } else if (shapeStyle_ == fosEllipse) {
        c.Ellipse(r);
    } else {
        c.RoundRect(r, roundSize_, roundSize_);
    }
}

void TChartCustomShape::DrawShapeOn(TCustomChartPanel& panel, const TRect& rect, int angle, int z) {
    if (transparent_) return;
    TCanvas3D& c = *panel.Canvas();
    const std::vector<TPoint> corners = RotatedCorners(rect, angle);
    // The upright rectangle around the turned corners, which the blend and the shadow use as their
    // area.
    const TRect turned = angle != 0 ? PolygonRect(corners.data(), 4) : rect;
    std::unique_ptr<TChartBlend> blend;
    // Must start before anything is drawn, so that shadow, fill, outline and bevel are all mixed
    // with the background together.
    if (transparency_ > 0) blend = c.StartTransparency(turned, transparency_);

    TChartBrush& brush = Brush();
    // A box with a clear brush casts no shadow.
    if (shadow_ && shadow_->Visible() && shadow_->Spread() != 0 && brush.Style() != TBrushStyle::bsClear) {
        if (shapeStyle_ == fosEllipse) {
            shadow_->DrawEllipse(c, turned, z);
        } else {
            c.SuspendRotation();
            shadow_->DrawRect(c, turned, shapeStyle_ == fosRoundRectangle ? roundSize_ : 0, z);
            c.ResumeRotation();
        }
        // For a see-through box the shape is also painted in the shadow's colour, shifted by the
        // shadow's size plus the width of a visible pen. With a shadow of 3 by 3 and a pen of 1,
        // {10, 10, 110, 50} moves to {14, 14, 114, 54}. The canvas pen and brush changed here are
        // set again before the box's own outline.
        if (transparency_ > 0) {
            int h = shadow_->HorizSize(), v = shadow_->VertSize();
            if (std::max(h, v) > 0 && Pen().Visible()) {
                h += Pen().Width();
                v += Pen().Width();
            }
            c.Pen().SetStyle(TPenStyle::psClear);
            c.Brush().SetImage(nullptr);
            c.Brush().SetStyle(TBrushStyle::bsSolid);
            c.Brush().SetColor(shadow_->Color());
            const TRect moved{rect.Left + h, rect.Top + v, rect.Right + h, rect.Bottom + v};
            std::unique_ptr<TChartBlend> shadowBlend;
            if (shadow_->Transparency() > 0) shadowBlend = c.StartTransparency(moved, shadow_->Transparency());
            DrawOutline(c, moved, angle, z);
            if (shadowBlend) c.FinishTransparency(std::move(shadowBlend));
        }
    }

    // A picture needs a panel with DrawBackImage; on another panel the box falls back to its
    // gradient or colour.
    auto* extended = dynamic_cast<TCustomChartPanelExtended*>(&panel);
    if (HasPicture() && extended) {
        if (shapeStyle_ == fosEllipse) c.ClipToEllipse(rect, false);
        if (shapeStyle_ == fosRoundRectangle) c.ClipToRoundRect(rect, roundSize_);
        extended->DrawBackImage(*picture_, rect, 0);
        // Matches the two clips above: a plain rectangle set none, so there is none to remove.
        if (shapeStyle_ != fosRectangle) c.RemoveClip();
        // The fill is already on the canvas; a solid brush would let DrawOutline paint over it.
        c.Brush().SetStyle(TBrushStyle::bsClear);
    } else if (gradient_ && gradient_->Visible()) {
        if (angle != 0) {
            c.Pen().SetStyle(TPenStyle::psClear);
            c.FillPolygonGradient(corners.data(), 4, *gradient_);
        } else if (c.SupportsRotation3D()) {
            // The depth is canvas state, so it goes back to 0 for whatever gradient is drawn next.
            c.GradientDepth = z;
            gradient_->Draw(c, rect, 0);
            c.GradientDepth = 0;
        } else {
            gradient_->Draw(c, rect, shapeStyle_ == fosRoundRectangle ? roundSize_ : 0);
        }
        c.Brush().SetStyle(TBrushStyle::bsClear);
    } else {
        c.SelectBrush(brush, color_);
    }
    // Comes after the fill, since the shadow and the polygon gradient may have left a clear pen on
    // the canvas.
    c.SelectPen(Pen());
    DrawOutline(c, rect, angle, z);
    // The bevel is drawn for an upright box only, on a copy that leaves the caller's rectangle as
    // it is.
    if (angle == 0) {
        TRect bevelled = rect;
        panel.DrawBevel(c, bevel_, bevelled, 0, bevelWidth_);
    }
    if (blend) {
        Picture().FilterBackground(blend->Snapshot());
        c.FinishTransparency(std::move(blend));
    }
}
