// A long log of every page kind, decoded whole: what the tables and the
// steps end up with is folded into one figure per decode option, the figure
// the decoder gave when it decoded each value on its own. Any change to how
// records are decoded must leave every table entry and step call as it was.
#include "viewer/log/PagedLogDecoder.h"

#include "tests/support/TempFolder.h"
#include "tests/viewer/RecordLaneSets.h"
#include "tools/loggen/LogFileBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

// FNV-1a a whole value at a time: tens of millions of values fold in a blink,
// and no change to one of them can vanish from the result.
class WholeLogDigest {
public:
    void Add(std::int64_t value) {
        hash_ ^= static_cast<std::uint64_t>(value);
        hash_ *= kPrime;
    }
    void Add(const std::string& text) {
        Add(static_cast<std::int64_t>(text.size()));
        for (char c : text) Add(static_cast<std::uint8_t>(c));
    }
    std::uint64_t Value() const { return hash_; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// The fields a paged log carries, as the chart is handed them.
void AddStoredRecordToDigest(WholeLogDigest& digest, const FlightRecord& record) {
    for (FlightField field : {FlightField::Roll, FlightField::Pitch, FlightField::Course, FlightField::AccelerationX,
                              FlightField::AccelerationY, FlightField::AccelerationZ, FlightField::AngularRateX,
                              FlightField::AngularRateY, FlightField::AngularRateZ, FlightField::Acceleration100g,
                              FlightField::BaroAltitude, FlightField::PowerVoltage, FlightField::AccelSpeed,
                              FlightField::AccelAltitude})
        digest.Add(record[field]);
}

void AddWorkingRecordToDigest(WholeLogDigest& digest, const WorkingRecord& record) {
    for (std::int32_t value : {record.Roll, record.Pitch, record.Course, record.AccelerationX, record.AccelerationY,
                               record.AccelerationZ, record.AngularRateX, record.AngularRateY, record.AngularRateZ,
                               record.Acceleration100g, record.BaroAltitude, record.PowerVoltage, record.Event,
                               record.AccelSpeed, record.AccelAltitude})
        digest.Add(value);
}

std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Integrates as a window's step does, and folds every call into the digest
// but the room asked for ahead, which is only kept.
class DigestingSteps : public LogRecordSteps {
public:
    explicit DigestingSteps(WholeLogDigest& digest) : digest_(digest) {}

    void ShowHeader(const LogHeaderPage& header) override { digest_.Add(header.DeviceIdentity()); }
    void ResetIntegration() override { digest_.Add(-1); }
    void ExpectTicks(std::int32_t ticks) override { expectedTicks = ticks; }
    // The accelerations wait for their records: each is folded in just
    // before its record, as when the decoder integrated record by record.
    void IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                WorkingRecord& record) override {
        for (std::size_t i = 0; i < mg.size(); ++i) {
            waiting_.push_back(mg[i]);
            // A log this long runs the sums past the int range: they wrap, defined.
            record.AccelSpeed = WrappingSum(record.AccelSpeed, mg[i]);
            record.AccelAltitude = WrappingSum(record.AccelAltitude, record.AccelSpeed / 100);
            stored[i][FlightField::AccelSpeed] = record.AccelSpeed;
            stored[i][FlightField::AccelAltitude] = record.AccelAltitude;
        }
    }
    // A page's records come before its event rows: they are folded in once
    // the rows are known, each row just before the record that starts at its
    // log time, as when the decoder handed them record by record.
    void AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t firstSlot, RecordRate rate) override {
        FoldPage();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            std::optional<std::int32_t> mg;
            if (!waiting_.empty()) {
                mg = waiting_.front();
                waiting_.pop_front();
            }
            page_.push_back({mg, stored[i], firstSlot + static_cast<std::int32_t>(i) + 1, rate, logTime_});
            logTime_ += rate == RecordRate::OneTick ? 1 : 10;
        }
    }
    void AddEventRows(std::span<const LogEventRow> rows) override { rows_.insert(rows_.end(), rows.begin(), rows.end()); }
    void FinishLoad() override {
        FoldPage();
        for (const LogEventRow& row : rows_) FoldRow(row);
        rows_.clear();
        digest_.Add(-2);
    }

    std::int32_t expectedTicks = -1;

