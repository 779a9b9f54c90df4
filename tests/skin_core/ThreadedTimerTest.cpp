/*
 * Checks when a timer fires, using a virtual clock so that no test waits in real time. Run moves
 * that clock on and then pumps messages, after which the tests compare the number of ticks with
 * the interval. The cases cover the conditions for running, handlers that pump messages or throw,
 * the owned form that calls Tick, and a timer made after the application has terminated.
 */
#include "skin/core/timer/ThreadedTimer.h"

#include "ui/core/Exceptions.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ThreadedTimer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // The clock moves first, so that a tick which has become due can be delivered by the pump
    // after it. Being static, this can be called from the lambda in the last test, which captures
    // nothing.
    static void Run(unsigned ms) {
        platform::testing::AdvanceClock(ms);
        platform::testing::PumpMessages();
    }
    platform::testing::VirtualClockScope clock_;
};

// Counts through the overridden Tick, with no OnTimer handler set. Passing true to the base is
// what makes the timer run without one.
class TCountingTimer : public TxThreadedTimer {
public:
    explicit TCountingTimer(TComponent* owner) : TxThreadedTimer(owner, true) {}
    int ticks = 0;

protected:
    void Tick() override { ++ticks; }
};

}  // namespace

TEST_F(ThreadedTimer, FiresOnlyWithAHandlerAnIntervalAndEnabled) {
    TxThreadedTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Running());
    // These 1500 ms pass without a handler and do not count later: once the handler is set, the
    // next 1000 ms bring exactly one tick.
    Run(1500);
    int ticks = 0;
    timer.SetOnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    });
    EXPECT_TRUE(timer.Running());
    Run(1000);
    EXPECT_EQ(ticks, 1);
    // A zero interval stops the timer but leaves Enabled as it was, so setting an interval again
    // is enough to restart it.
    timer.SetInterval(0);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Running());
    Run(3000);
    EXPECT_EQ(ticks, 1);
    timer.SetInterval(100);
    Run(100);
    EXPECT_EQ(ticks, 2);
    timer.SetEnabled(false);
    Run(500);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ThreadedTimer, HandlerThatPumpsMessagesIsNotReentered) {
    TxThreadedTimer timer(nullptr);
    timer.SetInterval(10);
    int depth = 0, maxDepth = 0, ticks = 0;
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        // A tick delivered inside the handler would raise the depth to 2. The ones falling due
        // meanwhile are dropped and not saved up, so the count is 1 after the first Run and 2
        // after the next.
        maxDepth = std::max(maxDepth, ++depth);
        if (ticks == 1) {
            // Three intervals pass while the handler runs the message loop.
            for (int i = 0; i < 3; ++i) Run(10);
        }
        --depth;
    });
    Run(10);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(ticks, 1);
    Run(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ThreadedTimer, HandlerThatRaisesKeepsFiring) {
    std::vector<std::string> shown;
    // Catches the text the application would show for an exception that leaves a handler, in place
    // of a real message box.
    Application->SetMessageBoxFunction([&](const std::string& text, const std::string&, unsigned) {
        shown.push_back(text);
        return 1;
    });
    TxThreadedTimer timer(nullptr);
    timer.SetInterval(50);
    int ticks = 0;
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        if (ticks == 1) throw EConvertError("tick failed");
    });
    Run(50);
    Run(50);
    Run(50);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(shown.size(), 1u);
    // The application object is shared by all tests and the function refers to the local list, so
    // it has to be taken out before the test returns.
    Application->SetMessageBoxFunction(nullptr);
}

TEST_F(ThreadedTimer, OwnedTimerStartsDisabledAndRoutesToTick) {
    TCountingTimer timer(nullptr);
    EXPECT_FALSE(timer.Enabled());
    timer.SetInterval(20);
    Run(100);
    EXPECT_EQ(timer.ticks, 0);
    timer.SetEnabled(true);
    Run(20);
    Run(20);
    EXPECT_EQ(timer.ticks, 2);
    std::unique_ptr<TxThreadedTimer> plain(TxThreadedTimer::CreateOwned(nullptr, false));
    EXPECT_FALSE(plain->Enabled());
    EXPECT_FALSE(plain->OnTimer());
}

// Made while the program ends, a timer keeps no running defaults and never
// fires whatever it is told. Terminate cannot be undone, so the case runs in a
// process of its own and reports through its exit code.
TEST_F(ThreadedTimer, MadeWhileTheProgramEndsNeverFires) {
    // In this style the child process starts the test program afresh, so it does not inherit the
    // parent's state in the middle of a run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kSilentAndCleared = 1, kDefaultsKept = 2, kFired = 3;
    auto madeAtTheEnd = [] {
        platform::testing::VirtualClockScope clock;
        Application->Terminate();
        TxThreadedTimer timer(nullptr);
        // Read before the setters below, which would overwrite the defaults.
        const bool cleared = !timer.Enabled() && timer.Interval() == 0;
        int ticks = 0;
        timer.SetOnTimer([&](TObject*) { ++ticks; });
        timer.SetInterval(10);
        timer.SetEnabled(true);
        Run(100);
        // The setters still store their values; only the firing is held back.
        const bool stored = timer.Enabled() && timer.Interval() == 10;
        if (ticks != 0 || timer.Running() || !stored) std::_Exit(kFired);
        std::_Exit(cleared ? kSilentAndCleared : kDefaultsKept);
    };
    EXPECT_EXIT(madeAtTheEnd(), ::testing::ExitedWithCode(kSilentAndCleared), "");
}
