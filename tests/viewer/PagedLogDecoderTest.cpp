/*
 * Checks how a log of 256-byte pages, a header and then pages of records, becomes the record
 * table, the tick table and the calls to the attached steps. Most tests build bytes with
 * LogFileBuilder, run a PagedLogDecoder over them in memory or from a temporary file, and then
 * read the shared tables, the recorded calls and the returned result. The tables outlive a decode,
 * so a test can see what an earlier load leaves behind. The recorder also accumulates, so it has
 * to be emptied before a load whose calls are checked alone. Separate FlightTables tests cover how
 * table memory is committed and aligned.
 */
#include "viewer/log/PagedLogDecoder.h"

#include "platform/system/HugePages.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/RecordLaneSets.h"
#include "tests/viewer/RecordingSteps.h"
#include "tools/loggen/LogFileBuilder.h"
#include "tools/loggen/SampleStreamFlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Holds one set of tables and one recorder for the whole test, while Decode and Load each make a
// new decoder. What a second decode finds in the tables is therefore what the first one left, and
// only the working record starts from a new decoder.
class PagedLogDecoderTest : public ::testing::Test {
protected:
    // Hands the bytes straight to DecodeLog, without the checks by which LoadPagedLog refuses a
    // file. Input shorter than a page still resets the tables and runs the steps here, where Load
    // would leave both alone.
    LogLoadResult Decode(const std::string& bytes, LogDecodeOptions options = {}) {
        PagedLogDecoder decoder(tables, options);
        decoder.Attach(steps);
        LogLoadResult result = decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        current = decoder.CurrentRecord();
        return result;
    }
    // Goes through the file system, so it covers refusals, file size and changes during reading as
    // well as decoding. A refused file must leave the fixture's tables and recorder untouched.
    LogLoadResult Load(const std::string& fileName) {
        PagedLogDecoder decoder(tables);
        decoder.Attach(steps);
        return decoder.LoadPagedLog(fileName);
    }
    // RecordCount runs one ahead of the slots in use: it is 1 after a load that stored nothing,
    // and 8 after one that filled slots 0 to 6.
    std::int32_t RecordsLoaded() const { return tables.RecordCount - 1; }
    // Copies just the TickEventCount entries of the current load. The table behind them is longer
    // and may still hold codes of an earlier, longer load.
    std::vector<EventCode> TickEntries() const {
        return std::vector<EventCode>(tables.TickEvents.get(), tables.TickEvents.get() + tables.TickEventCount);
    }

    FlightTables tables;
    RecordingSteps steps;
    WorkingRecord current;
};

// The identity has four different bytes, so a wrong byte order would show in the "ID = 01020304"
// line. The log has no data page yet; the tests append their own.
LogFileBuilder LogWithHeader() {
    LogFileBuilder log;
    log.AddHeaderPage(0x01020304, {});
    return log;
}

// Leaves the other fields at their defaults, which decode to 0. For the 100 g accelerometer that
// default is 8 counts, not 0.
SensorRecordRaw SensorWithEvent(std::uint8_t event) {
    SensorRecordRaw record;
    record.Event = event;
    return record;
}

// Whether every page of [start, start + bytes) is resident.
bool Resident(const void* start, std::size_t bytes) {
    // mincore fills one status byte per memory page, so the byte count is rounded up: with
    // 4096-byte pages, 4097 bytes need two entries. Rounding down would let the call write past
    // the vector.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(start), bytes, pages.data()) != 0) return false;
    // Bit 0 alone says whether the page is resident; the other bits are masked off because their
    // meaning is not fixed.
    return std::all_of(pages.begin(), pages.end(), [](unsigned char flags) { return (flags & 1) != 0; });
}

}  // namespace

// A load commits the slots it is about to write in one pass, before it
// writes them, and leaves the rest of the tables uncommitted.
TEST(FlightTables, CommitSlotsMakesTheSlotsResidentBeforeTheyAreWritten) {
    // kFar lies well past both commits yet inside tables of 1,000,001 slots, so it names a slot
    // that exists but that nothing has asked for.
    constexpr std::int64_t kRecords = 20000, kTicks = 200000, kFar = 900000;
    FlightTables tables;
    tables.CommitSlots(kRecords, kTicks);
    EXPECT_TRUE(Resident(tables.FlightRecords.get(), kRecords * sizeof(FlightRecord)));
    EXPECT_TRUE(Resident(tables.TickEvents.get(), kTicks * sizeof(EventCode)));
    EXPECT_FALSE(Resident(&tables.FlightRecords[kFar], sizeof(FlightRecord)));
    EXPECT_FALSE(Resident(&tables.TickEvents[kFar], sizeof(EventCode)));
    // Read only after the residency checks, because touching a slot can itself bring its page in.
    // The last committed slot has to read as zero although nothing was written to it.
    EXPECT_EQ(tables.FlightRecords[kRecords - 1][FlightField::BaroAltitude], 0);
}

// A later load commits only past what an earlier one did, and what it adds
// is resident from where the earlier part ended, unaligned ends included.
TEST(FlightTables, ALaterCommitAddsTheSlotsPastTheEarlierOnes) {
    // The second step asks for less than the first, the fourth repeats the third, and the last
    // adds a single tick. Between them they cover a smaller request, an equal one and growth that
    // may stay inside a page already committed.
    const struct Step {
        std::int64_t records, ticks;
    } steps[] = {{1000, 10001}, {500, 30}, {40003, 250007}, {40003, 250007}, {123457, 250008}};
    FlightTables tables;
    // The running maxima are what must be resident after each step. After {500, 30} that is still
    // 1000 records and 10001 ticks, since a smaller request may not give back what an earlier one
    // committed.
    std::int64_t records = 0, ticks = 0;
    for (const Step& step : steps) {
        tables.CommitSlots(step.records, step.ticks);
        records = std::max(records, step.records);
        ticks = std::max(ticks, step.ticks);
        EXPECT_TRUE(Resident(tables.FlightRecords.get(), records * sizeof(FlightRecord))) << step.records;
        EXPECT_TRUE(Resident(tables.TickEvents.get(), ticks * sizeof(EventCode))) << step.ticks;
        EXPECT_FALSE(Resident(&tables.FlightRecords[900000], sizeof(FlightRecord))) << step.records;
    }
}

// Both tables start on a huge-page boundary, so that no small page at their
// start costs a first load a page fault of its own.
TEST(FlightTables, BothTablesStartOnAHugePageBoundary) {
    FlightTables tables;
    const void* starts[] = {tables.FlightRecords.get(), tables.TickEvents.get()};
    for (const void* table : starts)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table) % platform::kHugePageSize, 0u) << table;
}

