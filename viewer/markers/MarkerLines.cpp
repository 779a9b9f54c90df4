/*
 * Draws marker lines as two-point series and tells from the points whether a marker is there.
 * DrawMarkerLine gets the ends from the axes through EndsOf, and Draw writes them as a vertical or
 * a horizontal line. Presence is read from the series itself, so there is no flag to keep in step.
 */
#include "viewer/markers/MarkerLines.h"

#include "chart/axes/ChartAxis.h"
#include "chart/series/ChartSeries.h"

#include <cmath>

namespace {

// How far past each end a tall line reaches, as a share of that end's size.
constexpr double kTallLineReach = 0.5;

struct LineEnds {
    double From;  // the lower or left end
    double To;
};

bool IsTimeLine(TMarkerLineSpan span) { return span == TMarkerLineSpan::Tall || span == TMarkerLineSpan::Plain; }

LineEnds EndsOf(TMarkerLineSpan span, const TChartAxis& vertical, const TChartAxis& time) {
    switch (span) {
        case TMarkerLineSpan::Tall: {
            const TTallLineEnds ends = TallLineEnds(vertical.Minimum(), vertical.Maximum());
            return {ends.Bottom, ends.Top};
        }
        case TMarkerLineSpan::Plain: return {vertical.Minimum(), vertical.Maximum()};
        case TMarkerLineSpan::FromZero: return {0, time.Maximum()};
        // Leaves the switch for the return below it, which gives the function a result for any
        // value.
        case TMarkerLineSpan::Across: break;
    }
    return {time.Minimum(), time.Maximum()};
}

void Draw(TChartSeries& series, TMarkerLineSpan span, double position, LineEnds ends) {
    series.Clear();
    if (IsTimeLine(span)) {
        series.AddPointXY(position, ends.From);
        series.AddPointXY(position, ends.To);
    } else {
        series.AddPointXY(ends.From, position);
        series.AddPointXY(ends.To, position);
    }
}

}  // namespace

TTallLineEnds TallLineEnds(double minimum, double maximum) {
    // The absolute values push both ends outwards on negative ranges too: -200 to -40 gives -300
    // and -20, where a plain 1.5 times would lower the top to -60.
    return {minimum - kTallLineReach * std::abs(minimum), maximum + kTallLineReach * std::abs(maximum)};
}

void DrawMarkerLine(TChartSeries& series, TMarkerLineSpan span, double position, const TChartAxis& vertical,
                    const TChartAxis& time) {
    Draw(series, span, position, EndsOf(span, vertical, time));
}

bool TimeMarkerPresent(TChartSeries& series) {
    // The count is checked first, so an empty series is not asked for its extremes.
    return series.Count() > 0 && (series.HighestY() > 0 || series.LowestY() < 0);
}

bool LevelMarkerPresent(TChartSeries& series) { return series.Count() > 0 && series.HighestX() > 0; }
