// Settings blocks, the timing of latched answers, and the faults the
// emulator injects.

#include "tests/tools/HidTestCalls.h"
#include "tools/emulator/EmulatedDipSettings.h"
#include "tools/emulator/EmulatorSession.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A command code goes out in byte 4 of a request and comes back in byte 3 of its answer, so
// answers sit one byte earlier than requests: the block number is byte 5 when asked and byte 4
// when answered.
constexpr std::uint8_t kReadSettings = 1, kWriteSettings = 2, kEmulatorSettingsAndTimingLog = 7, kEmulatorSettingsAndTimingLogInfo = 1;

// Gives each test one flight controller at index 0 and an open handle to it. The handle is
// declared after the session and so destroyed before it: it is closed while the session still
// exists.
struct FlightFixture : ::testing::Test {
    FlightFixture() {
        session.Emulator().AddDevice(DeviceKind::FlightController);
        handle = std::make_unique<HidHandle>(session.Emulator().DevicePath(0));
    }
    template <class Change>
    void Device(Change change) {
        session.Emulator().WithDevice(0, change);
    }
    EmulatorSession session;
    std::unique_ptr<HidHandle> handle;
};

// Builds a rule that is used up by one request. Without a command it hits whichever request comes
// next; with one it leaves requests for other commands alone.
FaultRule Once(FaultKind kind, std::optional<std::uint8_t> command = std::nullopt, std::uint32_t delayMs = 0) {
    FaultRule rule;
    rule.kind = kind;
    rule.count = 1;
    rule.command = command;
    rule.delayMs = delayMs;
    return rule;
}

