#pragma once
// The chart step of a load: each record becomes one smoothed point of every
// fed channel series (ten points for a record of ten ticks), so a point's X,
// its index, is the log time in ticks. Only the channels on show (and those
// read whether shown or not) are fed while the log loads; the others wait
// and are filled from the stored records, with the same points, when shown.
// The points reach the series in runs, the last when the load is finished.

#include "viewer/analysis/ChartSeriesTable.h"
#include "viewer/analysis/ExactQuotient.h"
#include "viewer/analysis/PointRuns.h"
#include "viewer/analysis/SmoothingFactors.h"
#include "viewer/log/LogRecordSteps.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <emmintrin.h>

class TCustomAxisPanel;

class ChartRecordSteps : public LogRecordSteps {
public:
    // The chart holds the series table; it outlives the steps.
    explicit ChartRecordSteps(TCustomAxisPanel& chart) : chart_(chart) {}

    // Read before each load.
    void SetFactors(const SmoothingFactors& factors) { factors_ = factors; }

    unsigned TakenRecordCalls() const override { return kChartCalls; }
    // A load starts: its first record seeds every state.
    void ResetIntegration() override;
    void ExpectTicks(std::int32_t ticks) override;
    void AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t firstSlot, RecordRate rate) override;
    void FinishLoad() override;

    // True while the series still waits for the points of the last load.
    bool Waiting(int series) const { return waiting_.test(static_cast<std::size_t>(series)); }
    // Gives a waiting series the points the load would have given it, from
    // the records it stored in `tables`; nothing for any other series.
    void FillWaitingChannel(int series, const FlightTables& tables);
    // The series were cleared or filled otherwise: none waits any longer.
    void ForgetWaitingChannels() { waiting_.reset(); }

private:
    // Records stored one after another at one rate.
    struct RecordRun {
        std::int32_t FirstSlot;
        std::int32_t Count;
        RecordRate Rate;
    };

    // A fed channel's numbers, looked up once per load, not for every record.
    struct FedChannel {
        int Series;
        std::size_t Field;
        double StateDivisor;  // the record field's value to the state unit
        double Factor;
        double PointDivisor;
        bool Interpolated;
    };
    FedChannel FeedOf(std::size_t feedIndex) const;

    // Records as the table stores them, read where they lie.
    using Records = std::span<const FlightRecord* const>;
    struct ChannelPair;
    using OneTickLoop = void (*)(ChannelPair& pair, PointRuns& points, Records records);

    // Two fed channels side by side, one in each lane: their divisions go two
    // at a time, as one division of the lanes. A lone channel fills both
    // lanes, which then give the same points into the same run.
    struct ChannelPair {
        std::array<std::size_t, 2> Fields;
        std::array<std::size_t, 2> Runs;  // each lane's run of points
        ExactQuotientLanes ToState;
        __m128d Factors;
        ExactQuotientLanes Smoothing;  // by the factors plus one
        ExactQuotientLanes ToPoint;
        __m128d Interpolated;  // all ones in the lane of a channel drawn straight through a long record
        __m128d States;        // the last smoothed values, floats, in the state unit
        // A long record's: the values stepped towards, the lines' ends.
        __m128d Values;
        __m128d LineStarts;
        __m128d LineEnds;
        OneTickLoop AppendOneTick;
    };
    // The channels paired so that few pairs divide where their lanes could
    // multiply; lane n of pair p feeds run 2p + n, in `channels`' new order.
    static std::vector<ChannelPair> PairsOf(std::vector<FedChannel>& channels);
    static void Seed(std::span<ChannelPair> pairs, const FlightRecord& record);

    // A pair's points of records of one tick, its quotients' ways chosen once.
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    static void AppendOneTickRun(ChannelPair& pair, PointRuns& points, Records records);
    static OneTickLoop OneTickLoopOf(const ChannelPair& pair);
    // The points of the records, appended to each channel's run; steps the states.
    static void AppendRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records,
                              std::span<const RecordRate> rates);
    // Those of records of one tick, a channel pair at a time: its states
    // stay in registers from one record to the next.
    static void AppendOneTickRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records);
    // AppendRecords of records all known to be of one tick.
    static void AppendRecordsOfOneTick(std::span<ChannelPair> pairs, PointRuns& points, Records records);
    static void AppendLongRecord(std::span<ChannelPair> pairs, PointRuns& points, const FlightRecord& record);

    // Records are read this many after they were stored, this many at a time.
    static constexpr std::size_t kRecordsLate = 16;
    static constexpr std::size_t kRecordsTaken = 32;
    void TakeLateRecords(std::size_t count);
    // A page that does not carry on the present run of records starts one.
    void StartRecordRun(std::int32_t slot, RecordRate rate);
    void StoreLate(const FlightRecord& record, RecordRate rate);
    void CloseRecordRun();

    TCustomAxisPanel& chart_;
    SmoothingFactors factors_{};
    SmoothingFactors loadFactors_{};  // those of the load the waiting series belong to
    std::vector<FedChannel> fed_;
    std::vector<ChannelPair> pairs_;
    std::optional<PointRuns> pending_;  // the fed channels' points not yet handed over
    // Stored, not yet read: a ring, taken from `lateTaken_` on, a whole
    // number of takes long so that no take but the last wraps round.
    static constexpr std::size_t kLateRing = 2 * kRecordsTaken;
    static_assert(kLateRing >= kRecordsLate + kRecordsTaken);
    std::array<const FlightRecord*, kLateRing> lateRecords_{};
    std::array<RecordRate, kLateRing> lateRates_{};
    std::size_t lateTaken_ = 0;
    std::size_t lateStored_ = 0;
    std::bitset<kChartSeriesCount> waiting_;
    std::vector<RecordRun> runs_;  // the last one's Count kept in `runEnd_` until it closes
    static constexpr std::int32_t kNoRun = -1;
    std::int32_t runEnd_ = kNoRun;  // the slot after the last run's records
    RecordRate runRate_ = RecordRate::OneTick;
    bool seedNext_ = true;
};
