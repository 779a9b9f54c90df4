/*
 * Tests balloon and hover hints from the placement arithmetic up to the pixels on a headless
 * display. The plain tests check placement, template pictures, assignment and streaming as data;
 * the fixture tests show real hint windows, pump messages so they paint, then read their pixels
 * back. A flat nine-piece picture serves as the template, so the expected pixel at each place can
 * be computed instead of stored. Time is virtual there: fades and hover pauses move on when a test
 * advances the clock and pumps again. Several tests touch state shared by the process, such as the
 * application's hint event, its hide pause and the active component, and put it back or free their
 * components before they end.
 */
#include "skin/forms/hints/BalloonPictures.h"
#include "skin/forms/hints/HintPlacement.h"
#include "skin/forms/hints/PngHintWindow.h"
#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/CustomEdit.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/Focus.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Starts at the origin, so 1000 and 800 are the right and bottom edges as well as the width and
// height, and the expected positions below can be checked by hand.
const TRect kMonitor(0, 0, 1000, 800);

// Checks the placement arithmetic alone, without a window. A hint that does not fit right of or
// below its point flips to the other side, and one that flips either way is also lifted by 16.
TEST(HintPlacement, AHintStaysBesideItsPointAndOnTheMonitor) {
    using P = THintPlacement;
    // Worked rows: at (950, 300) a width of 100 would end at 1050, past 1000, so left is 950 - 100
    // = 850 and top is 300 - 16 = 284. At (200, 780) a height of 50 would end at 830, so top is
    // 780 - 50 - 16 = 714. At (980, 790) the height 780 gives 790 - 780 - 16 = -6, which is held
    // at 0.
    const struct {
        TPoint point;
        int width, height;
        TPoint topLeft;
        P placement;
        const char* what;
    } cases[] = {
        {{200, 300}, 100, 50, {200, 300}, P::RightBelow, "fits"},
        {{0, 0}, 100, 50, {0, 0}, P::RightBelow, "at the monitor's corner"},
        {{0, 300}, 100, 50, {0, 300}, P::RightBelow, "at the left edge"},
        {{950, 300}, 100, 50, {850, 284}, P::LeftBelow, "past the right edge: left of the point, lifted"},
        {{200, 780}, 100, 50, {200, 714}, P::RightAbove, "past the bottom: above the point, lifted"},
        {{950, 780}, 100, 80, {850, 684}, P::LeftAbove, "past both: above and left, bottom on the monitor"},
        {{980, 790}, 100, 780, {880, 0}, P::LeftAbove, "lifted past the top: held on the monitor"},
        {{200, 10}, 100, 900, {200, 0}, P::RightBelow, "taller than the monitor"},
        {{1000, 10}, 100, 50, {900, 0}, P::LeftBelow, "lifted off a point near the top"},
    };
    for (const auto& c : cases) {
        const THintFit fit = FitHintToMonitor(c.point, c.width, c.height, kMonitor);
        EXPECT_EQ(fit.TopLeft, c.topLeft) << c.what;
        EXPECT_EQ(fit.Placement, c.placement) << c.what;
        // The height is capped at the monitor's, since a hint of 900 cannot fit in 800; for that
        // row the check comes down to the top being no lower than 0.
        EXPECT_LE(fit.TopLeft.Y + std::min(c.height, kMonitor.Height()), kMonitor.Bottom) << c.what;
    }
    // Without a monitor nothing is clamped or flipped: even a negative x comes back unchanged,
    // with the default placement.
    const THintFit nowhere = FitHintToMonitor({-500, 300}, 100, 50, std::nullopt);
    EXPECT_EQ(nowhere.TopLeft, (TPoint{-500, 300}));
    EXPECT_EQ(nowhere.Placement, P::RightBelow);
}

// A 9 x 9 picture whose nine pieces (3 x 3 each) are flat, each with its own
// colour and opacity, so that stretching or tiling gives the same pixels.
std::unique_ptr<TBitmap> PiecesPicture() {
    auto picture = NewBitmap32(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Integer division numbers the pieces row by row from 0 to 8: the pixel x = 4, y = 7
            // gives 7 / 3 * 3 + 4 / 3 = 6 + 1 = 7.
            const auto piece = static_cast<std::uint32_t>(y / 3 * 3 + x / 3);
            // The centre piece is opaque and the others run from 100 to 220, so a piece drawn in
            // the wrong place shows in the alpha as well as in the colour.
            const std::uint32_t alpha = piece == 4 ? 255 : 100 + piece * 15;
            // Stored without premultiplying. The centre has red 80 and green 160, far from the red
            // text that the pixel tests look for, so the background cannot be counted as text.
            PixelRow(*picture, y)[x] = alpha << 24 | (piece * 20) << 16 | (200 - piece * 10) << 8 | 40;
        }
    return picture;
}

// Wraps the pieces picture in a template whose borders and margins match the 3-pixel pieces, so
// the text area is exactly the opaque centre piece.
TxHintTemplate PiecesTemplate(const std::string& name) {
    TxHintTemplate made(name);
    // The picture goes in before the widths, because setting a picture resets borders and margins
    // to half its size, 4 here, and would undo the 3 set below.
    made.ImageDefault.SetImage(*PiecesPicture());
    for (auto side : {TxBordersSizes::Top, TxBordersSizes::Left, TxBordersSizes::Bottom, TxBordersSizes::Right}) {
        made.ImageDefault.SetBorder(side, 3);
        made.ImageDefault.SetMargin(side, 3);
    }
    // A TColor keeps red in its lowest byte, so this is pure red, while the pixels read back have
    // red in bits 16 to 23.
    made.Font.SetColor(0x0000FF);
    return made;
}

