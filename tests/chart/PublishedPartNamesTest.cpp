// Every published name of the chart's parts (pens, brushes, fonts, shadows,
// gradients, titles, walls, zoom, pointer, marks, value lists, filters and
// the rest), looked up by name from the chart or series that holds them, as
// form data and scripts reach them: of its kind, with the value a new chart
// holds.

#include "chart/axes/AxisItems.h"
#include "chart/effects/BlurFilter.h"
#include "chart/effects/FlipFilter.h"
#include "chart/effects/RotateFilter.h"
#include "chart/filters/BevelFilter.h"
#include "chart/filters/BrightnessFilter.h"
#include "chart/filters/ColorFilter.h"
#include "chart/filters/ContrastFilter.h"
#include "chart/filters/CropFilter.h"
#include "chart/filters/GammaCorrectionFilter.h"
#include "chart/filters/GrayScaleFilter.h"
#include "chart/filters/HueLumSatFilter.h"
#include "chart/filters/InvertFilter.h"
#include "chart/filters/KernelFilters.h"
#include "chart/filters/MirrorFilter.h"
#include "chart/filters/MosaicFilter.h"
#include "chart/filters/TileFilter.h"
#include "chart/filters/ZoomFilter.h"
#include "chart/marks/MarksItems.h"
#include "chart/marks/SeriesMarks.h"
#include "chart/panel/Chart.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/LineSeries.h"
#include "tests/support/PublishedRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace published_rows;

// Expected values are compared as 64-bit integers, so the library's colour constants are converted
// here. The pen styles and pen ends below are enumeration ordinals for the same reason.
constexpr std::int64_t kNone = clNone;
constexpr std::int64_t kDefault = clDefault;
constexpr std::int64_t kInfoBk = clInfoBk;
constexpr std::int64_t kWhite = 0xFFFFFF;
constexpr std::int64_t kSilver = 0xC0C0C0;
constexpr std::int64_t kGray = 0x808080;
constexpr std::int64_t kBlack = 0;
constexpr std::int64_t kPsSolid = 0, kPsDot = 2;
constexpr std::int64_t kEsRound = 0, kEsFlat = 2;

// The points in which the chart's pens differ from one another; the initial values describe a
// plain pen: black, solid, one wide, visible, round ends. Callers name only what differs, as in
// {.visible = false}. Designated initializers must follow the order of declaration, so moving a
// field can break calls that name two of them.
struct PenLook {
    std::int64_t color = kBlack;
    std::int64_t style = kPsSolid;
    std::int64_t width = 1;
    bool visible = true;
    std::int64_t endStyle = kEsRound;
};

// The class library's pen and the chart pen's additions.
std::vector<Prop> PenRows(const PenLook& look) {
    // Mode is checked for its kind alone. SmallDots and SmallSpace have no field in PenLook, so a
    // pen that starts with other values for them cannot be described by this helper as it stands.
    return {Ord("Color", TTK::tkInteger, look.color),     Named("Mode", TTK::tkEnumeration),
            Ord("Style", TTK::tkEnumeration, look.style), Ord("Width", TTK::tkInteger, look.width),
            Ord("EndStyle", TTK::tkEnumeration, look.endStyle), Bool("SmallDots", false),
            Ord("SmallSpace", TTK::tkInteger, 0),         Bool("Visible", look.visible)};
}

// Colour and style vary from brush to brush; the background colour is expected to be none for any
// brush described this way.
std::vector<Prop> BrushRows(std::int64_t color, std::int64_t style) {
    return {Ord("Color", TTK::tkInteger, color), Ord("Style", TTK::tkEnumeration, style),
            Ord("BackColor", TTK::tkInteger, kNone), Part("Image")};
}

