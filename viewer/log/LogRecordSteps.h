#pragma once
// What a window attaches to a log load: the steps every decoded record and
// event goes through (chart points, event rows, accelerometer integration).
// Every step does nothing unless overridden.

#include "viewer/log/FlightTables.h"
#include "viewer/log/LogHeaderPage.h"
#include "viewer/log/WorkingRecord.h"

#include <cstdint>
#include <span>

// How long one record lasts.
enum class RecordRate {
    OneTick,   // 10 ms
    TenTicks,  // 100 ms
};

// The 10 ms ticks one record of the rate lasts.
constexpr std::int32_t TicksPerRecord(RecordRate rate) { return rate == RecordRate::OneTick ? 1 : 10; }

// A record's event as its row in the event list shows it.
struct LogEventRow {
    std::int32_t LogTime;
    EventCode Code;
};

// The calls made for every record or event. A long log makes millions of
// them, so a step is given only those it says it takes.
enum RecordCalls : unsigned {
    kIntegrateCalls = 1u << 0,  // IntegrateAccelerations
    kChartCalls = 1u << 1,      // AppendRecordsToChart
    kEventRowCalls = 1u << 2,   // AddEventRows
    kEveryRecordCall = kIntegrateCalls | kChartCalls | kEventRowCalls,
};

class LogRecordSteps {
public:
    virtual ~LogRecordSteps() = default;

    // Read once, when the step is attached.
    virtual unsigned TakenRecordCalls() const { return kEveryRecordCall; }

    // The header page, once per load, before any record.
    virtual void ShowHeader(const LogHeaderPage&) {}
    // At the start of every load, whether or not the file opens.
    virtual void ResetIntegration() {}
    // Before the records, room for the ticks of 10 ms they fill, as far as
    // the tables reach: of a long log's pages only the first are looked at
    // ahead, so for the others it is the most a page can fill, and the room
    // is only reserved, not filled.
    virtual void ExpectTicks(std::int32_t /*ticks*/) {}
    // Once per run of sensor records (pages of one rate one after another),
    // once they are stored and before the chart is handed them: the
    // acceleration the range input picks of each record (before the 1 g
    // compensation), and their slots, which hold the working record's
    // accelerometer speed and altitude as the run started. It may set those
    // of each slot, but once it has set a record's it sets those of every
    // record after it, so a slot never shows a value a record before it in
    // the same run left; then it sets the working record's to the last
    // slot's. Many records at a time, the divisions of one record need not
    // wait for those of the one before.
    virtual void IntegrateAccelerations(std::span<const std::int32_t> /*mg*/, std::span<FlightRecord> /*stored*/,
                                        WorkingRecord&) {}
    // Once per run of records of one rate (a page of short records, or a run
    // of sensor pages), after they have been stored one after another from
    // slot `firstSlot` on: `stored` are those slots, as the table keeps them.
    // A run at a time, a long log's million records cost a few thousand
    // calls, not a million.
    virtual void AppendRecordsToChart(std::span<const FlightRecord> /*stored*/, std::int32_t /*firstSlot*/,
                                      RecordRate) {}
    // Once per run of records, after them: the rows of those with an event
    // that shows in the list, in their order.
    virtual void AddEventRows(std::span<const LogEventRow> /*rows*/) {}
    // After the last record a load decodes, also when the tables were full.
    virtual void FinishLoad() {}
};
