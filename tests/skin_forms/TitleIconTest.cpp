// The skinned title shows the form's icon: its own, else the application's;
// frames whose title has no icon get none drawn.

#include "FormSkinFixture.h"

#include "skin/forms/hook/FormHook.h"
#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "ui/forms/Application.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Icon.h"

#include "platform/window/Icons.h"

#include <cstdint>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr int kArt = 32;

// A 32-pixel picture (drawn smaller in the title) in two colours with a
// transparent corner, so both the drawing and the kept background show.
platform::HICON TwoColourIcon(std::uint32_t first, std::uint32_t second) {
    platform::IconImage art{kArt, kArt, {}};
    for (int y = 0; y < kArt; ++y)
        for (int x = 0; x < kArt; ++x)
            art.pixels.push_back(x < kArt / 4 && y < kArt / 4 ? 0u : ((x / 8 + y / 8) % 2 ? first : second));
    return platform::CreateIconFromImage(art);
}

Pixels Region(const TBitmap& image, const TRect& rect) {
    Pixels pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            pixels.push_back(static_cast<const std::uint32_t*>(const_cast<TBitmap&>(image).ScanLine(y))[x]);
    return pixels;
}

// The background with the icon drawn over it at the rectangle's size.
Pixels Expected(const Pixels& background, const TRect& rect, platform::HICON icon) {
    TBitmap picture(rect.Width(), rect.Height(), TPixelFormat::pf32bit);
    auto next = background.cbegin();
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x) static_cast<std::uint32_t*>(picture.ScanLine(y))[x] = *next++;
    platform::DrawIconEx(picture.Canvas()->Handle(), 0, 0, icon, rect.Width(), rect.Height(), 0, nullptr,
                         platform::DI_NORMAL);
    return Region(picture, TRect(0, 0, rect.Width(), rect.Height()));
}

class TitleIcon : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        savedHook = SkinDialogHook();
        RegisterFormSkinning();
    }
    void TearDown() override {
        FormSkinTest::TearDown();
        SetSkinDialogHook(savedHook);
        SetTitleIconPainter(nullptr);
        // Registering also made every provider an adapter: later tests make their own.
        SetControlAdapterMaker(nullptr);
        Application->Icon()->SetHandle(platform::CopyIcon(platform::LoadIcon(nullptr, platform::IDI_APPLICATION)));
    }
    static const TBitmap& Image(TForm& form) {
        const TBitmap* image = Provider(form).SkinData().CacheBitmap.get();
        EXPECT_NE(image, nullptr);
        return *image;
    }
    // The form image built again with the given painter.
    static const TBitmap& Rebuilt(TForm& form, TSkTitleIconPainter painter) {
        SetTitleIconPainter(std::move(painter));
        Provider(form).SkinData().BgDirty = true;
        RepaintFormFrame(Provider(form));
        Settle();
        return Image(form);
    }
    // The icon's pixels against the same icon drawn over the title without it.
    void ExpectIconShown(TForm& form, platform::HICON icon) {
        const TRect bounds = Provider(form).TitleIconBounds;
        ASSERT_GT(bounds.Width(), 0);
        ASSERT_LE(bounds.Right, Image(form).Width());
        const Pixels shown = Region(Image(form), bounds);
        const Pixels background = Region(Rebuilt(form, nullptr), bounds);
        const Pixels expected = Expected(background, bounds, icon);
        ASSERT_NE(expected, background) << "the icon must change the title";
        int differences = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            differences += (shown[i] & kColourBits) != (expected[i] & kColourBits);
            // Covered pixels are opaque; the rest keep what the title had.
            const std::uint32_t alpha = shown[i] >> 24;
            if ((expected[i] & kColourBits) != (background[i] & kColourBits)) EXPECT_EQ(alpha, 0xFFu) << i;
            else EXPECT_EQ(shown[i], background[i]) << i;
        }
        EXPECT_EQ(differences, 0);
    }
    TSkDialogHook savedHook;
};

