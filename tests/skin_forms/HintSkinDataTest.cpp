// Hints in the skin's own look: with UseSkinData and a skin that has the
// component's section, a hint is that section with its border mask around
// the text, cut to the painted shape, placed against the monitor's edges and
// faded in to the section's opacity.

#include "FormSkinFixture.h"

#include "skin/forms/hints/HintPlacement.h"
#include "skin/forms/hints/HintSkinLook.h"
#include "skin/forms/hints/PngHintWindow.h"
#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"

#include "platform/system/Clock.h"
#include "platform/text/DrawText.h"
#include "platform/gdi/Regions.h"
#include "platform/window/WindowRegions.h"

namespace {

// Its origin is 0,0, so the right and bottom edges are simply 1000 and 800.
const TRect kHintMonitor(0, 0, 1000, 800);

// Checks the placement sums without a window. A hint 100 wide at x 950 would end at 1050, so its
// left becomes 1000 - 100 = 900; one 50 high at y 780 would end at 830, so its top becomes 800 -
// 50 = 750. Each axis moves on its own, and the placement names the side taken.
TEST(HintPlacement, HintsInTheSkinsLookGoAgainstTheEdgeTheyWouldPass) {
    using P = THintPlacement;
    const struct {
        TPoint point;
        int width, height;
        TPoint topLeft;
        P placement;
        const char* what;
    } cases[] = {
        {{200, 300}, 100, 50, {200, 300}, P::RightBelow, "fits"},
        {{0, 0}, 100, 50, {0, 0}, P::RightBelow, "at the monitor's corner"},
        {{950, 300}, 100, 50, {900, 300}, P::LeftBelow, "past the right edge: against it, not lifted"},
        {{200, 780}, 100, 50, {200, 750}, P::RightAbove, "past the bottom: against it"},
        {{950, 780}, 100, 80, {900, 720}, P::LeftAbove, "past both: in the corner"},
    };
    for (const auto& c : cases) {
        const THintFit fit = FitHintToMonitor(c.point, c.width, c.height, kHintMonitor, THintFitMode::AgainstEdge);
        EXPECT_EQ(fit.TopLeft, c.topLeft) << c.what;
        EXPECT_EQ(fit.Placement, c.placement) << c.what;
    }
}

class HintSkinData : public FormSkinTest {
protected:
    // Animation is off so that a shown hint is at its final opacity at once; the fade test turns
    // it on for itself.
    void SetUp() override {
        FormSkinTest::SetUp();
        // Made without an owner, so the unique_ptr alone frees it.
        hints = std::make_unique<TSkAlphaHints>(nullptr);
        hints->Animated = false;
        hints->UseSkinData = true;
    }
    void TearDown() override {
        // The hints draw with the base fixture's skin, so they go before the base is torn down.
        hints.reset();
        FormSkinTest::TearDown();
    }
    // Shows the hint, lets pending messages run and returns the component's own window, which the
    // caller must not delete.
    TxPngHintWindow& Show(const std::string& text, TPoint at = {200, 150}) {
        hints->ShowHintAt(at, text);
        Settle();
        return *hints->ShownWindow();
    }
    // The text's size in the screen's hint font, as DrawText measures it.
    static TRect TextSize(const std::string& text, int limit) {
        // One pixel is enough: the bitmap only lends a canvas to measure with, and DT_CALCRECT
        // draws nothing.
        TBitmap measure(1, 1, TPixelFormat::pf32bit);
        measure.Canvas()->SetFont(Screen->HintFont());
        // The right edge is the width at which DT_WORDBREAK starts a new line; DrawText then
        // rewrites the rectangle to the text's size.
        platform::RECT r{0, 0, limit, 0};
        platform::DrawTextA(CanvasTextDC(*measure.Canvas()), text.c_str(), -1, &r,
                            platform::DT_CALCRECT | platform::DT_NOPREFIX | platform::DT_WORDBREAK |
                                platform::DT_CENTER | platform::DT_VCENTER);
        return TRect(0, 0, r.right - r.left, r.bottom - r.top);
    }
    // Gives write access to the section that HintSkinLook reads, so a changed Transparency takes
    // effect in the next look. Tests that change it put the old value back.
    TSkGeneralData& HintSection() {
        return const_cast<TSkGeneralData&>(Section("HINT"));
    }

