#include "device/link/DeviceClock.h"

#include "platform/system/Clock.h"
#include "ui/core/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A report its reader never takes (the device went meanwhile) holds the
// stepped clock no longer than this.
constexpr auto kHandoverBound = 2s;
// How long the GUI thread runs handovers at a time while it waits for one.
constexpr int kHandoverLookMs = 1;

std::atomic<bool> stepped{false};

struct Handshake {
    std::mutex lock;
    std::condition_variable handedOver;
    int inFlight = 0;
};

Handshake& Reports() {
    static Handshake handshake;
    return handshake;
}

struct Follower {
    std::mutex lock;
    std::function<void()> follow;
};

Follower& ClockFollower() {
    static Follower follower;
    return follower;
}

// The GUI thread hands the reports over itself, so it runs the handovers
// while it waits; a worker sleeps until the last one is handed over.
void AwaitHandover() {
    Handshake& h = Reports();
    const auto until = std::chrono::steady_clock::now() + kHandoverBound;
    std::unique_lock guard(h.lock);
    while (h.inFlight > 0) {
        if (std::chrono::steady_clock::now() >= until) {
            h.inFlight = 0;
            return;
        }
        if (IsMainThread()) {
            guard.unlock();
            CheckSynchronize(kHandoverLookMs);
            guard.lock();
        } else {
            h.handedOver.wait_until(guard, until);
        }
    }
}

}  // namespace

std::uint64_t DeviceNow() { return platform::GetTickCount64(); }

void DevicePause(std::uint32_t ms) {
    if (!stepped) {
        platform::Sleep(ms);
        return;
    }
    AwaitHandover();
    platform::testing::AdvanceClock(ms);
    {
        Follower& follower = ClockFollower();
        std::lock_guard guard(follower.lock);
        if (follower.follow) follower.follow();
    }
    AwaitHandover();
    // A worker gives the GUI thread its turn to see the new time: what the
    // worker waits for (a plugged device taken up, a handover) comes through
    // it. The GUI thread's own steps wait for no one (the emulator follows
    // inside the pause, input reports are awaited above), and a yield there
    // would hand its core to another process at every step on a busy machine.
    if (!IsMainThread()) std::this_thread::yield();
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
    std::lock_guard guard(Reports().lock);
    Reports().inFlight = 0;
}

void SetSteppedClockFollower(std::function<void()> follower) {
    std::lock_guard guard(ClockFollower().lock);
    ClockFollower().follow = std::move(follower);
}

void InputReportOnItsWay() {
    if (!stepped) return;
    std::lock_guard guard(Reports().lock);
    ++Reports().inFlight;
}

void InputReportHandedOver() {
    Handshake& h = Reports();
    std::lock_guard guard(h.lock);
    // Reports sent before the clock was stepped were never counted.
    if (h.inFlight == 0) return;
    --h.inFlight;
    h.handedOver.notify_all();
}

}  // namespace device_testing
