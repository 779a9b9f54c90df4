/*
 * Holds the settings of the mark beside a legend row, works out its width and draws its plain
 * form. The setters, and the gradient, pen and shadow through their callbacks, lead to Changed,
 * which repaints the legend's parent. The legend asks CalcWidth for the width while it lays out
 * its rows, and Draw then fills the rectangle it is given.
 */
#include "chart/legend/LegendSymbol.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/legend/CustomChartLegend.h"
#include "ui/core/PublishedProperties.h"

// The three parts keep callbacks that hold this object's address, which is why the class can't be
// copied and Assign copies the settings instead.
TLegendSymbol::TLegendSymbol(TCustomChartLegend* legend)
    : legend_(legend), gradient_([this] { Changed(); }), pen_([this] { Changed(); }), shadow_([this] { Changed(); }) {
    shadow_.SetDefaults(shadow_.Color(), 3);
}

void TLegendSymbol::Changed() {
    // A symbol without a legend can be changed freely; there is nothing to repaint.
    if (legend_) legend_->RepaintParent();
}

void TLegendSymbol::Assign(const TPersistent* source) {
    // A null source or one of another class fails the cast and is left to the base class.
    if (const auto* symbol = dynamic_cast<const TLegendSymbol*>(source))
        Assign(*symbol);
    else
        TPersistent::Assign(source);
}

void TLegendSymbol::Assign(const TLegendSymbol& s) {
    // The plain fields are written directly and not through their setters, so they share the one
    // repaint at the end.
    continuous_ = s.continuous_;
    gradient_.Assign(s.gradient_);
    pen_.Assign(&s.pen_);
    position_ = s.position_;
    shadow_.Assign(s.shadow_);
    squared_ = s.squared_;
    width_ = s.width_;
    widthUnits_ = s.widthUnits_;
    visible_ = s.visible_;
    Changed();
}

void TLegendSymbol::SetContinuous(bool v) {
    // Storing the value already held asks for no repaint.
    if (StoreIfChanged(continuous_, v)) Changed();
}
void TLegendSymbol::SetDefaultPen(bool v) {
    if (StoreIfChanged(defaultPen_, v)) Changed();
}
void TLegendSymbol::SetPosition(TLegendSymbolPosition v) {
    if (StoreIfChanged(position_, v)) Changed();
}
void TLegendSymbol::SetSquared(bool v) {
    if (StoreIfChanged(squared_, v)) Changed();
}
void TLegendSymbol::SetVisible(bool v) {
    if (StoreIfChanged(visible_, v)) Changed();
}
void TLegendSymbol::SetWidth(int v) {
    if (StoreIfChanged(width_, v)) Changed();
}
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize v) {
    if (StoreIfChanged(widthUnits_, v)) Changed();
}

// Hidden comes before squared, and squared before the units. With the default 20 per cent, texts
// of 82 give 16.4, rounded to 16. A squared symbol takes its width from the row height and so
// needs a legend.
int TLegendSymbol::CalcWidth(int textWidth) const {
    if (!visible_) return 0;
    if (squared_) return legend_ ? legend_->RowHeight() - 5 : 0;
    if (widthUnits_ == lcsPixels) return width_;
    return static_cast<int>(Round(textWidth * width_ * 0.01));
}

const TEnumInfo& LegendSymbolPositionInfo() {
    static const TEnumInfo info("TLegendSymbolPosition", {"spLeft", "spRight"});
    return info;
}

const TEnumInfo& LegendSymbolSizeInfo() {
    static const TEnumInfo info("TLegendSymbolSize", {"lcsPercent", "lcsPixels"});
    return info;
}

const TClassInfo& TLegendSymbol::StaticClass() {
    using S = TLegendSymbol;
    // Built once, on the first call. The defaults listed here match the members' initial values,
    // such as 20 and lcsPercent, and the two must be kept in step.
    static const TClassInfo info =
        TPublished<S>("TLegendSymbol", TPersistent::StaticClass())
            .Boolean("Continuous", &S::Continuous, &S::SetContinuous, false)
            .Boolean("DefaultPen", &S::DefaultPen, &S::SetDefaultPen, true)
            .Object("Gradient", &TChartGradient::StaticClass,
                    [](S& s) { return &s.Gradient(); }, nullptr)
            .Object("Pen", &TPen::StaticClass, [](S& s) { return &s.Pen(); }, nullptr)
            .Enumeration("Position", LegendSymbolPositionInfo(), &S::Position, &S::SetPosition, spLeft)
            .Object("Shadow", &TChartShadow::StaticClass, [](S& s) { return &s.Shadow(); },
                    nullptr)
            .Boolean("Squared", &S::Squared, &S::SetSquared, false)
            .Boolean("Visible", &S::Visible, &S::SetVisible, true)
            .Integer("Width", &S::Width, &S::SetWidth, 20)
            .Enumeration("WidthUnits", LegendSymbolSizeInfo(), &S::WidthUnits, &S::SetWidthUnits, lcsPercent)
            .Event("OnDraw", &S::OnDraw, &S::OnDraw)
            .Build();
    return info;
}

void TLegendSymbol::Draw(TCanvas3D& c, TColor color, const TRect& rect) {
    if (shadow_.Visible() && shadow_.Spread() != 0) shadow_.Draw(c, rect);
    // With the default pen, the outline uses whatever pen the caller has selected on the canvas.
    if (!defaultPen_) c.SelectPen(pen_);
    if (gradient_.Visible()) {
        // The row's colour becomes the gradient's end colour. The brush is then cleared so that
        // the rectangle below adds an outline without covering the gradient.
        gradient_.SetEndColor(color);
        gradient_.Draw(c, rect);
        c.Brush().SetStyle(TBrushStyle::bsClear);
    } else {
        c.Brush().SetColor(color);
    }
    TRect r = rect;
    // Without a pen, GDI fills a rectangle one pixel short on the right and at the bottom, so both
    // edges move out by one to cover the whole area.
    if (c.Pen().Style() == TPenStyle::psClear && c.Brush().Style() != TBrushStyle::bsClear) {
        ++r.Right;
        ++r.Bottom;
    }
    c.Rectangle(r);
}
