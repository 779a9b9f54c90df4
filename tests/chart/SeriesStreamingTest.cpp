/*
 * Checks that a series' settings and points survive being written as form data and read into
 * another series, and that Assign carries them over directly. RoundTrip does the writing and
 * reading through one memory stream, while SeriesStreamingWritten searches the written bytes to
 * tell which properties were left out. Custom axes are looked up on the reading series' chart and
 * data sources among the components of one owner, so a test sets up the chart or the names before
 * it reads. Series that joined a chart are taken off it again before the test returns.
 */
#include "ChartTestPanel.h"

#include "chart/series/Callout.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/MarksCallout.h"
#include "ui/core/Filer.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes `from` as form data and reads it into `into`.
void RoundTrip(TChartSeries& from, TChartSeries& into) {
    TMemoryStream stream;
    stream.WriteComponent(&from);
    // Writing leaves the position at the end of the data, so without this step the read would
    // start behind the component.
    stream.SetPosition(0);
    stream.ReadComponent(&into);
}

// Whether property `name` itself (not one ending in it) is in the form data,
// where each name follows its length.
bool SeriesStreamingWritten(TChartSeries& s, const std::string& name) {
    TMemoryStream stream;
    stream.WriteComponent(&s);
    // "Data" is sought as a byte of value 4 followed by the four letters, which is why
    // "DataSources", with 11 in front, does not match. The length is put in a single char, so this
    // suits short names.
    return std::string(stream.Bytes()).find(static_cast<char>(name.size()) + name) != std::string::npos;
}

}  // namespace

TEST(SeriesStreaming, PseudoPropertiesAndPointsRoundTrip) {
    ChartTestPanel chart;
    TChartAxis* altitude = chart.CustomAxes().Add();
    // The second axis is the one used, so a reader that simply took the first custom axis would be
    // caught.
    TChartAxis* other = chart.CustomAxes().Add();
    TLineSeries from, into;
    // Both series share one chart, so the axis read back can be compared by address with the one
    // that was set.
    from.SetParentChart(&chart);
    into.SetParentChart(&chart);
    from.SetIdentifier("alt");
    from.SetStyle(0x25);
    from.SetCustomVertAxis(other);
    from.SetTitle("Altitude");
    from.AddPointXY(0.5, 10, "start");
    from.AddPointXY(1.5, 20);
    // Marks the points as the series' own data. Points added by code are otherwise left out of the
    // form data, and the count below would be 0.
    from.SetHasOwnData(true);

    RoundTrip(from, into);
    EXPECT_EQ(into.Identifier(), "alt");
    EXPECT_EQ(into.Style(), 0x25);
    EXPECT_EQ(into.GetVertAxis(), other);
    EXPECT_EQ(into.Title(), "Altitude");
    ASSERT_EQ(into.Count(), 2);
    EXPECT_EQ(into.XValueAt(1), 1.5);
    EXPECT_EQ(into.PointLabel(0), "start");
    EXPECT_TRUE(into.HasOwnData());
    EXPECT_NE(altitude, other);
    from.SetParentChart(nullptr);
    into.SetParentChart(nullptr);
}

