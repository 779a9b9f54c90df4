/*
 * Checks DrawTextA by looking at pixels: text is drawn on an in-memory canvas, and the ink found
 * there is compared with the rectangle that measuring gave, or with another drawing of similar
 * text. A font must be selected into the canvas's DC before anything is measured or drawn, since
 * both depend on it. Where a canvas is drawn on twice, it is filled with white in between, because
 * the ink box would otherwise take in the earlier text.
 */
#include "platform/system/LastError.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "tests/platform/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

using text_test::InkBox;
using text_test::Inside;
using text_test::SelectedFont;
using text_test::Show;

constexpr COLORREF kTextWhite = RGB(255, 255, 255);

// The rectangle is passed by value, so whatever DrawTextA writes into it stays here and a caller
// can use the same box again. The count of -1 makes the text run to its terminating null.
int DrawTextDraw(HDC dc, const char* text, RECT rect, UINT format) { return DrawTextA(dc, text, -1, &rect, format); }

// DT_CALCRECT makes DrawTextA measure without drawing and write the result into the rectangle it
// is given. Here that is the local copy, which is then returned, so the caller's own rectangle
// keeps its values.
RECT Calc(HDC dc, const char* text, RECT rect, UINT format) {
    DrawTextA(dc, text, -1, &rect, format | DT_CALCRECT);
    return rect;
}

// Must be long enough to wrap to three lines or more in a column 160 pixels wide, as the first
// test expects.
const char* const kParagraph =
    "Время задержки срабатывания системы спасения после апогея, если ракета не набрала высоту";

TEST(DrawText, CalcRectWithWordBreakIsTheRectangleTheTextFills) {
    for (const char* face : {"Arial", "Tahoma", "Times New Roman"}) {
        for (UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
            PixelCanvas canvas(400, 300);
            SelectedFont font(canvas.Dc(), face, -13);
            SetBkMode(canvas.Dc(), TRANSPARENT);
            UINT format = DT_WORDBREAK | DT_NOPREFIX | align;
            // Top and bottom are equal, so a height in the result can only come from the wrapped
            // lines. The width, 180 - 20 = 160, is where they must break.
            RECT given{20, 20, 180, 20};  // only the width counts
            RECT calc = Calc(canvas.Dc(), kParagraph, given, format);
            EXPECT_EQ(calc.left, 20);
            EXPECT_EQ(calc.top, 20);
            EXPECT_LE(calc.right, 180) << face;
            TEXTMETRICA tm;
            GetTextMetricsA(canvas.Dc(), &tm);
            // The height has to be a whole number of lines, with no extra space between or after
            // them: three lines of 16 give 48, remainder 0.
            EXPECT_EQ((calc.bottom - calc.top) % tm.tmHeight, 0);
            EXPECT_GE(calc.bottom - calc.top, 3 * tm.tmHeight);

            // This drawing is clipped to the calculated rectangle, so the ink would lie inside
            // even if the rectangle were too small. The checks on filling it, and the comparison
            // with a taller column below, are what make the result meaningful.
            DrawTextDraw(canvas.Dc(), kParagraph, calc, format);
            RECT ink = InkBox(canvas, kTextWhite);
            EXPECT_TRUE(Inside(ink, calc)) << face << align << " ink " << Show(ink) << " calc " << Show(calc);
            // Filled: the widest line reaches the right edge, the last line the bottom.
            EXPECT_GE(ink.right - ink.left, calc.right - calc.left - 4) << face << align;
            // The last line's ink must reach at least half the ascent below the top of its cell.
            // With a bottom of 68, a height of 16 and an ascent of 13, that is 68 - 16 + 6 = 58.
            EXPECT_GE(ink.bottom, calc.bottom - tm.tmHeight + tm.tmAscent / 2) << face << align;

            // Drawing into the calculated rectangle or the original column
            // gives the same picture (when left-aligned).
            if (align == DT_LEFT) {
                // Only left alignment can be compared this way. The calculated rectangle may be
                // narrower than the column, and centred or right-aligned lines would then shift
                // with its right edge.
                PixelCanvas again(400, 300);
                SelectedFont againFont(again.Dc(), face, -13);
                SetBkMode(again.Dc(), TRANSPARENT);
                DrawTextDraw(again.Dc(), kParagraph, RECT{20, 20, 180, 300}, format);
                EXPECT_EQ(again.Picture(RGB(0, 0, 0)), canvas.Picture(RGB(0, 0, 0))) << face;
            }
            // The face and the alignment value go into the name, so each of the nine combinations
            // has its own.
            canvas.Dump(std::string("calcrect-") + face + std::to_string(align));
        }
    }
}

