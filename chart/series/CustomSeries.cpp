/*
 * Draws a series as a line, as stairs or as a 3D band, and works out its stacked positions, value
 * range, margins and clicked point. DrawAllPoints runs up to three passes (shadow, outline, the
 * line itself), each through DrawLinePass and then DrawOnePoint. A point is joined to the position
 * that the point before left in previousX_ and previousY_, so points must come in draw order,
 * beginning with FirstDrawIndex(). Plain flat lines gather points of one pixel column in column_,
 * which is painted before the next ordinary segment and at the end of the pass.
 */
#include "chart/series/CustomSeries.h"

#include "chart/axes/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChartCanvas3D.h"
#include "chart/core/ChartConst.h"
#include "chart/effects/ChartBlend.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/geometry/PointHitTests.h"
#include "chart/panel/CustomAxisPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

TCustomSeries::TCustomSeries(TComponent* owner) : TCustomLineSeries(owner), outLine_([this] { Repaint(); }) {
    drawBetweenPoints_ = true;
}

// Copies the fields straight across, without a Repaint for each, then hands over to the base,
// which also gets sources of other types. treatNulls_ is copied here because TCustomLineSeries
// declares no Assign of its own.
void TCustomSeries::Assign(const TPersistent* source) {
    if (source == this) return;
    if (const auto* s = dynamic_cast<const TCustomSeries*>(source)) {
        clickableLine_ = s->clickableLine_;
        colorEachLine_ = s->colorEachLine_;
        dark3D_ = s->dark3D_;
        drawLine_ = s->drawLine_;
        invertedStairs_ = s->invertedStairs_;
        lineHeight_ = s->lineHeight_;
        transparency_ = s->transparency_;
        shadow_.Assign(s->shadow_);
        gradient_.Assign(s->gradient_);
        pointer_.Assign(s->pointer_);
        stacked_ = s->stacked_;
        stairs_ = s->stairs_;
        outLine_.Assign(s->outLine_);
        treatNulls_ = s->treatNulls_;
    }
    TCustomLineSeries::Assign(source);
}

const TEnumInfo& CustomSeriesStackInfo() {
    static const TEnumInfo info("TCustomSeriesStack", {"cssNone", "cssOverlap", "cssStack", "cssStack100"});
    return info;
}

void TCustomSeries::SetDark3D(bool value) {
    if (dark3D_ == value) return;
    dark3D_ = value;
    Repaint();
}

void TCustomSeries::SetTransparency(int value) {
    // Clamped before the comparison, so setting 150 on a series already at 100 counts as no
    // change.
    value = std::clamp(value, 0, 100);
    if (transparency_ == value) return;
    transparency_ = value;
    Repaint();
}

void TCustomSeries::SetLineHeight(int value) {
    if (lineHeight_ == value) return;
    lineHeight_ = value;
    Repaint();
}

// The pointer holds a panel link of its own, which has to follow each change of chart.
void TCustomSeries::SetParentChart(TCustomAxisPanel* chart) {
    TCustomLineSeries::SetParentChart(chart);
    pointer_.SetParentPanel(chart);
}

// The pointer handler counts only while pointers are shown, because ClickedIndex calls it only
// then.
bool TCustomSeries::HasClickEvents() const {
    return TChartSeries::HasClickEvents() || (pointer_.Visible() && OnClickPointer);
}

TSeriesPointerStyle TCustomSeries::PointerStyleOf(int index) {
    return OnGetPointerStyle ? OnGetPointerStyle(this, index) : pointer_.Style();
}

// The sizes work as half extents and the bounds are exclusive: with a HorizSize() of 4, a click 3
// pixels to the side hits and one 4 pixels away misses.
bool TCustomSeries::PointerHit(int index, int px, int py, int x, int y) {
    return PointerStyleOf(index) != psNothing && std::abs(px - x) < pointer_.HorizSize() &&
           std::abs(py - y) < pointer_.VertSize();
}