TEST(SeriesStreaming, WhatIsWrittenOnlyWhenItDiffers) {
    TLineSeries s;
    struct Case {
        const char* name;
        bool before;
    } cases[] = {{"Identifier", false}, {"Style", false},      {"SeriesColor", false}, {"ValueFormat", false},
                 {"PercentFormat", false}, {"Data", false}, {"DataSources", false}};
    // A new series writes none of these, so each one found further down is there because of the
    // change made to it.
    for (const Case& k : cases) EXPECT_EQ(SeriesStreamingWritten(s, k.name), k.before) << k.name;

    s.SetIdentifier("x");
    s.SetStyle(1);
    s.SetSeriesColor(0x00FF00);
    s.SetValueFormat("0.0");
    s.AddPointY(1);
    EXPECT_FALSE(SeriesStreamingWritten(s, "Data"));  // points that came from code stay out
    s.SetSaveDataAlways(true);
    for (const char* name : {"Identifier", "Style", "SeriesColor", "ValueFormat", "Data"})
        EXPECT_TRUE(SeriesStreamingWritten(s, name)) << name;
    // PercentFormat was not touched, so it stays out even though its neighbour ValueFormat is now
    // written.
    EXPECT_FALSE(SeriesStreamingWritten(s, "PercentFormat"));
    // Switched off first, to show that HasOwnData is enough by itself to have the points written.
    s.SetSaveDataAlways(false);
    s.SetHasOwnData(true);
    EXPECT_TRUE(SeriesStreamingWritten(s, "Data"));
    // HasOwnData is still true here, so this shows that SaveDataNever outweighs it.
    s.SetSaveDataNever(true);
    EXPECT_FALSE(SeriesStreamingWritten(s, "Data"));
}

TEST(SeriesStreaming, DataSourcesAreFoundByNameOnceLoaded) {
    // All four series get the same owner, which makes it possible to find the sources again by
    // name. The names must be set before writing, since the form data refers to a source by its
    // name.
    TComponent form(nullptr);
    auto* a = new TChartSeries(&form);
    auto* b = new TChartSeries(&form);
    auto* sum = new TChartSeries(&form);
    a->SetName("SeriesA");
    b->SetName("SeriesB");
    sum->SetName("Sum");
    sum->AppendDataSource(a);
    sum->AppendDataSource(b);
    auto* copy = new TChartSeries(&form);
    copy->SetName("Copy");
    RoundTrip(*sum, *copy);
    ASSERT_EQ(copy->DataSources().Count(), 2);
    // The sources must come back in the order they were appended, and as the same objects, not as
    // copies.
    EXPECT_EQ(copy->DataSources()[0], a);
    EXPECT_EQ(copy->DataSources()[1], b);
    // Reading links both ways: SeriesA now feeds Sum and Copy, so it knows of two series that
    // depend on it.
    EXPECT_EQ(a->LinkedSeries().size(), 2u);
}

TEST(SeriesStreaming, AssignCopiesSettingsAxesAndPoints) {
    ChartTestPanel chart;
    TChartAxis* custom = chart.CustomAxes().Add();
    TLineSeries from, to;
    from.SetParentChart(&chart);
    to.SetParentChart(&chart);
    from.SetTitle("Speed");
    from.SetSeriesColor(0x0000FF);
    from.SetValueFormat("0.00");
    from.SetCustomVertAxis(custom);
    from.SetDepth(7);
    from.SetXLabelsSource("Names");
    from.SetColorSource("Tints");
    from.SetCursor(-21);
    from.RecalcOptions().OnClear = false;
    from.XValues().SetDateTime(true);
    // One point has its own label and colour and the next has neither, so the copy handles both
    // kinds.
    from.AddPointXY(1, 10, "a", 0x00FF00);
    from.AddPointXY(2, 20);
    from.SetHasOwnData(true);

    to.Assign(&from);
    EXPECT_EQ(to.Title(), "Speed");
    EXPECT_EQ(to.SeriesColor(), 0x0000FFu);
    EXPECT_EQ(to.ValueFormat(), "0.00");
    EXPECT_EQ(to.GetVertAxis(), custom);
    EXPECT_EQ(to.Depth(), 7);
    EXPECT_EQ(to.XLabelsSource(), "Names");
    EXPECT_EQ(to.ColorSource(), "Tints");
    EXPECT_EQ(to.Cursor(), -21);
    EXPECT_FALSE(to.RecalcOptions().OnClear);
    EXPECT_TRUE(to.XValues().DateTime());
    ASSERT_EQ(to.Count(), 2);
    EXPECT_EQ(to.PointLabel(0), "a");
    EXPECT_EQ(to.PointColorStored(0), 0x00FF00u);
    EXPECT_TRUE(to.HasOwnData());

    // a series fed by another series passes its source on, not its points
    TLineSeries fed, copy;
    fed.SetParentChart(&chart);
    copy.SetParentChart(&chart);
    // No points are added to this series by hand; it gets them from its source. The copy must end
    // up with the same source and so with the same two points.
    fed.SetDataSource(&from);
    copy.Assign(&fed);
    EXPECT_EQ(copy.DataSource(), &from);
    EXPECT_EQ(copy.Count(), from.Count());
    for (TLineSeries* s : {&from, &to, &fed, &copy}) s->SetParentChart(nullptr);
}

