/*
 * Checks what a chart does from the start of a drawing to its end, and the series list, pages,
 * colours and sources that feed it. Most tests fill a test panel with series, call DrawContents
 * and compare what was recorded: the panel's list of steps, or the clips and texts its canvas
 * kept. Small helper series, tools and sources write into a list the test owns, so their calls can
 * be read in one sequence with the chart's own events. These records grow from drawing to drawing,
 * so a test that draws again clears them or compares sizes first.
 */
#include "ChartTestPanel.h"

#include "chart/core/ChartExceptions.h"
#include "chart/series/ChartSeriesSource.h"
#include "chart/series/LineSeries.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Notes each event of the cycle into the panel's step list.
void Watch(ChartTestPanel& chart, std::vector<TChartSeries*> series) {
    // The handlers keep a reference to the chart and write into its own list, so they must not
    // outlive it. A test may assign one of them again after this call, and its step then drops out
    // of the list.
    chart.OnBeforeDrawChart = [&chart](TCustomAxisPanel*) { chart.steps.push_back("before chart"); };
    chart.OnBeforeDrawAxes = [&chart](TCustomAxisPanel*) { chart.steps.push_back("axes"); };
    chart.OnBeforeDrawSeries = [&chart](TCustomAxisPanel*) { chart.steps.push_back("before series"); };
    // The checks on pen and brush sit inside the handler, so they run again for each watched
    // drawing and not just in one test.
    chart.OnAfterDraw = [&chart](TObject*) {
        chart.steps.push_back("after draw");
        EXPECT_EQ(chart.canvas.Pen().Color(), clBlack);  // the canvas is reset for the handler
        EXPECT_EQ(chart.canvas.Pen().Width(), 1);
        EXPECT_EQ(chart.canvas.Brush().Color(), clWhite);
    };
    for (TChartSeries* s : series) {
        // The name is read when the event fires, not here, so a series may be named after this
        // call but must have its name before the drawing.
        s->BeforeDrawValues = [&chart, s](TChartSeries*) { chart.steps.push_back("values of " + s->Name()); };
        s->AfterDrawValues = [&chart, s](TChartSeries*) { chart.steps.push_back("done " + s->Name()); };
    }
}

}  // namespace

TEST(DrawingCycle, StepsInTheirOrder) {
    ChartTestPanel chart;
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    // The third series is watched like the others but gets no points. It leaves neither a "values
    // of" nor a "done" entry, which shows that a series without points is passed over.
    TLineSeries a, b, empty;
    a.SetName("a");
    b.SetName("b");
    empty.SetName("empty");
    for (TLineSeries* s : {&a, &b, &empty}) s->SetParentChart(&chart);
    a.AddPointXY(0, 0);
    a.AddPointXY(1, 1);
    b.AddPointXY(0, 5);
    Watch(chart, {&a, &b, &empty});
    chart.DrawContents(TRect{0, 0, 400, 300});
    EXPECT_EQ(chart.steps, (std::vector<std::string>{"background", "before chart", "titles before", "3D", "walls", "axes",
                                                     "before series", "values of a", "done a", "values of b", "done b",
                                                     "titles after", "after draw"}));

    chart.steps.clear();
    chart.DepthAxis()->SetInverted(true);  // the depth runs the other way: the last series first
    chart.DrawContents(TRect{0, 0, 400, 300});
    EXPECT_LT(std::find(chart.steps.begin(), chart.steps.end(), "values of b"),
              std::find(chart.steps.begin(), chart.steps.end(), "values of a"));
    // Back to the default depth direction, because the next part counts positions in the list with
    // a before b.
    chart.DepthAxis()->SetInverted(false);

    chart.steps.clear();
    chart.SetAxisBehind(false);  // axes over the series
    chart.DrawContents(TRect{0, 0, 400, 300});
    // With the axes behind, "axes" was entry 5. Now the five series entries, "before series" and
    // two for each of a and b, move up to 5 to 9 and the axes follow at 10.
    EXPECT_EQ(chart.steps[5], "before series");
    EXPECT_EQ(chart.steps[10], "axes");

    chart.steps.clear();
    chart.SetAxisVisible(false);
    // The canvas keeps the texts of the earlier drawings, so only an unchanged count shows that
    // this one wrote no labels.
    const std::size_t textsBefore = chart.canvas.texts.size();
    chart.DrawContents(TRect{0, 0, 400, 300});
    EXPECT_EQ(std::count(chart.steps.begin(), chart.steps.end(), "axes"), 0);
    EXPECT_EQ(chart.canvas.texts.size(), textsBefore);  // no labels either
}

