#pragma once
// The clock of the device layer's waits: the platform's tick count, and
// pauses that really sleep. A test may step it instead: the platform's
// virtual clock, which the pauses themselves move on, so time-outs and
// answer delays on the same clock pass without real waiting.

#include <cstdint>
#include <functional>

// The tick count the device layer's time-outs are measured on.
std::uint64_t DeviceNow();
// Sleeps `ms` on a real clock; moves the stepped clock on by as much, once
// every input report sent before has been handed to the GUI thread, lets
// the follower send what is due at the new time and, on a worker, yields.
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

// An in-process device's side of the stepped clock: called on the pausing
// thread each time the clock has moved on, so what is due then goes out
// before the pause returns. One at a time; an empty function removes it.
void SetSteppedClockFollower(std::function<void()> follower);

// The handshake that keeps a stepped clock from passing an answer on its
// way: the device counts each input report it is about to send while the
// clock is stepped, the read thread each one it has handed to the GUI
// thread (the device too, for one that went nowhere), and a pause waits
// until the two agree.
void InputReportOnItsWay();
void InputReportHandedOver();

}  // namespace device_testing
