// The desktop asking to end the session: a skinned form answers once the
// fades that run have shown their last step, and later fades step as before.
// The form's activation: only one that is not a click takes the menus and
// tells a borderless form's children.

#include "FormSkinFixture.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"

#include "platform/system/Clock.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "platform/window/DefaultWindowProcedure.h"

namespace {

using SessionEnd = FormSkinTest;

// A control whose fade steps on its own timer and stops it at skin command 16.
class TFadingPanel : public TPanel {
public:
    explicit TFadingPanel(TComponent* owner) : TPanel(owner), data(this, true) {}
    TSkCommonData data;
    TSkFadeTimer* timer = nullptr;
    int stops = 0;
    void StartFade(int steps) {
        StopFadeTimer(timer);
        timer = new TSkFadeTimer(this);
        timer->SetEnabled(false);
        timer->ControlData = &data;
        timer->SetInterval(kFadeIntervalMs);
        timer->TotalSteps = steps;
        timer->StepIndex = 1;
        timer->SetPhase(1);
    }
    // Each step moves the virtual clock on to the next one: the clock of a
    // run whose messages run inside the question.
    void StepTheClockWithTheFade() {
        timer->OnTimer = [step = timer->OnTimer](TObject* sender) {
            step(sender);
            platform::testing::AdvanceClock(kFadeIntervalMs);
        };
        platform::testing::AdvanceClock(kFadeIntervalMs);
    }

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScStopFading) {
            ++stops;
            StopFadeTimer(timer);
            return;
        }
        TPanel::WndProc(message);
    }
};

TEST_F(SessionEnd, TheQuestionIsAnsweredOnceTheRunningFadesEndAndLaterFadesStillStep) {
    const platform::testing::VirtualClockScope clock;
    const ScopeExit restore([] {
        EndingSession = false;
        FadingSuspended = false;
    });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Сеанс");
    auto* panel = new TFadingPanel(&form);
    panel->SetParent(&form);
    // A timer that lives stopped holds nothing up.
    TSkFadeTimer stopped(nullptr);
    stopped.SetEnabled(false);
    constexpr int kSteps = 4;
    panel->StartFade(kSteps);
    ASSERT_EQ(RunningFadeTimers(), 1);
    const platform::DWORD asked = platform::GetTickCount();
    panel->StepTheClockWithTheFade();
    const platform::LRESULT answer = platform::SendMessage(form.Handle(), platform::WM_QUERYENDSESSION, 0, 0);
    EXPECT_NE(answer, 0) << "the session may end";
    EXPECT_TRUE(EndingSession);
    EXPECT_EQ(panel->stops, 1);
    EXPECT_EQ(RunningFadeTimers(), 0);
    EXPECT_GE(platform::GetTickCount() - asked, kSteps * kFadeIntervalMs);
    EXPECT_FALSE(FadingSuspended);
    // A fade after the question runs to its end.
    panel->StartFade(kSteps);
    for (int tick = 0; tick <= kSteps + 1; ++tick) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
    }
    EXPECT_EQ(panel->stops, 2);
    EXPECT_EQ(RunningFadeTimers(), 0);
}

using FormActivation = FormSkinTest;

// A child window that counts the skin command 6 it hears.
struct ParentUpdateCount {
    static int& Count() {
        static int count = 0;
        return count;
    }
    static platform::LRESULT Procedure(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
        if (m == SkinCommandMsg && SkinCommandOf(wp) == ScParentUpdated) ++Count();
        return platform::DefWindowProc(w, m, wp, lp);
    }
};

TEST_F(FormActivation, OnlyAnActivationThatIsNoClickTellsABorderlessFormsChildren) {
    TForm& form = ShownForm(TFormBorderStyle::bsNone, 300, 200);
    auto* child = new TPanel(&form);
    child->SetParent(&form);
    child->HandleNeeded();
    const auto previous = platform::SetWindowLongPtr(child->Handle(), platform::GWLP_WNDPROC,
                                                     reinterpret_cast<platform::LONG_PTR>(&ParentUpdateCount::Procedure));
    const ScopeExit back([&] { platform::SetWindowLongPtr(child->Handle(), platform::GWLP_WNDPROC, previous); });
    const struct {
        const char* name;
        platform::WORD how;
        int notices;
    } cases[] = {{"activated", platform::WA_ACTIVE, 1},
                 {"activated by a click", platform::WA_CLICKACTIVE, 0},
                 {"deactivated", platform::WA_INACTIVE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParentUpdateCount::Count() = 0;
        platform::SendMessage(form.Handle(), platform::WM_ACTIVATE, c.how, 0);
        EXPECT_EQ(ParentUpdateCount::Count(), c.notices);
    }
}

}  // namespace