// The expected premultiplied pixel of a width x height hint drawn from the
// pieces picture: which piece covers (x, y), premultiplied as the picture is.
std::uint32_t ComposedPiecePixel(int x, int y, int width, int height) {
    // Corners keep their 3 pixels and the middle takes the rest: in a hint 50 wide, x = 2 is
    // column 0, x = 46 is column 1 and x = 47 is column 2.
    const int column = x < 3 ? 0 : x >= width - 3 ? 2 : 1;
    const int row = y < 3 ? 0 : y >= height - 3 ? 2 : 1;
    const auto picture = PiecesPicture();
    // The first pixel of a piece stands for all of it, since the pieces are flat.
    const std::uint32_t p = PixelRow(*picture, row * 3)[column * 3], a = p >> 24;
    // Premultiplies by shifting right 8 instead of dividing by 255, which the exact comparison
    // depends on. Green 200 at alpha 100 gives 20000 >> 8 = 78, and even an opaque 160 becomes
    // 159.
    auto channel = [&](int shift) { return ((p >> shift & 0xFF) * a >> 8) << shift; };
    return a << 24 | channel(16) | channel(8) | channel(0);
}

// Gives each test a virtual clock and, on request, a focused form, so that hint windows can be
// shown and timed without a real desktop.
class AlphaHintsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // Runs before the members are destroyed, so messages still queued are handled while the form
    // exists and do not reach the next test.
    void TearDown() override { platform::testing::PumpMessages(); }

    // A form at (100, 100) with an edit that has the keyboard focus.
    void ShowFormWithFocusedEdit() {
        // The form is shown before the edit takes the focus, and the messages are pumped before
        // the checks, so tests start from a known active window and focus owner.
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 200);
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 100, 24);
        edit->SetHint("Подсказка");
        edit->SetShowHint(true);
        form->Show();
        edit->SetFocus();
        platform::testing::PumpMessages();
        ASSERT_EQ(platform::GetActiveWindow(), form->Handle());
        ASSERT_EQ(platform::GetFocus(), edit->Handle());
    }

    // Declared first and so destroyed last: the form is still under virtual time while it is torn
    // down.
    platform::testing::VirtualClockScope clock;
    std::unique_ptr<TForm> form;
    // Not deleted here, because the edit is created with the form as its owner.
    TEdit* edit = nullptr;
};

// Outside the margins each pixel must equal the computed picture exactly; inside them the text may
// change the colour but not the alpha.
TEST_F(AlphaHintsTest, TheHintsPixelsAreItsTemplateStretchedWithTheTextInsideTheMargins) {
    TSkAlphaHints hints(nullptr);
    // Without the fade the window has its full opacity at once, so its pixels can be compared with
    // no clock steps.
    hints.Animated = false;
    hints.Templates = {PiecesTemplate("Pieces")};
    // Written in lower case on purpose: the template called Pieces must be found whatever the case
    // of the name.
    hints.SetTemplateName("pieces");
    hints.ShowHintAt({200, 150}, "Текст подсказки");
    TxPngHintWindow* window = hints.ShownWindow();
    ASSERT_NE(window, nullptr);
    platform::testing::PumpMessages();
    auto shown = platform::testing::WindowPixels(window->Handle());
    ASSERT_TRUE(shown);
    const int width = window->Width(), height = window->Height();
    // Larger than the 9 x 9 source in both directions, so the comparison really covers stretched
    // pieces.
    ASSERT_GT(width, 9);
    ASSERT_GT(height, 9);
    int textPixels = 0, redPixels = 0, whitePixels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t expected = ComposedPiecePixel(x, y, width, height);
            const std::uint32_t got = shown->Get(x, y);
            const bool insideMargins = x >= 3 && x < width - 3 && y >= 3 && y < height - 3;
            if (!insideMargins) {
                ASSERT_EQ(got, expected) << x << "," << y;
            } else {
                // The area inside the margins lies over the opaque centre, so letters drawn
                // without care for alpha would show here as a changed alpha byte.
                ASSERT_EQ(got >> 24, expected >> 24) << "text keeps the alpha at " << x << "," << y;
                textPixels += got != expected;
                // The template's font is red; nothing paints a background behind it.
                redPixels += (got >> 16 & 0xFF) > (got >> 8 & 0xFF) + 60;
                whitePixels += (got & 0xFFFFFF) == 0xFFFFFF;
            }
        }
    // Loose lower bounds, since glyph shapes depend on the font; the absence of pure white is
    // exact, as a background filled behind the letters would leave some.
    EXPECT_GT(textPixels, 20) << "the text is drawn";
    EXPECT_GT(redPixels, 10) << "in the template's font colour";
    EXPECT_EQ(whitePixels, 0);
}