// Pins both record layouts. Sensor records are 50 bytes each from page byte 6, so record 1 starts
// at 56 and five of them end at 256; short records are 10 bytes each from byte 6, so record 1
// starts at 16 and twenty-five fill the page. Two-byte values have the high byte first.
TEST_F(PagedLogDecoderTest, ASensorRecordSitsAtItsBytePositions) {
    // Written byte by byte rather than through the builder, to pin the layout.
    std::string bytes(3 * 256, '\0');
    // Writes byte `at` of page `p`: page 0 is the header, page 1 the sensor page and page 2 the
    // short page. Bytes not set stay zero.
    auto page = [&](int p, int at, int value) { bytes[256 * p + at] = static_cast<char>(value); };
    page(0, 6, 0xDE), page(0, 7, 0xAD), page(0, 8, 0xBE), page(0, 9, 0xEF);
    // Bytes 10 and 70 lie just outside the two settings blocks and carry values of their own. A
    // block that started one byte early would show 0x11 at its front, and one that ended a byte
    // late would show 0x41 at its back.
    page(0, 10, 0x11), page(0, 11, 0x21), page(0, 49, 0x22), page(0, 50, 0x31), page(0, 69, 0x32), page(0, 70, 0x41);
    // The first two bytes of a data page are its type and its rate: type 1 holds sensor records,
    // and rate 1 gives a record one tick.
    page(1, 0, 1), page(1, 1, 1);
    page(1, 6, 0x80), page(1, 7, 0x01);    // record 0 roll: -32767
    page(1, 26, 0x00), page(1, 27, 0x7B);  // record 0 barometric altitude: 123
    page(1, 31, 5);                        // record 0 event
    page(1, 56, 0x80), page(1, 57, 0x00);  // record 1 roll: +32768
    page(1, 78, 0x01), page(1, 79, 0x02);  // record 1 power voltage: 258
    page(2, 0, 2), page(2, 1, 1);
    page(2, 6, 0xFF), page(2, 7, 0xFF);    // short record 0 altitude: -1
    page(2, 11, 9);                        // short record 0 event
    page(2, 18, 0x12), page(2, 19, 0x34);  // short record 1 power voltage

    LogLoadResult result = Decode(bytes);
    ASSERT_TRUE(result.Header.has_value());
    EXPECT_EQ(result.Header->DeviceIdentity(), 0xDEADBEEFu);
    EXPECT_EQ(DeviceIdentityLine(*result.Header), "ID = DEADBEEF");
    // The settings blocks run from page byte 11 to 49 and from 50 to 69.
    auto block1 = result.Header->EasyBlock1();
    auto block2 = result.Header->EasyBlock2();
    EXPECT_EQ(block1.front(), 0x21);
    EXPECT_EQ(block1.back(), 0x22);
    EXPECT_EQ(block2.front(), 0x31);
    EXPECT_EQ(block2.back(), 0x32);
    // A page counts in full however few of its records were filled in, so all-zero records are
    // stored too. The first short record therefore lands in slot 5.
    ASSERT_EQ(RecordsLoaded(), 5 + 25);
    EXPECT_EQ(tables.FlightRecords[0][FlightField::Roll], -32767);
    EXPECT_EQ(tables.FlightRecords[0][FlightField::BaroAltitude], 123);
    EXPECT_EQ(tables.TickEvents[0], 5);
    EXPECT_EQ(tables.FlightRecords[1][FlightField::Roll], 32768);
    EXPECT_EQ(tables.FlightRecords[1][FlightField::PowerVoltage], 258);
    EXPECT_EQ(tables.FlightRecords[5][FlightField::BaroAltitude], -1);
    // Both pages run at rate 1, so the tick index equals the slot index here. At rate 10 the two
    // would drift apart.
    EXPECT_EQ(tables.TickEvents[5], 9);
    EXPECT_EQ(tables.FlightRecords[6][FlightField::PowerVoltage], 0x1234);
}

// Decodes a log with a single chosen raw value per case, then checks the field it belongs to and
// that no other field picked it up.
TEST_F(PagedLogDecoderTest, EachSensorFieldHasItsScaleAndSignEdge) {
    struct FieldCase {
        std::uint16_t SensorRecordRaw::*raw;
        FlightField field;
        std::uint16_t value;
        std::int32_t decoded;
    };
    // Raw 0x8000 stays +32768 and the sign turns one count later, at 0x8001, which gives -32767.
    // The scaled fields keep that edge: 0x8000 is 16000 mg and 2000 in angular rate. The 100 g
    // field does not fold, as 0x8008 still decodes to a positive value. The small values pin
    // rounding: acceleration 0xFFFD, three counts below zero, is expected as 0 and not -1.
    const FieldCase cases[] = {
        {&SensorRecordRaw::Roll, FlightField::Roll, 0x8000, 32768},
        {&SensorRecordRaw::Roll, FlightField::Roll, 0x8001, -32767},
        {&SensorRecordRaw::Pitch, FlightField::Pitch, 0xFFFF, -1},
        {&SensorRecordRaw::Course, FlightField::Course, 0x8001, -32767},
        {&SensorRecordRaw::AccelerationX, FlightField::AccelerationX, 0x0800, 1000},
        {&SensorRecordRaw::AccelerationX, FlightField::AccelerationX, 0xFFFD, 0},
        {&SensorRecordRaw::AccelerationY, FlightField::AccelerationY, 0x8000, 16000},
        {&SensorRecordRaw::AccelerationZ, FlightField::AccelerationZ, 0x8001, -15998},
        {&SensorRecordRaw::AngularRateX, FlightField::AngularRateX, 0x0666, 100},
        {&SensorRecordRaw::AngularRateY, FlightField::AngularRateY, 0x8000, 2000},
        {&SensorRecordRaw::AngularRateZ, FlightField::AngularRateZ, 0xFF5C, -10},
        {&SensorRecordRaw::Acceleration100g, FlightField::Acceleration100g, 9, 102},
        {&SensorRecordRaw::Acceleration100g, FlightField::Acceleration100g, 0x8008, 3355314},
        {&SensorRecordRaw::BaroAltitude, FlightField::BaroAltitude, 0x8000, 32768},
        {&SensorRecordRaw::BaroAltitude, FlightField::BaroAltitude, 0xFFFF, -1},
        {&SensorRecordRaw::PowerVoltage, FlightField::PowerVoltage, 0x8001, -32767},
    };
    for (const auto& c : cases) {
        SensorRecordRaw record;
        record.*c.raw = c.value;
        LogFileBuilder log = LogWithHeader();
        // The builder gets one record and the page is filled up to five. The one under test stays
        // first, in slot 0.
        log.AddSensorPage(1, std::vector<SensorRecordRaw>{record});
        Decode(log.Bytes());
        const FlightRecord& stored = tables.FlightRecords[0];
        EXPECT_EQ(stored[c.field], c.decoded) << "field " << static_cast<int>(c.field) << " raw " << std::hex << c.value;
        // Everything else of a zero record decodes to 0; the 100 g default of 8 counts is 0 g.
        for (std::size_t f = 0; f < kFlightFieldCount; ++f) {
            // The field under test is skipped because its value was just compared. The rest must
            // be zero, which also catches a value stored in two fields.
            if (f == static_cast<std::size_t>(c.field)) continue;
            EXPECT_EQ(stored.Fields[f], 0) << "field " << f;
        }
    }
}

