/*
 * Checks how series pointers and callouts paint, size themselves, ask for margins and answer
 * clicks. Most drawing goes to a recording canvas whose lists of rectangles, polygons and segments
 * grow from call to call, so a test reads the last entry or clears a list before counting again.
 * Shadow, transparency and gradient are painted on a pixel surface instead, since they show in the
 * resulting colours. Where a series has to draw, it joins a chart panel, paints on that panel's
 * canvas and leaves the chart at the end of the test.
 */
#include "ChartPixelSurface.h"
#include "ChartTestPanel.h"
#include "chart/axes/ChartAxis.h"

#include "chart/core/ChartExceptions.h"
#include "chart/series/Callout.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/MarksCallout.h"
#include "chart/series/SeriesMarksSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Gives the points of the polygon recorded last, so several shapes can be painted on one canvas
// without clearing it. With nothing recorded it returns an empty list, which fails a comparison
// instead of calling back() on an empty vector.
std::vector<TPoint> Corners(const FixedPitchCanvas& canvas) {
    return canvas.polygons.empty() ? std::vector<TPoint>{} : canvas.polygons.back().points;
}

}  // namespace

TEST(SeriesPointer, ShapesAroundThePoint) {
    FixedPitchCanvas canvas;
    TSeriesPointer pointer(nullptr);
    pointer.PaintShape(canvas, false, 100, 50, 4, 4, clRed, psRectangle);
    ASSERT_EQ(canvas.rectangles.size(), 1u);
    // Right and bottom lie one past the last pixel, 100 + 4 + 1 = 105 and 50 + 4 + 1 = 55, while
    // the polygon corners below use the plain 104 and 54.
    EXPECT_EQ(canvas.rectangles[0].r, (TRect{96, 46, 105, 55}));  // 96..104 across, 46..54 down
    // The order of the corners is part of the expectation, because vectors compare element by
    // element. The hexagon's side corners lie half the vertical size from the centre: 50 - 4 / 2 =
    // 48 and 50 + 4 / 2 = 52.
    const struct {
        TSeriesPointerStyle style;
        std::vector<TPoint> corners;
    } polygons[] = {
        {psTriangle, {{96, 54}, {104, 54}, {100, 46}}},
        {psDownTriangle, {{96, 46}, {104, 46}, {100, 54}}},
        {psDiamond, {{96, 50}, {100, 46}, {104, 50}, {100, 54}}},
        {psLeftTriangle, {{96, 50}, {104, 54}, {104, 46}}},
        {psHexagon, {{100, 46}, {104, 48}, {104, 52}, {100, 54}, {96, 52}, {96, 48}}},
    };
    for (const auto& p : polygons) {
        pointer.PaintShape(canvas, false, 100, 50, 4, 4, clRed, p.style);
        EXPECT_EQ(Corners(canvas), p.corners) << p.style;
    }
    canvas.segments.clear();
    pointer.PaintShape(canvas, false, 100, 50, 4, 4, clRed, psStar);
    EXPECT_EQ(canvas.segments.size(), 4u);
    // The lists still hold the earlier shapes, so the check is that their total stays the same,
    // not that they are empty.
    const std::size_t before = canvas.polygons.size() + canvas.rectangles.size() + canvas.segments.size();
    pointer.PaintShape(canvas, false, 100, 50, 4, 4, clRed, psNothing);
    EXPECT_EQ(canvas.polygons.size() + canvas.rectangles.size() + canvas.segments.size(), before);
}

TEST(SeriesPointer, SizesAndMargins) {
    TSeriesPointer pointer(nullptr);
    for (int bad : {0, -3}) {
        EXPECT_THROW(pointer.SetHorizSize(bad), ChartException);
        EXPECT_THROW(pointer.SetVertSize(bad), ChartException);
    }
    // A rejected size leaves the old one in place, here the 4 a new pointer starts with.
    EXPECT_EQ(pointer.HorizSize(), 4);
    int left = 2, right = 2;
    pointer.WidenHorizMargins(left, right);
    // The margin is raised to what the pointer needs, size + 1 = 5, and not added to the 2 already
    // there, which would give 7.
    EXPECT_EQ(left, 5);
    pointer.SetInflateMargins(false);
    left = 2;
    pointer.WidenHorizMargins(left, right);
    EXPECT_EQ(left, 2);
}

