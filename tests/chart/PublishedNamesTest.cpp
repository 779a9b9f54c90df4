// Every published name of the chart classes, looked up by name as form data
// and scripts find it: of its kind, with the value a new chart holds,
// events and the names of published parts included.

#include "chart/panel/Chart.h"
#include "chart/series/Callout.h"
#include "chart/series/LineSeries.h"
#include "tests/support/PublishedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace published_rows;

// Ord rows hold their expected value as a 64-bit integer, so the colour is converted once here.
constexpr std::int64_t kBtnFace = clBtnFace;

// Rows for the chart itself, grouped by the layer of the class that brings them in: panel,
// extended panel, axis panel, chart. A row gives a name, mostly with a kind and the value expected
// in a new chart. Enumerations are given by ordinal with the member named beside them, so
// AllowPanning 3 means pmBoth; inserting a member before it would shift the number and fail the
// row. Part rows name an inner object, whose own properties have rows elsewhere.
std::vector<Prop> ChartRows() {
    return {
        // the panel
        Part("Border"), Ord("BorderRound", TTK::tkInteger, 0), Ord("MarginLeft", TTK::tkInteger, 3),
        Ord("MarginTop", TTK::tkInteger, 4), Ord("MarginRight", TTK::tkInteger, 3),
        Ord("MarginBottom", TTK::tkInteger, 4), Ord("MarginUnits", TTK::tkEnumeration, 0),  // muPercent
        Bool("PrintProportional", true), Part("Shadow"), Bool("View3D", true), Part("View3DOptions"),
        Bool("Monochrome", false), Event<TChartPrintEvent>("OnBeforePrint"),
        Ord("BevelInner", TTK::tkEnumeration, 0), Ord("BevelOuter", TTK::tkEnumeration, 2),  // bvNone, bvRaised
        Ord("BevelWidth", TTK::tkInteger, 1), Ord("BorderWidth", TTK::tkInteger, 0),
        Ord("Color", TTK::tkInteger, kBtnFace), EventNamed("OnClick"), EventNamed("OnDblClick"), EventNamed("OnMouseDown"),
        EventNamed("OnMouseMove"), EventNamed("OnMouseUp"),
        // the extended panel
        Ord("AllowPanning", TTK::tkEnumeration, 3),  // pmBoth
        Part("Zoom"), Part("Gradient"), Part("BackImage"), Bool("BackImageInside", false),
        Named("BackImageMode", TTK::tkEnumeration), Bool("BackImageTransp", false), Event<TNotifyEvent>("OnAfterDraw"),
        Event<TNotifyEvent>("OnScroll"), Event<TNotifyEvent>("OnUndoZoom"), Event<TNotifyEvent>("OnZoom"),
        // the axis panel
        Ord("Chart3DPercent", TTK::tkInteger, 15), Bool("AxisBehind", true), Bool("AxisVisible", true),
        Bool("ClipPoints", true), Part("CustomAxes"), Part("DepthAxis"), Part("DepthTopAxis"), Part("TopAxis"),
        Part("BottomAxis"), Part("LeftAxis"), Part("RightAxis"), Bool("View3DWalls", true),
        Event<TSeriesNotifyEvent>("OnAddSeries"), EventNamed("OnBeforeDrawChart"), EventNamed("OnBeforeDrawAxes"),
        EventNamed("OnBeforeDrawSeries"), Event<TAxisOnGetLabel>("OnGetAxisLabel"),
        Event<TAxisOnGetNextLabel>("OnGetNextAxisLabel"), Event<TNotifyEvent>("OnPageChange"),
        Event<TSeriesNotifyEvent>("OnRemoveSeries"), Part("Pages"),
        // the chart
        Part("Foot"), Part("Legend"), Ord("ScrollMouseButton", TTK::tkEnumeration, 1),  // mbRight
        Part("SubFoot"), Part("SubTitle"), Part("Title"), Event<TChartAllowScrollEvent>("OnAllowScroll"),
        Event<TChartClickAxis>("OnClickAxis"), Event<TChartClick>("OnClickBackground"),
        Event<TChartClick>("OnClickLegend"), Event<TChartClickSeries>("OnClickSeries"),
        Event<TChartClickTitle>("OnClickTitle"), Event<TOnGetLegendPos>("OnGetLegendPos"),
        Event<TOnGetLegendRect>("OnGetLegendRect"), Event<TOnGetLegendText>("OnGetLegendText"),
    };
}

