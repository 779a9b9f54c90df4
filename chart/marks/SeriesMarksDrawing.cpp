// Sizing, placing and drawing one mark box, writing its text, and finding a
// box under the mouse.

#include "chart/marks/SeriesMarks.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/geometry/PointHitTests.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "chart/text/HtmlText.h"
#include "platform/system/Angles.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Text lines split at character 13; the rest after the last one is the last line.
std::vector<std::string> MarkLines(const std::string& text) {
    // "a\rb" gives "a" and "b". Empty text gives one empty line, and a trailing separator adds an
    // empty last line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

void TSeriesMarks::PlaceMark(TChartCustomShape& item, const std::string& text, int px, int py,
                             TSeriesMarkPosition& position) {
    TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    // Without a series, chart or canvas nothing can be measured, and position stays as it was.
    if (!chart || !chart->Canvas()) return;
    TCanvas3D& canvas = *chart->Canvas();
    canvas.SelectChartFont(item.Font());
    const TView3DOptions& options = chart->View3DOptions();
    // A canvas that cannot draw text in 3D gets its font scaled by hand: size 10 at zoom 150
    // becomes 15. The size never drops below 1.
    if (chart->View3D() && !canvas.SupportsText3D() && options.ZoomText() && options.Zoom() != 100)
        canvas.Font().SetSize(std::max(1, RoundToInt(canvas.Font().Size() * options.Zoom() / 100.0)));

    // Read only after the font is selected and scaled, since the text height, margins and symbol
    // room all build on it.
    const int lineHeight = canvas.FontLineHeight();
    int width = 0, height = 0;
    if (!HtmlMeasured(canvas, text, width, height)) {
        int lineCount = 0;
        width = chart->WidestLineWidth(text, lineCount);
        height = lineCount * lineHeight;
    }
    // This call also leaves the result in margins_.Pixels, where WriteText picks it up later.
    const TRect m = margins_.ComputeMarginPixels(width, height, lineHeight);
    width += m.Left + m.Right;
    height += m.Top + m.Bottom;
    // Room for the symbol beside the text: a line height of 16 adds 12 pixels.
    if (SymbolShown()) width += lineHeight - 4;
    // A visible frame 3 pixels wide adds 2 to each dimension; without a frame each grows by 1.
    if (item.Pen().Visible()) {
        width += item.Pen().Width() - 1;
        height += item.Pen().Width() - 1;
    } else {
        ++width;
        ++height;
    }
    position.BoxWidth = width;
    position.BoxHeight = height;
    position.ArrowEnd = {px, py};
    position.ArrowStart = position.ArrowEnd;
    // For a box 41 by 20 at (100, 50), the top-left is (80, 31). The box then ends at 51, so row
    // 50 is its last.
    position.BoxTopLeft = {px - width / 2, py - height + 1};
    if (SymbolShown()) {
        const int top = py - height + 3, left = position.BoxTopLeft.X + 2;
        symbol_->ShapeRect = {left, top, left + lineHeight, top + lineHeight};
    }
}

// Returns false both for plain text and for a parser error, which sends PlaceMark to its plain
// measuring.
bool TSeriesMarks::HtmlMeasured(TCanvas3D& canvas, const std::string& text, int& width, int& height) {
    if (TextFormat() != ttfHtml) return false;
    try {
        const platform::SIZE size = MeasureHtmlText(canvas, text);
        width = size.cx;
        height = size.cy;
        return true;
    } catch (const HtmlParserException&) {
        return false;  // measured as it will be written: plain
    }
}

TPoint TSeriesMarks::ZoomedMarkPos(const TSeriesMarkPosition& p) {
    TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    if (!chart || !chart->View3D() || !chart->Canvas() || chart->Canvas()->SupportsRotation3D()) return p.BoxTopLeft;
    // Only the arrow end is projected; the box keeps its unscaled distance from it. If (100, 50)
    // shows at (120, 60), a corner at (80, 31) moves to (100, 41).
    const TPoint end = chart->Canvas()->ChartToScreen(p.ArrowEnd, ZPosition);
    return {end.X + p.BoxTopLeft.X - p.ArrowEnd.X, end.Y + p.BoxTopLeft.Y - p.ArrowEnd.Y};
}

TPoint TSeriesMarks::CustomPlaceOffset(const TSeriesMarkPosition& p) const {
    TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    if (!p.IsCustom || !chart) return {0, 0};
    // a user's place is kept relative to where the chart is drawn
    const TRect& r = chart->RenderRect();
    return {r.Left, r.Top};
}

TRect TSeriesMarks::BoxRect(const TSeriesMarkPosition& p) {
    const TPoint offset = CustomPlaceOffset(p);
    const TPoint topLeft{p.BoxTopLeft.X + offset.X, p.BoxTopLeft.Y + offset.Y};
    return {topLeft.X, topLeft.Y, topLeft.X + p.BoxWidth, topLeft.Y + p.BoxHeight};
}

// Draws in layers: the callout first, then the box over it, then the symbol and the text. The
// stored place must be applied before any of them, since it may replace the computed one.
void TSeriesMarks::DrawMark(int index, TColor color, const std::string& text, TSeriesMarkPosition& position) {
    TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    if (!chart || !chart->Canvas()) return;
    TCanvas3D& canvas = *chart->Canvas();
    ApplyStoredPosition(index, position);
    // Tests the pointer instead of calling Callout(), which would create one just by drawing.
    if (callout_ && (callout_->Visible() || callout_->Arrow().Visible())) {
        // A user's place moves with where the chart is drawn, and so do the
        // callout's ends kept with it; one kept at the point is there already.
        const TPoint offset = CustomPlaceOffset(position);
        const TPoint end{position.ArrowEnd.X + offset.X, position.ArrowEnd.Y + offset.Y};
        TPoint start = position.ArrowStart;
        if (!position.ArrowAtPoint) start = {start.X + offset.X, start.Y + offset.Y};
        callout_->PaintCallout(color, start, ZPosition, end);
    }

    TChartCustomShape& item = ItemFor(index);
    if (item.Transparent()) {
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.AssignBackMode(TRANSPARENT_MODE);
    } else {
        canvas.SelectBrush(item.Brush(), item.Color());
    }
    canvas.SelectPen(item.Pen());

    // This changes the caller's position only. The entry in positions_ keeps the unprojected
    // corner, so MarksClicked can project it again without doing so twice.
    position.BoxTopLeft = ZoomedMarkPos(position);
    TRect box = BoxRect(position);
    item.DrawShapeRect(box, angle_ % 360, ZPosition + 1);
    if (SymbolShown()) {
        symbol_->SetColor(color);
        symbol_->SetTransparent(false);
        const int f = canvas.FontLineHeight();
        // With a line height of 16 and a box at (10, 20), this gives (14, 23) to (25, 34), a
        // square of 11 pixels. It replaces the rectangle set by PlaceMark, because the box may
        // have moved since.
        symbol_->ShapeRect = {box.Left + 4, box.Top + 3, box.Left + f - 1, box.Top + f - 2};
        symbol_->DrawShapeRect(symbol_->ShapeRect, angle_ % 360, ZPosition + 1);
    }

    // Text is written with a clear background so that it does not paint over the box, whatever
    // brush the shapes used.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.AssignBackMode(TRANSPARENT_MODE);
    box.Left += 2;
    // Moves the text area to the right of the symbol, with a gap of 4.
    if (SymbolShown()) box.Left += symbol_->ShapeWidth() + 4;
    canvas.SelectChartFont(item.Font());
    WriteText(item, box, text);
}

// The series, chart and canvas must exist; DrawMark has checked them before calling. The margins
// are those left in Pixels by the last ComputeMarginPixels call.
void TSeriesMarks::WriteText(TChartCustomShape& item, const TRect& box, const std::string& text) {
    TCanvas3D& canvas = *series_->ParentChart()->Canvas();
    const TRect& m = margins_.Pixels;
    // The centre of the area inside the margins, used for centred text and as the pivot for
    // rotated lines.
    const int xc = (box.Left + m.Left + box.Right - m.Right) / 2;
    const int yc = (box.Top + m.Top + box.Bottom - m.Bottom) / 2;
    int x = xc;
    switch (textAlign_) {
        case TAlignment::taCenter: canvas.SetTextAlign(TA_CENTER); break;
        case TAlignment::taRightJustify:
            canvas.SetTextAlign(TA_RIGHT);
            x = box.Right - m.Right;
            break;
        case TAlignment::taLeftJustify:
            canvas.SetTextAlign(TA_LEFT);
            x = box.Left + m.Left;
            break;
    }
    if (TextFormat() == ttfHtml) {
        try {
            DrawHtmlText(canvas, x, box.Top + m.Top, text);
            return;
        } catch (const HtmlParserException&) {
            // a broken tag: the text goes out as it is
        }
    }
    const int h = canvas.FontLineHeight();
    // Half the extra frame width, rounded down: a pen of 5 moves the text down by 2, a pen of 1 or
    // 2 by nothing.
    const int frame = item.Pen().Visible() ? (item.Pen().Width() - 1) / 2 : 0;
    const std::vector<std::string> lines = MarkLines(text);
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        int tx = x, ty = box.Top + m.Top + k * h + frame;
        if (angle_ != 0) {
            const int d = k * h + yc - box.Bottom - m.Bottom + frame;
            // At 90 degrees the sine is 1 and the cosine 0, so successive lines step sideways by h
            // while ty stays at yc.
            const double a = platform::DegreesToRadians(angle_);
            tx = xc + RoundToInt(std::sin(a) * d) + (angle_ == 90 ? 1 : 0);
            ty = yc + RoundToInt(std::cos(a) * d);
        }
        if (!canvas.SupportsText3D())
            canvas.TextOutRotated(tx, ty, lines[k], angle_);
        else if (angle_ != 0)
            canvas.TextOutRotated3D(tx, ty, ZPosition, lines[k], angle_);
        else
            canvas.TextOutAtDepth(tx, ty, ZPosition, lines[k]);
    }
}

int TSeriesMarks::MarksClicked(int x, int y) {
    // At least 1, as the value is a divisor below.
    const int every = std::max(1, drawEvery_);
    // Runs from the last point down, so where boxes overlap the later one wins.
    for (int i = positions_.Count() - 1; i >= 0; --i) {
        if (i % every != 0) continue;
        const TSeriesMarkPosition* stored = positions_.Get(i);
        if (!stored) continue;
        // Works on a copy, so that projecting the corner for the test leaves the stored place
        // alone.
        TSeriesMarkPosition p = *stored;
        p.BoxTopLeft = ZoomedMarkPos(p);
        const TRect box = BoxRect(p);
        if (angle_ > 0) {
            const std::vector<TPoint> corners = RotatedCorners(box, angle_ % 360);
            if (PointInPolygon({x, y}, corners.data(), 3)) return i;
        } else if (PointInsideRect(box, x, y)) {
            return i;
        }
    }
    return -1;
}