// One size serves both directions, so a shadow with unequal offsets needs rows of its own. Size
// and visibility are separate: a shadow can be visible with size 0, as the panel's and the series'
// are.
std::vector<Prop> ShadowRows(std::int64_t color, std::int64_t size, bool visible) {
    return {Bool("Clip", false),
            Ord("Color", TTK::tkInteger, color),
            Ord("HorizSize", TTK::tkInteger, size),
            Bool("Smooth", true),
            Ord("SmoothBlur", TTK::tkInteger, 0),
            Ord("Transparency", TTK::tkInteger, 0),
            Ord("VertSize", TTK::tkInteger, size),
            Bool("Visible", visible)};
}

// The gradient's own names, without its second layer.
std::vector<Prop> GradientLayerRows(bool visible) {
    // The order of these rows matters, because GradientRows replaces some of them by position: 2
    // is Direction, 3 is EndColor and 7 is StartColor. Add new rows at the end, or change those
    // indexes as well. The three start with a kind and no value, and stay so for the second layer.
    return {Ord("Angle", TTK::tkInteger, 0),
            Ord("Balance", TTK::tkInteger, 50),
            Named("Direction", TTK::tkEnumeration),
            Named("EndColor", TTK::tkInteger),
            Ord("MidColor", TTK::tkInteger, kNone),
            Ord("RadialX", TTK::tkInteger, 0),
            Ord("RadialY", TTK::tkInteger, 0),
            Named("StartColor", TTK::tkInteger),
            Bool("Visible", visible)};
}

// The three values in which the chart's gradients differ. The initial ones fit a gradient whose
// owner changes nothing; kBoxGradient below is the other look in use.
struct GradientLook {
    std::int64_t direction = 0;  // gdTopBottom
    std::int64_t startColor = kWhite;
    std::int64_t endColor = 0xFFFF;
};

// A chart gradient as it is made, with its second layer.
std::vector<Prop> GradientRows(const GradientLook& look = {}) {
    // Begins with the nine rows of a layer, gives three of them their expected values, adds the
    // SubGradient part, and then appends that part's nine rows and its Transparency under the
    // prefix SubGradient. That makes 9 + 1 + 10 = 20 rows for one gradient.
    auto rows = GradientLayerRows(false);
    rows[2] = Ord("Direction", TTK::tkEnumeration, look.direction);
    rows[3] = Ord("EndColor", TTK::tkInteger, look.endColor);
    rows[7] = Ord("StartColor", TTK::tkInteger, look.startColor);
    rows.push_back(Part("SubGradient"));
    return Join(rows, Within("SubGradient", Join(GradientLayerRows(false), {Ord("Transparency", TTK::tkInteger, 50)})));
}

// The legend's and the marks' boxes: right to left, silver to white.
constexpr GradientLook kBoxGradient{.direction = 3, .startColor = kSilver, .endColor = kWhite};  // gdRightLeft

// The font's own rows, followed by the pens and gradients inside it. The outline is a plain pen
// that starts hidden. Gradient.Outline stands among the font's rows because GradientRows, shared
// with gradients outside fonts, does not have it. Height, Name and Style are checked for their
// kind alone, so a font with a style of its own, such as the foot's italic, still fits.
std::vector<Prop> FontRows(std::int64_t color) {
    return Join({Ord("Charset", TTK::tkInteger, 1), Ord("Color", TTK::tkInteger, color), Part("Gradient"),
                 Named("Height", TTK::tkInteger), Ord("InterCharSize", TTK::tkInteger, 0), Named("Name", TTK::tkString),
                 Part("OutLine"), Part("Picture"), Part("Shadow"), Named("Style", TTK::tkSet),
                 Bool("Gradient.Outline", false), Part("Picture.Filters")},
                Join(Within("OutLine", PenRows({.visible = false})), Within("Gradient", GradientRows())));
}

// The framed text box's names every published shape shares.
std::vector<Prop> ShapeRows(std::int64_t color, bool transparent) {
    // Colour and transparency are what set the boxes apart: titles are white and transparent,
    // marks have the info background and are opaque. Font and Gradient appear just as parts;
    // callers that want their contents checked add those rows under a prefix.
    return {Ord("Bevel", TTK::tkEnumeration, 0),  // bvNone
            Ord("BevelWidth", TTK::tkInteger, 2),
            Ord("Color", TTK::tkInteger, color),
            Part("Font"),
            Part("Gradient"),
            Part("Picture"),
            Part("Shadow"),
            Ord("ShapeStyle", TTK::tkEnumeration, 0),  // fosRectangle
            Ord("Transparency", TTK::tkInteger, 0),
            Bool("Transparent", transparent)};
}

