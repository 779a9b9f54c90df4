/*
 * Checks how a stream log's bytes become flight records and chart points. The tests build logs
 * byte by byte, cut them into packets with the deframer, decode the packets into flight tables
 * through the reader, and compare the stored slots, the load result and the messages with
 * worked-out values. A listener attached before decoding notes what the reader passes on while it
 * loads, which the tables alone don't show. The later tests load real files: refused ones, the
 * committed sample, and sparse ones with long runs of zeros. The last test feeds records straight
 * to the chart's smoothing, without a reader.
 */
#include "bench/PeakResident.h"
#include "tests/support/FileBytes.h"
#include "tests/viewer/SeriesTableChart.h"
#include "tests/viewer/StreamLogTestData.h"
#include "tools/loggen/SampleStreamFlight.h"
#include "viewer/streamlog/StreamChartPoints.h"
#include "viewer/streamlog/StreamFraming.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Reads packets until the deframer has no more. `out` receives the deframer as it stands after the
// last read, so the caller can ask for its broken-frame count and whether it stopped inside a
// frame.
std::vector<std::vector<std::uint8_t>> Packets(const std::string& bytes, StreamDeframer* out = nullptr) {
    StreamDeframer frames(BytesOf(bytes));
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<std::uint8_t> packet;
    while (frames.Next(packet)) packets.push_back(packet);
    if (out) *out = frames;
    return packets;
}

// Keeps what the reader reports during a load. The three vectors filled per record grow together,
// so the same index in `gpsAltitudes`, `seeds` and `servo1` means the same record; records before
// a chosen period are not reported and take no index.
class Steps : public StreamLogSteps {
public:
    void StartLoad() override { ++starts; }
    void ShowProgress(int percent) override { progress.push_back(percent); }
    void AppendStreamRecord(const FlightRecord& record, const GpsFix& fix, bool seed) override {
        // Taken from the fix passed beside the record, not from the record's own GpsAltitude,
        // which is 0 in records without a new fix.
        gpsAltitudes.push_back(fix.Altitude);
        seeds.push_back(seed);
        servo1.push_back(record[FlightField::Servo1]);
    }
    void AddLogLine(const std::string& line) override { lines.push_back(line); }

    int starts = 0;
    std::vector<int> progress;
    std::vector<std::int32_t> gpsAltitudes;
    std::vector<bool> seeds;
    std::vector<std::int32_t> servo1;
    std::vector<std::string> lines;
};

}  // namespace

// The length byte counts the bytes after unescaping: the four payload bytes here take seven in the
// log, because three of them are written as DB pairs.
TEST(StreamFraming, EscapesStandForTheFrameBytes) {
    // C0, length 4, then 'X', DB DC, DB DD, DB 41 (any other byte after DB stands for itself).
    const std::string bytes("\xC0\x04" "X\xDB\xDC\xDB\xDD\xDB\x41", 10);
    const auto packets = Packets(bytes);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (std::vector<std::uint8_t>{'X', 0xC0, 0xDB, 0x41}));
}

// The first frame promises 5 bytes but only "AB" arrives before the next C0, so it is dropped and
// counted as broken. "junk" follows a complete frame and is skipped without being counted.
TEST(StreamFraming, AFrameStartInsideAFrameStartsANewOne) {
    // Empty on purpose: it only gives Packets an object to overwrite with its own deframer.
    StreamDeframer frames(BytesOf(""));
    // The literals are split after each length byte because A, B, C, D and E are hex digits and
    // would otherwise be read as part of the \x escape.
    const auto packets = Packets(std::string("\xC0\x05" "AB" "\xC0\x02" "CD" "junk" "\xC0\x01" "E", 15), &frames);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], (std::vector<std::uint8_t>{'C', 'D'}));
    EXPECT_EQ(packets[1], (std::vector<std::uint8_t>{'E'}));
    EXPECT_EQ(frames.BrokenFrames(), 1u);
    EXPECT_FALSE(frames.EndedInsideFrame());
}

