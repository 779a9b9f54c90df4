// A skinned form's OnAfterAnimation hears the end of its show and hide
// animations.

#include "FormSkinFixture.h"

#include "skin/core/animation/FormAnimations.h"

#include "platform/system/Clock.h"

namespace {

using AfterAnimation = FormSkinTest;

TEST_F(AfterAnimation, TheShowAndTheHideOfTheFormAreHeardOnceEach) {
    const platform::testing::VirtualClockScope clock;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 200, 120, "Анимация");
    TSkinProvider& provider = Provider(form);
    std::vector<TxAnimEvent> heard;
    provider.OnAfterAnimation = [&heard](TxAnimEvent event) { heard.push_back(event); };
    // Below one step the form is shown without animation, and that is heard too.
    AnimateFormShow(provider, 11, 255, TxAnimType::atFading);
    EXPECT_EQ(heard, std::vector<TxAnimEvent>{TxAnimEvent::aeShowing});
    manager.AnimEffects().FormHide()->Time = 24;
    manager.AnimEffects().FormHide()->Mode = TxAnimType::atFading;
    AnimateFormHide(provider);
    ASSERT_TRUE(HideTimer().Animating());
    for (int tick = 0; tick < 4 && HideTimer().Animating(); ++tick) {
        platform::testing::AdvanceClock(12);
        Settle();
    }
    EXPECT_FALSE(HideTimer().Animating());
    EXPECT_EQ(heard, (std::vector<TxAnimEvent>{TxAnimEvent::aeShowing, TxAnimEvent::aeHiding}));
}

}  // namespace
