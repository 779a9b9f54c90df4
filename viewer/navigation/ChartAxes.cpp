#include "viewer/navigation/ChartAxes.h"

#include "chart/panel/CustomAxisPanel.h"
#include "viewer/navigation/AxisLayout.h"

#include <cmath>

TChartAxis& VerticalAxis(TCustomAxisPanel& chart, int index) {
    return index == 0 ? *chart.LeftAxis() : *chart.CustomAxes().GetAxis(index - 1);
}

double CurrentLabelStep(TChartAxis& axis) {
    axis.ComputeEffectiveRange();
    return axis.LabelStep();
}

void ZoomAxisAbout(TChartAxis& axis, double centre, double factor) {
    const double minimum = centre - (centre - axis.Minimum()) * factor;
    const double maximum = centre + (axis.Maximum() - centre) * factor;
    // Past the largest number an axis would stay infinite whatever zooms next.
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    ApplyAxisLimits(axis, minimum, maximum);
}
