// A chart copied from another: axes (custom ones with their links), walls,
// paging, palette and switches come along.

#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

TEST(ChartAssign, ACopyTakesAxesWallsAndSwitches) {
    platform::testing::UseHeadlessDisplay();
    TChart source, copy;
    source.SetChart3DPercent(40);
    source.SetAxisBehind(false);
    source.SetView3DWalls(false);
    source.SetMarginLeft(17);
    source.LeftAxis()->Title().SetCaption("h, m");
    source.PaletteColors = {0x111111, 0x222222};
    source.Pages().SetMaxPointsPerPage(50);
    TChartAxis* voltage = source.CustomAxes().Add();
    voltage->SetOtherSide(true);
    voltage->Title().SetCaption("U, V");
    TChartAxis* follower = source.CustomAxes().Add();
    source.CustomAxes().SetMaster(follower, source.LeftAxis());
    source.BackWall().SetColor(clWhite);
    source.LeftWall().SetSize(4);
    source.SetScrollMouseButton(TMouseButton::mbMiddle);
    source.SetColorPaletteIndex(4);

    copy.CustomAxes().Add();  // replaced, not kept beside the copies
    copy.CustomAxes().Add();
    copy.CustomAxes().Add();
    copy.Assign(&source);
    EXPECT_EQ(copy.Chart3DPercent(), 40);
    EXPECT_FALSE(copy.AxisBehind());
    EXPECT_FALSE(copy.View3DWalls());
    EXPECT_EQ(copy.MarginLeft(), 17);
    EXPECT_EQ(copy.LeftAxis()->Title().Caption(), "h, m");
    EXPECT_EQ(copy.PaletteColors, source.PaletteColors);
    EXPECT_EQ(copy.Pages().MaxPointsPerPage(), 50);
    ASSERT_EQ(copy.CustomAxes().Count(), 2);
    EXPECT_EQ(copy.Axes().size(), source.Axes().size());
    EXPECT_TRUE(copy.CustomAxes().GetAxis(0)->OtherSide());
    EXPECT_EQ(copy.CustomAxes().GetAxis(0)->Title().Caption(), "U, V");
    EXPECT_EQ(copy.CustomAxes().Master(copy.CustomAxes().GetAxis(1)), copy.LeftAxis());
    EXPECT_EQ(copy.BackWall().Color(), clWhite);
    EXPECT_EQ(copy.LeftWall().Size(), 4);
    EXPECT_EQ(copy.ScrollMouseButton(), TMouseButton::mbMiddle);
    EXPECT_EQ(copy.ColorPaletteIndex(), 4);  // so the copy saves the palette it shows

    // the link works in the copy
    copy.LeftAxis()->SetLimits(3, 7);
    EXPECT_DOUBLE_EQ(copy.CustomAxes().GetAxis(1)->Maximum(), 7);
}

// A chart given itself keeps everything, its custom axes and the series on
// them most of all; a copy into another chart is the control.
TEST(ChartAssign, AChartGivenItselfKeepsItsCustomAxesAndSettings) {
    platform::testing::UseHeadlessDisplay();
    for (const bool itself : {false, true}) {
        TChart source, other;
        TChart& into = itself ? source : other;
        TChartAxis* voltage = source.CustomAxes().Add();
        voltage->Title().SetCaption("U, V");
        TChartAxis* follower = source.CustomAxes().Add();
        source.CustomAxes().SetMaster(follower, source.LeftAxis());
        source.Title().Text().Add("Полёт");
        source.Legend().SetFirstValue(2);
        source.BackWall().SetColor(clWhite);
        TLineSeries series;
        series.SetParentChart(&into);
        if (itself) series.SetCustomVertAxis(voltage);

        into.Assign(&source);
        ASSERT_EQ(into.CustomAxes().Count(), 2) << itself;
        EXPECT_EQ(into.CustomAxes().GetAxis(0)->Title().Caption(), "U, V") << itself;
        EXPECT_EQ(into.CustomAxes().Master(into.CustomAxes().GetAxis(1)), into.LeftAxis()) << itself;
        ASSERT_EQ(into.Title().Text().Count(), 1) << itself;
        EXPECT_EQ(into.Title().Text().Strings(0), "Полёт") << itself;
        EXPECT_EQ(into.Legend().FirstValue(), 2) << itself;
        EXPECT_EQ(into.BackWall().Color(), clWhite) << itself;
        if (itself) {
            EXPECT_EQ(series.GetVertAxis(), voltage);
        }
        series.SetParentChart(nullptr);
    }
}

// An axis given itself keeps its hand-made labels and its settings; a copy
// into another axis of the same chart is the control.
TEST(ChartAssign, AnAxisGivenItselfKeepsItsLabels) {
    platform::testing::UseHeadlessDisplay();
    for (const bool itself : {false, true}) {
        TChart chart;
        TChartAxis* source = chart.LeftAxis();
        TChartAxis* into = itself ? source : chart.RightAxis();
        source->Items().AddText(2.5, "Старт");
        source->Items().AddText(7, "Отсечка");
        source->Title().SetCaption("H, м");
        source->SetIncrement(0.5);

        into->Assign(source);
        ASSERT_EQ(into->Items().Count(), 2) << itself;
        EXPECT_EQ(into->Items().GetItem(0).Text(), "Старт") << itself;
        EXPECT_DOUBLE_EQ(into->Items().GetItem(1).Value(), 7) << itself;
        EXPECT_FALSE(into->Items().Automatic()) << itself;
        EXPECT_EQ(into->Title().Caption(), "H, м") << itself;
        EXPECT_DOUBLE_EQ(into->Increment(), 0.5) << itself;
    }
}
