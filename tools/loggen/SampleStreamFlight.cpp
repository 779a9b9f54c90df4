/*
 * Steps a vertical flight through 10 ms records and writes it as stream log packets. For each
 * record the phase sets the accelerometer reading and the speed, the speed moves the altitude, and
 * the GPS fix and sensor packet are both filled from that state. The list of written fixes and the
 * error spans are returned beside the log, matching what its packets carry.
 */
#include "tools/loggen/SampleStreamFlight.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStreamGravity = 9.80665;  // m/s^2
constexpr double kStreamTick = 0.01;        // s
constexpr std::int32_t kRecords = 3000;
constexpr std::int32_t kPadRecords = 200;
constexpr std::int32_t kBoostRecords = 150;
constexpr double kStreamThrust = 5.0;          // g, as the accelerometer reads it
constexpr double kDescentSpeed = 15.0;   // m/s under the parachute
constexpr double kGroundAltitude = 150;  // m above the sea
constexpr double kCountsPerG = 512;
constexpr std::int32_t kFirstFixRecord = 100;
constexpr std::int32_t kRecordsPerFix = 10;
constexpr std::int32_t kStartLatitude = 5575123, kStartLongitude = 3761789;
constexpr std::uint8_t kFixStatus = 3;
constexpr StreamErrorSpan kGpsOutage{1200, 1299, kGpsErrorFlag};
constexpr StreamErrorSpan kPressureGlitch{2000, 2000, kPressureSensorErrorFlag};

// Clamps before rounding and narrowing, so a value out of range sticks at 32767 or -32767 instead
// of wrapping.
std::int16_t Whole16(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
}

std::uint32_t FlagsAt(std::int32_t record) {
    std::uint32_t flags = 0;
    // Both ends of a span count, and overlapping spans would have their flags combined.
    for (const StreamErrorSpan& span : {kGpsOutage, kPressureGlitch})
        if (record >= span.First && record <= span.Last) flags |= span.Flags;
    return flags;
}

}  // namespace

SampleStreamFlight MakeSampleStreamFlight() {
    SampleStreamFlight flight;
    flight.Records = kRecords;
    flight.Errors = {kGpsOutage, kPressureGlitch};
    double altitude = 0, speed = 0;  // m, m/s
    std::int32_t fixes = 0;
    for (std::int32_t record = 0; record < kRecords; ++record) {
        // The accelerometer reads 1 g at rest and under the parachute, the
        // thrust while the motor burns, and nothing while coasting.
        double reading = 1.0;
        const bool boosting = record >= kPadRecords && record < kPadRecords + kBoostRecords;
        if (boosting) {
            reading = kStreamThrust;
            // Thrust less gravity leaves 4 g, about 0.39 m/s a record, so 150 records end near
            // 58.8 m/s.
            speed += (kStreamThrust - 1.0) * kStreamGravity * kStreamTick;
        } else if (record >= kPadRecords && speed > 0) {
            reading = 0.0;
            // Losing about 0.098 m/s a record, the coast lasts some 600 records and tops out near
            // 220 m.
            speed -= kStreamGravity * kStreamTick;
        } else if (altitude > 0) {
            // The negative speed also keeps the coasting branch from being taken again.
            speed = -kDescentSpeed;
        } else {
            speed = 0;
        }
        // The floor at zero is the landing: the next record finds no altitude left and stops the
        // descent.
        altitude = std::max(0.0, altitude + speed * kStreamTick);
        const std::uint32_t flags = FlagsAt(record);
        if (record >= kFirstFixRecord && record % kRecordsPerFix == 0 && (flags & kGpsErrorFlag) == 0) {
            GpsPacketRaw fix;
            // Only written fixes are counted, so the position resumes after the outage with the
            // next step, not a jump.
            fix.Latitude = kStartLatitude + fixes;
            fix.Longitude = kStartLongitude + 2 * fixes;
            fix.Status = kFixStatus;
            // The field is unsigned, so the descent's -15 m/s is stored as 54 km/h.
            fix.Speed = static_cast<std::uint16_t>(std::lround(std::abs(speed) * 3.6));
            fix.Altitude = static_cast<std::uint16_t>(std::lround(kGroundAltitude + altitude));
            flight.Log.AddGpsPacket(fix);
            flight.Fixes.push_back({record, fix.Latitude, fix.Longitude});
            ++fixes;
        }
        SensorPacketRaw sensor;
        sensor.Roll = Whole16(record % 3600);
        sensor.AccelerationZ = Whole16(reading * kCountsPerG);
        sensor.AngularRateZ = Whole16(record >= kPadRecords ? 16.38 * 30 : 0);
        sensor.GyroTemperature = 215;
        sensor.BaroAltitude = Whole16((kGroundAltitude + altitude) * 10);
        sensor.BaroTemperature = 198;
        sensor.ElectronicsVoltage = 4100;
        sensor.PowerVoltage = 8200;
        sensor.ErrorFlags = flags;
        flight.Log.AddSensorPacket(sensor);
    }
    return flight;
}