TEST(SeriesStreaming, ACopiedFunctionFollowsTheSource) {
    TChartSeries from, to;
    auto* f = new TChartFunction;
    f->SetPeriod(2);
    f->SetPeriodAlign(paFirst);
    from.AttachFunction(f);
    to.Assign(&from);
    ASSERT_NE(to.FunctionType(), nullptr);
    // The copy needs a function object of its own. A function has a single ParentSeries, so a
    // shared one could not belong to both series.
    EXPECT_NE(to.FunctionType(), from.FunctionType());
    EXPECT_EQ(to.FunctionType()->Period(), 2);
    EXPECT_EQ(to.FunctionType()->PeriodAlign(), paFirst);
    EXPECT_EQ(to.FunctionType()->ParentSeries(), &to);
}

TEST(SeriesStreaming, AChartIsTheSeriesParentInFormData) {
    ChartTestPanel chart;
    TLineSeries s;
    // HasParent is true even with no chart set, while GetParentComponent returns null until there
    // is one, so the first must not be used to test for the second.
    EXPECT_TRUE(s.HasParent());
    EXPECT_EQ(s.GetParentComponent(), nullptr);
    TComponent notAChart(nullptr);
    // A component of another kind is ignored without an exception, and the series stays without a
    // chart.
    s.SetParentComponent(&notAChart);  // only a chart takes series
    EXPECT_EQ(s.ParentChart(), nullptr);
    s.SetParentComponent(&chart);
    EXPECT_EQ(s.ParentChart(), &chart);
    EXPECT_EQ(s.GetParentComponent(), &chart);
    // Setting the parent component also enters the series in the chart's list, just as
    // SetParentChart does.
    EXPECT_EQ(chart.SeriesCount(), 1);
    s.SetParentChart(nullptr);
}

TEST(SeriesStreaming, ACustomAxisTheChartLacksLeavesTheStandardAxis) {
    ChartTestPanel written, reading;
    written.CustomAxes().Add();
    TChartAxis* second = written.CustomAxes().Add();
    reading.CustomAxes().Add();  // only one custom axis here
    TLineSeries from, into;
    from.SetParentChart(&written);
    into.SetParentChart(&reading);
    // This is the second custom axis of its chart, and the reading chart has just one. The
    // reference then finds nothing: CustomVertAxis stays null and GetVertAxis falls back to the
    // left axis.
    from.SetCustomVertAxis(second);
    RoundTrip(from, into);
    EXPECT_EQ(into.CustomVertAxis(), nullptr);
    EXPECT_EQ(into.GetVertAxis(), reading.LeftAxis());
    from.SetParentChart(nullptr);
    into.SetParentChart(nullptr);
}

