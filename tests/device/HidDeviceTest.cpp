// THidDevice and its read thread against the in-process emulator. The test's
// main thread is the GUI thread; it runs the read thread's handovers while
// it pumps CheckSynchronize.

#include "device/hid/HidDevice.h"
#include "device/hid/HidDeviceReadThread.h"
#include "platform/system/Clock.h"
#include "platform/system/LastError.h"
#include "tests/tools/HidTestCalls.h"
#include "tools/emulator/EmulatorSession.h"
#include "ui/core/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The caller alone owns the device, so a test can free it at a moment of its choosing. An
// EControllerError from the constructor passes through to the test.
std::unique_ptr<THidDevice> MakeDevice(const std::string& path, THidDeviceHandlers handlers = {}) {
    return std::make_unique<THidDevice>(std::make_unique<THidPnPInfo>(path, 1), nullptr, std::move(handlers));
}

// Runs the GUI thread's handovers until the condition holds or the time is up.
template <class Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds within = 3000ms) {
    // Measures real time, even in a test that puts the program on a virtual clock. The condition
    // is looked at before the time, so one that already holds succeeds without any handover being
    // run.
    auto until = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        CheckSynchronize(10);
    }
    return true;
}

struct Received {
    std::thread::id thread;
    // Starts at a value unlike the report ID 0 the tests expect, so a field left unset would be
    // noticed.
    std::uint8_t reportId = 0xEE;
    std::vector<std::uint8_t> data;
};

}  // namespace

TEST(THidDevice, ReadsAttributesAtCreationAndAnswersQueries) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    // A 4-byte size and three 2-byte numbers make 10 bytes, which alignment rounds up to 12.
    EXPECT_EQ(device->Attributes().Size, 12u);
    EXPECT_EQ(device->Attributes().VendorID, 0x7A11);
    EXPECT_TRUE(device->OpenedReadWrite());
    EXPECT_TRUE(device->IsPresent());
    EXPECT_FALSE(device->IsClaimed());
    EXPECT_EQ(device->GetProductString(), u"") << "neither claimed nor being enumerated: not opened";
    // Stands in for an enumeration: being listed is enough to let queries open the device, without
    // a claim.
    device->SetListed(true);
    EXPECT_EQ(device->GetProductString(), u"Velzar flight controller");
    platform::HIDP_CAPS caps;
    ASSERT_TRUE(device->GetCaps(caps));
    // The report ID and 64 data bytes, the same 65 that the report calls in these tests pass.
    EXPECT_EQ(caps.FeatureReportByteLength, 65);
}

// No device is added, so no path can lead anywhere. The constructor throws rather than leaving an
// object without a device behind it.
TEST(THidDevice, AnInterfaceThatCannotBeOpenedIsRefused) {
    EmulatorSession session;
    try {
        MakeDevice("emulator:404");
        ADD_FAILURE() << "made a device of nothing";
    } catch (const EControllerError& error) {
        EXPECT_EQ(error.Message(), "device cannot be opened");
    }
}

TEST(THidDevice, QueryOnlyAccessAnswersQueriesButNeverStartsAReadThread) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::Dip);
    // Has to be set before the device is made, because the constructor settles which access it
    // gets.
    session.Emulator().WithDevice(0, [](EmulatedDevice& d) { d.refuseReadWrite = true; });
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    EXPECT_FALSE(device->OpenedReadWrite());
    device->SetListed(true);
    EXPECT_EQ(device->GetProductString(), u"Velzar DIP");
    platform::HIDP_CAPS caps;
    EXPECT_TRUE(device->GetCaps(caps));
    // A claim and a data handler start the read thread on a device opened for reading and writing.
    // Here the same two calls must have no effect on it, while the queries above still work.
    device->SetClaimed(true);
    device->SetDataHandler([](THidDevice*, std::uint8_t, const std::uint8_t*, std::uint32_t) {});
    EXPECT_FALSE(device->ReadThreadRunning());
}

