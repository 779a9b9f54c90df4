/*
 * Checks the glow windows drawn round a control: where they sit, how they are cropped and stacked,
 * and when they are freed. The fixture supplies a skin, an owner form and a control rectangle.
 * Tests create glows directly through CreateGlowEffect, or through TSkCtrlSkinData, which reaches
 * the same functions once they are registered. A glow is known by its index in one global list
 * that outlives a single test, so the fixture empties that list at the end. Expected positions
 * rest on skin borders of 10 pixels and a margin of 4.
 */
#include "EffectsSkinFixture.h"

#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/startup/SkinEngineStart.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GlowWindows : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, because the constructor already shows a
    // form.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    GlowWindows() {
        owner.SetBounds(150, 100, 300, 200);
        owner.Show();
    }
    // This body runs before the members are destroyed, so the glows go while the owner and the
    // manager still exist.
    ~GlowWindows() override { FreeAllGlowEffects(true); }
    // `visible` is passed in two ways: as `control` itself, for which the whole glow is expected,
    // and as a rectangle measured from the control's top-left corner, for the cropped cases.
    int Create(const TRect& visible, const char* mask = "GLOW") {
        return CreateGlowEffect(control, visible, "BUTTON", &manager, owner.Handle(), 4, mask);
    }
    // The index must name a live glow, since a freed slot holds a null pointer; tests therefore
    // assert the index first.
    platform::HWND GlowWindow(int index) { return Glows()[std::size_t(index)]->GlowForm()->Handle(); }
    static const std::vector<std::unique_ptr<TxGlowEffect>>& Glows() { return ::GlowEffects(); }

    TSkinManager manager{nullptr};
    TEffectsSkin skin{manager};
    TForm owner{nullptr};
    const TRect control{200, 150, 300, 180};  // 100 x 30 on the screen
};

TEST_F(GlowWindows, SurroundsTheControlWithTheSkinsImageAndLetsTheMousePass) {
    ASSERT_EQ(skin.errors, "");
    const int index = Create(control);
    ASSERT_EQ(index, 0);
    const platform::HWND glow = GlowWindow(index);
    platform::RECT r{};
    platform::GetWindowRect(glow, &r);
    // The border reaches 10 pixels out and the margin pulls it 4 back in, so the window starts 6
    // before the control: 200 - 6 = 194 and 150 - 6 = 144. Its size is 100 + 2 x 6 = 112 by 30 + 2
    // x 6 = 42.
    EXPECT_EQ(TRect(r), TRect(194, 144, 194 + 112, 144 + 42));
    // Comparing with the whole mask requires all four bits, which in Win32 are no-activate,
    // layered, tool window and transparent.
    EXPECT_EQ(platform::GetWindowLong(glow, platform::GWL_EXSTYLE) & 0x080800A0, 0x080800A0);
    EXPECT_TRUE(platform::IsWindowVisible(glow));
    EXPECT_EQ(platform::GetWindow(owner.Handle(), platform::GW_HWNDPREV), glow) << "just above its owner";
    auto picture = platform::ComposedPicture(glow);
    ASSERT_TRUE(picture);
    // The halo lies in the borders; the centre, where the control is, stays clear.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{111, 41}, std::pair{56, 2}, std::pair{3, 21}}) {
        const platform::Pixel p = picture->Get(x, y);
        EXPECT_EQ(p >> 24, kGlowAlpha) << x << "," << y;
        // With premultiplied colours a fully green pixel has a green value equal to its alpha,
        // give or take one for rounding.
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), static_cast<int>(kGlowAlpha), 1) << "premultiplied green";
        EXPECT_EQ(p & 0xFF00FF, 0u);
    }
    EXPECT_EQ(picture->Get(56, 21), 0u);
    EXPECT_EQ(platform::SendMessage(glow, platform::WM_NCHITTEST, 0, 0), platform::HTTRANSPARENT);
}

TEST_F(GlowWindows, CropsToTheVisiblePartOfTheControl) {
    const int index = Create(TRect(20, 0, 100, 30));
    ASSERT_GE(index, 0);
    platform::RECT r{};
    platform::GetWindowRect(GlowWindow(index), &r);
    // Left crop 10 + 20 - 4 = 26.
    EXPECT_EQ(TRect(r), TRect(220, 144, 220 + 86, 144 + 42));
}