TEST(SeriesStreaming, LineSeriesSettingsInFormData) {
    TLineSeries from;
    TMemoryStream plain;
    plain.WriteComponent(&from);
    // The names are searched without their length byte, which is stricter than
    // SeriesStreamingWritten: a longer property name that merely contains one of these would fail
    // the check as well.
    for (const char* name : {"ClickableLine", "Stairs", "TreatNulls", "Stacked", "LineHeight", "Transparency",
                             "LineBrush", "Cursor", "ColorSource", "XLabelsSource"})
        EXPECT_EQ(std::string(plain.Bytes()).find(name), std::string::npos) << name;

    from.Brush().SetColor(clYellow);  // a colour makes a clear brush solid: first
    from.SetClickableLine(false);
    from.SetColorEachLine(false);
    from.SetDark3D(false);
    from.SetInvertedStairs(true);
    from.SetLineBrush(TBrushStyle::bsClear);
    from.SetLineHeight(5);
    from.LinePen().SetWidth(2);
    from.OutLine().SetWidth(3);
    from.Shadow().SetHorizSize(4);
    from.Gradient().SetStartColor(clBlue);
    from.SetStacked(cssStack100);
    from.SetStairs(true);
    from.SetTransparency(30);
    from.SetTreatNulls(tnSkip);
    from.SetCursor(crCross);
    from.SetColorSource("Colour");
    from.SetXLabelsSource("Text");
    TLineSeries into;
    RoundTrip(from, into);
    EXPECT_FALSE(into.ClickableLine());
    EXPECT_FALSE(into.ColorEachLine());
    EXPECT_FALSE(into.Dark3D());
    EXPECT_TRUE(into.InvertedStairs());
    // The clear style must come back together with the yellow checked last. Since a colour makes a
    // clear brush solid, reading has to apply the colour before the style too.
    EXPECT_EQ(into.LineBrush(), TBrushStyle::bsClear);
    EXPECT_EQ(into.LineHeight(), 5);
    EXPECT_EQ(into.LinePen().Width(), 2);
    EXPECT_EQ(into.OutLine().Width(), 3);
    EXPECT_EQ(into.Shadow().HorizSize(), 4);
    EXPECT_EQ(into.Gradient().StartColor(), clBlue);
    EXPECT_EQ(into.Stacked(), cssStack100);
    EXPECT_TRUE(into.Stairs());
    EXPECT_EQ(into.Transparency(), 30);
    EXPECT_EQ(into.TreatNulls(), tnSkip);
    EXPECT_EQ(into.Cursor(), crCross);
    EXPECT_EQ(into.ColorSource(), "Colour");
    EXPECT_EQ(into.XLabelsSource(), "Text");
    EXPECT_EQ(into.Brush().Color(), clYellow);
}

TEST(SeriesStreaming, PointerSettingsInFormData) {
    TLineSeries from;
    from.Pointer().Show();
    from.Pointer().SetStyle(psDiamond);
    from.Pointer().SetHorizSize(6);
    from.Pointer().SetDraw3D(false);
    from.Pointer().SetTransparency(40);
    from.Pointer().Shadow().SetVisible(true);
    from.Pointer().Gradient().SetVisible(true);
    from.Pointer().Brush().SetColor(clLime);
    TLineSeries into;
    // Makes sure the pointer starts out hidden, so that its being visible after the read can come
    // from the form data alone.
    EXPECT_FALSE(into.Pointer().Visible());
    RoundTrip(from, into);
    EXPECT_TRUE(into.Pointer().Visible());
    EXPECT_EQ(into.Pointer().Style(), psDiamond);
    EXPECT_EQ(into.Pointer().HorizSize(), 6);
    // The vertical size was not set, so it keeps its starting value of 4 and does not follow the
    // horizontal 6.
    EXPECT_EQ(into.Pointer().VertSize(), 4);
    EXPECT_FALSE(into.Pointer().Draw3D());
    EXPECT_EQ(into.Pointer().Transparency(), 40);
    EXPECT_TRUE(into.Pointer().Shadow().Visible());
    EXPECT_TRUE(into.Pointer().Gradient().Visible());
    EXPECT_EQ(into.Pointer().Brush().Color(), clLime);

    // a copy takes a callout's own settings with the pointer's
    TMarksCallout a(nullptr), b(nullptr);
    a.SetLength(12);
    a.SetDistance(3);
    a.SetArrowHead(ahLine);
    a.SetStyle(psCircle);
    // The cast makes the call go through the general base type, so the callout has to recognise
    // the source as another callout to copy length, distance and arrow head along with the
    // pointer's style.
    b.Assign(static_cast<const TPersistent*>(&a));
    EXPECT_EQ(b.Length(), 12);
    EXPECT_EQ(b.Distance(), 3);
    EXPECT_EQ(b.ArrowHead(), ahLine);
    EXPECT_EQ(b.Style(), psCircle);
}