// Every raw value of every sensor field, each field a different value in
// the same record, decodes in its slot, as the chart is handed it, as the
// scale formulas say, with and without the 1 g compensation; the fields a paged
// log does not carry stay 0.
TEST_F(PagedLogDecoderTest, EveryRawValueOfEverySensorFieldDecodesAsItsFormulaSays) {
    using Scale = std::int32_t (*)(std::uint32_t);
    // Wrapped in a lambda without captures so that it converts to the same plain function pointer
    // type as the record_scales functions in the table below.
    const Scale sign = [](std::uint32_t raw) { return DecodeSigned(raw); };
    // Ties a field's place in the raw record to its place in the stored record and in the working
    // record, with the formula between them. `compensated` marks the two fields from which the 1 g
    // compensation takes 1000 mg, the Z and the 100 g acceleration.
    const struct {
        std::uint16_t SensorRecordRaw::*raw;
        FlightField field;
        std::int32_t WorkingRecord::*working;
        Scale scale;
        bool compensated;
    } fields[] = {
        {&SensorRecordRaw::Roll, FlightField::Roll, &WorkingRecord::Roll, sign, false},
        {&SensorRecordRaw::Pitch, FlightField::Pitch, &WorkingRecord::Pitch, sign, false},
        {&SensorRecordRaw::Course, FlightField::Course, &WorkingRecord::Course, sign, false},
        {&SensorRecordRaw::AccelerationX, FlightField::AccelerationX, &WorkingRecord::AccelerationX, record_scales::Acceleration, false},
        {&SensorRecordRaw::AccelerationY, FlightField::AccelerationY, &WorkingRecord::AccelerationY, record_scales::Acceleration, false},
        {&SensorRecordRaw::AccelerationZ, FlightField::AccelerationZ, &WorkingRecord::AccelerationZ, record_scales::Acceleration, true},
        {&SensorRecordRaw::AngularRateX, FlightField::AngularRateX, &WorkingRecord::AngularRateX, record_scales::AngularRate, false},
        {&SensorRecordRaw::AngularRateY, FlightField::AngularRateY, &WorkingRecord::AngularRateY, record_scales::AngularRate, false},
        {&SensorRecordRaw::AngularRateZ, FlightField::AngularRateZ, &WorkingRecord::AngularRateZ, record_scales::AngularRate, false},
        {&SensorRecordRaw::Acceleration100g, FlightField::Acceleration100g, &WorkingRecord::Acceleration100g,
         record_scales::Acceleration100g, true},
        {&SensorRecordRaw::BaroAltitude, FlightField::BaroAltitude, &WorkingRecord::BaroAltitude, sign, false},
        {&SensorRecordRaw::PowerVoltage, FlightField::PowerVoltage, &WorkingRecord::PowerVoltage, sign, false},
    };
    constexpr std::uint32_t kRawValues = 0x10000;
    // Each field's raw values run from its own start, 4099 (prime) apart.
    auto rawOf = [](std::size_t field, std::uint32_t record) { return (record + 4099 * field) & 0xFFFF; };
    LogFileBuilder log = LogWithHeader();
    std::vector<SensorRecordRaw> page;
    // Record 0 holds 0, 4099, 8198 and so on up to 45089 over the twelve fields, so two swapped
    // fields cannot agree. The mask wraps the sum at 65536, and over all the records each field
    // still passes through every raw value once.
    for (std::uint32_t record = 0; record < kRawValues; ++record) {
        SensorRecordRaw raw;
        for (std::size_t f = 0; f < std::size(fields); ++f) raw.*fields[f].raw = static_cast<std::uint16_t>(rawOf(f, record));
        page.push_back(raw);
        // 65536 records fill 13107 pages of five and leave one over. The second condition writes
        // that last partial page; without it the final raw value of each field would go untested.
        if (page.size() == LogFileBuilder::kSensorRecordsPerPage || record + 1 == kRawValues) {
            log.AddSensorPage(1, page);
            page.clear();
        }
    }
    // Every record as the chart is handed it.
    class ChartedRecords : public LogRecordSteps {
    public:
        // Copies the span, as the test compares it only after the load has ended. Appending in
        // call order makes the index in `records` the slot number, however many records a call
        // brings.
        void AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t, RecordRate) override {
            records.insert(records.end(), stored.begin(), stored.end());
        }
        std::vector<FlightRecord> records;
    };
    // Repeats the whole comparison for each lane set that can run here, so that they all give the
    // same results as the scalar formulas.
    for (const RecordLaneSet lanes : RecordLaneSetsHere())
        for (const bool compensate : {false, true}) {
            SCOPED_TRACE(NameOf(lanes) + (compensate ? ", compensated" : ""));
            ChartedRecords charted;
            PagedLogDecoder decoder(tables, {compensate, AccelerometerRange::Range16g});
            decoder.DecodeWith(lanes);
            decoder.Attach(charted);
            decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(log.Bytes().data()), log.Bytes().size());
            // At least, not exactly: the partial last page is filled up to five records, so 13108
            // pages store 65540.
            ASSERT_GE(RecordsLoaded(), static_cast<std::int32_t>(kRawValues));
            ASSERT_EQ(charted.records.size(), static_cast<std::size_t>(RecordsLoaded()));
            for (std::uint32_t record = 0; record < kRawValues; ++record) {
                // Starts from zero, so the comparison of whole field arrays also proves that
                // fields without an entry in the table stay 0.
                FlightRecord expected{};
                for (std::size_t f = 0; f < std::size(fields); ++f) {
                    // Compensation is taken off after scaling, in mg. Raw 0x0800 on the Z axis is
                    // 1000 mg, which is stored as 0 with compensation and as 1000 without it.
                    const std::int32_t value = fields[f].scale(rawOf(f, record)) - (compensate && fields[f].compensated ? 1000 : 0);
                    expected[fields[f].field] = value;
                }
                // The chart's copy and the table are compared apart, since a record could reach
                // the chart before all of its fields are in place. ASSERT stops at the first bad
                // record rather than reporting thousands.
                ASSERT_EQ(charted.records[record].Fields, expected.Fields) << "record " << record;
                ASSERT_EQ(tables.FlightRecords[record].Fields, expected.Fields) << "record " << record;
            }
            // The working record the decoder ends with is the last record's.
            for (std::size_t f = 0; f < std::size(fields); ++f)
                EXPECT_EQ(decoder.CurrentRecord().*fields[f].working, charted.records.back()[fields[f].field]) << "field " << f;
        }
}

// Rate byte 1 means one tick a record, and the other values tried, 0 and 0xFF among them, mean
// ten. Five sensor records thus cover 5 or 50 ticks, and twenty-five short ones 25 or 250.
TEST_F(PagedLogDecoderTest, RecordTypesAndRatesSetRecordsTicksAndTickEntries) {
    const struct {
        std::uint8_t type;
        std::uint8_t rate;
        std::int32_t records;
        std::int32_t ticks;
    } cases[] = {
        {1, 1, 5, 5}, {1, 2, 5, 50}, {1, 10, 5, 50}, {1, 0, 5, 50},
        {2, 1, 25, 25}, {2, 10, 25, 250}, {2, 0xFF, 25, 250},
    };
    for (const auto& c : cases) {
        LogFileBuilder log = LogWithHeader();
        if (c.type == 1) log.AddSensorPage(c.rate, std::vector<SensorRecordRaw>(5));
        else log.AddShortPage(c.rate, std::vector<ShortRecordRaw>(25));
        // The fixture's recorder adds up over loads, so without this the rates of the earlier
        // cases would still be in chartRates.
        steps = RecordingSteps();
        Decode(log.Bytes());
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " rate " << int(c.rate));
        EXPECT_EQ(RecordsLoaded(), c.records);
        EXPECT_EQ(tables.LogTime, c.ticks);
        EXPECT_EQ(tables.TickEventCount, c.ticks);
        RecordRate rate = c.rate == 1 ? RecordRate::OneTick : RecordRate::TenTicks;
        // Expects one rate per record, so a record that was left out or charted twice fails as
        // surely as one with the wrong rate.
        EXPECT_EQ(steps.chartRates, std::vector<RecordRate>(c.records, rate));
    }
}

