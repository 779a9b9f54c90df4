/*
 * Runs the show and hide animations of a skinned dialog against a real form on a headless display
 * with a virtual clock. A show runs to its end inside the call: it draws passes on a layered cover
 * window above the dialog and calls the pause function between them, where the tests move the
 * clock and sample the cover. A hide returns after its first step, and a timer goes on with the
 * rest as the clock advances and messages are pumped. Show needs dialog.Cache, the skin's picture
 * of the dialog; hide takes over dialog.SnapshotCover.
 */
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/DialogAnimations.h"
#include "skin/core/animation/DialogSkinState.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinManager.h"

#include "tests/skin_core/PixelFixtures.h"

#include "ui/controls/Panels.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kFramePixel = 0xFF30C060u;  // the skin's look of the dialog's frame
constexpr std::uint32_t kClientPixel = 0xFFFFFFFFu;
constexpr std::uint32_t kPanelPixel = 0xFF0000FFu;

std::uint32_t AlphaOf(std::uint32_t pixel) { return pixel >> 24; }

// Counts the calls of LeaveAnimation and still runs the inherited work, so a test can tell a
// finished show from one that never began.
class TTestDialog : public TSkDialogSkinState {
public:
    using TSkDialogSkinState::TSkDialogSkinState;
    int leaves = 0;
    void LeaveAnimation() override {
        ++leaves;
        TSkDialogSkinState::LeaveAnimation();
    }
};

struct TPass {
    platform::DWORD elapsed = 0;  // virtual milliseconds since the animation began
    // Three sample points: the corner shows the frame, client a bare spot of the form and panel a
    // spot inside the child panel.
    std::uint32_t corner = 0, client = 0, panel = 0;
};

