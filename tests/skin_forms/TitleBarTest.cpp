// A form's title-bar component on the skinned title: which one the provider
// takes, the room the title layout gives it, and the caption kept inside it.

#include "FormSkinFixture.h"

#include "skin/forms/titlebar/TitleBar.h"

#include <algorithm>

namespace {

// Records where it was asked to arrange its items.
class FakeTitleBar : public TSkTitleBar {
public:
    using TSkTitleBar::TSkTitleBar;
    // Keeps the bar's rectangle as it stands at the moment of the call, so a test can tell whether
    // BarRect was already set by then or only changed later. It does not call the base method, so
    // no items are arranged.
    void ArrangeItems() override {
        ++arranged;
        arrangedIn = BarRect;
    }
    int arranged = 0;
    TRect arrangedIn;
};

using TitleBar = FormSkinTest;

// Runs both orders of creation, bar first and provider first, which is why the provider is created
// explicitly here.
TEST_F(TitleBar, TheProviderTakesTheFormsTitleBarMadeBeforeOrAfterItAndForgetsItWhenFreed) {
    for (const bool barFirst : {true, false}) {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& form = *forms.back();
        FakeTitleBar* bar = nullptr;
        if (barFirst) {
            new FakeTitleBar(&form);  // an earlier one: the last made is taken
            bar = new FakeTitleBar(&form);
        }
        TSkinProvider* provider = TSkinProvider::CreateRuntime(&form);
        if (!barFirst) bar = new FakeTitleBar(&form);
        EXPECT_EQ(provider->TitleBar(), bar) << barFirst;
        // In the first round the earlier bar is still on the form, yet the provider must report
        // none: it does not fall back to another bar.
        delete bar;
        EXPECT_EQ(provider->TitleBar(), nullptr) << barFirst;
    }
}

TEST_F(TitleBar, TheLayoutGivesItTheRoomBetweenTheIconAndTheButtons) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 200, "Заголовок");
    auto* bar = new FakeTitleBar(&form);
    form.Show();
    Settle();
    TSkinProvider& provider = Provider(form);
    ASSERT_EQ(provider.TitleBar(), bar);
    // With no call at all, arrangedIn would say nothing about the layout.
    ASSERT_GT(bar->arranged, 0);
    ASSERT_TRUE(provider.TitleIconShown());
    const int space = provider.UseBigButtons ? manager.SkinData().TitleIconSpacing : 0;
    const int leftmostButton = std::min({provider.CloseButton.Rect.Left, provider.MaxButton.Rect.Left,
                                         provider.MinButton.Rect.Left});
    // Six pixels stay free on each side, plus the skin's spacing before big buttons. With the
    // leftmost button at 340 and a spacing of 4, the right edge is 340 - 4 - 6 = 330.
    EXPECT_EQ(bar->BarRect, TRect(provider.TitleIconBounds.Right + 6, provider.TitleTop(),
                                  leftmostButton - space - 6, provider.TitleBottom));
    EXPECT_EQ(bar->arrangedIn, bar->BarRect);
    EXPECT_EQ(bar->BarCenterY, provider.TitleCenterY);
    EXPECT_EQ(bar->FullRight, provider.CloseButton.Rect.Right);
}

TEST_F(TitleBar, TheCaptionStaysInsideTheBarOrIsLeftOutWhenTheBarSaysSo) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 520, 200, "Заголовок окна");
    auto* bar = new FakeTitleBar(&form);
    bar->SetShowCaption(true);
    bar->LeftMargin = 120;
    bar->RightMargin = 30;
    form.Show();
    Settle();
    const auto [left, right] = CaptionInkColumns(form);
    ASSERT_LE(left, right) << "the caption shows";
    // The text keeps 8 pixels from the margin. With a left margin of 120, ink may start at 127
    // from the bar's left edge at the earliest, counting the pixel allowed for the glow.
    EXPECT_GE(left, bar->BarRect.Left + bar->LeftMargin + 8 - 1);  // a glow may reach a pixel out
    EXPECT_LE(right, bar->BarRect.Right - bar->RightMargin - 8);
    bar->SetShowCaption(false);
    // The title is repainted before the ink is measured again, so the columns come from a drawing
    // made with the caption off.
    Provider(form).InvalidateNonClient();
    Settle();
    const auto hidden = CaptionInkColumns(form);
    // A first column greater than the last is how an empty result reads, the reverse of the check
    // made while the caption shows.
    EXPECT_GT(hidden.first, hidden.second) << "no caption drawn";
}

}  // namespace