// The steps reserve for the ticks announced before the records: never fewer
// than are stored, and exactly as many while every page is looked at first.
TEST_F(PagedLogDecoderTest, TheTicksAnnouncedAheadHoldEveryStoredTick) {
    // A sensor page at rate 1 holds 5 ticks and a short page at rate 10 holds 250, so the first
    // case announces 3 * 5 + 2 * 250 = 515. In the last case the sum passes 1,000,001, and the
    // announcement is held at the size of the tables.
    const struct {
        const char* name;
        std::size_t oneTickSensorPages;
        std::size_t tenTickShortPages;
        std::int32_t announced;
    } cases[] = {
        {"every page looked at first", 3, 2, 3 * 5 + 2 * 250},
        {"the last page looked at first", kLogPagesLookedAtFirst - 1, 1, (kLogPagesLookedAtFirst - 1) * 5 + 250},
        // The pages after are of the kind that fills the most ticks.
        {"pages after those looked at", kLogPagesLookedAtFirst, 3, kLogPagesLookedAtFirst * 5 + 3 * 250},
        {"more than the tables hold", kLogPagesLookedAtFirst, 4000, kFlightTableSlots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogFileBuilder log = LogWithHeader();
        for (std::size_t page = 0; page < c.oneTickSensorPages; ++page) log.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
        for (std::size_t page = 0; page < c.tenTickShortPages; ++page) log.AddShortPage(10, std::vector<ShortRecordRaw>(25));
        steps = RecordingSteps();
        Decode(log.Bytes());
        EXPECT_EQ(steps.expectedTicks, c.announced);
        // Holds in the last case too, where the tables fill up before the log ends: no more ticks
        // are stored than there are slots.
        EXPECT_GE(steps.expectedTicks, tables.TickEventCount);
    }
}

TEST_F(PagedLogDecoderTest, ARecordAtRate10FillsItsCodeAndNineZeroTicks) {
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(10, std::vector<SensorRecordRaw>{SensorWithEvent(7), SensorWithEvent(0), SensorWithEvent(200)});
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(4)});
    Decode(log.Bytes());
    // Both pages are filled up to five records, giving 50 ticks at rate 10 and 5 at rate 1. Record
    // 2 of the first page starts at tick 20, and the second page starts at tick 50.
    std::vector<EventCode> expected(50 + 5, 0);
    expected[0] = 7;
    expected[20] = 200;
    expected[50] = 4;
    EXPECT_EQ(TickEntries(), expected);
}

// A sensor record's row carries the tick count after it, so code 1 in record 1 at rate 1 shows as
// time 2. A short record's row carries the count before it: the short page starts at tick 5 and
// moves by 10, so its records show 5, 15, 25 and 35.
TEST_F(PagedLogDecoderTest, EventRowsShowTheTimeAfterASensorRecordAndBeforeAShortOne) {
    LogFileBuilder log = LogWithHeader();
    // The codes sit on both sides of the sensor limits: 0 and 51 give no row, 1 and 50 do.
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(0), SensorWithEvent(1), SensorWithEvent(50),
                                                      SensorWithEvent(51), SensorWithEvent(255)});
    std::vector<ShortRecordRaw> shorts(4);
    shorts[0].Event = 10;
    shorts[1].Event = 30;
    shorts[2].Event = 31;
    shorts[3].Event = 11;
    log.AddShortPage(10, shorts);
    Decode(log.Bytes());
    // Rows for codes 1..50 of sensor records and 1..30 of short ones; the
    // others are still kept in the tick entries.
    const std::vector<EventRow> expected = {{2, 1}, {3, 50}, {5, 10}, {15, 30}, {35, 11}};
    EXPECT_EQ(steps.rows, expected);
    // The codes that got no row are looked up by the tick at which their record starts. Short
    // record 2, with code 31, starts at 5 + 2 * 10 = 25.
    EXPECT_EQ(tables.TickEvents[3], 51);
    EXPECT_EQ(tables.TickEvents[4], 255);
    EXPECT_EQ(tables.TickEvents[25], 31);
}

// Codes 3 and 4 both mark burnout, and a later one replaces an earlier one. The tick kept is the
// one after the record: the second page starts at 5, and its record 1 ends 20 ticks later.
TEST_F(PagedLogDecoderTest, TheLastBurnoutRecordSetsTheBurnoutTickAndEveryLoadResetsIt) {
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(3), SensorWithEvent(0), SensorWithEvent(4)});
    log.AddSensorPage(10, std::vector<SensorRecordRaw>{SensorWithEvent(0), SensorWithEvent(3)});
    Decode(log.Bytes());
    EXPECT_EQ(tables.BurnoutTick, 5 + 20);

    // Code 5 is an event but not a burnout. The 0 expected after this load must come from a reset,
    // because the tables still held 25.
    LogFileBuilder noBurnout = LogWithHeader();
    noBurnout.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(5)});
    Decode(noBurnout.Bytes());
    EXPECT_EQ(tables.BurnoutTick, 0);
}

// A page of unknown type stores one zeroed record, takes no ticks and is not charted. The earlier
// load fills those slots with loud values first, so a slot that was merely skipped would show 1234
// and 999.
TEST_F(PagedLogDecoderTest, AnUnknownPageTakesASlotAndLeavesNothingOfAnEarlierLoadInIt) {
    SensorRecordRaw loud;
    loud.Roll = 1234;
    loud.BaroAltitude = 999;
    LogFileBuilder earlier = LogWithHeader();
    earlier.AddSensorPage(1, std::vector<SensorRecordRaw>(5, loud));

    for (std::uint8_t type : {0, 3, 0xFF}) {
        SCOPED_TRACE(int(type));
        Decode(earlier.Bytes());
        ASSERT_EQ(tables.FlightRecords[0][FlightField::Roll], 1234);
        // A paged log carries no latitude, so a decoder that writes only the fields it has would
        // leave this value behind. Slot 2 is where the first sensor record after the two unknown
        // pages goes.
        tables.FlightRecords[2][FlightField::Latitude] = 5555;  // as another reader might leave it

        LogFileBuilder log = LogWithHeader();
        log.AddPageOfType(type, 1);
        log.AddPageOfType(type, 1);
        log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(6)});
        steps = RecordingSteps();
        Decode(log.Bytes());
        EXPECT_EQ(tables.RecordCount, 1 + 2 + 5);
        EXPECT_EQ(tables.LogTime, 5);
        // The count is already raised when the chart is called. The first sensor record takes slot
        // 2 behind the two blank ones and so reports 3, and there is no call for counts 1 and 2.
        EXPECT_EQ(steps.chartRecordCounts, (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
        for (int slot : {0, 1}) {
            for (std::size_t f = 0; f < kFlightFieldCount; ++f)
                EXPECT_EQ(tables.FlightRecords[slot].Fields[f], 0) << "slot " << slot << " field " << f;
        }
        EXPECT_EQ(tables.FlightRecords[2][FlightField::Latitude], 0);
        // The unknown pages moved the slots but not the time, so the first sensor record sits in
        // slot 2 and yet starts at tick 0.
        EXPECT_EQ(tables.TickEvents[0], 6);
    }
}

