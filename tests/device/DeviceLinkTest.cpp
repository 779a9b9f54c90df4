// Detection, removal and their announcements, against the emulator.

#include "tests/device/DeviceLinkFixture.h"

#include "platform/system/Clock.h"

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Checks how the device link takes, keeps, refuses and lets go of controllers, judged by its
// announcements and by which device is current. Devices are added to or pulled from the emulator,
// and the test's thread runs messages until the link has taken the change in. The order of the
// recorded lines counts, so tests clear the recorder before the step they check. `Connect` ticks
// the search itself; a test about the link's own timer has to do without it.
std::vector<std::string> ConnectedController(const std::string& product) {
    return {"main log: Подключено:" + product, "log files panel: 008000 Устройство подключено",
            "firmware panel: 008000 Устройство подключено", "DIP panel: 008000 Устройство подключено"};
}

// Colours are written as blue, green, red: 0000FF is red and 008000 green. The buttons line comes
// for a DIP controller too, although connecting one does not switch them on.
std::vector<std::string> DisconnectedController(const std::string& product) {
    return {"main log: Отключено:" + product, "log files panel: 0000FF Устройство не подключено",
            "firmware panel: 0000FF Устройство не подключено", "DIP panel: 0000FF Устройство не подключено",
            "settings buttons off"};
}

