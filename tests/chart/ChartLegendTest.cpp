// The legend's rows, texts, check-box clicks and layout on a canvas that
// measures 7 pixels a character and 13 a line.

#include "chart/core/ChartExceptions.h"
#include "chart/legend/ChartLegend.h"
#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/series/SeriesGroups.h"
#include "ui/core/MemoryStream.h"

#include "tests/chart/ChartTestPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A chart without axes or margins, so the plot is the whole drawing at
// first; the legend keeps its frame (one pixel) but casts no shadow.
class LegendChart : public TCustomChart {
public:
    // Everything that would take room or add drawing of its own is switched off, so the numbers in
    // the tests follow from the text sizes and the legend's settings alone. The canvas is a
    // member, already built when this body passes its address to the chart.
    LegendChart() {
        SetView3D(false);
        SetCanvas(&canvas);
        SetAxisVisible(false);
        SetBevelOuter(TPanelBevel::bvNone);
        SetMarginUnits(muPixels);
        for (int i = 0; i < 4; ++i) SetMargin(i, 0);
        Legend().Shadow().SetVisible(false);
        Legend().Symbol().Shadow().SetVisible(false);
    }
    // The series are detached while the chart is still whole. After this body the members are
    // destroyed, series first, and the base chart only after them.
    ~LegendChart() override {
        for (auto& s : series) s->SetParentChart(nullptr);
    }
    // The series are held by pointer, so the returned reference stays valid when the list grows.
    // Each starts with the points (0, 1) and (1, 2); tests that need other values clear it first.
    TLineSeries& Add(const std::string& title) {
        series.push_back(std::make_unique<TLineSeries>());
        TLineSeries& s = *series.back();
        s.SetTitle(title);
        s.SetParentChart(this);
        s.AddPointXY(0, 1);
        s.AddPointXY(1, 2);
        return s;
    }
    // The recordings are emptied before each drawing, so that what is found afterwards belongs to
    // the latest one.
    void Draw(int width, int height) {
        canvas.texts.clear();
        canvas.rectangles.clear();
        canvas.segments.clear();
        RenderTo(ControlCanvas(), TRect{0, 0, width, height});
    }
    // Texts come back in the order they were drawn, so comparing the whole list also catches an
    // extra text or a wrong order.
    std::vector<std::string> Written() const {
        std::vector<std::string> out;
        for (const auto& t : canvas.texts) out.push_back(t.text);
        return out;
    }
    // The pointer leads into the recorded texts and must not be used after the next Draw, which
    // clears them. Null means the text was not drawn.
    const FixedPitchCanvas::Text* Find(const std::string& text) const {
        for (const auto& t : canvas.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    FixedPitchCanvas canvas;
    std::vector<std::unique_ptr<TLineSeries>> series;

protected:
    // Without a panel background, the recorded rectangles hold nothing drawn for it.
    void DrawPanelBackground(const TRect&) override {}
};

using LegendTexts = std::vector<std::string>;

}  // namespace

// The legend's style is left automatic at first. A single series makes it list values, a second
// one makes it list titles, and InternalStyle tells which was chosen. The empty label of the
// second point writes no text at all, so "7" stands alone.
TEST(ChartLegend, OneSeriesListsItsValuesAndTwoListTheSeries) {
    LegendChart chart;
    TLineSeries& a = chart.Add("Alpha");
    a.Clear();
    a.AddPointXY(0, 5, "five");
    a.AddPointXY(1, 7, "");
    TChartLegend& legend = chart.Legend();
    chart.Draw(500, 300);
    EXPECT_EQ(legend.InternalStyle(), lsValues);
    // ltsLeftValue: the value, then the label in a second column
    EXPECT_EQ(chart.Written(), (LegendTexts{"5", "five", "7"}));
    EXPECT_EQ(chart.Find("5")->align, TA_RIGHT);  // values line up on the right
    EXPECT_EQ(chart.Find("five")->align, TA_LEFT);

    chart.Add("Beta");
    chart.Draw(500, 300);
    EXPECT_EQ(legend.InternalStyle(), lsSeries);
    EXPECT_EQ(chart.Written(), (LegendTexts{"Alpha", "Beta"}));

    // Only one series is active now, which would otherwise bring the value list back. With check
    // boxes the titles must stay, or a series switched off could not be clicked on again.
    chart.series[1]->SetActive(false);
    legend.SetCheckBoxes(true);  // with check boxes every series has a row, active or not
    chart.Draw(500, 300);
    EXPECT_EQ(legend.InternalStyle(), lsSeries);
    EXPECT_EQ(legend.ItemCount(), 2);
    EXPECT_EQ(chart.Written(), (LegendTexts{"Alpha", "Beta"}));

    // Each series is reduced to its last Y: 7 for Alpha, and 2 for Beta from the points Add gave
    // it. Beta still has its row although it is inactive.
    legend.SetLegendStyle(lsLastValues);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"7", "2"}));
}

