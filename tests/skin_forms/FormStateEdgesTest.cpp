// Edges of a skinned form's state changes: the system's own minimize
// animation around a skinned flight.

#include "FormSkinFixture.h"
#include "BorderWindowsOn.h"
#include "EditedSkinFixture.h"

#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"

#include "platform/system/Clock.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"

#include <string>
#include <utility>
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
        for (int i = 0; i < 20 && (Provider(form).FormFlags & form_flags::kMinimizeAnimation); ++i) {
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


// A skin whose maximized title is taller than the system's caption (and
// its margin) places a maximized form with a border window lower by the
// difference and shortens it by as much; a shorter title changes nothing.
TEST_F(FormStateEdges, ATallMaximizedTitleLowersAndShortensTheMaximizedForm) {
    const auto borders = BorderWindowsOn(manager);
    const platform::RECT work = platform::WorkArea();
    struct Case {
        const char* what;
        int titleOverCaption;  // MAXHEIGHT less the system caption
        int extra;
    };
    const std::vector<Case> cases = {
        {"title as tall as the caption", 0, 0},
        {"title within the margin", 4, 0},
        {"title 14 over the caption", 14, 10},
    };
    const std::string original = manager.SkinName();
    const int caption = platform::GetSystemMetrics(platform::SM_CYCAPTION);
    for (const Case& c : cases) {
        // Each row its own edited skin, loaded anew.
        manager.SetSkinName(original);
        if (const int old = manager.InternalSkins().IndexOf(kEditedSkinName); old >= 0)
            manager.InternalSkins().Delete(old);
        UseEditedInternalSkin(manager, [&](const std::string& options) {
            return WithSkinValue(options, "GLOBALINFO", "MAXHEIGHT", std::to_string(caption + c.titleOverCaption));
        });
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        TSkinProvider& p = Provider(form);
        ASSERT_NE(p.BorderWindow(), nullptr);
        ASSERT_EQ(p.MaxTitleExtra(), c.extra) << c.what;
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
        Settle();
        ASSERT_TRUE(platform::IsZoomed(form.Handle())) << c.what;
        const int f = GetFrameWidth(form.Handle(), nullptr, false);
        const TRect shown = WindowBounds(form.Handle());
        EXPECT_EQ(shown.Left, work.left - f) << c.what;
        EXPECT_EQ(shown.Top, work.top - f + c.extra) << c.what;
        EXPECT_EQ(shown.Height(), work.bottom - work.top + 2 * f - c.extra) << c.what;
        EXPECT_EQ(p.UseSysTitleHeight, c.extra > 0) << c.what;
        forms.clear();
    }
}


// A child asks its form whether the background under it varies: a form
// whose section is see-through answers yes, as does one whose frame picture
// paints its middle or one with a gradient; a plain one no.
TEST_F(FormStateEdges, AFormTellsItsChildrenWhetherItsBackgroundVaries) {
    const std::string original = manager.SkinName();
    const std::string frameOnly = "^0104^0000^0136^0016^0004^0004^0004^0004^2^0^1^0";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> keys;
        platform::LRESULT varies;
    };
    const std::vector<Case> cases = {
        {"the frame picture paints the middle", {}, 1},
        {"plain colour inside a frame-only picture", {{"BORDERSMASK", frameOnly}}, 0},
        {"see-through inside a frame-only picture", {{"BORDERSMASK", frameOnly}, {"TRANSPARENCY", "50"}}, 1},
        {"gradient inside a frame-only picture",
         {{"BORDERSMASK", frameOnly}, {"GRADIENTDATA", "16777215;13421772;100;1;0"}, {"GRADIENTPERCENT", "100"}},
         1},
    };
    for (const Case& c : cases) {
        manager.SetSkinName(original);
        if (const int old = manager.InternalSkins().IndexOf(kEditedSkinName); old >= 0)
            manager.InternalSkins().Delete(old);
        UseEditedInternalSkin(manager, [&](const std::string& options) {
            std::string edited = options;
            for (const auto& [key, value] : c.keys) edited = WithSkinValue(edited, "FORM", key, value);
            return edited;
        });
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Фон");
        ASSERT_TRUE(Provider(form).SkinData().HasSkin(true)) << c.what;
        EXPECT_EQ(platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(ScBackgroundVaries), 0), c.varies)
            << c.what;
        // A sender that dispatches its own message finds the answer in lParam too.
        TMessage asked{SkinCommandMsg, MakeSkinWParam(ScBackgroundVaries), -1, 0};
        form.WindowProc(asked);
        EXPECT_EQ(asked.LParam, c.varies) << c.what;
        forms.clear();
    }
    manager.SetSkinName(original);
}

}  // namespace
