#pragma once
// Altitude and speed by accelerometer: the vertical acceleration of each
// sensor record, averaged over three samples, integrated once per 1/100 s
// from the launch on; after burnout negative results are stored as 0.

#include "viewer/log/LogRecordSteps.h"
#include "viewer/log/RecordLaneSet.h"

#include <array>

class AccelerometerIntegration : public LogRecordSteps {
public:
    unsigned TakenRecordCalls() const override { return kIntegrateCalls; }
    void ResetIntegration() override;
    // Record by record as IntegrateAcceleration, with the same results,
    // the state kept out of memory through the run.
    void IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                WorkingRecord& record) override;
    // One record's acceleration; it may set the record's accelerometer speed
    // and altitude (a stream log's reader integrates record by record).
    void IntegrateAcceleration(std::int32_t mg, WorkingRecord& record);
    // A run's divisions go two records at a time with SSE2, four with AVX2:
    // the widest the processor has, unless a test asks for another. Each
    // gives the bits of record-by-record integration.
    void IntegrateWith(RecordLaneSet lanes);
    RecordLaneSet IntegratesWith() const { return lanes_; }

    bool Launched() const { return state_.Launched; }
    bool BurnedOut() const { return state_.BurnedOut; }
    double Speed() const { return state_.Speed; }        // m/s
    double Altitude() const { return state_.Altitude; }  // m
    // The three-sample average the last record was integrated with, mg.
    double Average() const { return state_.Average(); }

private:
    struct State {
        std::array<std::int32_t, 3> Samples{};
        bool Launched = false;
        bool BurnedOut = false;
        double Speed = 0;
        double Altitude = 0;

        // Whole and exact, as the sum of the three as doubles is: one
        // conversion gives it, not three.
        double Sum() const { return static_cast<double>(std::int64_t{Samples[0]} + Samples[1] + Samples[2]); }
        double Average() const { return Sum() / 3; }
    };
    // What a record's acceleration gives before the state is looked at.
    struct Sample {
        double Average;    // of the last three, mg
        double SpeedStep;  // m/s in 1/100 s, once launched
    };
    static Sample TakeSample(State& state, std::int32_t mg);
    // What a step leaves for the record's speed and altitude; Kept: there
    // is no step.
    enum class Results { Kept, AsTheyAre, NotBelowZero };
    // Launch and burnout as a record's average moves them.
    static Results Advance(State& state, double average);
    static Results Integrate(State& state, const Sample& sample);
    // IntegrateAccelerations' loop, told how the rounding mode converts and
    // how many records' doubles a register of the target it is inlined into holds.
    template <bool kConversionRoundsHalvesToEven, std::size_t kRecords>
    static void IntegrateRun(State& kept, std::span<const std::int32_t> mg, std::span<FlightRecord> stored);
    // A part of the run short enough for its values to stay in the cache.
    template <bool kConversionRoundsHalvesToEven, std::size_t kRecords>
    static void IntegratePass(State& state, std::span<const std::int32_t> mg, std::span<FlightRecord> stored);
    template <bool kConversionRoundsHalvesToEven>
    static void IntegrateRunInAvx2(State& kept, std::span<const std::int32_t> mg, std::span<FlightRecord> stored);

    State state_;
    RecordLaneSet lanes_ = WidestRecordLaneSet();
};
