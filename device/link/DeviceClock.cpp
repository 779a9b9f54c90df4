#include "device/link/DeviceClock.h"

#include "platform/system/Clock.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<bool> stepped{false};

}  // namespace

std::uint64_t DeviceNow() { return platform::GetTickCount64(); }

void DevicePause(std::uint32_t ms) {
    if (!stepped) {
        platform::Sleep(ms);
        return;
    }
    platform::testing::AdvanceClock(ms);
    // The emulator's and the GUI thread's turn to see the new time.
    std::this_thread::yield();
}

bool DeviceClockStepped() { return stepped; }

namespace device_testing {

SteppedDeviceClock::SteppedDeviceClock() {
    platform::testing::UseVirtualClock(true);
    stepped = true;
}

SteppedDeviceClock::~SteppedDeviceClock() {
    stepped = false;
    platform::testing::UseVirtualClock(false);
}

}  // namespace device_testing