TEST(SeriesPointer, HugeSizesWidenTheMarginsAsFarAsPixelsGo) {
    // A size from chart data may be any positive number; the margin it asks
    // for grows with it up to the pixels' limit and never wraps round.
    const struct {
        // The expected margin is the smaller of size and ClampLimit, plus one. The last two rows
        // therefore agree, and the largest int is limited before the one is added, which would
        // otherwise overflow.
        int size, margin;
    } cases[] = {{4, 5}, {1000, 1001}, {TChartAxis::ClampLimit, TChartAxis::ClampLimit + 1},
                 {std::numeric_limits<int>::max(), TChartAxis::ClampLimit + 1}};
    for (const auto& c : cases) {
        TSeriesPointer pointer(nullptr);
        pointer.SetHorizSize(c.size);
        pointer.SetVertSize(c.size);
        int left = 2, right = 2, top = 2, bottom = 2;
        pointer.WidenHorizMargins(left, right);
        pointer.WidenVertMargins(top, bottom);
        EXPECT_EQ(left, c.margin) << c.size;
        EXPECT_EQ(right, c.margin) << c.size;
        EXPECT_EQ(top, c.margin) << c.size;
        EXPECT_EQ(bottom, c.margin) << c.size;
    }
}

TEST(SeriesPointer, LineSeriesMarksEveryVisiblePointOnce) {
    ChartTestPanel chart;
    TLineSeries series;
    series.SetParentChart(&chart);
    // With these limits and the 100 by 100 layout below, one X unit is 10 pixels and one Y unit is
    // 1 pixel up from the bottom, so point i lies at (10 * i, 100 - 10 * i).
    chart.BottomAxis()->SetLimits(0, 10);
    chart.LeftAxis()->SetLimits(0, 100);
    for (int i = 0; i <= 10; ++i) series.AddPointXY(i, i * 10);
    series.Pointer().Show();
    chart.Layout(TRect{0, 0, 100, 100});
    series.ComputeVisibleRange();
    series.DrawAllPoints();
    // Points 0 and 10 sit exactly on the axis limits and still count as visible, hence 11 squares
    // for 11 points.
    ASSERT_EQ(chart.canvas.rectangles.size(), 11u);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(chart.canvas.rectangles[i].r, (TRect{10 * i - 4, 100 - 10 * i - 4, 10 * i + 5, 100 - 10 * i + 5}));
    EXPECT_EQ(chart.canvas.rectangles[3].brush, series.SeriesColor());

    // the pointer is hit within its size, and tells its handler
    int clicked = -1;
    series.OnClickPointer = [&](TCustomSeries*, int index, int, int) { clicked = index; };
    EXPECT_TRUE(series.HasClickEvents());
    const struct {
        // Point 4 is at (40, 60). A click 3 pixels away on either axis hits; one 4 pixels away in
        // X misses, although the painted square reaches pixel 44.
        int x, y, index;
    } clicks[] = {{43, 60, 4}, {40, 63, 4}, {44, 58, -1}};
    for (const auto& c : clicks) {
        clicked = -1;
        // With line clicks off, the third click cannot be answered by the line to point 5, which
        // passes through (44, 56), just 2 pixels away.
        series.SetClickableLine(false);
        EXPECT_EQ(series.ClickedIndex(c.x, c.y), c.index) << c.x << "," << c.y;
        EXPECT_EQ(clicked, c.index);
    }
    // The handler's style counts in hit testing too, so the area a click can hit shrinks along
    // with the shape.
    series.OnGetPointerStyle = [](TChartSeries*, int) { return psNothing; };
    EXPECT_EQ(series.ClickedIndex(43, 60), -1);  // nothing there to hit
    EXPECT_EQ(series.ClickedIndex(40, 60), 4);   // the point itself still is
    series.SetParentChart(nullptr);
}