TEST_F(PagedLogDecoderTest, NoStoredRecordKeepsAFieldOfAnEarlierLoadThatItsPageDoesNotCarry) {
    // Fields that the page or the integration may write, and which this test leaves out. Whatever
    // is not listed has no source in a paged log and must be cleared in each slot stored.
    const FlightField carried[] = {
        FlightField::Roll, FlightField::Pitch, FlightField::Course, FlightField::AccelerationX,
        FlightField::AccelerationY, FlightField::AccelerationZ, FlightField::AngularRateX, FlightField::AngularRateY,
        FlightField::AngularRateZ, FlightField::BaroAltitude, FlightField::PowerVoltage, FlightField::AccelAltitude,
        FlightField::AccelSpeed, FlightField::Acceleration100g,
    };
    struct PageCase {
        const char* name;
        bool shortPage;
        std::int32_t records;
    };
    const PageCase cases[] = {{"sensor page", false, 5}, {"short page", true, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field of every slot as an earlier load or another reader left it.
        for (std::int32_t slot = 0; slot < c.records + 5; ++slot)
            for (std::size_t f = 0; f < kFlightFieldCount; ++f)
                tables.FlightRecords[slot].Fields[f] = 7000 + static_cast<std::int32_t>(f);

        LogFileBuilder log = LogWithHeader();
        if (c.shortPage) log.AddShortPage(1, std::vector<ShortRecordRaw>(25));
        else log.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
        Decode(log.Bytes());
        ASSERT_EQ(RecordsLoaded(), c.records);
        for (std::int32_t slot = 0; slot < c.records; ++slot) {
            for (std::size_t f = 0; f < kFlightFieldCount; ++f) {
                // Looked up by field number, so a field newly added to FlightField is expected to
                // be zero until it is listed above.
                const bool isCarried =
                    std::find(std::begin(carried), std::end(carried), FlightField(f)) != std::end(carried);
                if (!isCarried) {
                    EXPECT_EQ(tables.FlightRecords[slot].Fields[f], 0) << "slot " << slot << " field " << f;
                }
            }
        }
    }
}

// Two sensor records of 1000 mg bring the speed to 2000, and the page's three empty ones add
// nothing to it but still count in the altitude, making 5. The short record then shows 2000 and 5,
// though it is not integrated itself.
TEST_F(PagedLogDecoderTest, ShortRecordsZeroTheSensorFieldsAndKeepTheIntegration) {
    class Integrator : public LogRecordSteps {
    public:
        void IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord> stored,
                                    WorkingRecord& record) override {
            for (std::size_t i = 0; i < mg.size(); ++i) {
                record.AccelSpeed += mg[i];
                record.AccelAltitude += 1;
                stored[i][FlightField::AccelSpeed] = record.AccelSpeed;
                stored[i][FlightField::AccelAltitude] = record.AccelAltitude;
            }
        }
    } integrator;
    SensorRecordRaw sensor;
    sensor.Roll = 100;
    sensor.AccelerationZ = 0x0800;
    sensor.AngularRateX = 0x0666;
    sensor.Acceleration100g = 9;
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>(2, sensor));
    std::vector<ShortRecordRaw> shorts(1);
    shorts[0].BaroAltitude = 40;
    log.AddShortPage(1, shorts);

    PagedLogDecoder decoder(tables);
    decoder.Attach(integrator);
    decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(log.Bytes().data()), log.Bytes().size());
    const FlightRecord& second = tables.FlightRecords[1];
    EXPECT_EQ(second[FlightField::AccelSpeed], 2000);
    EXPECT_EQ(second[FlightField::AccelAltitude], 2);
    const FlightRecord& shortOne = tables.FlightRecords[5];  // after the page's five records
    EXPECT_EQ(shortOne[FlightField::Roll], 0);
    EXPECT_EQ(shortOne[FlightField::AccelerationZ], 0);
    EXPECT_EQ(shortOne[FlightField::AngularRateX], 0);
    EXPECT_EQ(shortOne[FlightField::Acceleration100g], 0);
    EXPECT_EQ(shortOne[FlightField::BaroAltitude], 40);
    EXPECT_EQ(shortOne[FlightField::AccelSpeed], 2000);
    EXPECT_EQ(shortOne[FlightField::AccelAltitude], 5);

    // A new load starts the working record afresh.
    LogFileBuilder plain = LogWithHeader();
    // Reuses the same decoder on purpose. With a new one the zeros would prove nothing about the
    // working record being reset at the start of a load.
    plain.AddShortPage(1, shorts);
    decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(plain.Bytes().data()), plain.Bytes().size());
    EXPECT_EQ(tables.FlightRecords[0][FlightField::AccelSpeed], 0);
    EXPECT_EQ(decoder.CurrentRecord().AccelAltitude, 0);
}

// Compensation changes only what is stored, while the range chooses which accelerometer is
// integrated. With both on, Z is stored as 0 and the 100 g value as 1048, but the integration
// still gets the full 2048.
TEST_F(PagedLogDecoderTest, CompensationAndRangeChooseWhatIsStoredAndWhatIsIntegrated) {
    SensorRecordRaw record;
    record.AccelerationZ = 0x0800;   // 1000 mg
    // The zero of this sensor is at 8 counts and a count is 102.4 mg, so 20 counts above it make
    // 2048 mg.
    record.Acceleration100g = 8 + 20;  // 2048 mg
    const struct {
        LogDecodeOptions options;
        std::int32_t storedZ;
        std::int32_t stored100g;
        std::int32_t integrated;
    } cases[] = {
        {{false, AccelerometerRange::Range16g}, 1000, 2048, 1000},
        {{true, AccelerometerRange::Range16g}, 0, 1048, 1000},
        {{false, AccelerometerRange::Range100g}, 1000, 2048, 2048},
        {{true, AccelerometerRange::Range100g}, 0, 1048, 2048},
    };
    for (const auto& c : cases) {
        LogFileBuilder log = LogWithHeader();
        log.AddSensorPage(1, std::vector<SensorRecordRaw>{record});
        std::vector<ShortRecordRaw> shorts(1);
        log.AddShortPage(1, shorts);  // short records are not integrated
        steps = RecordingSteps();
        Decode(log.Bytes(), c.options);
        SCOPED_TRACE(testing::Message() << c.options.Compensate1G << " " << int(c.options.Range));
        EXPECT_EQ(tables.FlightRecords[0][FlightField::AccelerationZ], c.storedZ);
        EXPECT_EQ(tables.FlightRecords[0][FlightField::Acceleration100g], c.stored100g);
        // One call per sensor record (the page's four empty ones too), none for the short one.
        ASSERT_EQ(steps.integrated.size(), 5u);
        EXPECT_EQ(steps.integrated[0], c.integrated);
    }
}

TEST_F(PagedLogDecoderTest, EveryWholePageIsDecodedIncludingTheLast) {
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(0), SensorWithEvent(10)});
    LogLoadResult result = Decode(log.Bytes());
    // The header page is not counted as a data page.
    EXPECT_EQ(result.DataPagesDecoded, 2u);
    EXPECT_EQ(RecordsLoaded(), 10);
    // Record 1 of the second page is the seventh of the log, and a sensor row shows the tick after
    // its record, hence 7.
    EXPECT_EQ(steps.rows, (std::vector<EventRow>{{7, 10}}));
    EXPECT_TRUE(result.Messages.empty());
}

TEST_F(PagedLogDecoderTest, ATruncatedTrailingPartIsReportedAndTheWholePagesKept) {
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(8)});
    // These bytes begin like a sensor page, with type 1 and rate 1, so only their number keeps
    // them from being decoded. Two records would fit whole in the 100 bytes, and even those must
    // not be stored.
    log.AddBytes(std::string(100, '\x01'));
    LogLoadResult result = Decode(log.Bytes());
    EXPECT_EQ(RecordsLoaded(), 5);
    EXPECT_EQ(result.TrailingBytes, 100u);
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_EQ(result.Messages[0], "Неполная страница в конце файла лога пропущена: 100 байт");
}

TEST_F(PagedLogDecoderTest, LessThanAPageDecodesNothingAndSaysSo) {
    // One byte short of a page, the longest input that cannot hold even a header. All of it counts
    // as trailing bytes.
    LogLoadResult result = Decode(std::string(255, '\x01'));
    EXPECT_FALSE(result.Header.has_value());
    EXPECT_EQ(RecordsLoaded(), 0);
    EXPECT_EQ(result.TrailingBytes, 255u);
    EXPECT_EQ(result.Messages.size(), 1u);
    // Steps are told of the start and the end even when there is nothing between, so whatever they
    // prepare on reset is always closed.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"reset", "finish"}));
}

TEST_F(PagedLogDecoderTest, AFileShowsItsHeaderAndRecords) {
    TempFolder folder;
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(5)});
    LogLoadResult result = Load(folder.Write("LOG001.log", log.Bytes()));
    EXPECT_TRUE(result.Opened);
    // The header page and one data page of 256 bytes each. The five "record" calls below come from
    // that one page, four of whose records are empty.
    EXPECT_EQ(result.LogFileSize, 512u);
    ASSERT_TRUE(result.Header.has_value());
    EXPECT_EQ(DeviceIdentityLine(*result.Header), "ID = 01020304");
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"reset", "header", "record", "record", "record", "record",
                                                      "record", "finish"}));
    EXPECT_EQ(RecordsLoaded(), 5);
    EXPECT_EQ(tables.TickEvents[0], 5);
    EXPECT_TRUE(result.Messages.empty());
}

