// The test pump's wait on a stepped clock: a worker that a busy machine
// steps slowly is waited for, a clock that stops or runs past the bound is not.

#include "tests/device/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto kBound = 1000ms;

enum class Pace { SlowWithinTheBound, Stopped, PastTheBound };

// Steps the device clock the way a starved worker does: each step of device
// time costs far more real time than it stands for.
class PacedWorker : public TThread {
public:
    PacedWorker(Pace pace, std::atomic<bool>& done) : pace_(pace), done_(done) {}

protected:
    void Execute() override {
        switch (pace_) {
            case Pace::SlowWithinTheBound:
                for (int step = 0; step < 60 && !Terminated(); ++step) {
                    DevicePause(kIdleStepMs);
                    std::this_thread::sleep_for(25ms);
                }
                done_ = true;
                break;
            case Pace::Stopped:
                while (!Terminated()) std::this_thread::sleep_for(5ms);
                break;
            case Pace::PastTheBound:
                while (!Terminated()) DevicePause(kIdleStepMs);
                break;
        }
    }

private:
    Pace pace_;
    std::atomic<bool>& done_;
};

}  // namespace

TEST(MessagePump, AWaitOnASteppedClockFollowsTheDevicesTimeNotTheMachinesPace) {
    struct Case {
        const char* name;
        Pace pace;
        bool met;
    };
    for (const Case& c : {Case{"steps slowly, 300 ms of device time in 1.5 s", Pace::SlowWithinTheBound, true},
                          Case{"clock stopped", Pace::Stopped, false},
                          Case{"clock runs past the bound", Pace::PastTheBound, false}}) {
        device_testing::SteppedDeviceClock clock;
        std::atomic<bool> done{false};
        ASSERT_TRUE(StartDeviceWorker(std::make_unique<PacedWorker>(c.pace, done), TDeviceWorkerKind::LogFiles));
        EXPECT_EQ(RunMessagesUntil([&] { return done.load(); }, kBound), c.met) << c.name;
        StopDeviceWorkers();
    }
}