// The series a value legend was told to list (on its chart, another or none)
// is forgotten when it leaves the chart or is freed; the legend then lists
// the series it picks itself.
TEST(ChartLegend, AValueLegendForgetsItsSeriesWhenItLeavesOrIsFreed) {
    LegendChart chart;
    // The values identify the series behind a row: 3 comes from the one the legend picks itself, 8
    // and 9 from those it is told to list.
    TLineSeries& kept = chart.Add("Kept");
    kept.Clear();
    kept.AddPointXY(0, 3);
    TChartLegend& legend = chart.Legend();
    // The style is fixed because the automatic one would turn to titles as soon as a second series
    // joins the chart.
    legend.SetLegendStyle(lsValues);

    LegendChart another;
    for (TCustomAxisPanel* standsOn : {static_cast<TCustomAxisPanel*>(&chart), static_cast<TCustomAxisPanel*>(nullptr),
                                       static_cast<TCustomAxisPanel*>(&another)}) {
        SCOPED_TRACE(standsOn == &chart ? "on the chart" : standsOn ? "on another chart" : "on no chart");
        auto freed = std::make_unique<TLineSeries>();
        freed->SetParentChart(standsOn);
        freed->AddPointXY(0, 8);
        legend.SetSeries(freed.get());
        chart.Draw(500, 300);
        EXPECT_EQ(chart.Written(), (LegendTexts{"8"}));
        // The legend must drop its pointer here, whichever chart the series stood on; the drawing
        // below would otherwise read freed memory.
        freed.reset();
        EXPECT_EQ(legend.Series(), nullptr);
        chart.Draw(500, 300);
        EXPECT_EQ(chart.Written(), (LegendTexts{"3"}));
    }

    TLineSeries leaving;
    leaving.SetParentChart(&chart);
    leaving.AddPointXY(0, 9);
    legend.SetSeries(&leaving);
    // The series is still alive, but leaving the chart is enough for the legend to let it go, at
    // once and without waiting for a drawing.
    leaving.SetParentChart(nullptr);
    EXPECT_EQ(legend.Series(), nullptr);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"3"}));
}

// Character 6 in a row's text separates the columns. The handler changes rows 0 and 1 and leaves
// the third as the legend made it.
TEST(ChartLegend, TextsSplitIntoTwoColumnsAndTheEventHasTheLastWord) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    chart.Add("three");
    std::vector<TLegendStyle> styles;
    chart.OnGetLegendText = [&](TCustomAxisPanel*, TLegendStyle style, int index, std::string& text) {
        styles.push_back(style);
        // The literal is split in two because B is a hexadecimal digit: written together, the
        // escape would swallow both letters.
        if (index == 0) text = "A\x06" "BB";
        // A legend with titles has two columns, so the third part, R, is not written.
        if (index == 1) text = "P\x06Q\x06R";
    };
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"A", "BB", "P", "Q", "three"}));
    EXPECT_EQ(styles, (std::vector<TLegendStyle>{lsSeries, lsSeries, lsSeries}));
    // the second column starts after the widest first column ("three") and a blank
    const int s = 7;
    // The widest first column has 5 characters of 7 pixels, and one blank adds 7, so the second
    // column starts 42 pixels further right in both split rows.
    EXPECT_EQ(chart.Find("BB")->x - chart.Find("A")->x, 5 * 7 + s);
    EXPECT_EQ(chart.Find("Q")->x, chart.Find("BB")->x);
}

TEST(ChartLegend, FirstValueSkipsRowsAndRefusesNegatives) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    chart.Add("three");
    TChartLegend& legend = chart.Legend();
    // The refused value must not be stored, which the next check confirms.
    EXPECT_THROW(legend.SetFirstValue(-1), LegendException);
    EXPECT_EQ(legend.FirstValue(), 0);
    legend.SetFirstValue(1);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"two", "three"}));
    EXPECT_NO_THROW(legend.SetFirstValue(0));
    // Inverting turns the order of the rows round; with the first value back at 0, all three
    // return.
    legend.SetInverted(true);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"three", "two", "one"}));
}

