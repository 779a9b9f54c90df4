/*
 * Writes charts to a memory stream as components and checks what the data holds and what a second
 * chart reads back from it. FormData serves the tests that only look for property names in the raw
 * bytes; the round-trip tests keep the stream, move it back to position 0 and read it into a fresh
 * chart. ChartFormDataOlderChart stands in for data of an older layout. The remaining cases delete
 * axes or functions directly and check that nothing still points to them.
 */
#include "chart/panel/Chart.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/LineSeries.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Filer.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"
#include "ui/graphics/Colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

// The whole stream as a string, to be searched with find. A search matches parts of longer names
// too, so "Frame" is also found inside "Title.AdjustFrame".
std::string FormData(TChart& chart) {
    TMemoryStream stream;
    stream.WriteComponent(&chart);
    return std::string(stream.Bytes());
}

// Chart data of an older kind, with the plot's colour on the chart itself.
class ChartFormDataOlderChart : public TChart {
public:
    // The flag picks how the colour is stored: as the identifier clAqua, or as a plain number.
    explicit ChartFormDataOlderChart(bool asIdent) : asIdent_(asIdent) {}
    void DefineProperties(TFiler& filer) override {
        // The reader is null because this class is only ever written; a plain TChart has to
        // understand the entry when it reads the data.
        filer.DefineProperty(
            "BackColor", nullptr,
            [this](TWriter& w) {
                if (asIdent_)
                    w.WriteIdent("clAqua");
                else
                    w.WriteInteger(0x123456);
            },
            true);
    }

private:
    bool asIdent_;
};

}  // namespace

TEST(ChartFormData, ADefaultChartWritesNoneOfItsSettings) {
    TChart chart;
    const std::string data = FormData(chart);
    // "Wall.Size" and the other bare "Wall." names match whichever wall wrote them, so one entry
    // covers all the walls.
    for (const char* name :
         {"Title.Text", "Title.Transparent", "Title.Alignment", "Title.AdjustFrame", "Title.VertMargin",
          "Title.CustomPosition", "Title.Left", "Foot.Text", "BackWall.Color", "BackWall.Transparent",
          "BackWall.Shadow", "LeftWall.Color", "BottomWall.Color", "RightWall.Color", "Wall.Visible", "Wall.Size",
          "Wall.Dark3D", "Wall.EndPosition", "Pages", "ScrollMouseButton", "Frame", "AxisBehind", "Chart3DPercent",
          "View3DWalls", "ClipPoints", "SeriesGroups"})
        EXPECT_EQ(data.find(name), std::string::npos) << name << " in " << [&] {
            // Evaluated only when the expectation fails. Unprintable bytes become spaces, so the
            // binary data can be read in the message.
            std::string shown;
            for (char c : data) shown += (c >= 32 && c < 127) ? c : ' ';
            return shown;
        }();
}

