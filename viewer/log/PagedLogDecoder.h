#pragma once
// Decodes a paged flight log into the flight-data tables, a run of sensor
// pages at once where they follow one another, other pages one by one,
// handing the records and events to the attached steps.

#include "viewer/log/FlightTables.h"
#include "viewer/log/LogHeaderPage.h"
#include "viewer/log/LogPage.h"
#include "viewer/log/LogRecordSteps.h"
#include "viewer/log/RecordLaneSet.h"
#include "viewer/log/RecordScales.h"
#include "viewer/log/WorkingRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Which acceleration goes to the integration.
enum class AccelerometerRange {
    Range16g,   // the Z acceleration
    Range100g,  // the 100 g accelerometer
};

// The first data pages, up to this many, are looked at before any is
// decoded: they alone tell a flight log from another file. With the header
// page they fill the file's first 2 MiB.
inline constexpr std::size_t kLogPagesLookedAtFirst = 8191;

struct LogDecodeOptions {
    // Subtract 1 g from the Z and 100 g accelerations as they are stored.
    bool Compensate1G = false;
    AccelerometerRange Range = AccelerometerRange::Range16g;
};

struct LogLoadResult {
    // False when the file could not be opened or read, was empty, was not a
    // regular file or was not a flight log: then the tables and the steps
    // were not touched, and Messages says why.
    bool Opened = false;
    // Low 32 bits of the file's size; 0 when it is not found.
    std::uint32_t LogFileSize = 0;
    std::optional<LogHeaderPage> Header;
    std::size_t DataPagesDecoded = 0;
    // Bytes of a part page at the end, which cannot be decoded.
    std::size_t TrailingBytes = 0;
    // The log holds more than the tables do; decoding stopped before the
    // first record that did not fit.
    bool StoppedAtTableEnd = false;
    // What the user should be told, in order (failures, skipped parts).
    std::vector<std::string> Messages;
};

// Where sensor records leave what goes beside their slots, one entry each.
struct SensorRecordValues {
    EventCode* events;
    // The acceleration the integration takes of each; written only when a step integrates.
    std::int32_t* integrated;
};

// The most sensor pages decoded in one go: the calls and the bookkeeping of
// a page then come once a run, and the steps work on many records at once.
inline constexpr std::size_t kSensorPagesPerRun = 64;
// The most records the steps are handed at once.
inline constexpr std::size_t kMostRecordsPerRun = std::max(kSensorPagesPerRun * kSensorRecordsPerPage, kMostRecordsPerPage);

// Told how many bytes from a log's start are done with.
using LetGoOfBytes = std::function<void(std::size_t)>;

class PagedLogDecoder {
public:
    explicit PagedLogDecoder(FlightTables& tables, LogDecodeOptions options = {})
        : tables_(tables), options_(options), compensation_(options.Compensate1G ? kOneG : 0) {}

    // Steps run in the order attached; the decoder does not own them.
    void Attach(LogRecordSteps& steps);

    // Maps the file and decodes it where it lies; the tables' counters are
    // reset only once the file has been looked at and holds a page of records.
    // A file shortened meanwhile is decoded as zeros past its cut and a
    // message says that it changed.
    LogLoadResult LoadPagedLog(const std::string& fileName);
    // Decodes a log held in memory, `size` bytes from `bytes`, whatever it holds.
    LogLoadResult DecodeLog(const std::uint8_t* bytes, std::size_t size);

    const WorkingRecord& CurrentRecord() const { return current_; }
    // Decodes with `lanes` from now on, or with the nearest set the processor
    // and the build have: each set must decode as the others do. A sensor
    // record's fields go one at a time without vector registers, four to a
    // register with SSE2, two records at once with AVX2.
    void DecodeWith(RecordLaneSet lanes);
    RecordLaneSet DecodesWith() const { return lanes_; }

private:
    void StartLoad();
    // `ticks` is what the steps are told to expect; `letGo` hears now and
    // then how many bytes from the start are done with.
    void DecodePages(const std::uint8_t* bytes, std::size_t size, std::int32_t ticks, LogLoadResult& result,
                     const LetGoOfBytes& letGo = {});
    // A page's progress through the tables, held apart from them and from
    // the working record while its records are decoded: a store into a table
    // slot then cannot make the compiler read the counters back after it, and
    // as the cursor's address is never taken they stay in registers.
    struct PageCursor {
        explicit PageCursor(const FlightTables& tables);
        void WriteBack(FlightTables& tables) const;

        FlightRecord* slot;      // where the next record goes
        EventCode* tickEvent;    // where the next record's ticks go
        std::int32_t recordCount;
        std::int32_t logTime;
        std::int32_t burnoutTick;
    };
    // False when the page's records do not fit the tables.
    bool DecodeDataPage(LogPageView page);
    // Decodes the sensor pages from `first` on that are of its rate, up to
    // `pages` of them, as far as whole ones fit the tables; says how many.
    std::size_t DecodeSensorPages(const std::uint8_t* first, std::size_t pages);
    bool DecodeSensorPage(LogPageView page, RecordRate rate);
    // Decodes `count` records of the pages from `firstPage` on, all at
    // `rate`, and hands them to the steps at once; at most kMostRecordsPerRun.
    void DecodeSensorRecordsForSteps(const std::uint8_t* firstPage, std::size_t count, RecordRate rate);
    bool DecodeShortPage(LogPageView page, RecordRate rate);
    bool SkipUnknownPage();
    // Decodes the first `count` records of the pages from `firstPage` on
    // into their slots, the slots' fields the records do not carry zeroed,
    // and the last of them into `record`.
    void DecodeSensorRecords(const std::uint8_t* firstPage, std::size_t count, FlightRecord* slots,
                             SensorRecordValues values, WorkingRecord& record) const;
    static void ParseShortRecord(const std::uint8_t* bytes, WorkingRecord& record, FlightRecord& slot);
    // How many of `count` records at `rate` the tables still take.
    std::size_t RecordsThatFit(std::size_t count, RecordRate rate) const;
    std::size_t RecordsThatFitAtTheEnd(std::size_t count, RecordRate rate) const;
    // How many of `pages` whole sensor pages at `rate` the tables still take.
    std::size_t WholeSensorPagesThatFit(std::size_t pages, RecordRate rate) const;
    // Which log time a record's event row shows.
    enum class EventRowTime { BeforeRecord, AfterRecord };
    // After records are in their slots: hands them to the chart and each
    // one's event row, if its code is up to `lastRowEvent`, to the event list
    // (at most a run of them); then fills their tick
    // entries, notes the last burnout and moves the cursor past them.
    void FinishRecords(PageCursor& cursor, std::span<const EventCode> events, RecordRate rate,
                       EventCode lastRowEvent, EventRowTime rowTime) const;
    // The calls of FinishRecords to the steps, out of its way when no step takes them.
    void HandRecordsToSteps(const PageCursor& cursor, std::span<const EventCode> events, RecordRate rate,
                            EventCode lastRowEvent, EventRowTime rowTime) const;

    FlightTables& tables_;
    LogDecodeOptions options_;
    static constexpr std::int32_t kOneG = 1000;  // mg
    // What the Z and 100 g accelerations lose as they are stored.
    std::int32_t compensation_;
    std::vector<LogRecordSteps*> steps_;
    // Those of the steps that take each per-record call.
    std::vector<LogRecordSteps*> integrating_;
    std::vector<LogRecordSteps*> charting_;
    std::vector<LogRecordSteps*> listingEvents_;
    const RecordScales& scales_ = RecordScales::Tables();
    RecordLaneSet lanes_ = WidestRecordLaneSet();
    WorkingRecord current_;
};
