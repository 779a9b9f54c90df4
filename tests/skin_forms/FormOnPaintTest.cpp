// A skinned form's own OnPaint runs when its window paints, and what it
// draws lies over the skinned client background.

#include "FormSkinFixture.h"

#include "skin/core/controldata/SkCommonData.h"

#include "platform/window/Painting.h"

namespace {

// Pure green reads the same as a colour value and as a pixel.
constexpr TColor kOnPaintColour = static_cast<TColor>(0x00FF00);
const TRect kOnPaintBox(20, 20, 60, 50);

class SkinnedFormOnPaint : public FormSkinTest {
protected:
    TForm& PaintingForm() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 220, "Рисунок");
        form.OnPaint = [this, &form](TObject*) {
            ++paints;
            form.Canvas()->Brush()->SetColor(kOnPaintColour);
            form.Canvas()->FillRect(kOnPaintBox);
        };
        form.Show();
        Settle();
        return form;
    }
    // Client pixel (x, y) as the screen shows it.
    static std::uint32_t Shown(TForm& form, int x, int y) {
        TSkinProvider& provider = Provider(form);
        auto pixels = platform::testing::WindowPixels(form.Handle());
        EXPECT_NE(pixels, nullptr);
        return pixels ? pixels->Get(provider.ClientOffsetX() + x, provider.ClientOffsetY() + y) & 0xFFFFFF : 0;
    }
    int paints = 0;
};

TEST_F(SkinnedFormOnPaint, ItsDrawingShowsOverTheSkinnedBackground) {
    TForm& form = PaintingForm();
    EXPECT_GT(paints, 0);
    TSkinProvider& provider = Provider(form);
    const TBitmap& cache = *provider.SkinData().CacheBitmap;
    const std::uint32_t drawn = static_cast<std::uint32_t>(ColorToRGB(kOnPaintColour));
    const struct {
        int x, y;
        bool inside;
    } points[] = {{kOnPaintBox.Left, kOnPaintBox.Top, true},
                  {kOnPaintBox.Right - 1, kOnPaintBox.Bottom - 1, true},
                  {kOnPaintBox.Right + 5, kOnPaintBox.Top + 5, false},
                  {150, 120, false}};
    for (const auto& p : points) {
        const std::uint32_t expected =
            p.inside ? drawn : Rgb(cache, provider.ClientOffsetX() + p.x, provider.ClientOffsetY() + p.y);
        EXPECT_EQ(Shown(form, p.x, p.y), expected) << p.x << "," << p.y;
    }
    // The skin's background is not the colour drawn, or the test would prove nothing.
    EXPECT_NE(Rgb(cache, provider.ClientOffsetX() + 150, provider.ClientOffsetY() + 120), drawn);
}

TEST_F(SkinnedFormOnPaint, EveryPaintRunsItAgainWhateverTheBackground) {
    TForm& form = PaintingForm();
    TSkCommonData& data = Provider(form).SkinData();
    for (const bool plain : {false, true}) {
        if (plain) data.PaintState |= kPlainBackgroundBit;
        else data.PaintState &= static_cast<std::uint16_t>(~kPlainBackgroundBit);
        const int before = paints;
        platform::InvalidateRect(form.Handle(), nullptr, true);
        Settle();
        EXPECT_EQ(paints, before + 1) << (plain ? "plain" : "skinned");
        EXPECT_EQ(Shown(form, kOnPaintBox.Left + 1, kOnPaintBox.Top + 1),
                  static_cast<std::uint32_t>(ColorToRGB(kOnPaintColour)))
            << (plain ? "plain" : "skinned");
    }
}

// A see-through child asks the form for its background and is given the
// form image: the form's own drawing must be in it, at the client offset.
TEST_F(SkinnedFormOnPaint, ItsDrawingIsInTheImageChildrenAreGiven) {
    TForm& form = PaintingForm();
    TSkinProvider& provider = Provider(form);
    const bool hadHandle = form.Canvas()->HandleAllocated();
    provider.SkinData().BgDirty = true;
    ASSERT_TRUE(provider.PaintFormCache());
    const TBitmap& cache = *provider.SkinData().CacheBitmap;
    const std::uint32_t drawn = static_cast<std::uint32_t>(ColorToRGB(kOnPaintColour));
    const struct {
        int x, y;
        bool inside;
    } points[] = {{kOnPaintBox.Left, kOnPaintBox.Top, true},
                  {kOnPaintBox.Right - 1, kOnPaintBox.Bottom - 1, true},
                  {kOnPaintBox.Right + 5, kOnPaintBox.Top + 5, false},
                  {kOnPaintBox.Left - 1, kOnPaintBox.Top, false}};
    for (const auto& p : points) {
        const std::uint32_t pixel = Rgb(cache, provider.ClientOffsetX() + p.x, provider.ClientOffsetY() + p.y);
        if (p.inside) EXPECT_EQ(pixel, drawn) << p.x << "," << p.y;
        else EXPECT_NE(pixel, drawn) << p.x << "," << p.y;
    }
    // The canvas is the form's own again once the handler ran.
    EXPECT_EQ(form.Canvas()->LockCount(), 0);
    EXPECT_EQ(form.Canvas()->HandleAllocated(), hadHandle);
}

}  // namespace
