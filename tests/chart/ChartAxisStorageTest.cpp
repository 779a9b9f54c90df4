/*
 * Checks which published axis properties count as stored and whether what is written to a stream
 * can be read back. The first tests ask property information about the axes of a live chart, or
 * set properties by name and look at the result through the ordinary getters. The later ones
 * stream an AxesHolder, a component that publishes two axes of the chart it contains. They search
 * the raw bytes of an unchanged holder for names that should be absent, then write a changed
 * holder, rewind the stream and read it into a new one.
 */
#include "ChartTestPanel.h"

#include "chart/axes/ChartAxis.h"
#include "chart/axes/ChartDepthAxis.h"
#include "chart/core/ChartExceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool Stored(const TChartAxis& axis, const char* name) { return PropInfoOf(axis, name).IsStored(axis); }

}  // namespace

TEST(ChartAxisStorage, OnlyWhatDiffersFromTheAxisOwnDefaultIsStored) {
    ChartTestPanel chart;
    TChartAxis* custom = chart.CustomAxes().Add();
    struct Case {
        const char* what;
        // Called in the loop, not while the table is built, so a row sees the changes made by the
        // rows above it. The "Minimum" row relies on the automatic minimum having been switched
        // off one row earlier, and "base 10" has to stand before the row that sets base 2. Keep
        // the order when adding rows.
        std::function<TChartAxis*()> setUp;
        const char* property;
        bool stored;
    } cases[] = {
        {"fresh bottom", [&] { return chart.BottomAxis(); }, "AxisValuesFormat", false},
        {"own format", [&] { chart.LeftAxis()->SetAxisValuesFormat("0"); return chart.LeftAxis(); }, "AxisValuesFormat", true},
        {"automatic maximum", [&] { return chart.BottomAxis(); }, "Maximum", false},
        {"only minimum manual", [&] { chart.TopAxis()->SetAutomaticMinimum(false); return chart.TopAxis(); }, "Maximum", false},
        {"only minimum manual", [&] { return chart.TopAxis(); }, "Minimum", true},
        {"limits set", [&] { chart.RightAxis()->SetLimits(1, 2); return chart.RightAxis(); }, "Maximum", true},
        {"base 10", [&] { return chart.BottomAxis(); }, "LogarithmicBase", false},
        {"base 2", [&] { chart.BottomAxis()->SetLogarithmicBase(2); return chart.BottomAxis(); }, "LogarithmicBase", true},
        {"standard side", [&] { return chart.LeftAxis(); }, "Horizontal", false},
        {"custom side", [&] { return custom; }, "Horizontal", true},
        {"custom side", [&] { return custom; }, "OtherSide", true},
        {"start 0", [&] { return custom; }, "StartPosition", false},
        {"end 100", [&] { return custom; }, "EndPosition", false},
        {"end 40", [&] { custom->SetEndPosition(40); return custom; }, "EndPosition", true},
        {"front axis at 0", [&] { return chart.BottomAxis(); }, "ZPosition", false},
        {"top axis at 100", [&] { return chart.TopAxis(); }, "ZPosition", false},
        {"top axis at 50", [&] { chart.TopAxis()->SetZPosition(50); return chart.TopAxis(); }, "ZPosition", true},
        {"front axis at 0.01", [&] { chart.LeftAxis()->SetZPosition(0); return chart.LeftAxis(); }, "ZPosition", false},
        {"front axis at 5", [&] { chart.LeftAxis()->SetZPosition(5); return chart.LeftAxis(); }, "ZPosition", true},
        {"depth axis anywhere", [&] { chart.DepthAxis()->SetZPosition(30); return chart.DepthAxis(); }, "ZPosition", false},
        {"hidden depth axis", [&] { return chart.DepthAxis(); }, "Visible", false},
        {"hidden bottom axis", [&] { chart.BottomAxis()->SetVisible(false); return chart.BottomAxis(); }, "Visible", true},
        {"no increment", [&] { return chart.LeftAxis(); }, "Increment", false},
        {"increment", [&] { chart.LeftAxis()->SetIncrement(0.05); return chart.LeftAxis(); }, "Increment", true},
    };
    for (const Case& k : cases) {
        TChartAxis* axis = k.setUp();
        EXPECT_EQ(Stored(*axis, k.property), k.stored) << k.what << " " << k.property;
    }
    // a title angle is stored against the default the chart gave that axis
    EXPECT_FALSE(PropInfoOf(chart.LeftAxis()->Title(), "Angle").IsStored(chart.LeftAxis()->Title()));
    // The left title's own angle was not stored just above; the bottom title has to be turned to
    // 90 before its angle is.
    chart.BottomAxis()->Title().SetAngle(90);
    EXPECT_TRUE(PropInfoOf(chart.BottomAxis()->Title(), "Angle").IsStored(chart.BottomAxis()->Title()));
}

TEST(ChartAxisStorage, PublishedSettingsGoThroughTheSetters) {
    ChartTestPanel chart;
    TChartAxis& axis = *chart.LeftAxis();
    SetEnumProp(axis, "LabelStyle", "talValue");
    EXPECT_EQ(axis.LabelStyle(), talValue);
    // 450 is one full turn too many: 450 - 360 = 90, so the value went through the setter and not
    // straight into the field.
    SetOrdProp(axis, "LabelsAngle", 450);
    EXPECT_EQ(axis.LabelsAngle(), 90);
    // The setter's exception passes out through the access by name, and the refused -1 leaves the
    // increment at 0.
    EXPECT_THROW(SetFloatProp(axis, "Increment", -1), AxisException);
    EXPECT_EQ(axis.Increment(), 0);
    EXPECT_EQ(GetStrProp(*GetObjectProp(axis, "Title"), "Caption"), "");
}

