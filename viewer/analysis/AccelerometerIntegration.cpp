#include "viewer/analysis/AccelerometerIntegration.h"

#include "viewer/analysis/Thousandths.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <limits>

namespace {

constexpr double kLaunchAbove = 1200;   // mg
constexpr double kBurnoutBelow = 500;   // mg
constexpr double kOneGInMg = 1000;          // mg
constexpr double kStandardGravity = 9.80665;
constexpr double kStepsPerSecond = 100;

// A vector never crosses a call, as every function that takes or gives one is
// inlined: that its passing differs with AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

// The doubles of records whose divisions go side by side in one register:
// two with SSE2, four with AVX2, and the samples they are averaged from.
constexpr std::size_t kSse2Records = 2;
constexpr std::size_t kAvx2Records = 4;
template <std::size_t kRecords>
struct IntegrationLanes;
template <>
struct IntegrationLanes<kSse2Records> {
    using Doubles = double __attribute__((vector_size(kSse2Records * sizeof(double))));
    using Samples = std::int32_t __attribute__((vector_size(kSse2Records * sizeof(std::int32_t))));
};
template <>
struct IntegrationLanes<kAvx2Records> {
    using Doubles = double __attribute__((vector_size(kAvx2Records * sizeof(double))));
    using Samples = std::int32_t __attribute__((vector_size(kAvx2Records * sizeof(std::int32_t))));
};

// m/s in 1/100 s, once launched, of an average in mg: for one record or a
// vector of them, the same operations in the same order.
template <typename Doubles>
__attribute__((always_inline)) inline Doubles SpeedStepOf(Doubles average) {
    return (average - kOneGInMg) / kOneGInMg * kStandardGravity / kStepsPerSecond;
}

// Metres climbed in 1/100 s at a speed.
__attribute__((always_inline)) inline double ClimbOf(double speed) { return speed / kStepsPerSecond; }

// A run is integrated this many records at a time, the decoder's longest
// (64 pages of 5) in one go: the doubles a pass keeps between its loops
// stay in the cache.
constexpr std::size_t kRecordsPerPass = 320;
// A record's average takes the two samples before it.
constexpr std::size_t kSamplesBefore = 2;
// max_pd(kNoFloor, x) is x: before burnout results are stored as they are.
constexpr double kNoFloor = -std::numeric_limits<double>::infinity();

template <typename Lanes, typename Value>
__attribute__((always_inline)) inline Lanes LoadLanes(const Value* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <typename Lanes, typename Value>
__attribute__((always_inline)) inline void StoreLanes(Value* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

// A slot's altitude and speed lie side by side, the altitude first.
static_assert(static_cast<std::size_t>(FlightField::AccelSpeed) ==
              static_cast<std::size_t>(FlightField::AccelAltitude) + 1);

// Whether a record's average launches the flight, or ends its burn.
bool LaunchesAt(double average) { return average > kLaunchAbove; }
bool BurnsOutAt(double average) { return average < kBurnoutBelow; }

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
    if (!state.Launched && LaunchesAt(average)) state.Launched = true;
    if (state.Launched && !state.BurnedOut) {
        if (!BurnsOutAt(average)) return Results::AsTheyAre;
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

// The run a pass at a time, the state a copy the slots' stores cannot be
// taken to overwrite, so it stays in registers.
template <bool kConversionRoundsHalvesToEven, std::size_t kRecords>
__attribute__((always_inline)) inline void AccelerometerIntegration::IntegrateRun(State& kept,
                                                                                   std::span<const std::int32_t> mg,
                                                                                   std::span<FlightRecord> stored) {
    State state = kept;
    for (std::size_t at = 0; at < mg.size(); at += kRecordsPerPass) {
        const std::size_t count = std::min(kRecordsPerPass, mg.size() - at);
        IntegratePass<kConversionRoundsHalvesToEven, kRecords>(state, mg.subspan(at, count), stored.subspan(at, count));
    }
    kept = state;
}

// A record's divisions depend on its samples alone: those of two or four
// records go side by side in lanes, and only the sums wait on one another.
// Launch and burnout come once a flight, so they are looked for in the
// averages, not asked of every record.
template <bool kConversionRoundsHalvesToEven, std::size_t kRecords>
__attribute__((always_inline)) inline void AccelerometerIntegration::IntegratePass(State& state,
                                                                                    std::span<const std::int32_t> mg,
                                                                                    std::span<FlightRecord> stored) {
    using Lanes = IntegrationLanes<kRecords>;
    const std::size_t count = mg.size();
    // Each record's three samples are neighbours in a window over the two
    // before the pass and its own; lanes past its end average zeros, which
    // nothing reads.
    std::array<std::int32_t, kSamplesBefore + kRecordsPerPass + kRecords - 1> window;
    window[0] = state.Samples[1];
    window[1] = state.Samples[2];
    std::copy(mg.begin(), mg.end(), window.begin() + kSamplesBefore);
    std::fill_n(window.begin() + kSamplesBefore + count, kRecords - 1, 0);
    state.Samples = {window[count - 1], window[count], window[count + 1]};
    std::array<double, kRecordsPerPass + kRecords - 1> averages, speedSteps;
    for (std::size_t at = 0; at < count; at += kRecords) {
        // The three as doubles add up whole and exact, as State::Sum's
        // integers do (the downward mode may give a zero sum the sign
        // minus, which changes neither an average's comparisons nor its
        // step), and the quotients are State::Average's bits.
        const auto sample = [&](std::size_t from) {
            return __builtin_convertvector(LoadLanes<typename Lanes::Samples>(&window[at + from]),
                                           typename Lanes::Doubles);
        };
        const typename Lanes::Doubles average = (sample(0) + sample(1) + sample(2)) / 3;
        StoreLanes(&averages[at], average);
        StoreLanes(&speedSteps[at], SpeedStepOf(average));
    }
    std::size_t launch = 0;
    if (!state.Launched) {
        while (launch < count && !LaunchesAt(averages[launch])) ++launch;
        if (launch == count) return;
        state.Launched = true;
    }
    // The sample that ends the burn is integrated already.
    std::size_t burnout = launch;
    if (!state.BurnedOut) {
        while (burnout < count && !BurnsOutAt(averages[burnout])) ++burnout;
        state.BurnedOut = burnout < count;
    }
    // One step of 1/100 s a record; after burnout negative results are
    // stored as 0.
    const auto integrate = [&](std::size_t from, std::size_t to, double floor) {
        const __m128d floors = _mm_set1_pd(floor);
        for (std::size_t i = from; i < to; ++i) {
            state.Speed += speedSteps[i];
            state.Altitude += ClimbOf(state.Speed);
            // max_pd(0, x) is 0 > x ? 0 : x, as std::max(x, 0.0) takes it.
            const __m128d values = _mm_max_pd(floors, _mm_set_pd(state.Speed, state.Altitude));
            // One store sets both fields.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&stored[i][FlightField::AccelAltitude]),
                             ThousandthsOfLanes<kConversionRoundsHalvesToEven>(values));
        }
    };
    integrate(launch, burnout, kNoFloor);
    integrate(burnout, count, 0);
}

// The same loop, its four lanes of doubles in one register.
template <bool kConversionRoundsHalvesToEven>
__attribute__((target("avx2"))) void AccelerometerIntegration::IntegrateRunInAvx2(State& kept,
                                                                                 std::span<const std::int32_t> mg,
                                                                                 std::span<FlightRecord> stored) {
    IntegrateRun<kConversionRoundsHalvesToEven, kAvx2Records>(kept, mg, stored);
}

void AccelerometerIntegration::IntegrateWith(RecordLaneSet lanes) {
    // ThousandthsOfLanes needs SSE2 at the least.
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
