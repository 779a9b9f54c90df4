// The animated minimize and restore of a skinned form on the stepped clock,
// where a minimized form flies without a taskbar button, and the move blend's
// alpha steps.

#include "FormSkinFixture.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/animations/MoveBlend.h"
#include "skin/forms/animations/TaskbarServices.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/animation/CoverWindows.h"

#include "ui/forms/Application.h"

#include "platform/system/Clock.h"
#include "platform/window/DesktopPlacement.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cmath>
#include <vector>

namespace {

// Checks where a minimizing form flies to, then how it flies there and back, and lastly how the
// move blend fades. The target tests call the geometry functions with fixed rectangles. The
// MinimizeAnimation tests send system commands, desktop requests or mouse clicks to real forms and
// then advance a virtual clock frame by frame, reading the provider's flags and its TxMinTimer
// after the steps. That timer outlives the minimize: it waits with Restoring set until a restore
// or maximize runs the flight backwards.
TEST(TaskbarEdge, AMinimizedFormFliesToTheTaskbarsInnerEdgeBesideItsCentre) {
    const TRect form(100, 100, 300, 300);
    struct Case {
        const char* where;
        TRect taskbar;
        int edge;
        TPoint target;
    };
    const std::vector<Case> cases = {
        {"bottom", {0, 740, 1024, 768}, kTaskbarBottom, {200, 740}},
        {"bottom, a little off the left", {-3, 740, 1024, 768}, kTaskbarBottom, {200, 740}},
        {"left", {0, 0, 40, 768}, kTaskbarLeft, {40, 200}},
        {"top", {0, 0, 1024, 30}, kTaskbarTop, {200, 30}},
        {"right", {984, 0, 1024, 768}, kTaskbarRight, {984, 200}},
    };
    for (const Case& c : cases) {
        int edge = 0;
        const TRect target = TaskbarEdgeTarget(c.taskbar, form, edge);
        EXPECT_EQ(edge, c.edge) << c.where;
        EXPECT_EQ(target, TRect(c.target.X, c.target.Y, c.target.X, c.target.Y)) << c.where;
    }
}

// Without a taskbar window or a button a panel tells of, the form flies to
// the inner edge of the panel the work area leaves out: never to a corner.
TEST(TaskbarEdge, WithoutAButtonTheFormFliesToThePanelsEdgeFromTheWorkArea) {
    // With a taskbar window present, MinimizeTarget could take its place from that window, and the
    // last checks would no longer test the work area.
    ASSERT_EQ(TaskbarWindow(), nullptr) << "this desktop has no such window";
    const TRect screen(0, 0, 1024, 768), form(100, 100, 300, 300);
    struct Case {
        const char* where;
        TRect work;
        int edge;
        TPoint target;
    };
    // The panel is the strip by which the work area falls short of the screen: 740 against 768 at
    // the bottom gives the edge 740, and the form's centre (100 + 300) / 2 gives 200. When nothing
    // is missing, the bottom of the screen is used, hence {200, 768}.
    const std::vector<Case> cases = {
        {"panel at the bottom", {0, 0, 1024, 740}, kTaskbarBottom, {200, 740}},
        {"panel at the top", {0, 28, 1024, 768}, kTaskbarTop, {200, 28}},
        {"panel on the left", {48, 0, 1024, 768}, kTaskbarLeft, {48, 200}},
        {"panel on the right", {0, 0, 976, 768}, kTaskbarRight, {976, 200}},
        {"no panel", {0, 0, 1024, 768}, kTaskbarBottom, {200, 768}},
    };
    for (const Case& c : cases) {
        int edge = 0;
        EXPECT_EQ(PanelEdgeTarget(c.work, screen, form, edge), TRect(c.target.X, c.target.Y, c.target.X, c.target.Y))
            << c.where;
        EXPECT_EQ(edge, c.edge) << c.where;
    }
    // The headless display has no panel to tell of a button: the work area decides.
    int edge = -1;
    EXPECT_TRUE(FindTaskbarButton(nullptr).IsEmpty());
    const TRect target = MinimizeTarget(nullptr, form, edge);
    EXPECT_NE(target, TRect()) << "never the screen's corner";
    EXPECT_NE(edge, 0);
}

// Fixture for forms flown on a virtual clock. Time stands still between calls of Step, so a test
// can look at each frame and the results do not depend on the machine's speed.
class MinimizeAnimation : public FormSkinTest {
protected:
    // Advancing the clock only makes the timer due; Settle lets its message be handled. Without it
    // the frame would not yet be drawn when the test reads it.
    void Step() const {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    }
    // The layered style is the sign that the real form is hidden beneath the animation's frames,
    // so it has to be gone once a flight ends.
    static bool Layered(platform::HWND window) {
        return (platform::GetWindowLong(window, platform::GWL_EXSTYLE) &
                static_cast<platform::LONG>(platform::WS_EX_LAYERED)) != 0;
    }
    static TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    platform::testing::VirtualClockScope clock;
};

// A restore flies only from a timer left waiting by an earlier minimize. Here there is none, so
// StartRestoring answers false and creates no timer.
TEST_F(MinimizeAnimation, ARestoreWithoutAMinimizeAnimationIsLeftToTheSystem) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    EXPECT_FALSE(Provider(form).StartRestoring());
    EXPECT_EQ(Provider(form).AnimationTimer(), nullptr);
}

