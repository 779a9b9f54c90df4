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
constexpr double kSamplesAveraged = 3;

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
    if (sample.Average > kLaunchAbove && !state.Launched) state.Launched = true;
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
    // A copy the slots' stores cannot be taken to overwrite.
    State state = state_;
    // The records' samples first, a run at a time and two records at once:
    // their divisions depend on the accelerations alone, and none waits for
    // the one before.
    constexpr std::size_t kRun = 8;
    // The two samples before the run, the run's, and a spare lane's.
    std::array<std::int32_t, kRun + 3> window{};
    alignas(16) std::array<double, kRun + 1> averages{};
    alignas(16) std::array<double, kRun + 1> speedSteps{};
    const __m128d samplesAveraged = _mm_set1_pd(kSamplesAveraged), oneG = _mm_set1_pd(kOneG);
    const __m128d gravity = _mm_set1_pd(kStandardGravity), stepsPerSecond = _mm_set1_pd(kStepsPerSecond);
    // Read a sample at a time: one read across two samples just stored
    // would wait for both stores.
    const auto lanes = [&window](std::size_t at) {
        return _mm_cvtepi32_pd(_mm_unpacklo_epi32(_mm_cvtsi32_si128(window[at]), _mm_cvtsi32_si128(window[at + 1])));
    };
    for (std::size_t first = 0; first < stored.size(); first += kRun) {
        const std::size_t n = std::min(kRun, stored.size() - first);
        window[0] = state.Samples[1];
        window[1] = state.Samples[2];
        std::copy_n(&mg[first], n, &window[2]);
        for (std::size_t i = 0; i < n; i += 2) {
            // Whole numbers below 2^53: the sums are exact in any order.
            const __m128d average = _mm_div_pd(_mm_add_pd(_mm_add_pd(lanes(i), lanes(i + 1)), lanes(i + 2)), samplesAveraged);
            const __m128d step = _mm_div_pd(_mm_mul_pd(_mm_div_pd(_mm_sub_pd(average, oneG), oneG), gravity), stepsPerSecond);
            _mm_store_pd(&averages[i], average);
            _mm_store_pd(&speedSteps[i], step);
        }
        state.Samples = {window[n - 1], window[n], window[n + 1]};
        for (std::size_t i = 0; i < n; ++i) {
            const Results results = Integrate(state, {averages[i], speedSteps[i]});
            if (results == Results::Kept) continue;
            const __m128d zero = _mm_setzero_pd();
            __m128d values = _mm_set_pd(state.Altitude, state.Speed);
            // max_pd(0, x) is 0 > x ? 0 : x, as std::max(x, 0.0) takes it.
            if (results == Results::NotBelowZero) values = _mm_max_pd(zero, values);
            FlightRecord& slot = stored[first + i];
            const std::array<std::int32_t, 2> thousandths = ThousandthsOfLanes(values);
            slot[FlightField::AccelSpeed] = thousandths[0];
            slot[FlightField::AccelAltitude] = thousandths[1];
        }
    }
    state_ = state;
    record.AccelSpeed = stored.back()[FlightField::AccelSpeed];
    record.AccelAltitude = stored.back()[FlightField::AccelAltitude];
}
