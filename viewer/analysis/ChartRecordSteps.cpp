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

double StateValue(const FlightRecord& record, std::size_t field, const ExactQuotient& toState) {
    return toState.Of(record.Fields[field]);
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

// S := (N x S + x) / (N + 1)
float Smoothed(double n, const ExactQuotient& byNPlusOne, float state, double x) {
    return static_cast<float>(byNPlusOne.Of(n * state + x));
}

}  // namespace

ChartRecordSteps::FedChannel ChartRecordSteps::FeedOf(std::size_t feedIndex) const {
    const ChannelFeed& feed = kChannelFeeds[feedIndex];
    FedChannel channel{};
    channel.Series = feed.Series;
    channel.Field = static_cast<std::size_t>(feed.Field);
    channel.ToState = ExactQuotient(feed.StateDivisor);
    channel.Factor = loadFactors_[feed.Series];
    channel.Smoothing = ExactQuotient(channel.Factor + 1);
    channel.ToPoint = ExactQuotient(feed.OutputDivisor);
    channel.Interpolated = IsInterpolated(feed.Series);
    return channel;
}

// A record of one tick gives each channel one point. Of a long record, the
// channels are taken round by round: each channel's points and states come
// in the same order as channel by channel, and each round is one point of
// every run.
void ChartRecordSteps::AppendRecord(std::span<FedChannel> channels, PointRuns& points, const FlightRecord& record,
                                    RecordRate rate) {
    if (rate == RecordRate::OneTick) {
        for (std::size_t at = 0; at < channels.size(); ++at) {
            FedChannel& channel = channels[at];
            const double x = StateValue(record, channel.Field, channel.ToState);
            channel.State = Smoothed(channel.Factor, channel.Smoothing, channel.State, x);
            points.Next(at) = channel.ToPoint.Of(channel.State);
        }
        points.Advance();
        return;
    }
    for (FedChannel& channel : channels) {
        channel.Value = StateValue(record, channel.Field, channel.ToState);
        if (!channel.Interpolated) continue;
        channel.LineStart = channel.State;
        channel.LineEnd = Smoothed(channel.Factor, channel.Smoothing, channel.State, channel.Value);
        channel.State = channel.LineEnd;
    }
    for (int round = 0; round < kTicksOfLongRecord; ++round) {
        for (std::size_t at = 0; at < channels.size(); ++at) {
            FedChannel& channel = channels[at];
            if (channel.Interpolated) {
                const double y = channel.LineStart + (channel.LineEnd - channel.LineStart) * round / kTicksOfLongRecord;
                points.Next(at) = channel.ToPoint.Of(y);
            } else {
                channel.State = Smoothed(channel.Factor, channel.Smoothing, channel.State, channel.Value);
                points.Next(at) = channel.ToPoint.Of(channel.State);
            }
        }
        points.Advance();
    }
}

void ChartRecordSteps::ResetIntegration() {
    seedNext_ = true;
    late_.clear();
    loadFactors_ = factors_;
    runs_.clear();
    ticks_ = 0;
    fed_.clear();
    waiting_.reset();
    std::vector<TChartSeries*> fedSeries;
    for (std::size_t index = 0; index < std::size(kChannelFeeds); ++index) {
        const int series = kChannelFeeds[index].Series;
        if (chart_.SeriesAt(series)->Active() || IsReadWhenHidden(series)) {
            fed_.push_back(FeedOf(index));
            fedSeries.push_back(chart_.SeriesAt(series));
        } else {
            waiting_.set(static_cast<std::size_t>(series));
        }
    }
    pending_.emplace(std::move(fedSeries));
}

void ChartRecordSteps::ExpectTicks(std::int32_t ticks) {
    for (const FedChannel& channel : fed_) chart_.SeriesAt(channel.Series)->ReservePoints(ticks);
}

void ChartRecordSteps::AppendRecordToChart(const FlightRecord& record, std::int32_t recordCount, RecordRate rate) {
    // A record is read some records after it was stored: a slot just written
    // in wide stores, read field by field, would wait for each store.
    if (late_.size() == kRecordsLate) TakeLateRecord();
    late_.push_back({&record, rate});
    const std::int32_t slot = recordCount - 1;
    if (runs_.empty() || runs_.back().Rate != rate || runs_.back().FirstSlot + runs_.back().Count != slot)
        runs_.push_back({slot, 0, rate});
    ++runs_.back().Count;
    ticks_ += TicksOf(rate);
}

void ChartRecordSteps::TakeLateRecord() {
    const LateRecord late = late_.front();
    late_.pop_front();
    if (seedNext_) {
        for (FedChannel& channel : fed_)
            channel.State = static_cast<float>(StateValue(*late.Record, channel.Field, channel.ToState));
        seedNext_ = false;
    }
    AppendRecord(fed_, *pending_, *late.Record, late.Rate);
}

void ChartRecordSteps::FinishLoad() {
    while (!late_.empty()) TakeLateRecord();
    if (pending_) pending_->HandOver();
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
    std::array<FedChannel, 1> channel{FeedOf(static_cast<std::size_t>(feed - std::begin(kChannelFeeds)))};
    // The first record seeds the state, as it did while loading.
    channel[0].State = static_cast<float>(
        StateValue(tables.FlightRecords[runs_.front().FirstSlot], channel[0].Field, channel[0].ToState));
    PointRuns points({&target});
    for (const RecordRun& run : runs_)
        for (std::int32_t slot = run.FirstSlot; slot < run.FirstSlot + run.Count; ++slot)
            AppendRecord(channel, points, tables.FlightRecords[slot], run.Rate);
    points.HandOver();
}
