// A text after the caption in the title, in a font and colour of its own,
// and the title without its caption.

#include "FormSkinFixture.h"

#include "skin/forms/provider/AddedTitle.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Colors.h"

namespace {

constexpr TColor kAddedTitleGreen = 0x00FF00;  // pixel 0x00FF00 too

// The columns of the title band holding pixels of exactly `rgb`.
std::vector<int> ColumnsOf(const TBitmap& image, int bottom, std::uint32_t rgb) {
    std::vector<int> columns;
    for (int x = 0; x < image.Width(); ++x)
        for (int y = 0; y < bottom; ++y)
            if (Rgb(image, x, y) == rgb) {
                columns.push_back(x);
                break;
            }
    return columns;
}

class AddedTitle : public FormSkinTest {
protected:
    // The green of the added font as the form's look shows it: as it is on
    // an active form, half the title's text colour on an inactive one.
    std::uint32_t Green(TForm& form) {
        TSkinProvider& p = Provider(form);
        if (p.ActiveLook) return 0x00FF00;
        const auto& section = Section(p.TitleSectionName());
        return ExchangeRedBlue(MixTwoColors(0x00FF00, ColorToRGB(static_cast<TColor>(section.FontColor[0])), 0.5)) &
               0xFFFFFF;
    }
    TForm& Shown(const std::string& caption, const std::string& added, bool showMain) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 460, 200, caption);
        TFont font;
        font.SetColor(kAddedTitleGreen);
        font.SetStyle({TFontStyle::fsBold});
        lastProvider->AddedTitle().SetFont(&font);
        lastProvider->AddedTitle().SetText(added);
        lastProvider->AddedTitle().SetShowMainCaption(showMain);
        form.Show();
        Settle();
        return form;
    }
};

TEST_F(AddedTitle, TheTextFollowsTheCaptionOrTakesItsPlace) {
    TForm& both = Shown("Главное окно", "[журнал]", true);
    TForm& alone = Shown("Главное окно", "[журнал]", false);
    TForm& none = Shown("Главное окно", "", true);
    auto green = [&](TForm& form) {
        TSkinProvider& p = Provider(form);
        return ColumnsOf(*p.SkinData().CacheBitmap, p.TitleBottom, Green(form));
    };
    const auto afterCaption = green(both), inPlace = green(alone);
    ASSERT_GT(afterCaption.size(), 10u);
    ASSERT_GT(inPlace.size(), 10u);
    EXPECT_TRUE(green(none).empty());
    // The same text, moved left by the caption it no longer follows.
    EXPECT_EQ(afterCaption.size(), inPlace.size());
    const int shift = afterCaption.front() - inPlace.front();
    EXPECT_GT(shift, 40);
    for (std::size_t i = 0; i < inPlace.size(); ++i) EXPECT_EQ(afterCaption[i] - inPlace[i], shift);
    // Both stay right of the icon and left of the buttons.
    TSkinProvider& p = Provider(alone);
    EXPECT_GT(inPlace.front(), p.TitleIconBounds.Right);
    EXPECT_LT(afterCaption.back(), Provider(both).MinButton.Rect.Left);
    // The caption's own letters show only where the caption is shown.
    const auto& section = Section(p.TitleSectionName());
    const auto captionColour = [&](TForm& form) {
        TSkinProvider& fp = Provider(form);
        return ExchangeRedBlue(static_cast<std::uint32_t>(fp.ActiveLook ? section.HotFontColor[0] : section.FontColor[0]));
    };
    EXPECT_FALSE(ColumnsOf(*Provider(none).SkinData().CacheBitmap, Provider(none).TitleBottom, captionColour(none) & 0xFFFFFF).empty());
    EXPECT_TRUE(ColumnsOf(*Provider(alone).SkinData().CacheBitmap, Provider(alone).TitleBottom, captionColour(alone) & 0xFFFFFF).empty());
}

TEST_F(AddedTitle, ChangingTheTextRepaintsTheTitle) {
    TForm& form = Shown("Окно", "", true);
    TSkinProvider& p = Provider(form);
    auto greenOnScreen = [&] {
        const auto screen = platform::testing::WindowPixels(form.Handle());
        for (int y = 0; y < p.TitleBottom; ++y)
            for (int x = 0; x < form.Width(); ++x)
                if ((screen->Get(x, y) & 0xFFFFFFu) == Green(form)) return true;
        return false;
    };
    EXPECT_FALSE(greenOnScreen());
    p.AddedTitle().SetText("[новый]");
    EXPECT_TRUE(greenOnScreen());
    p.AddedTitle().SetText("");
    EXPECT_FALSE(greenOnScreen());
}

TEST_F(AddedTitle, AnUnsetColourTakesTheTitlesTextColour) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 460, 200, "");
    lastProvider->AddedTitle().SetText("ЖЖЖЖЖ");
    EXPECT_EQ(lastProvider->AddedTitle().Font()->Color(), clNone);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    const auto& section = Section(p.TitleSectionName());
    const std::uint32_t want =
        ExchangeRedBlue(static_cast<std::uint32_t>(p.ActiveLook ? section.HotFontColor[0] : section.FontColor[0])) & 0xFFFFFF;
    EXPECT_GT(ColumnsOf(*p.SkinData().CacheBitmap, p.TitleBottom, want).size(), 10u) << std::hex << want;
}


// The window text colour follows the title's colours for the look; another
// colour stays as it is on the active form and is mixed half and half with
// the title's text colour on the inactive one.
TEST_F(AddedTitle, ItsColourFollowsTheTitleOrIsMixedWithItWhenInactive) {
    TForm& form = Shown("", "ЖЖЖЖЖ", false);
    TSkinProvider& p = Provider(form);
    const auto& section = Section(p.TitleSectionName());
    const auto pixel = [](std::int32_t colorRef) { return ExchangeRedBlue(static_cast<std::uint32_t>(colorRef)) & 0xFFFFFF; };
    const std::uint32_t mixed =
        ExchangeRedBlue(MixTwoColors(0x00FF00, ColorToRGB(static_cast<TColor>(section.FontColor[0])), 0.5)) & 0xFFFFFF;
    ASSERT_NE(mixed, 0x00FF00u);
    const struct {
        const char* what;
        TColor colour;
        bool active;
        std::uint32_t shown;
    } cases[] = {
        {"own colour, active", kAddedTitleGreen, true, 0x00FF00},
        {"own colour, inactive", kAddedTitleGreen, false, mixed},
        {"window text, active", clWindowText, true, pixel(section.HotFontColor[0])},
        {"window text, inactive", clWindowText, false, pixel(section.FontColor[0])},
    };
    for (const auto& c : cases) {
        p.AddedTitle().Font()->SetColor(c.colour);
        p.ActiveLook = c.active;
        p.SkinData().BgDirty = true;
        ASSERT_TRUE(p.PaintFormCache()) << c.what;
        const TBitmap& image = *p.SkinData().CacheBitmap;
        EXPECT_GT(ColumnsOf(image, p.TitleBottom, c.shown).size(), 10u) << c.what << " " << std::hex << c.shown;
        if (c.shown != 0x00FF00u) {
            EXPECT_TRUE(ColumnsOf(image, p.TitleBottom, 0x00FF00).empty()) << c.what;
        }
    }
}

}  // namespace
