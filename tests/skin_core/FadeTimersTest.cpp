/*
 * Drives the fade of a skinned button on a virtual clock, so a step comes exactly when a test
 * advances the time. ChangeStateWithFade either puts a running timer into the button's slot or
 * repaints at once. The timer speaks to the button through skin commands, and the button records
 * them as centre pixels, stops and paints for the tests to compare. FadingTimerCount and
 * FadingSuspended are shared by the whole program, so counts are compared with a value taken first
 * and the fixture clears the flag. The last test needs no timer: it checks which animation events
 * a control allows.
 */
#include "EffectsSkinFixture.h"

#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace {

// Opaque black and opaque white: the colour bytes are equal in both, so one of them is enough to
// tell how far a blend has come.
constexpr std::uint32_t kOldLook = 0xFF000000u;
constexpr std::uint32_t kNewLook = 0xFFFFFFFFu;

// A skinned button as the fade timer sees it: command 23 paints its cache
// in the new state, command 24 gets each step, command 16 ends the fade.
class TFadingButton : public TPanel {
public:
    explicit TFadingButton(TComponent* owner) : TPanel(owner), data(this, true) {}
    TSkCommonData data;
    // ChangeStateWithFade fills this slot and StopFadeTimer empties it; the timer belongs to the
    // button as its component.
    TSkFadeTimer* timer = nullptr;
    std::vector<std::uint32_t> steps;  // the centre pixel of each step
    int stops = 0, paints = 0;
    // When false, command 24 is answered with 0, and the timer puts the step on the window itself.
    bool drawsSteps = true;
    std::uint32_t nextLook = kNewLook;
    // Gives the cache the button's own size, 20 x 10, in a single colour, so one pixel stands for
    // the whole picture.
    void Fill(std::uint32_t pixel) {
        data.CacheBitmap->SetSize(20, 10);
        for (int y = 0; y < 10; ++y) FillDWords(PixelRow(*data.CacheBitmap, y), 20, pixel);
    }

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == platform::WM_PAINT) ++paints;
        if (message.Msg == SkinCommandMsg) switch (SkinCommandOf(message.WParam)) {
                case ScRebuildFrame: Fill(nextLook); return;
                case ScShowFadeFrame:
                    // LParam carries the address of the step's bitmap. The pixel is read during
                    // the message, so nothing here depends on how long the bitmap lives.
                    steps.push_back(ReadPixel32(*reinterpret_cast<TBitmap*>(message.LParam), 10, 5));
                    message.Result = drawsSteps ? 1 : 0;
                    return;
                case ScStopFading:
                    ++stops;
                    // The button ends its own fade when told to. Without this call the slot would
                    // keep its timer after the last step.
                    StopFadeTimer(timer);
                    return;
                default: break;
            }
        TPanel::WndProc(message);
    }
};

class FadeTimers : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, and so before its form needs a display.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    FadeTimers() {
        form.SetBounds(0, 0, 200, 100);
        button->SetParent(&form);
        button->SetBounds(10, 10, 20, 10);
        form.Show();
        platform::testing::PumpMessages();
        // Set last, when the form is up and its messages are handled, so a test starts from a
        // black cache that counts as current.
        Section("BUTTON");
    }
    ~FadeTimers() override {
        // Ends a fade the test left running while the button still exists; after a finished fade
        // the slot passed here is null.
        StopFadeTimer(button->timer);
        FadingSuspended = false;
    }
    void Section(const char* name) {
        button->data.SetSkinManager(&manager);
        button->data.SetSkinSection(name);
        button->data.SectionIndex = manager.FindSectionIndex(name);
        button->Fill(kOldLook);
        // A cache marked dirty makes ChangeStateWithFade repaint without a timer, so the flag must
        // be down for a fade to start.
        button->data.BgDirty = false;
    }
    // Moving the clock only makes the timer due; pumping the messages lets it run.
    void Tick() {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        platform::testing::PumpMessages();
    }

    // The order matters: the clock is virtual before any timer exists, the skin loads into a
    // finished manager, and the form with its button is destroyed before both.
    platform::testing::VirtualClockScope clock;
    TSkinManager manager{nullptr};
    TEffectsSkin skin{manager};
    TForm form{nullptr};
    TFadingButton* button = new TFadingButton(&form);
};

// The blue byte of each step, rising from the old look to the new one.
std::vector<std::uint32_t> Blues(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t p : pixels) out.push_back(p & 0xFF);
    return out;
}

struct FadeCase {
    const char* name;
    bool press;
    std::size_t steps;
};

class FadeSteps : public FadeTimers, public ::testing::WithParamInterface<FadeCase> {};