TEST(SeriesPointer, ShadowTransparencyAndGradientOnPixels) {
    // a red square at (50, 50), 4 pixels either side
    auto paint = [](TSeriesPointer& pointer, ChartPixelSurface& s, TSeriesPointerStyle style) {
        // SetUpCanvas has to run before PaintShape, as it prepares the canvas with the point's
        // colour that the shape is then painted with.
        pointer.SetUpCanvas(s.canvas, clRed);
        pointer.PaintShape(s.canvas, false, 50, 50, 4, 4, clRed, style);
    };
    {
        ChartPixelSurface s(100, 100);
        TSeriesPointer pointer(nullptr);
        pointer.Pen().Hide();
        pointer.Shadow().SetVisible(true);
        pointer.Shadow().SetColor(clBlue);
        pointer.Shadow().SetSmooth(false);
        paint(pointer, s, psRectangle);
        EXPECT_EQ(s.At(50, 50), clRed);
        // The square reaches pixel 54 and its shadow 54 + 3 = 57, so 56 shows shadow alone, while
        // 45 is outside both.
        EXPECT_EQ(s.At(56, 56), clBlue);  // 3 pixels down and right, under the shape
        EXPECT_EQ(s.At(45, 45), clWhite);
    }
    {
        ChartPixelSurface s(100, 100);
        TSeriesPointer pointer(nullptr);
        pointer.Pen().Hide();
        pointer.SetTransparency(50);
        paint(pointer, s, psRectangle);
        const TColor mixed = s.At(50, 50);
        // Half red over white keeps red at 255 and brings green and blue to about 127. TColor
        // holds red in its low byte, and the tolerance allows for rounding.
        EXPECT_NEAR(mixed & 0xFF, 255, 2);
        EXPECT_NEAR((mixed >> 8) & 0xFF, 127, 3);
        EXPECT_NEAR((mixed >> 16) & 0xFF, 127, 3);
    }
    {
        // the gradient ends in the point's colour and stays inside the circle
        ChartPixelSurface s(100, 100);
        TSeriesPointer pointer(nullptr);
        pointer.Pen().Hide();
        pointer.Gradient().SetVisible(true);
        pointer.Gradient().SetStartColor(clYellow);
        // Green is set so that the check below can tell that painting replaced the end colour with
        // the point's red.
        pointer.Gradient().SetEndColor(clGreen);
        pointer.SetHorizSize(20);
        pointer.SetVertSize(20);
        pointer.SetUpCanvas(s.canvas, clRed);
        pointer.PaintShape(s.canvas, false, 50, 50, 20, 20, clRed, psCircle);
        EXPECT_EQ(pointer.Gradient().EndColor(), clRed);
        // This pixel is 18 left of and 18 above the centre, inside the box of 20 but about 25 away
        // along the diagonal.
        EXPECT_EQ(s.At(32, 32), clWhite);  // the box's corner, outside the circle
        EXPECT_NE(s.At(50, 50), clWhite);
        EXPECT_NE(s.At(50, 50), clRed);  // a blend, not the flat fill
    }
}