private:
    struct ChartedRecord {
        std::optional<std::int32_t> Mg;  // its acceleration, when it was integrated
        FlightRecord Stored;
        std::int32_t RecordCount;
        RecordRate Rate;
        std::int32_t Start;  // log time
    };
    void FoldRow(const LogEventRow& row) {
        digest_.Add(row.LogTime);
        digest_.Add(row.Code);
    }
    void FoldPage() {
        std::size_t row = 0;
        for (const ChartedRecord& record : page_) {
            for (; row < rows_.size() && rows_[row].LogTime <= record.Start; ++row) FoldRow(rows_[row]);
            if (record.Mg) digest_.Add(*record.Mg);
            AddStoredRecordToDigest(digest_, record.Stored);
            digest_.Add(record.RecordCount);
            digest_.Add(static_cast<std::int64_t>(record.Rate));
        }
        page_.clear();
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(row));
    }

    WholeLogDigest& digest_;
    std::deque<std::int32_t> waiting_;
    std::vector<ChartedRecord> page_;
    std::vector<LogEventRow> rows_;
    std::int32_t logTime_ = 0;
};

// Pages mostly of full records at one tick, with short records, slow pages
// and pages of no known type among them; every raw value of every field
// comes up, and event codes from 0 to 255. A part page ends it.
std::string LongDigestLogOfEveryPageKind() {
    constexpr int kPages = 140000;
    LogFileBuilder log;
    log.AddHeaderPage(0x5EED1234, {});
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint16_t>(state >> 16);
    };
    std::array<SensorRecordRaw, LogFileBuilder::kSensorRecordsPerPage> sensors{};
    std::array<ShortRecordRaw, LogFileBuilder::kShortRecordsPerPage> shorts{};
    for (int page = 0; page < kPages; ++page) {
        const std::uint8_t rate = page % 97 == 3 || page % 211 == 5 ? LogFileBuilder::kTenTickRate
                                                                    : LogFileBuilder::kOneTickRate;
        if (page % 503 == 9) {
            log.AddPageOfType(0x7E, rate);
        } else if (page % 50 == 7 || page % 211 == 5) {
            for (auto& record : shorts) {
                record.BaroAltitude = next();
                record.PowerVoltage = next();
                record.Status = static_cast<std::uint8_t>(next());
                record.Event = static_cast<std::uint8_t>(next());
            }
            log.AddShortPage(rate, shorts);
        } else {
            for (auto& record : sensors) {
                for (std::uint16_t* field : {&record.Roll, &record.Pitch, &record.Course, &record.AccelerationX,
                                             &record.AccelerationY, &record.AccelerationZ, &record.AngularRateX,
                                             &record.AngularRateY, &record.AngularRateZ, &record.Acceleration100g,
                                             &record.BaroAltitude, &record.PowerVoltage})
                    *field = next();
                record.Status = static_cast<std::uint8_t>(next());
                // Most records carry no event, as in a flight.
                record.Event = next() % 4 == 0 ? static_cast<std::uint8_t>(next()) : 0;
            }
            log.AddSensorPage(rate, sensors);
        }
    }
    log.AddBytes("part of a page");
    return log.Bytes();
}

void AddTablesToDigest(WholeLogDigest& digest, const FlightTables& tables) {
    for (const FlightRecord& record : tables.StoredRecords())
        for (std::int32_t value : record.Fields) digest.Add(value);
    for (std::int32_t tick = 0; tick < tables.TickEventCount; ++tick) digest.Add(tables.TickEvents[tick]);
    for (std::int64_t counter : {tables.RecordCount, tables.LogTime, tables.TickEventCount, tables.BurnoutTick})
        digest.Add(counter);
}