TEST(SeriesStreaming, ValueListsAndTheDataSourceArePublished) {
    TComponent form(nullptr);
    auto* source = new TChartSeries(&form);
    auto* from = new TLineSeries(&form);
    EXPECT_EQ(GetObjectProp(*from, "DataSource"), nullptr);
    // Setting the property by name must have the same effect as SetDataSource, so the result is
    // read back both through the method and by name.
    SetObjectProp(*from, "DataSource", source);
    EXPECT_EQ(from->DataSource(), source);
    EXPECT_EQ(GetObjectProp(*from, "DataSource"), source);

    from->XValues().SetDateTime(true);
    from->YValues().SetValueSource("Altitude");
    auto* into = new TLineSeries(&form);
    RoundTrip(*from, *into);
    EXPECT_TRUE(into->XValues().DateTime());
    // Date-time was set for X alone, so this shows that the settings of the two value lists are
    // not mixed up in reading.
    EXPECT_FALSE(into->YValues().DateTime());
    EXPECT_EQ(into->YValues().ValueSource(), "Altitude");
    EXPECT_EQ(into->XValues().Name(), "X");
    // Name and order were not changed on the source. Reading the other list settings must leave
    // them as a new line series has them.
    EXPECT_EQ(into->XValues().Order(), loAscending);
}

namespace {

// Series data of an older kind, whose Y values carried a multiplier.
class OlderSeries : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
    double multiplier = 1;
    void DefineProperties(TFiler& filer) override {
        TLineSeries::DefineProperties(filer);
        // There is no reader, as this class just produces the data; a plain line series reads it.
        // The final true has the value written in every case, even when it is 1.
        filer.DefineProperty(
            "YValues.Multiplier", nullptr, [this](TWriter& w) { w.WriteFloat(multiplier); }, true);
    }
};

}  // namespace

TEST(SeriesStreaming, AnOlderMultiplierIsReportedUnlessOneAndNeverWritten) {
    for (double multiplier : {1.0, 2.5}) {
        SCOPED_TRACE(multiplier);
        OlderSeries older;
        older.multiplier = multiplier;
        std::vector<std::string> shown;
        // Stands in for the real message box, so the test does not wait for a user and can count
        // the messages and compare their text.
        Application->SetMessageBoxFunction([&](const std::string& text, const std::string& caption, unsigned) {
            EXPECT_EQ(caption, "");
            shown.push_back(text);
            return 0;
        });
        TLineSeries loaded;
        RoundTrip(older, loaded);
        // The function refers to the local list of messages, so it is removed before the checks
        // below, where a failing ASSERT would leave the test at once.
        Application->SetMessageBoxFunction(nullptr);
        // A multiplier of 1 changes no value, so it is dropped without a word. With 2.5 the loaded
        // values would differ from the older ones, and one message says so.
        if (multiplier == 1) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], "Error: Multiplier property is obsolete.\rModify the chart definitions (enable "
                                "Multiplier) and recompile.");
        }
        EXPECT_FALSE(SeriesStreamingWritten(loaded, "Multiplier"));
    }
}

// A copy of a series that shows the colour its chart gave it takes that
// colour through the colour setter, so it keeps it when it joins another
// chart, which would otherwise give it a colour of its own.
TEST(SeriesStreaming, ACopyKeepsTheColourTheSourcesChartGaveIt) {
    ChartTestPanel first, second;
    TLineSeries earlier, from, to;
    earlier.SetParentChart(&second);  // the second chart's first colour is taken
    from.SetParentChart(&first);
    // The case depends on this: the colour shown was given by the chart and not set on the series,
    // so a copy of stored settings alone would miss it.
    ASSERT_FALSE(from.SeriesColorStored());
    to.Assign(&from);
    EXPECT_EQ(to.SeriesColor(), from.SeriesColor());
    to.SetParentChart(&second);
    EXPECT_EQ(to.SeriesColor(), from.SeriesColor());
    to.SetParentChart(nullptr);
    earlier.SetParentChart(nullptr);
    from.SetParentChart(nullptr);
}

