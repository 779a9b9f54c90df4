#include "viewer/analysis/AccelerometerIntegration.h"

#include "viewer/analysis/Thousandths.h"

#include <algorithm>
#include <emmintrin.h>

namespace {

constexpr double kLaunchAbove = 1200;   // mg
constexpr double kBurnoutBelow = 500;   // mg
constexpr double kOneG = 1000;          // mg
constexpr double kStandardGravity = 9.80665;
constexpr double kStepsPerSecond = 100;

// A vector never crosses a call, as every function that takes or gives one is
// inlined: that its passing differs with AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

// The doubles of records whose divisions go side by side in one register:
// two with SSE2, four with AVX2.
constexpr std::size_t kSse2Records = 2;
constexpr std::size_t kAvx2Records = 4;
template <std::size_t kRecords>
struct IntegrationLanes;
template <>
struct IntegrationLanes<kSse2Records> {
    using Doubles = double __attribute__((vector_size(kSse2Records * sizeof(double))));
};
template <>
struct IntegrationLanes<kAvx2Records> {
    using Doubles = double __attribute__((vector_size(kAvx2Records * sizeof(double))));
};

// m/s in 1/100 s, once launched, of an average in mg: for one record or a
// vector of them, the same operations in the same order.
template <typename Doubles>
__attribute__((always_inline)) inline Doubles SpeedStepOf(Doubles average) {
    return (average - kOneG) / kOneG * kStandardGravity / kStepsPerSecond;
}

// Metres climbed in 1/100 s at a speed.
template <typename Doubles>
__attribute__((always_inline)) inline Doubles ClimbOf(Doubles speed) {
    return speed / kStepsPerSecond;
}

}  // namespace

void AccelerometerIntegration::ResetIntegration() { state_ = {}; }

__attribute__((always_inline)) inline AccelerometerIntegration::Sample AccelerometerIntegration::TakeSample(State& state,
                                                                                                        std::int32_t mg) {
    state.Samples = {state.Samples[1], state.Samples[2], mg};
    const double average = state.Average();
    return {average, SpeedStepOf(average)};
}

__attribute__((always_inline)) inline AccelerometerIntegration::Results AccelerometerIntegration::Advance(
    State& state, double average) {
    // The state first: it is what the branch is foreseen by, as the
    // samples jump about.
    if (!state.Launched && average > kLaunchAbove) state.Launched = true;
    if (state.Launched && !state.BurnedOut) {
        if (average >= kBurnoutBelow) return Results::AsTheyAre;
        state.BurnedOut = true;
    }
    // The sample that ends the burn is integrated already.
    return state.BurnedOut ? Results::NotBelowZero : Results::Kept;
}

// Inlined into the run's loop.
__attribute__((always_inline)) inline AccelerometerIntegration::Results AccelerometerIntegration::Integrate(
    State& state, const Sample& sample) {
    const Results results = Advance(state, sample.Average);
    if (results == Results::Kept) return results;
    // One step of 1/100 s.
    state.Speed += sample.SpeedStep;
    state.Altitude += ClimbOf(state.Speed);
    return results;
}

void AccelerometerIntegration::IntegrateAcceleration(std::int32_t mg, WorkingRecord& record) {
    const Results results = Integrate(state_, TakeSample(state_, mg));
    if (results == Results::Kept) return;
    const bool clamped = results == Results::NotBelowZero;
    record.AccelSpeed = Thousandths(clamped ? std::max(state_.Speed, 0.0) : state_.Speed);
    record.AccelAltitude = Thousandths(clamped ? std::max(state_.Altitude, 0.0) : state_.Altitude);
}

// A record's divisions depend on its acceleration alone, and the climb's on
// its speed alone: those of two or four records go side by side in lanes,
// and only the sums wait on one another. The run's state is a copy the
// slots' stores cannot be taken to overwrite, so it stays in registers.
template <bool kConversionRoundsHalvesToEven, std::size_t kRecords>
__attribute__((always_inline)) inline void AccelerometerIntegration::IntegrateRun(State& kept,
                                                                                   std::span<const std::int32_t> mg,
                                                                                   std::span<FlightRecord> stored) {
    State state = kept;
    using Doubles = typename IntegrationLanes<kRecords>::Doubles;
    for (std::size_t at = 0; at < stored.size(); at += kRecords) {
        const std::size_t count = std::min(kRecords, stored.size() - at);
        // The loops over the lanes run through, so that each lane is set
        // and read in registers: a vector loaded from values just stored one
        // by one would wait for the stores. Lanes past the run's end average
        // zeros, which nothing reads.
        Doubles sum{};
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kRecords; ++i) {
            if (i == count) break;
            state.Samples = {state.Samples[1], state.Samples[2], mg[at + i]};
            sum[i] = state.Sum();
        }
        // The quotients are State::Average's bits.
        const Doubles average = sum / 3;
        const Doubles speedStep = SpeedStepOf(average);
        std::array<Results, kRecords> results{};
        Doubles speed{};
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kRecords; ++i) {
            if (i == count) break;
            results[i] = Advance(state, average[i]);
            if (results[i] != Results::Kept) state.Speed += speedStep[i];
            speed[i] = state.Speed;
        }
        const Doubles climb = ClimbOf(speed);
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kRecords; ++i) {
            if (i == count) break;
            if (results[i] == Results::Kept) continue;
            state.Altitude += climb[i];
            __m128d values = _mm_set_pd(state.Altitude, speed[i]);
            // max_pd(0, x) is 0 > x ? 0 : x, as std::max(x, 0.0) takes it.
            if (results[i] == Results::NotBelowZero) values = _mm_max_pd(_mm_setzero_pd(), values);
            const std::array<std::int32_t, 2> thousandths =
                ThousandthsOfLanesIn<kConversionRoundsHalvesToEven>(values);
            FlightRecord& slot = stored[at + i];
            slot[FlightField::AccelSpeed] = thousandths[0];
            slot[FlightField::AccelAltitude] = thousandths[1];
        }
    }
    kept = state;
}

// The same loop, its four lanes of doubles in one register.
template <bool kConversionRoundsHalvesToEven>
__attribute__((target("avx2"))) void AccelerometerIntegration::IntegrateRunInAvx2(State& kept,
                                                                                 std::span<const std::int32_t> mg,
                                                                                 std::span<FlightRecord> stored) {
    IntegrateRun<kConversionRoundsHalvesToEven, kAvx2Records>(kept, mg, stored);
}

void AccelerometerIntegration::IntegrateWith(RecordLaneSet lanes) {
    // ThousandthsOfLanesIn needs SSE2 at the least.
    lanes_ = std::min(std::max(lanes, RecordLaneSet::Sse2), WidestRecordLaneSet());
}

void AccelerometerIntegration::IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                                      WorkingRecord& record) {
    if (stored.empty()) return;
    // The rounding mode is looked at once per run, not for every record.
    const bool roundsHalvesToEven = ConversionRoundsHalvesToEven();
    if (lanes_ == RecordLaneSet::Avx2) {
        if (roundsHalvesToEven)
            IntegrateRunInAvx2<true>(state_, mg, stored);
        else
            IntegrateRunInAvx2<false>(state_, mg, stored);
    } else if (roundsHalvesToEven) {
        IntegrateRun<true, kSse2Records>(state_, mg, stored);
    } else {
        IntegrateRun<false, kSse2Records>(state_, mg, stored);
    }
    record.AccelSpeed = stored.back()[FlightField::AccelSpeed];
    record.AccelAltitude = stored.back()[FlightField::AccelAltitude];
}