TEST_F(TitleIcon, FormWithItsOwnIconShowsIt) {
    Application->Icon()->SetHandle(TwoColourIcon(0xFF0000FFu, 0xFFFFFF00u));
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    form.Icon()->SetHandle(TwoColourIcon(0xFFFF0000u, 0xFF00C000u));
    form.Show();
    Settle();
    ASSERT_TRUE(Provider(form).TitleIconShown());
    ExpectIconShown(form, form.Icon()->Handle());
}

// An icon given to the form after it shows reaches the skinned title.
TEST_F(TitleIcon, AnIconSetAfterShowIsShownInTheTitle) {
    Application->Icon()->SetHandle(TwoColourIcon(0xFF0000FFu, 0xFFFFFF00u));
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    form.Icon()->SetHandle(TwoColourIcon(0xFFFF0000u, 0xFF00C000u));
    Settle();
    ExpectIconShown(form, form.Icon()->Handle());
}

TEST_F(TitleIcon, FormWithNoIconShowsTheApplications) {
    Application->Icon()->SetHandle(TwoColourIcon(0xFF0000FFu, 0xFFFFFF00u));
    TForm& form = ShownForm(TFormBorderStyle::bsSingle, 300, 200, "Окно");
    ASSERT_TRUE(form.Icon()->Empty());
    ExpectIconShown(form, Application->Icon()->Handle());
}

TEST_F(TitleIcon, CoveredPixelsBecomeOpaqueAndTheRestKeepTheirAlpha) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    // Half the squares half transparent: blended over clear pixels they
    // would stay half clear.
    form.Icon()->SetHandle(TwoColourIcon(0xFFFF0000u, 0x8000C000u));
    constexpr std::uint32_t kClear = 0x00102030u;
    TBitmap image(40, 40, TPixelFormat::pf32bit);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) static_cast<std::uint32_t*>(image.ScanLine(y))[x] = kClear;
    const TRect bounds(4, 6, 20, 22);
    PaintFormTitleIcon(*lastProvider, image, bounds);
    const TRect whole(0, 0, image.Width(), image.Height());
    const Pixels shown = Region(image, whole);
    int covered = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t pixel = shown[static_cast<std::size_t>(y * image.Width() + x)];
            // The icon's transparent corner is the top-left quarter of its art.
            const bool inCorner = x < bounds.Left + bounds.Width() / 4 && y < bounds.Top + bounds.Height() / 4;
            if (!bounds.Contains(TPoint{x, y}) || inCorner) {
                EXPECT_EQ(pixel, kClear) << x << "," << y;
            } else {
                EXPECT_EQ(pixel >> 24, 0xFFu) << x << "," << y;
                covered += (pixel & kColourBits) != (kClear & kColourBits);
            }
        }
    EXPECT_GT(covered, bounds.Width() * bounds.Height() / 2);
}

TEST_F(TitleIcon, FramesWithoutATitleIconGetNone) {
    for (const TFormBorderStyle style :
         {TFormBorderStyle::bsDialog, TFormBorderStyle::bsToolWindow, TFormBorderStyle::bsSizeToolWin}) {
        TForm& form = NewForm(style, 300, 200, "Окно");
        form.Icon()->SetHandle(TwoColourIcon(0xFFFF0000u, 0xFF00C000u));
        form.Show();
        Settle();
        const TSkinProvider& provider = Provider(form);
        EXPECT_FALSE(provider.TitleIconShown()) << static_cast<int>(style);
        EXPECT_EQ(provider.TitleIconBounds.Width(), 0) << static_cast<int>(style);
        const TRect whole(0, 0, Image(form).Width(), Image(form).Height());
        const Pixels painted = Region(Image(form), whole);
        EXPECT_EQ(Region(Rebuilt(form, nullptr), whole), painted) << static_cast<int>(style);
        SetTitleIconPainter(&PaintFormTitleIcon);
    }
}

}  // namespace