TEST(DrawingCycle, AxesLayoutShrinksThePlotAndRangesComeFromTheSeries) {
    ChartTestPanel chart;
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    TLineSeries low, high, custom;
    for (TLineSeries* s : {&low, &high, &custom}) s->SetParentChart(&chart);
    // On the left axis low runs from 0 down to -10 and high from 0 up to 30, so the joint range is
    // -10 to 30. Likewise high alone stretches the bottom axis to 20. The values from 1000 up
    // belong to the custom axis and must not reach the left one.
    for (int i = 0; i <= 10; ++i) {
        low.AddPointXY(i, -i);
        high.AddPointXY(i * 2, i * 3);
        custom.AddPointXY(i, 1000 + i);
    }
    TChartAxis* own = chart.CustomAxes().Add();
    // The axis ends at 50 percent of the plot's height, counted from the top, so its minimum of
    // 1000 falls on the middle row and not on the bottom edge.
    own->SetEndPosition(50);
    custom.SetCustomVertAxis(own);
    chart.DrawContents(TRect{0, 0, 400, 300});

    TChartAxis& left = *chart.LeftAxis();
    EXPECT_EQ(left.EffectiveMinimum(), -10);
    EXPECT_EQ(left.EffectiveMaximum(), 30);
    EXPECT_EQ(chart.BottomAxis()->EffectiveMaximum(), 20);
    EXPECT_EQ(own->EffectiveMinimum(), 1000);
    EXPECT_EQ(own->EffectiveMaximum(), 1010);
    EXPECT_FALSE(chart.AxisIsVisible(chart.RightAxis()));  // no series on it
    EXPECT_TRUE(chart.AxisIsVisible(own));

    const TRect plot = chart.PlotRect();
    EXPECT_GT(plot.Left, 0);  // the left axis' labels and ticks
    EXPECT_LT(plot.Bottom, 300);
    EXPECT_EQ(plot.Right, 400);
    EXPECT_EQ(plot.Top, 0);
    // The screen positions must fit the plot as it is after the labels took their room. Positions
    // worked out from the full 400 by 300 area would miss these edges.
    EXPECT_EQ(left.ValueToScreen(30), plot.Top);
    EXPECT_EQ(left.ValueToScreen(-10), plot.Bottom);
    EXPECT_EQ(own->ValueToScreen(1000), plot.Top + plot.Height() / 2);  // the upper half only
    EXPECT_EQ(chart.BottomAxis()->ValueToScreen(20), plot.Right);
}

TEST(DrawingCycle, StairsKeepAMarginOfTheirPenWidth) {
    ChartTestPanel chart;
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    TLineSeries s;
    s.SetParentChart(&chart);
    s.SetStairs(true);
    s.LinePen().SetWidth(5);
    s.AddPointXY(0, 0);
    s.AddPointXY(10, 10);
    chart.DrawContents(TRect{0, 0, 400, 300});
    const TRect plot = chart.PlotRect();
    // The room is the pen width of 5 pixels on either side. Without it the value 0 would sit right
    // on the plot's left edge and 10 on its right edge.
    EXPECT_EQ(chart.BottomAxis()->ValueToScreen(0), plot.Left + 5);
    EXPECT_EQ(chart.BottomAxis()->ValueToScreen(10), plot.Right - 5);
}

