#pragma once
// The lines of the measurement and event markers: a time marker is a
// series of two points at one tick, a level marker two points at one value.
// Each drawing clears the series first; the lower or left end comes first.
// A line keeps the ends it was drawn with over later pans and zooms, until
// it is drawn again.

class TChartAxis;
class TChartSeries;

// The ends of a tall line over a vertical axis: half of each end's size past
// it, outwards. That is 1.5 times the minimum and the maximum where the axis
// holds 0, and still the whole height where it does not (a zoom to 60-155 m
// runs from 30 m, not from 90 m), so the line stays whole while the vertical
// range changes a little.
struct TTallLineEnds {
    double Bottom;
    double Top;
};
TTallLineEnds TallLineEnds(double minimum, double maximum);

// How far a marker line runs, by the way it was placed.
enum class TMarkerLineSpan {
    Tall,      // a time line past both ends of the vertical axis (TallLineEnds)
    Plain,     // a time line from the vertical axis minimum to its maximum
    FromZero,  // a level line from tick 0 to the time axis maximum
    Across,    // a level line across the time axis, minimum to maximum
};
// `position` is a tick for a time line, a value for a level line.
void DrawMarkerLine(TChartSeries& series, TMarkerLineSpan span, double position, const TChartAxis& vertical,
                    const TChartAxis& time);
// A time marker is there when its line reaches off 0, above it or (on a
// vertical range wholly below 0) under it; a level marker when its line
// reaches right of tick 0.
bool TimeMarkerPresent(TChartSeries& series);
bool LevelMarkerPresent(TChartSeries& series);