void TCustomSeries::ComputeZOrder(int& highestZOrder) {
    // stacked series share one depth
    if (stacked_ != cssNone)
        internalZOrder_ = std::max(0, highestZOrder);
    else
        TCustomLineSeries::ComputeZOrder(highestZOrder);
}

void TCustomSeries::SetColorEachLine(bool value) {
    if (colorEachLine_ == value) return;
    colorEachLine_ = value;
    Repaint();
}

void TCustomSeries::SetStairs(bool value) {
    if (stairs_ == value) return;
    stairs_ = value;
    Repaint();
}

void TCustomSeries::SetInvertedStairs(bool value) {
    if (invertedStairs_ == value) return;
    invertedStairs_ = value;
    Repaint();
}

void TCustomSeries::SetStacked(TCustomSeriesStack value) {
    if (stacked_ == value) return;
    stacked_ = value;
    // Series of the same stack class must agree on the mode, as their offsets are computed from
    // each other. The field is written directly: calling the setter on each would walk the whole
    // chart again every time.
    if (parentChart_)
        for (int i = 0; i < parentChart_->SeriesCount(); ++i)
            if (auto* other = dynamic_cast<TCustomSeries*>(parentChart_->SeriesAt(i)); other && SameStackClass(other))
                other->stacked_ = value;
    Repaint();
}

bool TCustomSeries::SameStackClass(const TChartSeries* series) const { return IsSameKind(series, this); }

// ---- positions and ranges ----

double TCustomSeries::StackOffset(int index, bool all) {
    // Sums what the other series contribute at this index: those before this one in chart order,
    // or the whole stack, this series included, when all is set.
    if (!parentChart_) return 0;
    const double v = YValueAt(index);
    double sum = 0;
    for (int k = 0; k < parentChart_->SeriesCount(); ++k) {
        TChartSeries* s = parentChart_->SeriesAt(k);
        if (!all && s == this) break;
        // Inactive series, other kinds and series too short to have this index add nothing to the
        // stack.
        if (!s->Active() || !SameStackClass(s) || s->Count() <= index) continue;
        const double b = s->StackValue(index);
        // Positive and negative values pile up separately from zero. With 3, -2 and 5 in chart
        // order, the third series gets an offset of 3 and a total of 8; the -2 enters neither. A
        // zero value counts with the positive side.
        if ((v >= 0 && b > 0) || (v < 0 && b < 0)) sum += b;
    }
    return sum;
}

int TCustomSeries::ComputeStackedPos(int index, double value) {
    if (stacked_ == cssStack)
        return std::min(effectiveVertAxis_->EndPixel(), ValueScreenY(StackOffset(index, false) + value));
    // Scales to percent of the total. A value of 5 on an offset of 3 with total 8 ends at (3 + 5)
    // * 100 / 8 = 100, and its origin, asked for with value 0, lies at 37.5. A zero total would
    // divide by zero, so the axis end is used.
    const double total = StackOffset(index, true);
    if (total != 0) return ValueScreenY((StackOffset(index, false) + value) * 100 / total);
    return effectiveVertAxis_->EndPixel();
}

int TCustomSeries::PointScreenY(int index) {
    if (stacked_ == cssStack || stacked_ == cssStack100) return ComputeStackedPos(index, YValueAt(index));
    return TChartSeries::PointScreenY(index);
}

int TCustomSeries::ComputeOriginPos(int index) {
    // Value 0 leaves just the offset, which is the lower edge of this series' own layer in the
    // stack.
    if (stacked_ == cssStack || stacked_ == cssStack100) return ComputeStackedPos(index, 0);
    return effectiveVertAxis_->Inverted() ? effectiveVertAxis_->StartPixel() : effectiveVertAxis_->EndPixel();
}

bool TCustomSeries::HasNullPoints() const {
    // Says only that null points are possible, not that there are any. Callers use a false result
    // to skip the test of each point.
    return HasPointColors() || ColorEachPoint() || SeriesColor() == clNone;
}

