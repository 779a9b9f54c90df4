// Feature, output and input reports through the HID layer: sizes, bounds,
// buffering, cancelling and a device that goes away mid-call.

#include "tests/tools/HidTestCalls.h"
#include "tools/emulator/EmulatorSession.h"

#include <gtest/gtest.h>

#include <future>

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kHidReportsReadSettings = 1;

// The DIP controller answers through input reports.
struct DipFixture : ::testing::Test {
    DipFixture() {
        session.Emulator().AddDevice(DeviceKind::Dip);
        handle = std::make_unique<HidHandle>(session.Emulator().DevicePath(0));
    }
    // Succeeds only when the call took the whole report, so a partial write fails the test at the
    // write and not later at a missing answer.
    bool WriteOutput(const Report& report) {
        DWORD written = 0;
        return HidWriteOutput(handle->Get(), report.data(), static_cast<DWORD>(report.size()), &written) &&
               written == report.size();
    }
    // Declared before the handle, so the handle is closed first when the fixture is destroyed.
    EmulatorSession session;
    std::unique_ptr<HidHandle> handle;
};

}  // namespace

TEST(HidFeatureReports, CopiesAreBoundedByTheCallersBufferAndTheReportLength) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    // A block longer than a report holds.
    session.Emulator().WithDevice(0, [](EmulatedDevice& d) { d.settingsBlocks[1].assign(80, 0x5A); });
    // With 5 bytes ahead of it the 80-byte block would reach byte 84. Only its first 60 bytes fit,
    // so byte 64, the last of the report, still holds block data.
    HidHandle handle(session.Emulator().DevicePath(0));
    ASSERT_TRUE(handle.IsOpen());

    ASSERT_TRUE(Send(handle.Get(), Request(kHidReportsReadSettings, 1)));
    Report small(12, 0xEE);
    // The vector has 12 bytes but the call is told 10: bytes 0-9 are filled and byte 10 must keep
    // its 0xEE.
    ASSERT_TRUE(HidD_GetFeature(handle.Get(), small.data(), 10));
    EXPECT_EQ(small[3], kHidReportsReadSettings);
    EXPECT_EQ(small[9], 0x5A);
    EXPECT_EQ(small[10], 0xEE) << "written past the length given";

    Report large(100, 0xEE);
    // Asked again, because the short read above has already consumed the first answer.
    ASSERT_TRUE(Send(handle.Get(), Request(kHidReportsReadSettings, 1)));
    ASSERT_TRUE(HidD_GetFeature(handle.Get(), large.data(), 100));
    EXPECT_EQ(large[64], 0x5A);
    EXPECT_EQ(large[65], 0xEE) << "written past the report length";

    // One byte more than the 65 of a report. Too long and empty requests are both refused with the
    // same error, and neither is cut or padded.
    Report tooLong(66, 0);
    EXPECT_FALSE(HidD_SetFeature(handle.Get(), tooLong.data(), 66));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(HidD_SetFeature(handle.Get(), tooLong.data(), 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(HidFeatureReports, AShortRequestIsPaddedToAWholeReport) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    HidHandle handle(session.Emulator().DevicePath(0));
    Report request = Request(2, 1, Report(39, 0x11));
    // Bytes 6-19 are 14 payload bytes, so block bytes 0-13 become 0x11 and byte 14 is the first
    // that was padded.
    request.resize(20);  // payload bytes 6-19 only; the rest arrives as zeros
    ASSERT_TRUE(Send(handle.Get(), request));
    // The answer to the write shows that the device has taken it; only then is the stored block
    // looked at.
    ASSERT_TRUE(PollAnswer(handle.Get(), 2));
    Report block = session.Emulator().WithDevice(0, [](EmulatedDevice& d) { return d.settingsBlocks[1]; });
    EXPECT_EQ(block[13], 0x11);
    EXPECT_EQ(block[14], 0x00);
}

TEST_F(DipFixture, OutputRequestsAreAnsweredByInputReports) {
    session.Emulator().WithDevice(0, [](EmulatedDevice& d) { d.settingsBlocks[2].assign(35, 0x33); });
    ASSERT_TRUE(WriteOutput(Request(kHidReportsReadSettings, 2)));
    Report input(65, 0);
    DWORD read = 0;
    ASSERT_TRUE(HidReadInput(handle->Get(), input.data(), 65, &read, 2000));
    EXPECT_EQ(read, 65u);
    EXPECT_EQ(input[0], 0) << "report ID";
    EXPECT_EQ(input[3], kHidReportsReadSettings) << "command at byte 2 of the report without its ID";
    EXPECT_EQ(input[4], 2);
    EXPECT_EQ(input[5], 0x33);
    // The 35 data bytes fill 5-39, so this is the last of them and byte 40 the first after the
    // block. The cast in the next check keeps the counter's step at 1 even when it wraps from 255
    // to 0.
    EXPECT_EQ(input[39], 0x33);
    // Past the block the report runs on from the emulator's counter.
    EXPECT_EQ(static_cast<std::uint8_t>(input[41] - input[40]), 1);
    EXPECT_NE(input[40], 0x33);
}

TEST_F(DipFixture, ASmallBufferGetsThePartThatFits) {
    ASSERT_TRUE(WriteOutput(Request(kHidReportsReadSettings, 1)));
    Report input(8, 0xEE);
    DWORD read = 0;
    // Told 6 of the 8 bytes, the call reports 6 as read and must leave byte 6 untouched.
    ASSERT_TRUE(HidReadInput(handle->Get(), input.data(), 6, &read, 2000));
    EXPECT_EQ(read, 6u);
    EXPECT_EQ(input[3], kHidReportsReadSettings);
    EXPECT_EQ(input[6], 0xEE);
}

TEST_F(DipFixture, ReadsTimeOutAndCanBeCancelledFromAnotherThread) {
    Report input(65, 0);
    DWORD read = 0;
    EXPECT_FALSE(HidReadInput(handle->Get(), input.data(), 65, &read, 30));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);

    auto started = std::chrono::steady_clock::now();
    auto reader = std::async(std::launch::async, [&] {
        Report buffer(65, 0);
        DWORD got = 0;
        BOOL ok = HidReadInput(handle->Get(), buffer.data(), 65, &got, 20000);
        // The error is fetched in the reader itself, directly after its call, since a last error
        // belongs to the thread that made the call.
        return std::make_pair(ok, GetLastError());
    });
    // Apart from showing that the read blocks, the 50 ms give the other thread time to get into
    // the call, so that the cancel finds a read to end.
    EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout) << "the read waits for a report";
    ASSERT_TRUE(HidCancelInputRead(handle->Get()));
    auto [ok, error] = reader.get();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, ERROR_OPERATION_ABORTED);
    // Far below the read's own 20 s, so the read must have been ended by the cancel and not by its
    // timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

    // The cancel is spent: the next read waits for a report again.
    ASSERT_TRUE(WriteOutput(Request(kHidReportsReadSettings, 1)));
    EXPECT_TRUE(HidReadInput(handle->Get(), input.data(), 65, &read, 2000));
}