// A length of 0xC0 looks like a frame start, so it has to be escaped in the log and unescaped
// before it is used as a count.
TEST(StreamFraming, EscapedLengthByte) {
    // 190 payload bytes and the two check bytes make 192, which is 0xC0.
    std::string payload(0xC0 - 2, 'p');
    StreamLogBuilder builder;
    builder.AddPacket(BytesOf(payload));  // 0xC0 bytes with the two check bytes
    const auto packets = Packets(builder.Bytes());
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size(), 0xC0u);
}

// Gives each sensor field a value that shows its scale, sign or width. Acceleration goes from 512
// per g to thousandths of a g, so 3 becomes 3 * 1000 / 512 = 5.86 and is stored as 6; angular rate
// is divided by 16.38. Both round to the nearest whole number instead of cutting off.
TEST(StreamLogReader, DecodesTheSensorFieldsInTheirUnits) {
    SensorPacketRaw sensor;
    sensor.Roll = -123;
    sensor.Pitch = 45;
    sensor.Course = 3599;
    sensor.AccelerationX = 512;   // 1 g
    sensor.AccelerationY = -256;  // -0.5 g
    sensor.AccelerationZ = 3;     // 5.859375 mg rounds to 6
    sensor.AngularRateX = 1638;   // 100 degree/s
    sensor.AngularRateY = -82;    // -5.006 rounds to -5
    sensor.GyroTemperature = -51;
    sensor.BaroAltitude = 1234;
    sensor.BaroTemperature = 250;
    sensor.ElectronicsVoltage = 40000;  // above 32767: unsigned
    sensor.PowerVoltage = 8400;
    sensor.Servo[1] = -15;
    sensor.Servo[3] = 20;
    sensor.Status1 = 0xA5;
    sensor.Status2 = 0x5A;
    sensor.ErrorFlags = 0x80000001u;
    StreamLogBuilder log;
    log.AddSensorPacket(sensor);
    StreamDecoding decoding;
    const StreamLoadResult result = decoding.Decode(log.Bytes());
    ASSERT_TRUE(result.Opened);
    EXPECT_EQ(result.RecordCount, 1);
    EXPECT_EQ(decoding.tables->RecordCount, 2);  // one more than the records stored
    const FlightRecord& r = decoding.Record(0);
    EXPECT_EQ(r[FlightField::Roll], -123);
    EXPECT_EQ(r[FlightField::Pitch], 45);
    EXPECT_EQ(r[FlightField::Course], 3599);
    EXPECT_EQ(r[FlightField::AccelerationX], 1000);
    EXPECT_EQ(r[FlightField::AccelerationY], -500);
    EXPECT_EQ(r[FlightField::AccelerationZ], 6);
    EXPECT_EQ(r[FlightField::AngularRateX], 100);
    EXPECT_EQ(r[FlightField::AngularRateY], -5);
    EXPECT_EQ(r[FlightField::GyroTemperature], -51);
    EXPECT_EQ(r[FlightField::BaroAltitude], 0);  // the first record is the base
    EXPECT_EQ(r[FlightField::BaroTemperature], 250);
    EXPECT_EQ(r[FlightField::ElectronicsVoltage], 40000);
    EXPECT_EQ(r[FlightField::PowerVoltage], 8400);
    // The packet left servo 1 at 0: the 100 is put there by the reader to mark a record with
    // errors, so this slot doesn't hold the servo's reading.
    EXPECT_EQ(r[FlightField::Servo1], 100);  // error flags set
    EXPECT_EQ(r[FlightField::Servo2], -15);
    EXPECT_EQ(r[FlightField::Servo4], 20);
    EXPECT_EQ(r[FlightField::Status1], 0xA5);
    EXPECT_EQ(r[FlightField::Status2], 0x5A);
    // The top bit is set, so the signed slot holds a negative number; the cast gets the same 32
    // bits back for the comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(r[FlightField::ErrorFlags]), 0x80000001u);
}

// 512 raw is 1000 thousandths of a g, and taking off one g leaves 0 in the record.
TEST(StreamLogReader, CompensationSubtractsOneGFromTheStoredZAcceleration) {
    SensorPacketRaw sensor;
    sensor.AccelerationZ = 512;
    StreamLogBuilder log;
    log.AddSensorPacket(sensor);
    StreamLoadOptions options;
    options.Compensate1G = true;
    StreamDecoding decoding(options);
    decoding.Decode(log.Bytes());
    EXPECT_EQ(decoding.Record(0)[FlightField::AccelerationZ], 0);
}