double TCustomSeries::MinMaxMandatory(bool largest) {
    // the list keeps its extremes while its values stay the same
    if (treatNulls_ == tnIgnore || !HasNullPoints())
        return largest ? mandatory_->HighestValue() : mandatory_->LowestValue();
    // Lets the first value that isn't null start the result, so the largest of -5 and -3 is -3 and
    // not the initial 0. When every point is null, 0 is returned.
    bool taken = false;
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        if (treatNulls_ != tnIgnore && PointIsNull(i)) continue;
        const double v = (*mandatory_)[i];
        if (!taken || (largest ? v > result : v < result)) result = v;
        taken = true;
    }
    return result;
}

double TCustomSeries::HighestY() {
    if (stacked_ == cssStack100) return 100;
    double m = MinMaxMandatory(true);
    // The offset differs from point to point, so the peak of the stack may lie at another index
    // than the series' own maximum, and each point has to be tried.
    if (stacked_ == cssStack)
        for (int i = 0; i < Count(); ++i) m = std::max(m, StackOffset(i, false) + YValueAt(i));
    return m;
}

double TCustomSeries::LowestY() {
    if (stacked_ == cssStack100) return 0;
    double m = MinMaxMandatory(false);
    if (stacked_ == cssStack)
        for (int i = 0; i < Count(); ++i) m = std::min(m, StackOffset(i, false) + YValueAt(i));
    return m;
}

// ---- drawing ----

bool TCustomSeries::LastInDrawOrder(int index) const {
    return index == (PointsDrawnForward() ? lastVisible_ : firstVisible_);
}

void TCustomSeries::PrepareLinePen(TColor color) {
    TChartCanvas* canvas = parentChart_->Canvas();
    if (canvas->Monochrome()) color = clWhite;
    canvas->Brush().SetStyle(TBrushStyle::bsClear);
    canvas->SelectPenColor(pen_, color);
}

int TCustomSeries::InterpolatedEdgeY(int j, double v) {
    const double a = XValueAt(j);
    const double d = XValueAt(j + 1) - a;
    // Two points at the same horizontal value leave no slope to follow; the position of point j is
    // used instead of dividing by zero.
    if (d == 0) return TChartSeries::PointScreenY(j);
    const double y0 = YValueAt(j);
    const double y1 = YValueAt(j + 1);
    double value;
    // A straight line on a logarithmic axis is linear in the logarithms: halfway between 1 and 100
    // lies 10, not 50.5. If either value is zero or less there is no logarithm, and 0 is mapped
    // instead.
    if (effectiveVertAxis_->Logarithmic())
        value = y0 > 0 && y1 > 0 ? std::exp(std::log(y0) + (std::log(y1) - std::log(y0)) * (v - a) / d) : 0;
    else
        value = y0 + (v - a) * (y1 - y0) / d;
    return ValueScreenY(value);
}

void TCustomSeries::DrawAllPoints() {
    // the passes lend the series colours and pens for one drawing: no change to paint again for
    TChartRepaintPause quiet(*parentChart_);
    if (shadow_.Visible() && shadow_.Spread() != 0) {
        const TColor stored = storedColor_;
        const TColor automatic = automaticColor_;
        const bool pointerShown = pointer_.Visible();
        storedColor_ = automaticColor_ = shadow_.Color();
        // The shadow is cast by the line alone; the pointers come back before the later passes.
        pointer_.Hide();
        TChartAxis* h = effectiveHorizAxis_;
        TChartAxis* v = effectiveVertAxis_;
        const int h0 = h->StartPixel(), h1 = h->EndPixel(), v0 = v->StartPixel(), v1 = v->EndPixel();
        // Moving both ends of each axis by the same amount shifts the whole line without changing
        // its scale, so the shadow uses the ordinary drawing code. The spans must be put back
        // before the next pass, which maps its points through the same axes.
        h->SetPixelSpan(h0 + shadow_.HorizSize(), h1 + shadow_.HorizSize());
        v->SetPixelSpan(v0 + shadow_.VertSize(), v1 + shadow_.VertSize());
        DrawLinePass();
        h->SetPixelSpan(h0, h1);
        v->SetPixelSpan(v0, v1);
        pointer_.SetVisible(pointerShown);
        // the colour goes back as it was, automatic or stored
        storedColor_ = stored;
        automaticColor_ = automatic;
    }
    if (outLine_.Visible()) {
        TChartPen saved;
        saved.Assign(pen_);
        const TColor savedColor = storedColor_;
        pen_.Assign(outLine_);
        pen_.SetWidth(2 * saved.Width() + outLine_.Width() + 1);
        storedColor_ = outLine_.Color();
        DrawLinePass();
        pen_.Assign(saved);
        storedColor_ = savedColor;
    }
    DrawLinePass();
}