// Mode has its expected value here, while the panel's own BackImageMode is checked elsewhere for
// its kind alone.
std::vector<Prop> BackImageRows() {
    return {Bool("Inside", false), Ord("Left", TTK::tkInteger, 0),
            Ord("Mode", TTK::tkEnumeration, 0),  // pbmStretch
            Ord("Top", TTK::tkInteger, 0), Part("Filters")};
}

// The shared box, then what a chart title adds, then its whole font under the prefix Font. The
// font colour is a parameter because titles and feet differ in it. Left and Top have no expected
// value, and CustomPosition is false in a new chart.
std::vector<Prop> TitleRows(std::int64_t fontColor) {
    return Join(Join(ShapeRows(kWhite, true),
                     {Part("Brush"), Part("Frame"), Ord("TextFormat", TTK::tkEnumeration, 0),  // ttfNormal
                      Bool("Visible", true), Bool("AdjustFrame", true),
                      Ord("Alignment", TTK::tkEnumeration, 2),  // taCenter
                      Part("Text"), Ord("VertMargin", TTK::tkInteger, 5), Bool("CustomPosition", false),
                      Named("Left", TTK::tkInteger), Named("Top", TTK::tkInteger)}),
                Within("Font", FontRows(fontColor)));
}

// Rows shared by the four walls. Picture and Shadow are left out because not each wall is expected
// to have them; the caller adds them where they belong.
std::vector<Prop> WallRows(std::int64_t color, bool transparent, bool visible) {
    return {Bool("AutoHide", false), Part("Brush"), Ord("Color", TTK::tkInteger, color), Bool("Dark3D", true),
            Ord("EndPosition", TTK::tkInteger, 100), Part("Gradient"), Part("Pen"), Ord("Size", TTK::tkInteger, 0),
            Ord("StartPosition", TTK::tkInteger, 0), Ord("Transparency", TTK::tkInteger, 0),
            Bool("Transparent", transparent), Bool("Visible", visible)};
}

std::vector<Prop> PanelPartRows() {
    // Join takes two lists at a time, hence the nesting. Each part's rows get the part's name as
    // prefix, and a part inside a part gets a dotted one, as in Zoom.Pen. Elevation and Rotation
    // start at 345, which is 15 degrees short of a full turn. The zoom's pen is a plain one in
    // white, and its brush starts with style 1, unlike the series' brush with style 0.
    return Join(
        Join(Join(Within("Border", PenRows({.visible = false, .endStyle = kEsFlat})),
                  Within("Shadow", ShadowRows(kSilver, 0, true))),
             Join(Within("View3DOptions",
                         {Ord("Elevation", TTK::tkInteger, 345), Ord("Rotation", TTK::tkInteger, 345),
                          Ord("Tilt", TTK::tkInteger, 0), Ord("Zoom", TTK::tkInteger, 100),
                          Ord("FontZoom", TTK::tkInteger, 100), Bool("ZoomText", true),
                          Ord("HorizOffset", TTK::tkInteger, 0), Ord("VertOffset", TTK::tkInteger, 0),
                          Bool("Orthogonal", true), Ord("OrthoAngle", TTK::tkInteger, 45),
                          Ord("Perspective", TTK::tkInteger, 100)}),
                  Within("Zoom", {Bool("Allow", true), Bool("Animated", false), Ord("AnimatedSteps", TTK::tkInteger, 8),
                                  Part("Brush"), Ord("Direction", TTK::tkEnumeration, 2),  // tzdBoth
                                  Named("KeyShift", TTK::tkSet), Ord("MinimumPixels", TTK::tkInteger, 16),
                                  Ord("MouseButton", TTK::tkEnumeration, 0),  // mbLeft
                                  Part("Pen"), Bool("UpLeftZooms", false)}))),
        Join(Join(Within("Zoom.Brush", {Ord("Color", TTK::tkInteger, kWhite), Ord("Style", TTK::tkEnumeration, 1)}),
                  Within("Zoom.Pen", PenRows({.color = kWhite}))),
             Join(Within("Gradient", GradientRows()), Within("BackImage", BackImageRows()))));
}

