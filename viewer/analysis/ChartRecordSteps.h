#pragma once
// The chart step of a load: each record becomes one smoothed point of every
// fed channel series (ten points for a record of ten ticks), so a point's X,
// its index, is the log time in ticks. Only the channels on show (and those
// read whether shown or not) are fed while the log loads; the others wait
// and are filled from the stored records, with the same points, when shown.
// The points reach the series in runs, the last when the load is finished.
// Where two cores are free, the smoothing runs on a thread of its own beside
// the decoder, which hands it the runs of records as it stores them; the
// series it fills are then its own until the load finishes.

#include "viewer/analysis/ChartSeriesTable.h"
#include "viewer/analysis/ExactQuotient.h"
#include "viewer/analysis/PointRuns.h"
#include "viewer/analysis/SmoothingFactors.h"
#include "viewer/log/LogRecordSteps.h"
#include "viewer/log/RecordLaneSet.h"

#include <array>
#include <bitset>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include <emmintrin.h>

class TCustomAxisPanel;

class ChartRecordSteps : public LogRecordSteps {
public:
    // The chart holds the series table; it outlives the steps.
    explicit ChartRecordSteps(TCustomAxisPanel& chart);
    // A load not finished stops its smoothing thread.
    ~ChartRecordSteps() override;
    ChartRecordSteps(const ChartRecordSteps&) = delete;
    ChartRecordSteps& operator=(const ChartRecordSteps&) = delete;

    // Read before each load.
    void SetFactors(const SmoothingFactors& factors) { factors_ = factors; }
    // The channels' smoothing goes two to a register, or four with AVX2 (the
    // widest here unless told otherwise); both give the same points. Read
    // before each load.
    void SmoothWith(RecordLaneSet lanes);
    RecordLaneSet SmoothsWith() const { return lanes_; }
    // Whether a load may smooth on a thread beside the decoder (the default):
    // it does when the process may run on two cores or more and every fed
    // series takes its points in place. Either way the points are the same.
    // Read as each load starts.
    void SmoothBesideDecoder(bool beside) { besideDecoder_ = beside; }
    // Whether the load under way smooths on its own thread.
    bool SmoothingBesideDecoder() const { return thread_ != nullptr; }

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
    // Records stored one after another at one rate, where the table keeps them.
    struct RecordRun {
        std::int32_t FirstSlot;
        std::int32_t Count;
        RecordRate Rate;
        const FlightRecord* First;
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
    using Records = std::span<const FlightRecord>;
    struct ChannelPair;
    using OneTickLoop = void (*)(ChannelPair& pair, PointRuns& points, Records records);
    using PairGroupLoop = void (*)(ChannelPair* pairs, PointRuns& points, Records records);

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
        // With AVX2, this pair and the next ones as one loop, GroupSize in
        // all; null for a pair in no group or not its first.
        PairGroupLoop AppendOneTickGroup;
        std::size_t GroupSize;
    };
    // The channels paired so that few pairs divide where their lanes could
    // multiply; lane n of pair p feeds run 2p + n, in `channels`' new order.
    static std::vector<ChannelPair> PairsOf(std::vector<FedChannel>& channels, RecordLaneSet lanes);
    static void Seed(std::span<ChannelPair> pairs, const FlightRecord& record);