TEST(ChartFormData, ChangedPartsGoThereAndBack) {
    // The values have to differ from the defaults: a setting left at its default is not written,
    // and would read back correctly without having made the trip.
    TChart written;
    written.Title().SetText({"Flight", "3"});
    written.Title().SetAlignment(TAlignment::taLeftJustify);
    written.Foot().SetVertMargin(9);
    written.SubTitle().SetLeft(40);  // a custom position, and the edge with it
    written.BackWall().SetTransparent(false);
    written.BackWall().SetColor(clWhite);
    written.LeftWall().SetSize(6);
    written.LeftWall().SetTransparency(30);
    written.RightWall().SetVisible(true);
    written.Frame().SetColor(clGreen);
    written.Pages().SetMaxPointsPerPage(20);
    written.SetScrollMouseButton(TMouseButton::mbMiddle);
    written.SetChart3DPercent(40);
    written.BottomAxis()->SetInverted(true);
    // The search below would also hit "Title.AdjustFrame", so this test must leave that setting
    // alone.
    const std::string data = FormData(written);
    EXPECT_EQ(data.find("Frame"), std::string::npos);  // written as the back wall's pen

    TMemoryStream stream;
    stream.WriteComponent(&written);
    // Writing leaves the position at the end of the data; without going back to 0 there would be
    // nothing to read.
    stream.SetPosition(0);
    TChart read;
    stream.ReadComponent(&read);
    // Stops the test here on a wrong count, because the next line indexes the second string.
    ASSERT_EQ(read.Title().Text().Count(), 2);
    EXPECT_EQ(read.Title().Text().Strings(1), "3");
    EXPECT_EQ(read.Title().Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(read.Foot().VertMargin(), 9);
    EXPECT_TRUE(read.SubTitle().CustomPosition());
    EXPECT_EQ(read.SubTitle().Left(), 40);
    EXPECT_FALSE(read.BackWall().Transparent());
    EXPECT_EQ(read.BackWall().Color(), clWhite);
    EXPECT_EQ(read.LeftWall().Size(), 6);
    EXPECT_EQ(read.LeftWall().Transparency(), 30);
    EXPECT_TRUE(read.RightWall().Visible());
    EXPECT_EQ(read.Frame().Color(), clGreen);
    EXPECT_EQ(read.Pages().MaxPointsPerPage(), 20);
    EXPECT_EQ(read.ScrollMouseButton(), TMouseButton::mbMiddle);
    EXPECT_EQ(read.Chart3DPercent(), 40);
    EXPECT_TRUE(read.BottomAxis()->Inverted());
    // the foot keeps its own red italic letters, unwritten
    EXPECT_EQ(read.Foot().Font().Color(), clRed);
    // Nothing in the data mentions this font, so the reading chart must keep what its own
    // constructor set.
    EXPECT_TRUE(read.Foot().Font().Style().Contains(TFontStyle::fsItalic));
}

TEST(ChartFormData, OlderBackgroundColourIsReadNeverWritten) {
    for (const bool asIdent : {true, false}) {
        ChartFormDataOlderChart older(asIdent);
        TMemoryStream stream;
        stream.WriteComponent(&older);
        stream.SetPosition(0);
        TChart chart;
        stream.ReadComponent(&chart);
        // The old colour lands on the back wall in either form. Written again, the chart must not
        // bring the old name back.
        EXPECT_EQ(chart.BackWall().Color(), asIdent ? clAqua : TColor(0x123456));
        EXPECT_EQ(FormData(chart).find("BackColor"), std::string::npos);
    }
}

// The limits are read one at a time, the maximum first, so a range that
// does not hold the defaults' 0 passes through a maximum below the minimum.
TEST(ChartFormData, AxisRangesOnEitherSideOfZeroAreReadBack) {
    // For -20 to -10 the maximum -10 arrives while the minimum is still 0. The range 10 to 20
    // would be the awkward one if the minimum came first. The tiny -1e-300 is only just below 0,
    // and -5 to 5 is the ordinary case.
    const std::pair<double, double> ranges[] = {{-20, -10}, {10, 20}, {-1e300, -1e-300}, {-5, 5}};
    for (const auto& [minimum, maximum] : ranges) {
        SCOPED_TRACE(testing::Message() << minimum << " .. " << maximum);
        TChart written;
        // Two ways in: the left axis already exists in the reading chart, while the custom one is
        // created during the read.
        for (TChartAxis* axis : {written.LeftAxis(), written.CustomAxes().Add()}) axis->SetLimits(minimum, maximum);
        TMemoryStream stream;
        stream.WriteComponent(&written);
        stream.SetPosition(0);
        TChart read;
        try {
            stream.ReadComponent(&read);
        } catch (const Exception& error) {
            // A throw is recorded and the loop goes on, so one bad range does not hide the results
            // of the others.
            ADD_FAILURE() << error.what();
            continue;
        }
        ASSERT_EQ(read.CustomAxes().Count(), 1);
        for (const TChartAxis* axis : {read.LeftAxis(), read.CustomAxes().GetAxis(0)}) {
            // Compared exactly, with no tolerance: the limits must survive as the same doubles.
            // The last check relies on this, since it tries the next double below the minimum.
            EXPECT_EQ(axis->Minimum(), minimum);
            EXPECT_EQ(axis->Maximum(), maximum);
        }
        // Outside a read the check is on again.
        EXPECT_THROW(read.LeftAxis()->SetMaximum(std::nextafter(minimum, -HUGE_VAL)), Exception);
    }
}

TEST(ChartFormData, CustomAxesAreACollectionWrittenOnlyWithItems) {
    TChart plain;
    EXPECT_EQ(FormData(plain).find("CustomAxes"), std::string::npos);

    TChart written;
    for (int i = 0; i < 2; ++i) {
        TChartAxis* axis = written.CustomAxes().Add();
        axis->SetHorizontal(false);
        axis->SetPositionUnits(muPixels);
        // Positions 40 and 80 differ, so axes read back in the wrong order would show.
        axis->SetPositionPercent(40 * (i + 1));
        axis->Title().SetAngle(90);
        axis->SetAutomatic(false);
    }
    EXPECT_EQ(written.Axes().size(), 8u) << "six standard axes and the two of the collection";
    EXPECT_TRUE(written.CustomAxes().GetAxis(1)->IsCustom());
    EXPECT_FALSE(written.LeftAxis()->IsCustom());

    TMemoryStream stream;
    stream.WriteComponent(&written);
    stream.SetPosition(0);
    TChart read;
    stream.ReadComponent(&read);
    ASSERT_EQ(read.CustomAxes().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TChartAxis* axis = read.CustomAxes().GetAxis(i);
        EXPECT_FALSE(axis->Horizontal());
        EXPECT_EQ(axis->PositionUnits(), muPixels);
        EXPECT_EQ(axis->PositionPercent(), 40 * (i + 1));
        EXPECT_EQ(axis->Title().Angle(), 90);
        EXPECT_FALSE(axis->Automatic());
    }
    // The reading chart has its own six axes from the start, so 8 means the two custom ones were
    // added once each.
    EXPECT_EQ(read.Axes().size(), 8u);
}

TEST(ChartFormData, AFreedCustomAxisLeavesItsCollectionAndItsFollowers) {
    TChart chart;
    TChartAxis* master = chart.CustomAxes().Add();
    TChartAxis* follower = chart.CustomAxes().Add();
    chart.CustomAxes().SetMaster(follower, master);
    // Deleted directly, not through the collection, so the axis itself has to leave the list and
    // clear the follower's link; otherwise both would hold a dangling pointer.
    delete master;
    ASSERT_EQ(chart.CustomAxes().Count(), 1);
    EXPECT_EQ(chart.CustomAxes().GetAxis(0), follower);
    EXPECT_EQ(chart.CustomAxes().Master(follower), nullptr);
    EXPECT_EQ(chart.Axes().size(), 7u);
    // The new axis may be given the address just freed, so a link still kept under the old pointer
    // would turn up here.
    TChartAxis* next = chart.CustomAxes().Add();
    EXPECT_EQ(chart.CustomAxes().Master(next), nullptr) << "a new axis follows nothing";
}

TEST(ChartFormData, ASeriesFunctionComesBackWithItsSeries) {
    // The reader creates objects from the class names in the data, so both classes must be
    // registered before the read. They are unregistered at the end to leave the registry as it was
    // for other tests.
    RegisterClass(TLineSeries::StaticClass());
    RegisterClass(TChartFunction::StaticClass());
    TChart written;
    auto* series = new TLineSeries(&written);
    series->SetName("Averages");
    series->SetParentChart(&written);
    auto* function = new TChartFunction(&written);
    function->SetPeriod(3);
    function->SetPeriodAlign(paFirst);
    // Both objects are created with the chart as owner; this call is what ties the function to the
    // series.
    series->AttachFunction(function);

    TMemoryStream stream;
    stream.WriteComponent(&written);
    stream.SetPosition(0);
    {
        TChart read;
        stream.ReadComponent(&read);
        ASSERT_EQ(read.SeriesCount(), 1);
        TChartSeries* back = read.SeriesAt(0);
        ASSERT_NE(back->FunctionType(), nullptr);
        EXPECT_EQ(back->FunctionType()->Period(), 3);
        EXPECT_EQ(back->FunctionType()->PeriodAlign(), paFirst);
        EXPECT_EQ(back->FunctionType()->ParentSeries(), back);
        // The parent is the series even though the function was created with the chart as its
        // owner.
        EXPECT_EQ(back->FunctionType()->GetParentComponent(), back);
    }  // the chart frees the function it read before the series holding it
    UnRegisterClass(TChartFunction::StaticClass());
    UnRegisterClass(TLineSeries::StaticClass());
}

TEST(ChartFormData, ASeriesForgetsAFunctionItsOwnerFreed) {
    TComponent form(nullptr);
    TChartSeries series;
    auto* function = new TChartFunction(&form);
    series.AttachFunction(function);
    // The series outlives the function here, so the function's destruction must reset the series'
    // pointer.
    delete function;
    EXPECT_EQ(series.FunctionType(), nullptr);
}

// A mark symbol's pen is published under two names, and goes out under both.
TEST(ChartFormData, AMarkSymbolsPenIsWrittenAsFrameAndAsPen) {
    TChart chart;
    auto* series = new TLineSeries(&chart);
    series->SetName("Altitude");
    series->SetParentChart(&chart);
    // A single change to one pen; both names below must then appear, as either one alone would
    // lose the other entry.
    series->Marks().Symbol().Pen().SetColor(clRed);
    const std::string data = FormData(chart);
    EXPECT_NE(data.find("Marks.Symbol.Frame.Color"), std::string::npos);
    EXPECT_NE(data.find("Marks.Symbol.Pen.Color"), std::string::npos);
}