void TCustomSeries::DrawLinePass() {
    // Decided anew for each pass, because the shadow pass hides the pointers and the outline pass
    // swaps the pen, and both enter into the decision.
    gatherColumns_ = ColumnsGatherable();
    column_.Close();
    ScopeExit stopGathering([this] {
        gatherColumns_ = false;
        column_.Close();
    });
    // The fast path maps the raw values and uses one colour throughout, so it can't serve stacked
    // series or those that may have null points. These can still gather, point by point, in
    // DrawOnePoint.
    if (gatherColumns_ && stacked_ == cssNone && !HasNullPoints())
        DrawPointsByColumn();
    else
        TChartSeries::DrawAllPoints();
    // The last column has no later segment to get it painted. This must run before the guard
    // above, which closes the column without painting it.
    DrawColumn();
}

// A point of one colour in the pixel column of the point before only widens
// the open column: runs of such points are found by the values the column
// holds (or, where the axis cannot say, by mapping each point) and added to
// the column in one go; every other point is drawn by DrawOnePoint.
void TCustomSeries::DrawPointsByColumn() {
    if (firstVisible_ < 0 || lastVisible_ < 0) return;
    const TChartAxis& horizontal = *effectiveHorizAxis_;
    const TChartAxis& vertical = *effectiveVertAxis_;
    const TChartValueList& xs = *xValues_;
    const double* ys = yValues_->Data();
    const TColor color = SeriesColor();
    const int step = PointsDrawnForward() ? 1 : -1;
    const int first = FirstDrawIndex();
    // One step past the last point in the direction of drawing: with points 3 to 9 visible and
    // drawn backwards, it is 2.
    const int end = (step > 0 ? lastVisible_ : firstVisible_) + step;
    // Goes the ordinary way to draw the entry from the chart's edge and to set previousX_,
    // previousY_ and previousColor_, which the loop relies on.
    DrawOnePoint(first);
    int i = first + step;
    while (i != end) {
        const int x = horizontal.ValueToScreenX(xs[i]);
        if (x != previousX_) {
            DrawOnePoint(i);
            i += step;
            continue;
        }
        OpenColumn(x, color);
        int next = i + step;
        double low = 0;
        double high = 0;
        // The run ends at the first point outside the pixel's range, so the horizontal values need
        // not be sorted.
        if (horizontal.ValuesOnPixelX(x, xs[i], low, high)) {
            while (next != end && xs[next] >= low && xs[next] <= high) next += step;
        } else {
            while (next != end && horizontal.ValueToScreenX(xs[next]) == x) next += step;
        }
        // Positive in either direction: from i = 10 down to next = 7 it gives (7 - 10) * -1 = 3.
        const int count = (next - i) * step;
        if (!column_.AddValues(vertical, ys + i, count, step))
            for (int k = i; k != next; k += step) column_.Add(vertical.ValueToScreenY(ys[k]));
        // The next segment has to start at the last point of the run. previousX_ needs no update,
        // since the run stayed in that column.
        previousY_ = column_.Last();
        i = next;
    }
}