// A hint window that reads right to left draws its text from the right: the
// full stop that ends it stands at its left, as if written there.
TEST_F(AlphaHintsTest, AHintReadRightToLeftDrawsItsTextFromTheRight) {
    // The locale is global, so the flag is cleared again on leaving the test, also when an
    // assertion ends it early.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    SysLocale.MiddleEast = true;
    auto shown = [](const std::string& text, TBiDiMode reading) {
        TSkAlphaHints hints(nullptr);
        hints.Animated = false;
        hints.ShowHintAt({200, 150}, text);
        // The first showing creates the window, which can then be given its reading direction; the
        // second draws the picture again in that direction.
        hints.ShownWindow()->SetBiDiMode(reading);
        hints.ShowHintAt({200, 150}, text);
        auto& picture = const_cast<TBitmap&>(*hints.ShownWindow()->ShownPicture());
        std::vector<std::uint32_t> pixels;
        // The pixels are copied out row by row because the window and its picture go away with the
        // local component when the lambda returns.
        for (int y = 0; y < picture.Height(); ++y)
            pixels.insert(pixels.end(), PixelRow(picture, y), PixelRow(picture, y) + picture.Width());
        return pixels;
    };
    // The full stop typed in front and read left to right is the reference picture that both
    // right-to-left modes must reproduce. Comparing inside EXPECT_TRUE keeps a failure from
    // printing the whole pixel vectors.
    const auto written = shown(".Файл", TBiDiMode::bdLeftToRight);
    EXPECT_TRUE(shown("Файл.", TBiDiMode::bdRightToLeftReadingOnly) == written);
    EXPECT_TRUE(shown("Файл.", TBiDiMode::bdRightToLeft) == written);
    // Shows that the comparison can tell the two apart: the same text read left to right has its
    // full stop on the other side.
    EXPECT_FALSE(shown("Файл.", TBiDiMode::bdLeftToRight) == written);
}

// The handler may hide the hint it is asked about; the text shows all the same.
TEST_F(AlphaHintsTest, AHintHiddenByItsOwnHandlerIsShownAtItsPointAllTheSame) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    for (const bool hides : {false, true}) {
        // The handler captures the component by reference, so it can call back into it in the
        // middle of a showing. The round that does not hide is the baseline for the same
        // expectations.
        hints.OnShowHint = [&hints, hides](std::string&, bool&, THintInfo&, TFrame*&) {
            if (hides) hints.HideHint();
        };
        hints.ShowHintAt({200, 150}, "Текст подсказки");
        ASSERT_NE(hints.ShownWindow(), nullptr) << hides;
        EXPECT_TRUE(hints.HintShown()) << hides;
        EXPECT_EQ(hints.ShownText(), "Текст подсказки") << hides;
        EXPECT_EQ(hints.ShownWindow()->Text(), "Текст подсказки") << hides;
        EXPECT_EQ(hints.ShownWindow()->Left(), 200) << hides;
        EXPECT_GT(hints.ShownWindow()->Width(), 0) << hides;
        // Hides between the rounds, so the second starts from a hidden hint like the first.
        hints.HideHint();
    }
}

TEST_F(AlphaHintsTest, AShortTextGivesAHintOfThePicturesWidthAndUnknownNamesTheDefaultBalloon) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    hints.Templates = {PiecesTemplate("Pieces")};
    // An unknown name is kept as given but selects nothing. Drawing then goes through
    // CurrentTemplate, which still yields a usable balloon, so a null SelectedTemplate does not
    // mean there is nothing to draw.
    hints.SetTemplateName("Green");
    EXPECT_EQ(hints.TemplateName(), "Green");
    EXPECT_EQ(hints.SelectedTemplate(), nullptr);
    const TxHintImage& fallback = hints.CurrentTemplate().ImageDefault;
    EXPECT_EQ(fallback.ImageWidth(), kBalloonPictureSide);
    // The default balloon is not symmetric: 7 on the left and top against 15 on the right and
    // bottom, so swapped sides would show here.
    EXPECT_EQ(fallback.BordersWidths.Widths().Left, 7);
    EXPECT_EQ(fallback.BordersWidths.Widths().Top, 7);
    EXPECT_EQ(fallback.BordersWidths.Widths().Right, 15);
    EXPECT_EQ(fallback.BordersWidths.Widths().Bottom, 15);
    EXPECT_EQ(fallback.ClientMargins.Widths().Left, 11);
    EXPECT_EQ(fallback.ClientMargins.Widths().Top, 7);
    EXPECT_EQ(fallback.ClientMargins.Widths().Right, 15);
    EXPECT_EQ(fallback.ClientMargins.Widths().Bottom, 14);
    // One full stop is narrower than the picture, so the width comes from the picture's side. The
    // height may be larger, as a line of text with its margins can need more.
    hints.ShowHintAt({200, 150}, ".");
    ASSERT_NE(hints.ShownWindow(), nullptr);
    EXPECT_EQ(hints.ShownWindow()->Width(), kBalloonPictureSide);
    EXPECT_GE(hints.ShownWindow()->Height(), kBalloonPictureSide);
    hints.SetTemplateName("PIECES");
    // Compares addresses: the selection points into the component's own list and is no copy.
    EXPECT_EQ(hints.SelectedTemplate(), &hints.Templates[0]);
    hints.HideHint();
}