TEST(StreamLogReader, AFixGoesIntoTheNextRecordOnlyAndItsReadingsStay) {
    // A fix takes no slot of its own. It waits for the next sensor packet, so both land in record
    // 0, and record 1 must hold zeros instead of repeating it.
    GpsPacketRaw fix = FixAt(-3312345, -7012345);
    fix.Speed = 54;
    fix.Altitude = 1200;
    StreamLogBuilder log;
    log.AddGpsPacket(fix);
    log.AddSensorPacket({});
    log.AddSensorPacket({});
    StreamDecoding decoding;
    // Slot 1 held a fix of an earlier load: it must not show through.
    decoding.tables->FlightRecords[1][FlightField::Latitude] = 4242424;
    decoding.tables->FlightRecords[1][FlightField::Longitude] = 4242424;
    Steps steps;
    decoding.reader.Attach(steps);
    decoding.Decode(log.Bytes());
    const FlightRecord& first = decoding.Record(0);
    EXPECT_EQ(first[FlightField::Latitude], -3312345);
    EXPECT_EQ(first[FlightField::Longitude], -7012345);
    EXPECT_EQ(first[FlightField::GpsStatus], 3);
    EXPECT_EQ(first[FlightField::GpsSpeed], 54);
    EXPECT_EQ(first[FlightField::GpsAltitude], 1200);
    for (FlightField field : {FlightField::Latitude, FlightField::Longitude, FlightField::GpsStatus,
                              FlightField::GpsSpeed, FlightField::GpsAltitude, FlightField::Acceleration100g})
        EXPECT_EQ(decoding.Record(1)[field], 0) << static_cast<int>(field);
    // The chart keeps drawing the last fix's altitude.
    EXPECT_EQ(steps.gpsAltitudes, (std::vector<std::int32_t>{1200, 1200}));
    EXPECT_EQ(steps.seeds, (std::vector<bool>{true, false}));
}

// Altitudes are stored relative to the first record and may move at most 30 (3 m) from the value
// stored before. The targets are 0, 500, 500, 500, -10 and 10: the stored value climbs 30 at a
// time to 90, then falls by 30 to 60 and 30, still on its way to the target.
TEST(StreamLogReader, BarometricAltitudeIsRelativeAndRateLimited) {
    StreamLogBuilder log;
    for (std::int16_t altitude : {1000, 1500, 1500, 1500, 990, 1010}) {
        SensorPacketRaw sensor;
        sensor.BaroAltitude = altitude;  // 0.1 m: a 50 m jump after the first
        log.AddSensorPacket(sensor);
    }
    StreamDecoding decoding;  // 3 m a record
    decoding.Decode(log.Bytes());
    std::vector<std::int32_t> stored;
    for (int slot = 0; slot < 6; ++slot) stored.push_back(decoding.Record(slot)[FlightField::BaroAltitude]);
    EXPECT_EQ(stored, (std::vector<std::int32_t>{0, 30, 60, 90, 60, 30}));
}

// The step limit comes from a spin edit that settings.ini may fill with any
// integer: at the ends of the range the limit still holds, one way or both.
TEST(StreamLogReader, TheAltitudeStepLimitHoldsAtTheEndsOfItsRange) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    // A limit of zero or less lets the altitude move nowhere, so the slots stay at 0. The two
    // extremes also guard the arithmetic: 20000 plus the largest limit, or the smallest limit with
    // its sign turned, does not fit in 32 bits.
    const struct {
        std::int32_t limit;  // 0.1 m
        std::vector<std::int32_t> stored;
    } rows[] = {
        {30, {0, 30, 60, 30, 0}},
        {kMost, {0, 20000, 30000, 0, -20000}},
        {0, {0, 0, 0, 0, 0}},
        {-30, {0, 0, 0, 0, 0}},
        {kLeast, {0, 0, 0, 0, 0}},
    };
    StreamLogBuilder log;
    // Relative to the first, these are 0, 20000, 30000, 0 and -20000. The last drop is 50000, more
    // than a 16-bit difference can hold.
    for (std::int16_t altitude : {-10000, 10000, 20000, -10000, -30000}) {
        SensorPacketRaw sensor;
        sensor.BaroAltitude = altitude;
        log.AddSensorPacket(sensor);
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.limit);
        StreamLoadOptions options;
        options.AltitudeStepLimit = row.limit;
        StreamDecoding decoding(options);
        decoding.Decode(log.Bytes());
        std::vector<std::int32_t> stored;
        for (int slot = 0; slot < 5; ++slot) stored.push_back(decoding.Record(slot)[FlightField::BaroAltitude]);
        EXPECT_EQ(stored, row.stored);
    }
}