// Clicks take a row of the legend, not a series index. The two differ as soon as a series is kept
// out of the legend, as "three" is here.
TEST(ChartLegend, CheckBoxClicksToggleOrPickASeries) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    chart.Add("three").SetShowInLegend(false);
    chart.Add("four");
    TChartLegend& legend = chart.Legend();
    EXPECT_FALSE(legend.ClickCheckBox(0));  // no check boxes: nothing happens
    EXPECT_TRUE(chart.series[0]->Active());

    legend.SetCheckBoxes(true);
    // Nothing is drawn in this test, so the style that decides what a row stands for is worked out
    // by hand before the clicks.
    legend.ResolveStyle();
    EXPECT_FALSE(legend.ClickCheckBox(-1));
    EXPECT_TRUE(legend.ClickCheckBox(2));  // row 2 is "four": "three" has no row
    EXPECT_FALSE(chart.series[3]->Active());
    EXPECT_TRUE(chart.series[2]->Active());
    legend.ClickCheckBox(2);
    EXPECT_TRUE(chart.series[3]->Active());

    // radio boxes: the first series of the legend stays, the others go off
    legend.SetCheckBoxesStyle(cbsRadio);
    auto active = [&] {
        std::vector<bool> out;
        for (auto& s : chart.series) out.push_back(s->Active());
        return out;
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, false, true, false}));
    legend.ClickCheckBox(1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, true, false}));
}

// After a drawing the items hold the texts and the places they were drawn at. Once a text is set
// from outside, the whole list counts as custom and later drawings no longer fill it from the
// series.
TEST(ChartLegend, ItemsSetFromOutsideAreKeptByLaterDrawings) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    TChartLegend& legend = chart.Legend();
    chart.Draw(500, 300);
    ASSERT_EQ(legend.Items().Count(), 2);
    const TLegendItem& second = legend.Items().GetItem(1);
    EXPECT_EQ(second.Text(), "two");
    const FixedPitchCanvas::Text* drawn = chart.Find("two");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(second.Left(), drawn->x);
    EXPECT_EQ(second.Top(), drawn->y);

    legend.Items().GetItem(0).SetText("mine");
    EXPECT_TRUE(legend.Items().Custom());
    // The new title does not appear below, since even the row that was not edited keeps its text
    // from the earlier drawing.
    chart.series[1]->SetTitle("renamed");
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"mine", "two"}));
}

TEST(ChartLegend, ARightLegendStandsInsideTheFrameAndTakesItsRoom) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    TChartLegend& legend = chart.Legend();
    chart.Draw(500, 300);
    const TRect& r = legend.ShapeRect;
    // F 1: right at 500 - (F + 1); T = 35 + 7 - 1, W = T + 12 + symbol (20 % of W) + 2
    EXPECT_EQ(r.Right, 498);
    // T is 41, and 20 % of 41 + 12 = 53 is 10.6, rounded to 11. The box is 66 wide and runs from
    // 432 to 498, which puts the plot's right edge at 432 - 15 = 417.
    EXPECT_EQ(r.Right - r.Left, 41 + 12 + 11 + 2);
    EXPECT_EQ(r.Top, 30);  // TopPos 10 % of 300
    // two rows of 13, 2 and a tenth of a row above and below
    EXPECT_EQ(r.Bottom - r.Top, 2 * 13 + 2 + 2);
    // HorizMargin 0: 3 % of the 500-pixel plot between the legend and the plot
    EXPECT_EQ(chart.PlotRect().Right, r.Left - 15);

    // A margin other than 0 is taken as it is, 20 pixels here, in place of the 3 %.
    legend.SetHorizMargin(20);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.PlotRect().Right, legend.ShapeRect.Left - 20);

    // The left side mirrors the right: the box runs from 2 to 68 and the plot starts at 68 + 15 =
    // 83. The margin goes back to 0 to bring the 3 % back.
    legend.SetAlignment(laLeft);
    legend.SetHorizMargin(0);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.ShapeRect.Left, 2);
    EXPECT_EQ(chart.PlotRect().Left, legend.ShapeRect.Right + 15);
    EXPECT_EQ(chart.PlotRect().Right, 500);

    // The legend keeps its place but the plot no longer makes way, so the two overlap.
    legend.SetResizeChart(false);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.PlotRect().Left, 0);
}

// Across the top the two series stand side by side in one row. The gap to the plot is 4 % of the
// height, 12 pixels, and is the same above a bottom legend, whose lower edge stays 2 pixels from
// the chart's.
TEST(ChartLegend, TopAndBottomLegendsTakeTheirRoomFromThePlot) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    TChartLegend& legend = chart.Legend();
    legend.SetAlignment(laTop);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.ShapeRect.Top, 2);
    EXPECT_EQ(legend.RowCount(), 1);
    EXPECT_EQ(legend.ColumnCount(), 2);
    EXPECT_EQ(chart.PlotRect().Top, legend.ShapeRect.Bottom + 4 * 300 / 100);

    legend.SetAlignment(laBottom);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.ShapeRect.Bottom, 298);
    EXPECT_EQ(chart.PlotRect().Bottom, legend.ShapeRect.Top - 12);
}