// The stop command comes one tick after the last step: with 5 steps on the sixth tick, with 2 on
// the third. One more tick shows that the timer is really gone.
TEST_P(FadeSteps, StepsOnTheClockEndOnTheNewLookAndStopWithCommand16) {
    const FadeCase& c = GetParam();
    const int timersBefore = FadingTimerCount;
    ChangeStateWithFade(button->timer, button->data, c.press, 1, true);
    ASSERT_TRUE(button->timer);
    EXPECT_EQ(button->timer->TotalSteps, static_cast<int>(c.steps));
    EXPECT_EQ(FadingTimerCount, timersBefore + 1);
    EXPECT_TRUE(button->steps.empty()) << "nothing before the first tick";
    for (std::size_t i = 0; i < c.steps; ++i) Tick();
    ASSERT_EQ(button->steps.size(), c.steps) << c.name;
    EXPECT_EQ(button->steps.back(), kNewLook);
    const std::vector<std::uint32_t> blues = Blues(button->steps);
    EXPECT_TRUE(std::is_sorted(blues.begin(), blues.end()));
    // A jump straight to white would pass as sorted too, so the first step has to lie below it.
    EXPECT_LT(blues.front(), 0xFFu);
    EXPECT_EQ(button->stops, 0);
    Tick();
    EXPECT_EQ(button->stops, 1);
    EXPECT_EQ(button->timer, nullptr);
    EXPECT_EQ(FadingTimerCount, timersBefore);
    Tick();
    EXPECT_EQ(button->steps.size(), c.steps) << "no step after the end";
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeSteps,
                         ::testing::Values(FadeCase{"mouse enters", false, 5}, FadeCase{"button pressed", true, 2}));

TEST_F(FadeTimers, FiveStepsBlendByAFifthEach) {
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    for (int i = 0; i < 5; ++i) Tick();
    // k = 51, 102, 153, 204, 255: the old look keeps (255 - k)/256.
    const std::vector<std::uint32_t> blues = Blues(button->steps);
    ASSERT_EQ(blues.size(), 5u);
    // The last step is left out, as it is the exact new look. The tolerance of 2 leaves room for
    // weights over 256 instead of 255.
    for (std::size_t i = 0; i + 1 < blues.size(); ++i) {
        const int k = static_cast<int>(i + 1) * 51;
        EXPECT_NEAR(static_cast<int>(blues[i]), k, 2) << i;
    }
}