// Follows one timer through a whole round trip. The minimize leaves it waiting at the panel, and
// the restore uses the same object, so the pointer taken after the first command is still read at
// the end.
TEST_F(MinimizeAnimation, TheFormShrinksTowardTheCornerFadingOutInThirteenFramesAndComesBack) {
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TSkinProvider& p = Provider(form);
    const platform::HWND window = form.Handle();
    const TRect before = WindowBounds(window);
    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    // The timer exists as soon as SendMessage returns, before the clock has moved, so its starting
    // values can be checked before the first frame.
    auto* timer = dynamic_cast<TxMinTimer*>(p.AnimationTimer());
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(p.FormFlags & form_flags::kMinimizeAnimation);
    EXPECT_FALSE(p.ShowAnimating) << "the command over, the flight runs under its own flag";
    EXPECT_TRUE(Layered(window)) << "the form hides under the frames";
    EXPECT_EQ(timer->StepTotal, 13);
    ASSERT_NE(timer->FormSnapshot, nullptr);
    EXPECT_EQ(timer->FormSnapshot->Width(), before.Width());

    std::vector<int> alphas;
    std::vector<double> distances;
    const TPoint target = CentreOf(timer->TargetRect);
    const platform::RECT work = platform::WorkArea();
    EXPECT_EQ(target, (TPoint{(before.Left + before.Right) / 2, static_cast<int>(work.bottom)})) << "the panel's edge below the form";
    // ShowAnimating is already false during this flight, so the loop has to watch
    // kMinimizeAnimation. The limit of 13 keeps a flight that fails to end from hanging the test;
    // the flag is checked again below.
    for (int i = 0; i < 13 && (p.FormFlags & form_flags::kMinimizeAnimation); ++i) {
        Step();
        alphas.push_back(timer->FrameAlpha);
        const TPoint c = CentreOf(WindowBounds(timer->FrameWindow->Handle()));
        distances.push_back(std::hypot(c.X - target.X, c.Y - target.Y));
    }
    // Each frame takes 21 off 255. Twelve frames leave 255 - 252 = 3, and the thirteenth stops at
    // 0 instead of going to -18.
    EXPECT_EQ(alphas, (std::vector<int>{234, 213, 192, 171, 150, 129, 108, 87, 66, 45, 24, 3, 0}));
    // The last frame is left out of the comparison, because the flight ends within that step; the
    // pairs up to the twelfth frame must each come closer.
    for (std::size_t i = 1; i + 1 < distances.size(); ++i)
        EXPECT_LT(distances[i], distances[i - 1]) << "frame " << i << " comes nearer the panel";
    EXPECT_FALSE(p.ShowAnimating);
    EXPECT_FALSE(p.FormFlags & form_flags::kMinimizeAnimation);
    EXPECT_FALSE(Layered(window));
    EXPECT_TRUE(platform::IsIconic(window));
    EXPECT_TRUE(timer->Restoring) << "the animation waits at the taskbar";

    // The window is iconic now, so this command starts the waiting timer backwards instead of
    // restoring at once.
    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    EXPECT_TRUE(p.FormFlags & form_flags::kRestoreAnimation);
    EXPECT_TRUE(platform::IsIconic(window)) << "shown only at the end";
    alphas.clear();
    // Unlike the minimize, the flight back keeps ShowAnimating set until it is over, so this loop
    // can watch it.
    for (int i = 0; i < 13 && p.ShowAnimating; ++i) {
        Step();
        alphas.push_back(timer->FrameAlpha);
    }
    // The same step of 21 counted upwards: 12 * 21 = 252, and the thirteenth frame is held at 255
    // instead of reaching 273.
    EXPECT_EQ(alphas, (std::vector<int>{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 255}));
    EXPECT_FALSE(p.ShowAnimating);
    EXPECT_FALSE(p.FormFlags & form_flags::kRestoreAnimation);
    EXPECT_FALSE(platform::IsIconic(window));
    EXPECT_TRUE(platform::IsWindowVisible(window));
    EXPECT_EQ(WindowBounds(window), before) << "back where it was";
    EXPECT_FALSE(Layered(window));
    EXPECT_EQ(timer->FrameWindow, nullptr) << "the cover is gone";
}