void TCustomSeries::OpenColumn(int x, TColor color) {
    if (column_.Open()) return;
    // Begins at the height of the point before, so that the column's stroke also covers the way
    // from there to the first point added.
    column_.Start(previousY_);
    columnX_ = x;
    columnColor_ = color;
}

void TCustomSeries::ExtendColumn(int x, int y, TColor color) {
    OpenColumn(x, color);
    column_.Add(y);
}

// Gathering keeps the pixels only where each point's line is a plain
// one-colour stroke painted over what is there: no dashes (each line starts
// its pattern afresh), no mixing with the background, no pointers between
// the lines, and a canvas that does not keep each point's drawing apart.
bool TCustomSeries::ColumnsGatherable() const {
    const TCanvas3D* canvas = parentChart_->Canvas();
    return drawLine_ && !parentChart_->View3D() && !stairs_ && transparency_ == 0 && !pointer_.Visible() &&
           !canvas->SupportsItemIds && pen_.Style() == TPenStyle::psSolid && !pen_.SmallDots() &&
           pen_.Mode() == TPenMode::pmCopy;
}

bool TCustomSeries::ContinuesColumn(int x, TColor color) const {
    return gatherColumns_ && x == previousX_ && color == previousColor_ && color != clNone;
}

void TCustomSeries::DrawColumn() {
    // With no column open nothing happens, so this may be called ahead of every segment.
    if (!column_.Open()) return;
    column_.Close();
    TChartCanvas* canvas = parentChart_->Canvas();
    PrepareLinePen(columnColor_);
    column_.ForEachLine([&](int from, int to) { canvas->Line(columnX_, from, columnX_, to); });
}

void TCustomSeries::DrawOnePoint(int i) {
    TChartCanvas* canvas = parentChart_->Canvas();
    const TColor color = PointColorAt(i);
    int x = PointScreenX(i);
    int y = PointScreenY(i);
    // A skipped null takes the position of the point before it, so no line is drawn to it and the
    // next real point is joined to the last real one. At the start of drawing there is no such
    // point, and the series' first point that isn't null lends its position.
    if (treatNulls_ == tnSkip && color == clNone) {
        if (i == FirstDrawIndex()) {
            for (int k = 0; k < Count(); ++k)
                if (!PointIsNull(k)) {
                    x = PointScreenX(k);
                    y = PointScreenY(k);
                    break;
                }
        } else {
            x = previousX_;
            y = previousY_;
        }
    }
    if (canvas->Pen().Color() != clBlack) canvas->Pen().SetColor(clBlack);
    if (canvas->Brush().Color() != color) canvas->Brush().SetColor(color);
    // Moving the previous position onto this point gives the segment no length, which keeps the
    // gap open: for 4, null, 6 no line reaches the 6.
    if (i > 0 && treatNulls_ == tnDontPaint && PointIsNull(i - 1)) {
        previousX_ = x;
        previousY_ = y;
    }
    originPos_ = ComputeOriginPos(i);
    if (i == FirstDrawIndex()) {
        if (dark3D_) {
            const int w = parentChart_->SeriesDepthWidth();
            // Slope of the depth direction on screen, against which DrawSegment3D compares each
            // segment. A depth without width would divide by zero and counts as 1.
            darkRatio_ = w == 0 ? 1 : std::fabs(static_cast<double>(parentChart_->SeriesDepthHeight()) / w);
        }
        if (i == firstVisible_ && i > 0) {
            // the line enters from outside the chart rectangle
            const TRect r = parentChart_->PlotRect();
            previousX_ = effectiveHorizAxis_->Inverted() ? r.Right : r.Left;
            // A stair runs level from the point before, so it crosses the edge at that point's
            // height; a sloping line has to be interpolated at the edge's value.
            previousY_ = stairs_ ? PointScreenY(i - 1)
                                 : InterpolatedEdgeY(i - 1, effectiveHorizAxis_->ScreenToValue(previousX_));
            // No pointer is asked for, as the point before lies outside the visible range. This
            // point's own pointer is drawn with the next segment.
            if (!PointIsNull(i - 1)) DrawLineSegment(i, x, y, color, false);
        }
        // When the first point is also the last, no further segment follows to draw its pointer.
        if (LastInDrawOrder(i) && pointer_.Visible() && color != clNone) DrawPointShape(x, y, i, color);
    } else if (ContinuesColumn(x, color)) {
        ExtendColumn(x, y, color);
    } else {
        // Strokes gathered so far must be on the canvas before the line that continues from them,
        // or the painting order would change.
        DrawColumn();
        DrawLineSegment(i, x, y, color, true);
    }
    previousX_ = x;
    previousY_ = y;
    previousOriginPos_ = originPos_;
    previousColor_ = color;
}

