#pragma once
// The clock of the device layer's waits: the platform's tick count, and
// pauses that really sleep. A test may step it instead: the platform's
// virtual clock, which the pauses themselves move on, so time-outs and
// answer delays on the same clock pass without real waiting.

#include <cstdint>

// The tick count the device layer's time-outs are measured on.
std::uint64_t DeviceNow();
// Sleeps `ms` on a real clock; moves the stepped clock on by as much.
void DevicePause(std::uint32_t ms);
// True while a test steps the device clock.
bool DeviceClockStepped();

namespace device_testing {

// While it lives the platform clock is virtual and every DevicePause moves it
// on in place of sleeping; a real clock again after it, also when a failed
// check leaves the test early. One at a time.
class [[nodiscard]] SteppedDeviceClock {
public:
    SteppedDeviceClock();
    ~SteppedDeviceClock();
    SteppedDeviceClock(const SteppedDeviceClock&) = delete;
    SteppedDeviceClock& operator=(const SteppedDeviceClock&) = delete;
};

}  // namespace device_testing
