// The desktop asking to end the session: a skinned form answers at once,
// with no message run inside the question, and the fades stop stepping.

#include "FormSkinFixture.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/core/library/CoreOptions.h"

#include "ui/core/ScopeGuards.h"

#include "platform/system/Clock.h"

namespace {

using SessionEnd = FormSkinTest;

constexpr platform::UINT kSessionEndMarker = platform::WM_USER + 71;

TEST_F(SessionEnd, TheQuestionIsAnsweredAtOnceWhileAFadeNeverEnds) {
    const platform::testing::VirtualClockScope clock;
    const ScopeExit restore([] {
        EndingSession = false;
        FadingSuspended = false;
    });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Сеанс");
    // A fade with no steps never ends by itself: waiting for it would hang.
    TSkFadeTimer endless(nullptr);
    ASSERT_GT(FadingTimerCount, 0);
    platform::PostMessage(form.Handle(), kSessionEndMarker, 0, 0);
    const platform::DWORD asked = platform::GetTickCount();
    const platform::LRESULT answer =
        platform::SendMessage(form.Handle(), platform::WM_QUERYENDSESSION, 0, 0);
    EXPECT_NE(answer, 0) << "the session may end";
    EXPECT_EQ(platform::GetTickCount(), asked);
    platform::MSG pending{};
    EXPECT_TRUE(platform::PeekMessage(&pending, form.Handle(), kSessionEndMarker, kSessionEndMarker,
                                      platform::PM_REMOVE))
        << "no message ran inside the question";
    EXPECT_TRUE(EndingSession);
    EXPECT_TRUE(FadingSuspended);
}

}  // namespace