    // Time is virtual here, and the fade test moves it on with AdvanceClock instead of waiting.
    platform::testing::VirtualClockScope clock;
    std::unique_ptr<TSkAlphaHints> hints;
};

// Each condition is broken alone and then put back, so every empty result has a single cause.
TEST_F(HintSkinData, TheSkinsLookIsUsedOnlyWhenAskedForAndTheSkinHasTheSection) {
    EXPECT_TRUE(HintSkinLook(hints.get()).has_value());
    hints->UseSkinData = false;
    EXPECT_FALSE(HintSkinLook(hints.get()).has_value());
    hints->UseSkinData = true;
    hints->SkinSection = "NOSUCHSECTION";
    EXPECT_FALSE(HintSkinLook(hints.get()).has_value());
    hints->SkinSection = "HINT";
    const std::optional<TxHintSkinLook> look = HintSkinLook(hints.get());
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Section, manager.FindSectionIndex("HINT"));
    EXPECT_EQ(look->BorderMask, manager.Skin().FindOwnMaskIndex("HINT", "BORDERSMASK"));
    // Index 0 is a valid mask, so only a negative one counts as not found.
    EXPECT_GE(look->BorderMask, 0);
    // The picture tests use these borders as offsets to a pixel inside the frame, which needs them
    // above zero.
    EXPECT_GT(look->BorderLeft, 0);
    EXPECT_GT(look->BorderTop, 0);
}

// The text measured in the hint font grows by the mask's borders and four
// pixels a side; the template's picture sizes play no part.
TEST_F(HintSkinData, TheHintIsTheTextGrownByTheMasksBorders) {
    const TxHintSkinLook look = *HintSkinLook(hints.get());
    // A short text, a longer one and one with a forced line break, so that height is checked for
    // more than one line.
    for (const std::string text : {"Да", "Значение вне допустимых пределов", "Две\nстроки"}) {
        TxPngHintWindow& window = Show(text);
        const TRect textSize = TextSize(text, hints->TextWidthLimit());
        // The 8 is four pixels on both sides. A text 40 wide between borders of 5 and 5 makes a
        // window 58 wide.
        EXPECT_EQ(window.Width(), textSize.Width() + look.BorderLeft + look.BorderRight + 8) << text;
        EXPECT_EQ(window.Height(), textSize.Height() + look.BorderTop + look.BorderBottom + 8) << text;
    }
}