// Maximize chosen while the flight waits at the taskbar flies the form back
// as a restore does, and the form comes out maximized.
TEST_F(MinimizeAnimation, AMaximizeOfAFormWaitingAtTheTaskbarFliesItBackMaximized) {
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TSkinProvider& p = Provider(form);
    const platform::HWND window = form.Handle();
    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    // A flight of this length takes 13 frames, so 20 leaves room to finish and still bounds the
    // loop if the flag never clears.
    for (int i = 0; i < 20 && (p.FormFlags & form_flags::kMinimizeAnimation); ++i) Step();
    auto* timer = dynamic_cast<TxMinTimer*>(p.AnimationTimer());
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->Restoring) << "the animation waits at the taskbar";
    ASSERT_TRUE(platform::IsIconic(window));

    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
    EXPECT_TRUE(p.FormFlags & form_flags::kRestoreAnimation);
    EXPECT_TRUE(p.ShowAnimating);
    EXPECT_TRUE(Layered(window)) << "the form stays invisible under the frames";
    std::vector<int> alphas;
    for (int i = 0; i < 20 && p.ShowAnimating; ++i) {
        Step();
        alphas.push_back(timer->FrameAlpha);
    }
    // These are the values of a plain restore: the maximize changes only the state the form ends
    // in, not the frames.
    EXPECT_EQ(alphas, (std::vector<int>{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 255}));
    EXPECT_FALSE(p.FormFlags & form_flags::kRestoreAnimation);
    EXPECT_TRUE(platform::IsZoomed(window));
    EXPECT_TRUE(platform::IsWindowVisible(window));
    EXPECT_FALSE(Layered(window));
    EXPECT_EQ(timer->FrameWindow, nullptr) << "the cover is gone";
}

// The desktop's maximize of an iconified window arrives as a maximize
// command: the main form, minimized by the application, flies back from the
// taskbar as any other form does and comes out maximized.
TEST_F(MinimizeAnimation, AMaximizeOfTheMinimizedMainFormFliesItBackMaximized) {
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    // The first form made by Application->CreateForm becomes the main form, so one left over from
    // another test would make this form an ordinary one.
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* main = nullptr;
    Application->CreateForm(main);
    // The test deletes the form itself when it ends, which also frees the main form's place for
    // the next test.
    std::unique_ptr<TForm> mainOwned(main);
    main->SetBorderStyle(TFormBorderStyle::bsSizeable);
    main->SetBounds(40, 30, 300, 200);
    main->SetCaption("Главное");
    // The provider is owned by the form it is given and is freed with it, so no pointer is kept.
    new TSkinProvider(main);
    main->Show();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Другое");
    other.SetBounds(400, 300, 300, 200);
    Settle();
    // Both forms go through the same steps, so a difference in how the main form is handled shows
    // up under its caption in the failure text.
    for (TForm* form : {&other, main}) {
        TSkinProvider& p = Provider(*form);
        const platform::HWND window = form->Handle();
        platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
        for (int i = 0; i < 20 && (p.FormFlags & form_flags::kMinimizeAnimation); ++i) Step();
        auto* timer = dynamic_cast<TxMinTimer*>(p.AnimationTimer());
        ASSERT_NE(timer, nullptr) << form->Caption();
        ASSERT_TRUE(timer->Restoring) << form->Caption();
        ASSERT_TRUE(platform::IsIconic(window)) << form->Caption();

        // The request comes from the desktop's side and not as a command sent by the test, so
        // Settle is needed before the flags are read.
        platform::AdoptDesktopMaximize(window, true);
        Settle();
        EXPECT_TRUE(p.FormFlags & form_flags::kRestoreAnimation) << form->Caption();
        for (int i = 0; i < 20 && p.ShowAnimating; ++i) Step();
        EXPECT_FALSE(p.FormFlags & form_flags::kRestoreAnimation) << form->Caption();
        // If Restoring stayed set, the timer would still count as waiting at the taskbar, and the
        // next minimize could not start a fresh flight.
        EXPECT_FALSE(timer->Restoring) << form->Caption() << ": the flight no longer waits at the taskbar";
        EXPECT_TRUE(platform::IsZoomed(window)) << form->Caption();
        EXPECT_TRUE(platform::IsWindowVisible(window)) << form->Caption();
        EXPECT_FALSE(Layered(window)) << form->Caption();
        // Minimized again, it flies to the taskbar again.
        platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
        EXPECT_TRUE(p.FormFlags & form_flags::kMinimizeAnimation) << form->Caption();
        for (int i = 0; i < 20 && p.ShowAnimating; ++i) Step();
        EXPECT_TRUE(platform::IsIconic(window)) << form->Caption();
    }
}

