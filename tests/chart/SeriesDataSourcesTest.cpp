/*
 * Covers how a series gets its points from other series or from a source component, with further
 * tests of series groups, data flags, title text and the engine error box. A series linked to
 * another receives its points as they are added, while a source component fills its series through
 * LoadPoints once it is activated. Links, ownership and point counts are checked together, since
 * dropping a source also has to drop the points it supplied. Series placed on a chart are taken
 * off it again before their test ends.
 */
#include "ChartTestPanel.h"

#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/core/EngineError.h"
#include "chart/series/ChartSeriesSource.h"
#include "chart/series/LineSeries.h"
#include "chart/series/SeriesGroups.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A source of three fixed points.
class ThreePointSource : public TChartSeriesSource {
public:
    using TChartSeriesSource::TChartSeriesSource;
    // Clears first so that a reload replaces the points; without it Activate followed by Reload
    // would leave six points instead of three. Series() must already be set, as it is used
    // unchecked.
    void LoadPoints() override {
        ++loads;
        Series()->Clear();
        for (double y : {10.0, 20.0, 30.0}) Series()->AddPointY(y);
    }
    // Counts the loads, because a repeated load leaves the same three points and could not be told
    // from none.
    int loads = 0;
};

std::vector<double> SeriesDataSourcesYs(TChartSeries& s) {
    std::vector<double> ys;
    for (int i = 0; i < s.Count(); ++i) ys.push_back(s.YValueAt(i));
    return ys;
}

}  // namespace

TEST(SeriesDataSources, ASeriesSourceFeedsItsFollower) {
    TChartSeries source, follower;
    follower.SetDataSource(&source);
    source.AddPointXY(2, 20);
    EXPECT_EQ(follower.DataSource(), &source);
    EXPECT_EQ(source.LinkedSeries(), std::vector<TChartSeries*>{&follower});
    // The smaller X arrives second, yet the follower reads 10, 20: its points stand in X order,
    // not in order of insertion.
    source.AddPointXY(1, 10);
    EXPECT_EQ(SeriesDataSourcesYs(follower), (std::vector<double>{10, 20}));
    EXPECT_EQ(follower.BindDataSource(&source, false), -1);  // already one of its sources

    follower.SetDataSource(nullptr);
    EXPECT_EQ(follower.DataSource(), nullptr);
    EXPECT_TRUE(source.LinkedSeries().empty());
    EXPECT_EQ(follower.Count(), 0);  // no own data: the points went with the source
}

TEST(SeriesDataSources, RefusedSources) {
    TChartSeries a, b, c;
    ThreePointSource component;
    component.SetName("Feeder");
    // without a chart only another series is acceptable
    try {
        a.SetDataSource(&component);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(std::string(e.what()), ChartConst::NoParentChartToValidate);
    }
    EXPECT_THROW(a.SetDataSource(&a), ChartException);
    // a ring of sources would feed itself for ever, chart or not
    b.SetDataSource(&a);
    c.SetDataSource(&b);
    // The chain is a to b to c, so making c the source of a would close the ring. The refusal must
    // leave a without any source.
    EXPECT_THROW(a.SetDataSource(&c), ChartException);
    EXPECT_EQ(a.DataSource(), nullptr);
    // One point added to a passes through b and reaches c exactly once.
    a.AddPointY(1);  // no endless feeding
    EXPECT_EQ(c.Count(), 1);

    // on a chart the chart decides; a refused component is named
    ChartTestPanel chart;
    TLineSeries s;
    s.SetParentChart(&chart);
    // Has no name, so the message checked below carries the class name instead.
    TComponent plain(nullptr);
    try {
        s.SetDataSource(&plain);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(std::string(e.what()), "No valid DataSource: TComponent");
    }
    EXPECT_NO_THROW(s.SetDataSource(&component));
    s.SetParentChart(nullptr);
}

TEST(SeriesDataSources, ASourceComponentLoadsWhileOpen) {
    ChartTestPanel chart;  // a source component needs a chart to accept it
    TChartSeries s;
    s.SetParentChart(&chart);
    auto* source = new ThreePointSource(&s);  // owned by the series
    source->AttachSeries(&s);
    EXPECT_EQ(s.DataSource(), source);
    // Attaching alone loads nothing; the points come only with Activate.
    EXPECT_EQ(s.Count(), 0);
    source->Activate();
    EXPECT_EQ(SeriesDataSourcesYs(s), (std::vector<double>{10, 20, 30}));
    source->Reload();
    // One load from Activate and one from Reload.
    EXPECT_EQ(source->loads, 2);
    EXPECT_TRUE(source->FeedsSeries(&s));
    source->Deactivate();
    EXPECT_EQ(s.Count(), 0);

    // taken over by another series: moved into its ownership, reopened
    source->Activate();
    TChartSeries other;
    // This series has no chart, yet AppendDataSource takes the component, whereas SetDataSource
    // refuses one in that case. The source was active, so its points appear here without another
    // Activate.
    other.AppendDataSource(source);
    EXPECT_EQ(source->Owner(), &other);
    EXPECT_EQ(source->Series(), &other);
    EXPECT_EQ(s.DataSource(), nullptr);
    EXPECT_EQ(SeriesDataSourcesYs(other), (std::vector<double>{10, 20, 30}));
    s.SetParentChart(nullptr);
}