TEST(DrawingCycle, AxisExtremesOverSeriesAndPages) {
    ChartTestPanel chart;
    EXPECT_EQ(chart.Pages().Count(), 1);
    EXPECT_EQ(chart.HighestX(chart.BottomAxis()), 0);  // no series
    TLineSeries s;
    s.SetParentChart(&chart);
    for (int i = 0; i < 34; ++i) s.AddPointXY(i, i * 2);
    chart.Pages().SetMaxPointsPerPage(10);
    // 34 points at 10 a page make three full pages and a fourth with the remaining four points.
    EXPECT_EQ(chart.Pages().Count(), 4);
    // Page numbers start at 1. A number outside the range is brought to the nearest page, here 0
    // to 1 and further down 99 to 4, and nothing is thrown.
    chart.Pages().SetCurrent(0);
    EXPECT_EQ(chart.Pages().Current(), 1);
    EXPECT_EQ(chart.LowestX(chart.BottomAxis()), 0);
    EXPECT_EQ(chart.HighestX(chart.BottomAxis()), 9);
    chart.Pages().SetCurrent(99);
    EXPECT_EQ(chart.Pages().Current(), 4);
    EXPECT_EQ(chart.HighestX(chart.BottomAxis()), 33);
    chart.Pages().SetScaleLastPage(false);
    // The last page has the four points 30 to 33. Their span of 3 is stretched by 10/4 to 7.5,
    // which gives 37.5 and not the 39 that a tenth point would have had.
    EXPECT_DOUBLE_EQ(chart.HighestX(chart.BottomAxis()), 37.5);  // as if the last page were full
    EXPECT_EQ(chart.HighestY(chart.LeftAxis()), 66);             // all points, without AutoScale
    chart.Pages().SetAutoScale(true);
    EXPECT_EQ(chart.HighestY(chart.LeftAxis()), 66);
    // The page starts at point 30, whose y is 60. The highest value is 66 with and without
    // AutoScale, because the last point is on this page, so only the lowest one shows the
    // difference.
    EXPECT_EQ(chart.LowestY(chart.LeftAxis()), 60);
    std::vector<TObject*> senders;
    chart.OnPageChange = [&senders](TObject* sender) { senders.push_back(sender); };
    // Earlier calls have already raised the counter, so the checks below compare with this
    // starting value.
    const int announced = chart.pageChanges;
    chart.Pages().SetCurrent(4);  // already there
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(chart.pageChanges, announced);
    chart.Pages().SetCurrent(2);
    // The sender is the pages object, not the chart.
    EXPECT_EQ(senders, std::vector<TObject*>{&chart.Pages()});
    EXPECT_EQ(chart.pageChanges, announced + 1);
    // A refused size throws before anything changes: the old size stays and no change is
    // announced.
    EXPECT_THROW(chart.Pages().SetMaxPointsPerPage(-1), ChartException);
    EXPECT_EQ(chart.Pages().MaxPointsPerPage(), 10);
    EXPECT_EQ(chart.pageChanges, announced + 1);
    // fewer pages than the current one: the last page, announced as a change of page and of the size
    chart.Pages().SetMaxPointsPerPage(30);
    // 34 points at 30 a page still make two pages, so page 2 stays current. Only the size is
    // announced, and OnPageChange is not called.
    EXPECT_EQ(chart.Pages().Current(), 2);
    EXPECT_EQ(chart.PageCount(), 2);
    EXPECT_EQ(senders.size(), 1u);
    chart.Pages().SetMaxPointsPerPage(40);
    EXPECT_EQ(chart.Page(), 1);
    EXPECT_EQ(senders.size(), 2u);
    // The four are one for going to page 2, one for the size 30, and two for the size 40, which
    // also moves the current page to 1.
    EXPECT_EQ(chart.pageChanges, announced + 4);
}