    // A pair's points of records of one tick, its quotients' ways chosen once.
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    struct PairInRegisters;
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    static void OneTickRun(ChannelPair& pair, PointRuns& points, Records records);
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    static void AppendOneTickRun(ChannelPair& pair, PointRuns& points, Records records);
    // The same loop in AVX's encoding, whose three operands need no copies
    // of registers: for a pair left over with AVX2.
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    static void AppendOneTickRunInVex(ChannelPair& pair, PointRuns& points, Records records);
    // Which of a pair's quotients divide, as the index of its loop.
    static constexpr int kStateDivides = 4;
    static constexpr int kSmoothingDivides = 2;
    static constexpr int kPointDivides = 1;
    static constexpr int kWays = 8;
    static int WayOf(const ChannelPair& pair);
    static OneTickLoop OneTickLoopOf(const ChannelPair& pair, RecordLaneSet lanes);
    // Two pairs in the halves of an AVX2 register: one division for four
    // channels; a third pair, if any, in a register of its own, its quotients
    // going its own way (kThirdWay, as WayOf tells it). Either pair's
    // quotient that divides makes both divide.
    static constexpr int kNoThirdPair = -1;
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides, int kThirdWay>
    static void AppendOneTickRunOfPairs(ChannelPair* pairs, PointRuns& points, Records records);
    // Three pairs, the first dividing no states and the third no points: the
    // states of the last two are divided together, the points of the first two.
    template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
    static void AppendOneTickRunOfCrossedPairs(ChannelPair* pairs, PointRuns& points, Records records);
    template <std::size_t kPairs>
    static PairGroupLoop PairGroupLoopOf(std::span<const ChannelPair, kPairs> group);
    // A pair's lowest and highest points so far, its low channel's in the low
    // lane, as KeepExtremes stores them back.
    struct PairExtremes {
        __m128d Lowest;
        __m128d Highest;
    };
    static PairExtremes ExtremesOf(PointRuns& points, const ChannelPair& pair);
    static void KeepExtremes(PointRuns& points, const ChannelPair& pair, __m128d lowest, __m128d highest);
    // Those of records of one tick, a channel pair at a time: its states
    // stay in registers from one record to the next.
    static void AppendOneTickRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records);
    // The points of records all of one tick, as many runs of points as they fill.
    static void AppendRecordsOfOneTick(std::span<ChannelPair> pairs, PointRuns& points, Records records);
    static void AppendLongRecord(std::span<ChannelPair> pairs, PointRuns& points, const FlightRecord& record);
    // The points of records all of one rate.
    static void AppendRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records, RecordRate rate);
    // The load's next records, the first of them seeding the states.
    void SmoothRecords(Records records, RecordRate rate);

    // Smooths the runs of records it is handed on a thread of its own, in
    // the order handed, while the decoder goes on storing the next ones.
    class SmoothingThread {
    public:
        explicit SmoothingThread(ChartRecordSteps& steps);
        // Stops at once, leaving what is not smoothed yet.
        ~SmoothingThread();
        SmoothingThread(const SmoothingThread&) = delete;
        SmoothingThread& operator=(const SmoothingThread&) = delete;

        // Records stored for good: the decoder writes none of them again.
        void Hand(Records records, RecordRate rate);
        // Returns when every record handed is smoothed; what the smoothing
        // threw goes on from here.
        void Finish();

    private:
        struct HandedRun {
            Records Stored;
            RecordRate Rate;
        };
        void Run();

        // The thread is woken for this many records at least: each waking
        // costs the decoder a call into the system, and the last records
        // handed are smoothed while the decoder waits. A million records
        // loaded slower woken at a quarter of this and at four times it.
        static constexpr std::size_t kRecordsWoken = 16384;

        ChartRecordSteps& steps_;
        std::mutex mutex_;
        std::condition_variable woken_;
        // Guarded by mutex_.
        std::vector<HandedRun> handed_;
        std::size_t handedRecords_ = 0;
        bool asleep_ = false;
        bool finishing_ = false;
        bool stopping_ = false;
        // The thread's own until it is joined.
        std::exception_ptr failure_;
        std::thread thread_;  // last: started once the rest is made
    };
    bool SmoothsOnThread() const;

    // Records are read at least this many after they were stored, at least
    // this many at a time: a slot just written in wide stores, read field by
    // field, would wait for each store. The smoothing's chains run long
    // between the decoder's runs of pages: taken 32 at a time, a million
    // records loaded a twentieth slower than a thousand at a time, which the
    // second level cache still holds.
    static constexpr std::int32_t kRecordsLate = 16;
    static constexpr std::int32_t kRecordsTaken = 1024;
    // Reads the next `count` stored records, run by run.
    void TakeLateRecords(std::int32_t count);
    // A page that does not carry on the present run of records starts one.
    void StartRecordRun(const FlightRecord* first, std::int32_t slot, RecordRate rate);
    void CloseRecordRun();
    std::int32_t CountOfRun(std::size_t run) const;

    TCustomAxisPanel& chart_;
    SmoothingFactors factors_{};
    SmoothingFactors loadFactors_{};  // those of the load the waiting series belong to
    std::vector<FedChannel> fed_;
    // These three are the smoothing thread's while it runs.
    std::vector<ChannelPair> pairs_;
    std::optional<PointRuns> pending_;  // the fed channels' points not yet handed over
    bool seedNext_ = true;
    RecordLaneSet lanes_ = WidestRecordLaneSet();
    std::bitset<kChartSeriesCount> waiting_;
    // The slots stay where the table keeps them for the whole load, and are
    // read from there: the runs are the queue of records not yet read.
    std::vector<RecordRun> runs_;  // the last one's Count kept in `runEnd_` until it closes
    const FlightRecord* runEnd_ = nullptr;  // past the last run's records
    RecordRate runRate_ = RecordRate::OneTick;
    std::int32_t stored_ = 0;  // records of the load
    std::int32_t read_ = 0;    // of them, those read
    std::size_t readRun_ = 0;  // the run the next record to read is in
    std::int32_t readInRun_ = 0;
    bool besideDecoder_ = true;
    // Last: it stops before what it smooths into is destroyed.
    std::unique_ptr<SmoothingThread> thread_;
};