TEST_F(AlphaHintsTest, TheTextIsMeasuredInTheTemplatesFont) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    hints.Templates = {PiecesTemplate("Small"), PiecesTemplate("Large")};
    // Negative heights give the character height in pixels, as in Windows fonts, so the two
    // templates differ by a known 30 pixels.
    hints.Templates[0].Font.SetHeight(-10);
    hints.Templates[1].Font.SetHeight(-40);
    int heights[2] = {};
    for (int i : {0, 1}) {
        hints.SetTemplateName(hints.Templates[static_cast<std::size_t>(i)].Name);
        hints.ShowHintAt({200, 150}, "Шрифт");
        ASSERT_NE(hints.ShownWindow(), nullptr);
        heights[i] = hints.ShownWindow()->Height();
    }
    hints.HideHint();
    EXPECT_LT(heights[0], 30);
    // The letters need at least 40 pixels and the margins add 3 above and 3 below. Measuring in
    // any smaller font would give a hint too low for its text.
    EXPECT_GE(heights[1], 40 + 6) << "the text and the margins";
}

TEST_F(AlphaHintsTest, InHtmlModeTheTextsTagsBreakLinesAndNothingPaintsBehindTheLetters) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    hints.Templates = {PiecesTemplate("Pieces")};
    hints.SetTemplateName("Pieces");
    const std::string text = "<B>Первая</B><BR>вторая";
    hints.ShowHintAt({200, 150}, text);
    // Measured first with HTML mode off, as the height to beat; with it on, the line break must
    // make the same string taller.
    const int plainHeight = hints.ShownWindow()->Height();
    hints.HTMLMode = true;
    hints.ShowHintAt({200, 150}, text);
    TxPngHintWindow* window = hints.ShownWindow();
    EXPECT_GT(window->Height(), plainHeight + 5) << "two lines";
    platform::testing::PumpMessages();
    auto shown = platform::testing::WindowPixels(window->Handle());
    ASSERT_TRUE(shown);
    int redPixels = 0, whitePixels = 0;
    // Starts and ends 3 pixels in, so that only the area within the margins is counted and the
    // border pieces stay out.
    for (int y = 3; y < window->Height() - 3; ++y)
        for (int x = 3; x < window->Width() - 3; ++x) {
            const std::uint32_t got = shown->Get(x, y);
            redPixels += (got >> 16 & 0xFF) > (got >> 8 & 0xFF) + 60;
            whitePixels += (got & 0xFFFFFF) == 0xFFFFFF;
        }
    EXPECT_GT(redPixels, 10);
    EXPECT_EQ(whitePixels, 0);
    hints.HideHint();
}

// Left and top edges need no flip, so the point itself is the hint's corner. The hint is not
// hidden between the points, so this also covers moving one that is already shown.
TEST_F(AlphaHintsTest, ABalloonAtTheMonitorsEdgeStaysAtItsPoint) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    for (const TPoint point : {TPoint{0, 300}, TPoint{300, 0}, TPoint{0, 0}}) {
        hints.ShowHintAt(point, "Край");
        ASSERT_NE(hints.ShownWindow(), nullptr);
        EXPECT_EQ(hints.ShownWindow()->Left(), point.X);
        EXPECT_EQ(hints.ShownWindow()->Top(), point.Y);
    }
    hints.HideHint();
}

TEST_F(AlphaHintsTest, ShowingAndHidingBalloonsAndHoverHintsLeavesTheActiveWindowAndFocus) {
    ShowFormWithFocusedEdit();
    auto* hints = new TSkAlphaHints(form.get());
    hints->Templates = {MakeBalloonTemplate("Red", 0xE0E0FF, 0x2020C0, 0xFF)};
    // Called by hand because the component is made in code and not read from form data; this makes
    // it the active one that serves hover hints.
    hints->Loaded();
    hints->SetTemplateName("Red");
    const auto unchanged = [&](const char* what) {
        // Pumped before the check, so that an activation or focus change still waiting in the
        // queue would be seen.
        platform::testing::PumpMessages();
        EXPECT_EQ(platform::GetActiveWindow(), form->Handle()) << what;
        EXPECT_EQ(platform::GetFocus(), edit->Handle()) << what;
    };
    hints->ShowHintAt({150, 150}, "*Ошибка");
    unchanged("balloon shown");
    EXPECT_TRUE(platform::IsUnmanagedWindow(hints->ShownWindow()->Handle()));
    // The timer moves with the virtual clock, so each turn advances one fade step and lets its
    // message run, until the window reports the end.
    while (hints->ShownWindow()->Fading()) {
        platform::testing::AdvanceClock(TxPngHintWindow::kFadeStepMs);
        platform::testing::PumpMessages();
    }
    unchanged("balloon faded in");
    hints->HideHint();
    unchanged("balloon hidden");

    // Taken through the edit's own conversion, so the mouse lands on it whatever frame the form
    // has.
    const TPoint over = edit->ClientToScreen({5, 5});
    platform::testing::MoveMouse(over.X, over.Y);
    platform::testing::PumpMessages();
    // A hover hint appears after the mouse has rested for the application's pause; the messages
    // are pumped before this so the wait has begun, and after it so the hint is shown.
    platform::testing::AdvanceClock(static_cast<platform::DWORD>(Application->HintPause));
    platform::testing::PumpMessages();
    auto* hover = dynamic_cast<TxPngHintWindow*>(Application->HintWindow());
    ASSERT_NE(hover, nullptr) << "hover hints use the alpha hint window";
    EXPECT_TRUE(hover->HintShowing());
    unchanged("hover hint shown");
    Application->CancelHint();
    unchanged("hover hint hidden");
    // Deleted ahead of its owner, the form, so that the cleared active component can be checked
    // while the form still exists.
    delete hints;
    EXPECT_EQ(ActiveHints(), nullptr);
}