// Collects the rows of the parts that hang directly on the chart. The list grows step by step,
// each line joining one part's rows to those before it.
std::vector<Prop> TitlesAndWallsRows() {
    std::vector<Prop> rows;
    // Title and subtitle share one set of expectations, and the two feet another; the pairs differ
    // in their font colour alone.
    for (const char* title : {"Title", "SubTitle"}) rows = Join(rows, Within(title, TitleRows(0xFF0000)));
    for (const char* foot : {"Foot", "SubFoot"}) rows = Join(rows, Within(foot, TitleRows(0x0000FF)));
    // The back wall is the one transparent wall, and the one with rows for a shadow, which is
    // expected hidden and grey.
    rows = Join(rows, Within("BackWall", Join(WallRows(kSilver, true, true),
                                              {Part("Picture"), Part("Shadow"), Bool("Shadow.Visible", false),
                                               Ord("Shadow.Color", TTK::tkInteger, kGray)})));
    rows = Join(rows, Within("LeftWall", Join(WallRows(0x80FFFF, false, true), {Part("Picture")})));
    rows = Join(rows, Within("BottomWall", WallRows(kWhite, false, true)));
    // The right wall exists from the start but is not shown, so its name can be looked up in a new
    // chart like the others.
    rows = Join(rows, Within("RightWall", WallRows(kSilver, false, false)));
    // Pages count from 1: a new chart stands on page 1 even though MaxPointsPerPage is 0.
    rows = Join(rows, Within("Pages", {Bool("AutoScale", false), Ord("Current", TTK::tkInteger, 1),
                                       Ord("MaxPointsPerPage", TTK::tkInteger, 0), Bool("ScaleLastPage", true)}));
    // The legend's box starts with another direction and other colours than the panel's gradient,
    // so it needs the look passed in.
    rows = Join(rows, Within("Legend.Gradient", GradientRows(kBoxGradient)));
    return rows;
}

std::vector<Prop> AxisPartRows() {
    // The axis line is two wide with a LineMode of its own, the grid is grey and dotted, the three
    // kinds of ticks are grey and solid, and the minor grid starts hidden. The axis title uses the
    // same box rows as chart titles, but its words are the single string Caption, where chart
    // titles have the part Text.
    return Join(
        Join(Within("Axis", Join(PenRows({.width = 2}), {Ord("LineMode", TTK::tkEnumeration, 0)})),  // lmLine
             Within("Grid", PenRows({.color = kGray, .style = kPsDot}))),
        Join(Join(Within("Ticks", PenRows({.color = kGray})), Within("TicksInner", PenRows({.color = kGray}))),
             Join(Join(Within("MinorTicks", PenRows({.color = kGray})),
                       Within("MinorGrid", PenRows({.visible = false}))),
                  Within("Title", Join(ShapeRows(kWhite, true),
                                       {Ord("Angle", TTK::tkInteger, 0), Text("Caption", ""), Part("Brush"),
                                        Part("Pen"), Ord("RoundSize", TTK::tkInteger, 16), Bool("Visible", true)})))));
}

