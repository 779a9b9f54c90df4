/*
 * Ties a chart element to its chart: a change of parent moves it from one chart to the next, and a
 * changed setting has the chart paint again. Pen and brush receive Repaint as their callback, and
 * Repaint does nothing while the element has no chart.
 */
#include "chart/series/CustomChartElement.h"

#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/CustomChartSeries.h"
#include "ui/core/PublishedProperties.h"

const TClassInfo& TCustomChartElement::StaticClass() {
    static const TClassInfo info = TPublished<TCustomChartElement>("TCustomChartElement", TComponent::StaticClass())
        .Boolean("Active", &TCustomChartElement::Active, &TCustomChartElement::SetActive, true)
        // the chart's children in form data; reached by name, never written itself
        .Object("ParentChart", &TCustomChartPanelExtended::StaticClass, &TCustomChartElement::ParentChart,
                &TCustomChartElement::SetParentChart)
        .Stored([](const TCustomChartElement&) { return false; })
        .Build();
    return info;
}

TCustomChartElement::TCustomChartElement(TComponent* owner)
    : TComponent(owner), pen_([this] { Repaint(); }), brush_([this] { Repaint(); }) {}

void TCustomChartElement::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    Repaint();
}

void TCustomChartElement::SetParentChart(TCustomAxisPanel* chart) {
    if (parentChart_ == chart) return;
    // Only a series is entered in the chart's list; other elements just keep the pointer. The old
    // chart drops the series before parentChart_ changes and the new one takes it afterwards, so
    // during either call the pointer names the chart being called.
    auto* series = dynamic_cast<TCustomChartSeries*>(this);
    if (parentChart_ && series) parentChart_->RemoveSeries(series);
    parentChart_ = chart;
    if (parentChart_ && series) parentChart_->AddSeries(series);
}

TComponent* TCustomChartElement::GetParentComponent() const { return parentChart_; }

void TCustomChartElement::SetParentComponent(TComponent* parent) {
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(parent)) SetParentChart(chart);
}

void TCustomChartElement::Repaint() {
    if (parentChart_) parentChart_->Invalidate();
}