// Inside the mask's border the picture is the section's colour, opaque,
// with the text in the section's font colour; the window region and the
// picture's transparent pixels agree.
TEST_F(HintSkinData, ThePictureIsTheSectionWithItsTextAndTheWindowIsCutToIt) {
    const TxHintSkinLook look = *HintSkinLook(hints.get());
    TxPngHintWindow& window = Show("Подсказка скина");
    auto* picture = const_cast<TBitmap*>(window.ShownPicture());
    ASSERT_NE(picture, nullptr);
    const int width = picture->Width(), height = picture->Height();
    const std::uint32_t face = ColorToRGB(static_cast<TColor>(HintSection().Color));
    // A TColor keeps red in its low byte while the picture's pixels keep blue there, so the outer
    // bytes are swapped: 0x112233 becomes 0x332211.
    const std::uint32_t faceRgb = (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
    const std::uint32_t ink = ColorToRGB(static_cast<TColor>(HintSection().FontColor[0]));
    const std::uint32_t inkRgb = (ink & 0xFF) << 16 | (ink & 0xFF00) | (ink >> 16 & 0xFF);
    // Just inside the border, beside the text: the section's colour.
    const std::uint32_t beside = ReadPixel32(*picture, look.BorderLeft + 1, look.BorderTop + 1);
    EXPECT_EQ(beside >> 24, 255u);
    EXPECT_EQ(beside & 0xFFFFFFu, faceRgb);
    // Starts at the sum of a pure white pixel, the largest possible, so the first darker text
    // pixel replaces it.
    int textPixels = 0, darkest = 255 * 3;
    std::uint32_t darkestPixel = 0;
    for (int y = look.BorderTop; y < height - look.BorderBottom; ++y)
        for (int x = look.BorderLeft; x < width - look.BorderRight; ++x) {
            const std::uint32_t pixel = ReadPixel32(*picture, x, y);
            ASSERT_EQ(pixel >> 24, 255u) << x << "," << y;
            // Whatever is not exactly the section's colour counts as text, smoothed edges
            // included.
            if ((pixel & 0xFFFFFFu) == faceRgb) continue;
            ++textPixels;
            const int sum = static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
            if (sum < darkest) darkest = sum, darkestPixel = pixel;
        }
    EXPECT_GT(textPixels, 20) << "the text is drawn";
    // The darkest pixel is the one least blended with the face, so it stands for the font colour.
    // The tolerance of 24 a channel allows for smoothing that leaves no pixel in the pure colour.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(darkestPixel >> shift & 0xFF), static_cast<int>(inkRgb >> shift & 0xFF), 24)
            << "the text in the section's font colour";
    // The mask's corners are cut out of both.
    EXPECT_EQ(ReadPixel32(*picture, 0, 0) >> 24, 0u);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first and
    // deleted by the test at the end.
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(platform::GetWindowRgn(window.Handle(), region), platform::ERROR);
    // Compares both ways for every pixel: inside the region means alpha above 0, outside means
    // alpha 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(platform::PtInRegion(region, x, y) != 0, ReadPixel32(*picture, x, y) >> 24 != 0)
                << x << "," << y;
    platform::DeleteObject(region);
}

// In the skin's look the text reads right to left when the application
// does, or the hint window itself: its ending full stop stands at the left.
TEST_F(HintSkinData, TheTextReadsRightToLeftWhenTheApplicationOrTheWindowDoes) {
    // The locale flag and the application's reading order are global, so the guard resets them
    // however the test ends.
    const ScopeExit restore([] {
        SysLocale.MiddleEast = false;
        Application->BiDiMode = TBiDiMode::bdLeftToRight;
    });
    SysLocale.MiddleEast = true;
    using B = TBiDiMode;
    // Shows the text twice: the first time to reach the window and set its reading order, the
    // second to have it painted that way. The pixels are copied out, since the next call shows
    // another hint.
    auto shown = [&](const std::string& text, B application, B window) {
        Application->BiDiMode = application;
        Show(text).SetBiDiMode(window);
        auto& picture = const_cast<TBitmap&>(*Show(text).ShownPicture());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            pixels.insert(pixels.end(), PixelRow(picture, y), PixelRow(picture, y) + picture.Width());
        return pixels;
    };
    // The reference has the full stop typed in front and is read left to right, which puts it at
    // the left, where right-to-left reading should move an ending one.
    const auto written = shown(".Подсказка", B::bdLeftToRight, B::bdLeftToRight);
    EXPECT_TRUE(shown("Подсказка.", B::bdRightToLeft, B::bdLeftToRight) == written) << "the application's reading";
    EXPECT_TRUE(shown("Подсказка.", B::bdLeftToRight, B::bdRightToLeftReadingOnly) == written) << "the window's reading";
    // The counter-check: with neither set to right to left, the ending stop stays at the right and
    // the pictures differ.
    EXPECT_FALSE(shown("Подсказка.", B::bdLeftToRight, B::bdLeftToRight) == written);
}

// A frame repaint cuts the window to the shape again.
TEST_F(HintSkinData, AFramePaintCutsTheWindowToTheShapeAgain) {
    hints->SetActive(true);
    ASSERT_EQ(ActiveHints(), hints.get());
    TxPngHintWindow& window = Show("Подсказка скина");
    // Keeps a copy of the original shape to compare with after the repaint.
    platform::HRGN shaped = platform::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(platform::GetWindowRgn(window.Handle(), shaped), platform::ERROR);
    // Takes the region away without asking for a redraw.
    platform::SetWindowRgn(window.Handle(), nullptr, platform::FALSE);
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    // The region must really be gone, or finding one after WM_NCPAINT would prove nothing.
    ASSERT_EQ(platform::GetWindowRgn(window.Handle(), region), platform::ERROR);
    platform::SendMessage(window.Handle(), platform::WM_NCPAINT, 0, 0);
    ASSERT_NE(platform::GetWindowRgn(window.Handle(), region), platform::ERROR);
    EXPECT_NE(platform::EqualRgn(region, shaped), 0);
    platform::DeleteObject(region);
    platform::DeleteObject(shaped);
}

// A fully transparent section shows its mask's own picture: no window
// region (the alpha gives the shape) and the text's inside opaque.
TEST_F(HintSkinData, AFullyTransparentSectionShowsItsMasksPictureWithTheInsideOpaque) {
    const int kept = HintSection().Transparency;
    // Changed before the look is read and the hint shown, since both depend on it.
    HintSection().Transparency = 100;
    const TxHintSkinLook look = *HintSkinLook(hints.get());
    ASSERT_TRUE(look.SeeThrough());
    TxPngHintWindow& window = Show("Прозрачная секция");
    auto* picture = const_cast<TBitmap*>(window.ShownPicture());
    ASSERT_NE(picture, nullptr);
    const int width = picture->Width(), height = picture->Height();
    // The loop reaches one pixel into the border on each side, so the opaque inside must be that
    // much larger than the text's area.
    for (int y = look.BorderTop - 1; y < height - look.BorderBottom + 1; ++y)
        for (int x = look.BorderLeft - 1; x < width - look.BorderRight + 1; ++x)
            ASSERT_EQ(ReadPixel32(*picture, x, y) >> 24, 255u) << x << "," << y;
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    // ERROR is the answer for a window that has no region at all.
    EXPECT_EQ(platform::GetWindowRgn(window.Handle(), region), platform::ERROR);
    platform::DeleteObject(region);
    HintSection().Transparency = kept;
}

// The fade ends at the section's opacity; a template hint ends opaque.
TEST_F(HintSkinData, TheFadeEndsAtTheSectionsOpacity) {
    const int kept = HintSection().Transparency;
    HintSection().Transparency = 40;
    // Must be on before Show, or the hint would appear without a fade.
    hints->Animated = true;
    TxPngHintWindow& window = Show("Плавно");
    // Bounded at ten times the fade's steps, so a fade that never ends fails at the assertion
    // below instead of hanging.
    for (int tick = 0; window.Fading() && tick < 10 * TxPngHintWindow::kFadeSteps; ++tick) {
        platform::testing::AdvanceClock(TxPngHintWindow::kFadeStepMs);
        Settle();
    }
    ASSERT_FALSE(window.Fading());
    const TxHintSkinLook look = *HintSkinLook(hints.get());
    const int x = look.BorderLeft + 1, y = look.BorderTop + 1;
    // A transparency of 40 leaves 60 % opacity, and 255 * 60 / 100 = 153.
    EXPECT_EQ(platform::testing::WindowPixels(window.Handle())->Get(x, y) >> 24, 153u) << "60 % of 255";
    HintSection().Transparency = kept;
    EXPECT_EQ(HintFadeTarget(std::nullopt), 255);
    TxHintSkinLook seeThrough = look;
    seeThrough.Transparency = 100;
    // By the same sum a transparency of 100 would fade to 0 and show nothing. The target is full
    // opacity instead, and the mask's own alpha makes the see-through parts.
    EXPECT_EQ(HintFadeTarget(seeThrough), 255);
}

}  // namespace