// A record adds one to the count of each known bit it carries, so the one with bits 0 and 13
// counts twice in the total. Bit 20 is left out of the counts, yet it still sets the servo 1 mark,
// which goes by the flags being non-zero.
TEST(StreamLogReader, CountsEachErrorKindByItsBit) {
    StreamLogBuilder log;
    for (std::uint32_t flags : {0u, 1u, 1u | (1u << 13), 1u << 5, 0u, 1u << 20}) log.AddSensorPacket(SensorWithFlags(flags));
    StreamDecoding decoding;
    Steps steps;
    decoding.reader.Attach(steps);
    const StreamLoadResult result = decoding.Decode(log.Bytes());
    EXPECT_EQ(result.Errors.Counts[0], 2);
    EXPECT_EQ(result.Errors.Counts[5], 1);
    EXPECT_EQ(result.Errors.Counts[13], 1);
    EXPECT_EQ(result.Errors.Total(), 4);  // bit 20 is no kind of its own
    EXPECT_EQ(steps.servo1, (std::vector<std::int32_t>{0, 100, 100, 100, 0, 100}));
}

// Records before the period still take their slots, so a record's slot is its number in the file
// and RecordCount is 2000, though only 1000 records reach the listener. The first record inside
// the period is the seed, not the first of the file.
TEST(StreamLogReader, PeriodStoresItsRecordsAndStopsAtItsEnd) {
    StreamLogBuilder log;
    for (int record = 0; record < 2500; ++record) {
        SensorPacketRaw sensor;
        // Roll carries the record's number, so a slot shows which record landed in it; with 2500
        // records the remainder never wraps.
        sensor.Roll = static_cast<std::int16_t>(record % 3000);
        log.AddSensorPacket(sensor);
    }
    StreamLoadOptions options;
    options.Period = StreamPeriod{1000, 2000};
    StreamDecoding decoding(options);
    decoding.tables->FlightRecords[5][FlightField::Latitude] = 5512345;  // an earlier load's fix
    decoding.tables->FlightRecords[5][FlightField::Longitude] = 3712345;
    Steps steps;
    decoding.reader.Attach(steps);
    const StreamLoadResult result = decoding.Decode(log.Bytes());
    EXPECT_EQ(result.RecordCount, 2000);
    EXPECT_FALSE(result.ReachedFileEnd);
    EXPECT_EQ(steps.seeds.size(), 1000u);
    EXPECT_TRUE(steps.seeds.front());
    EXPECT_EQ(decoding.Record(1000)[FlightField::Roll], 1000);
    EXPECT_EQ(decoding.Record(1999)[FlightField::Roll], 1999);
    EXPECT_EQ(decoding.Record(5)[FlightField::Latitude], 0);  // skipped slots hold nothing old
    EXPECT_EQ(decoding.tables->StoredRecords().size(), 2000u);
    // The gauge follows the period: 0 % at its first record, 90 % at its 901st.
    ASSERT_FALSE(steps.progress.empty());
    EXPECT_EQ(steps.progress.front(), 0);
    // The period is 1000 records long, so its 901st stands at 900 / 1000. No later report follows,
    // which shows the gauge moves in coarse steps and does not end on 100.
    EXPECT_EQ(steps.progress.back(), 90);
}