TEST(SeriesPointer, CalloutsLineAndPointerAndLift) {
    ChartTestPanel chart;
    TLineSeries series;
    series.SetParentChart(&chart);
    TMarksCallout callout(&series);
    EXPECT_FALSE(callout.Visible());
    EXPECT_EQ(callout.Arrow().Color(), clWhite);
    EXPECT_EQ(callout.Length(), 8);
    EXPECT_FALSE(callout.LengthStored());

    TSeriesMarkPosition position;
    position.ArrowStart = {100, 100};
    position.ArrowEnd = {100, 80};
    position.BoxTopLeft = {90, 60};
    callout.SetDistance(2);
    // The start moves up by the distance, 100 - 2 = 98. The end and the box move up by length and
    // distance together, 8 + 2 = 10, so 80 becomes 70 and 60 becomes 50.
    callout.ApplyLength(position);
    EXPECT_EQ(position.ArrowStart, (TPoint{100, 98}));
    EXPECT_EQ(position.ArrowEnd, (TPoint{100, 70}));
    EXPECT_EQ(position.BoxTopLeft, (TPoint{90, 50}));
    TSeriesMarkPosition copy;
    CopyMarkPosition(copy, position);
    EXPECT_EQ(copy, position);

    // without an arrow head: the line, then the pointer at the data point
    TCallout plain(&series);
    plain.Arrow().SetColor(clBlue);
    plain.PaintCallout(clRed, TPoint{10, 90}, 0, TPoint{10, 40});
    ASSERT_FALSE(chart.canvas.segments.empty());
    EXPECT_EQ(chart.canvas.segments[0], (FixedPitchCanvas::Segment{10, 90, 10, 40}));
    EXPECT_EQ(chart.canvas.segments[0].color, clBlue);
    ASSERT_EQ(chart.canvas.rectangles.size(), 1u);
    EXPECT_EQ(chart.canvas.rectangles[0].r, (TRect{6, 86, 15, 95}));
    EXPECT_EQ(chart.canvas.rectangles[0].brush, clBlack);  // the callout's own brush

    // a solid head sits at the data point and no pointer is drawn
    chart.canvas.rectangles.clear();
    chart.canvas.polygons.clear();
    plain.SetArrowHead(ahSolid);
    plain.PaintCallout(clRed, TPoint{10, 90}, 0, TPoint{10, 40});
    EXPECT_TRUE(chart.canvas.rectangles.empty());
    ASSERT_EQ(chart.canvas.polygons.size(), 1u);
    const auto& head = chart.canvas.polygons[0].points;
    // The tip is searched for anywhere in the outline, so the test does not depend on the order of
    // the head's corners.
    EXPECT_NE(std::find(head.begin(), head.end(), TPoint{10, 90}), head.end());

    TCallout hidden(&series);
    // The line and the callout itself are hidden separately, so both are switched off here.
    hidden.Arrow().Hide();
    hidden.Hide();
    chart.canvas.segments.clear();
    hidden.PaintCallout(clRed, TPoint{10, 90}, 0, TPoint{10, 40});
    EXPECT_TRUE(chart.canvas.segments.empty());
    series.SetParentChart(nullptr);
}

TEST(SeriesPointer, MarksSymbolDrawsOnlyWhenShownAndOpaque) {
    TSeriesMarksSymbol symbol;
    EXPECT_FALSE(symbol.ShouldDraw());
    symbol.SetVisible(true);
    EXPECT_TRUE(symbol.ShouldDraw());
    symbol.SetTransparent(true);
    EXPECT_FALSE(symbol.ShouldDraw());
    EXPECT_FALSE(symbol.Shadow().SizeStored());  // size 1 is its own default
}

TEST(SeriesPointer, TrianglesInThreeDimensionsArePyramids) {
    FixedPitchCanvas canvas;
    TSeriesPointer pointer(nullptr);
    pointer.PaintShape(canvas, true, 100, 50, 4, 4, clRed, psTriangle);
    ASSERT_GT(canvas.polygons.size(), 1u);  // the faces of a solid
    // The front face runs left base, apex, right base, unlike the flat triangle, which runs left
    // base, right base, apex.
    EXPECT_EQ(canvas.polygons[0].points, (std::vector<TPoint>{{96, 54}, {100, 46}, {104, 54}}));  // front, apex up
    canvas.polygons.clear();
    pointer.PaintShape(canvas, true, 100, 50, 4, 4, clRed, psDownTriangle);
    ASSERT_GT(canvas.polygons.size(), 1u);
    EXPECT_EQ(canvas.polygons[0].points, (std::vector<TPoint>{{96, 46}, {100, 54}, {104, 46}}));  // apex down
    // flat at the series' front without Draw3D
    canvas.polygons.clear();
    // Draw3D set to false outweighs the 3D argument of PaintShape, and the single polygon is back
    // in the flat corner order.
    pointer.SetDraw3D(false);
    pointer.PaintShape(canvas, true, 100, 50, 4, 4, clRed, psTriangle);
    ASSERT_EQ(canvas.polygons.size(), 1u);
    EXPECT_EQ(canvas.polygons[0].points, (std::vector<TPoint>{{96, 54}, {104, 54}, {100, 46}}));
}

TEST(SeriesPointer, ItsHiddenShadowIsItsOwnDefault) {
    TSeriesPointer pointer(nullptr);
    EXPECT_FALSE(pointer.Shadow().Visible());
    // Stored is judged against the pointer's own default, which is hidden, so an untouched shadow
    // adds nothing to form data and a visible one does.
    EXPECT_FALSE(pointer.Shadow().VisibleStored());
    EXPECT_FALSE(pointer.Shadow().SizeStored());
    pointer.Shadow().SetVisible(true);
    EXPECT_TRUE(pointer.Shadow().VisibleStored());
}