// The height leaves 88 pixels for rows, and 88 div 13 = 6. The remaining 10 pixels are not enough
// for a seventh row, so S6 to S9 are not drawn and cannot be hit.
TEST(ChartLegend, AVerticalLegendShowsOnlyTheRowsThatFit) {
    LegendChart chart;
    for (int i = 0; i < 10; ++i) chart.Add("S" + std::to_string(i));
    TChartLegend& legend = chart.Legend();
    chart.Draw(500, 100);
    // below the top at 10: (100 - 2 - 10) div 13 rows
    EXPECT_EQ(legend.RowCount(), 6);
    EXPECT_EQ(legend.LastValue(), 5);
    EXPECT_EQ(chart.Written(), (LegendTexts{"S0", "S1", "S2", "S3", "S4", "S5"}));
    const int x = (legend.ShapeRect.Left + legend.ShapeRect.Right) / 2;
    // Rows are counted from here down, 13 pixels each, so 5 * 13 + 5 lies inside the sixth row,
    // which is index 5.
    const int top = legend.TitleBottom();
    EXPECT_EQ(legend.HitAt(x, top + 5 * 13 + 5), 5);
    EXPECT_EQ(legend.HitAt(x, top + 6), 0);
    EXPECT_EQ(legend.HitAt(x, top + 6 * 13 + 5), -1);  // below the last row shown
    EXPECT_EQ(legend.HitAt(legend.ShapeRect.Left - 1, top + 6), -1);
}

// Seven items in three columns need three rows. With the limit at 2 there are 2 * 3 = 6 places, so
// the last item shown is 5 and item 6 is left out.
TEST(ChartLegend, AHorizontalLegendFillsColumnsUpToItsRowLimit) {
    struct Case {
        int maxRows, rows, lastValue;
    };
    // seven items 2 characters wide: T 20, symbol 4, a column 32 wide; a
    // 120-pixel plot has room for (120 - 2 - 8) div 32 = 3 columns
    for (const Case& c : {Case{10, 3, 6}, Case{2, 2, 5}}) {
        LegendChart chart;
        for (int i = 0; i < 7; ++i) chart.Add("S" + std::to_string(i));
        TChartLegend& legend = chart.Legend();
        legend.SetAlignment(laTop);
        legend.SetMaxNumRows(c.maxRows);
        chart.Draw(120, 300);
        EXPECT_EQ(legend.ColumnCount(), 3) << c.maxRows;
        EXPECT_EQ(legend.RowCount(), c.rows) << c.maxRows;
        EXPECT_EQ(legend.LastValue(), c.lastValue) << c.maxRows;
        EXPECT_EQ(static_cast<int>(chart.Written().size()), c.lastValue + 1) << c.maxRows;
        // the second row, second column is item 4
        const int cw = (legend.ShapeRect.Right - legend.ShapeRect.Left) / 3;
        // Items fill a row from left to right before the next one starts, so the second row and
        // second column hold 1 * 3 + 1 = 4.
        EXPECT_EQ(legend.HitAt(legend.ShapeRect.Left + cw + 5, legend.TitleBottom() + 13 + 5), 4) << c.maxRows;
    }
}

// For a legend at the top, TopPos works sideways. At 0 the box is centred, from 215 to 285; at 10
// it moves right by 10 % of the free width, 430 / 10 = 43.
TEST(ChartLegend, TopPosPlacesAHorizontalLegendAcrossTheChart) {
    LegendChart chart;
    chart.Add("S1");
    chart.Add("S2");
    TChartLegend& legend = chart.Legend();
    legend.SetAlignment(laTop);
    legend.SetTopPos(0);
    chart.Draw(500, 300);
    const TRect centred = legend.ShapeRect;
    // W = 2 columns x (20 + 4 + 6) + 6 + 4
    EXPECT_EQ(centred.Right - centred.Left, 70);
    EXPECT_EQ((centred.Left + centred.Right) / 2, 250);

    legend.SetTopPos(10);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.ShapeRect.Left - centred.Left, 43);  // a tenth of 500 - 70
}

TEST(ChartLegend, AnInvisibleLegendDrawsNothingAndTakesNoRoom) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    chart.Legend().SetVisible(false);
    chart.Draw(500, 300);
    EXPECT_TRUE(chart.Written().empty());
    EXPECT_EQ(chart.PlotRect(), (TRect{0, 0, 500, 300}));
    // With the legend visible this point would lie inside its box, from 432 to 498 across and 30
    // to 60 down. Hidden, it must not catch the click.
    EXPECT_EQ(chart.FindClickedPart({470, 40}, false).Part, cpChartRect);
}