std::vector<Prop> SeriesPartRows() {
    // The two value lists differ in name and order alone: X is expected with order 1 and Y with
    // order 0. ValueSource is empty until a source is named.
    auto valueList = [](const char* name, std::int64_t order) {
        return std::vector<Prop>{Bool("DateTime", false), Text("Name", name), Ord("Order", TTK::tkEnumeration, order),
                                 Text("ValueSource", "")};
    };
    std::vector<Prop> rows = Join(Within("XValues", valueList("X", 1)), Within("YValues", valueList("Y", 0)));
    // Empty braces take PenLook's initial values, so the line pen is expected to be a plain
    // visible one.
    rows = Join(rows, Within("LinePen", PenRows({})));
    // The brush starts with the default-colour marker and not with a fixed colour.
    rows = Join(rows, Within("Brush", BrushRows(kDefault, 0)));
    rows = Join(rows, Within("OutLine", PenRows({.visible = false})));
    rows = Join(rows, Within("Shadow", ShadowRows(kSilver, 0, true)));
    rows = Join(rows, Within("Gradient", GradientRows()));
    // The pointer is expected hidden in a plain line series, yet its parts can be looked up, the
    // whole gradient included.
    rows = Join(rows, Within("Pointer.Gradient", GradientRows()));
    rows = Join(rows, Within("Pointer", {Part("Brush"), Bool("Dark3D", true), Bool("Draw3D", true), Part("Gradient"),
                                         Ord("HorizSize", TTK::tkInteger, 4), Bool("InflateMargins", true), Part("Pen"),
                                         Part("Shadow"), Ord("Style", TTK::tkEnumeration, 0),  // psRectangle
                                         Ord("Transparency", TTK::tkInteger, 0), Ord("VertSize", TTK::tkInteger, 4),
                                         Bool("Visible", false)}));
    // Color and BackColor are both expected to show the info background; a default changed in one
    // of them has to be weighed against the other row. Visible has a kind and no value here. Style
    // 2 and DrawEvery 1 stand for labels on each point.
    rows = Join(rows, Within("Marks", Join(ShapeRows(kInfoBk, false),
                                           {Ord("Angle", TTK::tkInteger, 0), Part("Arrow"),
                                            Named("ArrowLength", TTK::tkInteger), Part("Callout"),
                                            Ord("BackColor", TTK::tkInteger, kInfoBk), Part("Brush"),
                                            Bool("Clip", false), Ord("DrawEvery", TTK::tkInteger, 1), Part("Frame"),
                                            Part("Margins"), Bool("MultiLine", false),
                                            Ord("Style", TTK::tkEnumeration, 2),      // smsLabel
                                            Part("Symbol"), Ord("TextAlign", TTK::tkEnumeration, 2),  // taCenter
                                            Named("Visible", TTK::tkEnumeration)})));
    // The marks' arrow is a plain pen except for its white colour, and the gradient in the next
    // line is the same as the legend's.
    rows = Join(rows, Within("Marks.Arrow", PenRows({.color = kWhite})));
    rows = Join(rows, Within("Marks.Gradient", GradientRows(kBoxGradient)));
    rows = Join(rows, Within("Marks.Margins", {Ord("Left", TTK::tkInteger, 20), Ord("Top", TTK::tkInteger, 5),
                                               Ord("Right", TTK::tkInteger, 20), Ord("Bottom", TTK::tkInteger, 5),
                                               Ord("Units", TTK::tkEnumeration, 0)}));  // maPercentFont
    return rows;
}

// Looks up each list on the object that holds the parts: panel, titles, walls and the axis from
// the chart, the rest from the series. The counts are added up so that all the lists are gone
// through before the sum is held against 0.
TEST(PublishedNames, EveryNameOfTheChartsPartsIsFoundByNameWithItsKindAndDefault) {
    TChart chart;
    TLineSeries series;
    series.SetParentChart(&chart);
    int missing = ExpectRowsPublished(chart, "TChart", PanelPartRows());
    missing += ExpectRowsPublished(chart, "TChart", TitlesAndWallsRows());
    missing += ExpectRowsPublished(chart, "TChart", Within("BottomAxis", AxisPartRows()));
    // The depth axis gets this single row because it starts hidden, unlike the bottom axis, whose
    // Visible is expected true.
    missing += ExpectRowsPublished(chart, "TChart", {Bool("DepthAxis.Visible", false)});
    missing += ExpectRowsPublished(series, "TLineSeries", SeriesPartRows());
    EXPECT_EQ(missing, 0);
    // Taken out before the locals go: the series is destroyed first and the chart must no longer
    // list it.
    series.SetParentChart(nullptr);
}

