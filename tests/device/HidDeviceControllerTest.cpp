// THidDeviceController against the in-process emulator, with the test's main
// thread as the GUI thread running its messages and handovers.

#include "device/hid/HidDeviceController.h"
#include "tests/device/MessagePump.h"
#include "tests/tools/HidTestCalls.h"
#include "tools/emulator/EmulatorSession.h"
#include "ui/core/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Narrows each UTF-16 unit to a char, which is enough for the plain ASCII names the emulated
// devices carry. The device must be claimed or listed, or have its name cached, for the text to be
// non-empty.
std::string Product(THidDevice* device) {
    std::u16string text = device->GetProductString();
    return std::string(text.begin(), text.end());
}

// The controller with events that write what happened into one log.
struct ControllerFixture : ::testing::Test {
    // The controller is made before a test adds any device, so each device reaches it as a change
    // it has to notice.
    ControllerFixture() {
        controller = std::make_unique<THidDeviceController>(nullptr);
        controller->SetOnDeviceUnplug([this](THidDevice* d) { log.push_back("unplug " + d->PnPInfo().DevicePath); });
        controller->OnArrival = [this](THidDevice* d) { log.push_back("arrival " + d->PnPInfo().DevicePath); };
        controller->OnRemoval = [this](THidDevice* d) { log.push_back("removal " + d->PnPInfo().DevicePath); };
    }
    // Returns the emulator's index of the device, which Path, Plug and Unplug take. It is not the
    // index in the controller's list: that one shifts as devices come and go.
    int Add(DeviceKind kind) { return session.Emulator().AddDevice(kind); }
    std::string Path(int device) { return session.Emulator().DevicePath(device); }
    // Waits for the list to hold `count` devices, and for the controller to
    // watch, so it hears of what the test plugs and unplugs next.
    bool ListHolds(int count) {
        return RunMessagesUntil([&] { return session.Emulator().Watched() && controller->Count() == count; });
    }
    // The order of these members matters. They are destroyed from the last to the first, so the
    // controller closes while the log its handlers write to and the emulator behind its devices
    // still exist. Closing can run the unplug handlers once more.
    EmulatorSession session;
    std::vector<std::string> log;
    std::unique_ptr<THidDeviceController> controller;
};

}  // namespace

// The controller builds its list while handling a message posted to itself, so devices plugged in
// earlier stay unseen until messages run. Asking for an enumeration does not hurry this: it walks
// the list as it stands.
TEST_F(ControllerFixture, TheFirstListIsBuiltOnceTheMessageLoopRuns) {
    Add(DeviceKind::FlightController);
    Add(DeviceKind::Dip);
    EXPECT_EQ(controller->Count(), 0);
    EXPECT_EQ(controller->EnumerateDevices(), 0) << "nothing before the posted change is handled";
    ASSERT_TRUE(ListHolds(2));
    EXPECT_EQ(log, (std::vector<std::string>{"arrival " + Path(0), "arrival " + Path(1)}));
    EXPECT_EQ(controller->Devices(0)->PnPInfo().DevicePath, Path(0));
    // The controller passes on the DeviceID that the platform's own interface list gives, in the
    // same order.
    EXPECT_EQ(controller->Devices(0)->PnPInfo().DeviceID, platform::HidGetInterfaces().at(0).DeviceID);
}