TEST(DrawingCycle, SeriesListAndLegendRows) {
    ChartTestPanel chart;
    TLineSeries a, b, c;
    int added = 0;
    chart.OnAddSeries = [&added](TCustomChartSeries*) { ++added; };
    a.SetParentChart(&chart);
    chart.AddSeries(&a);  // twice: once
    EXPECT_EQ(added, 1);
    b.SetParentChart(&chart);
    c.SetParentChart(&chart);
    b.SetShowInLegend(false);
    // The hex escape ends before the m, which is no hex digit, so the title holds one control
    // character. The legend shows it as a space.
    c.SetTitle("Alt\x06m");
    // Rows count only the series shown in the legend. With b hidden, row 1 is c although c is
    // third in the list.
    EXPECT_EQ(chart.SeriesOfLegendRow(1, false), &c);
    EXPECT_EQ(chart.LegendSeriesTitle(0, false), "Series1");
    EXPECT_EQ(chart.LegendSeriesTitle(1, false), "Alt m");
    // A row past the last one gives an empty title and no error.
    EXPECT_EQ(chart.LegendSeriesTitle(2, false), "");
    a.AddPointY(1);
    c.AddPointY(1);
    c.AddPointY(2);
    EXPECT_EQ(chart.LargestPointCount(), 2);
    c.SetActive(false);
    // Only active series count: without c and its two points, the single point of a is the largest
    // number.
    EXPECT_EQ(chart.LargestPointCount(), 1);
    EXPECT_EQ(chart.EventCount(seChangeActive), 1);
    chart.RemoveSeries(&b);
    chart.RemoveSeries(&b);  // not there any more: nothing
    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.EventCount(seRemove), 1);
}

TEST(DrawingCycle, NewSeriesTakeTheFirstFreeColour) {
    ChartTestPanel chart;
    TLineSeries a, b;
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    EXPECT_EQ(a.SeriesColor(), 0x0000FF);
    EXPECT_EQ(b.SeriesColor(), 0x008000);
    // A colour handed out by the chart does not count as the series' own, so it is not marked for
    // storing.
    EXPECT_FALSE(a.SeriesColorStored());
    chart.PaletteColors = {0x111111};
    TLineSeries c;
    c.SetParentChart(&chart);
    EXPECT_EQ(c.SeriesColor(), 0x111111);
    TLineSeries d;
    d.SetParentChart(&chart);  // none free: the palette's last
    EXPECT_EQ(d.SeriesColor(), 0x111111);

    chart.PaletteColors = {0x111111, 0x222222, 0x333333, 0x444444};
    // Setting the colour makes it the series' own, so the reassignment below has to leave it alone
    // and also keep it from the others.
    b.SetSeriesColor(0x222222);  // a colour of its own stays
    chart.AssignSeriesColors();  // the three sharing 0x111111 part
    EXPECT_EQ(b.SeriesColor(), 0x222222);
    // Compared as a set, because the test does not fix which of a, c and d gets which of the three
    // remaining colours, only that no two series share one.
    const std::set<TColor> colours{a.SeriesColor(), b.SeriesColor(), c.SeriesColor(), d.SeriesColor()};
    EXPECT_EQ(colours, (std::set<TColor>{0x111111, 0x222222, 0x333333, 0x444444}));
}

TEST(DrawingCycle, CircularSourcesAreRefused) {
    ChartTestPanel chart;
    TLineSeries a, b, c;
    a.AddLinkedSeries(&b);  // a feeds b
    b.AddLinkedSeries(&c);  // b feeds c
    // The first argument is the series to be fed and the second its source. Nothing links a and c
    // directly, so the check has to follow the chain through b to find the circle.
    EXPECT_THROW(chart.CheckCircularSource(&a, &c), ChartException);  // c may not feed a
    EXPECT_NO_THROW(chart.CheckCircularSource(&c, &a));
    EXPECT_NO_THROW(chart.CheckCircularSource(&a, nullptr));
}

TEST(DrawingCycle, SeriesAreClippedToThePlot) {
    ChartTestPanel chart;
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    TLineSeries s;
    s.SetParentChart(&chart);
    s.AddPointXY(0, 0);
    s.AddPointXY(1, 1);
    chart.DrawContents(TRect{0, 0, 400, 300});
    const TRect plot = chart.PlotRect();
    // A clipped drawing leaves two entries: the plot with one more row above and below but none at
    // the sides, then one of -1 throughout that ends the clip.
    ASSERT_EQ(chart.canvas.clips.size(), 2u);
    EXPECT_EQ(chart.canvas.clips[0], (TRect{plot.Left, plot.Top - 1, plot.Right, plot.Bottom + 1}));
    EXPECT_EQ(chart.canvas.clips[1], (TRect{-1, -1, -1, -1}));
    chart.canvas.clips.clear();
    chart.SetClipPoints(false);
    chart.DrawContents(TRect{0, 0, 400, 300});
    EXPECT_TRUE(chart.canvas.clips.empty());
}