// Defaults the constructors give to inner parts: the grids' own names, the
// hidden far depth axis, and the shadows and font styles some boxes take.
TEST(PublishedNames, TheDefaultsConstructorsGiveInnerPartsAreFoundByName) {
    TChart chart;
    TLineSeries series;
    series.SetParentChart(&chart);
    // A set is compared as a bit mask with one bit per member, so bold alone is 1, italic alone is
    // 2, and both together would be 3.
    const std::int64_t kFsBold = 1, kFsItalic = 2;
    // These values are given by the owner of a part and not by the part's own class, so the
    // general lists above cannot carry them. The grids show it: ZPosition is 0 for the bottom axis
    // but 100 for the top and right ones. Shadow sizes differ as well, with 3 for the chart title
    // and 2 for the legend's title.
    int missing = ExpectRowsPublished(
        chart, "TChart",
        {Ord("BottomAxis.Grid.DrawEvery", TTK::tkInteger, 1), Number("BottomAxis.Grid.ZPosition", 0),
         Number("TopAxis.Grid.ZPosition", 100), Number("RightAxis.Grid.ZPosition", 100),
         Bool("DepthTopAxis.Visible", false), Ord("Title.Shadow.Color", TTK::tkInteger, 0),
         Ord("Title.Shadow.HorizSize", TTK::tkInteger, 3), Ord("Title.Shadow.VertSize", TTK::tkInteger, 3),
         Ord("Foot.Font.Style", TTK::tkSet, kFsItalic), Ord("Legend.Title.Font.Style", TTK::tkSet, kFsBold),
         Ord("Legend.Title.Shadow.Color", TTK::tkInteger, kSilver),
         Ord("Legend.Title.Shadow.HorizSize", TTK::tkInteger, 2), Ord("Legend.Title.Shadow.VertSize", TTK::tkInteger, 2),
         Ord("Legend.Symbol.Shadow.HorizSize", TTK::tkInteger, 3), Bool("Legend.Symbol.Gradient.Visible", false)});
    // The marks' symbol has a shadow of 1, while the legend's symbol has 3.
    missing += ExpectRowsPublished(series, "TLineSeries", {Ord("Marks.Symbol.Shadow.HorizSize", TTK::tkInteger, 1)});
    EXPECT_EQ(missing, 0);
    series.SetParentChart(nullptr);
}