void TCustomSeries::DrawLineSegment(int i, int x, int y, TColor color, bool withPointer) {
    // A null point gets no line unless nulls are ignored, and a segment without length is left
    // out.
    const bool noLine = (x == previousX_ && y == previousY_) || (color == clNone && treatNulls_ != tnIgnore);
    if (!noLine && drawLine_) {
        if (parentChart_->View3D())
            DrawSegment3D(i, x, y, color);
        else
            DrawSegment2D(x, y, color);
    }
    if (!withPointer || !pointer_.Visible()) return;
    // Each pointer waits until the line leaving its point is drawn, so it covers both line ends. A
    // null point before gets none under tnDontPaint; otherwise it borrows this point's colour.
    if (previousColor_ != clNone)
        DrawPointShape(previousX_, previousY_, i - 1, previousColor_);
    else if (treatNulls_ != tnDontPaint)
        DrawPointShape(previousX_, previousY_, i - 1, color);
    // No later segment will draw the last point's pointer, so it is added here.
    if (LastInDrawOrder(i) && color != clNone) DrawPointShape(x, y, i, color);
}

void TCustomSeries::DrawSegment2D(int x, int y, TColor color) {
    TChartCanvas* canvas = parentChart_->Canvas();
    // While pointers are shown they carry the point colours, and the line keeps the series colour
    // unless colorEachLine_ is set.
    PrepareLinePen(!pointer_.Visible() || colorEachLine_ ? color : SeriesColor());
    std::unique_ptr<TChartBlend> blend;
    if (transparency_ > 0) {
        const int w = pen_.Width();
        // Widened by the pen width so that thick strokes stay inside the blended area. From (10,
        // 20) to (30, 5) with a width of 3, it spans 7 to 33 across and 2 to 23 down.
        blend = canvas->StartTransparency(TRect{std::min(previousX_, x) - w, std::min(previousY_, y) - w,
                                                std::max(previousX_, x) + w, std::max(previousY_, y) + w},
                                          transparency_);
    }
    // Inverted stairs change height at the previous point and then run across; ordinary stairs run
    // across first. SegmentContains tests the strokes in the same layout.
    if (stairs_ && invertedStairs_) {
        canvas->VerticalLine(previousX_, previousY_, y);
        canvas->LineTo(x, y);
    } else if (stairs_) {
        canvas->HorizontalLine(previousX_, x, previousY_);
        canvas->LineTo(x, y);
    } else {
        canvas->Line(previousX_, previousY_, x, y);
    }
    if (blend) canvas->FinishTransparency(std::move(blend));
}

void TCustomSeries::DrawFace(const TPoint* points, int count) {
    TChartCanvas* canvas = parentChart_->Canvas();
    std::unique_ptr<TChartBlend> blend;
    if (transparency_ > 0) {
        TRect r = PolygonRect(points, count);
        const int w = pen_.Width();
        blend = canvas->StartTransparency(TRect{r.Left - w, r.Top - w, r.Right + w, r.Bottom + w}, transparency_);
    }
    canvas->Polygon(points, count);
    if (blend) canvas->FinishTransparency(std::move(blend));
}

