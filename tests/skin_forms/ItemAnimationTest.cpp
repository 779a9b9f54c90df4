// The fade of a title-bar item on the stepped clock: the alpha of each
// step, the layered window over the item, the end of a fade-out, and the
// mouse leaving a hot item.

#include "FormSkinFixture.h"

#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"

#include "skin/core/animation/CoverWindows.h"

#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <vector>

namespace {

class ItemFade : public FormSkinTest {
protected:
    TForm& Shown() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 480, 220, "Затухание");
        bar = new TSkTitleBar(&form);
        TxTitleBarItem& item = bar->Items().Add();
        item.SetAutoSize(false);
        item.SetWidth(40);
        item.SetHeight(16);
        item.SetCaption("Пункт");
        form.Show();
        Settle();
        return form;
    }
    TxTitleBarItem& Item() const { return bar->Items().Items(0); }
    TPoint ItemScreenCentre(TForm& form) const {
        const TPoint origin = Provider(form).FormOrigin();
        const TRect& r = Item().ItemRect;
        return {origin.X + (r.Left + r.Right) / 2, origin.Y + (r.Top + r.Bottom) / 2};
    }
    void Send(TForm& form, platform::UINT msg, platform::WPARAM code) const {
        const TPoint at = ItemScreenCentre(form);
        platform::SendMessage(form.Handle(), msg, code, platform::MakePointParam(at.X, at.Y));
    }
    // The mouse over the item, and the move over it the form hears.
    void Hover(TForm& form) const {
        const TPoint centre = ItemScreenCentre(form);
        platform::testing::MoveMouse(centre.X, centre.Y);
        Settle();
        Send(form, platform::WM_NCMOUSEMOVE, 2000);
    }
    // One timer step on the stepped clock; the alpha then shown.
    int Step() const {
        platform::testing::AdvanceClock(kItemFadeIntervalMs);
        Settle();
        return Item().Animation ? Item().Animation->ShownAlpha : -2;
    }
    TSkTitleBar* bar = nullptr;
    platform::testing::VirtualClockScope clock;
};

TEST_F(ItemFade, AHotItemFadesInInTenStepsOverItsPlace) {
    TForm& form = Shown();
    Hover(form);
    ASSERT_NE(Item().Animation, nullptr);
    TxItemAnimation& fade = *Item().Animation;
    std::vector<int> alphas{fade.ShownAlpha};
    for (int i = 0; i < 9; ++i) alphas.push_back(Step());
    EXPECT_EQ(alphas, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
    EXPECT_EQ(fade.StepCount, -1);
    EXPECT_TRUE(fade.Enabled()) << "the timer keeps watching the mouse";
    ASSERT_NE(fade.LayerWindow, nullptr);
    const TPoint origin = Provider(form).FormOrigin();
    TRect expected = Item().ItemRect;
    expected = TRect(origin.X + expected.Left, origin.Y + expected.Top, origin.X + expected.Right,
                     origin.Y + expected.Bottom);
    EXPECT_EQ(WindowBounds(fade.LayerWindow->Handle()), expected);
    EXPECT_EQ(Step(), 255) << "nothing more is shown while the mouse stays";
}

// The platform's own leave notice is taken away, so only the fade's watch
// can see the mouse go between two ticks.
TEST_F(ItemFade, TheMouseLeavingBetweenTicksEndsTheHotLookOnceAndFadesItOut) {
    TForm& form = Shown();
    const TPoint centre = ItemScreenCentre(form);
    platform::testing::MoveMouse(centre.X, centre.Y);
    Settle();
    int leaves = 0;
    form.WindowProc = [&leaves, previous = form.WindowProc](TMessage& m) {
        if (m.Msg == platform::WM_MOUSELEAVE) ++leaves;
        previous(m);
    };
    Send(form, platform::WM_NCMOUSEMOVE, 2000);
    for (int i = 0; i < 9; ++i) Step();
    ASSERT_EQ(Item().Animation->StepCount, -1);
    platform::TRACKMOUSEEVENT cancel;
    cancel.dwFlags = platform::TME_CANCEL | platform::TME_LEAVE | platform::TME_NONCLIENT;
    cancel.hwndTrack = form.Handle();
    platform::TrackMouseEvent(&cancel);
    // Far from the item, outside the form.
    platform::testing::MoveMouse(2, 2);
    Settle();
    ASSERT_EQ(Item().CurrentState(), kItemHot);
    leaves = 0;
    std::vector<int> alphas{Step()};
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(Item().CurrentState(), kItemNormal);
    for (int i = 0; i < 9; ++i) alphas.push_back(Step());
    EXPECT_EQ(alphas, (std::vector<int>{255, 225, 200, 175, 150, 125, 100, 75, 50, 25}));
    ASSERT_NE(Item().Animation, nullptr);
    Step();
    TxItemAnimation& fade = *Item().Animation;
    EXPECT_EQ(fade.AnimState, -1);
    EXPECT_FALSE(fade.Enabled());
    EXPECT_EQ(fade.LayerWindow, nullptr);
    EXPECT_EQ(fade.StateImage, nullptr);
    EXPECT_EQ(leaves, 1) << "the leave is sent once";
}

TEST_F(ItemFade, APressDuringTheFadeInKeepsTheHotWindowUntilThePressedOneShows) {
    TForm& form = Shown();
    Hover(form);
    Step();
    Step();
    TxItemAnimation& fade = *Item().Animation;
    const TForm* hotWindow = fade.LayerWindow.get();
    ASSERT_NE(hotWindow, nullptr);
    Send(form, platform::WM_NCLBUTTONDOWN, 2000);
    EXPECT_EQ(fade.OldLayerWindow.get(), hotWindow);
    EXPECT_EQ(fade.AnimState, kItemPressed);
    Step();
    EXPECT_EQ(fade.OldLayerWindow, nullptr);
    ASSERT_NE(fade.LayerWindow, nullptr);
    EXPECT_EQ(fade.ShownAlpha, 255) << "a press shows at once";
    Send(form, platform::WM_NCLBUTTONUP, 2000);
}

// Each step puts the fade's window after the window before the form, which
// from the second step on is the fade's window itself: it stays right above
// the form, under a window that lies above the form.
TEST_F(ItemFade, TheFadesWindowStaysRightAboveTheFormUnderAWindowAboveIt) {
    TForm& form = Shown();
    TForm& above = ShownForm(TFormBorderStyle::bsSizeable, 200, 120, "Сверху");
    above.SetBounds(600, 400, 200, 120);
    platform::SetWindowPos(form.Handle(), above.Handle(), 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    Settle();
    Hover(form);
    ASSERT_NE(Item().Animation, nullptr);
    TxItemAnimation& fade = *Item().Animation;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(fade.LayerWindow, nullptr);
        const platform::HWND layer = fade.LayerWindow->Handle();
        EXPECT_EQ(platform::GetWindow(form.Handle(), platform::GW_HWNDPREV), layer) << "step " << i;
        EXPECT_EQ(platform::GetWindow(layer, platform::GW_HWNDPREV), above.Handle()) << "step " << i;
        Step();
    }
}

TEST_F(ItemFade, AnItemChangeDropsTheFadesPictures) {
    TForm& form = Shown();
    Hover(form);
    TxItemAnimation& fade = *Item().Animation;
    ASSERT_NE(fade.StateImage, nullptr);
    Item().SetCaption("Другой");
    EXPECT_EQ(fade.StateImage, nullptr);
    EXPECT_EQ(fade.LayerWindow, nullptr);
    Step();
    EXPECT_NE(fade.StateImage, nullptr) << "made again from the new look";
}

}  // namespace