TEST(ChartLegend, TheRectangleEventMovesTheBoxAndTheRoomFollows) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    // The handler receives the finished box and may change it in place. Its right edge goes from
    // 498 to 448, and both the plot's room and the rows are worked out from the changed box.
    chart.OnGetLegendRect = [](TCustomChart*, TRect& r) {
        r.Left -= 50;
        r.Right -= 50;
    };
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Legend().ShapeRect.Right, 448);
    EXPECT_EQ(chart.PlotRect().Right, chart.Legend().ShapeRect.Left - 15);
    // the rows moved with the box
    ASSERT_NE(chart.Find("Alpha"), nullptr);
    EXPECT_GT(chart.Find("Alpha")->x, chart.Legend().ShapeRect.Left);
    EXPECT_LT(chart.Find("Alpha")->x + 5 * 7, 448);
}

TEST(ChartLegend, ACustomPositionKeepsItsPlaceAndLeavesThePlotAlone) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    TChartLegend& legend = chart.Legend();
    // Setting either coordinate by hand makes the position custom. The legend then takes no room
    // from the plot, whose rectangle remains the whole drawing.
    legend.SetLeft(100);
    legend.SetTop(40);
    EXPECT_TRUE(legend.CustomPosition());
    std::vector<std::string> order;
    chart.series[0]->AfterDrawValues = [&](TChartSeries*) { order.push_back("series"); };
    chart.Draw(500, 300);
    EXPECT_EQ(chart.PlotRect(), (TRect{0, 0, 500, 300}));
    EXPECT_EQ(legend.Left(), 100);
    EXPECT_EQ(legend.Top(), 40);
    // drawn over the series, and found before them by a click
    ASSERT_NE(chart.Find("Alpha"), nullptr);
    EXPECT_GT(chart.Find("Alpha")->x, 100);
    // The point is 5 pixels into the second row, so the click must report the legend with row
    // index 1 even though the plot lies beneath it.
    const TChartClickedPart part = chart.FindClickedPart({110, legend.TitleBottom() + 13 + 5}, false);
    EXPECT_EQ(part.Part, cpLegend);
    EXPECT_EQ(part.PointIndex, 1);

    // In percent units the left edge is taken from the width: 50 % of 500 is 250. SetBounds gives
    // the control the same size as the drawing, so both agree on that width.
    legend.SetPositionUnits(muPercent);
    legend.SetLeftPercent(50);
    chart.SetBounds(0, 0, 500, 300);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.Left(), 250);
}

TEST(ChartLegend, FormDataHoldsWhatDiffersAndReadsBack) {
    auto bytes = [](TChart& chart) {
        TMemoryStream stream;
        stream.WriteComponent(&chart);
        return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size()));
    };
    // An untouched chart must not store any of these names. The reader relies on that, since it
    // fills whatever is absent with its own defaults.
    TChart plain;
    for (const char* name : {"Legend.Alignment", "Legend.ColorWidth", "Legend.TopPos", "Legend.Symbol.", "Legend.Visible",
                             "Legend.CustomPosition", "Legend.DividingLines.Visible", "Legend.Title.Text",
                             "Legend.Title.Transparent", "Legend.Title.Visible", "Legend.Shadow."})
        EXPECT_EQ(bytes(plain).find(name), std::string::npos) << name;

    // the legend as the viewer's form sets it
    TChart chart;
    TChartLegend& legend = chart.Legend();
    legend.SetAlignment(laTop);
    // ColorWidth is another way to the symbol's width: the value comes back through
    // Symbol().Width() below.
    legend.SetColorWidth(25);
    legend.Font().SetStyle(TFontStyles{TFontStyle::fsBold});
    legend.SetHorizMargin(9);
    legend.SetLeftPercent(6);
    legend.SetLegendStyle(lsSeries);
    legend.Symbol().SetWidthUnits(lcsPixels);
    legend.SetTopPos(0);
    legend.SetVertMargin(4);
    legend.SetVisible(false);
    legend.Title().SetText({"Curves"});
    legend.Shadow().SetSpread(0);
    legend.Title().SetTextAlignment(TAlignment::taCenter);
    TMemoryStream stream;
    stream.WriteComponent(&chart);
    const std::string written(stream.Memory(), static_cast<std::size_t>(stream.Size()));
    EXPECT_NE(written.find("Legend.Symbol.WidthUnits"), std::string::npos);
    // The row limit was never changed, so it stays out of the data even though other legend
    // properties are written.
    EXPECT_EQ(written.find("Legend.MaxNumRows"), std::string::npos);

    TChart read;
    stream.SetPosition(0);
    stream.ReadComponent(&read);
    TChartLegend& back = read.Legend();
    EXPECT_EQ(back.Alignment(), laTop);
    EXPECT_EQ(back.Symbol().Width(), 25);
    EXPECT_EQ(back.Symbol().WidthUnits(), lcsPixels);
    EXPECT_TRUE(back.Font().Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(back.HorizMargin(), 9);
    EXPECT_EQ(back.LeftPercent(), 6);
    EXPECT_EQ(back.LegendStyle(), lsSeries);
    EXPECT_EQ(back.TopPos(), 0);
    EXPECT_EQ(back.VertMargin(), 4);
    EXPECT_FALSE(back.Visible());
    ASSERT_EQ(back.Title().Text().Count(), 1);
    EXPECT_EQ(back.Title().Text().Strings(0), "Curves");
    EXPECT_EQ(back.Title().TextAlignment(), TAlignment::taCenter);
    // Nothing set this before writing, so it shows a default that survives reading a title with
    // other stored values.
    EXPECT_TRUE(back.Title().Transparent());
    EXPECT_EQ(back.Shadow().Spread(), 0);
}

