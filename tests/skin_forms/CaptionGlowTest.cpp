// A title section with a text glow lays the glow's colour around the
// caption in the form image; without one the title stays as it was.

#include "FormSkinFixture.h"

#include "skin/core/data/SkinRecords.h"

namespace {

constexpr int kGlowSize = 5;

// Pixels of the image's title band, row by row.
std::vector<std::uint32_t> TitleBand(const TBitmap& image, int bottom) {
    std::vector<std::uint32_t> band;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < image.Width(); ++x) band.push_back(Rgb(image, x, y));
    return band;
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

TEST_F(FormSkinTest, TheTitleSectionsGlowSurroundsTheCaptionInTheLooksColour) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 420, 200, "Свечение заголовка");
    TSkinProvider& p = Provider(form);
    auto& title = const_cast<TSkGeneralData&>(Section(p.TitleSectionName()));
    ASSERT_EQ(p.ActiveLook ? title.HotTextGlowSize : title.TextGlowSize, 0) << "the internal skin has no glow";
    const int bottom = p.TitleBottom;
    const std::vector<std::uint32_t> plain = TitleBand(*p.SkinData().CacheBitmap, bottom);

    // Green glow for the active look, blue for the inactive one.
    title.HotTextGlowSize = title.TextGlowSize = kGlowSize;
    title.HotTextGlowColor = 0x00FF00;
    title.TextGlowColor = 0xFF0000;
    p.InvalidateNonClient();
    Settle();
    const std::vector<std::uint32_t> glowing = TitleBand(*p.SkinData().CacheBitmap, bottom);
    ASSERT_EQ(glowing.size(), plain.size());
    const int shift = p.ActiveLook ? 8 : 0;  // pixel order 0xRRGGBB: green at 8, blue at 0
    int towardGlow = 0, away = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (glowing[i] == plain[i]) continue;
        if (Channel(glowing[i], shift) > Channel(plain[i], shift)) ++towardGlow;
        else ++away;
    }
    EXPECT_GT(towardGlow, 100) << "pixels tinted by the glow";
    // Only the caption's own letters may come out darker than before.
    EXPECT_LT(away, towardGlow / 4);
    // The caption's surroundings within the glow's reach change, the far left of the title does not.
    const int w = p.SkinData().CacheBitmap->Width();
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < p.TitleIconBounds.Left; ++x)
            ASSERT_EQ(glowing[static_cast<std::size_t>(y * w + x)], plain[static_cast<std::size_t>(y * w + x)]) << x << "," << y;
}

}  // namespace