// GetFeature returns an empty report when the call fails, and all_of holds for an empty range. The
// first check keeps a failed read from passing as an idle device.
bool IsIdle(const Report& report) {
    return !report.empty() && std::all_of(report.begin(), report.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

TEST_F(FlightFixture, SettingsBlocksAreWrittenAndReadBack) {
    Report block1(39), block2(20);
    // The two patterns share no value and hold no zero (1 to 39, and 0xC0 to 0xD3), so a swapped
    // block or a byte that was never stored shows up in the comparison.
    for (std::size_t i = 0; i < block1.size(); ++i) block1[i] = std::uint8_t(i + 1);
    for (std::size_t i = 0; i < block2.size(); ++i) block2[i] = std::uint8_t(0xC0 + i);
    for (auto [number, bytes] : {std::pair{std::uint8_t(1), block1}, std::pair{std::uint8_t(2), block2}}) {
        auto written = Ask(handle->Get(), Request(kWriteSettings, number, bytes));
        ASSERT_TRUE(written);
        EXPECT_EQ((*written)[4], number);
        auto read = Ask(handle->Get(), Request(kReadSettings, number));
        ASSERT_TRUE(read);
        EXPECT_EQ((*read)[4], number);
        // Data starts at byte 5, so block 1 fills bytes 5-43 and block 2 bytes 5-24. What follows
        // in the 65-byte report is not part of the block and is left out.
        EXPECT_EQ(Report(read->begin() + 5, read->begin() + 5 + bytes.size()), bytes);
    }
    EXPECT_TRUE(Ask(handle->Get(), Request(kReadSettings, 9, {}, 3))) << "the second stage's block is acknowledged";
    // Silence can only be shown by letting the poll run out, so this costs the whole 100 ms.
    EXPECT_FALSE(Ask(handle->Get(), Request(kReadSettings, 5), 100)) << "an unknown block is not answered";
}

TEST_F(FlightFixture, AnAnswerIsLatchedAfterTheDelayAndConsumedByItsFirstGet) {
    ASSERT_TRUE(IsIdle(GetFeature(handle->Get()))) << "nothing asked yet";

    // Asked and not read: a poll before the next answer latches still reads it.
    ASSERT_TRUE(Send(handle->Get(), Request(kReadSettings, 1)));
    // Being constexpr, the value can be used in the lambda below without a capture. The delay is
    // set after the request for block 1 went out, so only the answer for block 2 is held back.
    constexpr std::uint32_t kDelayMs = 400;
    Device([](EmulatedDevice& d) { d.answerDelayMs = kDelayMs; });
    // Taken before the request is sent, so the measured time includes the device's whole delay.
    // Taken afterwards, it could come out under 400 ms for a device that waited correctly.
    auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(Send(handle->Get(), Request(kReadSettings, 2)));
    Report early = GetFeature(handle->Get());
    EXPECT_EQ(early[3], kReadSettings);
    EXPECT_EQ(early[4], 1) << "the previous answer, not yet read";
    EXPECT_TRUE(IsIdle(GetFeature(handle->Get()))) << "read once, it is consumed";

    // Idle reports have 0 at byte 3 and don't match the command, so the poll passes over them. The
    // read that does match also consumes the answer, which is why the last read of this test finds
    // the device idle.
    auto late = PollAnswer(handle->Get(), kReadSettings, 5000);
    ASSERT_TRUE(late);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(kDelayMs)) << "not before its delay";
    EXPECT_EQ((*late)[4], 2);
    EXPECT_TRUE(IsIdle(GetFeature(handle->Get())));
}

TEST_F(FlightFixture, KeepingItsAnswerTheDeviceGivesItAgainUntilTheNextIsLatched) {
    Device([](EmulatedDevice& d) { d.keepsLastAnswer = true; });
    ASSERT_TRUE(IsIdle(GetFeature(handle->Get()))) << "nothing answered yet";

    auto first = Ask(handle->Get(), Request(kReadSettings, 1));
    ASSERT_TRUE(first);
    // Ask has already read this answer once. Without keepsLastAnswer this second read would give
    // an idle report.
    EXPECT_EQ(GetFeature(handle->Get()), *first) << "read again, the same bytes";

    constexpr std::uint32_t kDelayMs = 400;
    Device([](EmulatedDevice& d) { d.answerDelayMs = kDelayMs; });
    ASSERT_TRUE(Send(handle->Get(), Request(kReadSettings, 2)));
    EXPECT_EQ(GetFeature(handle->Get()), *first) << "before its answer, the one before";
    Report next;
    // PollAnswer can't be used here: the kept answer for block 1 has the same command code and
    // would match at once. Only byte 4, the block number, tells the new answer from the old one.
    ASSERT_TRUE(WaitUntil([&] {
        next = GetFeature(handle->Get());
        return next[4] == 2;
    }, 5000));
    EXPECT_EQ(next[3], kReadSettings);
    EXPECT_EQ(GetFeature(handle->Get()), next) << "and now this one, again";
}

// Block 2 of the flight controller: 20 data bytes after the command and block.
TEST_F(FlightFixture, TheBytesNoRequestNamesAreZerosOrNewAtEveryReadAsTold) {
    // Byte 25 is the first one past the block, which leaves bytes 25-64 of a 65-byte report, 40 in
    // all, that no request names.
    constexpr std::size_t kBlock2End = 5 + 20;
    // The block is filled with a value other than zero, so that its end can be told from the zeros
    // expected after it.
    Device([](EmulatedDevice& d) {
        d.settingsBlocks[2] = Report(20, 0x77);
        d.unnamedBytes = UnnamedBytes::Zeros;
    });
    auto zeros = Ask(handle->Get(), Request(kReadSettings, 2));
    ASSERT_TRUE(zeros);
    EXPECT_EQ(Report(zeros->begin() + 5, zeros->begin() + kBlock2End), Report(20, 0x77));
    EXPECT_EQ(Report(zeros->begin() + kBlock2End, zeros->end()), Report(zeros->size() - kBlock2End, 0));
    EXPECT_EQ((*zeros)[1], 0) << "the frame's start is named by no request either";

    // Both settings are needed: the same answer has to be readable three times for its unnamed
    // bytes to be compared between reads.
    Device([](EmulatedDevice& d) {
        d.keepsLastAnswer = true;
        d.unnamedBytes = UnnamedBytes::NewAtEveryRead;
    });
    auto first = Ask(handle->Get(), Request(kReadSettings, 2));
    ASSERT_TRUE(first);
    Report again = GetFeature(handle->Get()), third = GetFeature(handle->Get());
    for (const Report* read : {&again, &third}) {
        // The comparison starts at the command in byte 3, as the bytes before it belong to the
        // frame's start and are not promised to stay.
        EXPECT_EQ(Report(read->begin() + 3, read->begin() + kBlock2End), Report(first->begin() + 3, first->begin() + kBlock2End))
            << "the named bytes stay";
    }
    // The 40 bytes are compared as a whole, so single ones may repeat by chance. The third read is
    // held against the second, which shows that the bytes change at each read and not just once.
    EXPECT_NE(Report(again.begin() + kBlock2End, again.end()), Report(first->begin() + kBlock2End, first->end()));
    EXPECT_NE(Report(third.begin() + kBlock2End, third.end()), Report(again.begin() + kBlock2End, again.end()));
}

TEST_F(FlightFixture, FaultsChangeOrWithholdTheAnswer) {
    const struct {
        const char* name;
        FaultRule rule;
        bool answered;       // an answer with the command code comes
        int block;           // its block byte when answered
    } cases[] = {
        {"no answer", Once(FaultKind::NoAnswer), false, 0},
        {"wrong command", Once(FaultKind::WrongCommand), false, 0},
        {"wrong block", Once(FaultKind::WrongBlock), true, 3},
        {"garbage", Once(FaultKind::Garbage), false, 0},
        {"slow answer", Once(FaultKind::SlowAnswer, std::nullopt, 500), false, 0},
        {"another command's fault", Once(FaultKind::NoAnswer, kEmulatorSettingsAndTimingLog), true, 2},
    };
    // A wrong command or garbage counts as unanswered because PollAnswer accepts a report by its
    // command byte alone. A wrong block passes that check and shows only in byte 4: block 2 is
    // asked for and 3 comes back.
    for (const auto& c : cases) {
        Device([&](EmulatedDevice& d) {
            // The rule for the log command is not used up by the settings requests of its case.
            // Clearing first means that a case added after it starts with its own rule alone.
            d.ClearFaults();
            d.AddFault(c.rule);
        });
        // The 150 ms are shorter than the slow answer's 500 ms, so that case first counts as
        // unanswered.
        auto answer = Ask(handle->Get(), Request(kReadSettings, 2), 150);
        EXPECT_EQ(answer.has_value(), c.answered) << c.name;
        if (answer) {
            EXPECT_EQ((*answer)[4], c.block) << c.name;
        }
        // The rule was for one request: the next is answered as usual.
        if (c.rule.kind == FaultKind::SlowAnswer) {
            // The late answer has to be read before the next request. It carries the same command
            // code, so the next Ask could take it for its own answer and find block 2 instead of
            // 1.
            EXPECT_TRUE(PollAnswer(handle->Get(), kReadSettings, 5000)) << "the slow answer comes after all";
        }
        // Throws away what may still be latched from the faulty request.
        GetFeature(handle->Get());
        auto next = Ask(handle->Get(), Request(kReadSettings, 1));
        ASSERT_TRUE(next) << c.name;
        EXPECT_EQ((*next)[4], 1) << c.name;
    }
}

TEST_F(FlightFixture, ASlowAnswerComesAfterItsDelay) {
    Device([](EmulatedDevice& d) { d.AddFault(Once(FaultKind::SlowAnswer, std::nullopt, 500)); });
    ASSERT_TRUE(Send(handle->Get(), Request(kEmulatorSettingsAndTimingLog, kEmulatorSettingsAndTimingLogInfo, {}, 3)));
    // This poll ends at about 100 ms and the next may run to about 1100 ms, so an answer due at
    // 500 ms falls into the second.
    EXPECT_FALSE(PollAnswer(handle->Get(), kEmulatorSettingsAndTimingLog, 100));
    EXPECT_TRUE(PollAnswer(handle->Get(), kEmulatorSettingsAndTimingLog, 1000));
}

TEST_F(FlightFixture, UnplugAfterNRequestsTakesTheDeviceAwayInPlaceOfTheNthAnswer) {
    Device([](EmulatedDevice& d) { d.UnplugAfterRequests(3); });
    EXPECT_TRUE(Ask(handle->Get(), Request(kReadSettings, 1)));
    EXPECT_TRUE(Ask(handle->Get(), Request(kReadSettings, 2)));
    // The result is not checked, as this is the request that makes the device vanish.
    Send(handle->Get(), Request(kReadSettings, 1));
    EXPECT_FALSE(PollAnswer(handle->Get(), kReadSettings, 200));
    // Each failed read gives an empty report, which PollAnswer treats as no answer yet. The error
    // is that of its last read, so it must be looked at before another call can replace it.
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(session.Emulator().IsPlugged(0));
    EXPECT_TRUE(HidGetInterfaces().empty());
}

TEST_F(FlightFixture, MalformedFramesAreIgnored) {
    Report noStart = Request(kReadSettings, 1);
    noStart[1] = 0x04;
    Report noMark = Request(kReadSettings, 1);
    noMark[3] = 0x13;
    // Each frame has a single wrong byte, 0x04 for 0x03 or 0x13 for 0x12, and keeps a valid
    // command, so only the frame check can explain the silence. The good request afterwards shows
    // that the device still answers.
    for (const Report& request : {noStart, noMark}) EXPECT_FALSE(Ask(handle->Get(), request, 100));
    EXPECT_TRUE(Ask(handle->Get(), Request(kReadSettings, 1)));
}

// Each kind answers with its own settings blocks: switching a running
// emulator between the flight controller and the DIP takes the new kind's
// blocks, while a trip through the bootloader keeps what was written.
TEST(EmulatorKinds, SwitchingTheKindSwitchesTheSettingsBlocks) {
    using Blocks = std::map<std::uint8_t, std::vector<std::uint8_t>>;
    const Blocks dip = DipFactorySettingsBlocks();
    // The blocks are moved or copied out of a temporary device, so they outlive it. The table
    // below refers to them by reference.
    const Blocks flight = EmulatedDevice(DeviceKind::FlightController).settingsBlocks;
    // The two kinds must differ in the size of block 1, or a block left over from the old kind
    // would be harder to notice.
    ASSERT_NE(dip.at(1).size(), flight.at(1).size());
    constexpr std::uint8_t kWritten = 0x5A;
    const struct {
        const char* name;
        DeviceKind start;
        std::vector<DeviceKind> path;
        bool keepsWritten;
        const Blocks& expectedFactory;
    } cases[] = {
        {"flight to dip", DeviceKind::FlightController, {DeviceKind::Dip}, false, dip},
        {"dip to flight", DeviceKind::Dip, {DeviceKind::FlightController}, false, flight},
        {"flight through the bootloader", DeviceKind::FlightController,
         {DeviceKind::Bootloader, DeviceKind::FlightController}, true, flight},
        {"dip through the bootloader", DeviceKind::Dip, {DeviceKind::Bootloader, DeviceKind::Dip}, true, dip},
        {"flight, bootloader, dip", DeviceKind::FlightController, {DeviceKind::Bootloader, DeviceKind::Dip}, false, dip},
        {"the same kind again", DeviceKind::Dip, {DeviceKind::Dip}, true, dip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedDevice device(c.start);
        device.settingsBlocks[1][0] = kWritten;
        for (DeviceKind kind : c.path) device.SetKind(kind);
        // Starting from the whole factory set checks every block, not just the one written to.
        // Where the write is kept, byte 0 of block 1 is the only difference.
        Blocks expected = c.expectedFactory;
        if (c.keepsWritten) expected[1][0] = kWritten;
        EXPECT_EQ(device.settingsBlocks, expected);
    }
}

// The console's "kind dip" on a plugged flight controller: a DIP write of a
// whole block reads back as written.
TEST(EmulatorKinds, ADipWriteAfterKindDipReadsBackWhole) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    session.Emulator().Replug(0, DeviceKind::Dip, 0);
    // The size comes from the factory block, so the write covers it whole. Request drops payload
    // beyond 59 bytes (65 less the 6 before it), so a longer block could not be tested this way.
    std::vector<std::uint8_t> block(DipFactorySettingsBlocks().at(2).size());
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(0x80 + i);
    // Both requests go straight to the device, without a handle. The lambda returns the stored
    // block by value, so it can be compared after WithDevice has ended.
    const auto readBack = session.Emulator().WithDevice(0, [&](EmulatedDevice& d) {
        d.TakeRequest(Request(kWriteSettings, 2, block), EmulatedDevice::Clock::now());
        d.TakeRequest(Request(kReadSettings, 2), EmulatedDevice::Clock::now());
        return d.settingsBlocks.at(2);
    });
    EXPECT_EQ(readBack, block);
}
