// The chart step's smoothing beside the decoder: each channel's smoothing is
// a chain of operations that wait on one another, and on the decoder's
// thread nothing else ran beside it. On a thread of its own it runs while
// the decoder stores the next records.

#include "viewer/analysis/ChartRecordSteps.h"

#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "platform/system/Cores.h"

#include <algorithm>

namespace {

constexpr int kCoresToSmoothBeside = 2;

}  // namespace

// A series that takes no points in place tells the chart of each point, so
// only series that do are filled off the GUI thread.
bool ChartRecordSteps::SmoothsOnThread() const {
    return besideDecoder_ && !fed_.empty() && platform::CoresOfThisProcess() >= kCoresToSmoothBeside &&
           std::all_of(fed_.begin(), fed_.end(),
                       [this](const FedChannel& channel) { return chart_.SeriesAt(channel.Series)->TakesPointsInPlace(); });
}

ChartRecordSteps::SmoothingThread::SmoothingThread(ChartRecordSteps& steps)
    : steps_(steps), thread_([this] { Run(); }) {}

ChartRecordSteps::SmoothingThread::~SmoothingThread() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

void ChartRecordSteps::SmoothingThread::Hand(Records records, RecordRate rate) {
    if (records.empty()) return;
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        // A page carrying on the last run makes it longer: the smoothing's
        // loops run the longer for it.
        if (!handed_.empty() && handed_.back().Rate == rate &&
            handed_.back().Stored.data() + handed_.back().Stored.size() == records.data())
            handed_.back().Stored = Records(handed_.back().Stored.data(), handed_.back().Stored.size() + records.size());
        else
            handed_.push_back({records, rate});
        handedRecords_ += records.size();
        wake = asleep_ && handedRecords_ >= kRecordsWoken;
        if (wake) asleep_ = false;
    }
    if (wake) woken_.notify_one();
}

void ChartRecordSteps::SmoothingThread::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    woken_.notify_one();
    thread_.join();
    if (failure_) std::rethrow_exception(failure_);
}

void ChartRecordSteps::SmoothingThread::Run() {
    std::vector<HandedRun> taken;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            asleep_ = true;
            woken_.wait(lock, [this] { return stopping_ || finishing_ || handedRecords_ >= kRecordsWoken; });
            asleep_ = false;
            if (stopping_ || (finishing_ && handed_.empty())) return;
            taken.swap(handed_);
            handedRecords_ = 0;
        }
        // After a failure the rest is only taken off the queue.
        if (!failure_) try {
                for (const HandedRun& run : taken) steps_.SmoothRecords(run.Stored, run.Rate);
            } catch (...) {
                failure_ = std::current_exception();
            }
        taken.clear();
    }
}