// `fileName` names a file holding `bytes` to load them from, or is empty.
std::uint64_t WholeLogDigestOfDecode(const std::string& bytes, LogDecodeOptions options, const std::string& fileName = {},
                                     RecordLaneSet lanes = WidestRecordLaneSet()) {
    WholeLogDigest digest;
    DigestingSteps steps(digest);
    FlightTables tables;
    PagedLogDecoder decoder(tables, options);
    decoder.DecodeWith(lanes);
    decoder.Attach(steps);
    const LogLoadResult result =
        fileName.empty() ? decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
                         : decoder.LoadPagedLog(fileName);
    AddTablesToDigest(digest, tables);
    // Room for every tick stored, and no more than the tables hold.
    EXPECT_GE(steps.expectedTicks, tables.TickEventCount);
    EXPECT_LE(steps.expectedTicks, kFlightTableSlots);
    digest.Add(static_cast<std::int64_t>(result.DataPagesDecoded));
    digest.Add(static_cast<std::int64_t>(result.TrailingBytes));
    digest.Add(result.StoppedAtTableEnd);
    for (const std::string& message : result.Messages) digest.Add(message);
    AddWorkingRecordToDigest(digest, decoder.CurrentRecord());
    return digest.Value();
}

}  // namespace

TEST(PagedLogDecoderWholeLogTest, EveryTableEntryAndStepCallOfALongLogStaysAsItWas) {
    const std::string log = LongDigestLogOfEveryPageKind();
    const struct {
        LogDecodeOptions options;
        std::uint64_t digest;
    } cases[] = {
        {{false, AccelerometerRange::Range16g}, 16915685246851224128ull},
        {{true, AccelerometerRange::Range16g}, 14719710446217302320ull},
        {{false, AccelerometerRange::Range100g}, 856406671138743787ull},
        {{true, AccelerometerRange::Range100g}, 3797273312264967835ull},
    };
    for (const RecordLaneSet lanes : RecordLaneSetsHere())
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(lanes) << " " << c.options.Compensate1G << " " << int(c.options.Range));
            EXPECT_EQ(WholeLogDigestOfDecode(log, c.options, {}, lanes), c.digest);
        }
}

TEST(PagedLogDecoderWholeLogTest, ALongLogLoadedFromItsFileDecodesAsFromMemory) {
    const std::string log = LongDigestLogOfEveryPageKind();
    TempFolder folder;
    const std::string file = folder.Write("LOG001.log", log);
    const LogDecodeOptions options{true, AccelerometerRange::Range16g};
    EXPECT_EQ(WholeLogDigestOfDecode(log, options, file), WholeLogDigestOfDecode(log, options));
}