// Names as seen from an axis; the test puts BottomAxis in front, so Increment is sought as
// BottomAxis.Increment. The values are those of the bottom axis in particular, with Horizontal
// true among them, so check them before using the list for another axis. Minimum and Maximum are
// both 0 because the chart under test holds a series without points and the axis is still
// automatic. StartPosition 0 and EndPosition 100 span the whole length, in percent.
std::vector<Prop> AxisRows() {
    return {
    Bool("Automatic", true),
    Bool("AutomaticMaximum", true),
    Bool("AutomaticMinimum", true),
    Part("Axis"),
    Text("AxisValuesFormat", "#,##0.###"),
    Text("DateTimeFormat", ""),
    Bool("ExactDateTime", true),
    Part("Grid"),
    Bool("GridCentered", false),
    Number("Increment", 0),
    Bool("Inverted", false),
    Bool("Horizontal", true),
    Bool("OtherSide", false),
    Bool("Labels", true),
    Ord("LabelsAlign", TTK::tkEnumeration, 0),  // alDefault
    Bool("LabelsAlternate", false),
    Ord("LabelsAngle", TTK::tkInteger, 0),
    Bool("LabelsExponent", false),
    Part("LabelsFont"),
    Bool("LabelsMultiLine", false),
    Bool("LabelsOnAxis", true),
    Ord("LabelsSeparation", TTK::tkInteger, 10),
    Ord("LabelsSize", TTK::tkInteger, 0),
    Ord("LabelStyle", TTK::tkEnumeration, 0),  // talAuto
    Bool("Logarithmic", false),
    Number("LogarithmicBase", 10),
    Number("Maximum", 0),
    Ord("MaximumOffset", TTK::tkInteger, 0),
    Bool("MaximumRound", false),
    Number("Minimum", 0),
    Ord("MinimumOffset", TTK::tkInteger, 0),
    Bool("MinimumRound", false),
    Part("MinorGrid"),
    Ord("MinorTickCount", TTK::tkInteger, 3),
    Ord("MinorTickLength", TTK::tkInteger, 2),
    Part("MinorTicks"),
    Number("StartPosition", 0),
    Number("EndPosition", 100),
    Number("PositionPercent", 0),
    Ord("PositionUnits", TTK::tkEnumeration, 0),  // muPercent
    Bool("RoundFirstLabel", true),
    Ord("TickInnerLength", TTK::tkInteger, 0),
    Ord("TickLength", TTK::tkInteger, 4),
    Part("Ticks"),
    Part("TicksInner"),
    Bool("TickOnLabelsOnly", true),
    Part("Title"),
    Ord("TitleSize", TTK::tkInteger, 0),
    Bool("Visible", true),
    Number("ZPosition", 0),
    EventNamed("OnDrawLabel"),
    };
}