TEST_F(ControllerFixture, EnumerationOffersEveryPluggedDeviceClaimedOrNot) {
    Add(DeviceKind::FlightController);
    Add(DeviceKind::Dip);
    Add(DeviceKind::Bootloader);
    ASSERT_TRUE(ListHolds(3));

    std::vector<std::string> offered;
    // Reading the product string inside the handler works because a device counts as listed while
    // it is being offered. The string is then kept, which is why it can still be read after the
    // enumeration.
    controller->SetOnEnumerate([&](THidDevice* device, int index) {
        offered.push_back(std::to_string(index) + " " + Product(device));
        return true;
    });
    EXPECT_EQ(controller->EnumerateDevices(), 3);
    EXPECT_EQ(offered, (std::vector<std::string>{"0 Velzar flight controller", "1 Velzar DIP", "2 Velzar mini bootloader"}));
    EXPECT_EQ(Product(controller->Devices(0)), "Velzar flight controller") << "cached while not listed";

    // Claiming does not take a device out of the walk: the count stays at 3 with the DIP
    // controller claimed.
    THidDevice* claimed = nullptr;
    ASSERT_TRUE(controller->ClaimByIndex(claimed, 1));
    offered.clear();
    EXPECT_EQ(controller->EnumerateDevices(), 3);
    EXPECT_EQ(offered.size(), 3u);

    // The result counts the devices offered, including the one the handler said no to: index 0
    // gets a yes, index 1 a no, so 2.
    controller->SetOnEnumerate([&](THidDevice*, int index) { return index < 1; });
    EXPECT_EQ(controller->EnumerateDevices(), 2) << "stops after the event says no";
    controller->SetOnEnumerate(nullptr);
    EXPECT_EQ(controller->EnumerateDevices(), 1) << "without a handler the walk stops at the first";
}

// A device is marked as listed only for the length of the handler's call. The mark has to be
// cleared on an exception too, or the device would go on answering queries as if it were still
// being enumerated.
TEST_F(ControllerFixture, AnEnumerationHandlerThatFailsLeavesTheDeviceUnlisted) {
    Add(DeviceKind::FlightController);
    ASSERT_TRUE(ListHolds(1));
    THidDevice* device = controller->Devices(0);
    bool listedDuringTheCall = false;
    // The return type is spelled out because the body only throws; without it the lambda would
    // return void and not fit a handler that answers with a bool.
    controller->SetOnEnumerate([&](THidDevice* offered, int) -> bool {
        listedDuringTheCall = offered->IsListed();
        throw std::runtime_error("handler");
    });
    EXPECT_THROW(controller->EnumerateDevices(), std::runtime_error);
    EXPECT_TRUE(listedDuringTheCall);
    EXPECT_FALSE(device->IsListed());
}

TEST_F(ControllerFixture, ClaimingTakesADeviceOnceAndOnlyInsideTheList) {
    Add(DeviceKind::FlightController);
    ASSERT_TRUE(ListHolds(1));
    // A value other than null, there only to be overwritten: a refused claim has to hand back
    // null. It is never dereferenced.
    THidDevice* device = reinterpret_cast<THidDevice*>(1);
    // One below and one past the only valid index, 0.
    for (int index : {-1, 1}) {
        EXPECT_FALSE(controller->ClaimByIndex(device, index)) << index;
        EXPECT_EQ(device, nullptr) << index;
    }
    ASSERT_TRUE(controller->ClaimByIndex(device, 0));
    EXPECT_TRUE(device->IsClaimed());
    THidDevice* again = nullptr;
    EXPECT_FALSE(controller->ClaimByIndex(again, 0));
    EXPECT_EQ(again, nullptr);
}

// Follows two devices through the list. The claimed one keeps its place after the unplug, because
// the program still holds a pointer to it, while the unclaimed one is dropped. Plugging the first
// in again adds a second object beside the old one, so the count goes 1, 2, 2, 1, 2.
TEST_F(ControllerFixture, PlugAndUnplugFollowInOrderAndAClaimedDeviceStaysListed) {
    int flight = Add(DeviceKind::FlightController);
    ASSERT_TRUE(ListHolds(1));
    // Kept before the unplug, so the expected log uses the path the device had on its first
    // arrival.
    std::string first = Path(flight);
    int dip = Add(DeviceKind::Dip);
    ASSERT_TRUE(ListHolds(2));
    std::string dipPath = Path(dip);
    THidDevice* claimed = nullptr;
    ASSERT_TRUE(controller->ClaimByIndex(claimed, 0));

    session.Emulator().Unplug(flight);
    // Waits on the device itself, since the count does not change when a claimed device goes.
    ASSERT_TRUE(RunMessagesUntil([&] { return !claimed->IsPresent(); }));
    EXPECT_EQ(controller->Count(), 2) << "claimed and unplugged: still listed";
    session.Emulator().Unplug(dip);
    ASSERT_TRUE(RunMessagesUntil([&] { return controller->Count() == 1; }));
    THidDevice* again = nullptr;
    // The one entry left is the unplugged device, and it is still claimed, so it cannot be claimed
    // again.
    EXPECT_FALSE(controller->ClaimByIndex(again, 0));

    session.Emulator().Plug(flight);
    ASSERT_TRUE(ListHolds(2));
    // The old object still holds index 0, so the new one is found at index 1.
    THidDevice* replugged = controller->Devices(1);
    EXPECT_NE(replugged, claimed) << "plugged in again: a new device object";
    EXPECT_TRUE(replugged->IsPresent());

    std::vector<std::string> expected = {"arrival " + first, "arrival " + dipPath, "unplug " + first, "removal " + first,
                                         "unplug " + dipPath, "removal " + dipPath};
    // Guards the iterator arithmetic and the look at the last entry below. Seven entries are
    // needed: the six expected ones and the second arrival.
    ASSERT_GE(log.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6), expected);
    EXPECT_EQ(log.back(), "arrival " + Path(flight));
    // The unplug handler ran once for the claimed device, whatever the rebuilds since.
    EXPECT_EQ(std::count(log.begin(), log.end(), "unplug " + first), 1);
}