TEST(ChartAxisStorage, AxisClassesAreKnownByName) {
    for (const char* name :
         {"TChartAxis", "TChartDepthAxis", "TChartAxisTitle", "TChartAxisPen", "TAxisGridPen", "TSeriesMarks"}) {
        // A failed lookup gives null, so the assertion ends the test before the name is read
        // through the pointer.
        const TClassInfo* info = GetClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
    EXPECT_TRUE(GetClass("TChartDepthAxis")->InheritsFrom(TChartAxis::StaticClass()));
}

namespace {

// Form data of one chart's axes: the top and the bottom one.
class AxesHolder : public TComponent {
    DECLARE_CLASS_INFO
public:
    AxesHolder() : TComponent(nullptr) {}
    // Held by value, so two holders share no axes and a value found in one after reading cannot be
    // left over from another.
    ChartTestPanel Chart;
};

const TClassInfo& AxesHolder::StaticClass() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The getters hand out the axes the chart already has, which is why reading a holder
    // changes its chart in place.
    static const TClassInfo info =
        TPublished<AxesHolder>("AxesHolder", TComponent::StaticClass())
            .Object("Top", &TChartAxis::StaticClass, [](AxesHolder& h) { return h.Chart.TopAxis(); }, nullptr)
            .Object("Bottom", &TChartAxis::StaticClass,
                    [](AxesHolder& h) { return h.Chart.BottomAxis(); }, nullptr)
            .Build();
    return info;
}

std::string ChartAxisStorageWritten(TComponent& component) {
    TMemoryStream stream;
    stream.WriteComponent(&component);
    // The length is passed explicitly because the data is binary: a zero byte inside it would
    // otherwise end the string early and hide the names after it.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

}  // namespace

// The axis pens are in form data with only what differs from each pen's own
// defaults: the grid of the top axis starts at the back, the axis line is 2 wide.
TEST(ChartAxisStorage, AxisPensAreWrittenAndReadBack) {
    AxesHolder fresh;
    const std::string plain = ChartAxisStorageWritten(fresh);
    // The search covers the whole stream, so one match from either axis fails. It also matches
    // parts of longer names: a stored property whose name merely contains "Width" would be found
    // too.
    for (const char* name : {"ZPosition", "LineMode", "DrawEvery", "Width"})
        EXPECT_EQ(plain.find(name), std::string::npos) << name;

    AxesHolder written;
    TChartAxis& bottom = *written.Chart.BottomAxis();
    bottom.Axis().SetLineMode(lmCylinder);
    bottom.Axis().SetWidth(5);
    bottom.Grid().SetZPosition(40);
    bottom.Grid().SetDrawEvery(3);
    bottom.Ticks().SetColor(clRed);
    bottom.MinorGrid().Show();
    written.Chart.TopAxis()->Grid().SetZPosition(30);
    TMemoryStream stream;
    stream.WriteComponent(&written);
    // Writing leaves the position at the end of the data; reading has to start from the beginning.
    stream.SetPosition(0);

    // A second holder that nobody has touched, so the values expected below can only have come
    // from the stream.
    AxesHolder read;
    stream.ReadComponent(&read);
    TChartAxis& b = *read.Chart.BottomAxis();
    EXPECT_EQ(b.Axis().LineMode(), lmCylinder);
    EXPECT_EQ(b.Axis().Width(), 5);
    EXPECT_EQ(b.Grid().ZPosition(), 40);
    EXPECT_EQ(b.Grid().DrawEvery(), 3);
    EXPECT_EQ(b.Ticks().Color(), clRed);
    EXPECT_TRUE(b.MinorGrid().Visible());
    EXPECT_EQ(read.Chart.TopAxis()->Grid().ZPosition(), 30);
}

TEST(ChartAxisStorage, ATitleBoxKeepsItsGradientAndShadow) {
    AxesHolder fresh;
    const std::string plain = ChartAxisStorageWritten(fresh);
    // Properties of nested objects are looked for by their dotted path, so a gradient elsewhere on
    // the axis would not be mistaken for the title's.
    EXPECT_EQ(plain.find("Title.Gradient"), std::string::npos);
    EXPECT_EQ(plain.find("Title.Shadow"), std::string::npos);

    AxesHolder written;
    TChartAxisTitle& title = written.Chart.BottomAxis()->Title();
    title.Gradient().SetVisible(true);
    title.Gradient().SetStartColor(clRed);
    title.Shadow().SetHorizSize(4);
    TMemoryStream stream;
    stream.WriteComponent(&written);
    stream.SetPosition(0);

    AxesHolder read;
    stream.ReadComponent(&read);
    TChartAxisTitle& back = read.Chart.BottomAxis()->Title();
    // Asked before Gradient() is called, so the answer describes the title as reading left it.
    ASSERT_TRUE(back.HasGradient());
    EXPECT_TRUE(back.Gradient().Visible());
    EXPECT_EQ(back.Gradient().StartColor(), clRed);
    ASSERT_TRUE(back.HasShadow());
    EXPECT_EQ(back.Shadow().HorizSize(), 4);
    // The top title was left alone in the written holder, so reading must not give it a gradient
    // either.
    EXPECT_FALSE(read.Chart.TopAxis()->Title().HasGradient());
}
