/*
 * Ties three things together: the sample log in the samples folder, the generator that writes it
 * and the decoder that reads it. The flight is generated once for the suite and serves as the
 * expected answer. The tests compare its bytes with the file, its settings with the ranges of the
 * settings window, and its samples and events with the decoded tables, then check that the flight
 * itself makes physical sense.
 */
#include "viewer/log/PagedLogDecoder.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/RecordingSteps.h"
#include "tests/viewer/SampleFlightLog.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/singlestage/EasyBlocks.h"
#include "tools/loggen/SampleFlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The flight is shared by all tests of the suite and must not be changed by them; the tables and
// the recording steps are new for each test.
class SampleLogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { flight = new SampleFlight(MakeSampleFlight()); }
    static void TearDownTestSuite() {
        delete flight;
        flight = nullptr;
    }
    static SampleFlight* flight;

    FlightTables tables;
    RecordingSteps steps;
};

SampleFlight* SampleLogTest::flight = nullptr;

}  // namespace

// The bytes are compared twice: with the flight made in this process, then with the file the
// generator program writes when run by itself. Both need the generator to give the same bytes on
// every run.
TEST_F(SampleLogTest, TheCommittedSampleIsWhatTheGeneratorWrites) {
    EXPECT_EQ(ReadFileBytes(kSampleLog), flight->Log.Bytes());

    TempFolder folder;
    std::string written = (folder.Path() / "LOG001.log").string();
    std::string command = std::string(VELZAR_LOGGEN) + " '" + written + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(written), flight->Log.Bytes());
}

// The settings the sample flew with are ones the settings window could have
// written to the controller: every number within its edit's range.
TEST_F(SampleLogTest, TheSamplesSettingsLieWithinTheSettingsWindowsRanges) {
    // Blocks are numbered from 1 but this array from 0, hence the block - 1 below. It must have an
    // entry for each number up to kEasyBlockCount.
    const std::uint8_t* blocks[] = {flight->Settings.Block1.data(), flight->Settings.Block2.data()};
    int numbers = 0;
    for (std::uint8_t block = 1; block <= kEasyBlockCount; ++block) {
        const std::vector<TEasyField>& fields = EasyBlockFields(block);
        const TEasyBlockValues values = DecodeEasyBlock(block, blocks[block - 1]);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!IsNumberField(fields[i])) continue;
            ++numbers;
            const TMinMax range = ParseMinMaxHint(fields[i].Range);
            ASSERT_TRUE(range.Ok) << fields[i].Key;
            EXPECT_TRUE(InRange(values[i], range)) << fields[i].Caption << " (" << fields[i].Key << ") = " << values[i]
                                                   << ", outside " << fields[i].Range;
        }
    }
    // Guards against an empty pass: if no field counted as a number, the loop would check nothing
    // and still succeed.
    EXPECT_GT(numbers, 20);
}

