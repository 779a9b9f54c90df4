#pragma once
// The lines of the measurement and event markers: a time marker is a
// series of two points at one tick, a level marker two points at one value. Each drawing
// clears the series first; the lower or left end comes first.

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
void DrawTallTimeLine(TChartSeries& series, double tick, const TChartAxis& vertical);
// From the vertical axis minimum to its maximum.
void DrawPlainTimeLine(TChartSeries& series, double tick, const TChartAxis& vertical);
// From tick 0 to the time axis maximum.
void DrawFromZeroLevelLine(TChartSeries& series, double value, const TChartAxis& time);
// Across the time axis, minimum to maximum.
void DrawAcrossLevelLine(TChartSeries& series, double value, const TChartAxis& time);

// A time marker is there when its line reaches off 0, above it or (on a
// vertical range wholly below 0) under it; a level marker when its line
// reaches right of tick 0.
bool TimeMarkerPresent(TChartSeries& series);
bool LevelMarkerPresent(TChartSeries& series);