// Pages count from 1, so page 2 with four points a page begins at index (2 - 1) * 4 = 4. The Y
// values are 100 plus the index, which makes the rows shown easy to tell.
TEST(ChartLegend, APagedValueLegendListsTheCurrentPage) {
    LegendChart chart;
    TLineSeries& s = chart.Add("only");
    s.Clear();
    for (int i = 0; i < 10; ++i) s.AddPointXY(i, 100 + i);
    chart.Legend().SetTextStyle(ltsValue);
    chart.Pages().SetMaxPointsPerPage(4);
    chart.Pages().SetCurrent(2);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Legend().FirstValue(), 4);
    EXPECT_EQ(chart.Written(), (LegendTexts{"104", "105", "106", "107"}));

    // Without the link to the page the list starts at the first point again, although page 2 is
    // still the current one.
    chart.Legend().SetCurrentPage(false);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Legend().FirstValue(), 0);
    EXPECT_EQ(chart.Written().front(), "100");
}

// In this style a row stands for a group, so three series give two rows. A click switches all
// series of the group together.
TEST(ChartLegend, GroupRowsSwitchTheirGroups) {
    LegendChart chart;
    TLineSeries& a = chart.Add("a");
    TLineSeries& b = chart.Add("b");
    TLineSeries& c = chart.Add("c");
    TSeriesGroup* first = chart.SeriesGroups().Add();
    first->SetName("Motion");
    first->Add(&a);
    first->Add(&b);
    TSeriesGroup* second = chart.SeriesGroups().Add();
    second->SetName("Power");
    second->Add(&c);
    TChartLegend& legend = chart.Legend();
    legend.SetLegendStyle(lsSeriesGroups);
    legend.SetCheckBoxes(true);
    chart.Draw(500, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"Motion", "Power"}));
    EXPECT_EQ(legend.SymbolWidth(), 0);  // group rows have no symbol

    legend.ClickCheckBox(0);
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    legend.ClickCheckBox(0);
    EXPECT_TRUE(a.Active());
    // With radio boxes, picking the second group also switches the first one off.
    legend.SetCheckBoxesStyle(cbsRadio);
    legend.ClickCheckBox(1);
    EXPECT_EQ(first->Active(), gaNo);
    EXPECT_EQ(second->Active(), gaYes);
}

TEST(ChartLegend, SymbolWidthFollowsItsUnitsAndRowsTakeTheSeriesColour) {
    LegendChart chart;
    chart.Add("Alpha").SetSeriesColor(clRed);
    chart.Add("Beta").SetSeriesColor(clGreen);
    TChartLegend& legend = chart.Legend();
    legend.SetFontSeriesColor(true);
    std::vector<TColor> colours;
    // the text colour of each row, as the canvas font holds it when written
    legend.Symbol().OnDraw = [&](TLegendSymbol*, TChartSeries*, int, const TRect&) {
        colours.push_back(chart.canvas.Font().Color());
    };
    chart.Draw(500, 300);
    EXPECT_EQ(colours, (std::vector<TColor>{clRed, clGreen}));
    EXPECT_EQ(legend.SymbolWidth(), 11);  // 20 % of the text width T + 12 = 53

    legend.Symbol().SetWidthUnits(lcsPixels);
    // The number 20 stays and only its unit changes, from a percentage of the text width to
    // pixels.
    chart.Draw(500, 300);
    EXPECT_EQ(legend.SymbolWidth(), 20);
    // A squared symbol ignores the width setting and takes its size from the row: 13 less 5 gives
    // 8.
    legend.Symbol().SetSquared(true);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.SymbolWidth(), 13 - 5);
    const TRect symbol = legend.Items().GetItem(0).SymbolRect();
    EXPECT_EQ(symbol.Right - symbol.Left, 8);
    legend.Symbol().SetVisible(false);
    chart.Draw(500, 300);
    EXPECT_EQ(legend.SymbolWidth(), 0);
}