// NumInputBuffers asks the open handle, so it tells whether there is one: 128 after the feature
// report, 0 once the query has closed the handle, and 128 again after the next report opens it.
TEST(THidDevice, AQueryClosesTheSynchronousHandleAFeatureReportLeftOpen) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    const struct {
        const char* query;
        std::function<void(THidDevice&)> ask;
    } queries[] = {
        {"product string", [](THidDevice& d) { d.GetProductString(); }},
        {"capabilities", [](THidDevice& d) { platform::HIDP_CAPS caps; d.GetCaps(caps); }},
    };
    for (const auto& q : queries) {
        // A new device for each query, so no handle or cached answer is left from the one before.
        auto device = MakeDevice(session.Emulator().DevicePath(0));
        device->SetClaimed(true);
        device->SetNumInputBuffers(128);
        // The first byte carries the report ID, 0 here, and the 64 after it receive the answer.
        std::vector<std::uint8_t> answer(65, 0);
        ASSERT_TRUE(device->GetFeature(answer.data(), 65));
        EXPECT_EQ(device->NumInputBuffers(), 128u) << "a feature report leaves the handle open";
        q.ask(*device);
        EXPECT_EQ(device->NumInputBuffers(), 0u) << q.query << ": a closed handle forgets its buffers";
        // Opened again, the handle gets the number the program asked for.
        ASSERT_TRUE(device->GetFeature(answer.data(), 65));
        EXPECT_EQ(device->NumInputBuffers(), 128u) << q.query;
    }
}

// A value out of range is ignored, not clamped, so the cases depend on their order. 9 and 10001
// leave the initial 100, 10 and 10000 are taken, and then 0 and -5 leave the 10000 set just before
// them.
TEST(THidDevice, ThreadSleepTimeIsTakenFrom10To10000) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    const struct {
        int given, kept;
    } cases[] = {{9, 100}, {10001, 100}, {10, 10}, {10000, 10000}, {0, 10000}, {-5, 10000}};
    for (const auto& c : cases) {
        device->SetThreadSleepTime(c.given);
        EXPECT_EQ(device->ThreadSleepTime(), c.kept) << c.given;
    }
}

// A device can be gone in two stages: the emulator has pulled it but the object does not know yet,
// and then Unplug has told the object. Feature reports must fail with the same error in both.
TEST(THidDevice, FeatureReportsGoThroughAndFailCleanlyOnceTheDeviceHasGone) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    device->SetClaimed(true);
    device->SetNumInputBuffers(128);
    EXPECT_EQ(device->NumInputBuffers(), 128u);

    auto request = Request(1, 2);
    ASSERT_TRUE(device->SetFeature(request.data(), 65));
    std::vector<std::uint8_t> answer(65, 0);
    ASSERT_TRUE(device->GetFeature(answer.data(), 65));
    // The answer repeats the two request bytes at 3 and 4. The report ID is in front here, so
    // these are one place further on than in the data a read handler gets.
    EXPECT_EQ(answer[3], 1);
    EXPECT_EQ(answer[4], 2);

    session.Emulator().Unplug(0);
    EXPECT_FALSE(device->SetFeature(request.data(), 65));
    // The last error is read straight after the failed call, before another platform call can
    // replace it.
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_DEVICE_NOT_CONNECTED);
    int unplugCalls = 0;
    device->SetUnplugHandler([&](THidDevice*) { ++unplugCalls; });
    // The second call finds the device already marked as gone, so the handler runs once.
    device->Unplug();
    device->Unplug();
    EXPECT_EQ(unplugCalls, 1);
    EXPECT_FALSE(device->IsPresent());
    EXPECT_FALSE(device->GetFeature(answer.data(), 65));
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_DEVICE_NOT_CONNECTED);
}

// The report is read on the device's own thread, but the handler must run on the thread that
// pumps. Both the thread and the bytes are recorded in the handler and checked afterwards.
TEST(THidDeviceReadThread, HandsEachInputReportToTheHandlerOnTheGuiThread) {
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::Dip);
    // Fills settings block 1 with a recognisable byte; the request below asks for that block, and
    // the 0x77 at data[4] shows its content came back.
    session.Emulator().WithDevice(0, [](EmulatedDevice& d) { d.settingsBlocks[1].assign(30, 0x77); });
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    device->SetClaimed(true);
    std::vector<Received> received;
    device->SetDataHandler([&](THidDevice* dev, std::uint8_t id, const std::uint8_t* data, std::uint32_t size) {
        EXPECT_EQ(dev, device.get());
        // Copies the bytes, so the checks do not depend on the read buffer after the handler has
        // returned.
        received.push_back({std::this_thread::get_id(), id, std::vector<std::uint8_t>(data, data + size)});
    });
    ASSERT_TRUE(device->ReadThreadRunning());
    device->SetNumReadBuffers(128);

    auto request = Request(1, 1);
    platform::DWORD written = 0;
    ASSERT_TRUE(device->WriteOutput(request.data(), 65, written));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
    EXPECT_EQ(received[0].reportId, 0);
    ASSERT_EQ(received[0].data.size(), 64u) << "a 65-byte report is its ID and 64 bytes";
    EXPECT_EQ(received[0].data[2], 1) << "the command";
    EXPECT_EQ(received[0].data[4], 0x77);

    // Removing the handler ends the thread and waits for it. That must happen before received goes
    // out of scope, since it is destroyed before the device.
    device->SetDataHandler(nullptr);
    EXPECT_FALSE(device->ReadThreadRunning());
}

