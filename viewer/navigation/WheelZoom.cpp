/*
 * Turns a wheel step into a 5 % change of axis spans about the cursor. The cursor is converted to
 * axis values before any limit moves, and those anchors then serve all the axes the step touches.
 * Zooming in is held back by span and label step, zooming the time axis out by how far it already
 * reaches past the data.
 */
#include "viewer/navigation/WheelZoom.h"

#include "chart/panel/CustomAxisPanel.h"
#include "ui/core/Rounding.h"
#include "viewer/navigation/ChartAxes.h"

#include <array>
#include <cstdint>

namespace {

// The two are not exact inverses: 0..100 about 50 goes in to 2.5..97.5 and back out to
// 0.125..99.875.
constexpr double kZoomInFactor = 0.95, kZoomOutFactor = 1.05;
constexpr double kNoDataSpan = 0.01;
constexpr double kShortestTimeSpan = 4;  // ticks
constexpr double kTimeFinestStep = 1;
constexpr double kValueFinestStep = 0.1;
constexpr double kWheelZoomMarginDivisor = 20;
// With the right button held, the finest label step of each vertical axis
// zoomed in, in hundredths.
constexpr std::array<std::int64_t, kVerticalAxisCount> kHeldFinestHundredths{100, 10, 100, 100, 100};
constexpr double kZoomHundredths = 100;

// The values under the cursor, about which each axis zooms.
struct Anchors {
    double Time = 0;
    std::array<double, kVerticalAxisCount> Values{};
};

Anchors AnchorsAt(TCustomAxisPanel& chart, TPoint pixel) {
    Anchors anchors;
    anchors.Time = chart.BottomAxis()->ScreenToValue(pixel.X);
    for (int k = 0; k < kVerticalAxisCount; ++k) anchors.Values[k] = VerticalAxis(chart, k).ScreenToValue(pixel.Y);
    return anchors;
}

double Span(const TChartAxis& axis) { return axis.Maximum() - axis.Minimum(); }

// The left axis while its labels step more than a tenth; the custom axes always.
void ZoomVerticalAxes(TCustomAxisPanel& chart, const Anchors& anchors, double factor) {
    TChartAxis& left = *chart.LeftAxis();
    if (CurrentLabelStep(left) > kValueFinestStep) ZoomAxisAbout(left, anchors.Values[0], factor);
    for (int k = 1; k < kVerticalAxisCount; ++k) ZoomAxisAbout(VerticalAxis(chart, k), anchors.Values[k], factor);
}

void ZoomHeldVerticalAxesIn(TCustomAxisPanel& chart, const Anchors& anchors) {
    for (int k = 0; k < kVerticalAxisCount; ++k) {
        TChartAxis& axis = VerticalAxis(chart, k);
        // Rounding to whole hundredths lets a step of 0.1 that is stored slightly low still count
        // as 10 and pass custom axis 0's limit.
        if (Round(CurrentLabelStep(axis) * kZoomHundredths) >= kHeldFinestHundredths[k])
            ZoomAxisAbout(axis, anchors.Values[k], kZoomInFactor);
    }
}

void ZoomTimeIn(TChartAxis& bottom, double centre) {
    if (CurrentLabelStep(bottom) > kTimeFinestStep) ZoomAxisAbout(bottom, centre, kZoomInFactor);
}

// False once the time axis reaches its right bound: then nothing zooms out.
bool ZoomTimeOut(TChartAxis& bottom, const DataExtents& extents, double centre) {
    const double span = double(extents.MaxX) - extents.MinX;
    const double lower = extents.MinX - span / kWheelZoomMarginDivisor;
    // For data over 0..1000 the margin is 50, so a minimum of -80 is pulled to -50. The second
    // test keeps the new minimum below the maximum.
    if (lower > bottom.Minimum() && lower < bottom.Maximum()) bottom.SetMinimum(lower);
    // Tested before the zoom, so a maximum of exactly 1050 in that example still moves out once
    // more, and the next step is refused.
    if (extents.MaxX + span / kWheelZoomMarginDivisor < bottom.Maximum()) return false;
    bottom.SetAutomatic(false);
    ZoomAxisAbout(bottom, centre, kZoomOutFactor);
    return true;
}

}  // namespace

void ZoomByWheel(TCustomAxisPanel& chart, const DataExtents& extents, const WheelTurn& turn) {
    if (double(extents.MaxX) - extents.MinX < kNoDataSpan) return;
    const Anchors anchors = AnchorsAt(chart, turn.Pixel);
    TChartAxis& bottom = *chart.BottomAxis();
    if (turn.Delta > 0) {
        if (turn.Ctrl) {
            // Leaves before the vertical axes as well, so with Ctrl a time span under 4 ticks
            // stops the whole zoom.
            if (Span(bottom) < kShortestTimeSpan) return;
            ZoomTimeIn(bottom, anchors.Time);
            ZoomVerticalAxes(chart, anchors, kZoomInFactor);
        } else if (turn.RightButton) {
            ZoomHeldVerticalAxesIn(chart, anchors);
        } else if (Span(bottom) >= kShortestTimeSpan) {
            ZoomTimeIn(bottom, anchors.Time);
        }
    } else if (turn.Ctrl) {
        // The time axis goes first because its answer decides whether the vertical axes follow.
        if (ZoomTimeOut(bottom, extents, anchors.Time)) ZoomVerticalAxes(chart, anchors, kZoomOutFactor);
    } else if (turn.RightButton) {
        ZoomVerticalAxes(chart, anchors, kZoomOutFactor);
    } else {
        ZoomTimeOut(bottom, extents, anchors.Time);
    }
}