TEST_F(AlphaHintsTest, TheFirstShowingFadesInOnATimerAndAShowingWhileShownDoesNot) {
    TSkAlphaHints hints(nullptr);
    hints.Templates = {PiecesTemplate("Pieces")};
    hints.SetTemplateName("Pieces");
    hints.ShowHintAt({200, 150}, "Плавно");
    TxPngHintWindow* window = hints.ShownWindow();
    ASSERT_NE(window, nullptr);
    platform::testing::PumpMessages();
    // The corner pixel is the picture's own at full opacity.
    const std::uint32_t opaque = ComposedPiecePixel(0, 0, window->Width(), window->Height());
    EXPECT_TRUE(window->Fading()) << "showing returns before the fade ends";
    // The first frame is entirely transparent, which shows that the fade starts from zero.
    EXPECT_EQ(platform::testing::WindowPixels(window->Handle())->Get(0, 0), 0u);
    // Stepped by the clock: the opacity rises in as many steps as the fade has.
    std::uint32_t lastAlpha = 0;
    // Counts the ticks on which the alpha grew. The corner piece ends at alpha 100, so the count
    // can match the number of steps only if each one adds at least 1.
    int rises = 0;
    // Ten times the expected steps bounds the loop, so a fade that never ends fails the checks
    // below instead of hanging the test.
    for (int tick = 0; tick < 10 * TxPngHintWindow::kFadeSteps && window->Fading(); ++tick) {
        platform::testing::AdvanceClock(TxPngHintWindow::kFadeStepMs);
        platform::testing::PumpMessages();
        const std::uint32_t alpha = platform::testing::WindowPixels(window->Handle())->Get(0, 0) >> 24;
        // The alpha may stand still on a tick but must not fall, which would be seen as a flicker.
        ASSERT_GE(alpha, lastAlpha) << "tick " << tick;
        rises += alpha > lastAlpha;
        lastAlpha = alpha;
    }
    EXPECT_EQ(rises, TxPngHintWindow::kFadeSteps);
    EXPECT_FALSE(window->Fading());
    EXPECT_EQ(platform::testing::WindowPixels(window->Handle())->Get(0, 0), opaque);

    hints.ShowHintAt({220, 150}, "Сразу");
    // The same window is reused for the new text and point, and so it goes on at full opacity.
    ASSERT_EQ(hints.ShownWindow(), window);
    platform::testing::PumpMessages();
    EXPECT_FALSE(window->Fading());
    EXPECT_EQ(platform::testing::WindowPixels(window->Handle())->Get(0, 0), opaque);

    // Once hidden it fades in again; hidden while fading, the fade stops.
    window->ReleaseHint();
    // Releasing the window itself also clears the component's flag; this is what makes the next
    // showing count as a first one and fade in.
    EXPECT_FALSE(hints.HintShownFlag());
    hints.ShowHintAt({240, 150}, "Снова");
    EXPECT_TRUE(window->Fading());
    window->ReleaseHint();
    EXPECT_FALSE(window->Fading());
    hints.HideHint();
}

// The hint window is a popup without the plain hint window's border, with
// its own class bit 0x20.
TEST_F(AlphaHintsTest, TheHintWindowIsABorderlessPopupWithItsClassBit) {
    TSkAlphaHints hints(nullptr);
    hints.ShowHintAt({200, 150}, "Стиль");
    ASSERT_NE(hints.ShownWindow(), nullptr);
    // Read back from the created window, so the rows check the style the platform holds and not
    // the one asked for.
    const auto style = static_cast<platform::DWORD>(
        platform::GetWindowLongPtr(hints.ShownWindow()->Handle(), platform::GWL_STYLE));
    const struct {
        const char* what;
        platform::DWORD bit;
        bool set;
    } rows[] = {
        {"popup", platform::WS_POPUP, true},
        {"border", platform::WS_BORDER, false},
        {"class bit 0x20", 0x20, true},
    };
    for (const auto& row : rows) EXPECT_EQ((style & row.bit) != 0, row.set) << row.what;
    hints.HideHint();
}

// Loading a component makes it the active one in place of the earlier one. Freeing the earlier one
// must therefore leave the active one alone, while switching off or freeing the active one leaves
// none.
TEST_F(AlphaHintsTest, OnlyTheActiveComponentGivesTheApplicationItsPlainHintsBack) {
    auto first = std::make_unique<TSkAlphaHints>(nullptr);
    first->Loaded();
    auto second = std::make_unique<TSkAlphaHints>(nullptr);
    second->Loaded();
    EXPECT_EQ(ActiveHints(), second.get());
    first.reset();
    EXPECT_EQ(ActiveHints(), second.get());
    second->SetActive(false);
    EXPECT_EQ(ActiveHints(), nullptr);
    second->SetActive(true);
    EXPECT_EQ(ActiveHints(), second.get());
    second.reset();
    EXPECT_EQ(ActiveHints(), nullptr);
}