namespace {

// Writes the moments it is told of into the chart's step list.
class StepTool : public TChartTool {
public:
    // The tool writes into the same list as the chart's handlers, so the order between the two can
    // be checked.
    explicit StepTool(std::vector<std::string>& steps) : steps_(steps) {}
    void ChartEvent(int event) override { steps_.push_back("tool " + std::to_string(event)); }
    void ChartMouseEvent(int, TMouseButton, TShiftState, int, int) override {}
    void ChartWheelEvent(int, int, int, int) override {}

private:
    std::vector<std::string>& steps_;
};

}  // namespace

TEST(DrawingCycle, ToolsHearTheMomentsAndHandlersCannotStartAnotherDrawing) {
    ChartTestPanel chart;
    TLineSeries a;
    a.SetName("a");
    a.SetParentChart(&chart);
    a.AddPointXY(0, 0);
    a.AddPointXY(1, 1);
    Watch(chart, {&a});
    StepTool tool(chart.steps);
    // Shares the list with the active tool, so if it were told of anything, its lines would appear
    // there twice.
    StepTool asleep(chart.steps);
    asleep.Active = false;
    chart.Tools() = {&tool, &asleep};
    bool quietInHandler = false;
    // This takes the place of the handler set by Watch, which is why "before series" is missing
    // from the expected steps. During the drawing the chart must not repaint on a change, or a
    // handler that changes something would start another drawing.
    chart.OnBeforeDrawSeries = [&](TCustomAxisPanel* c) { quietInHandler = !c->RepaintOnChange(); };
    chart.DrawContents(TRect{0, 0, 400, 300});
    EXPECT_EQ(chart.steps, (std::vector<std::string>{"background", "tool 2", "before chart", "titles before", "3D",
                                                     "walls", "tool 3", "axes", "tool 1", "values of a", "done a",
                                                     "tool 4", "titles after", "tool 0", "after draw"}));
    EXPECT_TRUE(quietInHandler);
    EXPECT_TRUE(chart.RepaintOnChange());
}

TEST(DrawingCycle, DepthOfA3DView) {
    struct Case {
        bool view3D;
        bool orthogonal;
        int percent;
        int seriesCount;
        int depthWidth, depthHeight;
    };
    // a plot 400 pixels wide
    for (const Case& c : {Case{false, true, 15, 1, 0, 0}, Case{true, true, 15, 1, 6, 6}, Case{true, false, 15, 1, 12, 12},
                          Case{true, true, 15, 3, 18, 18}, Case{true, true, 100, 0, 40, 40}}) {
        // The depth is the plot width times the percentage over 1000, for each series: 400 * 15 /
        // 1000 = 6, and 18 for three. A view that is not orthogonal doubles it to 12. A chart
        // without series counts as having one, so 100 percent gives 40.
        ChartTestPanel chart;
        chart.SetView3D(c.view3D);
        chart.View3DOptions().SetOrthogonal(c.orthogonal);
        chart.SetChart3DPercent(c.percent);
        std::vector<std::unique_ptr<TLineSeries>> series;
        for (int i = 0; i < c.seriesCount; ++i) {
            series.push_back(std::make_unique<TLineSeries>());
            series.back()->SetParentChart(&chart);
        }
        // These steps are called directly, without a drawing. The depth comes last, because it
        // depends on both the plot's width and the number of series placed in depth.
        chart.SetPlotRect(TRect{0, 0, 400, 300});
        chart.FinishPlotRect();
        chart.ComputeZOrders();
        chart.ComputeDepthSize();
        EXPECT_EQ(chart.Depth3DWidth(), c.depthWidth) << c.seriesCount << " series, " << c.percent << "%";
        EXPECT_EQ(chart.Depth3DHeight(), c.depthHeight);
        EXPECT_FALSE(chart.IsPlaneReversed(chart.Depth3DWidth()));
        for (auto& s : series) s->SetParentChart(nullptr);
    }
    ChartTestPanel chart;
    EXPECT_THROW(chart.SetChart3DPercent(0), Exception);
    EXPECT_THROW(chart.SetChart3DPercent(101), Exception);
    // The allowed range is 1 to 100. A refused value leaves the earlier one in place, here the
    // default of 15.
    EXPECT_EQ(chart.Chart3DPercent(), 15);
}