std::vector<std::string> DeviceLinkJoined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A flight controller and a DIP controller announce themselves to all three panels, a bootloader
// to the firmware log and panel alone. Enabling the settings buttons is the flight controller's,
// and comes before its other lines.
TEST_F(DeviceLinkFixture, EachProductStringConnectsAndDisconnectsWithItsAnnouncements) {
    const struct {
        DeviceKind kind;
        std::int32_t mode;
        std::vector<std::string> connected, disconnected;
    } cases[] = {
        {DeviceKind::FlightController, tmFlightController,
         DeviceLinkJoined({"settings buttons on"}, ConnectedController("Velzar flight controller")),
         DisconnectedController("Velzar flight controller")},
        {DeviceKind::Dip, tmDip, ConnectedController("Velzar DIP"), DisconnectedController("Velzar DIP")},
        {DeviceKind::Bootloader, tmBootloader,
         {"firmware log: Connect: Velzar mini bootloader", "firmware panel: 008000 Устройство подключено"},
         {"firmware log: Disconnect: Velzar mini bootloader", "firmware panel: 0000FF Устройство не подключено"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ProductStringOf(c.kind));
        recorder.heard.clear();
        int device = Emulator().AddDevice(c.kind);
        ASSERT_TRUE(Connect(c.mode));
        EXPECT_EQ(TDeviceLink::GetProductName(CurrentDevice()), ProductStringOf(c.kind));
        EXPECT_TRUE(CurrentDevice()->IsClaimed());
        EXPECT_TRUE(CurrentDevice()->ReadThreadRunning());
        EXPECT_EQ(CurrentDevice()->NumInputBuffers(), 128u);
        EXPECT_EQ(CurrentDevice()->NumReadBuffers(), 128u);
        EXPECT_EQ(recorder.heard, c.connected);

        recorder.heard.clear();
        // Kept for comparing addresses only: the object is freed with the removal and must not be
        // read through this pointer afterwards.
        THidDevice* taken = CurrentDevice();
        // Taken while the device is current, so its release has to lower the count by exactly one.
        const int alive = THidDevice::LiveCount();
        Emulator().Unplug(device);
        ASSERT_TRUE(Disconnected());
        EXPECT_EQ(TransferMode(), tmNone);
        // Let go by the program, the device left the list and was freed, its read thread stopped first.
        for (int i = 0; i < link->HID()->Count(); ++i) EXPECT_NE(link->HID()->Devices(i), taken);
        EXPECT_EQ(THidDevice::LiveCount(), alive - 1);
        EXPECT_EQ(recorder.heard, c.disconnected);
    }
}

TEST_F(DeviceLinkFixture, OtherDevicesAreNeitherTakenNorAnnounced) {
    Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    THidDevice* first = CurrentDevice();
    recorder.heard.clear();
    // A second controller of either kind while one is current: ignored.
    int second = Emulator().AddDevice(DeviceKind::Dip);
    // Without this wait the checks could pass simply because the second device had not been
    // noticed yet.
    ASSERT_TRUE(RunMessagesUntil([&] { return link->HID()->Count() == 2; }));
    link->tmrFindDeviceTimer();
    // Offers the second device by hand, past the timer, so the refusal is tested in the
    // enumeration callback as well.
    EXPECT_TRUE(link->HIDEnumerate(link->HID()->Devices(1), 1)) << "enumeration always goes on";
    EXPECT_EQ(CurrentDevice(), first);
    EXPECT_TRUE(recorder.heard.empty());
    Emulator().Unplug(second);
    RunMessagesUntil([&] { return link->HID()->Count() == 1; });
    EXPECT_EQ(CurrentDevice(), first);
    EXPECT_TRUE(recorder.heard.empty());
}

// Both devices carry the same product string, so a removal matched by name would drop the wrong
// one. The link has to go by the device itself.
TEST_F(DeviceLinkFixture, UnpluggingASecondControllerOfTheSameKindLeavesTheCurrentOne) {
    int first = Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    THidDevice* current = CurrentDevice();
    int second = Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(RunMessagesUntil([&] { return link->HID()->Count() == 2; }));
    recorder.heard.clear();
    Emulator().Unplug(second);
    ASSERT_TRUE(RunMessagesUntil([&] { return link->HID()->Count() == 1; }));
    EXPECT_EQ(CurrentDevice(), current);
    EXPECT_EQ(TransferMode(), tmFlightController);
    EXPECT_TRUE(recorder.heard.empty());

    // The counterpart: removing the one in use is announced, which shows that the silence above
    // was not a deaf link.
    Emulator().Unplug(first);
    ASSERT_TRUE(Disconnected());
    EXPECT_EQ(recorder.heard, DisconnectedController("Velzar flight controller"));
}

TEST_F(DeviceLinkFixture, TheSearchFindsTheNextDeviceAfterARemoval) {
    int first = Emulator().AddDevice(DeviceKind::FlightController);
    Emulator().AddDevice(DeviceKind::Dip);
    ASSERT_TRUE(Connect(tmFlightController));
    recorder.heard.clear();
    Emulator().Unplug(first);
    // The link's own search timer may take the DIP controller before this
    // thread looks again: the removal's announcement is waited for, not a
    // moment without a device.
    ASSERT_TRUE(RunMessagesUntil([&] { return !recorder.heard.empty(); }));
    ASSERT_TRUE(Connect(tmDip));
    EXPECT_EQ(TDeviceLink::GetProductName(CurrentDevice()), "Velzar DIP");
    // The comparison covers both sets in order: the removal is announced in full before the next
    // controller is.
    EXPECT_EQ(recorder.heard,
              DeviceLinkJoined(DisconnectedController("Velzar flight controller"), ConnectedController("Velzar DIP")));
}

TEST_F(DeviceLinkFixture, TheBootloaderSwitchGoesThroughRemovalAndDetection) {
    Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    recorder.heard.clear();

    // The link's search timer may find the device back before this thread
    // looks again: that the one before is gone is what is waited for.
    std::jthread worker(SendEnterBootloader);
    ASSERT_TRUE(RunMessagesUntil([&] { return TransferMode() != tmFlightController; }));
    // Joined before the recorder is compared, so no line of the worker's can still be on its way.
    worker.join();
    ASSERT_TRUE(Connect(tmBootloader));
    std::vector<std::string> expected = DisconnectedController("Velzar flight controller");
    expected.push_back("firmware log: Connect: Velzar mini bootloader");
    expected.push_back("firmware panel: 008000 Устройство подключено");
    // The request's own log lines are not part of the removal and detection under test, so they
    // are dropped before the exact comparison.
    std::erase_if(recorder.heard, [](const std::string& line) { return line.starts_with("main log: SET FEATURE"); });
    EXPECT_EQ(recorder.heard, expected);

    recorder.heard.clear();
    SendLeaveBootloader();
    ASSERT_TRUE(RunMessagesUntil([&] { return TransferMode() != tmBootloader; }));
    ASSERT_TRUE(Connect(tmFlightController));
    // Just the two ends are compared: the bootloader's removal opens the sequence and the flight
    // controller's last panel line closes it.
    EXPECT_EQ(recorder.heard.front(), "firmware log: Disconnect: Velzar mini bootloader");
    EXPECT_EQ(recorder.heard.back(), "DIP panel: 008000 Устройство подключено");
}

TEST_F(DeviceLinkFixture, ReleaseAnnouncesTheRemovalOnceAndLeavesNoDevice) {
    Emulator().AddDevice(DeviceKind::Dip);
    ASSERT_TRUE(Connect(tmDip));
    recorder.heard.clear();
    link->Release();
    EXPECT_EQ(CurrentDevice(), nullptr);
    EXPECT_EQ(TransferMode(), tmNone);
    EXPECT_EQ(recorder.heard, DisconnectedController("Velzar DIP"));
    // The controller is still plugged in, so the tick after this could find it again; a released
    // link must not take it. The 5 lines are those of the one removal.
    link->Release();
    link->tmrFindDeviceTimer();
    EXPECT_EQ(recorder.heard.size(), 5u) << "a second release and a later tick do nothing";
}

TEST_F(DeviceLinkFixture, TheSearchTimerOffersTheDevicesEverySecondWhileNoneIsCurrent) {
    // Time stands still until it is advanced, so the search timer cannot fire between listing the
    // device and the check that it is not current.
    platform::testing::VirtualClockScope clock;
    Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(RunMessagesUntil([&] { return link->HID()->Count() == 1; }));
    RunMessages();
    EXPECT_EQ(CurrentDevice(), nullptr) << "listed, not yet offered";
    // One full interval makes the timer due. `Connect` is avoided here because it ticks the search
    // itself and would hide a timer that does not run.
    platform::testing::AdvanceClock(TDeviceLink::kSearchIntervalMs);
    EXPECT_TRUE(RunMessagesUntil([] { return TransferMode() == tmFlightController; }, 2000ms));
    // Lets the link go while the virtual clock is still in place; the fixture would do so only
    // after this scope has ended.
    link->Release();
}

TEST_F(DeviceLinkFixture, UnpluggingAndReplugging200TimesKeepsTheListAndTheDeviceObjectsFlat) {
    int device = Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    // Both baselines include the connected device, so they are one lower after an unplug and the
    // same again after a replug. A single object left over shows in the cycle that left it.
    const int listed = link->HID()->Count();
    const int alive = THidDevice::LiveCount();
    for (int cycle = 0; cycle < 200; ++cycle) {
        SCOPED_TRACE(cycle);
        Emulator().Unplug(device);
        ASSERT_TRUE(Disconnected());
        EXPECT_EQ(link->HID()->Count(), listed - 1) << "the device left the list once the program let it go";
        EXPECT_EQ(THidDevice::LiveCount(), alive - 1);
        Emulator().Plug(device);
        ASSERT_TRUE(Connect(tmFlightController));
        ASSERT_EQ(link->HID()->Count(), listed);
        ASSERT_EQ(THidDevice::LiveCount(), alive);
    }
}

// A device whose reports cannot carry its kind's longest request or answer
// whole would have its requests cut and its answers read past their end:
// it is refused, said once, and a sound one on the bus is taken instead.
TEST_F(DeviceLinkFixture, ADeviceWhoseReportsAreTooShortIsRefusedOnceAndASoundOneTaken) {
    // Each limit is tried one byte short and exact. Flight controller and bootloader are judged by
    // their feature reports, 45 and 41 bytes, and pass with 8-byte output and input. A DIP
    // controller is judged by output, 41, and input, 40, and passes with 8-byte features.
    const struct {
        const char* name;
        DeviceKind kind;
        std::int32_t mode;
        std::uint16_t feature, output, input;
        // Empty: taken.
        std::string refusal;
    } cases[] = {
        {"flight controller, 44-byte features", DeviceKind::FlightController, tmFlightController, 44, 65, 65,
         "main log: Устройство «Velzar flight controller» не используется: его отчеты короче, чем нужно для обмена (44 байт из 45)."},
        {"flight controller, 45-byte features", DeviceKind::FlightController, tmFlightController, 45, 8, 8, ""},
        {"bootloader, 40-byte features", DeviceKind::Bootloader, tmBootloader, 40, 65, 65,
         "firmware log: Устройство «Velzar mini bootloader» не используется: его отчеты короче, чем нужно для обмена (40 байт из 41)."},
        {"bootloader, 41-byte features", DeviceKind::Bootloader, tmBootloader, 41, 8, 8, ""},
        {"DIP, 40-byte output", DeviceKind::Dip, tmDip, 8, 40, 65,
         "main log: Устройство «Velzar DIP» не используется: его отчеты короче, чем нужно для обмена (40 байт из 41)."},
        {"DIP, 39-byte input", DeviceKind::Dip, tmDip, 8, 65, 39,
         "main log: Устройство «Velzar DIP» не используется: его отчеты короче, чем нужно для обмена (39 байт из 40)."},
        {"DIP, 41-byte output and 40-byte input", DeviceKind::Dip, tmDip, 8, 41, 40, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.heard.clear();
        // Added unplugged, so the report lengths are in place before the link can see the device.
        const int device = Emulator().AddDevice(c.kind, false);
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.featureLength = c.feature;
            d.outputLength = c.output;
            d.inputLength = c.input;
        });
        Emulator().Plug(device);
        if (c.refusal.empty()) {
            ASSERT_TRUE(Connect(c.mode));
        } else {
            // The ticks below mean nothing until the HID layer watches the bus; `Connect` has this
            // condition built in, but a refused device cannot be waited for with it.
            ASSERT_TRUE(RunMessagesUntil([&] { return Emulator().Watched(); }));
            // Several ticks offer the refused device again and again, which is what would repeat
            // the message if it were not remembered.
            for (int tick = 0; tick < 3; ++tick) {
                link->tmrFindDeviceTimer();
                RunMessages();
            }
            EXPECT_EQ(CurrentDevice(), nullptr);
            EXPECT_EQ(std::count(recorder.heard.begin(), recorder.heard.end(), c.refusal), 1);
            // The refused device stays plugged in beside it, so the search has to pass over that
            // one to reach the sound one.
            const int sound = Emulator().AddDevice(c.kind);
            EXPECT_TRUE(Connect(c.mode));
            Emulator().Unplug(sound);
            ASSERT_TRUE(Disconnected());
        }
        Emulator().Unplug(device);
        // A device that was taken has to be let go before the next case; after a refusal none is
        // current and this returns at once.
        RunMessagesUntil([] { return CurrentDevice() == nullptr; });
        RunMessages();
    }
}
