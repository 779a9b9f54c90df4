#pragma once
// Points bound for a few series that each take one point at a time, all in
// step, gathered and handed over in runs: a series takes a run of points far
// faster than one point at a time, and one count serves every series.

#include "chart/series/ChartSeries.h"
#include "chart/series/ChartValueList.h"

#include <cstddef>
#include <memory>
#include <vector>

class PointRuns {
public:
    explicit PointRuns(std::vector<TChartSeries*> series)
        : series_(std::move(series)), points_(std::make_unique<double[]>(series_.size() * kPointsPerRun)) {}

    // Where series `index`'s next point goes, and the points after it, as
    // many as there is Room for; a point's X is its index, as AppendPointY
    // gives it.
    double* Next(std::size_t index) { return &points_[index * kPointsPerRun + count_]; }
    // How many points each series may take before they are handed over.
    std::size_t Room() const { return kPointsPerRun - count_; }
    // Every series has its next `n` points: moves past them.
    void Advance(std::size_t n = 1) {
        count_ += n;
        if (count_ == kPointsPerRun) HandOver();
    }
    // Gives each series the points gathered so far.
    void HandOver() {
        for (std::size_t index = 0; index < series_.size(); ++index)
            series_[index]->AppendPointsY({&points_[index * kPointsPerRun], count_});
        count_ = 0;
    }

private:
    // A value list's growth step: a series cleared before the load grows by
    // whole steps, so no step's tail is zeroed only to be written over.
    static constexpr std::size_t kPointsPerRun = ValueListGrowth;
    std::vector<TChartSeries*> series_;
    std::unique_ptr<double[]> points_;  // a run of each series after the other
    std::size_t count_ = 0;
};
