/*
 * Builds the one table through which form data and other by-name code reach a chart's settings,
 * sub-objects and events. The class adds no state of its own: the accessors listed here are
 * inherited, and the table only ties each of them to a published name. Loading goes through the
 * ordinary setters, so their checks and repaints apply then too, and a setter that depends on
 * other settings has to allow for a chart that is only partly loaded. The page's SetCurrent does
 * this by asking whether the chart is loading.
 */
#include "chart/panel/Chart.h"

#include "chart/axes/ChartDepthAxis.h"
#include "ui/core/PublishedProperties.h"

// Published names are part of the form data format: renaming or removing one makes existing data
// that uses it unreadable for that property. The parent handed to the builder is
// TCustomChartPanelExtended, so what that class publishes comes along and is not listed again
// here. To publish something new, add a line to the chain with its name, its getter and its
// setter, and follow it directly with Stored if it should be written only under a condition.
const TClassInfo& TChart::StaticClass() {
    using C = TChart;
    // Walls, axes, titles, legend and pages have no setter, because they belong to the chart for
    // its whole life and are filled in place. The value that closes an Integer, Boolean or
    // Enumeration line is the property's default and has to agree with what a new chart starts
    // with, for example 15 for Chart3DPercent; enumerations pass it as a number, hence the cast of
    // mbRight. CustomAxes and SeriesGroups are written only when they have members, so a chart
    // without them leaves no empty collections in its data.
    static const TClassInfo info =
        TPublished<C>("TChart", TCustomChartPanelExtended::StaticClass())
            .Boolean("AxisBehind", &C::AxisBehind, &C::SetAxisBehind, true)
            .Boolean("AxisVisible", &C::AxisVisible, &C::SetAxisVisible, true)
            .Object("BackWall", &TChartBackWall::StaticClass, [](C& c) { return &c.Walls().Back; }, nullptr)
            .Object("BottomAxis", &TChartAxis::StaticClass, [](C& c) { return c.BottomAxis(); }, nullptr)
            .Object("BottomWall", &TChartBottomWall::StaticClass, [](C& c) { return &c.Walls().Bottom; },
                    nullptr)
            .Integer("Chart3DPercent", &C::Chart3DPercent, &C::SetChart3DPercent, 15)
            .Boolean("ClipPoints", &C::ClipPoints, &C::SetClipPoints, true)
            .Object("CustomAxes", &TCollection::StaticClass, [](C& c) { return &c.CustomAxes(); }, nullptr)
            .Stored([](const C& c) { return c.CustomAxes().Count() > 0; })
            .Object("DepthAxis", &TChartDepthAxis::StaticClass, [](C& c) { return c.DepthAxis(); }, nullptr)
            .Object("DepthTopAxis", &TChartDepthAxis::StaticClass, [](C& c) { return c.DepthTopAxis(); },
                    nullptr)
            .Object("Foot", &TChartFootTitle::StaticClass, [](C& c) { return &c.Foot(); }, nullptr)
            // the back wall's pen under another name: read, written with the back wall
            .Object("Frame", &TPen::StaticClass, [](C& c) { return &c.Frame(); }, nullptr)
            .Stored([](const C&) { return false; })
            .Object("LeftAxis", &TChartAxis::StaticClass, [](C& c) { return c.LeftAxis(); }, nullptr)
            .Object("LeftWall", &TChartLeftWall::StaticClass, [](C& c) { return &c.Walls().Left; }, nullptr)
            .Object("Legend", &TChartLegend::StaticClass, [](C& c) { return &c.Legend(); }, nullptr)
            .Object("Pages", &TChartPage::StaticClass, [](C& c) { return &c.Pages(); }, nullptr)
            .Object("RightAxis", &TChartAxis::StaticClass, [](C& c) { return c.RightAxis(); }, nullptr)
            .Object("RightWall", &TChartRightWall::StaticClass, [](C& c) { return &c.Walls().Right; }, nullptr)
            .Enumeration("ScrollMouseButton", MouseButtonInfo(), &C::ScrollMouseButton, &C::SetScrollMouseButton,
                         static_cast<int>(TMouseButton::mbRight))
            .Object("SeriesGroups", &TCollection::StaticClass, [](C& c) { return &c.SeriesGroups(); }, nullptr)
            .Stored([](const C& c) { return c.SeriesGroups().Count() > 0; })
            .Object("SubFoot", &TChartFootTitle::StaticClass, [](C& c) { return &c.SubFoot(); }, nullptr)
            .Object("SubTitle", &TChartTitle::StaticClass, [](C& c) { return &c.SubTitle(); }, nullptr)
            .Object("Title", &TChartTitle::StaticClass, [](C& c) { return &c.Title(); }, nullptr)
            .Object("TopAxis", &TChartAxis::StaticClass, [](C& c) { return c.TopAxis(); }, nullptr)
            .Boolean("View3DWalls", &C::View3DWalls, &C::SetView3DWalls, true)
            .Event("OnAddSeries", &C::OnAddSeries, &C::OnAddSeries)
            .Event("OnBeforeDrawAxes", &C::OnBeforeDrawAxes, &C::OnBeforeDrawAxes)
            .Event("OnBeforeDrawChart", &C::OnBeforeDrawChart, &C::OnBeforeDrawChart)
            .Event("OnBeforeDrawSeries", &C::OnBeforeDrawSeries, &C::OnBeforeDrawSeries)
            .Event("OnGetAxisLabel", &C::OnGetAxisLabel, &C::OnGetAxisLabel)
            .Event("OnGetNextAxisLabel", &C::OnGetNextAxisLabel, &C::OnGetNextAxisLabel)
            .Event("OnPageChange", &C::OnPageChange, &C::OnPageChange)
            .Event("OnRemoveSeries", &C::OnRemoveSeries, &C::OnRemoveSeries)
            .Event("OnAllowScroll", &C::OnAllowScroll, &C::OnAllowScroll)
            .Event("OnClickAxis", &C::OnClickAxis, &C::OnClickAxis)
            .Event("OnClickBackground", &C::OnClickBackground, &C::OnClickBackground)
            .Event("OnClickLegend", &C::OnClickLegend, &C::OnClickLegend)
            .Event("OnClickSeries", &C::OnClickSeries, &C::OnClickSeries)
            .Event("OnClickTitle", &C::OnClickTitle, &C::OnClickTitle)
            .Event("OnGetLegendPos", &C::OnGetLegendPos, &C::OnGetLegendPos)
            .Event("OnGetLegendRect", &C::OnGetLegendRect, &C::OnGetLegendRect)
            .Event("OnGetLegendText", &C::OnGetLegendText, &C::OnGetLegendText)
            // the control's mouse events
            .Event("OnClick", &C::OnClick, &C::OnClick)
            .Event("OnDblClick", &C::OnDblClick, &C::OnDblClick)
            .Event("OnMouseDown", &C::OnMouseDown, &C::OnMouseDown)
            .Event("OnMouseEnter", &C::OnMouseEnter, &C::OnMouseEnter)
            .Event("OnMouseLeave", &C::OnMouseLeave, &C::OnMouseLeave)
            .Event("OnMouseMove", &C::OnMouseMove, &C::OnMouseMove)
            .Event("OnMouseUp", &C::OnMouseUp, &C::OnMouseUp)
            .Event("OnMouseWheel", &C::OnMouseWheel, &C::OnMouseWheel)
            .Build();
    // The static is built once, on the first call, and the same object is returned from then on,
    // so callers may keep the reference.
    return info;
}