TEST(ChartLegend, DividingLinesRunBetweenRows) {
    LegendChart chart;
    chart.Add("Alpha");
    chart.Add("Beta");
    chart.Add("Gamma");
    TChartLegend& legend = chart.Legend();
    legend.DividingLines().SetVisible(true);
    // The colour tells the dividing lines from the other recorded segments, such as the frame.
    legend.DividingLines().SetColor(clFuchsia);
    chart.Draw(500, 300);
    std::vector<int> ys;
    for (const auto& seg : chart.canvas.segments)
        if (seg.color == clFuchsia) {
            EXPECT_EQ(seg.y0, seg.y1);
            EXPECT_EQ(seg.x0, legend.ShapeRect.Left + 1);
            EXPECT_EQ(seg.x1, legend.ShapeRect.Right - 1);
            ys.push_back(seg.y0);
        }
    // a line above the second and the third row; rows are one pixel taller for it
    ASSERT_EQ(ys.size(), 2u);
    // A dividing line adds one pixel to the row's 13, so neighbouring lines are 14 apart.
    EXPECT_EQ(ys[1] - ys[0], 14);
}

// The limit leaves three columns of two rows, which hold S0 to S5, and inverting affects the order
// of just these. S6 is left out at the end, not S0.
TEST(ChartLegend, AnInvertedRowLimitedLegendKeepsEachTextWithItsRow) {
    LegendChart chart;
    for (int i = 0; i < 7; ++i) chart.Add("S" + std::to_string(i));
    TChartLegend& legend = chart.Legend();
    legend.SetAlignment(laTop);
    legend.SetMaxNumRows(2);
    legend.SetInverted(true);
    chart.Draw(120, 300);
    EXPECT_EQ(chart.Written(), (LegendTexts{"S5", "S4", "S3", "S2", "S1", "S0"}));
    // each text stands where its row's item says
    for (int v = 0; v <= 5; ++v) {
        // Items keep their index when the order is turned, so item v must still hold the place
        // where text S v was drawn.
        const FixedPitchCanvas::Text* t = chart.Find("S" + std::to_string(v));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, legend.Items().GetItem(v).Left()) << v;
    }
}

TEST(ChartLegend, ATitleSitsAboveTheRowsAndWidensTheBox) {
    LegendChart chart;
    chart.Add("A");
    chart.Add("B");
    TChartLegend& legend = chart.Legend();
    // The title is 11 characters wide, 77 pixels, far more than the one-letter rows need. It sets
    // the width of the box at 77 + 7 = 84 and adds its line of 13 and 4 more pixels to the height.
    legend.Title().SetText({"Flight data"});
    chart.Draw(500, 300);
    EXPECT_TRUE(legend.DrawTitle());
    const FixedPitchCanvas::Text* title = chart.Find("Flight data");
    ASSERT_NE(title, nullptr);
    const TRect& r = legend.ShapeRect;
    // a transparent title one line high: rows start below it and 2 pixels
    EXPECT_EQ(legend.TitleBottom(), r.Top + 13 + 2);
    EXPECT_EQ(title->y, r.Top + 2 + 1);
    // Half a character is 7 / 2 = 3 in whole numbers, so the text begins 5 pixels inside the box.
    EXPECT_EQ(title->x, r.Left + 2 + 7 / 2);
    // the title is wider than the rows: the box takes its width ("W" and the line)
    EXPECT_EQ(r.Right - r.Left, 11 * 7 + 7);
    EXPECT_GT(chart.Find("A")->y, legend.TitleBottom());
    EXPECT_EQ(r.Bottom - r.Top, 2 * 13 + 2 + 2 + 13 + 4);
}

TEST(ChartLegend, ASymbolInTheLegendColourIsOutlined) {
    LegendChart chart;
    // plain series draw their symbols as rectangles
    TChartSeries white, navy;
    white.SetSeriesColor(clWhite);
    navy.SetSeriesColor(clNavy);
    for (TChartSeries* s : {&white, &navy}) {
        s->SetParentChart(&chart);
        s->AddPointXY(0, 1);
    }
    TChartLegend& legend = chart.Legend();
    // The legend has the first series' colour, so that series' filled symbol would vanish against
    // it. Navy stands out and needs no outline.
    legend.SetColor(clWhite);
    chart.Draw(500, 300);
    std::vector<std::pair<int, TColor>> symbols;  // row, fill (clNone: outline only)
    for (int row = 0; row < 2; ++row) {
        const TRect symbol = legend.Items().GetItem(row).SymbolRect();
        // Matching by the exact symbol rectangle leaves out the box and its frame. The recording
        // keeps the drawing order, so the outline must come after the fill.
        for (const auto& r : chart.canvas.rectangles)
            if (r.r == symbol) symbols.emplace_back(row, r.brush);
    }
    // the white one is drawn again without its fill so that it shows
    EXPECT_EQ(symbols, (std::vector<std::pair<int, TColor>>{{0, clWhite}, {0, clNone}, {1, clNavy}}));
    // LegendChart's destructor detaches the series in its own list only, so these local ones are
    // taken off by hand.
    for (TChartSeries* s : {&white, &navy}) s->SetParentChart(nullptr);
}

