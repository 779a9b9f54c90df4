#include "viewer/navigation/ChartAxes.h"

#include "chart/panel/CustomAxisPanel.h"
#include "viewer/navigation/AxisLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The narrowest span a zoom in leaves, against the size of the values.
constexpr double kFinestRelativeSpan = 1e-9;

}  // namespace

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
    // Past the largest number an axis would stay infinite whatever zooms next;
    // narrowed to the last digits of its values no zoom widens it again.
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    const double size = std::max({1.0, std::fabs(minimum), std::fabs(maximum)});
    if (factor < 1 && maximum - minimum < size * kFinestRelativeSpan) return;
    ApplyAxisLimits(axis, minimum, maximum);
}