constexpr int kHidDeviceLongestReadMs = 10000;

// Each way of stopping is tried while the read thread is blocked on a handover to the very thread
// that asks it to stop. The stop has to run that handover itself, since nothing else pumps here.
TEST(THidDeviceReadThread, StopsCleanlyWhileItWaitsForTheGuiThread) {
    const struct {
        const char* name;
        bool unplugFirst;
        bool destroy;
    } cases[] = {
        {"handler removed", false, false},
        {"unplugged, then the handler removed", true, false},
        {"device freed", false, true},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the device is at index 0 and plugged in.
        EmulatorSession session;
        session.Emulator().AddDevice(DeviceKind::Dip);
        auto device = MakeDevice(session.Emulator().DevicePath(0));
        device->SetClaimed(true);
        // A stop that waited out the read would take the read's whole 10 s.
        device->SetThreadSleepTime(kHidDeviceLongestReadMs);
        device->SetNumReadBuffers(128);
        int delivered = 0;
        device->SetDataHandler([&](THidDevice*, std::uint8_t, const std::uint8_t*, std::uint32_t) { ++delivered; });
        auto request = Request(1, 1);
        platform::DWORD written = 0;
        // Reports arrive while nobody runs the handovers: the thread waits in Synchronize.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(device->WriteOutput(request.data(), 65, written));
        // Without this wait the stop could come before the thread is blocked, and the case would
        // pass without trying what it is for.
        ASSERT_TRUE(WaitUntil(SynchronizePending)) << c.name;

        auto started = std::chrono::steady_clock::now();
        if (c.unplugFirst) {
            session.Emulator().Unplug(0);
            device->Unplug();
        }
        if (c.destroy)
            device.reset();
        else
            device->SetDataHandler(nullptr);
        // The bound is half the 10 s read: well above the delays of a busy machine, well below a
        // stop that waits for the read to end.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(kHidDeviceLongestReadMs / 2)) << c.name;
        EXPECT_GE(delivered, 1) << c.name << ": the waiting handover ran during the stop";
        // The freed case has no device left to ask; there the return from reset is the sign that
        // the thread has ended.
        if (device) {
            EXPECT_FALSE(device->ReadThreadRunning()) << c.name;
        }
    }
}

// After a failed read the thread must sleep before it tries again, or a device that has gone would
// keep a core busy and flood the handler with errors.
TEST(THidDeviceReadThread, AVanishedDeviceIsReportedToTheErrorHandlerWithoutSpinning) {
    // Created first, so the read thread's sleeps run on the virtual clock from the start. That
    // clock moves only when the test advances it.
    platform::testing::VirtualClockScope clock;
    constexpr int kSleepMs = 50;
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::Dip);
    auto device = MakeDevice(session.Emulator().DevicePath(0));
    device->SetClaimed(true);
    device->SetThreadSleepTime(kSleepMs);
    std::vector<std::uint32_t> errors;
    // Set before the data handler, which starts the thread, so the first error already finds its
    // handler.
    device->SetDataErrorHandler([&](THidDevice*, std::uint32_t error) { errors.push_back(error); });
    device->SetDataHandler([](THidDevice*, std::uint8_t, const std::uint8_t*, std::uint32_t) {});
    session.Emulator().Unplug(0);
    ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
    // Gone during a read, or gone before the read handle opened.
    EXPECT_TRUE(errors[0] == platform::ERROR_DEVICE_NOT_CONNECTED || errors[0] == platform::ERROR_FILE_NOT_FOUND) << errors[0];
    // The next try comes a sleep period later on the clock, however long the thread runs meanwhile.
    auto tried = [&] { return errors.size() > 1; };
    // 100 ms of real time is twice the sleep period, yet the virtual clock has not moved, so no
    // second try is due.
    EXPECT_FALSE(PumpUntil(tried, 100ms)) << "a spin";
    platform::testing::AdvanceClock(kSleepMs);
    ASSERT_TRUE(PumpUntil(tried));
    // One advance of 50 ms allows one more try. A third would need the clock to move again.
    EXPECT_EQ(errors.size(), 2u);
    device->SetDataHandler(nullptr);
}