namespace {

// Puts one more point into its series each time it loads.
class CountingSource : public TChartSeriesSource {
public:
    void LoadPoints() override {
        ++loads;
        Series()->AddPointXY(loads, loads);
    }
    int loads = 0;
};

}  // namespace

TEST(DrawingCycle, RefreshingASeriesReloadsItsSource) {
    ChartTestPanel chart;
    TLineSeries fed;
    fed.SetParentChart(&chart);
    CountingSource outside;
    outside.AttachSeries(&fed);
    outside.SetActive(true);
    // Activating an attached source loads it once. The test stops here if that fails, as the next
    // count builds on it.
    ASSERT_EQ(outside.loads, 1);
    fed.RefreshFromSource();
    EXPECT_EQ(outside.loads, 2);

    TLineSeries source, copy;
    source.SetParentChart(&chart);
    copy.SetParentChart(&chart);
    source.AddPointXY(1, 10);
    source.AddPointXY(2, 20);
    copy.SetDataSource(&source);
    copy.RefreshFromSource();
    // Two points and no more: the refresh replaces what the copy holds and does not add to it.
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.YValueAt(1), 20);
    outside.AttachSeries(nullptr);
}

namespace {

// Notes each point it draws in a shared log.
class PointLogSeries : public TChartSeries {
public:
    explicit PointLogSeries(std::vector<std::pair<const TChartSeries*, int>>& log) : log_(log) {}
    // Nothing is drawn. The log keeps which series was asked for which point, so the order of the
    // calls is the whole result.
    void DrawOnePoint(int index) override { log_.emplace_back(this, index); }

private:
    std::vector<std::pair<const TChartSeries*, int>>& log_;
};

}  // namespace

TEST(DrawingCycle, SeriesAtOneDepthDrawPointByPointTogetherIn3D) {
    ChartTestPanel chart;
    chart.SetView3D(true);
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    std::vector<std::pair<const TChartSeries*, int>> log;
    PointLogSeries a(log), b(log);
    for (PointLogSeries* s : {&a, &b}) {
        s->SetParentChart(&chart);
        // An equal depth order is what makes the two series a group. They get it after joining the
        // chart.
        s->SetZOrder(0);
    }
    // The lengths differ on purpose: at index 2 only a still has a point, and b is left out of
    // that round.
    for (int i = 0; i < 3; ++i) a.AddPointXY(i, i);
    for (int i = 0; i < 2; ++i) b.AddPointXY(i, 2 * i);
    chart.DrawContents(TRect{0, 0, 400, 300});
    using P = std::pair<const TChartSeries*, int>;
    EXPECT_EQ(log, (std::vector<P>{{&a, 0}, {&b, 0}, {&a, 1}, {&b, 1}, {&a, 2}}));
    // one clip around the whole group
    EXPECT_EQ(chart.canvas.clips.size(), 2u);

    log.clear();
    chart.SetView3D(false);  // flat: each series on its own
    chart.DrawContents(TRect{0, 0, 400, 300});
    const auto firstOfB = std::find_if(log.begin(), log.end(), [&b](const P& p) { return p.first == &b; });
    EXPECT_TRUE(std::all_of(log.begin(), firstOfB, [&a](const P& p) { return p.first == &a; }));
    // The series are destroyed before the chart, which was declared first, so they leave its list
    // while both sides still exist.
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);
}

namespace {

// Asks for its group to draw its even points from the last series back.
class EvenPointsBackwardsSeries : public PointLogSeries {
public:
    using PointLogSeries::PointLogSeries;
    // True runs the group from its first series to its last. Points 0 and 2 give false here and so
    // run from the last to the first.
    bool SeriesDrawnForward(int index) const override { return index % 2 != 0; }
};

}  // namespace

