/*
 * Turns a stored flight record into one chart point for each series listed in a fixed table.
 * AppendStreamRecord walks the table, gets the scaled value from PointValue, and either plots it
 * as it is or blends it with a smoothing state kept per series. That state carries over from
 * record to record, so records must come in log order, with the first of a load marked as the
 * seed.
 */
#include "viewer/streamlog/StreamChartPoints.h"

#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"


namespace {

enum class GpsReading { None, Altitude, Speed };

struct StreamFeed {
    int Series;
    FlightField Field;
    double Divisor;  // record field to the point
    GpsReading Gps = GpsReading::None;
};

// Divisors turn whole-number record fields into chart units: an acceleration of 1500 is plotted as
// 1.5.
constexpr StreamFeed kStreamFeeds[] = {
    {kAccelerationXSeries, FlightField::AccelerationX, 1000},
    {kAccelerationYSeries, FlightField::AccelerationY, 1000},
    {kAccelerationZSeries, FlightField::AccelerationZ, 1000},
    {kAngularRateXSeries, FlightField::AngularRateX, 1},
    {kAngularRateYSeries, FlightField::AngularRateY, 1},
    {kAngularRateZSeries, FlightField::AngularRateZ, 1},
    {kBaroAltitudeSeries, FlightField::BaroAltitude, 10},
    {kBaroTemperatureSeries, FlightField::BaroTemperature, 10},
    {kSensorTemperatureSeries, FlightField::GyroTemperature, 10},
    {kGpsAltitudeSeries, FlightField::GpsAltitude, 1, GpsReading::Altitude},
    {kGpsSpeedSeries, FlightField::GpsSpeed, 1, GpsReading::Speed},
    {kRollSeries, FlightField::Roll, 10},
    {kPitchSeries, FlightField::Pitch, 10},
    {kCourseSeries, FlightField::Course, 10},
    {kElectronicsVoltageSeries, FlightField::ElectronicsVoltage, 1000},
    {kPowerVoltageSeries, FlightField::PowerVoltage, 1000},
    {kServo1Series, FlightField::Servo1, 10},
    {kServo1Series + 1, FlightField::Servo2, 10},
    {kServo1Series + 2, FlightField::Servo3, 10},
    {kServo4Series, FlightField::Servo4, 10},
    {kAccelAltitudeSeries, FlightField::AccelAltitude, 1000},
    {kAccelSpeedSeries, FlightField::AccelSpeed, 1000},
};

// A record carries a fix only when a GPS packet came just before it, so its own GPS fields would
// drop to 0 in between; the latest fix holds the trace level.
double PointValue(const StreamFeed& feed, const FlightRecord& record, const GpsFix& lastFix) {
    switch (feed.Gps) {
    case GpsReading::Altitude:
        return lastFix.Altitude;
    case GpsReading::Speed:
        return lastFix.Speed;
    case GpsReading::None:
        break;
    }
    return record[feed.Field] / feed.Divisor;
}

}  // namespace

void StreamChartPoints::AppendStreamRecord(const FlightRecord& record, const GpsFix& lastFix, bool seed) {
    for (const StreamFeed& feed : kStreamFeeds) {
        const double value = PointValue(feed, record, lastFix);
        float& state = states_[feed.Series];
        double point = value;
        // The seed overwrites the state an earlier load left, so smoothing starts from the first
        // value.
        if (!filterOn_ || seed) {
            state = static_cast<float>(value);
        } else {
            // Kept as a float, as a paged load keeps it: one log, one set of points.
            const double n = factors_[feed.Series];
            // With n = 3, a state of 10 and a value of 14 this gives (30 + 14) / 4 = 11; n = 0
            // passes the value through.
            state = static_cast<float>((n * state + value) / (n + 1));
            point = state;
        }
        chart_.SeriesAt(feed.Series)->AddPointY(point);
    }
}