// A press takes 2 steps, so after two ticks the window itself must show white.
TEST_F(FadeTimers, AStepTheControlDoesNotDrawGoesOntoItsWindow) {
    button->drawsSteps = false;
    ChangeStateWithFade(button->timer, button->data, true, 1, true);
    Tick();
    Tick();
    EXPECT_EQ(platform::testing::WindowPixel(button->Handle(), 3, 3) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(FadeTimers, ANewStateRestartsFromTheCurrentCache) {
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    Tick();
    Tick();
    // The rebuilt cache is white by now. Declared current again, it becomes the start picture of
    // the way back to black.
    button->data.BgDirty = false;
    button->nextLook = kOldLook;
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    EXPECT_EQ(button->timer->StepIndex, 1);
    button->steps.clear();
    for (int i = 0; i < 5; ++i) Tick();
    const std::vector<std::uint32_t> blues = Blues(button->steps);
    ASSERT_EQ(blues.size(), 5u);
    EXPECT_TRUE(std::is_sorted(blues.rbegin(), blues.rend())) << "from white back to black";
    EXPECT_EQ(blues.back(), 0u);
}

TEST_F(FadeTimers, ADisabledControlStopsFadingAndRepaints) {
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    Tick();
    button->SetEnabled(false);
    Tick();
    // The tick finds the control disabled: the timer stays in its slot, but is switched off and
    // has no steps left. Only the step before that was recorded.
    EXPECT_EQ(button->timer->TotalSteps, 0);
    EXPECT_FALSE(button->timer->Enabled());
    EXPECT_TRUE(button->data.BgDirty);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(button->steps.size(), 1u);
}

// Ticks during the suspension are lost but do not end the fade; the first tick afterwards brings
// the first step.
TEST_F(FadeTimers, SuspendedFadingSkipsSteps) {
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    FadingSuspended = true;
    Tick();
    Tick();
    EXPECT_TRUE(button->steps.empty());
    FadingSuspended = false;
    Tick();
    EXPECT_EQ(button->steps.size(), 1u);
}

struct NoFadeCase {
    const char* name;
    const char* section;
    bool allowed;
    bool dirty;
};

class NoFade : public FadeTimers, public ::testing::WithParamInterface<NoFadeCase> {};

// Each case has a single reason not to fade, and the other conditions would allow it.
TEST_P(NoFade, RepaintsAtOnceWithoutATimer) {
    const NoFadeCase& c = GetParam();
    Section(c.section);
    button->data.BgDirty = c.dirty;
    button->paints = 0;
    ChangeStateWithFade(button->timer, button->data, false, 1, c.allowed);
    EXPECT_EQ(button->timer, nullptr) << c.name;
    // No messages are pumped in between, so the paint has to happen inside the call.
    EXPECT_GE(button->paints, 1) << c.name;
    EXPECT_TRUE(button->data.BgDirty);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoFade,
                         ::testing::Values(NoFadeCase{"fading off in the skin", "NOFADE", true, false},
                                           NoFadeCase{"event not allowed", "BUTTON", false, false},
                                           NoFadeCase{"cache out of date", "BUTTON", true, true}));

TEST_F(FadeTimers, APictureNotPaintedYetIsBuiltThroughTheWindowAndFades) {
    button->data.CacheBitmap->SetSize(0, 0);
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    ASSERT_NE(button->timer, nullptr);
    // Five steps, the tick that stops, and two to spare. Start and end are both white, so every
    // step is white.
    for (int i = 0; i < 8; ++i) Tick();
    EXPECT_EQ(button->steps, std::vector<std::uint32_t>(5, kNewLook)) << "the start picture is the built one";
    EXPECT_EQ(button->stops, 1);
    EXPECT_EQ(button->timer, nullptr);
}

TEST_F(FadeTimers, TheControlOwnsItsTimerWhichGoesWithIt) {
    const int before = FadingTimerCount;
    ChangeStateWithFade(button->timer, button->data, false, 1, true);
    ASSERT_NE(button->timer, nullptr);
    EXPECT_EQ(button->timer->Owner(), button);
    EXPECT_EQ(FadingTimerCount, before + 1);
    delete button;  // mid-fade
    EXPECT_EQ(FadingTimerCount, before);
    // The fixture's destructor reads the button's timer, so the pointer must name a live button
    // again.
    button = new TFadingButton(&form);
}

struct GlowCase {
    const char* name;
    bool allowed;  // fading or not
};

class FadeGlow : public FadeTimers, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(FadeGlow, APressTakesTheGlowAwayWithOrWithoutFading) {
    // Static, so the lambda below can use it without a capture; cleared because it outlives each
    // case.
    static std::vector<std::int32_t> freed;
    freed.clear();
    SetSkinGlowFunctions({nullptr, [](std::int32_t& index) {
                              freed.push_back(index);
                              index = -1;
                          },
                          nullptr, nullptr});
    // The glow functions are global and must be emptied again even if an assertion leaves the test
    // early.
    ScopeExit forget([] { SetSkinGlowFunctions({}); });
    button->data.MouseInside = true;
    button->data.GlowIndex = 3;
    ChangeStateWithFade(button->timer, button->data, true, 1, GetParam().allowed);
    EXPECT_EQ(button->timer != nullptr, GetParam().allowed) << GetParam().name;
    EXPECT_EQ(freed, std::vector<std::int32_t>{3}) << GetParam().name;
    EXPECT_EQ(button->data.GlowIndex, -1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeGlow,
                         ::testing::Values(GlowCase{"fading", true}, GlowCase{"at once", false}));

// A control's own set decides alone, and an empty one allows nothing. Only aeGlobalDef asks the
// manager, whose buttons here fade on enter and up, so a leave is refused.
TEST(AnimEvents, ControlSetOrTheManagersButtonEvents) {
    TSkinManager manager(nullptr);
    manager.AnimEffects().Buttons()->Events = {TxBtnEvent::beMouseEnter, TxBtnEvent::beMouseUp};
    using E = TxAnimatEvent;
    struct Case {
        TxAnimatEvents events;
        E event;
        bool allowed;
    };
    for (const Case& c : {Case{{E::aeMouseDown}, E::aeMouseDown, true}, Case{{E::aeMouseDown}, E::aeMouseEnter, false},
                          Case{{E::aeGlobalDef}, E::aeMouseEnter, true}, Case{{E::aeGlobalDef}, E::aeMouseLeave, false},
                          Case{{E::aeGlobalDef}, E::aeMouseUp, true}, Case{{}, E::aeMouseEnter, false},
                          Case{{}, E::aeMouseUp, false}})
        EXPECT_EQ(AnimEventAllowed(c.event, c.events, &manager), c.allowed) << static_cast<int>(c.event);
}

}  // namespace