TEST_F(DipFixture, ReportsBeyondTheInputBuffersDropTheOldest) {
    Report input(65, 0);
    DWORD read = 0;
    EXPECT_FALSE(HidD_SetNumInputBuffers(handle->Get(), 1));
    EXPECT_FALSE(HidD_SetNumInputBuffers(handle->Get(), HID_MAX_INPUT_BUFFERS + 1));
    ULONG buffers = 0;
    ASSERT_TRUE(HidD_GetNumInputBuffers(handle->Get(), &buffers));
    // Still the default, which also shows that the two refused sizes above, one too small and one
    // too large, changed nothing.
    EXPECT_EQ(buffers, 32u);
    ASSERT_TRUE(HidD_SetNumInputBuffers(handle->Get(), 2));
    ASSERT_TRUE(HidD_GetNumInputBuffers(handle->Get(), &buffers));
    EXPECT_EQ(buffers, 2u);

    for (std::uint8_t block : {1, 2, 1}) ASSERT_TRUE(WriteOutput(Request(kHidReportsReadSettings, block)));
    // Reading has to wait until no input is due any more. An earlier read would make room in the
    // two buffers, and then nothing would have to be dropped.
    ASSERT_TRUE(WaitUntil([&] {
        return !session.Emulator().WithDevice(0, [](EmulatedDevice& d) { return d.NextInputDue().has_value(); });
    })) << "all three sent";
    std::vector<int> blocks;
    while (HidReadInput(handle->Get(), input.data(), 65, &read, 0)) blocks.push_back(input[4]);
    // Blocks 1, 2 and 1 were sent into two buffers, so the first 1 is gone. The loop above reads
    // with timeout 0 and ends as soon as nothing is buffered.
    EXPECT_EQ(blocks, (std::vector<int>{2, 1}));
}

TEST(HidUnplug, EveryCallOnAVanishedDeviceFailsWithNotConnected) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::Dip);
    std::string path = session.Emulator().DevicePath(0);
    // Kept for comparison with the ID the device gets when it is plugged in again.
    DWORD instance = HidGetInterfaces().at(0).DeviceID;
    HidHandle handle(path);
    ASSERT_TRUE(handle.IsOpen());

    auto reader = std::async(std::launch::async, [&] {
        Report buffer(65, 0);
        DWORD got = 0;
        BOOL ok = HidReadInput(handle.Get(), buffer.data(), 65, &got, 20000);
        return std::make_pair(ok, GetLastError());
    });
    EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout) << "the read waits for a report";
    // Must end the read that is already waiting, long before its 20 s are over, and with the
    // disconnect as its error rather than a timeout.
    session.Emulator().Unplug(0);
    auto [readOk, readError] = reader.get();
    EXPECT_FALSE(readOk);
    EXPECT_EQ(readError, ERROR_DEVICE_NOT_CONNECTED);

    Report report = Request(kHidReportsReadSettings, 1);
    DWORD written = 0;
    EXPECT_FALSE(HidWriteOutput(handle.Get(), report.data(), 65, &written));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(HidD_SetFeature(handle.Get(), report.data(), 65));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(HidD_GetFeature(handle.Get(), report.data(), 65));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(ProductOf(handle.Get()), "Velzar DIP") << "what was learned at open stays";
    EXPECT_TRUE(HidGetInterfaces().empty());

    // Plugging the same device in again gives it a new ID and a new path. Whoever held the old
    // handle has to enumerate and open again, as the last check shows.
    session.Emulator().Plug(0);
    std::vector<HidInterface> again = HidGetInterfaces();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].DeviceID, instance);
    EXPECT_NE(again[0].DevicePath, path);
    EXPECT_FALSE(HidD_GetFeature(handle.Get(), report.data(), 65)) << "an old handle stays dead";
}
