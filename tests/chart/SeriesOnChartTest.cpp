/*
 * Exercises what a series does through its chart: sample points, pages, shared depths, mouse
 * tracking, gallery looks, tools and the choice of axes. A typical test attaches series to a
 * ChartTestPanel, changes one setting and reads the result back from the series or the chart. The
 * chart keeps plain pointers to objects that live on the test's stack, so several tests detach
 * their series or empty the tool list before those objects go.
 */
#include "ChartTestPanel.h"

#include "chart/core/ChartExceptions.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/LineSeries.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Filling replaces the points instead of adding to them: the single 5 gives way to 25 samples. It
// also clears the own-data flag, marking the points as replaceable, and leaves no update open. A
// count passed in wins over the sample count set on the series, as 3 does over 7, and a negative
// one throws.
TEST(SeriesOnChart, SampleValues) {
    TChartSeries s;
    EXPECT_THROW(s.FillSampleValues(-1), ChartException);
    s.AddPointY(5);
    s.SetHasOwnData(true);
    s.FillSampleValues();
    ASSERT_EQ(s.Count(), 25);  // the class' sample count
    EXPECT_FALSE(s.HasOwnData());
    EXPECT_FALSE(s.Updating());
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(s.XValueAt(i), i);
        EXPECT_GE(s.YValueAt(i), 0);  // folded onto the positive side
    }
    s.SetSampleCount(7);
    s.FillSampleValues();
    EXPECT_EQ(s.Count(), 7);
    s.FillSampleValues(3);
    EXPECT_EQ(s.Count(), 3);
}

// Pages count from 1 and points from 0, so page 3 of 4 points starts at (3 - 1) * 4 = 8 and would
// end at 11, which is cut to the last point, 9. Zero points per page puts everything on one page,
// and a series without points reports -1 for both ends.
TEST(SeriesOnChart, PagesOfPoints) {
    ChartTestPanel chart;
    TChartSeries s;
    s.SetParentChart(&chart);
    int first = 0, last = 0;
    s.PageRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
    for (int i = 0; i < 10; ++i) s.AddPointY(i);
    const struct {
        int perPage, page, first, last;
    } cases[] = {{0, 1, 0, 9}, {4, 1, 0, 3}, {4, 2, 4, 7}, {4, 3, 8, 9}, {5, 2, 5, 9}};
    for (const auto& c : cases) {
        chart.Pages().SetMaxPointsPerPage(c.perPage);
        chart.Pages().SetCurrent(c.page);
        s.PageRange(first, last);
        EXPECT_EQ(std::make_pair(first, last), std::make_pair(c.first, c.last)) << c.perPage << " " << c.page;
    }
    s.SetParentChart(nullptr);
}

// In 3D, of the active series at one depth only the first is reported as drawing. Inactive series
// don't count: once a is switched off, b both draws and no longer shares its depth.
TEST(SeriesOnChart, SeriesAtTheSameDepth) {
    ChartTestPanel chart;
    chart.SetView3D(true);
    TLineSeries a, b, c;
    for (TLineSeries* s : {&a, &b, &c}) s->SetParentChart(&chart);
    a.SetZOrder(0);
    b.SetZOrder(0);
    c.SetZOrder(1);
    EXPECT_TRUE(a.SharesZOrder());
    EXPECT_FALSE(c.SharesZOrder());
    EXPECT_TRUE(a.IsDrawingVisible());
    EXPECT_FALSE(b.IsDrawingVisible());  // a is drawn at its depth already
    a.SetActive(false);
    EXPECT_TRUE(b.IsDrawingVisible());
    EXPECT_FALSE(b.SharesZOrder());
    EXPECT_FALSE(a.IsDrawingVisible());
    EXPECT_TRUE(TChartSeries::IsSameKind(&a, &b));
    TChartSeries plain;
    // The check accepts a base class as the second argument, so it is wider than an exact match of
    // classes.
    EXPECT_TRUE(TChartSeries::IsSameKind(&a, &plain));  // a line series is a series
    for (TLineSeries* s : {&a, &b, &c}) s->SetParentChart(nullptr);
}

