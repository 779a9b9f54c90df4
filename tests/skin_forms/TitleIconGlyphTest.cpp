// The form's own title icon object: a glyph drawn in place of the icon, its
// own size in the title layout, and hiding the icon.

#include "FormSkinFixture.h"

#include "skin/forms/provider/TitleIcon.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "ui/graphics/Canvas.h"

#include "platform/window/SystemMetrics.h"

namespace {

// Checks the provider's title icon object by its layout bounds and by pixels read from the form's
// cached image and from the window. The fixture installs the title icon painter around each test,
// and its Shown helper lets a callback set glyph, size or visibility before the form is shown, so
// the first layout already knows them. Hiding the icon afterwards gives the bare title to compare
// with.
constexpr std::uint32_t kGreenRgb = 0x00FF00;

// Green laid over by full alpha, which leaves 1/256 of what was below.
bool TitleIconGlyphGreen(std::uint32_t rgb) { return (rgb & 0xFF00FFu) == 0 && ((rgb >> 8) & 0xFF) >= 0xFE; }

class TitleIconObject : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        SetTitleIconPainter(PaintFormTitleIcon);
    }
    void TearDown() override {
        FormSkinTest::TearDown();
        // The painter is set for the whole program, not for one form, so it is taken out again for
        // the tests that follow.
        SetTitleIconPainter(nullptr);
    }
    // The callback gets the icon of lastProvider, the provider of the form just made, so it has to
    // run before another form is created.
    TForm& Shown(const std::function<void(TSkTitleIcon&)>& set) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 360, 200, "Значок");
        set(lastProvider->TitleIcon());
        form.Show();
        Settle();
        return form;
    }
};

TEST_F(TitleIconObject, APlainGlyphIsDrawnWithItsKeyColourLeftOut) {
    TBitmap glyph(10, 10, TPixelFormat::pf24bit);
    // Pure green and the magenta below read the same in a TColor's blue-green-red order and in
    // RGB, so the casts need no byte swap.
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(kGreenRgb));
    glyph.Canvas()->FillRect(TRect(0, 0, 10, 10));
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(0xFF00FF));
    // The right and bottom edges are exclusive: (2, 2) is still key colour and (3, 3) is the first
    // green pixel on the diagonal.
    glyph.Canvas()->FillRect(TRect(0, 0, 3, 3));
    TForm& form = Shown([&](TSkTitleIcon& icon) { icon.SetGlyph(&glyph); });
    TSkinProvider& p = Provider(form);
    const TRect b = p.TitleIconBounds;
    const TBitmap& image = *p.SkinData().CacheBitmap;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {9, 9}, {5, 0}, {0, 5}})
        EXPECT_TRUE(TitleIconGlyphGreen(Rgb(image, b.Left + x, b.Top + y))) << x << "," << y;
    const std::vector<std::pair<int, int>> corner{{0, 0}, {2, 2}, {1, 0}};
    std::vector<std::uint32_t> keyed;
    // These pixels are copied now because hiding the icon repaints the cached image they come
    // from.
    for (auto [x, y] : corner) keyed.push_back(Rgb(image, b.Left + x, b.Top + y));
    // The key-coloured corner shows the title as it is without an icon.
    p.TitleIcon().SetVisible(false);
    Settle();
    for (std::size_t i = 0; i < corner.size(); ++i)
        EXPECT_EQ(keyed[i], Rgb(*p.SkinData().CacheBitmap, b.Left + corner[i].first, b.Top + corner[i].second));
    EXPECT_EQ(glyph.PixelFormat(), TPixelFormat::pf24bit) << "the glyph itself stays as it was";
}

TEST_F(TitleIconObject, ItsSizeSetsTheIconsRoomAndHidingItLeavesNone) {
    struct Case {
        int width, height;
        bool visible;
        int wantWidth, wantHeight;
    };
    const int w = platform::GetSystemMetrics(platform::SM_CXSMICON);
    const int h = platform::GetSystemMetrics(platform::SM_CYSMICON);
    // A 0 falls back to the system's small icon size for that dimension alone, so {24, 0} gives 24
    // by SM_CYSMICON. Hiding wins over a set size: {24, 12, false} leaves a width of 0.
    for (const Case& c : std::vector<Case>{{0, 0, true, w, h}, {24, 12, true, 24, 12}, {24, 0, true, 24, h},
                                           {24, 12, false, 0, 0}}) {
        TForm& form = Shown([&](TSkTitleIcon& icon) {
            icon.Width = c.width;
            icon.Height = c.height;
            icon.SetVisible(c.visible);
        });
        TSkinProvider& p = Provider(form);
        EXPECT_EQ(p.TitleIconShown(), c.visible);
        EXPECT_EQ(p.TitleIconBounds.Width(), c.wantWidth) << c.width << "x" << c.height;
        if (c.visible) {
            EXPECT_EQ(p.TitleIconBounds.Height(), c.wantHeight);
            EXPECT_EQ(p.TitleIconBounds.Top, p.TitleCenterY - c.wantHeight / 2);
        }
    }
}

TEST_F(TitleIconObject, HidingTheIconRepaintsTheTitleWithoutIt) {
    TBitmap glyph(8, 8, TPixelFormat::pf24bit);
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(kGreenRgb));
    glyph.Canvas()->FillRect(TRect(0, 0, 8, 8));
    TForm& form = Shown([&](TSkTitleIcon& icon) { icon.SetGlyph(&glyph); });
    TSkinProvider& p = Provider(form);
    // The middle of the 8 by 8 glyph, kept as a point because the bounds may change once the icon
    // is hidden.
    const TPoint at{p.TitleIconBounds.Left + 4, p.TitleIconBounds.Top + 4};
    ASSERT_TRUE(TitleIconGlyphGreen(platform::testing::WindowPixels(form.Handle())->Get(at.X, at.Y) & 0xFFFFFFu));
    p.TitleIcon().SetVisible(false);
    Settle();
    EXPECT_FALSE(TitleIconGlyphGreen(platform::testing::WindowPixels(form.Handle())->Get(at.X, at.Y) & 0xFFFFFFu));
}

}  // namespace
