// The progress bar's window answers the PBM_* messages, and the properties
// go through them, so a worker thread reaches the bar on the GUI thread.

#include "ControlFixture.h"

#include "ui/controls/ProgressBar.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"

#include <atomic>
#include <thread>

namespace {

using ProgressBarMessages = ControlFixture;

platform::LRESULT ProgressBarMessagesSend(TProgressBar* bar, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
    return platform::SendMessage(bar->Handle(), msg, w, l);
}

TEST_F(ProgressBarMessages, EachMessageAnswersTheValueBeforeItAndChangesTheBar) {
    auto* bar = Add<TProgressBar>(10, 10, 200, 20);
    ShowForm();
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_SETPOS, 30), 0);
    EXPECT_EQ(bar->Position(), 30);
    // WPARAM is unsigned, so -5 travels as its two's complement and has to be read back as signed:
    // the answer is the old 30, and the position becomes 25.
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_DELTAPOS, static_cast<platform::WPARAM>(-5)), 30);
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_GETPOS), 25);
    // Answers the default step of 10. The next step then uses 7, taking 25 to 32, while its answer
    // is the position before the move.
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_SETSTEP, 7), 10);
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_STEPIT), 25);
    EXPECT_EQ(bar->Position(), 32);
    // Out of the range: held at its end.
    ProgressBarMessagesSend(bar, platform::PBM_SETPOS, 500);
    EXPECT_EQ(bar->Position(), 100);

    // The 16-bit range answers the old one packed; the position moves in.
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_SETRANGE, 0, platform::MAKELPARAM(static_cast<platform::WORD>(-20), 40)),
              platform::MAKELONG(0, 100));
    // The low word carried -20 as 0xFFEC, which must be sign-extended, not read as 65516. The
    // position, held at 100 until now, falls to the new maximum of 40.
    EXPECT_EQ(bar->Min(), -20);
    EXPECT_EQ(bar->Max(), 40);
    EXPECT_EQ(bar->Position(), 40);
    // 70000 does not fit in 16 bits, so this range needs the 32-bit message. The position of 40
    // lies below it and rises to 1000.
    ProgressBarMessagesSend(bar, platform::PBM_SETRANGE32, 1000, 70000);
    platform::PBRANGE range;
    // A nonzero WPARAM asks for the low limit and zero for the high one; the structure is filled
    // when a pointer is passed.
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_GETRANGE, 1, reinterpret_cast<platform::LPARAM>(&range)), 1000);
    EXPECT_EQ(ProgressBarMessagesSend(bar, platform::PBM_GETRANGE, 0), 70000);
    EXPECT_EQ(range.iLow, 1000);
    EXPECT_EQ(range.iHigh, 70000);
    EXPECT_EQ(bar->Position(), 1000);
}

TEST_F(ProgressBarMessages, PropertiesReachTheWindowAsMessages) {
    auto* bar = Add<TProgressBar>(10, 10, 200, 20);
    ShowForm();
    std::vector<platform::UINT> heard;
    auto previous = bar->WindowProc;
    // Notes the progress bar messages and passes every message on, so the bar still works. The
    // handler refers to locals of the test and must be taken off before they go.
    bar->WindowProc = [&](TMessage& m) {
        if (m.Msg >= platform::PBM_SETRANGE && m.Msg <= platform::PBM_SETMARQUEE) heard.push_back(m.Msg);
        previous(m);
    };
    bar->SetPosition(40);
    bar->StepBy(5);
    bar->SetMax(200);
    // 40 + 5 + the default step of 10 gives 55. StepIt sends two messages, the step size and then
    // the step itself, so four calls make five entries.
    bar->StepIt();
    EXPECT_EQ(heard, (std::vector<platform::UINT>{platform::PBM_SETPOS, platform::PBM_DELTAPOS,
                                                    platform::PBM_SETRANGE32, platform::PBM_SETSTEP,
                                                    platform::PBM_STEPIT}));
    EXPECT_EQ(bar->Position(), 55);
    bar->WindowProc = previous;
}

TEST_F(ProgressBarMessages, AWorkerSettingThePositionIsServedOnTheGuiThread) {
    auto* bar = Add<TProgressBar>(10, 10, 200, 20);
    ShowForm();
    const std::thread::id gui = std::this_thread::get_id();
    // Atomic because the handler would run on the worker thread if the message were not carried
    // over to this one.
    std::atomic<int> handledElsewhere{0};
    std::atomic<int> handledOnGui{0};
    auto previous = bar->WindowProc;
    bar->WindowProc = [&](TMessage& m) {
        if (m.Msg == platform::PBM_SETPOS) ++(std::this_thread::get_id() == gui ? handledOnGui : handledElsewhere);
        previous(m);
    };
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int p = 1; p <= 100; ++p) bar->SetPosition(p);
        done = true;
    });
    // A message sent from another thread is handled while the receiving thread pumps. Joining
    // without this loop would block this thread while the worker waits for its answer.
    while (!done) {
        platform::testing::PumpMessages();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(handledElsewhere, 0);
    // One message for each of the 100 calls: none is lost or merged with the next.
    EXPECT_EQ(handledOnGui, 100);
    EXPECT_EQ(bar->Position(), 100);
    bar->WindowProc = previous;
}

}  // namespace
