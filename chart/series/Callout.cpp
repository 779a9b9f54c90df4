/*
 * Draws a callout: a line or arrow between a data point and something placed away from it, and a
 * pointer shape at the point when there is no arrow head. Setters report real changes through
 * Changed, as the arrow pen does through the callback given to it. PaintCallout then reads the
 * stored settings.
 */
#include "chart/series/Callout.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "ui/core/PublishedProperties.h"

TCallout::TCallout(TChartSeries* series) : TSeriesPointer(series), arrow_([this] { Changed(); }) {
    fullGradient_ = true;
    SetDraw3D(false);
    Brush().SetColor(clBlack);
}

// Takes any pointer as source: a plain TSeriesPointer has no arrow settings, so the callout keeps
// its own and copies just the base part.
void TCallout::CopyFrom(const TSeriesPointer& source) {
    if (const auto* callout = dynamic_cast<const TCallout*>(&source)) {
        distance_ = callout->distance_;
        arrow_.Assign(&callout->arrow_);
        arrowHead_ = callout->arrowHead_;
        arrowHeadSize_ = callout->arrowHeadSize_;
    }
    TSeriesPointer::CopyFrom(source);
}

void TCallout::SetArrowHead(TArrowHeadStyle value) {
    if (StoreIfChanged(arrowHead_, value)) Changed();
}
void TCallout::SetArrowHeadSize(int value) {
    if (StoreIfChanged(arrowHeadSize_, value)) Changed();
}
void TCallout::SetDistance(int value) {
    if (StoreIfChanged(distance_, value)) Changed();
}

// Distance is not applied here, so a caller that wants the gap has to shift start beforehand.
void TCallout::PaintCallout(TColor color, TPoint start, int z, TPoint end) {
    TCustomAxisPanel* chart = Series() ? Series()->ParentChart() : nullptr;
    if (!chart || !chart->Canvas()) return;
    TCanvas3D& canvas = *chart->Canvas();
    const bool view3D = chart->View3D();
    if (arrow_.Visible()) {
        canvas.Brush().SetColor(Brush().Color());
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.SelectPen(arrow_);
        switch (arrowHead_) {
            // Both arrow heads take end first and start second, the reverse of the plain line
            // below, and use one size for both head dimensions.
            case ahLine: canvas.Arrow(false, end, start, arrowHeadSize_, arrowHeadSize_, z); break;
            case ahSolid: canvas.Arrow(true, end, start, arrowHeadSize_, arrowHeadSize_, z); break;
            case ahNone:
                if (view3D)
                    canvas.LineAtDepth(start.X, start.Y, end.X, end.Y, z);
                else
                    canvas.Line(start, end);
                break;
        }
    }
    // Does not depend on the arrow pen: with the line hidden the shape is still drawn, while
    // choosing an arrow head suppresses it.
    if (arrowHead_ == ahNone && Visible()) {
        SetUpCanvas(canvas, color);
        // In 3D the start is projected from depth z to the screen before the shape is placed
        // there.
        const TPoint at = view3D ? canvas.ChartToScreen(start, z) : start;
        PaintShape(canvas, false, at.X, at.Y, HorizSize(), VertSize(), Brush().Color(), Style());
    }
}

const TEnumInfo& ArrowHeadStyleInfo() {
    static const TEnumInfo info("TArrowHeadStyle", {"ahNone", "ahLine", "ahSolid"});
    return info;
}

const TClassInfo& TCallout::StaticClass() {
    using C = TCallout;
    // The defaults repeat the starting values in the class and constructor, such as 8 for
    // ArrowHeadSize and false for Draw3D; change both together.
    static const TClassInfo info =
        TPublished<C>("TCallout", TSeriesPointer::StaticClass())
            .Object("Arrow", &TPen::StaticClass, [](C& c) { return &c.Arrow(); }, nullptr)
            .Enumeration("ArrowHead", ArrowHeadStyleInfo(), &C::ArrowHead, &C::SetArrowHead, ahNone)
            .Integer("ArrowHeadSize", &C::ArrowHeadSize, &C::SetArrowHeadSize, 8)
            .Integer("Distance", &C::Distance, &C::SetDistance, 0)
            // the pointer's, with the defaults a callout starts with
            .Boolean("Draw3D", &C::Draw3D, &C::SetDraw3D, false)
            .Boolean("InflateMargins", &C::InflateMargins, &C::SetInflateMargins, true)
            .Enumeration("Style", SeriesPointerStyleInfo(), &C::Style, &C::SetStyle, psRectangle)
            .Boolean("Visible", &C::Visible, &C::SetVisible, true)
            .Build();
    return info;
}
