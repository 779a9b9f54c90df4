#pragma once
// Points bound for a few series that each take one point at a time, all in
// step, written in runs: a series that takes its points in place has them
// written straight where its Y list keeps them, with no copy, and one count
// serves every series. A run is the list's growth step, so a series cleared
// before the load grows by whole steps and no step's tail is zeroed only to
// be written over.
//
// The writer keeps each series' extremes up as it writes, so the lists need
// no pass over the points to know them.

#include "chart/series/ChartSeries.h"
#include "chart/series/ChartValueList.h"

#include <cstddef>
#include <memory>
#include <vector>

class PointRuns {
public:
    explicit PointRuns(std::vector<TChartSeries*> series) : runs_(series.size()) {
        for (std::size_t index = 0; index < series.size(); ++index) runs_[index].Series = series[index];
    }

    // Starts a run unless one is open: before any point is written. Runs
    // start only when written to, so no room is made past the last point.
    void Ready() {
        if (!open_) Open();
    }

    // Where series `index`'s next point goes, and the points after it, as
    // many as there is Room for; a point's X is its index, as AppendPointY
    // gives it.
    double* Next(std::size_t index) { return runs_[index].Start + count_; }
    // Series `index`'s extremes, each written point taken into them as
    // ValueExtremes says.
    ValueExtremes& Extremes(std::size_t index) { return runs_[index].Extremes; }
    // How many points each series may take before they are handed over.
    std::size_t Room() const { return kPointsPerRun - count_; }
    // Every series has its next `n` points: moves past them.
    void Advance(std::size_t n = 1) {
        count_ += n;
        if (count_ == kPointsPerRun) HandOver();
    }
    // Gives each series the points written so far.
    void HandOver() {
        if (!open_) return;
        const auto count = static_cast<int>(count_);
        for (Run& run : runs_) {
            if (run.InPlace)
                run.Series->AppendWrittenPointsY(count, run.Extremes);
            else
                run.Series->AppendPointsY({run.Start, count_});
        }
        count_ = 0;
        open_ = false;
    }

private:
    static constexpr std::size_t kPointsPerRun = ValueListGrowth;

    // The series are asked for room as each run starts: by then they hold
    // what the points follow.
    void Open() {
        for (std::size_t index = 0; index < runs_.size(); ++index) {
            Run& run = runs_[index];
            run.InPlace = run.Series->TakesPointsInPlace();
            if (run.InPlace) {
                run.Start = run.Series->RoomForPointsY(static_cast<int>(kPointsPerRun));
                run.Extremes = run.Series->YValues().ExtremesToExtend();
            } else {
                if (!spare_) spare_ = std::make_unique<double[]>(runs_.size() * kPointsPerRun);
                run.Start = &spare_[index * kPointsPerRun];
            }
        }
        open_ = true;
    }

    struct Run {
        TChartSeries* Series = nullptr;
        double* Start = nullptr;
        ValueExtremes Extremes{};
        bool InPlace = false;
    };
    std::vector<Run> runs_;
    // The runs of series that take no points in place, one after the other.
    std::unique_ptr<double[]> spare_;
    std::size_t count_ = 0;
    bool open_ = false;
};