TEST_F(ControllerFixture, InputReportsOfTheClaimedDeviceReachTheProgramOnTheGuiThread) {
    Add(DeviceKind::Dip);
    ASSERT_TRUE(ListHolds(1));
    THidDevice* device = nullptr;
    ASSERT_TRUE(controller->ClaimByIndex(device, 0));
    device->SetNumInputBuffers(128);
    device->SetNumReadBuffers(128);
    std::vector<std::pair<std::thread::id, int>> received;
    // The report ID comes as its own argument, so data starts after it and data[2] is the command
    // byte of the answer. A report too short to have one is noted as -1, which no byte can equal.
    device->SetDataHandler([&](THidDevice*, std::uint8_t, const std::uint8_t* data, std::uint32_t size) {
        received.emplace_back(std::this_thread::get_id(), size > 2 ? data[2] : -1);
    });
    Report request = Request(0x07, 0x01);
    platform::DWORD written = 0;
    // 65 bytes are the report ID and 64 bytes of data. The answer arrives on the read thread and
    // waits there until the message loop below runs the handover.
    ASSERT_TRUE(device->WriteOutput(request.data(), 65, written));
    ASSERT_TRUE(RunMessagesUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].first, std::this_thread::get_id());
    EXPECT_EQ(received[0].second, 0x07);
}

// Claims the DIP controller, sets the program's removal handler (which drops
// the data handler and so waits for the thread) and leaves the read thread
// waiting to hand reports over to the GUI thread; null when it never gets there.
THidDevice* ClaimReadingDevice(THidDeviceController& controller, bool& threadStopped) {
    THidDevice* device = nullptr;
    if (!controller.ClaimByIndex(device, 0)) return nullptr;
    device->SetNumReadBuffers(128);
    controller.SetOnDeviceUnplug([&threadStopped](THidDevice* d) {
        // Runs on the GUI thread and returns only after the read thread has ended, so the next
        // line can check the outcome at once.
        d->SetDataHandler(nullptr);
        threadStopped = !d->ReadThreadRunning();
    });
    device->SetDataHandler([](THidDevice*, std::uint8_t, const std::uint8_t*, std::uint32_t) {});
    Report request = Request(0x01, 0x01);
    platform::DWORD written = 0;
    // Nothing runs the handovers at this point, so the first report to arrive is enough to leave
    // the thread blocked.
    for (int i = 0; i < 3; ++i) device->WriteOutput(request.data(), 65, written);
    return WaitUntil(SynchronizePending) ? device : nullptr;
}

// The longest sleep time a device accepts, chosen so that a stop that sits out the read cannot
// pass for a quick one.
constexpr int kLongestReadMs = 10000;
// Half the read's own time-out: far from any delay a loaded machine adds.
constexpr auto kWellBeforeTheRead = std::chrono::milliseconds(kLongestReadMs / 2);