// Names as seen from the legend, which the test looks up behind the prefix Legend. The first group
// is the legend's own, the second comes from the shape it is built on, and the dotted names reach
// into its symbol and its title. PositionUnits starts at 1, muPixels, while the axis property of
// that name starts at 0, muPercent. Several shape names appear here with a kind and no value, so a
// changed default for one of them does not fail this list.
std::vector<Prop> LegendRows() {
    return {
        Ord("Alignment", TTK::tkEnumeration, 1),  // laRight
        Bool("CheckBoxes", false), Ord("CheckBoxesStyle", TTK::tkEnumeration, 0),  // cbsCheck
        Bool("CurrentPage", true), Part("DividingLines"), Ord("FirstValue", TTK::tkInteger, 0),
        Bool("FontSeriesColor", false), Ord("HorizMargin", TTK::tkInteger, 0), Bool("Inverted", false),
        Ord("LeftPercent", TTK::tkInteger, 0), Ord("LegendStyle", TTK::tkEnumeration, 0),  // lsAuto
        Ord("MaxNumRows", TTK::tkInteger, 10), Ord("PositionUnits", TTK::tkEnumeration, 1),  // muPixels
        Bool("ResizeChart", true), Part("Symbol"), Ord("TextStyle", TTK::tkEnumeration, 1),  // ltsLeftValue
        Part("Title"), Ord("TopPos", TTK::tkInteger, 10), Ord("TopPercent", TTK::tkInteger, 0),
        Ord("VertMargin", TTK::tkInteger, 0), Ord("VertSpacing", TTK::tkInteger, 0),
        Ord("ColorWidth", TTK::tkInteger, 20),
        // from the shape
        Named("Bevel", TTK::tkEnumeration), Named("BevelWidth", TTK::tkInteger), Part("Brush"),
        Named("Color", TTK::tkInteger), Named("CustomPosition", TTK::tkEnumeration), Part("Font"), Part("Frame"),
        Part("Gradient"), Named("Left", TTK::tkInteger), Part("Picture"), Part("Shadow"),
        Named("ShapeStyle", TTK::tkEnumeration), Named("Top", TTK::tkInteger), Named("Transparency", TTK::tkInteger),
        Named("Transparent", TTK::tkEnumeration), Named("Visible", TTK::tkEnumeration),
        // the symbol
        Bool("Symbol.Continuous", false), Bool("Symbol.DefaultPen", true), Part("Symbol.Gradient"),
        Event<TSymbolDrawEvent>("Symbol.OnDraw"), Part("Symbol.Pen"),
        Ord("Symbol.Position", TTK::tkEnumeration, 0),  // spLeft
        Part("Symbol.Shadow"), Bool("Symbol.Squared", false), Bool("Symbol.Visible", true),
        Ord("Symbol.Width", TTK::tkInteger, 20), Ord("Symbol.WidthUnits", TTK::tkEnumeration, 0),  // lcsPercent
        // the title: the shape's, its text and alignment
        Named("Title.Bevel", TTK::tkEnumeration), Ord("Title.BevelWidth", TTK::tkInteger, 2), Part("Title.Brush"),
        Named("Title.Color", TTK::tkInteger), Part("Title.Font"), Part("Title.Frame"), Part("Title.Gradient"),
        Part("Title.Picture"), Ord("Title.RoundSize", TTK::tkInteger, 16), Part("Title.Shadow"),
        Ord("Title.ShapeStyle", TTK::tkEnumeration, 0),  // fosRectangle
        Part("Title.Text"), Ord("Title.TextAlignment", TTK::tkEnumeration, 0),  // taLeftJustify
        Bool("Title.Transparent", true), Named("Title.Visible", TTK::tkEnumeration),
    };
}

// Looked up on the series itself and not through the chart, so the names carry no prefix.
// ParentChart and DataSource are listed as parts although they refer to other objects and are not
// held inside the series. Depth starts at -1, not 0, so code that reads it must allow for a
// negative value. The last group follows the marks two levels down, to the callout's arrow and the
// symbol's box.
std::vector<Prop> LineSeriesRows() {
    return {
        Bool("Active", true), Part("Brush"), Bool("ColorEachPoint", false), Text("ColorSource", ""),
        Ord("Cursor", TTK::tkInteger, 0), Ord("Depth", TTK::tkInteger, -1),
        Ord("HorizAxis", TTK::tkEnumeration, 1),  // aBottomAxis
        Part("Marks"), Part("ParentChart"), Part("DataSource"), Text("PercentFormat", "##0.## %"),
        Named("SeriesColor", TTK::tkInteger), Bool("ShowInLegend", true), Text("Title", ""),
        Text("ValueFormat", "#,##0.###"), Ord("VertAxis", TTK::tkEnumeration, 0),  // aLeftAxis
        Text("XLabelsSource", ""), Part("XValues"), Part("YValues"), Part("LinePen"),
        EventNamed("AfterDrawValues"), EventNamed("BeforeDrawValues"), Event<TSeriesOnAfterAdd>("OnAfterAdd"),
        Event<TSeriesOnBeforeAdd>("OnBeforeAdd"), EventNamed("OnClearValues"), EventNamed("OnClick"), EventNamed("OnDblClick"),
        EventNamed("OnGetMarkText"), EventNamed("OnMouseEnter"), EventNamed("OnMouseLeave"),
        // the line series' own
        Bool("ClickableLine", true), Bool("ColorEachLine", true), Bool("Dark3D", true), Part("Gradient"),
        Bool("InvertedStairs", false), Ord("LineBrush", TTK::tkEnumeration, 0),  // bsSolid
        Ord("LineHeight", TTK::tkInteger, 0), Part("OutLine"), Part("Pointer"), Part("Shadow"),
        Ord("Stacked", TTK::tkEnumeration, 0),  // cssNone
        Bool("Stairs", false), Ord("Transparency", TTK::tkInteger, 0),
        Ord("TreatNulls", TTK::tkEnumeration, 0),  // tnDontPaint
        Event<TSeriesClickPointerEvent>("OnClickPointer"), Event<TOnGetPointerStyle>("OnGetPointerStyle"),
        // the marks' callout and symbol
        Part("Marks.Callout"), Part("Marks.Symbol"), Part("Marks.Callout.Arrow"),
        Named("Marks.Callout.ArrowHead", TTK::tkEnumeration), Ord("Marks.Callout.ArrowHeadSize", TTK::tkInteger, 8),
        Ord("Marks.Callout.Distance", TTK::tkInteger, 0), Bool("Marks.Callout.Draw3D", false),
        Bool("Marks.Callout.InflateMargins", true), Ord("Marks.Callout.Style", TTK::tkEnumeration, 0),  // psRectangle
        Bool("Marks.Callout.Visible", false), Ord("Marks.Callout.Length", TTK::tkInteger, 8),
        Named("Marks.Symbol.Bevel", TTK::tkEnumeration), Named("Marks.Symbol.BevelWidth", TTK::tkInteger),
        Part("Marks.Symbol.Brush"), Part("Marks.Symbol.Frame"), Part("Marks.Symbol.Pen"),
        Part("Marks.Symbol.Gradient"), Part("Marks.Symbol.Picture"), Part("Marks.Symbol.Shadow"),
        Named("Marks.Symbol.ShapeStyle", TTK::tkEnumeration), Named("Marks.Symbol.Transparency", TTK::tkInteger),
        Bool("Marks.Symbol.Visible", false),
    };
}