// Borders 10, margin 4: the whole glow is 112 x 42 at (194, 144); a hidden
// side of the control crops the glow on that side.
TEST_F(GlowWindows, CropsOnEverySideOfTheControlThatIsHidden) {
    // A crop on the left or top moves the window's origin as well as shrinking it (194 + 26 = 220,
    // 112 - 26 = 86); a crop on the right or bottom only shrinks it.
    const struct {
        TRect visible, window;
    } cases[] = {
        {TRect(0, 0, 100, 30), TRect(194, 144, 194 + 112, 144 + 42)},
        {TRect(20, 0, 100, 30), TRect(220, 144, 220 + 86, 144 + 42)},   // left: 10 + 20 - 4 = 26
        {TRect(0, 0, 60, 30), TRect(194, 144, 194 + 66, 144 + 42)},     // right: 100 + 10 - 60 - 4 = 46
        {TRect(0, 0, 100, 20), TRect(194, 144, 194 + 112, 144 + 26)},   // bottom: 30 + 10 - 20 - 4 = 16
        {TRect(0, 10, 100, 30), TRect(194, 160, 194 + 112, 160 + 26)},  // top: 10 + 10 - 4 = 16
    };
    for (const auto& c : cases) {
        int index = Create(c.visible);
        ASSERT_GE(index, 0);
        platform::RECT r{};
        platform::GetWindowRect(GlowWindow(index), &r);
        EXPECT_EQ(TRect(r), c.window) << c.visible.Left << "," << c.visible.Top << "," << c.visible.Right << ","
                                      << c.visible.Bottom;
        FreeGlowEffect(index);
    }
}