TEST(DrawText, SingleLineCalcRectBoundsTheLine) {
    PixelCanvas canvas(300, 60);
    SelectedFont font(canvas.Dc(), "Tahoma", -11);
    SIZE size;
    // The count is in bytes, not letters, which is why strlen supplies it.
    GetTextExtentPoint32A(canvas.Dc(), "Файл журнала", static_cast<int>(std::strlen("Файл журнала")), &size);
    // The given rectangle is one pixel square, far smaller than the text. Measuring keeps its left
    // and top and replaces right and bottom, so the result is the text's extent moved by (5, 5).
    EXPECT_EQ(Calc(canvas.Dc(), "Файл журнала", RECT{5, 5, 6, 6}, DT_SINGLELINE), (RECT{5, 5, 5 + size.cx, 5 + size.cy}));
    // The flag set the skin uses to measure captions: centred, word-wrapped, no prefixes.
    RECT caption{0, 0, 1000, 0};
    // DrawTextA is called directly because both the returned height and the changed rectangle are
    // checked. Although the caption is centred in a width of 1000, the measured rectangle keeps
    // its left at 0 and shrinks to the text's width.
    int height = DrawTextA(canvas.Dc(), "Файл журнала", -1, &caption, 0xC15);
    EXPECT_EQ(caption, (RECT{0, 0, size.cx, size.cy}));
    EXPECT_EQ(height, size.cy);
}

TEST(DrawText, EndEllipsisShortensToFit) {
    PixelCanvas canvas(300, 40);
    SelectedFont font(canvas.Dc(), "Arial", -13);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const char* text = "Очень длинное название файла журнала полёта";
    RECT box{10, 10, 130, 30};
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    RECT calc = Calc(canvas.Dc(), text, box, format);
    EXPECT_LE(calc.right, box.right);
    // The box is 120 pixels wide, so the shortened text must end between 115 and 130: dropping
    // many more letters than necessary fails as surely as overflowing.
    EXPECT_GE(calc.right, box.right - 15);  // shortened no further than needed
    // DT_NOCLIP lets text that is too long show up outside the box, where the ink check finds it.
    // With clipping the overflow would be hidden.
    DrawTextDraw(canvas.Dc(), text, box, format | DT_NOCLIP);
    RECT ink = InkBox(canvas, kTextWhite);
    EXPECT_TRUE(Inside(ink, box)) << Show(ink);
    // The last ink is the three dots: short blobs on the baseline.
    SIZE dots;
    GetTextExtentPoint32A(canvas.Dc(), "...", 3, &dots);
    // Counts ink in the top six rows of the line, 10 to 15, over the columns where the dots should
    // stand. A letter there would leave ink that high, while dots leave none.
    int inkAboveBaseline = 0;
    for (int x = ink.right - dots.cx + 1; x < ink.right; ++x)
        for (int y = 10; y < 10 + 6; ++y) inkAboveBaseline += canvas.At(x, y) != kTextWhite;
    EXPECT_EQ(inkAboveBaseline, 0);
}