// The series drawing its group decides, point by point, which way the group runs.
TEST(DrawingCycle, TheDrawingSeriesChoosesTheGroupsOrderPerPoint) {
    ChartTestPanel chart;
    chart.SetView3D(true);
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    std::vector<std::pair<const TChartSeries*, int>> log;
    EvenPointsBackwardsSeries a(log);
    PointLogSeries b(log);
    // The two pointers have different types, and a braced list in a loop needs a single one, hence
    // the cast to the base.
    for (PointLogSeries* s : {static_cast<PointLogSeries*>(&a), &b}) {
        s->SetParentChart(&chart);
        s->SetZOrder(0);
    }
    for (int i = 0; i < 3; ++i) {
        a.AddPointXY(i, i);
        b.AddPointXY(i, 2 * i);
    }
    chart.DrawContents(TRect{0, 0, 400, 300});
    using P = std::pair<const TChartSeries*, int>;
    // Only a overrides the direction, yet b follows it too: a leads the group as its first series.
    // Points 0 and 2 run b then a, and point 1 runs a then b.
    EXPECT_EQ(log, (std::vector<P>{{&b, 0}, {&a, 0}, {&a, 1}, {&b, 1}, {&b, 2}, {&a, 2}}));
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);
}

namespace {

// A series that notes when the chart lets it prepare for the drawing.
class PreparingSeries : public TLineSeries {
public:
    explicit PreparingSeries(std::vector<std::string>& steps) : steps_(steps) {}
    void BeforeChartDraw() override { steps_.push_back("prepare " + Name()); }

private:
    std::vector<std::string>& steps_;
};

}  // namespace

// Each active series prepares after the chart's own first event and before
// the titles take their room; an inactive one is not asked.
TEST(DrawingCycle, ActiveSeriesPrepareBeforeTheTitles) {
    ChartTestPanel chart;
    chart.SetPlotRect(TRect{0, 0, 400, 300});
    PreparingSeries a(chart.steps), hidden(chart.steps), b(chart.steps);
    a.SetName("a");
    hidden.SetName("hidden");
    b.SetName("b");
    for (TLineSeries* s : {&a, &hidden, &b}) s->SetParentChart(&chart);
    hidden.SetActive(false);
    // No series is passed, so only the chart's own events are noted beside the "prepare" entries.
    Watch(chart, {});
    chart.DrawContents(TRect{0, 0, 400, 300});
    // Stops the test if the list is too short, because the range below reads five entries from its
    // start.
    ASSERT_GE(chart.steps.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(chart.steps.begin(), chart.steps.begin() + 5),
              (std::vector<std::string>{"background", "before chart", "prepare a", "prepare b", "titles before"}));
    for (TLineSeries* s : {&a, &hidden, &b}) s->SetParentChart(nullptr);
}

// An offset widens the range, which changes the labels; the title stands
// outside the labels as they are then, not as the layout measured them.
TEST(DrawingCycle, AnAxisOffsetPlacesTheTitleByTheLabelsAgain) {
    // The three cases with an offset add up to 60 in different ways, and each takes the range of 0
    // to 9 past 10. The first case, without any, shows the labels as first measured.
    const struct {
        int minimumOffset, maximumOffset;
    } cases[] = {{0, 0}, {0, 60}, {60, 0}, {30, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimumOffset << " " << c.maximumOffset);
        ChartTestPanel chart;
        chart.SetPlotRect(TRect{0, 0, 400, 300});
        TLineSeries s;
        s.SetParentChart(&chart);
        s.AddPointXY(0, 0);
        s.AddPointXY(1, 9);
        TChartAxis& left = *chart.LeftAxis();
        left.Title().SetCaption("Altitude");
        left.SetMinimumOffset(c.minimumOffset);
        left.SetMaximumOffset(c.maximumOffset);
        chart.DrawContents(TRect{0, 0, 400, 300});
        // The title stands exactly one label area outside the labels. If it still used the width
        // of 28 from the layout after the labels shrank to 21, it would be 7 pixels too far out.
        EXPECT_EQ(left.TitlePosition(), left.LabelPosition() - left.LabelAreaSize());
        // widened past 10 the labels step by 2 and lose a character
        EXPECT_EQ(left.LabelAreaSize(), c.maximumOffset + c.minimumOffset == 0 ? 28 : 21);
    }
}