TEST_F(SampleLogTest, TheSampleDecodesToTheFlightItDescribes) {
    PagedLogDecoder decoder(tables);
    // The steps must be attached before the load, or the event rows compared below would not be
    // recorded.
    decoder.Attach(steps);
    LogLoadResult result = decoder.LoadPagedLog(kSampleLog);
    ASSERT_TRUE(result.Opened);
    EXPECT_TRUE(result.Messages.empty());
    EXPECT_EQ(result.TrailingBytes, 0u);

    ASSERT_TRUE(result.Header.has_value());
    EXPECT_EQ(result.Header->DeviceIdentity(), flight->DeviceIdentity);
    EXPECT_TRUE(std::ranges::equal(result.Header->EasyBlock1(), flight->Settings.Block1));
    EXPECT_TRUE(std::ranges::equal(result.Header->EasyBlock2(), flight->Settings.Block2));

    const auto& samples = flight->Samples;
    // RecordCount runs one ahead of the records stored: 100 samples leave it at 101. The check is
    // fatal because the loop below reads one record per sample.
    ASSERT_EQ(static_cast<std::size_t>(tables.RecordCount - 1), samples.size());
    EXPECT_EQ(tables.LogTime, samples.back().TicksAfter);
    EXPECT_EQ(tables.TickEventCount, tables.LogTime);
    EXPECT_EQ(tables.BurnoutTick, flight->BurnoutTick);

    std::vector<EventRow> expectedRows;
    for (const auto& mark : flight->Events) expectedRows.push_back({mark.LogTime, mark.Code});
    EXPECT_EQ(steps.rows, expectedRows);

    std::int32_t highest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const FlightRecord& record = tables.FlightRecords[i];
        const FlightSample& sample = samples[i];
        SCOPED_TRACE(testing::Message() << "record " << i);
        EXPECT_EQ(record[FlightField::BaroAltitude], sample.BaroAltitude);
        EXPECT_EQ(record[FlightField::PowerVoltage], sample.PowerVoltage);
        // Counts of 0.49 mg are quartered: up to 2 mg lost, then rounding.
        EXPECT_NEAR(record[FlightField::AccelerationZ], sample.AccelerationZ, 2.5);
        // A count is about 102 mg, so rounding to the nearest loses up to 51 mg, and 1 more is
        // left for rounding to whole mg.
        EXPECT_NEAR(record[FlightField::Acceleration100g], sample.AccelerationZ, 52);  // 102 mg a count
        EXPECT_NEAR(record[FlightField::AngularRateX], sample.AngularRateX, 0.6);
        highest = std::max(highest, record[FlightField::BaroAltitude]);
        if (sample.Event != 0) {
            // TicksAfter is the time at the record's end, while the event is stored at the tick it
            // began on. With TicksAfter 500 that is tick 499 for a full record and 490 for a short
            // one, which lasts ten ticks.
            std::int32_t tickBefore = sample.TicksAfter - (sample.FullRecord ? 1 : 10);
            EXPECT_EQ(tables.TickEvents[tickBefore], sample.Event);
        }
    }
    EXPECT_EQ(highest, flight->ApogeeAltitude);
}

TEST_F(SampleLogTest, TheSampleIsAPlausibleSingleStageFlight) {
    const auto& events = flight->Events;
    std::vector<int> codes;
    for (const auto& mark : events) codes.push_back(mark.Code);
    // Start, burnout, apogee, drogue, main chute by altitude, landing.
    ASSERT_EQ(codes, (std::vector<int>{1, 3, 5, 7, 8, 10}));

    const auto& samples = flight->Samples;
    // Needs a tick at which some record ends exactly. Full records end on every tick, so offsets
    // like +50 within the flight find one; between short records only every tenth tick would.
    auto sampleAt = [&](std::int32_t ticks) {
        return *std::find_if(samples.begin(), samples.end(), [&](const auto& s) { return s.TicksAfter == ticks; });
    };
    // On the pad and after landing: short records at 100 ms; in flight: full ones at 10 ms.
    EXPECT_FALSE(samples.front().FullRecord);
    EXPECT_FALSE(samples.back().FullRecord);
    EXPECT_TRUE(sampleAt(events.front().LogTime).FullRecord);
    EXPECT_TRUE(sampleAt(events.back().LogTime).FullRecord);
    EXPECT_EQ(samples.back().BaroAltitude, 0);

    // The boost pushes well above 1 g; the apogee is the highest point.
    EXPECT_GT(sampleAt(events[0].LogTime + 50).AccelerationZ, 3000);
    EXPECT_EQ(flight->BurnoutTick, events[1].LogTime);
    // Ten ticks, 0.1 s, after burnout the thrust must be gone: under 500 mg, against more than
    // 3000 during the boost.
    EXPECT_LT(sampleAt(events[1].LogTime + 10).AccelerationZ, 500);
    EXPECT_NEAR(sampleAt(events[2].LogTime).BaroAltitude, flight->ApogeeAltitude, 5);
    EXPECT_GT(flight->ApogeeAltitude, 1000);  // above 100 m
    // The drogue follows the apogee by its delay; the main opens at its altitude.
    EXPECT_EQ(events[3].LogTime - events[2].LogTime, 50);
    const auto& block2 = flight->Settings.Block2;
    // The altitude is stored high byte first: bytes 0x00 and 0x64 give 100 m, or 1000 in the
    // records' unit. The tolerance of 10 below is thus one metre.
    const int mainAltitude = (block2[10] << 8 | block2[11]) * 10;  // whole metres, the records' decimetres
    EXPECT_NEAR(sampleAt(events[4].LogTime).BaroAltitude, mainAltitude, 10);
    EXPECT_EQ(sampleAt(events[5].LogTime).BaroAltitude, 0);
}
