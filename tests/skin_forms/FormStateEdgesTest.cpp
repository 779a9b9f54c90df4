// Edges of a skinned form's state changes: the system's own minimize
// animation around a skinned flight.

#include "FormSkinFixture.h"

#include "skin/forms/states/FormFlags.h"

#include "platform/system/Clock.h"
#include "platform/window/Placement.h"

#include <vector>

namespace {

using FormStateEdges = FormSkinTest;

// The form's own procedure sees the system setting as it stands while the
// command runs.
void WatchSystemAnimation(TSkinProvider& provider, platform::UINT command, std::vector<bool>& seen) {
    provider.PreviousWindowProc = [previous = provider.PreviousWindowProc, command, &seen](TMessage& message) {
        if (message.Msg == platform::WM_SYSCOMMAND && (message.WParam & 0xFFF0) == command)
            seen.push_back(MinimizeAnimationOn());
        previous(message);
    };
}

// A form other than the main form flies by itself: the system's animation
// is off while it minimizes, and given back as it was.
TEST_F(FormStateEdges, TheSystemsMinimizeAnimationIsOffAroundASkinnedMinimize) {
    const platform::testing::VirtualClockScope clock;
    const bool before = MinimizeAnimationOn();
    struct Case {
        const char* what;
        bool skinnedFlight;
        bool systemOn;
        bool onDuring;
    };
    const std::vector<Case> cases = {
        {"skinned flight, system animation on", true, true, false},
        {"no skinned flight, system animation on", false, true, true},
        {"skinned flight, system animation off", true, false, false},
    };
    for (const Case& c : cases) {
        manager.AnimEffects().Minimizing()->Active = c.skinnedFlight;
        manager.AnimEffects().Minimizing()->Time = 200;
        SetMinimizeAnimation(c.systemOn);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
        std::vector<bool> seen;
        WatchSystemAnimation(Provider(form), platform::SC_MINIMIZE, seen);
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
        EXPECT_EQ(seen, std::vector<bool>{c.onDuring}) << c.what;
        EXPECT_EQ(MinimizeAnimationOn(), c.systemOn) << c.what << ": given back";
        for (int i = 0; i < 20 && Provider(form).ShowAnimating; ++i) {
            platform::testing::AdvanceClock(200);
            Settle();
        }
        EXPECT_TRUE(platform::IsIconic(form.Handle())) << c.what;
        forms.clear();
    }
    SetMinimizeAnimation(before);
    manager.AnimEffects().Minimizing()->Active = false;
}

// A restore after a hide snapshot was taken runs without the system's
// animation, which would show the window growing over the snapshot.
TEST_F(FormStateEdges, ARestoreAfterAHideSnapshotRunsWithoutTheSystemsAnimation) {
    const bool before = MinimizeAnimationOn();
    for (const bool snapshot : {true, false}) {
        SetMinimizeAnimation(true);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
        TSkinProvider& p = Provider(form);
        platform::ShowWindow(form.Handle(), platform::SW_MINIMIZE);
        Settle();
        if (snapshot) p.FormFlags |= form_flags::kHideSnapshot;
        std::vector<bool> seen;
        WatchSystemAnimation(p, platform::SC_RESTORE, seen);
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
        EXPECT_EQ(seen, std::vector<bool>{!snapshot}) << "snapshot " << snapshot;
        EXPECT_TRUE(MinimizeAnimationOn()) << "given back";
        EXPECT_FALSE(p.FormFlags & form_flags::kHideSnapshot);
        EXPECT_FALSE(platform::IsIconic(form.Handle()));
        forms.clear();
    }
    SetMinimizeAnimation(before);
}

}  // namespace