// Memory read whole holds blank pages after the flight, which are no reason to refuse it.
TEST_F(PagedLogDecoderTest, BlankPagesAfterTheRecordsLeaveTheLogALog) {
    TempFolder folder;
    LogFileBuilder log = LogWithHeader();
    log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(1)});
    std::string bytes = log.Bytes();
    ASSERT_TRUE(Load(folder.Write("flight.log", bytes)).Opened);
    const std::int32_t records = RecordsLoaded();
    // Twenty pages of 0xFF bytes, against a single page of records. 0xFF is not a record page
    // type, and blank pages may outnumber the real ones without the file being refused.
    bytes.append(20 * 256, '\xFF');
    LogLoadResult result = Load(folder.Write("erased.log", bytes));
    EXPECT_TRUE(result.Opened) << (result.Messages.empty() ? "" : result.Messages[0]);
    // Not an exact count, because a blank page takes a slot of its own without holding a record.
    // What matters is that no real record is lost.
    EXPECT_GE(RecordsLoaded(), records);
}

// The viewer keeps showing the flight it has when a file is refused.
TEST_F(PagedLogDecoderTest, RefusedFilesSayWhyAndLeaveTheFlightOnShowAsItWas) {
    TempFolder folder;
    LogFileBuilder earlier = LogWithHeader();
    // Gives the flight on show a burnout tick, code 3 in the first tick entry and ticks that
    // differ from its record count, so that a reset of any of them would be noticed.
    earlier.AddSensorPage(10, std::vector<SensorRecordRaw>{SensorWithEvent(3), SensorWithEvent(0)});
    earlier.AddShortPage(1, std::vector<ShortRecordRaw>(3));

    LogFileBuilder headerOnly = LogWithHeader();
    LogFileBuilder unknownPages = LogWithHeader();
    unknownPages.AddPageOfType(0, 1);
    unknownPages.AddPageOfType(0xFF, 1);
    std::string text;
    while (text.size() < 4 * 256) text += "Это не лог полёта, а просто текст. ";
    const std::string empty = folder.Write("empty.log", "");
    const std::string missing = (folder.Path() / "missing.log").string();
    const std::string fifo = (folder.Path() / "pipe.log").string();
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. A loader that opened it in the plain way would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zeros = folder.Write("zeros.log", std::string(64 * 256, '\0'));
    const std::string textFile = folder.Write("notes.log", text);
    const std::string header = folder.Write("header.log", headerOnly.Bytes());
    const std::string unknown = folder.Write("unknown.log", unknownPages.Bytes());
    const std::string folderName = folder.Path().string();
    // An image or any other file: bytes of no pattern, a few of whose pages
    // happen to start with a record page's type.
    std::string noise(200 * 256, '\0');
    std::uint32_t state = 12345;
    // A fixed generator and seed, so the noise is the same in each run and the test cannot fail by
    // chance. The shift takes the higher bits, since the low bits of such a generator repeat
    // quickly.
    for (char& byte : noise) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    // Guarantees a few pages that start like sensor pages, so a check that accepts a file at its
    // first matching page would open the picture.
    for (std::size_t page : {3, 70, 150}) noise[page * 256] = 1;
    const std::string image = folder.Write("picture.png", noise);
    const std::string stream = folder.Write("stream.log", MakeSampleStreamFlight().Log.Bytes());
    auto notALog = [](const std::string& name) {
        return "Файл " + name + " не является логом полёта: в нём нет ни одной страницы с записями";
    };
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {empty, "Файл лога пуст: " + empty},
        {missing, "Не удалось открыть файл лога " + missing + ": Файл не найден."},
        {folderName, "Не удалось открыть файл лога " + folderName + ": Это папка, а не файл."},
        {fifo, "Файл лога " + fifo + " не открыт: это не обычный файл, а канал или устройство"},
        {"/dev/null", "Файл лога /dev/null не открыт: это не обычный файл, а канал или устройство"},
        {zeros, notALog(zeros)},
        {textFile, notALog(textFile)},
        {header, notALog(header)},
        {unknown, notALog(unknown)},
        {image, notALog(image)},
        {stream, "Файл " + stream + " не является логом полёта: это потоковый лог с GPS, а не страницы записей контроллера"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decodes the earlier flight again before each case. If one case did damage the tables,
        // the next would still start from a known state.
        Decode(earlier.Bytes());
        const std::int32_t records = tables.RecordCount, logTime = tables.LogTime;
        const std::int32_t ticks = tables.TickEventCount, burnout = tables.BurnoutTick;
        const std::int32_t roll = tables.FlightRecords[0][FlightField::Roll];
        // Drops the calls made by the earlier flight, so that the empty list expected below speaks
        // for the refused load alone. Even a "reset" would be wrong, as it would clear the flight
        // on show.
        steps = RecordingSteps();

        LogLoadResult result = Load(c.name);
        EXPECT_FALSE(result.Opened);
        EXPECT_FALSE(result.Header.has_value());
        // Compares the whole list, so a refusal has to give its one reason and nothing beside it.
        EXPECT_EQ(result.Messages, std::vector<std::string>{c.message});
        EXPECT_EQ(tables.RecordCount, records);
        EXPECT_EQ(tables.LogTime, logTime);
        EXPECT_EQ(tables.TickEventCount, ticks);
        EXPECT_EQ(tables.BurnoutTick, burnout);
        EXPECT_EQ(tables.FlightRecords[0][FlightField::Roll], roll);
        EXPECT_EQ(tables.TickEvents[0], 3);
        EXPECT_TRUE(steps.calls.empty());
    }
}

// A file is told from a flight log by its first pages alone, as they are
// all that is looked at before the tables are touched.
TEST_F(PagedLogDecoderTest, TheFirstPagesTellALogFromAnotherFile) {
    std::string noisePage(256, '\0');
    std::uint32_t state = 777;
    for (char& byte : noisePage) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    // Neither of the record page types, 1 and 2, so the page counts against the file being a log,
    // whatever the generator put there.
    noisePage[0] = '\x7E';
    LogFileBuilder recordsThenNoise = LogWithHeader();
    for (std::size_t page = 0; page < kLogPagesLookedAtFirst; ++page) recordsThenNoise.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
    // More noise than records over the whole file, but none of it among the pages looked at first.
    // A check over all pages would refuse this log.
    for (std::size_t page = 0; page < kLogPagesLookedAtFirst + 10; ++page) recordsThenNoise.AddBytes(noisePage);
    LogFileBuilder noiseThenRecords = LogWithHeader();
    // Just over half of the pages looked at are noise, so fewer than half hold records. The many
    // record pages that follow must not save the file.
    for (std::size_t page = 0; page < kLogPagesLookedAtFirst / 2 + 1; ++page) noiseThenRecords.AddBytes(noisePage);
    for (std::size_t page = 0; page < kLogPagesLookedAtFirst * 2; ++page) noiseThenRecords.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
    TempFolder folder;
    const std::string opened = folder.Write("records.log", recordsThenNoise.Bytes());
    const std::string refused = folder.Write("noise.log", noiseThenRecords.Bytes());

    LogLoadResult result = Load(opened);
    EXPECT_TRUE(result.Opened);
    // Five records for each sensor page, and one blank slot for each of the noise pages, which are
    // unknown pages once the file is open.
    EXPECT_EQ(RecordsLoaded(), static_cast<std::int32_t>(kLogPagesLookedAtFirst * 5 + kLogPagesLookedAtFirst + 10));
    EXPECT_EQ(result.Messages, std::vector<std::string>{});

    const std::int32_t records = tables.RecordCount;
    steps = RecordingSteps();
    result = Load(refused);
    EXPECT_FALSE(result.Opened);
    EXPECT_EQ(result.Messages, std::vector<std::string>{"Файл " + refused + " не является логом полёта: в нём нет ни одной страницы с записями"});
    EXPECT_EQ(tables.RecordCount, records);
    EXPECT_TRUE(steps.calls.empty());
}

