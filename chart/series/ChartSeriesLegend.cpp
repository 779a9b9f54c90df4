// A series' symbol in a legend row.

#include "chart/series/ChartSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/panel/CustomAxisPanel.h"

// Draws the symbol for one legend row, or for the series as a whole when item is -1.
// SetupLegendCanvas can adjust the background and brush style before PaintLegendShape draws the
// shape. A changed style is lent to brush_ for the drawing and put back afterwards.
void TChartSeries::DrawLegendSymbol(int item, const TRect& rect) {
    if (item == -1 && colorEachPoint_) return;
    if (!parentChart_ || !parentChart_->Canvas()) return;
    TCustomAxisPanel& chart = *parentChart_;
    TCanvas3D& c = *chart.Canvas();
    TChartRepaintPause quiet(chart);
    const TColor color = item == -1 ? SeriesColor() : LegendRowColor(item);
    c.Brush().SetColor(color);
    if (color == clNone) return;
    TColor back = chart.LegendBackColor;
    TBrushStyle style = brush_.Style();
    c.SelectPen(pen_);
    SetupLegendCanvas(item, back, style);
    if (chart.LegendSymbolPen) c.SelectPen(*chart.LegendSymbolPen);
    // A background still at default takes the legend's colour, and the panel's colour if that is
    // default too.
    if (back == clDefault) back = chart.LegendBackColor == clDefault ? chart.Color() : chart.LegendBackColor;
    const TBrushStyle own = brush_.Style();
    const bool swap = style != own && !brush_.HasImage();
    if (swap) brush_.SetStyle(style);
    chart.SetContrastBrush(color, brush_, back);
    PaintLegendShape(item, rect);
    if (swap) brush_.SetStyle(own);
}

void TChartSeries::PaintLegendShape(int, const TRect& rect) {
    if (parentChart_) parentChart_->DrawLegendSymbolRect(rect);
}
