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

// One step of 1/100 s.
void Step(double& speed, double& altitude, double average) {
    speed += (average - kOneG) / kOneG * kStandardGravity / kStepsPerSecond;
    altitude += speed / kStepsPerSecond;
}

}  // namespace

void AccelerometerIntegration::ResetIntegration() { state_ = {}; }

// Inlined into the page's loop, so that the next record's divisions can start
// before the last one's are done.
__attribute__((always_inline)) inline void AccelerometerIntegration::Integrate(State& state, std::int32_t mg,
                                                                               std::int32_t& speed,
                                                                               std::int32_t& altitude) {
    state.Samples = {state.Samples[1], state.Samples[2], mg};
    const double average = state.Average();
    if (average > kLaunchAbove && !state.Launched) state.Launched = true;
    if (state.Launched && !state.BurnedOut) {
        if (average < kBurnoutBelow) {
            state.BurnedOut = true;
        } else {
            Step(state.Speed, state.Altitude, average);
            speed = Thousandths(state.Speed);
            altitude = Thousandths(state.Altitude);
        }
    }
    // The sample that ends the burn is integrated here already.
    if (state.BurnedOut) {
        Step(state.Speed, state.Altitude, average);
        speed = Thousandths(std::max(state.Speed, 0.0));
        altitude = Thousandths(std::max(state.Altitude, 0.0));
    }
}

void AccelerometerIntegration::IntegrateAcceleration(std::int32_t mg, WorkingRecord& record) {
    Integrate(state_, mg, record.AccelSpeed, record.AccelAltitude);
}

void AccelerometerIntegration::IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                                      WorkingRecord& record) {
    if (stored.empty()) return;
    // A copy the slots' stores cannot be taken to overwrite.
    State state = state_;
    for (std::size_t i = 0; i < stored.size(); ++i)
        Integrate(state, mg[i], stored[i][FlightField::AccelSpeed], stored[i][FlightField::AccelAltitude]);
    state_ = state;
    record.AccelSpeed = stored.back()[FlightField::AccelSpeed];
    record.AccelAltitude = stored.back()[FlightField::AccelAltitude];
}