// An end of 0 means no end. The 100 skipped records count in RecordCount, and the other 200 reach
// the listener.
TEST(StreamLogReader, PeriodWithoutEndReadsToTheEndOfTheFile) {
    StreamLogBuilder log;
    for (int record = 0; record < 300; ++record) log.AddSensorPacket({});
    StreamLoadOptions options;
    options.Period = StreamPeriod{100, 0};
    StreamDecoding decoding(options);
    Steps steps;
    decoding.reader.Attach(steps);
    const StreamLoadResult result = decoding.Decode(log.Bytes());
    EXPECT_EQ(result.RecordCount, 300);
    EXPECT_TRUE(result.ReachedFileEnd);
    EXPECT_EQ(steps.seeds.size(), 200u);
    // Without an end the gauge goes by the bytes read.
    for (int percent : steps.progress) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

TEST(StreamLogReader, IntegrationLinesFromLaunchAndResultsAtBurnout) {
    StreamLogBuilder log;
    auto add = [&log](int count, std::int16_t accelerationZ) {
        for (int i = 0; i < count; ++i) {
            SensorPacketRaw sensor;
            sensor.AccelerationZ = accelerationZ;
            log.AddSensorPacket(sensor);
        }
    };
    add(10, 512);       // 1 g on the pad
    add(100, 512 * 3);  // 3 g for a second
    add(50, 0);         // burnout, then coasting
    StreamDecoding decoding;
    Steps steps;
    decoding.reader.Attach(steps);
    const StreamLoadResult result = decoding.Decode(log.Bytes());
    ASSERT_EQ(steps.lines.size(), 30u);
    // rfind with position 0 looks only at the start of the line, so this asks whether the line
    // begins with the text.
    EXPECT_EQ(steps.lines[0].rfind("Acc:", 0), 0u);
    EXPECT_NE(steps.lines[0].find("  Spd:"), std::string::npos);
    EXPECT_NE(steps.lines[0].find("  Alt:"), std::string::npos);
    // The last line still shows the 3 g of the burn, in thousandths of a g, with a space between
    // thousands and a decimal comma.
    EXPECT_NE(steps.lines[29].find("3 000,0"), std::string::npos) << steps.lines[29];
    // About 2 g for a second: near 19.6 m/s at burnout, not the coasting speed after it.
    EXPECT_NEAR(result.Speed, 19.6, 0.5);
    EXPECT_GT(result.Altitude, 9.0);
    EXPECT_LT(result.Altitude, 11.0);
}

// The generator's own list of fixes and error spans is the expected result, so a change to the
// sample flight needs no new numbers here.
TEST(StreamLogReader, SampleFlightGivesEveryFixAndErrorSpan) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    StreamDecoding decoding;
    const StreamLoadResult result = decoding.Decode(flight.Log.Bytes());
    EXPECT_TRUE(result.Messages.empty());
    EXPECT_TRUE(result.ReachedFileEnd);
    EXPECT_EQ(result.RecordCount, flight.Records);
    for (const StreamFixMark& fix : flight.Fixes) {
        EXPECT_EQ(decoding.Record(fix.Record)[FlightField::Latitude], fix.Latitude);
        EXPECT_EQ(decoding.Record(fix.Record)[FlightField::Longitude], fix.Longitude);
    }
    std::int64_t flagged = 0;
    // Both ends belong to a span: records 10 to 12 are three. The sum matches the total only while
    // each flagged record carries one counted error bit.
    for (const StreamErrorSpan& span : flight.Errors) flagged += span.Last - span.First + 1;
    EXPECT_EQ(result.Errors.Total(), flagged);
    EXPECT_GT(result.Altitude, 0);
}

// Damaged logs: the whole packets before the damage are kept, the reader
// says what it skipped and reads nothing past the bytes it was given.
struct DamageCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string tail;           // after two whole sensor records
    std::int32_t records;       // records stored
    const char* message;        // the start of the message; empty for none
};

class DamagedStreamLog : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStreamLog, KeepsTheWholePacketsAndSaysWhatWasLost) {
    const DamageCase& c = GetParam();
    StreamLogBuilder log;
    log.AddSensorPacket(SensorWithFlags(1));
    log.AddSensorPacket(SensorWithFlags(2));
    // The damaged tail is copied to a buffer of its own size, so reading past it is caught by sanitizers.
    std::string bytes = log.Bytes() + c.tail;
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    StreamDecoding decoding;
    // Goes to the reader directly with the exact buffer, so the reader sees the bounds of that
    // allocation.
    const StreamLoadResult result = decoding.reader.DecodeStream(exact);
    EXPECT_EQ(result.RecordCount, c.records);
    EXPECT_EQ(decoding.tables->StoredRecords().size(), static_cast<std::size_t>(c.records));
    if (*c.message == '\0') {
        EXPECT_TRUE(result.Messages.empty());
    } else {
        ASSERT_EQ(result.Messages.size(), 1u);
        // Only the beginning is compared, since the message may say more after it.
        EXPECT_EQ(result.Messages[0].rfind(c.message, 0), 0u) << result.Messages[0];
    }
}