// The application's hover-hint event stays with the component that took it
// last: freeing an earlier one leaves it, freeing that one clears it.
TEST_F(AlphaHintsTest, FreeingAnEarlierComponentLeavesTheApplicationsHintEventToTheLastOne) {
    const struct {
        const char* what;
        bool freeLast;
        bool eventStays;
    } rows[] = {
        {"the earlier one freed", false, true},
        {"the last one freed", true, false},
    };
    for (const auto& row : rows) {
        auto earlier = std::make_unique<TSkAlphaHints>(nullptr);
        earlier->Loaded();
        auto last = std::make_unique<TSkAlphaHints>(nullptr);
        last->Loaded();
        // One of the two is freed and the other stays alive, so the check below tells whether the
        // event belonged to the freed one.
        if (row.freeLast) last.reset();
        else earlier.reset();
        EXPECT_EQ(static_cast<bool>(Application->OnShowHint), row.eventStays) << row.what;
        if (row.eventStays && Application->OnShowHint) {
            // A hover hint's event reaches the component that is left.
            std::string text = "Подсказка";
            bool canShow = true;
            THintInfo info;
            info.HintPos = {123, 45};
            // Calls the event as the application would for a hover hint; the point recorded by the
            // remaining component proves that the handler leads to it.
            Application->OnShowHint(text, canShow, info);
            ASSERT_TRUE(last->LastHintPoint().has_value()) << row.what;
            EXPECT_EQ(*last->LastHintPoint(), (TPoint{123, 45})) << row.what;
        }
        // Resetting the pointer that is already empty does nothing, so both rows end with no
        // component and must leave no event behind for the next row.
        earlier.reset();
        last.reset();
        EXPECT_FALSE(static_cast<bool>(Application->OnShowHint)) << row.what;
    }
}

// Every showing, also another component's balloon, drops the active
// component's last hover point: the next hint without a point of its own
// follows the cursor.
TEST_F(AlphaHintsTest, AShowingForgetsTheActiveComponentsHoverPoint) {
    // Loaded first, so that the component loaded after it is the active one and this one can stand
    // for another's balloon.
    auto other = std::make_unique<TSkAlphaHints>(nullptr);
    other->Loaded();
    auto active = std::make_unique<TSkAlphaHints>(nullptr);
    active->Loaded();
    ASSERT_EQ(ActiveHints(), active.get());
    const struct {
        const char* what;
        TSkAlphaHints* shows;
    } rows[] = {
        {"the active one's balloon", active.get()},
        {"another one's balloon", other.get()},
    };
    for (const auto& row : rows) {
        row.shows->Animated = false;
        std::string text = "Подсказка";
        bool canShow = true;
        THintInfo info;
        info.HintPos = {123, 45};
        // Plants a hover point in the active component first; without it, the check that a showing
        // drops the point would prove nothing.
        Application->OnShowHint(text, canShow, info);
        ASSERT_TRUE(active->LastHintPoint().has_value()) << row.what;
        row.shows->ShowHintAt({200, 150}, "Шар");
        ASSERT_NE(row.shows->ShownWindow(), nullptr) << row.what;
        EXPECT_FALSE(active->LastHintPoint().has_value()) << row.what;
        row.shows->HideHint();
    }
    active.reset();
    other.reset();
}

TEST(SkAlphaHints, AssigningCopiesTheTemplatesAndSettingsAndRefusesNothing) {
    // The hide pause goes on to the application.
    const int applicationPause = Application->HintHidePause;
    TSkAlphaHints source(nullptr);
    source.Templates = {PiecesTemplate("Blue"), PiecesTemplate("Red")};
    source.SetTemplateName("red");
    source.Animated = false;
    source.HTMLMode = true;
    // Reaches beyond the component, since it also sets the application's hide pause; that is why
    // the old value is saved above and restored near the end.
    source.SetPauseHide(4321);
    source.SkinSection = "BALLOON";
    source.UseSkinData = true;
    TSkAlphaHints target(nullptr);
    // An entry that must disappear: the size of 2 after assigning shows that the list is replaced,
    // not extended.
    target.Templates = {PiecesTemplate("Old")};
    target.Assign(&source);
    ASSERT_EQ(target.Templates.size(), 2u);
    EXPECT_EQ(target.Templates[1].Name, "Red");
    // The pictures are copied, so the target does not depend on the source's bitmaps staying
    // alive.
    EXPECT_NE(target.Templates[1].ImageDefault.Image(), source.Templates[1].ImageDefault.Image());
    EXPECT_EQ(target.TemplateName(), "red");
    EXPECT_EQ(target.SelectedTemplate(), &target.Templates[1]) << "selected among its own templates";
    // Assigning to itself must not empty the list before copying from it.
    target.Assign(&target);
    ASSERT_EQ(target.Templates.size(), 2u) << "assigned to itself";
    EXPECT_EQ(target.Templates[1].Name, "Red");
    EXPECT_FALSE(target.Animated);
    EXPECT_TRUE(target.HTMLMode);
    EXPECT_EQ(target.PauseHide(), 4321);
    EXPECT_EQ(Application->HintHidePause, 4321);
    Application->HintHidePause = applicationPause;
    EXPECT_EQ(target.SkinSection, "BALLOON");
    EXPECT_TRUE(target.UseSkinData);
    // A null source and a component of another kind both end in a conversion error.
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
    TComponent other(nullptr);
    EXPECT_THROW(target.Assign(&other), EConvertError);
}