// The axes give 10 pixels a unit across and 1 pixel a unit upwards, so point 4 with value 40 lies
// at (40, 60). Halfway between points 3 and 4 the line passes (35, 65), which counts as a hit
// without being a point. At x = 80 and x = 90 the line is at y = 20 and y = 10, far from the
// tested positions.
TEST(SeriesOnChart, MouseEntersAndLeavesTheLine) {
    ChartTestPanel chart;
    TLineSeries s;
    s.SetParentChart(&chart);
    chart.BottomAxis()->SetLimits(0, 10);
    chart.LeftAxis()->SetLimits(0, 100);
    for (int i = 0; i <= 10; ++i) s.AddPointXY(i, i * 10);
    chart.Layout(TRect{0, 0, 100, 100});
    s.ComputeVisibleRange();
    EXPECT_FALSE(s.CheckMouseOver(40, 60));  // nothing asks for it
    std::vector<std::string> events;
    s.OnMouseEnter = [&](TChartSeries*) { events.push_back("enter"); };
    s.OnMouseLeave = [&](TChartSeries*) { events.push_back("leave"); };
    s.SetCursor(crCross);
    // This is the cursor the chart goes back to when the series lets go of it.
    chart.SavedCursor = crArrow;
    EXPECT_TRUE(s.CheckMouseOver(40, 60));
    EXPECT_TRUE(s.CheckMouseOver(35, 65));  // still on the line: no second enter
    EXPECT_EQ(chart.Cursor(), crCross);
    EXPECT_FALSE(s.CheckMouseOver(90, 90));
    EXPECT_FALSE(s.CheckMouseOver(80, 80));
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
    // Enters the line again, after the events were compared, so that the series holds the cursor
    // when it is detached.
    s.CheckMouseOver(40, 60);
    s.SetParentChart(nullptr);  // leaving the chart gives the chart its own cursor back
    EXPECT_EQ(chart.Cursor(), crArrow);
}

// The names are asked for through the common base class, so the answer must come from the object's
// real type. A line series gives the same name as TCustomSeries, while a plain series gives an
// empty one.
TEST(SeriesOnChart, TheEditorClassNamesADesignerOpens) {
    TChartSeries plain;
    TCustomSeries custom;
    TLineSeries line;
    const std::pair<TCustomChartElement*, const char*> cases[] = {
        {&plain, ""}, {&custom, "TCustomSeriesEditor"}, {&line, "TCustomSeriesEditor"}};
    for (const auto& [element, name] : cases) EXPECT_EQ(element->EditorClassName(), name) << element->ClassName();
}

TEST(SeriesOnChart, GalleryVariantsOfALineSeries) {
    TLineSeries names;
    EXPECT_EQ(names.ListSubGalleryStyles(),
              (std::vector<std::string>{"Normal", "Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border",
                                        "Outline"}));
    // A style number is the index into the list of names above. Style 0, "Normal", is left out
    // because it has no setting that could be seen to change.
    const struct {
        int style;
        bool (*check)(TLineSeries&);
    } cases[] = {
        {1, [](TLineSeries& s) { return s.Stairs(); }},
        {2, [](TLineSeries& s) { return s.Pointer().Visible(); }},
        {3, [](TLineSeries& s) { return s.LineHeight() == 5; }},
        {4, [](TLineSeries& s) { return s.LineBrush() == TBrushStyle::bsClear; }},
        {5, [](TLineSeries& s) { return s.ColorEachPoint(); }},
        {6, [](TLineSeries& s) { return s.Marks().Visible(); }},
        {7, [](TLineSeries& s) { return !s.LinePen().Visible(); }},
        {8, [](TLineSeries& s) { return s.OutLine().Visible(); }},
    };
    for (const auto& c : cases) {
        TLineSeries s;
        // A new series for each style, checked before the call too, proves that the style made the
        // change and not a default or an earlier case.
        EXPECT_FALSE(c.check(s)) << c.style;
        s.ApplySubGalleryStyle(c.style);
        EXPECT_TRUE(c.check(s)) << c.style;
    }
}

TEST(SeriesOnChart, GalleryPreviewLook) {
    ChartTestPanel chart;
    // Four different colours show by their value which palette entry was taken.
    chart.PaletteColors = {0x000001, 0x000002, 0x000003, 0x000004};
    TLineSeries first, second;
    first.SetParentChart(&chart);
    second.SetParentChart(&chart);
    first.SetColorEachPoint(true);
    first.Marks().SetVisible(true);
    TChartFunction function;
    // One call restyles both series of the chart: it replaces their points with four samples and
    // undoes the visible marks and colour per point set above.
    function.PrepareGallery(chart);
    EXPECT_EQ(first.Count(), 4);
    EXPECT_EQ(second.Count(), 4);
    EXPECT_FALSE(first.Marks().Visible());
    EXPECT_EQ(first.Marks().Font().Size(), 7);
    EXPECT_EQ(first.Marks().Callout().Length(), 4);
    EXPECT_EQ(first.Marks().DrawEvery(), 2);
    EXPECT_FALSE(first.ColorEachPoint());
    EXPECT_EQ(first.SeriesColor(), 0x000001);   // palette colour 0 for the first series
    EXPECT_EQ(second.SeriesColor(), 0x000004);  // and 3 for the others
    second.SetupForGallery(false);
    EXPECT_EQ(second.SeriesColor(), clSilver);
    first.SetGallery3D(true);
    EXPECT_TRUE(chart.View3D());
    first.SetParentChart(nullptr);
    second.SetParentChart(nullptr);
}