void TCustomSeries::DrawSegment3D(int i, int x, int y, TColor color) {
    TCanvas3D& canvas = *parentChart_->Canvas();
    const TColor face = colorEachLine_ ? color : SeriesColor();
    if (brush_.HasImage()) {
        parentChart_->SetContrastBrush(face, brush_, clWhite);
    } else {
        canvas.Brush().SetStyle(brush_.Style());
        canvas.Brush().SetColor(face);
    }
    canvas.SelectPen(pen_);
    const int px = previousX_;
    const int py = previousY_;
    if (stairs_) {
        // two faces through the series' depth; the rising one darker
        const TColor dark = dark3D_ ? DarkerColor(face, 64) : face;
        if (invertedStairs_) {
            canvas.Brush().SetColor(dark);
            canvas.DepthRect3D(px, std::min(py, y), std::max(py, y), startZ_, endZ_);
            canvas.Brush().SetColor(face);
            canvas.HorizontalRect3D(px, y, x, startZ_, endZ_);
        } else {
            canvas.HorizontalRect3D(px, py, x, startZ_, endZ_);
            canvas.Brush().SetColor(dark);
            canvas.DepthRect3D(x, std::min(py, y), std::max(py, y), startZ_, endZ_);
        }
        canvas.Brush().SetColor(face);
        return;
    }
    if (lineHeight_ > 0) {
        TPoint hung[4] = {canvas.ChartToScreen(x, y, startZ_), canvas.ChartToScreen(px, py, startZ_),
                          canvas.ChartToScreen(px, py + lineHeight_, startZ_),
                          canvas.ChartToScreen(x, y + lineHeight_, startZ_)};
        DrawFace(hung, 4);
        // Only the last drawn point closes the end of the hanging wall through the depth.
        if (LastInDrawOrder(i)) canvas.DepthRect3D(x, y, y + lineHeight_, startZ_, endZ_);
    }
    bool darkened = false;
    // A segment rising more steeply than the depth slope is painted darker. With a depth 20 wide
    // and 10 high the ratio is 0.5, so a rise of 40 over a run of 40 gives 1 and is darkened.
    // Testing x against px first avoids a division by zero.
    if (dark3D_ && !canvas.SupportsRotation3D() && x != px && darkRatio_ != 0 &&
        static_cast<double>(py - y) / (x - px) > darkRatio_) {
        canvas.Brush().SetColor(DarkerColor(face, 64));
        darkened = true;
    }
    if (canvas.Monochrome()) canvas.Brush().SetColor(clWhite);
    TPoint plane[4] = {canvas.ChartToScreen(px, py, startZ_), canvas.ChartToScreen(x, y, startZ_),
                       canvas.ChartToScreen(x, y, endZ_), canvas.ChartToScreen(px, py, endZ_)};
    if (gradient_.Visible()) {
        // the face filled from the brush colour, then outlined
        canvas.ClipToPolygon(plane, 4, false);
        // Read only now, after darkening and the monochrome override, so the gradient starts from
        // the colour a plain face would have had.
        gradient_.SetStartColor(canvas.Brush().Color());
        gradient_.Draw(canvas, PolygonRect(plane, 4));
        canvas.RemoveClip();
        if (canvas.Pen().Style() != TPenStyle::psClear) {
            // With a filled brush the outline polygon would paint over the gradient.
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            canvas.Polygon(plane, 4);
        }
    } else {
        DrawFace(plane, 4);
    }
    if (darkened) canvas.Brush().SetColor(face);
}

void TCustomSeries::DrawPointShape(int x, int y, int index, TColor color) {
    TCanvas3D& canvas = *parentChart_->Canvas();
    pointer_.SetUpCanvas(canvas, color);
    const TSeriesPointerStyle style = PointerStyleOf(index);
    // the handler may have changed the pointer
    if (OnGetPointerStyle) pointer_.SetUpCanvas(canvas, color);
    pointer_.PaintAt(x, y, color, style);
}

// ---- hit test ----

