#include "viewer/analysis/ChartRecordSteps.h"

#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>

namespace {

struct ChannelFeed {
    int Series;
    FlightField Field;
    double StateDivisor;   // record field to the state unit
    double OutputDivisor;  // state to the point
};

// In the order the points are appended. GPS altitude and speed (13, 14)
// get no points from a paged log.
constexpr ChannelFeed kChannelFeeds[] = {
    {kAccelerationXSeries, FlightField::AccelerationX, 1, 1000},
    {kAccelerationYSeries, FlightField::AccelerationY, 1, 1000},
    {kAccelerationZSeries, FlightField::AccelerationZ, 1, 1000},
    {kAngularRateXSeries, FlightField::AngularRateX, 1, 1},
    {kAngularRateYSeries, FlightField::AngularRateY, 1, 1},
    {kAngularRateZSeries, FlightField::AngularRateZ, 1, 1},
    {kBaroAltitudeSeries, FlightField::BaroAltitude, 10, 1},
    {kBaroTemperatureSeries, FlightField::BaroTemperature, 10, 1},
    {kSensorTemperatureSeries, FlightField::GyroTemperature, 10, 1},
    {kRollSeries, FlightField::Roll, 100, 1},
    {kPitchSeries, FlightField::Pitch, 100, 1},
    {kCourseSeries, FlightField::Course, 100, 1},
    {kElectronicsVoltageSeries, FlightField::ElectronicsVoltage, 1000, 1},
    {kPowerVoltageSeries, FlightField::PowerVoltage, 1000, 1},
    {kServo1Series, FlightField::Servo1, 10, 1},
    {kServo1Series + 1, FlightField::Servo2, 10, 1},
    {kServo1Series + 2, FlightField::Servo3, 10, 1},
    {kServo4Series, FlightField::Servo4, 10, 1},
    {kAccelAltitudeSeries, FlightField::AccelAltitude, 1000, 1},
    {kAccelSpeedSeries, FlightField::AccelSpeed, 1000, 1},
    {kAcceleration100gSeries, FlightField::Acceleration100g, 1000, 1},
};

constexpr int kTicksOfLongRecord = 10;

// x / d as the division gives it, bit for bit, without dividing by the
// most common divisors: 1, and 2 of the default smoothing, whose reciprocal
// is exact.
double ChartStepQuotient(double x, double d) {
    if (d == 1) return x;
    if (d == 2) return x * 0.5;
    return x / d;
}

double StateValue(const FlightRecord& record, const ChannelFeed& feed) {
    return ChartStepQuotient(record[feed.Field], feed.StateDivisor);
}

// These two draw a long record as a straight line from the old state to the
// new one; the others step towards the value ten times.
bool IsInterpolated(int series) {
    return series == kAccelerationZSeries || series == kBaroAltitudeSeries;
}

bool IsReadWhenHidden(int series) {
    return std::find(kChannelsReadWhenHidden.begin(), kChannelsReadWhenHidden.end(), series) !=
           kChannelsReadWhenHidden.end();
}

std::int32_t TicksOf(RecordRate rate) {
    return rate == RecordRate::OneTick ? 1 : kTicksOfLongRecord;
}

float Smoothed(const SmoothingFactors& factors, int series, float state, double x) {
    const double n = factors[series];
    return static_cast<float>(ChartStepQuotient(n * state + x, n + 1));
}

// Appends the points of one record to the channel's run and steps its state.
void AppendRecord(PointRun& points, const SmoothingFactors& factors, const ChannelFeed& feed,
                  const FlightRecord& record, RecordRate rate, float& state) {
    const double x = StateValue(record, feed);
    if (rate == RecordRate::OneTick) {
        state = Smoothed(factors, feed.Series, state, x);
        points.Add(ChartStepQuotient(state, feed.OutputDivisor));
    } else if (IsInterpolated(feed.Series)) {
        const double old = state;
        const float target = Smoothed(factors, feed.Series, state, x);
        for (int round = 0; round < kTicksOfLongRecord; ++round)
            points.Add(ChartStepQuotient(old + (target - old) * round / kTicksOfLongRecord, feed.OutputDivisor));
        state = target;
    } else {
        for (int round = 0; round < kTicksOfLongRecord; ++round) {
            state = Smoothed(factors, feed.Series, state, x);
            points.Add(ChartStepQuotient(state, feed.OutputDivisor));
        }
    }
}

}  // namespace

void ChartRecordSteps::ResetIntegration() {
    seedNext_ = true;
    loadFactors_ = factors_;
    runs_.clear();
    ticks_ = 0;
    fed_.clear();
    pending_.clear();
    pending_.reserve(std::size(kChannelFeeds));
    waiting_.reset();
    for (std::size_t index = 0; index < std::size(kChannelFeeds); ++index) {
        const int series = kChannelFeeds[index].Series;
        if (chart_.SeriesAt(series)->Active() || IsReadWhenHidden(series)) {
            fed_.push_back(index);
            pending_.emplace_back(*chart_.SeriesAt(series));
        } else {
            waiting_.set(static_cast<std::size_t>(series));
        }
    }
}

void ChartRecordSteps::ExpectTicks(std::int32_t ticks) {
    for (std::size_t index : fed_) chart_.SeriesAt(kChannelFeeds[index].Series)->ReservePoints(ticks);
}

// The stored record, not the working one: it holds every field a feed may
// read, with no copy to build per record.
void ChartRecordSteps::AppendRecordToChart(const WorkingRecord&, const FlightRecord& record, std::int32_t recordCount,
                                           RecordRate rate) {
    if (seedNext_) {
        for (const ChannelFeed& feed : kChannelFeeds) states_[feed.Series] = static_cast<float>(StateValue(record, feed));
        seedNext_ = false;
    }
    for (std::size_t at = 0; at < fed_.size(); ++at) {
        const ChannelFeed& feed = kChannelFeeds[fed_[at]];
        AppendRecord(pending_[at], loadFactors_, feed, record, rate, states_[feed.Series]);
    }
    const std::int32_t slot = recordCount - 1;
    if (runs_.empty() || runs_.back().Rate != rate || runs_.back().FirstSlot + runs_.back().Count != slot)
        runs_.push_back({slot, 0, rate});
    ++runs_.back().Count;
    ticks_ += TicksOf(rate);
}

void ChartRecordSteps::FinishLoad() {
    for (PointRun& run : pending_) run.HandOver();
}

void ChartRecordSteps::FillWaitingChannel(int series, const FlightTables& tables) {
    if (!Waiting(series)) return;
    waiting_.reset(static_cast<std::size_t>(series));
    const auto feed = std::find_if(std::begin(kChannelFeeds), std::end(kChannelFeeds),
                                   [series](const ChannelFeed& f) { return f.Series == series; });
    if (runs_.empty()) return;
    TChartSeries& target = *chart_.SeriesAt(series);
    target.ReservePoints(ticks_);
    target.BeginUpdate();
    ScopeExit endUpdate([&target] { target.EndUpdate(); });
    // The first record seeds the state, as it did while loading.
    float state = static_cast<float>(StateValue(tables.FlightRecords[runs_.front().FirstSlot], *feed));
    PointRun points(target);
    for (const RecordRun& run : runs_)
        for (std::int32_t slot = run.FirstSlot; slot < run.FirstSlot + run.Count; ++slot)
            AppendRecord(points, loadFactors_, *feed, tables.FlightRecords[slot], run.Rate, state);
    points.HandOver();
}
