/*
 * Checks how a form is animated when it is shown, hidden or given another skin, by reading the
 * pixels of the windows laid over it. Showing and skin changes run to their end inside the call
 * and wait through a replaceable pause, which the tests hook to look at each pass. Hiding runs on
 * one shared timer, so those tests advance a virtual clock instead. For a skin change
 * PrepareOutputWindow has to come first: it keeps the old look that AnimateSkinChange blends from
 * and then frees. Pause and layered entry points are global, so the fixtures put them back.
 */
#include "SkinnedTestWindows.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/animation/SkinChangeFade.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinManager.h"

#include "tests/skin_core/PixelFixtures.h"

#include "ui/controls/Panels.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"
#include "platform/gdi/Regions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kFormPixel = 0xFF2040A0u;

struct TCoverLook {
    std::uint32_t corner = 0;  // the cover's top-left pixel
    std::uint32_t centre = 0;
};

std::uint32_t FormAnimationsAlphaOf(std::uint32_t pixel) { return pixel >> 24; }

class FormAnimations : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    FormAnimations() {
        form.Manager = &manager;
        form.SetBounds(100, 80, 160, 96);
        form.Show();
        platform::testing::PumpMessages();
    }
    // Some hooks capture locals of the test body by reference, so no animation may run between the
    // end of the body and this line.
    ~FormAnimations() override { SetAnimationPause(std::move(oldPause)); }

    // What the cover above the form shows at each pause.
    void WatchCover() {
        oldPause = SetAnimationPause([this](unsigned ms) {
            // The pause is the same whatever the duration; the duration only sets the number of
            // steps, as 48 / 12 = 4.
            EXPECT_EQ(ms, 12u);
            // GW_HWNDPREV gives the next window up in the stacking order, so the cover has to lie
            // directly above the form.
            platform::HWND cover = platform::GetWindow(form.Handle(), platform::GW_HWNDPREV);
            ASSERT_TRUE(cover);
            ASSERT_TRUE(platform::GetWindowLong(cover, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
            auto picture = platform::ComposedPicture(cover);
            // A failed assertion leaves only this hook: the animation goes on, and the pass is
            // missing from the list.
            ASSERT_TRUE(picture);
            passes.push_back({picture->Get(0, 0), picture->Get(picture->Width() / 2, picture->Height() / 2)});
        });
    }

    // Declared before the form, which keeps a pointer to it, and therefore destroyed after it.
    TSkinManager manager{nullptr};
    TSkinnedTestForm form{nullptr, kFormPixel};
    std::vector<TCoverLook> passes;
    TAnimationPause oldPause;
};

TEST_F(FormAnimations, FadingShowRisesByAnEighthOfTheTargetPerPass) {
    WatchCover();
    AnimateFormShow(form, 100, 255, TxAnimType::atFading);
    // 100 ms: 8 steps, 9 passes, 31.875 per pass rounded half to even, capped at 255.
    const std::vector<std::uint32_t> expected{32, 64, 96, 128, 159, 191, 223, 255, 255};
    // The fourth pass is 127.5 and goes to the even 128; the ninth would be 286.875 and is capped.
    ASSERT_EQ(passes.size(), expected.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(FormAnimationsAlphaOf(passes[i].centre), expected[i]) << i;
        EXPECT_EQ(FormAnimationsAlphaOf(passes[i].corner), expected[i]) << "fading shows the whole picture";
    }
    // Premultiplied red of the form's picture at the last pass.
    EXPECT_EQ((passes.back().centre >> 16) & 0xFF, 0x20u);
    EXPECT_EQ(form.after, std::vector<TxAnimEvent>{TxAnimEvent::aeShowing});
    EXPECT_FALSE(AnimationRunning);
    // Another window, or none, may be above the form now; only a layered one would be a cover left
    // behind.
    EXPECT_FALSE(platform::GetWindow(form.Handle(), platform::GW_HWNDPREV) &&
                 (platform::GetWindowLong(platform::GetWindow(form.Handle(), platform::GW_HWNDPREV),
                                          platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED))
        << "the cover is gone";
}

TEST_F(FormAnimations, AeroShowGrowsFromThreeQuartersToTheWholeCover) {
    WatchCover();
    AnimateFormShow(form, 48, 200, TxAnimType::atAero);
    // 48 ms make 4 steps and 5 passes. The alpha rises by 200 / 4 = 50 a pass, which gives the 50
    // in the first.
    ASSERT_EQ(passes.size(), 5u);
    // First pass: the picture only inside (W/8, H/8) .. 3/4 of the size, black of alpha 0 around it.
    EXPECT_EQ(passes.front().corner, 0u);
    EXPECT_EQ(FormAnimationsAlphaOf(passes.front().centre), 50u);
    EXPECT_EQ(FormAnimationsAlphaOf(passes.back().corner), 200u);
    EXPECT_EQ(FormAnimationsAlphaOf(passes.back().centre), 200u);
    EXPECT_EQ(form.AlphaBlendValue, 200);
}

// 11 / 12 leaves no whole step, so no cover is seen, yet the form is still told that it has been
// shown.
TEST_F(FormAnimations, BelowTwelveMillisecondsNothingIsAnimated) {
    WatchCover();
    AnimateFormShow(form, 11, 255, TxAnimType::atFading);
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(form.after, std::vector<TxAnimEvent>{TxAnimEvent::aeShowing});
    // With 100 ms there would be steps again, but the form yields no picture. The call then sends
    // no second event, so the list keeps its one entry.
    form.paintable = false;
    AnimateFormShow(form, 100, 255, TxAnimType::atFading);
    EXPECT_EQ(form.after.size(), 1u) << "a form without a picture is shown without animation";
}

TEST_F(FormAnimations, HideFadesOnTheVirtualClockAndFreesItsCoverOnTheEleventhTick) {
    platform::testing::VirtualClockScope clock;
    manager.AnimEffects().FormHide()->Time = 120;
    manager.AnimEffects().FormHide()->Mode = TxAnimType::atFading;
    // Compared after the call: hiding works on a cover and must leave the form's own extended
    // style as it was.
    const platform::LONG exStyle = platform::GetWindowLong(form.Handle(), platform::GWL_EXSTYLE);
    AnimateFormHide(form);
    EXPECT_EQ(platform::GetWindowLong(form.Handle(), platform::GWL_EXSTYLE), exStyle);
    TxHideTimer& timer = HideTimer();
    ASSERT_TRUE(timer.Animating());
    // The handle is copied because the timer gives up its cover at the end, and the last check
    // still has to ask about that window.
    const platform::HWND cover = timer.Cover()->Handle();
    // The first step runs at once: 255 - 25.5.
    EXPECT_EQ(FormAnimationsAlphaOf(platform::ComposedPicture(cover)->Get(5, 5)), 230u);
    // 120 ms make 10 steps of 25.5. The first ran inside AnimateFormHide, so the first tick brings
    // the second step and the ninth tick, alphas[8], the tenth. The cover is still there after
    // tick 10 and goes on the next.
    std::vector<std::uint32_t> alphas;
    for (int tick = 1; tick <= 10; ++tick) {
        platform::testing::AdvanceClock(12);
        platform::testing::PumpMessages();
        ASSERT_TRUE(timer.Animating()) << tick;
        alphas.push_back(timer.ConstantAlpha());
        EXPECT_EQ(FormAnimationsAlphaOf(platform::ComposedPicture(cover)->Get(5, 5)), alphas.back());
    }
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    EXPECT_EQ(alphas[8], 0u) << "alpha 0 in the tenth step";
    // The form hears of the hiding only when the cover is gone, not when it has become invisible.
    EXPECT_TRUE(form.after.empty());
    platform::testing::AdvanceClock(12);
    platform::testing::PumpMessages();
    EXPECT_FALSE(timer.Animating());
    EXPECT_FALSE(platform::IsWindow(cover));
    EXPECT_EQ(form.after, std::vector<TxAnimEvent>{TxAnimEvent::aeHiding});
}

TEST_F(FormAnimations, ANewHideFreesTheCoverOfTheOldOne) {
    platform::testing::VirtualClockScope clock;
    // 240 ms make 20 steps, and no tick runs in this test, so the first hide is certainly
    // unfinished when the second begins.
    manager.AnimEffects().FormHide()->Time = 240;
    AnimateFormHide(form);
    const platform::HWND first = HideTimer().Cover()->Handle();
    AnimateFormHide(form);
    EXPECT_FALSE(platform::IsWindow(first));
    EXPECT_TRUE(HideTimer().Animating());
    // With no time there are no steps; this call also leaves the shared timer idle for the next
    // test.
    manager.AnimEffects().FormHide()->Time = 0;
    AnimateFormHide(form);
    EXPECT_FALSE(HideTimer().Animating()) << "no steps: the cover goes at once";
}

TEST(SkinChangeMix, MixesOldIntoNewByWeightAndRefusesOtherSizes) {
    auto fresh = SolidBitmap32(2, 1, 0xFF0000FFu);
    // Alpha 0 on purpose: the results below all have alpha 255, so the old look's alpha does not
    // enter the mix.
    auto old = SolidBitmap32(2, 1, 0x00FF8000u);
    struct MixCase {
        int c;
        std::uint32_t pixel;
    };
    // Red and green rise toward the old look, blue falls; the division truncates toward zero.
    for (const MixCase& m : {MixCase{255, 0xFFFE7F01u}, MixCase{128, 0xFF7F4080u}, MixCase{0, 0xFF0000FFu},
                             MixCase{-5, 0xFF0000FFu}}) {
        auto result = SolidBitmap32(2, 1, 0x12345678u);
        ASSERT_TRUE(MixLooks(*result, *fresh, *old, m.c));
        EXPECT_EQ(PixelsOf(*result), std::vector<std::uint32_t>(2, m.pixel)) << m.c;
    }
    auto wider = SolidBitmap32(3, 1, 0);
    // The odd fill colour shows that a refused mix leaves the target untouched.
    auto result = SolidBitmap32(2, 1, 0x12345678u);
    EXPECT_FALSE(MixLooks(*result, *fresh, *wider, 128));
    EXPECT_EQ(PixelsOf(*result), std::vector<std::uint32_t>(2, 0x12345678u));
}

class SkinChangeWithoutLayers : public FormAnimations {
protected:
    // With empty entry points layered windows are not available, and the skin change goes through
    // the output window. The call returns the ones it replaced, which the destructor puts back.
    SkinChangeWithoutLayers() : saved(skin_testing::ReplaceLayeredEntryPoints({})) {}
    ~SkinChangeWithoutLayers() override { skin_testing::ReplaceLayeredEntryPoints(saved); }
    TSkLayeredEntryPoints saved;
};

TEST_F(SkinChangeWithoutLayers, CrossFadesInTheOutputWindowWhenTheLooksMatch) {
    int pauses = 0;
    oldPause = SetAnimationPause([&](unsigned) { ++pauses; });
    PrepareOutputWindow(form);
    ASSERT_TRUE(OutputWindow());
    ASSERT_TRUE(OldLookBitmap());
    AnimateSkinChange(form, 48, 255, TxAnimType::atFading);
    // Four steps and four pauses; a show of the same length has one pass more.
    EXPECT_EQ(pauses, 4);
    EXPECT_FALSE(OutputWindow()) << "freed after the change";
    EXPECT_FALSE(OldLookBitmap());
    EXPECT_FALSE(AnimationRunning);
}

TEST_F(SkinChangeWithoutLayers, AChildFormsOutputWindowLiesOnItsParentJustAboveIt) {
    TForm host(nullptr);
    host.SetBounds(10, 10, 400, 300);
    auto* sibling = new TPanel(&host);
    sibling->SetParent(&host);
    sibling->SetBounds(0, 0, 400, 300);
    TSkinnedTestForm child(nullptr);
    child.SetBorderStyle(TFormBorderStyle::bsNone);
    child.SetParent(&host);
    child.SetBounds(30, 20, 120, 90);
    host.Show();
    child.Show();
    // Puts a window above the child, so that being just above the child differs from being on top
    // of everything.
    sibling->BringToFront();
    // Noted before the output window exists: afterwards the order has to be this window, the
    // output window, the child.
    const platform::HWND above = platform::GetWindow(child.Handle(), platform::GW_HWNDPREV);
    PrepareOutputWindow(child);
    ASSERT_TRUE(OutputWindow());
    TForm& output = *OutputWindow();
    EXPECT_EQ(output.Parent(), &host);
    // The place is in the parent's coordinates: 30 + 120 = 150 and 20 + 90 = 110.
    EXPECT_EQ(TRect(output.Left(), output.Top(), output.Left() + output.Width(), output.Top() + output.Height()),
              TRect(30, 20, 150, 110));
    EXPECT_TRUE(platform::IsWindowVisible(output.Handle()));
    EXPECT_EQ(platform::GetWindow(child.Handle(), platform::GW_HWNDPREV), output.Handle())
        << "just above the child form";
    EXPECT_EQ(platform::GetWindow(output.Handle(), platform::GW_HWNDPREV), above);
    // A duration of 0 skips the fade but still frees the output window, which must happen before
    // the host, a local here, is destroyed.
    AnimateSkinChange(child, 0, 255, TxAnimType::atFading);
    EXPECT_FALSE(OutputWindow()) << "gone before its parent";
}

// The output window shows only the picture put on it: erasing or framing
// it paints nothing, and it stands on top with a form that does.
TEST_F(SkinChangeWithoutLayers, TheOutputWindowKeepsTheOldLookAndTheFormsPlace) {
    // Another colour than the output window's own.
    form.SetColor(static_cast<TColor>(0x2040A0));
    platform::testing::PumpMessages();
    for (const bool topmost : {false, true}) {
        if (topmost)
            platform::SetWindowPos(form.Handle(), platform::HWND_TOPMOST, 0, 0, 0, 0,
                                   platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
        PrepareOutputWindow(form);
        ASSERT_TRUE(OutputWindow());
        const platform::HWND output = OutputWindow()->Handle();
        // Taken before the erase and frame messages, to compare with the picture after them.
        const platform::Pixel shown = platform::testing::WindowPixel(output, 40, 40);
        EXPECT_EQ(shown, platform::testing::WindowPixel(form.Handle(), 40, 40)) << "the old look";
        platform::HDC dc = platform::GetDC(output);
        EXPECT_EQ(platform::SendMessage(output, platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0), 1);
        platform::ReleaseDC(output, dc);
        // A wParam of 1 asks for the whole frame to be painted.
        platform::SendMessage(output, platform::WM_NCPAINT, 1, 0);
        platform::testing::PumpMessages();
        EXPECT_EQ(platform::testing::WindowPixel(output, 40, 40), shown) << "topmost " << topmost;
        EXPECT_EQ(IsTopmost(output), topmost);
        // Frees the output window, so the second round, with the form topmost, prepares a new one.
        AnimateSkinChange(form, 0, 255, TxAnimType::atFading);
    }
}

// While the looks cross-fade the output window has the form's new shape;
// with a border window the form keeps its shape and the output window none.
TEST_F(SkinChangeWithoutLayers, TheOutputWindowTakesTheFormsNewShape) {
    std::vector<platform::RECT> shapes;
    oldPause = SetAnimationPause([&](unsigned) {
        platform::RECT box{};
        // A window without a region answers ERROR and adds nothing, so an empty list means that
        // the output window had no shape at any pause.
        if (platform::GetWindowRgnBox(OutputWindow()->Handle(), &box) != platform::ERROR) shapes.push_back(box);
    });
    for (const bool borderWindow : {true, false}) {
        form.borderWindow = borderWindow;
        form.regionUpdates = 0;
        shapes.clear();
        platform::SetWindowRgn(form.Handle(), platform::CreateRectRgn(0, 0, 50, 40), platform::FALSE);
        PrepareOutputWindow(form);
        AnimateSkinChange(form, 48, 255, TxAnimType::atFading);
        // Without a border window the form is asked once for its new region, and each of the 4
        // pauses sees the 50 x 40 shape on the output window.
        EXPECT_EQ(form.regionUpdates, borderWindow ? 0 : 1) << "border window " << borderWindow;
        EXPECT_EQ(shapes, borderWindow ? std::vector<platform::RECT>{}
                                       : std::vector<platform::RECT>(4, platform::RECT{0, 0, 50, 40}))
            << "border window " << borderWindow;
    }
}

TEST_F(SkinChangeWithoutLayers, ALookOfAnotherSizeIsPaintedPlainly) {
    int pauses = 0;
    oldPause = SetAnimationPause([&](unsigned) { ++pauses; });
    PrepareOutputWindow(form);
    // The new skin has another border: the form is larger now.
    form.SetBounds(100, 80, 180, 110);
    // The old look was taken at 160 x 96 and the form is now 180 x 110. Looks of different sizes
    // cannot be mixed, so there is no pause at all, but the output window is still freed.
    AnimateSkinChange(form, 48, 255, TxAnimType::atFading);
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(OutputWindow());
    EXPECT_TRUE(platform::IsWindowVisible(form.Handle()));
}

}  // namespace