class DialogAnimations : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    DialogAnimations() {
        window.SetBounds(120, 90, 200, 120);
        window.SetColor(clWhite);
        panel->SetParent(&window);
        panel->SetBounds(40, 20, 80, 40);
        panel->SetColor(clBlue);
        panel->SetBevelOuter(TPanelBevel::bvNone);
        window.Show();
        platform::testing::PumpMessages();
        dialog.Manager = &manager;
        // The cache covers the whole window and is filled with the frame colour alone. White or
        // blue seen later in the client area must therefore have been painted over it.
        dialog.Cache = SolidBitmap32(window.Width(), window.Height(), kFramePixel);
        client = dialog.ClientBounds();
    }
    // The callback set by WatchCover captures this fixture, so the earlier one has to be back in
    // place before the fixture is gone.
    ~DialogAnimations() override { SetAnimationPause(std::move(oldPause)); }

    // Each pause moves the virtual clock on by its length and notes what the cover above the dialog shows.
    void WatchCover() {
        start = platform::GetTickCount();
        oldPause = SetAnimationPause([this](unsigned ms) {
            // The clock moves before the pass is noted, so the first recorded time is 12 ms and
            // not 0.
            platform::testing::AdvanceClock(ms);
            // GW_HWNDPREV is the window directly above the dialog in the stacking order. The
            // layered style checked next tells a cover from an ordinary window.
            platform::HWND cover = platform::GetWindow(window.Handle(), platform::GW_HWNDPREV);
            ASSERT_TRUE(cover);
            ASSERT_TRUE(platform::GetWindowLong(cover, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
            auto picture = platform::ComposedPicture(cover);
            ASSERT_TRUE(picture);
            passes.push_back({platform::GetTickCount() - start, picture->Get(1, 1),
                              picture->Get(client.Left + 5, client.Top + 5),
                              picture->Get(client.Left + 80, client.Top + 40)});
        });
    }
    bool CoverAbove() {
        platform::HWND before = platform::GetWindow(window.Handle(), platform::GW_HWNDPREV);
        return before && (platform::GetWindowLong(before, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    }

    // First among the members, so virtual time is in force before the manager and windows are
    // built and until after they are destroyed.
    platform::testing::VirtualClockScope clock;
    TSkinManager manager{nullptr};
    TForm window{nullptr};
    TPanel* panel = new TPanel(&window);
    // Takes the handle of window, which must therefore be declared earlier.
    TTestDialog dialog{window.Handle()};
    TRect client;
    platform::DWORD start = 0;
    std::vector<TPass> passes;
    TAnimationPause oldPause;
};

TEST_F(DialogAnimations, SnapshotPaintsOnlyTheClientAreaAtItsPlace) {
    ASSERT_GT(client.Top, 0) << "the test dialog has a title bar";
    for (bool fromScreen : {false, true}) {
        auto picture = SolidBitmap32(window.Width(), window.Height(), kFramePixel);
        SnapshotDialog(dialog, *picture, fromScreen);
        // The row just above the client area must keep the cache's pixel, since the snapshot may
        // not paint over the skin's frame.
        EXPECT_EQ(PixelRow(*picture, client.Top - 1)[client.Left + 5], kFramePixel) << fromScreen;
        // The alpha byte is set before comparing, so just the colour of the painted pixel is
        // checked.
        EXPECT_EQ(PixelRow(*picture, client.Top + 5)[client.Left + 5] | 0xFF000000u, kClientPixel) << fromScreen;
        EXPECT_EQ(PixelRow(*picture, client.Top + 40)[client.Left + 80] | 0xFF000000u, kPanelPixel) << fromScreen;
        // Bottom is exclusive, so this is the first row below the client area.
        EXPECT_EQ(PixelRow(*picture, client.Bottom)[client.Left + 5], kFramePixel)
            << fromScreen << ": clipped to the client size";
    }
}

TEST_F(DialogAnimations, FadingShowStepsEveryTwelveMillisecondsUpToTheTarget) {
    WatchCover();
    AnimateDialogShow(dialog, 60, 255, TxAnimType::atFading);
    // 60 ms: 5 steps, 6 passes, 51 more each pass, capped at the target.
    const std::vector<std::uint32_t> alphas{51, 102, 153, 204, 255, 255};
    ASSERT_EQ(passes.size(), alphas.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(passes[i].elapsed, 12 * (i + 1)) << i;
        EXPECT_EQ(AlphaOf(passes[i].corner), alphas[i]) << i;
        // Frame and child carry the same alpha, so the dialog fades as one picture and its parts
        // do not fade separately.
        EXPECT_EQ(AlphaOf(passes[i].panel), alphas[i]) << i;
    }
    // The skin's frame from the cache, the client area and its child painted over it.
    EXPECT_EQ(passes.back().corner, kFramePixel);
    EXPECT_EQ(passes.back().client, kClientPixel);
    EXPECT_EQ(passes.back().panel, kPanelPixel);
    EXPECT_EQ(dialog.leaves, 1);
    EXPECT_FALSE(AnimationRunning);
    EXPECT_FALSE(CoverAbove()) << "the cover is freed";
    EXPECT_TRUE(platform::IsWindowVisible(window.Handle()));
}

TEST_F(DialogAnimations, AeroShowGrowsFromThreeQuartersOfTheDialog) {
    WatchCover();
    AnimateDialogShow(dialog, 48, 255, TxAnimType::atAero);
    // 48 ms make 4 steps of 12 and, as with fading, one pass more. The first pass has 255 / 4 =
    // 63.75, rounded to 64.
    ASSERT_EQ(passes.size(), 5u);
    EXPECT_EQ(passes.front().corner, 0u) << "outside the zoom rectangle: nothing";
    EXPECT_EQ(AlphaOf(passes.front().panel), 64u);
    EXPECT_EQ(passes.back().corner, kFramePixel);
    EXPECT_EQ(passes.back().panel, kPanelPixel);
}

// A dialog whose picture has a translucent shadow round its window.
class TShadowedTestDialog : public TTestDialog {
public:
    static constexpr int kShadow = 12;
    using TTestDialog::TTestDialog;
    // Tells where the window starts inside the larger picture, so the client area is painted 12
    // pixels further in on both axes.
    TPoint WindowOffsetInCache() const override { return {kShadow, kShadow}; }
};

TEST_F(DialogAnimations, AeroShowKeepsTheShadowAsTranslucentAsThePicture) {
    constexpr std::uint32_t kShadowPixel = 0x40000000u;
    TShadowedTestDialog shadowed{window.Handle()};
    shadowed.Manager = &manager;
    // The shadow lies on both sides, hence twice its width: a 200 by 120 window needs a picture of
    // 224 by 144.
    const int w = window.Width() + 2 * TShadowedTestDialog::kShadow, h = window.Height() + 2 * TShadowedTestDialog::kShadow;
    shadowed.Cache = SolidBitmap32(w, h, kShadowPixel);
    // Each pass: its constant alpha and the leftmost pixel it shows at mid height.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> leftmost;
    // Used in place of WatchCover because other points are sampled. The earlier callback still
    // goes into oldPause, from which the destructor restores it.
    oldPause = SetAnimationPause([&](unsigned ms) {
        platform::testing::AdvanceClock(ms);
        platform::HWND cover = platform::GetWindow(window.Handle(), platform::GW_HWNDPREV);
        ASSERT_TRUE(cover);
        auto picture = platform::ComposedPicture(cover);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), w);
        // The zoomed picture leaves empty pixels at its sides in the early passes, so the scan
        // goes right to the first pixel that is not empty, which belongs to the shadow.
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pixel = picture->Get(x, h / 2);
            if (pixel == 0) continue;
            // The window's middle is opaque in the picture: it shows the pass's alpha.
            leftmost.emplace_back(AlphaOf(picture->Get(w / 2, h / 2)), pixel);
            break;
        }
    });
    AnimateDialogShow(shadowed, 48, 255, TxAnimType::atAero);
    ASSERT_EQ(leftmost.size(), 5u);
    // A pass alpha of 64 on the shadow's 0x40 gives (64 * 64 + 127) / 255 = 16, and a full pass
    // gives back 0x40.
    for (const auto& [alpha, pixel] : leftmost) {
        // The shadow's own alpha times the pass's; never the pass's alone.
        EXPECT_EQ(AlphaOf(pixel), (0x40u * alpha + 127) / 255) << "pass alpha " << alpha;
    }
    EXPECT_EQ(leftmost.back().second, kShadowPixel) << "the whole picture at the end";
}

