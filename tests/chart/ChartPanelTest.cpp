/*
 * Renders a test chart into rectangles of given size and checks the plot rectangle that results,
 * the line a series draws inside it, and the events sent when the 3D view changes. Settings go in
 * first, since the checks on the plot rectangle and the drawn line read what the last Render left
 * behind. Each test builds its own chart, so no state passes between tests.
 */
#include "ChartTestPanel.h"

#include "chart/series/LineSeries.h"

#include <gtest/gtest.h>

#include <functional>

// Each side is its margin plus the frame's thickness. The visible border and a bevel take one
// pixel each here, and the border width adds its own. In the last case the left is 10% of 600 plus
// 1 + 1 + 3, so 65, and the bottom is 400 - 200 - 5 = 195.
TEST(ChartPanel, PlotRectangleFromMarginsAndFrame) {
    const struct {
        TChartUnits units;
        int left, top, right, bottom;
        bool border;
        TPanelBevel bevelInner, bevelOuter;
        int borderWidth;
        TRect plot;
    } cases[] = {
        // the program's chart: pixel margins, a visible border, the raised outer bevel
        {muPixels, 5, 0, 10, 10, true, TPanelBevel::bvNone, TPanelBevel::bvRaised, 0, TRect{7, 2, 588, 388}},
        // the defaults: 3 and 4 per cent of 600 x 400, the outer bevel only
        {muPercent, 3, 4, 3, 4, false, TPanelBevel::bvNone, TPanelBevel::bvRaised, 0, TRect{19, 17, 581, 383}},
        {muPercent, 10, 0, 0, 50, false, TPanelBevel::bvLowered, TPanelBevel::bvRaised, 3, TRect{65, 5, 595, 195}},
    };
    for (const auto& c : cases) {
        ChartTestPanel chart;
        chart.SetAxisVisible(false);  // no axis bands: the plot rectangle as the margins leave it
        chart.SetMarginUnits(c.units);
        chart.SetMarginLeft(c.left);
        chart.SetMarginTop(c.top);
        chart.SetMarginRight(c.right);
        chart.SetMarginBottom(c.bottom);
        if (c.border) chart.Border().Show();
        chart.SetBevelInner(c.bevelInner);
        chart.SetBevelOuter(c.bevelOuter);
        chart.SetBorderWidth(c.borderWidth);
        chart.Render(TRect{0, 0, 600, 400});
        EXPECT_EQ(chart.PlotRect(), c.plot) << c.units << " " << c.left;
    }
}

TEST(ChartPanel, FinishKeepsThePlotInsideTheFrame) {
    ChartTestPanel chart;
    chart.SetAxisVisible(false);
    chart.SetBounds(0, 0, 600, 400);
    chart.SetMarginUnits(muPixels);
    chart.SetMarginLeft(700);  // wider than the chart
    // With the one-pixel outer bevel the top would come to -19, which is held at 0.
    chart.SetMarginTop(-20);
    chart.Render(TRect{0, 0, 600, 400});
    const TRect plot = chart.PlotRect();
    EXPECT_EQ(plot.Top, 0);  // never above the frame
    EXPECT_EQ(plot.Left, 701);
    EXPECT_EQ(plot.Right, 702);  // one pixel wide rather than inverted
    EXPECT_EQ(chart.PlotWidth(), 1);
    EXPECT_EQ(chart.PlotCenterY(), (plot.Top + plot.Bottom) / 2);

    // A fixed plot rectangle is kept as set: the next Render no longer works it out from the
    // margins.
    chart.SetFixedPlotRect(true);
    chart.SetPlotRect(TRect{10, 10, 20, 20});
    chart.Render(TRect{0, 0, 600, 400});
    EXPECT_EQ(chart.PlotRect(), (TRect{10, 10, 20, 20}));
    EXPECT_EQ(chart.PlotCenterX(), 15);
}

TEST(ChartPanel, AFrameDrawsTheSeriesInsideTheMargins) {
    ChartTestPanel chart;
    chart.SetMarginUnits(muPixels);
    chart.SetMarginLeft(20);
    chart.SetMarginTop(20);
    chart.SetMarginRight(20);
    chart.SetMarginBottom(20);
    chart.SetBevelOuter(TPanelBevel::bvNone);
    TLineSeries s;
    s.SetParentChart(&chart);
    s.AddPointXY(0, 0);
    s.AddPointXY(1, 1);
    chart.LeftAxis()->SetVisible(false);
    chart.BottomAxis()->SetVisible(false);
    chart.Render(TRect{0, 0, 300, 200});
    EXPECT_EQ(chart.PlotRect(), (TRect{20, 20, 280, 180}));
    ASSERT_FALSE(chart.canvas.segments.empty());
    // The series' line is the last segment drawn. Its lowest point lands on the bottom left corner
    // of the plot and its highest on the top right, as y grows downwards.
    const auto& line = chart.canvas.segments.back();
    EXPECT_EQ(line, (FixedPitchCanvas::Segment{20, 180, 280, 20}));
}

namespace {

struct ViewEventCounter : ITChartEventListener {
    // The comparison adds one for a view event and nothing for other kinds.
    void ChartEvent(TChartEvent& event) override { views += dynamic_cast<TChartView3DEvent*>(&event) != nullptr; }
    int views = 0;
};

}  // namespace

// Listeners hear of the view changing, whichever way it changes.
TEST(ChartPanel, ListenersHearOfTheViewScrolledAndZoomed) {
    ChartTestPanel chart;
    ViewEventCounter listener;
    chart.EventListeners().push_back(&listener);
    // The counts are running totals on one chart, so the order of the steps matters. Setting the
    // same zoom again or turning the view leaves the total at 4.
    const struct {
        const char* change;
        std::function<void(ChartTestPanel&)> apply;
        int views;
    } steps[] = {
        {"3D", [](ChartTestPanel& c) { c.SetView3D(true); }, 1},
        {"scrolled across", [](ChartTestPanel& c) { c.View3DOptions().SetHorizOffset(5); }, 2},
        {"scrolled up", [](ChartTestPanel& c) { c.View3DOptions().SetVertOffset(-3); }, 3},
        {"zoomed", [](ChartTestPanel& c) { c.View3DOptions().SetZoom(150); }, 4},
        {"zoomed to the same", [](ChartTestPanel& c) { c.View3DOptions().SetZoom(150); }, 4},
        {"turned", [](ChartTestPanel& c) { c.View3DOptions().SetRotation(20); }, 4},
    };
    for (const auto& s : steps) {
        s.apply(chart);
        EXPECT_EQ(listener.views, s.views) << s.change;
    }
    // The listener is destroyed before the chart, being declared after it, so its pointer is taken
    // out first.
    chart.EventListeners().clear();
}