// A point's own X, colour or label written and read back, wherever in the
// series it is: a long run of plain points before it must not hide it.
TEST(SeriesStreaming, APointsOwnDataFarIntoTheSeriesRoundTrips) {
    struct Row {
        int count;
        int at;
    };
    // Each row gives the number of points and the index of the special one. In the first, 60
    // points have theirs at 50, so plain points follow it as well as precede it.
    for (const Row row : {Row{60, 50}, Row{150, 120}, Row{10010, 10005}}) {
        SCOPED_TRACE(row.at);
        // Each pass makes one thing special: X in 0, colour in 1, label in 2. With just one
        // difference, nothing else about the point can cause that data to be written.
        for (int what = 0; what < 3; ++what) {
            TLineSeries from, into;
            for (int i = 0; i < row.count; ++i) {
                const bool special = i == row.at;
                // Half a step, such as 50.5 between 49 and 51, keeps X ascending, so the point
                // stays at the index that is checked afterwards.
                const double x = special && what == 0 ? i + 0.5 : i;
                const std::string label = special && what == 2 ? "here" : "";
                from.AddPointXY(x, i, label, special && what == 1 ? TColor(0x123456) : clDefault);
            }
            from.SetHasOwnData(true);
            RoundTrip(from, into);
            ASSERT_EQ(into.Count(), row.count);
            EXPECT_EQ(into.XValueAt(row.at), what == 0 ? row.at + 0.5 : row.at) << what;
            EXPECT_EQ(into.PointColorStored(row.at), what == 1 ? TColor(0x123456) : clDefault) << what;
            // The label, like X and colour above, is checked in all three passes, so a value that
            // turns up where it was not set fails too.
            EXPECT_EQ(into.PointLabel(row.at), what == 2 ? "here" : "") << what;
        }
    }
}

// A series given itself keeps everything: its points, their labels and
// colours, its settings and its source.
TEST(SeriesStreaming, ASeriesAssignedItselfKeepsItsPointsAndSource) {
    ChartTestPanel chart;
    TLineSeries own, fed, other;
    for (TLineSeries* s : {&own, &fed, &other}) s->SetParentChart(&chart);
    own.SetTitle("Speed");
    own.SetSeriesColor(0x0000FF);
    own.AddPointXY(1, 10, "a", 0x00FF00);
    own.AddPointXY(2, 20);
    own.SetHasOwnData(true);
    fed.SetDataSource(&own);
    struct Row {
        TLineSeries* into;
        TLineSeries* from;
    };
    // the copy into another series is the control
    for (const Row row : {Row{&other, &own}, Row{&own, &own}, Row{&fed, &fed}}) {
        // When both sides are the same object, clearing the target before copying would also empty
        // the source, so Assign has to cope with that.
        row.into->Assign(row.from);
        const bool fedRow = row.from == &fed;
        SCOPED_TRACE(fedRow ? "fed" : row.into == &own ? "itself" : "other");
        // Just the fed series has a source. Its row comes last and its points come from the series
        // that has by then been assigned to itself, so points lost there would show here as well.
        EXPECT_EQ(row.into->DataSource(), fedRow ? &own : nullptr);
        // A data source passes on points but not the title, so the fed series still has an empty
        // one.
        EXPECT_EQ(row.into->Title(), fedRow ? "" : "Speed");
        ASSERT_EQ(row.into->Count(), 2);
        EXPECT_EQ(row.into->YValueAt(1), 20);
        EXPECT_EQ(row.into->PointLabel(0), "a");
        EXPECT_EQ(row.into->PointColorStored(0), 0x00FF00u);
    }
    for (TLineSeries* s : {&own, &fed, &other}) s->SetParentChart(nullptr);
}