// A callout of its own, outside any marks.
std::vector<Prop> CalloutRows() {
    // A callout made alone starts out visible, while the one inside a series' marks is expected
    // hidden in the rows above. The marks' callout also has a Length row, which has no counterpart
    // here.
    return {Part("Arrow"), Ord("ArrowHead", TTK::tkEnumeration, 0),  // ahNone
            Ord("ArrowHeadSize", TTK::tkInteger, 8), Ord("Distance", TTK::tkInteger, 0), Bool("Draw3D", false),
            Bool("InflateMargins", true), Ord("Style", TTK::tkEnumeration, 0),  // psRectangle
            Bool("Visible", true)};
}

// Walks the row lists over live objects. ExpectRowsPublished returns a count for each list, and
// the counts are added up, so one run goes through all five lists before the sum is held against
// 0. A property that is renamed, changes its kind or gets another default needs its row changed
// along with it.
TEST(PublishedNames, EveryChartNameIsFoundByNameWithItsKindAndDefault) {
    TChart chart;
    TLineSeries series;
    // The series joins the chart before the look-ups, so both are examined in the state they have
    // when used together.
    series.SetParentChart(&chart);
    // Made without an owner, to show what the callout's own constructor sets.
    TCallout callout(nullptr);
    int missing = ExpectRowsPublished(chart, "TChart", ChartRows());
    // Within puts the part's name in front of each row, which lets one list of relative names be
    // checked from the chart.
    missing += ExpectRowsPublished(chart, "TChart", Within("BottomAxis", AxisRows()));
    missing += ExpectRowsPublished(chart, "TChart", Within("Legend", LegendRows()));
    missing += ExpectRowsPublished(series, "TLineSeries", LineSeriesRows());
    missing += ExpectRowsPublished(callout, "TCallout", CalloutRows());
    EXPECT_EQ(missing, 0);
    // Locals are destroyed in reverse order, the series before the chart, so the series leaves the
    // chart while both are still whole.
    series.SetParentChart(nullptr);
}

// A handler set by name is the one the chart calls; a series' chart set by
// name takes the series in.
TEST(PublishedNames, AChartEventSetByNameFiresAndAParentChartSetByNameTakesTheSeries) {
    TChart chart;
    int zooms = 0;
    // The handler is wrapped as TNotifyEvent, the same type the OnUndoZoom row above expects; the
    // type inside the TMethod has to agree with the event's.
    SetMethodProp(chart, "OnUndoZoom", TMethod(TNotifyEvent([&zooms](TObject*) { ++zooms; })));
    // Nothing has been zoomed, yet the handler must run, and exactly once.
    chart.UndoZoom();
    EXPECT_EQ(zooms, 1);

    TLineSeries series;
    // Going through the property must have the full effect of SetParentChart and not just store a
    // pointer: the count goes from 0 to 1 and the chart lists this very series.
    SetObjectProp(series, "ParentChart", &chart);
    // An assertion, because SeriesAt(0) below needs a series to be there.
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.SeriesAt(0), &series);
    // Null is a valid value and takes the series out again, which also parts the two before they
    // are destroyed.
    SetObjectProp(series, "ParentChart", nullptr);
    EXPECT_EQ(chart.SeriesCount(), 0);
}

}  // namespace