TEST(DrawText, PrefixUnderlinesTheNextCharacter) {
    // The canvas is on the heap so that it outlives the lambda, but the font is selected only
    // while the lambda runs. Anything measured on a returned canvas needs the font selected again.
    auto draw = [](const char* text, UINT format) {
        auto canvas = std::make_unique<PixelCanvas>(120, 30);
        // Without antialiasing there are no grey edge pixels, so the pictures can be compared
        // exactly and the underline is a clean row.
        SelectedFont font(canvas->Dc(), "Tahoma", -16, FW_NORMAL, 0, NONANTIALIASED_QUALITY);
        SetBkMode(canvas->Dc(), TRANSPARENT);
        DrawTextDraw(canvas->Dc(), text, RECT{5, 2, 115, 28}, format | DT_SINGLELINE);
        return canvas;
    };
    auto plain = draw("Файл", DT_NOPREFIX);
    auto marked = draw("&Файл", 0);
    auto hidden = draw("&Файл", DT_HIDEPREFIX);
    auto literal = draw("&Файл", DT_NOPREFIX);
    auto doubled = draw("&&Файл", 0);
    auto ampersand = draw("&Файл", DT_NOPREFIX);
    const COLORREF black = RGB(0, 0, 0);
    // Hidden prefixes draw as if there were none; shown ones add a line under "Ф" only.
    EXPECT_EQ(hidden->Picture(black), plain->Picture(black));
    EXPECT_NE(marked->Picture(black), plain->Picture(black));
    // With prefixes on, two ampersands draw one. The result must equal a single ampersand drawn
    // with DT_NOPREFIX, which leaves it as an ordinary character.
    EXPECT_EQ(doubled->Picture(black), ampersand->Picture(black));
    EXPECT_NE(literal->Picture(black), plain->Picture(black));
    // The letters stand where they stand without the prefix; the line is
    // the one row that differs, and it runs only under the first letter.
    std::string plainPicture = plain->Picture(black), markedPicture = marked->Picture(black);
    // Stays -1 until a differing row is found. A second differing row then fails the check in the
    // loop, so the underline has to be exactly one pixel thick.
    int row = -1;
    for (int y = 0; y < plain->Height(); ++y) {
        // Each row in the picture string takes one character per pixel plus one separator, so row
        // y starts at y * (width + 1). With a width of 120, row 2 starts at 242.
        std::size_t at = static_cast<std::size_t>(y) * (plain->Width() + 1);
        if (plainPicture.compare(at, plain->Width(), markedPicture, at, plain->Width()) != 0) {
            EXPECT_EQ(row, -1) << "second differing row " << y;
            row = y;
        }
    }
    // Stops the test here if no row differs, because the row is used below to read pixels.
    ASSERT_GE(row, 0);
    SIZE first;
    {
        SelectedFont font(plain->Dc(), "Tahoma", -16);
        GetTextExtentPoint32A(plain->Dc(), "Ф", static_cast<int>(std::strlen("Ф")), &first);
    }
    int inkInRow = 0, inkPastFirst = 0;
    for (int x = 0; x < marked->Width(); ++x) {
        if (marked->At(x, row) == kTextWhite) continue;
        ++inkInRow;
        // The text starts at x = 5, the left of the drawing rectangle, so the first letter's cell
        // ends at 5 + first.cx. Ink from there on would mean the line runs under later letters.
        if (x >= 5 + first.cx) ++inkPastFirst;
    }
    EXPECT_GE(inkInRow, first.cx - 2);
    EXPECT_EQ(inkPastFirst, 0);
}

// Right-to-left reading draws the text from the right: the full stop that
// ends it stands at its left, as if written there.
TEST(DrawText, RightToLeftReadingDrawsTheEndsFullStopAtTheLeft) {
    // Returns the picture as a string instead of the canvas, since these cases only compare whole
    // images. DT_RIGHT is added to both reading orders, so alignment cannot account for a
    // difference.
    auto draw = [](const char* text, UINT format) {
        auto canvas = std::make_unique<PixelCanvas>(120, 30);
        SelectedFont font(canvas->Dc(), "Tahoma", -16, FW_NORMAL, 0, NONANTIALIASED_QUALITY);
        SetBkMode(canvas->Dc(), TRANSPARENT);
        DrawTextDraw(canvas->Dc(), text, RECT{5, 2, 115, 28}, format | DT_SINGLELINE | DT_RIGHT);
        return canvas->Picture(RGB(0, 0, 0));
    };
    EXPECT_EQ(draw("Файл.", DT_RTLREADING), draw(".Файл", 0));
    // Guards the comparison above: if the flag did nothing, the full stop would stay on the right
    // and these two would match.
    EXPECT_NE(draw("Файл.", DT_RTLREADING), draw("Файл.", 0));
    // Cyrillic letters run left to right in either reading order. Only the neutral full stop
    // moves, so a word without one looks the same.
    EXPECT_EQ(draw("Файл", DT_RTLREADING), draw("Файл", 0));
}

