// The skinned progress bar fed by a worker thread, as the firmware window's
// is: every new position reaches the bar on the GUI thread, and the bar
// shows the last one exactly as if the GUI thread had set it. Kept free of
// data races so that it runs under ThreadSanitizer.

#include "SkinnedControlFixture.h"

#include "skin/controls/progress/SkProgressBar.h"

#include "platform/window/ControlMessages.h"

#include <atomic>
#include <thread>

namespace {

class SkProgressBarWorkerTest : public SkinnedControlTest {};

TEST_F(SkProgressBarWorkerTest, AWorkerSettingPositionsIsServedOnTheGuiThreadAndShowsTheLast) {
    auto* fed = Add<TSkProgressBar>(10, 10, 300, 22);
    auto* reference = Add<TSkProgressBar>(10, 50, 300, 22);
    for (TSkProgressBar* bar : {fed, reference}) bar->SetSmooth(true);
    ShowForm();
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<int> elsewhere{0}, onGui{0};
    auto previous = fed->WindowProc;
    fed->WindowProc = [&](TMessage& m) {
        if (m.Msg == platform::PBM_SETPOS) ++(std::this_thread::get_id() == gui ? onGui : elsewhere);
        previous(m);
    };
    constexpr int kLast = 73;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int p = 0; p <= kLast; ++p) fed->SetPosition(p);
        done = true;
    });
    while (!done) {
        platform::testing::PumpMessages();
        std::this_thread::yield();
    }
    worker.join();
    Settle();
    fed->WindowProc = previous;
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(onGui, kLast + 1);
    EXPECT_EQ(fed->Position(), kLast);

    reference->SetPosition(kLast);
    Settle();
    const Shot fedShot(fed->Handle()), referenceShot(reference->Handle());
    int differences = 0;
    for (int y = 0; y < fed->Height(); ++y)
        for (int x = 0; x < fed->Width(); ++x)
            if (fedShot(x, y) != referenceShot(x, y) && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(differences, 0);
}

}  // namespace