TEST(SeriesDataSources, AFreedSourceLeavesTheListWhereverItStands) {
    TChartSeries first, s;
    s.AppendDataSource(&first);
    {
        // Lives only in this inner scope, so it is destroyed while s still lists it and has to
        // remove itself from the second place.
        ThreePointSource second;
        s.AppendDataSource(&second);
        ASSERT_EQ(s.DataSources().Count(), 2);
    }
    ASSERT_EQ(s.DataSources().Count(), 1);
    EXPECT_EQ(s.DataSource(), &first);
    first.AddPointY(5);  // no freed component is touched
    EXPECT_EQ(SeriesDataSourcesYs(s), std::vector<double>{5});
}

TEST(SeriesGroups, ActiveStateOfTheGroup) {
    TSeriesGroups groups;
    TSeriesGroup* group = groups.Add();
    EXPECT_EQ(group->Name(), "Group1");
    EXPECT_EQ(groups.Add()->Name(), "Group2");
    EXPECT_EQ(group->Active(), gaYes);  // empty

    TChartSeries a, b, c;
    for (TChartSeries* s : {&a, &b, &c}) group->Add(s);
    struct Case {
        bool a, b, c;
        TSeriesGroupActive expected;
    } cases[] = {{true, true, true, gaYes}, {false, false, false, gaNo}, {true, false, false, gaSome}};
    // The order of the cases matters: the last one leaves a active and b and c inactive, which the
    // gaSome check after the loop relies on.
    for (const Case& k : cases) {
        a.SetActive(k.a);
        b.SetActive(k.b);
        c.SetActive(k.c);
        EXPECT_EQ(group->Active(), k.expected) << k.a << k.b << k.c;
    }
    group->SetActive(gaSome);  // changes nothing
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(b.Active());
    group->SetActive(gaYes);
    EXPECT_TRUE(b.Active() && c.Active());
    group->SetActive(gaNo);
    EXPECT_EQ(group->Active(), gaNo);

    TSeriesGroup* copy = groups.Add();
    // Assign takes over the name as well, so two groups in the same collection are now called
    // Group1, and both hold the same three series.
    copy->Assign(group);
    EXPECT_EQ(copy->Name(), "Group1");
    EXPECT_EQ(copy->Series().size(), 3u);
}

// X values count as needed when they differ from the point's index. The run 0 to 19 matches
// throughout, 1, 2, 3 is off from the first point, and 0, 1, 3 has 3 where index 2 is expected.
TEST(SeriesDataSources, DataFlagsLookAtTheLeadingPoints) {
    struct Case {
        std::vector<double> xs;
        bool xNeeded;
    } cases[] = {{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, false},
                 {{0, 1, 5, 3}, true},  // ordered by insertion, not by value
                 {{1, 2, 3}, true},
                 {{0, 1, 3}, true}};
    for (const Case& k : cases) {
        TChartSeries s;
        // Without an order the points stay as inserted, so 0, 1, 5, 3 is judged in that sequence.
        s.XValues().SetOrder(loNone);
        for (double x : k.xs) s.AddPointXY(x, 1);
        EXPECT_EQ(s.DataFlags().XValues, k.xNeeded) << k.xs.size();
        EXPECT_FALSE(s.DataFlags().Colors);
        EXPECT_FALSE(s.DataFlags().Labels);
    }
    TChartSeries s;
    s.SetSeriesColor(0x0000FF);
    s.AddPointY(1, "", 0x0000FF);  // the series' own colour needs no colour list
    EXPECT_FALSE(s.DataFlags().Colors);
    // A single point with its own colour and a label is enough to raise both flags.
    s.AddPointY(2, "b", 0x00FF00);
    EXPECT_TRUE(s.DataFlags().Colors);
    EXPECT_TRUE(s.DataFlags().Labels);
}

TEST(SeriesDataSources, TitleTextAndEngineErrorBox) {
    ChartTestPanel chart;
    TLineSeries a, b;
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    // With neither title nor name the text comes from the place in the chart, here the second.
    EXPECT_EQ(SeriesTitleText(b), "Series2");
    b.SetName("Altitude");
    EXPECT_EQ(SeriesTitleText(b), "Altitude");
    // The hex escape ends before the m, which is no hex digit; a letter from a to f there would
    // become part of it. The control character is shown as a space.
    a.SetTitle("Speed\x06m/s");
    EXPECT_EQ(SeriesTitleText(a), "Speed m/s");
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);

    std::string shown, caption;
    unsigned flags = 0;
    Application->SetMessageBoxFunction([&](const std::string& text, const std::string& c, unsigned f) {
        shown = text;
        caption = c;
        flags = f;
        return 1;
    });
    ShowEngineError(std::string(2000, 'x'));
    // The handler refers to local variables of this test, so it must be removed before they go out
    // of scope.
    Application->SetMessageBoxFunction(nullptr);
    // The text of 2000 characters is cut to 1023.
    EXPECT_EQ(shown.size(), 1023u);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(flags, 0x2000u | MB_ICONERROR);
}
