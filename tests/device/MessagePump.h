#pragma once
// The test's thread as the GUI thread: it runs the queued messages and the
// workers' handovers while it waits.

#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "platform/window/MessageQueue.h"
#include "ui/core/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

inline void RunMessages() {
    platform::MSG message;
    while (platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE)) platform::DispatchMessage(&message);
    CheckSynchronize(5);
}

// On a stepped clock that no device worker moves, time passes while the GUI
// thread waits: timers fire and the emulator's switches go on.
constexpr std::uint32_t kIdleStepMs = 5;

// Generous by default: plug and unplug notices arrive late on a loaded machine,
// and a condition met early returns at once. On a stepped clock the device's
// own time bounds the wait too: a machine too busy to give a worker its turns
// hands out its steps slowly and stretches real time, not the device's. So
// while the device's time moves and stays within the bound, the real bound
// moves with it; a clock that stops, or that runs past the bound, still ends
// the wait.
template <class Condition>
bool RunMessagesUntil(Condition condition, std::chrono::milliseconds within = std::chrono::milliseconds(120000)) {
    auto until = std::chrono::steady_clock::now() + within;
    const std::uint64_t deviceUntil = DeviceNow() + static_cast<std::uint64_t>(within.count());
    std::uint64_t deviceSeen = DeviceNow();
    for (;;) {
        RunMessages();
        if (condition()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (DeviceClockStepped()) {
            const std::uint64_t device = DeviceNow();
            if (device != deviceSeen && device <= deviceUntil) until = std::max(until, now + within);
            deviceSeen = device;
        }
        if (now > until) return false;
        if (DeviceClockStepped() && !DeviceWorkerRunning()) DevicePause(kIdleStepMs);
    }
}