// The unplug handler stops the read thread from the GUI thread, at a moment when the read thread
// is itself waiting for the GUI thread. The stop works only if it lets the pending handover
// through; otherwise each would wait for the other.
TEST_F(ControllerFixture, TheReadThreadStopsCleanlyOnUnplug) {
    int dip = Add(DeviceKind::Dip);
    ASSERT_TRUE(ListHolds(1));
    // A stop that waited out the read would take the read's whole 10 s.
    controller->SetDevThreadSleepTime(kLongestReadMs);
    bool threadStopped = false;
    THidDevice* device = ClaimReadingDevice(*controller, threadStopped);
    ASSERT_TRUE(device && device->ReadThreadRunning());
    auto started = std::chrono::steady_clock::now();
    session.Emulator().Unplug(dip);
    // The emulator's unplug only changes the bus. The controller hears of it, and calls the
    // handler, while messages run here.
    ASSERT_TRUE(RunMessagesUntil([&] { return threadStopped; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, kWellBeforeTheRead);
    EXPECT_EQ(controller->Count(), 1) << "claimed: still listed";
}

TEST_F(ControllerFixture, TheReadThreadStopsCleanlyWhenTheControllerCloses) {
    Add(DeviceKind::Dip);
    ASSERT_TRUE(ListHolds(1));
    // A stop that waited out the read would take the read's whole 10 s.
    controller->SetDevThreadSleepTime(kLongestReadMs);
    bool threadStopped = false;
    THidDevice* device = ClaimReadingDevice(*controller, threadStopped);
    ASSERT_TRUE(device && device->ReadThreadRunning());
    // The device carries its own copy of the unplug handler, so it runs once more at close.
    auto started = std::chrono::steady_clock::now();
    controller.reset();
    // The device was never unplugged, so only the handler's run during the close can have set
    // this.
    EXPECT_TRUE(threadStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kWellBeforeTheRead);
}

// A new setting on the controller goes to the devices that still have the controller's previous
// one. A device given a setting of its own keeps it, both for handlers and for the sleep time.
TEST_F(ControllerFixture, ChangedEventsReachTheDevicesThatStillCarryTheOldOnes) {
    Add(DeviceKind::FlightController);
    Add(DeviceKind::Dip);
    ASSERT_TRUE(ListHolds(2));
    controller->Devices(1)->SetUnplugHandler([this](THidDevice*) { log.push_back("own"); });
    controller->SetOnDeviceUnplug([this](THidDevice*) { log.push_back("new"); });
    // Drops the two arrivals, so only the handlers called below are in the log.
    log.clear();
    controller->Devices(0)->Unplug();
    controller->Devices(1)->Unplug();
    EXPECT_EQ(log, (std::vector<std::string>{"new", "own"}));

    // The roles are swapped: device 0 has its own value of 500 and keeps it, while device 1 takes
    // the controller's 250.
    controller->Devices(0)->SetThreadSleepTime(500);
    controller->SetDevThreadSleepTime(250);
    EXPECT_EQ(controller->Devices(0)->ThreadSleepTime(), 500);
    EXPECT_EQ(controller->Devices(1)->ThreadSleepTime(), 250);
    EXPECT_EQ(controller->DevThreadSleepTime(), 250);
}

// The event follows from comparing the rebuilt list with the old one, except for the first list,
// which is announced even though it is empty here. That gives 1 after the start, 2 after the
// plug-in and still 2 after a notice with no change behind it.
TEST_F(ControllerFixture, TheChangeEventFiresForTheFirstListAndForEachChange) {
    int changes = 0;
    controller->SetOnDeviceChange([&](TObject* sender) {
        EXPECT_EQ(sender, controller.get());
        ++changes;
    });
    EXPECT_EQ(changes, 0) << "the setter's rebuild found nothing";
    ASSERT_TRUE(RunMessagesUntil([&] { return changes == 1; })) << "the first list always tells";
    Add(DeviceKind::FlightController);
    ASSERT_TRUE(RunMessagesUntil([&] { return changes == 2; }));
    // Posts the system's notice by hand, without touching the emulator, so the rebuild finds the
    // same devices again.
    platform::PostMessage(controller->WindowHandle(), platform::WM_DEVICECHANGE, platform::DBT_DEVNODES_CHANGED, 0);
    RunMessages();  // the rebuild runs while the posted message is handled
    EXPECT_EQ(changes, 2) << "a rebuild that changes nothing is quiet";
}