// A file shortened by someone else while it is decoded (a stick pulled out)
// must not fault the reader: what is still there is decoded, what was cut
// reads as blank pages, and the user is told that the file changed.
TEST_F(PagedLogDecoderTest, AFileShortenedWhileItIsDecodedKeepsWhatIsLeftAndSaysItChanged) {
    // Cuts the file from inside the load. ShowHeader is called after the file has been accepted
    // and before the data pages are decoded, which puts the cut at the same point in each run.
    class Shortening : public RecordingSteps {
    public:
        Shortening(std::string fileName, std::uintmax_t keptBytes) : fileName_(std::move(fileName)), kept_(keptBytes) {}
        void ShowHeader(const LogHeaderPage& header) override {
            // The base call keeps the recording complete, so this behaves as an ordinary recorder
            // apart from the cut.
            RecordingSteps::ShowHeader(header);
            std::filesystem::resize_file(fileName_, kept_);
        }

    private:
        std::string fileName_;
        std::uintmax_t kept_;
    };
    constexpr std::size_t kDataPages = 40;
    // The system drops the pages of memory past the cut: the header and the
    // first 15 data pages share the first of them.
    const auto memoryPage = static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
    // With memory pages of 4096 bytes, 16 log pages fit in one, and the header is one of them,
    // which leaves 15.
    const std::size_t keptDataPages = memoryPage / 256 - 1;
    // The second case needs some data pages past the cut. With memory pages of 16384 bytes the
    // count would be 63, more than the 40 written, and the test stops here instead of expecting
    // nonsense.
    ASSERT_LT(keptDataPages, kDataPages);
    // With 4096-byte memory pages the cases store 40, 15 * 5 + 25 = 100 and 200 records. The last
    // one resizes the file to the size it already has, which must not be reported as a change.
    const struct {
        const char* name;
        std::uintmax_t keptBytes;
        std::size_t rows;
        bool changed;
    } cases[] = {
        {"cut to nothing", 0, 0, true},
        {"cut after one page of memory", memoryPage, keptDataPages, true},
        {"written again whole", (kDataPages + 1) * 256, kDataPages, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LogFileBuilder log = LogWithHeader();
        // One event in each page, so the number of rows tells how many pages were read with their
        // contents intact.
        for (std::size_t page = 0; page < kDataPages; ++page) log.AddSensorPage(1, std::vector<SensorRecordRaw>{SensorWithEvent(1)});
        const std::string name = folder.Write("LOG001.log", log.Bytes());
        Shortening shortening(name, c.keptBytes);
        PagedLogDecoder decoder(tables);
        decoder.Attach(shortening);
        LogLoadResult result = decoder.LoadPagedLog(name);
        EXPECT_TRUE(result.Opened);
        EXPECT_EQ(std::filesystem::file_size(name), c.keptBytes);
        EXPECT_EQ(shortening.rows.size(), c.rows);
        // A cut page takes its slot as a blank one does, with no record in it.
        EXPECT_EQ(RecordsLoaded(), static_cast<std::int32_t>(c.rows * 5 + (kDataPages - c.rows)));
        // Pages that were cut still count as decoded, because each of them went through the
        // decoder as a blank one.
        EXPECT_EQ(result.DataPagesDecoded, kDataPages);
        const std::vector<std::string> changed{"Файл лога " + name + " изменился во время чтения, откройте его ещё раз"};
        EXPECT_EQ(result.Messages, c.changed ? changed : std::vector<std::string>{});
    }
}

TEST_F(PagedLogDecoderTest, ALogLongerThanTheRecordTableStopsAtItsEnd) {
    // 200,001 pages of five records: four more than the 1,000,001 slots.
    LogFileBuilder log = LogWithHeader();
    // The burnout code is in the last record of each page. The cut page stops after its first
    // record, so the burnout tick must come from the page before it.
    std::vector<SensorRecordRaw> records(5, SensorWithEvent(0));
    records[4].Event = 3;
    for (int page = 0; page < 200001; ++page) log.AddSensorPage(1, records);
    LogLoadResult result = Decode(log.Bytes());
    EXPECT_TRUE(result.StoppedAtTableEnd);
    // 200,000 pages fill 1,000,000 slots, and the first record of the next page takes the last
    // one. With one tick a record, both tables end together.
    EXPECT_EQ(RecordsLoaded(), kFlightTableSlots);
    EXPECT_EQ(tables.TickEventCount, kFlightTableSlots);
    EXPECT_EQ(tables.LogTime, kFlightTableSlots);
    // The page that was only partly stored is not counted, although its first record was kept.
    EXPECT_EQ(result.DataPagesDecoded, 200000u);
    EXPECT_EQ(tables.BurnoutTick, 1000000);
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_EQ(result.Messages[0], "Лог длиннее таблиц данных: загружено записей 1000001, остаток файла не прочитан");
}

TEST_F(PagedLogDecoderTest, ALogLongerThanTheTickTableStopsBeforeARecordThatDoesNotFit) {
    // At rate 10 the 1,000,001 ticks hold 100,000 records.
    LogFileBuilder log = LogWithHeader();
    // 100,005 records at ten ticks each. After 100,000 of them one tick is left, too few for
    // another record, so the load stops with nearly all the record slots still free.
    for (int page = 0; page < 20001; ++page) log.AddSensorPage(10, std::vector<SensorRecordRaw>(5));
    LogLoadResult result = Decode(log.Bytes());
    EXPECT_TRUE(result.StoppedAtTableEnd);
    EXPECT_EQ(RecordsLoaded(), 100000);
    EXPECT_EQ(tables.TickEventCount, 1000000);
    EXPECT_EQ(steps.chartRecordCounts.size(), 100000u);
    // The steps hear that the load is over, though it stopped early.
    EXPECT_EQ(steps.calls.back(), "finish");
    // Counted as well as checked for being last, as an early stop must not lead to a second
    // "finish" from the normal end of the load.
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "finish"), 1);
}