TEST(BalloonPictures, EveryColourPairHasTheSameShapeInItsOwnColours) {
    // Given as TColor, with red in the lowest byte: the fill 0xE0E0FF is expected as the opaque
    // pixel 0xFFFFE0E0 and 0xFFF0E0 as 0xFFE0F0FF.
    constexpr TColor kBlueFill = 0xFFF0E0, kBlueEdge = 0xB06020, kRedFill = 0xE0E0FF, kRedEdge = 0x2020C0;
    const auto blue = DrawBalloonPicture(kBlueFill, kBlueEdge);
    const auto red = DrawBalloonPicture(kRedFill, kRedEdge);
    // Drawn a second time after the red one, to catch colours carried over from one drawing to the
    // next.
    const auto blueAgain = DrawBalloonPicture(kBlueFill, kBlueEdge);
    int differentColours = 0;
    for (int y = 0; y < kBalloonPictureSide; ++y) {
        for (int x = 0; x < kBalloonPictureSide; ++x) {
            const std::uint32_t b = PixelRow(*blue, y)[x], r = PixelRow(*red, y)[x];
            ASSERT_EQ(PixelRow(*blueAgain, y)[x], b) << "drawing red between left blue as it was, at " << x << "," << y;
            ASSERT_EQ(b >> 24, r >> 24) << "the same shape in both colours, at " << x << "," << y;
            if ((b & 0xFFFFFF) != (r & 0xFFFFFF)) ++differentColours;
        }
    }
    // Guards against two pictures that match in shape because their colours were ignored: more
    // than half of the pixels must differ.
    EXPECT_GT(differentColours, kBalloonPictureSide * kBalloonPictureSide / 2);
    constexpr int kInside = 13;  // the body's centre: the fill colour alone, opaque
    EXPECT_EQ(PixelRow(*red, kInside)[kInside], 0xFFFFE0E0u);
    EXPECT_EQ(PixelRow(*blue, kInside)[kInside], 0xFFE0F0FFu);
    EXPECT_EQ(PixelRow(*blue, 0)[kBalloonPictureSide - 1], 0u) << "the corner beyond body and shadow is clear";
}

// Opposite borders may take at most the picture's size less one, 8 of 9 here, so one pixel is left
// for the centre. The side being set wins, and the opposite one shrinks to make room.
TEST(HintTemplates, BorderWidthsStayInsideThePicture) {
    TxHintImage image;
    image.SetImage(*PiecesPicture());
    // A new picture resets every border and margin to half its size.
    EXPECT_EQ(image.BordersWidths.Get(TxBordersSizes::Left), 4);
    EXPECT_EQ(image.ClientMargins.Get(TxBordersSizes::Bottom), 4);
    // The steps build on each other. Top 20 is cut to 8 and pushes bottom from 4 to 0; bottom 3
    // then leaves 8 - 3 = 5 for top; left 6 leaves 2 for right. A negative right becomes 0 and
    // does not widen left.
    const struct {
        TxBordersSizes::Side side;
        int value;
        int top, left, bottom, right;
    } steps[] = {
        {TxBordersSizes::Top, 20, 8, 4, 0, 4},
        {TxBordersSizes::Bottom, 3, 5, 4, 3, 4},
        {TxBordersSizes::Left, 6, 5, 6, 3, 2},
        {TxBordersSizes::Right, -3, 5, 6, 3, 0},
        {TxBordersSizes::Right, 2, 5, 6, 3, 2},
        // Stored data may hold any int: the opposite side keeps its width.
        {TxBordersSizes::Left, std::numeric_limits<int>::min(), 5, 0, 3, 2},
    };
    for (const auto& s : steps) {
        image.SetBorder(s.side, s.value);
        EXPECT_EQ(image.BordersWidths.Get(TxBordersSizes::Top), s.top) << s.side << "=" << s.value;
        EXPECT_EQ(image.BordersWidths.Get(TxBordersSizes::Left), s.left) << s.side << "=" << s.value;
        EXPECT_EQ(image.BordersWidths.Get(TxBordersSizes::Bottom), s.bottom) << s.side << "=" << s.value;
        EXPECT_EQ(image.BordersWidths.Get(TxBordersSizes::Right), s.right) << s.side << "=" << s.value;
    }
    TxHintImage empty;
    empty.SetBorder(TxBordersSizes::Top, 5);
    EXPECT_EQ(empty.BordersWidths.Get(TxBordersSizes::Top), 0) << "an empty picture has no borders";
}

// A hint above and left of its point touches it with its own bottom right corner, so LeftAbove
// uses Img_RightBottom: the picture is named after the hint's corner, the placement after the side
// of the point.
TEST(HintTemplates, EachSideOfThePointHasItsPictureOrTheDefaultOne) {
    TxHintTemplate chosen = PiecesTemplate("Sides");
    chosen.Img_RightBottom.SetImage(*DrawBalloonPicture(0xFFFFFF, 0));
    using P = THintPlacement;
    EXPECT_EQ(&chosen.ImageFor(P::RightBelow), &chosen.ImageDefault);
    EXPECT_EQ(&chosen.ImageFor(P::RightAbove), &chosen.ImageDefault) << "empty: the default picture";
    EXPECT_EQ(&chosen.ImageFor(P::LeftBelow), &chosen.ImageDefault);
    EXPECT_EQ(&chosen.ImageFor(P::LeftAbove), &chosen.Img_RightBottom);
    const TxHintTemplate copy = chosen;
    EXPECT_EQ(copy.Img_RightBottom.ImageWidth(), kBalloonPictureSide);
    // Different addresses, so changing or freeing one template's picture leaves the other's
    // intact.
    EXPECT_NE(copy.ImageDefault.Image(), chosen.ImageDefault.Image()) << "a copy has pictures of its own";
    EXPECT_EQ(copy.Font.Color(), chosen.Font.Color());
}

