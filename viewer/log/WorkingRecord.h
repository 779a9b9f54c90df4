#pragma once
// The record being built while a log is decoded.

#include "viewer/log/FlightTables.h"

#include <cstdint>

struct WorkingRecord {
    std::int32_t Roll = 0, Pitch = 0, Course = 0;                    // 0.01 degree
    std::int32_t AccelerationX = 0, AccelerationY = 0, AccelerationZ = 0;  // mg
    std::int32_t AngularRateX = 0, AngularRateY = 0, AngularRateZ = 0;    // degree/s
    std::int32_t Acceleration100g = 0;                               // mg
    std::int32_t BaroAltitude = 0;                                   // 0.1 m
    std::int32_t PowerVoltage = 0;                                   // mV
    EventCode Event = 0;
    // Written by the accelerometer integration; they keep their values from
    // record to record, also through records that carry no acceleration.
    std::int32_t AccelSpeed = 0;     // mm/s
    std::int32_t AccelAltitude = 0;  // mm
};

// Writes the fields a paged log carries into a stored record, leaving the
// others as they are. Written in place, since copying a record just built
// stalls on every one of a long log's records.
inline void WritePagedLogFields(const WorkingRecord& record, FlightRecord& stored) {
    stored[FlightField::Roll] = record.Roll;
    stored[FlightField::Pitch] = record.Pitch;
    stored[FlightField::Course] = record.Course;
    stored[FlightField::AccelerationX] = record.AccelerationX;
    stored[FlightField::AccelerationY] = record.AccelerationY;
    stored[FlightField::AccelerationZ] = record.AccelerationZ;
    stored[FlightField::AngularRateX] = record.AngularRateX;
    stored[FlightField::AngularRateY] = record.AngularRateY;
    stored[FlightField::AngularRateZ] = record.AngularRateZ;
    stored[FlightField::BaroAltitude] = record.BaroAltitude;
    stored[FlightField::PowerVoltage] = record.PowerVoltage;
    stored[FlightField::AccelAltitude] = record.AccelAltitude;
    stored[FlightField::AccelSpeed] = record.AccelSpeed;
    stored[FlightField::Acceleration100g] = record.Acceleration100g;
}

// The record as the flight-data table keeps it: the fields a paged log does
// not carry are 0.
inline FlightRecord ToFlightRecord(const WorkingRecord& record) {
    FlightRecord stored{};
    WritePagedLogFields(record, stored);
    return stored;
}