// The first `size` bytes of a sensor packet without its check bytes. 43 bytes still decode as a
// whole record; 30 do not.
std::string SensorFieldsCut(std::size_t size) {
    return StreamLogBuilder::SensorFields({}).substr(0, size);
}

// Gives the packet a correct frame, length and check bytes, so a packet that is too short gets
// through the deframer and has to be caught when its fields are decoded.
std::string Framed(const std::string& packet) {
    StreamLogBuilder log;
    log.AddPacket(BytesOf(packet));
    return log.Bytes();
}

// The 2 is the number of records loaded, the two whole ones that each case begins with; the 1 in
// the next message counts skipped packets.
const char* const kCutOff = "Файл лога обрывается внутри пакета: загружено записей 2";
const char* const kDamaged = "В файле лога повреждены пакеты, они пропущены: 1";

// The log may end after a frame start, inside a packet or between DB and its second byte, and each
// gives the cut-off message. Packets too short for their type, or a frame broken by another's
// start, give the damage message; in the latter, 0x30 promises 48 bytes, 3 arrive, and the packet
// after it is still stored as the third record. Bytes between frames, unknown packet types and
// empty frames are passed over without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStreamLog,
    ::testing::Values(
        DamageCase{"NothingAfter", "", 2, ""},
        DamageCase{"LoneFrameStart", "\xC0", 2, kCutOff},
        DamageCase{"CutInsidePacket", Framed(SensorFieldsCut(43)).substr(0, 20), 2, kCutOff},
        DamageCase{"CutInsideEscape", std::string("\xC0\x05" "D\xDB", 4), 2, kCutOff},
        DamageCase{"ShortSensorPacket", Framed(SensorFieldsCut(30)), 2, kDamaged},
        DamageCase{"ShortGpsPacket", Framed(StreamLogBuilder::GpsFields({}).substr(0, 9)), 2, kDamaged},
        DamageCase{"BrokenByAFrameStart", std::string("\xC0\x30" "D\x01\x02", 5) + Framed(SensorFieldsCut(43)), 3,
                   kDamaged},
        DamageCase{"GarbageBetweenFrames", "garbage" + Framed(SensorFieldsCut(43)) + "more", 3, ""},
        DamageCase{"UnknownPacketType", Framed("Zsomething"), 2, ""},
        DamageCase{"EmptyFrame", std::string("\xC0\x00", 2), 2, ""}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(StreamLogReader, AStreamLoadMarksNoBurnoutAPagedLogLeft) {
    StreamLogBuilder log;
    for (int i = 0; i < 40; ++i) log.AddSensorPacket(SensorPacketRaw{});
    StreamDecoding decoding;
    // A value left in the shared tables would put the old flight's burnout on the new one, so a
    // stream load has to clear it.
    decoding.tables->BurnoutTick = 25;  // the burnout of a paged log loaded before
    decoding.Decode(log.Bytes());
    EXPECT_EQ(decoding.tables->BurnoutTick, 0);
}

// An empty file, a missing one and a folder in place of a file must each be refused before the
// load starts. The 7 stands for a flight already on show, and a count changed by a refused load
// would reveal that the tables were touched.
TEST(StreamLogReader, FileThatCannotBeReadLeavesTheTablesAlone) {
    TempFolder folder;
    StreamDecoding decoding;
    decoding.tables->RecordCount = 7;
    Steps steps;
    decoding.reader.Attach(steps);
    for (const std::string& name : {folder.Write("empty.log", ""), (folder.Path() / "missing.log").string(),
                                    folder.Path().string()}) {
        const StreamLoadResult result = decoding.reader.LoadStreamLog(name);
        EXPECT_FALSE(result.Opened) << name;
        ASSERT_EQ(result.Messages.size(), 1u);
        EXPECT_NE(result.Messages[0].find(name), std::string::npos) << result.Messages[0];
    }
    EXPECT_EQ(decoding.tables->RecordCount, 7);
    EXPECT_EQ(steps.starts, 0);
}

// A file that holds no whole packet is no stream log: the flight on show
// stays, and the user reads why.
TEST(StreamLogReader, AFileWithoutAWholePacketIsRefusedAndTheTablesKept) {
    TempFolder folder;
    StreamDecoding decoding;
    decoding.tables->RecordCount = 7;
    Steps steps;
    decoding.reader.Attach(steps);
    // None of these yields a whole packet: the zeros hold no frame start, and damaged.log has two
    // correct frames whose packets are too short. The picture's bytes need an explicit length
    // because they contain zeros, which would end a plain literal early.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 29)},
        {"report.xml", "<?xml version=\"1.0\"?><report><page/></report>"},
        {"zeros.log", std::string(1024 * 1024, '\0')},
        {"damaged.log", Framed(SensorFieldsCut(30)) + Framed(StreamLogBuilder::GpsFields({}).substr(0, 9))},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write(c.name, c.bytes);
        const StreamLoadResult result = decoding.reader.LoadStreamLog(path);
        EXPECT_FALSE(result.Opened) << c.name;
        ASSERT_EQ(result.Messages.size(), 1u) << c.name;
        EXPECT_EQ(result.Messages[0], "В файле " + path + " нет ни одного пакета потокового лога: он не загружен.");
    }
    EXPECT_EQ(decoding.tables->RecordCount, 7);
    // The start of a load is announced only when there is something to load, so a listener that
    // clears the chart at that point keeps the old flight here.
    EXPECT_EQ(steps.starts, 0);
}