TEST(DrawText, AlignmentInsideTheRectangle) {
    PixelCanvas canvas(300, 100);
    SelectedFont font(canvas.Dc(), "Arial", -13);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    RECT box{50, 20, 250, 80};
    SIZE size;
    GetTextExtentPoint32A(canvas.Dc(), "Ок", static_cast<int>(std::strlen("Ок")), &size);
    // The answer runs from the rectangle's top to the text's bottom.
    EXPECT_EQ(DrawTextDraw(canvas.Dc(), "Ок", box, DT_SINGLELINE | DT_CENTER | DT_VCENTER), (60 - size.cy) / 2 + size.cy);
    RECT ink = InkBox(canvas, kTextWhite);
    // The box is 200 by 60, and half of the spare room goes on each side. For a text of 16 by 16
    // the cell starts at 50 + 92 = 142 across and 20 + 22 = 42 down.
    int cellLeft = 50 + (200 - size.cx) / 2, cellTop = 20 + (60 - size.cy) / 2;
    EXPECT_TRUE(Inside(ink, RECT{cellLeft, cellTop, cellLeft + size.cx, cellTop + size.cy})) << Show(ink);

    canvas.Fill(kTextWhite);
    // Bottom-aligned text ends at the bottom of the box, so the answer, counted from the top, is
    // the full 60 whatever the font's height.
    EXPECT_EQ(DrawTextDraw(canvas.Dc(), "Ок", box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM), 60);
    ink = InkBox(canvas, kTextWhite);
    EXPECT_TRUE(Inside(ink, RECT{250 - size.cx, 80 - size.cy, 250, 80})) << Show(ink);
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    PixelCanvas canvas(300, 60);
    SelectedFont font(canvas.Dc(), "Arial", -20);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    RECT box{10, 10, 60, 40};
    DrawTextDraw(canvas.Dc(), "Длинная подпись", box, DT_SINGLELINE);
    EXPECT_TRUE(Inside(InkBox(canvas, kTextWhite), box));
    canvas.Fill(kTextWhite);
    DrawTextDraw(canvas.Dc(), "Длинная подпись", box, DT_SINGLELINE | DT_NOCLIP);
    // The box ends at x = 60, so ink beyond 100 shows that the text was really wider than the box
    // and that clipping had cut it in the first drawing.
    EXPECT_GT(InkBox(canvas, kTextWhite).right, 100);
}

TEST(DrawText, ExpandedTabsLineUpColumns) {
    PixelCanvas canvas(400, 60);
    SelectedFont font(canvas.Dc(), "Arial", -13);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TEXTMETRICA tm;
    GetTextMetricsA(canvas.Dc(), &tm);
    DrawTextDraw(canvas.Dc(), "a\tЯ", RECT{0, 0, 400, 60}, DT_EXPANDTABS | DT_SINGLELINE);
    // "Я" starts at the first tab stop, eight average widths in.
    int firstInkAfterA = canvas.Width();
    // Looks for the first inked column, starting two pixels before the expected tab stop so that
    // the "a" is passed over. With an average width of 6 the stop is at 48 and the search starts
    // at 46. If nothing is found the value stays at the canvas width and the check below fails.
    for (int x = 8 * tm.tmAveCharWidth - 2; x < canvas.Width() && firstInkAfterA == canvas.Width(); ++x)
        for (int y = 0; y < canvas.Height(); ++y)
            if (canvas.At(x, y) != kTextWhite) firstInkAfterA = x;
    EXPECT_NEAR(firstInkAfterA, 8 * tm.tmAveCharWidth, 2);
}

TEST(DrawText, BadArgumentsAnswerZero) {
    RECT rect{0, 0, 10, 10};
    // Clears the thread's last error, so the code checked below must have been set by this call.
    SetLastError(0);
    EXPECT_EQ(DrawTextA(nullptr, "a", 1, &rect, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // From here on the DC is valid, so the zero answers come from the missing rectangle and the
    // missing text.
    PixelCanvas canvas(20, 20);
    EXPECT_EQ(DrawTextA(canvas.Dc(), "a", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(canvas.Dc(), nullptr, 5, &rect, 0), 0);
    // Text past the count is never read.
    char unterminated[2] = {'a', 'b'};
    EXPECT_GT(DrawTextA(canvas.Dc(), unterminated, 2, &rect, DT_CALCRECT), 0);
}

}  // namespace
}  // namespace platform