// The tags must be gone before measuring as well as before writing. "Alpha" then gives the same
// width of 66 as plain text, where 12 characters would have made the box 49 pixels wider or more.
TEST(ChartLegend, HtmlRowsAreMeasuredAndWrittenWithoutTheirTags) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle, int index, std::string& text) {
        if (index == 0) text = "<b>Alpha</b>";
    };
    TChartLegend& legend = chart.Legend();
    legend.SetTextFormat(ttfHtml);
    chart.Draw(500, 300);
    const LegendTexts written = chart.Written();
    EXPECT_NE(std::find(written.begin(), written.end(), "Alpha"), written.end());
    EXPECT_EQ(std::find(written.begin(), written.end(), "<b>Alpha</b>"), written.end());
    // as wide as for the plain text: 5 letters, not the 12 with the tags
    EXPECT_EQ(legend.ShapeRect.Right - legend.ShapeRect.Left, 41 + 12 + 11 + 2);
}

TEST(ChartLegend, ThePositionEventMovesARowAndContinuousSymbolsTouch) {
    LegendChart chart;
    chart.Add("one");
    chart.Add("two");
    chart.Add("three");
    TChartLegend& legend = chart.Legend();
    // The handler gets the computed place of each row by reference. Row 1 alone is moved, and its
    // symbol follows because xColor is changed along with x.
    chart.OnGetLegendPos = [](TCustomChart*, int index, int& x, int& y, int& xColor) {
        if (index != 1) return;
        x += 100;
        y += 50;
        xColor += 100;
    };
    chart.Draw(500, 300);
    const TLegendItem& first = legend.Items().GetItem(0);
    const TLegendItem& second = legend.Items().GetItem(1);
    EXPECT_EQ(second.Left(), first.Left() + 100);
    EXPECT_EQ(second.Top(), first.Top() + 13 + 50);
    EXPECT_EQ(second.SymbolRect().Left, first.SymbolRect().Left + 100);

    // The handler is removed first, since a displaced second row could not touch its neighbours.
    chart.OnGetLegendPos = nullptr;
    legend.Symbol().SetContinuous(true);
    chart.Draw(500, 300);
    // A plain symbol covers y + 2 to y + 11 of its 13-pixel row. Continuous ones drop the gaps
    // between rows and overlap by one pixel: the first ends at y0 + 14, the second starts at y0 +
    // 13.
    const int y0 = legend.Items().GetItem(0).Top();
    const TRect a = legend.Items().GetItem(0).SymbolRect();
    const TRect b = legend.Items().GetItem(1).SymbolRect();
    const TRect c = legend.Items().GetItem(2).SymbolRect();
    EXPECT_EQ(a.Top, y0 + 2);          // the first starts as a plain one
    EXPECT_EQ(a.Bottom, y0 + 13 + 1);  // and reaches the next row
    EXPECT_EQ(b.Top, y0 + 13);
    EXPECT_EQ(b.Bottom, c.Top + 1);
    EXPECT_EQ(c.Bottom, y0 + 2 * 13 + 13 + 1 - 3);  // the last ends as a plain one
}

TEST(ChartLegend, OddSettingsDrawNoRowsInsteadOfFailing) {
    // Each setting leaves no row to show: a spacing of -20 makes a row 13 - 20 = -7 pixels high,
    // and the others ask for fewer than no rows or start past the last. The legend must then give
    // up its box and its room instead of dividing by such a height.
    struct Case {
        const char* what;
        std::function<void(TChartLegend&)> set;
        TLegendAlignment side;
    } cases[] = {
        {"rows with no height", [](TChartLegend& l) { l.SetVertSpacing(-20); }, laRight},
        {"rows with no height across", [](TChartLegend& l) { l.SetVertSpacing(-20); }, laTop},
        {"a negative row limit", [](TChartLegend& l) { l.SetMaxNumRows(-1); }, laBottom},
        {"first row past the last", [](TChartLegend& l) { l.SetFirstValue(100); }, laLeft},
    };
    for (const Case& c : cases) {
        LegendChart chart;
        chart.Add("one");
        chart.Add("two");
        TChartLegend& legend = chart.Legend();
        legend.SetAlignment(c.side);
        c.set(legend);
        chart.Draw(500, 300);
        EXPECT_TRUE(chart.Written().empty()) << c.what;
        EXPECT_EQ(chart.PlotRect(), (TRect{0, 0, 500, 300})) << c.what;
        // A right-hand legend of normal size would cover this point, so -1 shows that no row can
        // be hit.
        EXPECT_EQ(legend.HitAt(450, 40), -1) << c.what;
    }
}