// Compares three sources byte for byte: the flight made in this process, the file the command-line
// generator writes, and the committed sample. A change to the generated flight therefore needs the
// committed file to be written again.
TEST(StreamLogReader, TheCommittedSampleIsWhatTheGeneratorWrites) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    TempFolder folder;
    const std::string written = (folder.Path() / "stream.log").string();
    const std::string command = std::string(VELZAR_LOGGEN) + " --stream '" + written + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string sample = VELZAR_SAMPLES_DIR "/sample-stream.log";
    for (const std::string& name : {sample, written}) EXPECT_EQ(ReadFileBytes(name), flight.Log.Bytes()) << name;
    StreamDecoding decoding;
    const StreamLoadResult result = decoding.reader.LoadStreamLog(sample);
    ASSERT_TRUE(result.Opened) << (result.Messages.empty() ? "" : result.Messages[0]);
    EXPECT_EQ(result.RecordCount, flight.Records);
}

namespace {

// Holes of a memory file system read as zeros without filling the page cache.
std::filesystem::path SparseFileBase() {
    // With an error code the check answers false where the folder doesn't exist, instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                             : std::filesystem::temp_directory_path();
}

// `before`, then zeros up to `gapEnd` as a hole that costs no disk, then `after`.
std::string WriteAroundAGap(const TempFolder& folder, const std::string& before, std::uint64_t gapEnd,
                            const std::string& after) {
    const std::string path = folder.Write("gap.log", before);
    // Growing the file adds the zeros. `gapEnd` must not be smaller than `before`, or this would
    // cut it short.
    std::filesystem::resize_file(path, gapEnd);
    // Append mode keeps what is there and writes at the new end; opened for plain output the file
    // would be emptied first. The temporary stream closes at the end of this statement, so the
    // bytes are written before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::app) << after;
    return path;
}

// 64 bits wide, so that 4096 of them, 4 GiB, don't overflow.
constexpr std::uint64_t kStreamTestMiB = 1ull << 20;

}  // namespace

