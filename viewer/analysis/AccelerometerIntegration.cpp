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

}  // namespace

void AccelerometerIntegration::ResetIntegration() { state_ = {}; }

__attribute__((always_inline)) inline AccelerometerIntegration::Sample AccelerometerIntegration::TakeSample(State& state,
                                                                                                        std::int32_t mg) {
    state.Samples = {state.Samples[1], state.Samples[2], mg};
    const double average = state.Average();
    return {average, (average - kOneG) / kOneG * kStandardGravity / kStepsPerSecond};
}

// Inlined into the page's loop.
__attribute__((always_inline)) inline AccelerometerIntegration::Results AccelerometerIntegration::Integrate(
    State& state, const Sample& sample) {
    // One step of 1/100 s.
    const auto step = [&state, &sample] {
        state.Speed += sample.SpeedStep;
        state.Altitude += state.Speed / kStepsPerSecond;
    };
    // The state first: it is what the branch is foreseen by, as the
    // samples jump about.
    if (!state.Launched && sample.Average > kLaunchAbove) state.Launched = true;
    if (state.Launched && !state.BurnedOut) {
        if (sample.Average < kBurnoutBelow) {
            state.BurnedOut = true;
        } else {
            step();
            return Results::AsTheyAre;
        }
    }
    // The sample that ends the burn is integrated here already.
    if (!state.BurnedOut) return Results::Kept;
    step();
    return Results::NotBelowZero;
}

void AccelerometerIntegration::IntegrateAcceleration(std::int32_t mg, WorkingRecord& record) {
    const Results results = Integrate(state_, TakeSample(state_, mg));
    if (results == Results::Kept) return;
    const bool clamped = results == Results::NotBelowZero;
    record.AccelSpeed = Thousandths(clamped ? std::max(state_.Speed, 0.0) : state_.Speed);
    record.AccelAltitude = Thousandths(clamped ? std::max(state_.Altitude, 0.0) : state_.Altitude);
}

void AccelerometerIntegration::IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                                      WorkingRecord& record) {
    if (stored.empty()) return;
    // The rounding mode is looked at once per page, not for every record.
    if (ConversionRoundsHalvesToEven())
        IntegratePage<true>(state_, mg, stored);
    else
        IntegratePage<false>(state_, mg, stored);
    record.AccelSpeed = stored.back()[FlightField::AccelSpeed];
    record.AccelAltitude = stored.back()[FlightField::AccelAltitude];
}

template <bool kConversionRoundsHalvesToEven>
void AccelerometerIntegration::IntegratePage(State& kept, std::span<const std::int32_t> mg,
                                             std::span<FlightRecord> stored) {
    // A copy the slots' stores cannot be taken to overwrite: it stays in
    // registers. A record's divisions depend on its acceleration alone, so
    // those of the next record need not wait for its integration.
    State state = kept;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const Results results = Integrate(state, TakeSample(state, mg[i]));
        if (results == Results::Kept) continue;
        __m128d values = _mm_set_pd(state.Altitude, state.Speed);
        // max_pd(0, x) is 0 > x ? 0 : x, as std::max(x, 0.0) takes it.
        if (results == Results::NotBelowZero) values = _mm_max_pd(_mm_setzero_pd(), values);
        const std::array<std::int32_t, 2> thousandths = ThousandthsOfLanesIn<kConversionRoundsHalvesToEven>(values);
        stored[i][FlightField::AccelSpeed] = thousandths[0];
        stored[i][FlightField::AccelAltitude] = thousandths[1];
    }
    kept = state;
}