// Objects no chart name leads to: the filters of a picture, an axis' own
// label and a mark's own box.
TEST(PublishedNames, EveryFilterAndItemNameIsFoundByNameWithItsKindAndDefault) {
    // The two names shared by the filters tested here; rowsOf puts them in front of a filter's own
    // rows.
    const std::vector<Prop> filter = {Bool("Enabled", true), Part("Region")};
    auto rowsOf = [&](std::vector<Prop> own) { return Join(filter, own); };
    int missing = 0;
    // Takes a temporary, which lives until the end of the call's full expression, long enough for
    // the look-up but no longer. The result is added to missing through the captured reference.
    auto check = [&](TPersistent&& instance, const char* name, std::vector<Prop> own) {
        missing += ExpectRowsPublished(instance, name, rowsOf(std::move(own)));
    };
    check(TBlurFilter(), "TBlurFilter", {Ord("Amount", TTK::tkInteger, 1), Ord("Steps", TTK::tkInteger, 1)});
    check(TResizeFilter(), "TResizeFilter", {Ord("Width", TTK::tkInteger, 0), Ord("Height", TTK::tkInteger, 0)});
    check(TCropFilter(), "TCropFilter",
          {Ord("Left", TTK::tkInteger, 0), Ord("Top", TTK::tkInteger, 0), Bool("Smooth", false),
           Ord("Width", TTK::tkInteger, 0), Ord("Height", TTK::tkInteger, 0)});
    // An empty list of its own still has Enabled and Region checked, so the filters without
    // settings are not skipped.
    check(TInvertFilter(), "TInvertFilter", {});
    check(TGrayScaleFilter(), "TGrayScaleFilter", {Ord("Method", TTK::tkEnumeration, 0)});  // gmSimple
    check(TFlipFilter(), "TFlipFilter", {});
    check(TReverseFilter(), "TReverseFilter", {});
    check(TMosaicFilter(), "TMosaicFilter", {Ord("Amount", TTK::tkInteger, 8)});
    // Amount and Percent are checked here for their kind alone, as they are for the contrast
    // filter; changed defaults in these two do not fail the test.
    check(TBrightnessFilter(), "TBrightnessFilter", {Named("Amount", TTK::tkInteger), Named("Percent", TTK::tkEnumeration)});
    check(TContrastFilter(), "TContrastFilter", {Named("Amount", TTK::tkInteger), Named("Percent", TTK::tkEnumeration)});
    check(TColorFilter(), "TColorFilter",
          {Ord("Red", TTK::tkInteger, 0), Ord("Green", TTK::tkInteger, 0), Ord("Blue", TTK::tkInteger, 0)});
    check(THueLumSatFilter(), "THueLumSatFilter",
          {Ord("Hue", TTK::tkInteger, 0), Ord("Luminance", TTK::tkInteger, 0), Ord("Saturation", TTK::tkInteger, 0)});
    check(TSharpenFilter(), "TSharpenFilter", {});
    check(TEmbossFilter(), "TEmbossFilter", {});
    check(TSoftenFilter(), "TSoftenFilter", {});
    check(TGammaCorrectionFilter(), "TGammaCorrectionFilter", {Ord("Amount", TTK::tkInteger, 70)});
    // Number rows are for floating-point properties, so the angle may be a fraction, where the
    // fonts' and gradients' settings are whole numbers.
    check(TRotateFilter(), "TRotateFilter",
          {Number("Angle", 0), Bool("AutoSize", true), Ord("BackColor", TTK::tkInteger, kWhite)});
    check(TMirrorFilter(), "TMirrorFilter", {Ord("Direction", TTK::tkEnumeration, 0)});  // mdDown
    check(TTileFilter(), "TTileFilter", {Ord("NumCols", TTK::tkInteger, 3), Ord("NumRows", TTK::tkInteger, 3)});
    check(TBevelFilter(), "TBevelFilter", {Ord("Bright", TTK::tkInteger, 64), Ord("Size", TTK::tkInteger, 15)});
    check(TZoomFilter(), "TZoomFilter", {Number("Percent", 10), Bool("Smooth", false)});

    TChart chart;
    TLineSeries series;
    series.SetParentChart(&chart);
    // The series has no points and nothing was put into Items() here, so the box for index 0 has
    // to come from Get itself. It is expected to look like the marks' own box: info background,
    // opaque.
    missing += ExpectRowsPublished(series.Marks().Items().Get(0), "TMarksItem",
                                   Join(ShapeRows(kInfoBk, false), {Part("Text")}));
    TAxisItems items(&chart);
    // Text and Value are expected to be what was passed to AddText, "one" and 1, while the box
    // rows are the defaults of a label.
    missing += ExpectRowsPublished(items.AddText(1, "one"), "TAxisItem",
                                   Join(ShapeRows(kWhite, true), {Text("Text", "one"), Number("Value", 1)}));
    // The function belongs to no series, so these are the values its constructor sets.
    TChartFunction function;
    missing += ExpectRowsPublished(function, "TChartFunction",
                                   {Number("Period", 0), Ord("PeriodAlign", TTK::tkEnumeration, 1),  // paCenter
                                    Ord("PeriodStyle", TTK::tkEnumeration, 0)});                  // psNumPoints
    EXPECT_EQ(missing, 0);
    series.SetParentChart(nullptr);
}

}  // namespace
