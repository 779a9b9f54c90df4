/*
 * Gives the legend its own starting gradient on top of the general chart gradient and publishes it
 * as a class.
 */
#include "chart/legend/ChartLegendGradient.h"

#include "chart/effects/detail/GradientColours.h"

#include <utility>

const TClassInfo& TChartLegendGradient::StaticClass() {
    static const TClassInfo info = [] {
        TPublished<TChartLegendGradient> p("TChartLegendGradient", TChartGradient::StaticClass());
        return PublishBoxGradientDefaults(p).Build();
    }();
    return info;
}

TChartLegendGradient::TChartLegendGradient(TChangeEvent onChange) : TChartGradient(nullptr) {
    SetDirection(gdRightLeft);
    SetEndColor(0xFFFFFF);
    SetStartColor(0xC0C0C0);
    // Attached last, so the three setters above run without calling it.
    OnChange = std::move(onChange);
}