bool TCustomSeries::SegmentContains(TPoint from, TPoint to, TPoint p) const {
    if (parentChart_ && parentChart_->View3D()) {
        const int w = parentChart_->SeriesDepthWidth();
        const int h = parentChart_->SeriesDepthHeight();
        const TPoint quad[4] = {from, {from.X + w, from.Y - h}, {to.X + w, to.Y - h}, to};
        return PointInPolygon(p, quad, 3);
    }
    if (stairs_) {
        if (invertedStairs_)
            return PointOnLine(p, from.X, from.Y, from.X, to.Y) || PointOnLine(p, from.X, to.Y, to.X, to.Y);
        return PointOnLine(p, from.X, from.Y, to.X, from.Y) || PointOnLine(p, to.X, from.Y, to.X, to.Y);
    }
    return PointOnLine(p, from.X, from.Y, to.X, to.Y);
}

int TCustomSeries::ClickedIndex(int x, int y) {
    // the pixel as a point at the series' front depth
    if (auto* canvas = parentChart_ ? dynamic_cast<TChartCanvas3D*>(parentChart_->Canvas()) : nullptr)
        canvas->ScreenToChart(x, y, startZ_);
    if (firstVisible_ == -1 || lastVisible_ == -1) return -1;
    // With a clickable line, the search starts one point early so that the segment entering from
    // the edge can be hit too.
    const int start = clickableLine_ ? std::max(0, firstVisible_ - 1) : firstVisible_;
    TPoint previous{0, 0};
    const TPoint click{x, y};
    for (int i = start; i <= lastVisible_ && i < Count(); ++i) {
        const TPoint p{PointScreenX(i), PointScreenY(i)};
        // Tested before the segment, so a pointer lying over the line wins the click.
        if (pointer_.Visible() && PointerHit(i, p.X, p.Y, x, y)) {
            if (OnClickPointer) OnClickPointer(this, i, x, y);
            return i;
        }
        if (p == click) return i;
        // A hit on the line reports the point where the segment starts. With the first visible
        // point at 5, a click between points 4 and 5 returns 4. For the first point tested,
        // previous is not set yet, hence i > start.
        if (i > start && clickableLine_ && SegmentContains(previous, p, click)) return i - 1;
        previous = p;
    }
    return -1;
}

// ---- margins ----

void TCustomSeries::ComputeHorizMargins(int& left, int& right) {
    left = right = 0;
    pointer_.WidenHorizMargins(left, right);
    if (!drawLine_) return;
    if (stairs_) {
        left = std::max(left, pen_.Width());
        right = std::max(right, pen_.Width());
    }
    // The needs are not added up but the largest wins: stairs with a pen of 3 and an outline of 5
    // ask for 5 pixels, not 8.
    if (outLine_.Visible()) {
        left = std::max(left, outLine_.Width());
        right = std::max(right, outLine_.Width());
    }
}

void TCustomSeries::ComputeVertMargins(int& top, int& bottom) {
    top = bottom = 0;
    pointer_.WidenVertMargins(top, bottom);
    if (drawLine_) {
        if (stairs_) {
            top = std::max(top, pen_.Width());
            bottom = std::max(bottom, pen_.Width());
        }
        if (outLine_.Visible()) {
            top = std::max(top, outLine_.Width());
            bottom = std::max(bottom, outLine_.Width());
        }
    }
    if (marks_.Visible()) top = std::max(top, MarksExtent());
    // The wall drawn by DrawSegment3D hangs below the line by lineHeight_, so only the bottom
    // needs the room, and only in 3D.
    if (lineHeight_ > 0 && parentChart_ && parentChart_->View3D()) bottom = std::max(bottom, lineHeight_);
}

int TCustomSeries::MarksExtent() { return marks_.Callout().Length() + marks_.Callout().Distance(); }

void TCustomSeries::DrawPointMark(int index, const std::string& text, TSeriesMarkPosition& position) {
    marks_.ZPosition = startZ_;
    // Changes position in place, so it has to come before the base draws the mark there.
    if (marks_.HasCallout()) marks_.Callout().ApplyLength(position);
    TChartSeries::DrawPointMark(index, text, position);
}