// No timer may be created at all here, so the form must be iconic after Settle without the clock
// being advanced.
TEST_F(MinimizeAnimation, WithTheAnimationOffTheFormMinimizesPlainly) {
    manager.AnimEffects().Minimizing()->Active = false;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    Settle();
    EXPECT_EQ(Provider(form).AnimationTimer(), nullptr);
    EXPECT_TRUE(platform::IsIconic(form.Handle()));
    EXPECT_FALSE(Layered(form.Handle()));
}

// The main form minimized from its title button is the application's to
// minimize: its window's hook flies it, while the provider's own position
// handling stays out (SuppressAnimation). Any other form flies by itself.
TEST_F(MinimizeAnimation, TheMainFormFliesThroughTheApplicationAnyOtherFormByItself) {
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* main = nullptr;
    Application->CreateForm(main);
    std::unique_ptr<TForm> mainOwned(main);
    main->SetBorderStyle(TFormBorderStyle::bsSizeable);
    main->SetBounds(40, 30, 300, 200);
    main->SetCaption("Главное");
    new TSkinProvider(main);
    main->Show();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Другое");
    other.SetBounds(400, 300, 300, 200);
    Settle();
    // The main form comes first, so the state it leaves behind would show in the second round if
    // it were not reset there.
    for (const auto& [form, byApplication] :
         {std::pair<TForm*, bool>{main, true}, std::pair<TForm*, bool>{&other, false}}) {
        // Clears the ssMinimize left by the main form's round. Otherwise the other form would seem
        // to have been minimized by the application too.
        manager.SetShowState(TxShowState::ssIgnore);
        TSkinProvider& p = Provider(*form);
        // The button's rectangle is relative to the form and the mouse works in screen
        // coordinates, so the form's origin is added to the button's centre.
        const TRect button = p.MinButton.Rect;
        const TPoint origin = p.FormOrigin();
        platform::testing::MoveMouse(origin.X + (button.Left + button.Right) / 2, origin.Y + (button.Top + button.Bottom) / 2);
        Settle();
        // Each mouse action is settled before the next, so that the button has seen the pointer
        // arrive before the press, and the press before the release.
        platform::testing::PressMouse(0);
        Settle();
        platform::testing::ReleaseMouse(0);
        Settle();
        EXPECT_NE(p.AnimationTimer(), nullptr) << form->Caption();
        // Compares two truths: the application's state must be ssMinimize for the main form and
        // must be something else for the other one.
        EXPECT_EQ(manager.ShowState() == TxShowState::ssMinimize, byApplication) << form->Caption();
        // The suppression holds only while the application minimizes the form. Left set, it would
        // keep the provider out of later animations.
        EXPECT_FALSE(p.SuppressAnimation) << form->Caption();
        for (int i = 0; i < 13 && p.ShowAnimating; ++i) Step();
        EXPECT_TRUE(platform::IsIconic(form->Handle())) << form->Caption();
    }
}

// The blend goes from 255 down to 170, a distance of 85, and the requested time decides how much
// each tick takes off.
TEST_F(MinimizeAnimation, TheMoveBlendStepsDownToItsValueOrJumpsForAShortTime) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    struct Case {
        unsigned time;
        int step;
        std::vector<int> alphas;  // shown on the first ticks
    };
    // The first tick shows the starting 255, and the steps begin with the second. A step of 85
    // arrives at once and then stays at 170; a step of 9 gives 246 and 237. A time of 0 behaves
    // like one step, and a long time still moves by at least 1.
    const std::vector<Case> cases = {
        {12, 85, {255, 170, 170}},
        {0, 85, {255, 170, 170}},
        {120, 9, {255, 246, 237}},  // 85 / 10 rounded
        {1000, 1, {255, 254, 253}},
    };
    for (const Case& c : cases) {
        // Every case reuses the same form, whose alpha the case before has already lowered. The
        // expected 255 on the first tick shows that a new timer starts from opaque again.
        TxMoveTimer timer(form.Handle(), 170, c.time);
        EXPECT_EQ(timer.AlphaStep, c.step) << c.time;
        // The interval is the same for all times; a longer blend takes smaller steps, not slower
        // ticks.
        EXPECT_EQ(timer.Interval(), kMoveBlendStepMs);
        timer.SetEnabled(true);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.alphas.size(); ++i) {
            platform::testing::AdvanceClock(kMoveBlendStepMs);
            Settle();
            platform::BYTE alpha = 0;
            // Reads the alpha back from the window itself, so the test sees what was applied and
            // not what the timer meant to apply.
            platform::GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, nullptr);
            shown.push_back(alpha);
        }
        EXPECT_EQ(shown, c.alphas) << c.time;
    }
}

}  // namespace