// A tool hears the drawing of a series only if it is active and bound to that very series. The
// four recorders cover the match, another series, an inactive tool and a tool bound to no series.
TEST(SeriesOnChart, ToolsOfTheSeriesHearItsPointsDrawn) {
    struct Recorder : TChartTool {
        std::vector<int> heard;
        void ChartEvent(int event) override { heard.push_back(event); }
        void ChartMouseEvent(int, TMouseButton, TShiftState, int, int) override {}
        void ChartWheelEvent(int, int, int, int) override {}
    };
    ChartTestPanel chart;
    TLineSeries mine, other;
    mine.SetParentChart(&chart);
    other.SetParentChart(&chart);
    Recorder own, foreign, idle, chartWide;
    own.Series = &mine;
    foreign.Series = &other;
    idle.Series = &mine;
    idle.Active = false;
    for (Recorder* t : {&own, &foreign, &idle, &chartWide}) chart.Tools().push_back(t);
    std::vector<std::string> order;
    // The handler looks at how much the tool has heard by then: one event means that the tool was
    // told before the series' own event ran.
    mine.BeforeDrawValues = [&](TChartSeries*) { order.push_back(own.heard.size() == 1 ? "tool first" : "event first"); };
    mine.DoBeforeDrawValues();
    mine.DoAfterDrawValues();
    EXPECT_EQ(own.heard, (std::vector<int>{cteBeforeDrawSeries, cteAfterDrawSeries}));
    EXPECT_TRUE(foreign.heard.empty());
    EXPECT_TRUE(idle.heard.empty());
    EXPECT_TRUE(chartWide.heard.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"tool first"}));
    // The list holds pointers to the recorders, which are destroyed before the chart, so it is
    // emptied first.
    chart.Tools().clear();
    mine.SetParentChart(nullptr);
    other.SetParentChart(nullptr);
}

// Attaching to a chart is what fills a designed series with samples; a running one stays empty.
TEST(SeriesOnChart, SamplePointsOnlyWhileDesigning) {
    ChartTestPanel chart;
    TLineSeries running, designed;
    designed.SetComponentStateItem(TComponentStateItem::csDesigning, true);
    EXPECT_FALSE(running.WantsSampleValues());
    EXPECT_TRUE(designed.WantsSampleValues());
    running.SetParentChart(&chart);
    designed.SetParentChart(&chart);
    EXPECT_EQ(running.Count(), 0);
    EXPECT_EQ(designed.Count(), designed.SamplePointCount());
    // points of its own are kept
    designed.SetHasOwnData(true);
    designed.Clear();
    designed.RefreshFromSource();
    EXPECT_EQ(designed.Count(), 0);
    running.SetParentChart(nullptr);
    designed.SetParentChart(nullptr);
}

// Choosing a standard axis forgets the custom one, except while the series
// is read from form data, whose custom axis may come after the choice.
TEST(SeriesOnChart, ReadingAStandardAxisKeepsTheCustomOne) {
    for (const bool reading : {false, true}) {
        ChartTestPanel chart;
        TChartAxis* custom = chart.CustomAxes().Add();
        TLineSeries from, into;
        from.SetParentChart(&chart);
        into.SetParentChart(&chart);
        into.SetCustomVertAxis(custom);
        from.SetVertAxis(aRightAxis);
        if (reading) {
            TMemoryStream stream;
            stream.WriteComponent(&from);
            stream.SetPosition(0);
            // The stream carries only the choice of the right axis, since from has no custom axis.
            // The pointer found in into afterwards is therefore the one it had before reading.
            stream.ReadComponent(&into);
        } else {
            into.SetVertAxis(aRightAxis);
        }
        EXPECT_EQ(into.GetVertAxis(), chart.RightAxis()) << reading;
        EXPECT_EQ(into.CustomVertAxis(), reading ? custom : nullptr) << reading;
        // Going back to the custom choice shows what was remembered: the custom axis after
        // reading, but the left axis as a fallback after a direct choice, which had forgotten it.
        into.SetVertAxis(aCustomVertAxis);
        EXPECT_EQ(into.GetVertAxis(), reading ? custom : chart.LeftAxis()) << reading;
        from.SetParentChart(nullptr);
        into.SetParentChart(nullptr);
    }
}

TEST(SeriesOnChart, TheMandatoryAxisIsTheVerticalOneInUse) {
    ChartTestPanel chart;
    TChartAxis* custom = chart.CustomAxes().Add();
    TLineSeries series;
    EXPECT_EQ(series.MandatoryAxis(), nullptr) << "no chart, no axes";
    series.SetParentChart(&chart);
    EXPECT_EQ(series.MandatoryAxis(), chart.LeftAxis());
    series.SetVertAxis(aRightAxis);
    EXPECT_EQ(series.MandatoryAxis(), chart.RightAxis());
    // Setting a custom axis is enough to put it to use, replacing the right axis without a
    // separate SetVertAxis call.
    series.SetCustomVertAxis(custom);
    EXPECT_EQ(series.MandatoryAxis(), custom);
    series.SetHorizAxis(aTopAxis);  // the horizontal choice changes nothing
    EXPECT_EQ(series.MandatoryAxis(), custom);
    series.SetParentChart(nullptr);
}
