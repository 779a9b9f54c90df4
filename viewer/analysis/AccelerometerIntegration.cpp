#include "viewer/analysis/AccelerometerIntegration.h"

#include "ui/core/Rounding.h"

#include <algorithm>

namespace {

constexpr double kLaunchAbove = 1200;   // mg
constexpr double kBurnoutBelow = 500;   // mg
constexpr double kOneG = 1000;          // mg
constexpr double kStandardGravity = 9.80665;
constexpr double kStepsPerSecond = 100;
constexpr double kMilliPerUnit = 1000;

// Thousandths as the record keeps them; a run-away integration stays at
// the ends of the field's range rather than wrapping round.
std::int32_t Thousandths(double value) {
    constexpr double kLimit = 2147483647.0;
    return static_cast<std::int32_t>(Round(std::clamp(value * kMilliPerUnit, -kLimit, kLimit)));
}

}  // namespace

void AccelerometerIntegration::ResetIntegration() { state_ = {}; }

__attribute__((always_inline)) inline AccelerometerIntegration::Sample AccelerometerIntegration::TakeSample(State& state,
                                                                                                        std::int32_t mg) {
    state.Samples = {state.Samples[1], state.Samples[2], mg};
    const double average = state.Average();
    return {average, (average - kOneG) / kOneG * kStandardGravity / kStepsPerSecond};
}

// Inlined into the page's loop.
__attribute__((always_inline)) inline void AccelerometerIntegration::Integrate(State& state, const Sample& sample,
                                                                               std::int32_t& speed,
                                                                               std::int32_t& altitude) {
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
            speed = Thousandths(state.Speed);
            altitude = Thousandths(state.Altitude);
        }
    }
    // The sample that ends the burn is integrated here already.
    if (state.BurnedOut) {
        step();
        speed = Thousandths(std::max(state.Speed, 0.0));
        altitude = Thousandths(std::max(state.Altitude, 0.0));
    }
}

void AccelerometerIntegration::IntegrateAcceleration(std::int32_t mg, WorkingRecord& record) {
    const Sample sample = TakeSample(state_, mg);
    Integrate(state_, sample, record.AccelSpeed, record.AccelAltitude);
}

void AccelerometerIntegration::IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                                      WorkingRecord& record) {
    if (stored.empty()) return;
    // A copy the slots' stores cannot be taken to overwrite.
    State state = state_;
    // The records' samples first, a run at a time: their divisions depend on
    // the accelerations alone, and none waits for the one before.
    constexpr std::size_t kRun = 8;
    std::array<Sample, kRun> samples;
    for (std::size_t first = 0; first < stored.size(); first += kRun) {
        const std::size_t n = std::min(kRun, stored.size() - first);
        for (std::size_t i = 0; i < n; ++i) samples[i] = TakeSample(state, mg[first + i]);
        for (std::size_t i = 0; i < n; ++i) {
            FlightRecord& slot = stored[first + i];
            Integrate(state, samples[i], slot[FlightField::AccelSpeed], slot[FlightField::AccelAltitude]);
        }
    }
    state_ = state;
    record.AccelSpeed = stored.back()[FlightField::AccelSpeed];
    record.AccelAltitude = stored.back()[FlightField::AccelAltitude];
}
