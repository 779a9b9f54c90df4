// Any bytes as a flight log: the decoder must stay inside the input and the
// tables, its counters must agree with each other, each stored slot must
// hold nothing in the fields a paged log does not carry, and the tables must
// come out the same when no step takes the per-record calls and the
// narrowest lanes the build has decode them.
#include "viewer/log/PagedLogDecoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

class CheckingSteps : public LogRecordSteps {
public:
    void AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t firstSlot, RecordRate) override {
        if (firstSlot < 0 || stored.size() > static_cast<std::size_t>(kFlightTableSlots - firstSlot)) std::abort();
        for (const FlightRecord& record : stored)
            for (FlightField field : {FlightField::GyroTemperature, FlightField::BaroTemperature,
                                      FlightField::ElectronicsVoltage, FlightField::Servo1, FlightField::Servo2,
                                      FlightField::Servo3, FlightField::Servo4, FlightField::Status1,
                                      FlightField::Status2, FlightField::ErrorFlags, FlightField::Latitude,
                                      FlightField::Longitude, FlightField::GpsStatus, FlightField::GpsSpeed,
                                      FlightField::GpsAltitude})
                if (record[field] != 0) std::abort();
    }
    void AddEventRows(std::span<const LogEventRow> rows) override {
        if (rows.empty() || rows.size() > kMostRecordsPerPage) std::abort();
        for (const LogEventRow& row : rows)
            if (row.LogTime < 0 || row.LogTime > kFlightTableSlots || row.Code <= 0 || row.Code > 50) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FlightTables* tables = new FlightTables();  // once: the tables are large
    static CheckingSteps steps;
    const LogDecodeOptions options{size % 2 == 1,
                                   size % 3 == 1 ? AccelerometerRange::Range100g : AccelerometerRange::Range16g};
    PagedLogDecoder decoder(*tables, options);
    decoder.Attach(steps);
    LogLoadResult result = decoder.DecodeLog(data, size);
    if (tables->TickEventCount != tables->LogTime || tables->TickEventCount > kFlightTableSlots) std::abort();
    if (tables->RecordCount < 1 || tables->RecordCount > kFlightTableSlots + 1) std::abort();
    if (tables->BurnoutTick > tables->LogTime) std::abort();
    if (result.Header.has_value() != (size >= kLogPageSize)) std::abort();
    // The same bytes decoded with no step attached, in the narrowest lanes.
    static FlightTables* alone = new FlightTables();
    PagedLogDecoder narrowest(*alone, options);
    narrowest.DecodeWith(RecordLaneSet::Scalar);
    narrowest.DecodeLog(data, size);
    if (alone->RecordCount != tables->RecordCount || alone->LogTime != tables->LogTime ||
        alone->TickEventCount != tables->TickEventCount || alone->BurnoutTick != tables->BurnoutTick)
        std::abort();
    const auto stored = tables->StoredRecords(), storedAlone = alone->StoredRecords();
    if (!std::equal(stored.begin(), stored.end(), storedAlone.begin(),
                    [](const FlightRecord& a, const FlightRecord& b) { return a.Fields == b.Fields; }))
        std::abort();
    if (!std::equal(&tables->TickEvents[0], &tables->TickEvents[tables->TickEventCount], &alone->TickEvents[0]))
        std::abort();
    return 0;
}