// Form data carries the templates whole: each picture's pixels as they are
// held, its borders, margins and draw modes, the font and the name; the
// template name, read after them, selects among them.
TEST(HintTemplates, FormDataCarriesTheTemplatesWithTheirPictures) {
    auto hints = std::make_unique<TSkAlphaHints>(nullptr);
    hints->SetName("Hints");
    hints->SetTag(TSkAlphaHints::kDetachedTag);  // leaves the application alone when read
    TxHintTemplate red = MakeBalloonTemplate("Red", 0xE0E0FF, 0x2020C0, 0xFF);
    // The picture is set before its border, margin and draw mode, since a new picture resets the
    // widths. The values then differ from side to side, so a side lost or swapped in the stream
    // would show.
    red.Img_RightTop.SetImage(*PiecesPicture());
    red.Img_RightTop.SetBorder(TxBordersSizes::Left, 2);
    red.Img_RightTop.SetMargin(TxBordersSizes::Bottom, 1);
    red.Img_RightTop.SetBorderDrawMode(TxBorderDrawModes::CenterSide, dmRepeat);
    red.Font.SetHeight(-17);
    hints->Templates = {PiecesTemplate("Blue"), red};
    hints->SetTemplateName("red");
    TMemoryStream stream;
    stream.WriteComponent(hints.get());
    // Writing leaves the position at the end of the data, so it goes back to the start before
    // reading.
    stream.SetPosition(0);

    auto read = std::make_unique<TSkAlphaHints>(nullptr);
    // Starts with a template that is not in the stream, so the count of 2 shows that reading
    // replaces the list.
    read->Templates = {TxHintTemplate("Old")};
    stream.ReadComponent(read.get());
    ASSERT_EQ(read->Templates.size(), 2u);
    EXPECT_EQ(read->SelectedTemplate(), &read->Templates[1]);
    for (std::size_t i = 0; i < 2; ++i) {
        const TxHintTemplate &written = hints->Templates[i], &back = read->Templates[i];
        SCOPED_TRACE(written.Name);
        EXPECT_EQ(back.Name, written.Name);
        EXPECT_EQ(back.Font.Color(), written.Font.Color());
        EXPECT_EQ(back.Font.Height(), written.Font.Height());
        // Pairs each written picture with the one read back, so the same checks run on all four
        // places of a template.
        const std::pair<const TxHintImage*, const TxHintImage*> images[] = {
            {&written.ImageDefault, &back.ImageDefault},
            {&written.Img_LeftBottom, &back.Img_LeftBottom},
            {&written.Img_RightBottom, &back.Img_RightBottom},
            {&written.Img_RightTop, &back.Img_RightTop}};
        for (const auto& [from, to] : images) {
            // Whether a picture exists must survive too: an empty place has to stay empty, as it
            // stands for the default picture. The sizes are asserted before the pixels, so the
            // loops stay inside both bitmaps.
            ASSERT_EQ(to->Empty(), from->Empty());
            if (from->Empty()) continue;
            ASSERT_EQ(to->ImageWidth(), from->ImageWidth());
            ASSERT_EQ(to->ImageHeight(), from->ImageHeight());
            for (int y = 0; y < from->ImageHeight(); ++y)
                for (int x = 0; x < from->ImageWidth(); ++x)
                    ASSERT_EQ(PixelRow(*to->Image(), y)[x], PixelRow(*from->Image(), y)[x]) << x << "," << y;
            for (auto side : {TxBordersSizes::Top, TxBordersSizes::Left, TxBordersSizes::Bottom, TxBordersSizes::Right}) {
                EXPECT_EQ(to->BordersWidths.Get(side), from->BordersWidths.Get(side)) << "border " << side;
                EXPECT_EQ(to->ClientMargins.Get(side), from->ClientMargins.Get(side)) << "margin " << side;
            }
            for (auto side : {TxBorderDrawModes::TopSide, TxBorderDrawModes::LeftSide, TxBorderDrawModes::BottomSide,
                              TxBorderDrawModes::RightSide, TxBorderDrawModes::CenterSide})
                EXPECT_EQ(to->BorderDrawModes().Get(side), from->BorderDrawModes().Get(side)) << "mode " << side;
        }
    }
    // Checked against fixed values, because the comparisons above would also pass if the setting
    // had been lost before writing and both sides held the same default.
    EXPECT_EQ(read->Templates[1].Img_RightTop.BorderDrawModes().Get(TxBorderDrawModes::CenterSide), dmRepeat);
    EXPECT_EQ(read->Templates[1].Img_RightTop.BordersWidths.Get(TxBordersSizes::Left), 2);
}

}  // namespace