// Packets after a long run of zeros are read like the rest, and the file is
// not held in memory to get there.
TEST(StreamLogReader, RecordsAfterALongRunOfZerosAreRead) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    const std::string& sample = flight.Log.Bytes();
    TempFolder folder(SparseFileBase());
    const std::string path =
        WriteAroundAGap(folder, sample, sample.size() + 300 * kStreamTestMiB, sample + sample + sample);
    StreamDecoding decoding;
    // The peak covers the whole life of the process, so without a restart an earlier test's memory
    // use would be counted as this load's.
    ASSERT_TRUE(RestartPeakResident());
    const double residentBefore = StatusMiB("VmRSS");
    const StreamLoadResult result = decoding.reader.LoadStreamLog(path);
    const double peakGrowth = StatusMiB("VmHWM") - residentBefore;
    ASSERT_TRUE(result.Opened);
    EXPECT_EQ(result.RecordCount, 4 * flight.Records);
    EXPECT_TRUE(result.ReachedFileEnd);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    // The last of the four copies starts at slot 3 * Records. Its first, middle and last records
    // must match those of the copy before the gap, which shows that none were lost or shifted.
    for (std::int32_t slot : {0, flight.Records / 2, flight.Records - 1})
        EXPECT_EQ(decoding.Record(3 * flight.Records + slot)[FlightField::Roll], decoding.Record(slot)[FlightField::Roll])
            << "the last copy's record " << slot;
    EXPECT_LT(peakGrowth, 64.0) << "MiB: the 300 MiB of zeros were held in memory";
}

// A file longer than the reader's bound shows what came before the bound and
// says the rest was not read.
TEST(StreamLogReader, ThePartOfAFilePastTheBoundIsNamedUnread) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    const std::string& sample = flight.Log.Bytes();
    TempFolder folder(SparseFileBase());
    // The second copy begins exactly at the 4 GiB bound, so a reader that went past it would find
    // twice the records.
    const std::string path = WriteAroundAGap(folder, sample, 4096 * kStreamTestMiB, sample);
    StreamDecoding decoding;
    const StreamLoadResult result = decoding.reader.LoadStreamLog(path);
    ASSERT_TRUE(result.Opened);
    EXPECT_EQ(result.RecordCount, flight.Records);
    EXPECT_FALSE(result.ReachedFileEnd);
    EXPECT_EQ(result.FileSize, 4096 * kStreamTestMiB + sample.size());
    EXPECT_EQ(result.Messages, std::vector<std::string>{"Файл лога длиннее 4 ГБ: загружено записей " +
                                                        std::to_string(flight.Records) +
                                                        ", остаток файла не прочитан"});
}

// A stream load smooths as a paged one does: each state kept as a float, so
// the same values give the same points; the first record's point is its own
// value, and with the filter off every point is.
TEST(StreamChartPoints, SmoothedStatesAreKeptAsFloatsAndTheFirstPointIsThePlainValue) {
    // The points are compared exactly, so the expected values must go through the same rounding to
    // float as the kept state; 0.05 as a double would already differ.
    const auto asFloat = [](double value) { return static_cast<double>(static_cast<float>(value)); };
    struct Row {
        const char* what;
        bool filterOn;
        std::int32_t factor;
        std::vector<std::int32_t> altitudes;  // 0.1 m
        std::vector<double> points;           // m
    };
    // Each new point is (factor * state + value) / (factor + 1). With factor 1, 0 and 0.1 give
    // 0.05, and then 0.05 and 0.3 give 0.175. With factor 3, 0.1 and 0.4 give (0.3 + 0.4) / 4 =
    // 0.175. The first point is drawn as the plain 0.1, while the state carried on from it is
    // already a float.
    const Row rows[] = {
        {"filter off: plain values", false, 1, {0, 1, 3}, {0, 0.1, 0.3}},
        {"factor 1", true, 1, {0, 1, 3}, {0, asFloat(0.05), asFloat((asFloat(0.05) + 0.3) / 2)}},
        {"factor 3, seeded by the first", true, 3, {1, 4}, {0.1, asFloat((3 * asFloat(0.1) + 0.4) / 4)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new chart and new points for each row, so no smoothed state carries over from the row
        // before.
        SeriesTableChart chart;
        SmoothingFactors factors{};
        factors.fill(row.factor);
        StreamChartPoints points(*chart.chart, factors, row.filterOn);
        for (std::size_t i = 0; i < row.altitudes.size(); ++i) {
            FlightRecord record{};
            record[FlightField::BaroAltitude] = row.altitudes[i];
            // Only the first record is the seed, as in a load by the reader: it sets the state
            // instead of being averaged with it.
            points.AppendStreamRecord(record, GpsFix{}, i == 0);
        }
        EXPECT_EQ(chart.Points(kBaroAltitudeSeries), row.points);
    }
}
