#pragma once
// Points bound for one series, gathered and handed over in runs: a series
// takes a run of points far faster than one point at a time.

#include "chart/series/ChartSeries.h"
#include "chart/series/ChartValueList.h"

#include <array>
#include <cstddef>

class PointRun {
public:
    explicit PointRun(TChartSeries& series) : series_(&series) {}

    // The next point's Y; its X is its index, as AppendPointY gives it.
    void Add(double y) {
        points_[count_++] = y;
        if (count_ == points_.size()) HandOver();
    }
    // Gives the series the points gathered so far.
    void HandOver() {
        series_->AppendPointsY({points_.data(), count_});
        count_ = 0;
    }

private:
    // A value list's growth step: a series cleared before the load grows by
    // whole steps, so no step's tail is zeroed only to be written over.
    static constexpr std::size_t kPointsPerRun = ValueListGrowth;
    TChartSeries* series_;
    std::array<double, kPointsPerRun> points_;
    std::size_t count_ = 0;
};