namespace {

// A step that takes the per-record calls it says and changes nothing.
class TakingSteps : public LogRecordSteps {
public:
    explicit TakingSteps(unsigned taken) : taken_(taken) {}
    unsigned TakenRecordCalls() const override { return taken_; }

private:
    unsigned taken_;
};

// The tables, the working record and the result a decode of `bytes` ends
// with, in `lanes`; `steps` is attached unless it is null, and `fileName`
// names a file holding `bytes` to load them from, or is empty.
std::uint64_t TablesDigestOfDecode(const std::string& bytes, LogRecordSteps* steps,
                                   RecordLaneSet lanes = WidestRecordLaneSet(), const std::string& fileName = {}) {
    WholeLogDigest digest;
    FlightTables tables;
    PagedLogDecoder decoder(tables, {true, AccelerometerRange::Range16g});
    decoder.DecodeWith(lanes);
    if (steps) decoder.Attach(*steps);
    const LogLoadResult result =
        fileName.empty() ? decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
                         : decoder.LoadPagedLog(fileName);
    AddTablesToDigest(digest, tables);
    AddWorkingRecordToDigest(digest, decoder.CurrentRecord());
    digest.Add(static_cast<std::int64_t>(result.DataPagesDecoded));
    digest.Add(result.StoppedAtTableEnd);
    for (const std::string& message : result.Messages) digest.Add(message);
    return digest.Value();
}

// Full pages of changing sensor records: `fastPages` at one tick after
// `slowPages` at ten, then `cutPages` at ten; odd and even counts, and run
// lengths that are not whole runs.
std::string SensorPagesLog(int slowPages, int fastPages, int cutPages) {
    LogFileBuilder log;
    log.AddHeaderPage(0x5EED1234, {});
    std::array<SensorRecordRaw, LogFileBuilder::kSensorRecordsPerPage> sensors{};
    std::uint16_t value = 1;
    auto addPages = [&](int pages, std::uint8_t rate) {
        for (int page = 0; page < pages; ++page) {
            for (auto& record : sensors) {
                value = static_cast<std::uint16_t>(value * 25173u + 13849u);
                record.Roll = record.AccelerationZ = record.AngularRateY = record.Acceleration100g = value;
                record.Pitch = record.AccelerationX = record.AngularRateZ = record.PowerVoltage = value ^ 0x8001;
                record.Course = record.AccelerationY = record.AngularRateX = record.BaroAltitude = value + 77;
                record.Event = static_cast<std::uint8_t>(value % 7);
            }
            log.AddSensorPage(rate, sensors);
        }
    };
    addPages(slowPages, LogFileBuilder::kTenTickRate);
    addPages(fastPages, LogFileBuilder::kOneTickRate);
    addPages(cutPages, LogFileBuilder::kTenTickRate);
    return log.Bytes();
}

}  // namespace

// With no step taking the per-record calls, the decoder makes none, but
// fills every slot, tick entry and counter as when steps take them, in each
// lane set; also where the tables' end cuts a run, whole pages or within a page.
TEST(PagedLogDecoderWholeLogTest, TheTablesDoNotDependOnWhichCallsTheStepsTake) {
    const struct {
        const char* name;
        std::string log;
    } logs[] = {
        {"every page kind", LongDigestLogOfEveryPageKind()},
        {"short runs", SensorPagesLog(3, 131, 1)},
        // 200,001 pages at one tick: four records more than the record table.
        {"past the record table", SensorPagesLog(0, 200001, 0)},
        // 19,999 pages at ten ticks leave 51 ticks: 7 pages at one tick, then
        // a page at ten cut after one record.
        {"past the tick table", SensorPagesLog(19999, 7, 3)},
    };
    for (const auto& log : logs)
        for (const RecordLaneSet lanes : RecordLaneSetsHere()) {
            const std::uint64_t withoutSteps = TablesDigestOfDecode(log.log, nullptr, lanes);
            for (unsigned taken : {0u, unsigned(kIntegrateCalls), unsigned(kChartCalls), unsigned(kEventRowCalls),
                                   unsigned(kChartCalls | kEventRowCalls), unsigned(kEveryRecordCall)}) {
                SCOPED_TRACE(testing::Message() << log.name << " " << NameOf(lanes) << " " << taken);
                TakingSteps steps(taken);
                EXPECT_EQ(TablesDigestOfDecode(log.log, &steps, lanes), withoutSteps);
            }
        }
}

// Loaded from its file with no step, a long log is let go of stretch by
// stretch as its runs of pages are decoded, and decodes as from memory.
TEST(PagedLogDecoderWholeLogTest, ALongLogLoadedFromItsFileWithNoStepDecodesAsFromMemory) {
    const std::string log = LongDigestLogOfEveryPageKind();
    TempFolder folder;
    const std::string file = folder.Write("LOG001.log", log);
    EXPECT_EQ(TablesDigestOfDecode(log, nullptr, WidestRecordLaneSet(), file), TablesDigestOfDecode(log, nullptr));
}