TEST_F(DialogAnimations, NoCacheOrNoTimeShowsWithoutPasses) {
    WatchCover();
    // 11 ms is less than one step. The dialog still leaves the animation once, but no pass is
    // drawn.
    AnimateDialogShow(dialog, 11, 255, TxAnimType::atFading);
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(dialog.leaves, 1) << "below 12 ms the dialog is shown at once";
    // Without a cache the call does nothing, so the count of leaves stays at 1 from the call
    // before.
    dialog.Cache.reset();
    AnimateDialogShow(dialog, 100, 255, TxAnimType::atFading);
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(dialog.leaves, 1) << "a dialog the skin has not painted is left alone";
}

TEST_F(DialogAnimations, HideFadesTheCachedLookOnTheVirtualClock) {
    manager.AnimEffects().DialogHide()->Time = 36;
    manager.AnimEffects().DialogHide()->Mode = TxAnimType::atFading;
    const TRect frame = WindowBounds(window.Handle());
    dialog.SnapshotCover = MakeCoverForm(frame, true, nullptr);
    // The handle is kept here because the hide empties dialog.SnapshotCover, and the test must
    // still recognise the window and later see it destroyed.
    const platform::HWND snapshot = dialog.SnapshotCover->Handle();
    window.Hide();
    AnimateDialogHide(dialog);
    EXPECT_FALSE(AnimationRunning);
    TxHideTimer& timer = HideTimer();
    ASSERT_TRUE(timer.Animating());
    EXPECT_EQ(timer.Cover()->Handle(), snapshot) << "the dialog's snapshot cover is taken over";
    EXPECT_FALSE(dialog.SnapshotCover);
    // 3 steps of 85; the first runs at once. The cover shows the cache, frame colour everywhere.
    auto shown = [&] { return platform::ComposedPicture(snapshot)->Get(client.Left + 80, client.Top + 40); };
    EXPECT_EQ(AlphaOf(shown()), 170u);
    for (std::uint32_t alpha : {85u, 0u}) {
        // Moving the clock makes the timer due, and pumping messages lets its step run. Both are
        // needed for each step.
        platform::testing::AdvanceClock(12);
        platform::testing::PumpMessages();
        EXPECT_EQ(timer.ConstantAlpha(), alpha);
        EXPECT_EQ(AlphaOf(shown()), alpha);
    }
    // Alpha 0 was reached in the loop, but the fade is not over yet: one more tick leaves the
    // timer running, and the one after it stops the timer and destroys the cover.
    platform::testing::AdvanceClock(12);
    platform::testing::PumpMessages();
    ASSERT_TRUE(timer.Animating()) << "the step past the last one ends it";
    platform::testing::AdvanceClock(12);
    platform::testing::PumpMessages();
    EXPECT_FALSE(timer.Animating());
    EXPECT_FALSE(platform::IsWindow(snapshot));
}

TEST_F(DialogAnimations, HideBelowTwelveMillisecondsFreesTheCoverAtOnce) {
    // A time of 0 gives no steps, so the cover is destroyed inside the call and the timer does not
    // start.
    manager.AnimEffects().DialogHide()->Time = 0;
    dialog.SnapshotCover = MakeCoverForm(WindowBounds(window.Handle()), true, nullptr);
    const platform::HWND snapshot = dialog.SnapshotCover->Handle();
    AnimateDialogHide(dialog);
    EXPECT_FALSE(HideTimer().Animating());
    EXPECT_FALSE(platform::IsWindow(snapshot));
}

}  // namespace