// The tick table's end cuts the last page after each count of its records,
// odd and even, as every lane set decodes them: the records that fit are
// stored and integrated as the formulas say, the working record is the last
// of them, and a burnout record past the cut does not count.
TEST_F(PagedLogDecoderTest, APageCutByTheTickTableEndKeepsJustTheRecordsThatFit) {
    std::vector<SensorRecordRaw> cutPage(LogFileBuilder::kSensorRecordsPerPage);
    for (std::size_t i = 0; i < cutPage.size(); ++i) {
        SensorRecordRaw& raw = cutPage[i];
        // Steps of 4099 from bases near the sign edge put neighbouring records on different sides
        // of it. Roll is 32767 in record 0 and 36866 in record 1, which decodes to -28670. The
        // cast wraps sums past 65535.
        const auto value = [i](std::uint32_t base) { return static_cast<std::uint16_t>(base + 4099 * i); };
        raw.Roll = value(0x7FFF), raw.Pitch = value(0x8000), raw.Course = value(0xFFF0);
        raw.AccelerationX = value(123), raw.AccelerationY = value(0x9000), raw.AccelerationZ = value(2048);
        raw.AngularRateX = value(1638), raw.AngularRateY = value(0xF000), raw.AngularRateZ = value(77);
        raw.Acceleration100g = value(7), raw.BaroAltitude = value(0x8001), raw.PowerVoltage = value(12000);
    }
    // Record 3 is kept only when at least four records fit, so this shows whether an event beyond
    // the cut is left out.
    cutPage[3].Event = 4;  // burnout
    // Builds the record from the scalar formulas alone, independent of lane sets. The 1000 taken
    // from two of the fields matches the compensation switched on in the decoder below.
    auto expected = [](const SensorRecordRaw& raw) {
        FlightRecord stored{};
        stored[FlightField::Roll] = DecodeSigned(raw.Roll);
        stored[FlightField::Pitch] = DecodeSigned(raw.Pitch);
        stored[FlightField::Course] = DecodeSigned(raw.Course);
        stored[FlightField::AccelerationX] = record_scales::Acceleration(raw.AccelerationX);
        stored[FlightField::AccelerationY] = record_scales::Acceleration(raw.AccelerationY);
        stored[FlightField::AccelerationZ] = record_scales::Acceleration(raw.AccelerationZ) - 1000;
        stored[FlightField::AngularRateX] = record_scales::AngularRate(raw.AngularRateX);
        stored[FlightField::AngularRateY] = record_scales::AngularRate(raw.AngularRateY);
        stored[FlightField::AngularRateZ] = record_scales::AngularRate(raw.AngularRateZ);
        stored[FlightField::Acceleration100g] = record_scales::Acceleration100g(raw.Acceleration100g) - 1000;
        stored[FlightField::BaroAltitude] = DecodeSigned(raw.BaroAltitude);
        stored[FlightField::PowerVoltage] = DecodeSigned(raw.PowerVoltage);
        return stored;
    };
    // 19,999 pages at rate 10 leave 51 of the 1,000,001 ticks; each page at
    // rate 1 after them takes 5, and the cut page at rate 10 keeps a record
    // for each whole 10 left.
    constexpr int kSlowPages = 19999;
    // The slow pages use 19,999 * 50 = 999,950 ticks. With three fast pages, 51 - 15 = 36 ticks
    // are left and three records fit; with nine, the 6 left hold none.
    const struct {
        int fastPages;
        std::size_t kept;
    } cases[] = {{0, 5}, {1, 4}, {3, 3}, {5, 2}, {7, 1}, {9, 0}};
    for (const RecordLaneSet lanes : RecordLaneSetsHere())
        for (const auto& c : cases) {
            SCOPED_TRACE(NameOf(lanes) + ", records kept " + std::to_string(c.kept));
            LogFileBuilder log = LogWithHeader();
            for (int page = 0; page < kSlowPages; ++page) log.AddSensorPage(10, std::vector<SensorRecordRaw>(5));
            for (int page = 0; page < c.fastPages; ++page) log.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
            log.AddSensorPage(10, cutPage);
            // Makes sure that a load which has cut one page does not go on to the next, even where
            // single ticks are still free.
            log.AddSensorPage(10, cutPage);  // past the end: not decoded
            RecordingSteps integrated;
            // The 100 g range makes that sensor the integrated one, and compensation is on, so
            // stored and integrated values differ by 1000 and cannot be confused.
            PagedLogDecoder decoder(tables, {true, AccelerometerRange::Range100g});
            decoder.DecodeWith(lanes);
            decoder.Attach(integrated);
            const LogLoadResult result =
                decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(log.Bytes().data()), log.Bytes().size());
            EXPECT_TRUE(result.StoppedAtTableEnd);
            // The slot of the cut page's first record, as the pages before it hold five records
            // each at either rate.
            const std::int32_t before = (kSlowPages + c.fastPages) * 5;
            ASSERT_EQ(RecordsLoaded(), before + static_cast<std::int32_t>(c.kept));
            EXPECT_EQ(tables.TickEventCount, kSlowPages * 50 + c.fastPages * 5 + static_cast<std::int32_t>(c.kept) * 10);
            ASSERT_EQ(integrated.integrated.size(), static_cast<std::size_t>(RecordsLoaded()));
            for (std::size_t i = 0; i < c.kept; ++i) {
                EXPECT_EQ(tables.FlightRecords[before + i].Fields, expected(cutPage[i]).Fields) << "record " << i;
                // Without the 1000 mg taken off, since integration gets the value before
                // compensation.
                EXPECT_EQ(integrated.integrated[before + i], record_scales::Acceleration100g(cutPage[i].Acceleration100g));
            }
            // Record 3 ends 40 ticks into the cut page. When it falls past the cut, the tick must
            // be 0, which also shows that nothing from the previous case survived.
            EXPECT_EQ(tables.BurnoutTick, c.kept > 3 ? kSlowPages * 50 + c.fastPages * 5 + 40 : 0);
            // The working record is the last record stored.
            const FlightRecord last = ToFlightRecord(decoder.CurrentRecord());
            // With no record kept, the working record is that of the last whole page, whose
            // records are all defaults. Under compensation these are not all zero: both
            // compensated fields hold -1000.
            EXPECT_EQ(last.Fields, expected(c.kept > 0 ? cutPage[c.kept - 1] : SensorRecordRaw{}).Fields);
        }
}

TEST_F(PagedLogDecoderTest, UnknownPagesStopAtTheEndOfTheRecordTableToo) {
    LogFileBuilder log = LogWithHeader();
    // These pages fill 1,000,000 slots and leave exactly one, so the first unknown page fits and
    // the second does not.
    for (int page = 0; page < 200000; ++page) log.AddSensorPage(1, std::vector<SensorRecordRaw>(5));
    log.AddPageOfType(0xFF, 1);  // takes the last slot
    log.AddPageOfType(0xFF, 1);
    LogLoadResult result = Decode(log.Bytes());
    EXPECT_TRUE(result.StoppedAtTableEnd);
    EXPECT_EQ(tables.RecordCount, kFlightTableSlots + 1);
    // The unknown page that found a slot is counted; the one that did not is left out.
    EXPECT_EQ(result.DataPagesDecoded, 200001u);
}

TEST_F(PagedLogDecoderTest, AStepIsGivenOnlyThePerRecordCallsItTakes) {
    // Records as its base does but declares which per-record calls it wants, so a call that was
    // not asked for would show up in the recorded lists.
    class TakingSteps : public RecordingSteps {
    public:
        explicit TakingSteps(unsigned taken) : taken_(taken) {}
        unsigned TakenRecordCalls() const override { return taken_; }

    private:
        unsigned taken_;
    };
    LogFileBuilder log = LogWithHeader();
    // Each record has an event code that earns a row, so all three kinds of call would come five
    // times if none were held back.
    log.AddSensorPage(1, std::vector<SensorRecordRaw>(5, SensorWithEvent(7)));
    const std::string bytes = log.Bytes();
    // The values are bit flags: none, each kind by itself, and all together. Testing them singly
    // shows that one kind does not bring another with it.
    for (unsigned taken : {0u, unsigned(kIntegrateCalls), unsigned(kChartCalls), unsigned(kEventRowCalls),
                           unsigned(kEveryRecordCall)}) {
        SCOPED_TRACE(taken);
        TakingSteps taking(taken);
        PagedLogDecoder decoder(tables);
        decoder.Attach(taking);
        decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(taking.integrated.size(), (taken & kIntegrateCalls) ? 5u : 0u);
        EXPECT_EQ(taking.chartRecordCounts.size(), (taken & kChartCalls) ? 5u : 0u);
        EXPECT_EQ(taking.rows.size(), (taken & kEventRowCalls) ? 5u : 0u);
        // The calls of every load and of the header come whatever it takes.
        EXPECT_EQ(taking.identities, std::vector<std::uint32_t>{0x01020304});
        EXPECT_EQ(taking.calls.back(), "finish");
    }
}