// A topmost owner's glow is topmost too; another window's stays below the
// topmost ones, just above its owner.
TEST_F(GlowWindows, ATopmostOwnerGetsATopmostGlow) {
    for (bool topmost : {false, true}) {
        // The flags make the zero position and size ignored, so only the stacking changes. This
        // comes before Create so that the glow is made for the owner's new state.
        platform::SetWindowPos(owner.Handle(), topmost ? platform::HWND_TOPMOST : platform::HWND_NOTOPMOST, 0, 0, 0,
                               0, platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
        int index = Create(control);
        ASSERT_GE(index, 0);
        const platform::HWND glow = GlowWindow(index);
        EXPECT_EQ((platform::GetWindowLong(glow, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST) != 0, topmost);
        EXPECT_EQ(platform::GetWindow(owner.Handle(), platform::GW_HWNDPREV), glow) << topmost;
        FreeGlowEffect(index);
    }
}

TEST_F(GlowWindows, NoGlowWithoutItsImageOrWithoutLayeredWindows) {
    EXPECT_EQ(Create(control, "NOSUCH"), -1);
    // An empty table takes the layered-window functions away, and the call hands back the old one.
    // The check before the restore is an EXPECT because a failed ASSERT would return early and
    // leave the empty table in place for later tests.
    const TSkLayeredEntryPoints saved = skin_testing::ReplaceLayeredEntryPoints({});
    EXPECT_EQ(Create(control), -1);
    skin_testing::ReplaceLayeredEntryPoints(saved);
    EXPECT_TRUE(Glows().empty());
}

TEST_F(GlowWindows, AMarginThatLeavesNoPictureOrAPictureTooLargeMakesNoGlow) {
    // Borders 10 round a 100 x 30 control: the glow is 120 - 2 x margin wide.
    struct Case {
        int Margin;
        bool Made;
    };
    // Margin 60 leaves a width of 120 - 120 = 0, and -100000 asks for a picture 200120 pixels
    // wide. For the last two, doubling the margin already passes the range of a 32-bit int: 2 x
    // 2^30 = 2147483648.
    const Case cases[] = {{4, true}, {-5, true}, {60, false}, {-100000, false}, {1 << 30, false}, {2000000000, false}};
    for (const Case& c : cases) {
        int index = -2;
        EXPECT_NO_THROW(index = CreateGlowEffect(control, control, "BUTTON", &manager, owner.Handle(), c.Margin, "GLOW"))
            << c.Margin;
        EXPECT_EQ(index >= 0, c.Made) << c.Margin;
        EXPECT_EQ(Glows().size(), c.Made ? 1u : 0u) << c.Margin;
        // Empties the list itself, so the size check of the next case starts from zero.
        FreeAllGlowEffects(true);
    }
}

TEST_F(GlowWindows, TheEnginesStopEmptiesTheList) {
    StartSkinEngine({}, "");
    // Stops the engine even when an ASSERT returns early. On the normal path it runs after the
    // explicit stop below, so a second stop has to be harmless.
    ScopeExit stopped([] { StopSkinEngine(); });
    ASSERT_TRUE(SkinEngineStarted());
    ASSERT_EQ(Create(control), 0);
    ASSERT_EQ(Create(control), 1);
    StopSkinEngine();
    EXPECT_TRUE(Glows().empty());
}

TEST_F(GlowWindows, IndexesStayWhileGlowsLiveAndFreeingTwiceDoesNothing) {
    int a = Create(control), b = Create(control);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    const platform::HWND second = GlowWindow(b);
    FreeGlowEffect(a);
    EXPECT_EQ(a, -1);
    // A stale copy of an index is left as it is, whereas freeing a live glow sets the caller's
    // variable to -1.
    int again = 0;
    FreeGlowEffect(again);  // the first glow's old index: already freed
    EXPECT_EQ(again, 0);
    FreeGlowEffect(a);
    EXPECT_EQ(Create(control), 2) << "new glows go to the end";
    EXPECT_TRUE(platform::IsWindow(second));
    int outside = 7;
    FreeGlowEffect(outside);
    EXPECT_EQ(outside, 7);
    // The window is expected to be gone at once here, with no messages pumped in between.
    FreeAllGlowEffects(true);
    EXPECT_TRUE(Glows().empty());
    EXPECT_FALSE(platform::IsWindow(second));
}

// Counts the filled slots. The list's size would not do, because a freed glow leaves its empty
// slot behind to keep the other indexes valid.
int LiveGlows() {
    return static_cast<int>(std::count_if(GlowEffects().begin(), GlowEffects().end(),
                                          [](const std::unique_ptr<TxGlowEffect>& glow) { return glow != nullptr; }));
}

TEST_F(GlowWindows, SkinDataFreesItsGlowWhenDestroyedOrGivenAnotherSection) {
    SetSkinGlowFunctions({CreateGlowEffect, FreeGlowEffect, nullptr, nullptr});
    // The registered functions are global, so they are cleared on every way out. Being declared
    // before the skin data, this guard runs after its destructor, which still needs the free
    // function.
    ScopeExit forget([] { SetSkinGlowFunctions({}); });
    TPanel panel(nullptr);
    auto data = std::make_unique<TSkCtrlSkinData>(&panel, false);
    data->SetSkinManager(&manager);
    data->SetSkinSection("BUTTON");
    // The index is stored by hand, after the section is set, because a change of section frees the
    // glow.
    data->GlowIndex = Create(control);
    ASSERT_GE(data->GlowIndex, 0);
    const platform::HWND window = GlowWindow(data->GlowIndex);
    EXPECT_EQ(LiveGlows(), 1);
    data.reset();
    EXPECT_EQ(LiveGlows(), 0) << "the skin data's destructor frees its glow";
    platform::testing::PumpMessages();
    EXPECT_FALSE(platform::IsWindow(window));

    TSkCtrlSkinData other(&panel, false);
    other.SetSkinManager(&manager);
    other.GlowIndex = Create(control);
    EXPECT_EQ(LiveGlows(), 1);
    other.SetSkinSection("NOFADE");
    EXPECT_EQ(LiveGlows(), 0) << "a new section frees the old section's glow";
    EXPECT_EQ(other.GlowIndex, -1);
}

// The road a control's glow takes: a panel whose right 40 pixels lie past
// its form's client area glows only round the part that shows.
TEST_F(GlowWindows, AControlPartlyOutsideItsFormGlowsRoundWhatShows) {
    SetSkinGlowFunctions({CreateGlowEffect, FreeGlowEffect, nullptr, nullptr});
    ScopeExit forget([] { SetSkinGlowFunctions({}); });
    const struct {
        int hidden, width;
    } cases[] = {{0, 112}, {40, 112 - (100 + 10 - 60 - 4)}};
    for (const auto& c : cases) {
        TPanel panel(nullptr);
        panel.SetParent(&owner);
        // Only 100 - hidden pixels of the panel stay inside the client area; with 40 hidden, the
        // glow loses 100 + 10 - 60 - 4 = 46 of its 112 columns and keeps 66.
        panel.SetBounds(owner.ClientWidth() - 100 + c.hidden, 20, 100, 30);
        TSkCtrlSkinData data(&panel, false);
        data.SetSkinManager(&manager);
        data.SetSkinSection("BUTTON");
        // Stands in for the mouse entering the panel; RefreshGlow then creates the glow and stores
        // its index.
        data.MouseInside = true;
        data.RefreshGlow(false, nullptr);
        ASSERT_GE(data.GlowIndex, 0) << c.hidden;
        platform::RECT r{};
        platform::GetWindowRect(GlowWindow(data.GlowIndex), &r);
        EXPECT_EQ(r.right - r.left, c.width) << c.hidden;
        EXPECT_EQ(r.bottom - r.top, 42) << c.hidden;
    }
}

}  // namespace
