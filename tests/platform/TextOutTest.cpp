/*
 * Draws text on a PixelCanvas and compares the pixels with what the measuring calls promise for
 * the same font. A typical test selects a font, sets background mode, alignment or mapping on the
 * context, draws, and then takes the box around all non-white pixels with InkBox. Font and modes
 * are state of the context, so they have to be set before the text is measured or drawn. Since
 * glyph shapes and rounding vary, many checks allow a few pixels, while cells, fills and clip
 * edges are compared exactly.
 */
#include "platform/gdi/Clipping.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/system/LastError.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "tests/platform/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

namespace platform {
namespace {

using text_test::InkBox;
using text_test::Inside;
using text_test::SelectedFont;
using text_test::Show;

// The colour of untouched paper: whatever differs from it counts as ink, so colours used for
// drawing must not be white.
constexpr COLORREF kTextOutWhite = RGB(255, 255, 255);
constexpr COLORREF kTextBlack = RGB(0, 0, 0);

// Takes the length in bytes. The check is an EXPECT because the ASSERT macros return without a
// value and so cannot stand in a function that returns one.
SIZE Extent(HDC dc, const char* text) {
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size));
    return size;
}

TEST(TextOut, CyrillicInkStaysInsideItsMeasuredExtent) {
    const char* text = "Настройки полёта: ЩЁЙ щёй";
    for (const char* face : {"Arial", "Tahoma", "MS Sans Serif", "Times New Roman", "Courier New", "Verdana"}) {
        // Negative heights set the character height, the positive one the height of the whole
        // cell, so both readings of the field are covered.
        for (int height : {-11, -16, 24}) {
            PixelCanvas canvas(400, 60);
            SelectedFont font(canvas.Dc(), face, height);
            SetBkMode(canvas.Dc(), TRANSPARENT);
            ASSERT_TRUE(TextOutA(canvas.Dc(), 10, 10, text, static_cast<int>(std::strlen(text))));
            SIZE size = Extent(canvas.Dc(), text);
            RECT extent{10, 10, 10 + size.cx, 10 + size.cy};
            RECT ink = InkBox(canvas, kTextOutWhite);
            EXPECT_TRUE(Inside(ink, extent)) << face << height << " ink " << Show(ink) << " extent " << Show(extent);
            // The ink fills the extent along the line, not just a corner of it.
            EXPECT_LE(ink.left, extent.left + 3) << face << height;
            // Letters keep a little empty space at their sides, so the ink may stop up to 4 pixels
            // short of the measured end.
            EXPECT_GE(ink.right, extent.right - 4) << face << height;
            EXPECT_GE(ink.bottom - ink.top, size.cy * 2 / 3) << face << height;
            canvas.Dump(std::string("cyrillic-") + face + std::to_string(height));
        }
    }
}

TEST(TextOut, RotatedTextLandsWhereTheAlignmentSays) {
    const char* text = "Высота, м";
    const int x = 150, y = 150;
    // Escapements count tenths of a degree, anticlockwise: 900 turns the line to run up the
    // canvas, 2700 to run down it.
    struct Case {
        int escapement;
        UINT align;
    } cases[] = {
        {900, TA_LEFT | TA_TOP},  {900, TA_LEFT | TA_BOTTOM},  {900, TA_RIGHT | TA_TOP},
        {900, TA_CENTER | TA_BASELINE},  {2700, TA_LEFT | TA_TOP}, {2700, TA_LEFT | TA_BOTTOM},
        {2700, TA_RIGHT | TA_BASELINE}, {2700, TA_CENTER | TA_TOP}, {0, TA_RIGHT | TA_BOTTOM},
    };
    for (const auto& c : cases) {
        PixelCanvas canvas(300, 300);
        SelectedFont font(canvas.Dc(), "Arial", -20, FW_NORMAL, c.escapement);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SetTextAlign(canvas.Dc(), c.align);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(canvas.Dc(), &tm));
        SIZE size = Extent(canvas.Dc(), text);
        ASSERT_TRUE(TextOutA(canvas.Dc(), x, y, text, static_cast<int>(std::strlen(text))));

        // Along the baseline the text starts at 0, -width/2 or -width; across
        // it the cell's top edge is at 0, -ascent or -height.
        int along = (c.align & TA_CENTER) == TA_CENTER ? -(size.cx / 2) : (c.align & TA_RIGHT) ? -size.cx : 0;
        // TA_BASELINE contains the bit of TA_BOTTOM, and TA_CENTER that of TA_RIGHT. The combined
        // values therefore need a comparison of the whole mask and must be tried first, or
        // baseline text would be taken for bottom-aligned.
        int across = (c.align & TA_BASELINE) == TA_BASELINE ? -tm.tmAscent : (c.align & TA_BOTTOM) ? -tm.tmHeight : 0;
        RECT cell;
        switch (c.escapement) {
            case 900:  // reads upwards, the letters' tops face left
                // For a text 90 wide and 23 high with TA_LEFT | TA_BOTTOM, along is 0 and across
                // is -23, so the cell spans x 127 to 150 and y 60 to 150.
                cell = RECT{x + across, y - along - size.cx, x + across + tm.tmHeight, y - along};
                break;
            case 2700:  // reads downwards, tops face right
                // The same text turned the other way has its cell at x 150 to 173 and y 150 to
                // 240: across changes sign because the tops now face right.
                cell = RECT{x - across - tm.tmHeight, y + along, x - across, y + along + size.cx};
                break;
            default:
                cell = RECT{x + along, y + across, x + along + size.cx, y + across + tm.tmHeight};
        }
        // One pixel on each side allows for rounding of rotated outlines.
        RECT grown{cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1};
        RECT ink = InkBox(canvas, kTextOutWhite);
        std::string label = std::to_string(c.escapement) + "/" + std::to_string(c.align);
        EXPECT_TRUE(Inside(ink, grown)) << label << " ink " << Show(ink) << " cell " << Show(cell);
        // Upright lines have their length along y, so width and height of the ink box swap roles.
        int inkLength = c.escapement == 0 ? ink.right - ink.left : ink.bottom - ink.top;
        EXPECT_GE(inkLength, size.cx - 6) << label;
        canvas.Dump("rotated-" + std::to_string(c.escapement) + "-" + std::to_string(c.align));
    }
}

TEST(TextOut, AnyAngleKeepsTheTextLengthAlongItsBaseline) {
    const char* text = "Скорость";
    // -450 points the same way as 3150, so negative escapements have to work too.
    for (int escapement : {300, 450, 1350, 2250, 3150, -450}) {
        PixelCanvas canvas(300, 300);
        SelectedFont font(canvas.Dc(), "Arial", -20, FW_NORMAL, escapement);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SetTextAlign(canvas.Dc(), TA_BASELINE);
        SIZE size = Extent(canvas.Dc(), text);
        TextOutA(canvas.Dc(), 150, 150, text, static_cast<int>(std::strlen(text)));
        RECT ink = InkBox(canvas, kTextOutWhite);
        // Tenths of a degree to radians: 450 gives a quarter of pi. For a text 80 wide the
        // baseline then ends near x 207, y 93; the sine is subtracted because y grows downwards.
        double angle = escapement * 3.14159265358979 / 1800;
        // The far end of the baseline lies where the angle points.
        double endX = 150 + size.cx * std::cos(angle), endY = 150 - size.cx * std::sin(angle);
        EXPECT_GE(endX, ink.left - 4) << escapement;
        EXPECT_LE(endX, ink.right + 4) << escapement;
        EXPECT_GE(endY, ink.top - 4) << escapement;
        EXPECT_LE(endY, ink.bottom + 4) << escapement;
        // The diagonal of the ink box stands in for the length of the line. It cannot fall much
        // below the text width, and the height of the slanted letters adds to it, hence the looser
        // upper limit.
        double diagonal = std::hypot(ink.right - ink.left, ink.bottom - ink.top);
        EXPECT_GE(diagonal, size.cx - 4) << escapement;
        EXPECT_LE(diagonal, size.cx + 2.0 * size.cy) << escapement;
    }
}

TEST(TextOut, UpdateCurrentPositionContinuesTheLine) {
    PixelCanvas canvas(300, 40);
    SelectedFont font(canvas.Dc(), "Arial", -16);
    SetTextAlign(canvas.Dc(), TA_UPDATECP);
    // The start is written straight into the context's state. Under TA_UPDATECP the text begins
    // there and the 200, 20 passed to TextOutA is ignored.
    LookupDC(canvas.Dc())->state.currentPosition = POINT{5, 5};
    TextOutA(canvas.Dc(), 200, 20, "Старт", static_cast<int>(std::strlen("Старт")));
    SIZE first = Extent(canvas.Dc(), "Старт");
    POINT position;
    GetCurrentPositionEx(canvas.Dc(), &position);
    EXPECT_EQ(position, (POINT{5 + first.cx, 5}));
    SetTextAlign(canvas.Dc(), TA_UPDATECP | TA_RIGHT);
    TextOutA(canvas.Dc(), 0, 0, "ab", 2);
    GetCurrentPositionEx(canvas.Dc(), &position);
    // Right-aligned text ends at the current position, so the position moves left by its width:
    // with widths 40 and 16 it goes from 5 to 45 and back to 29.
    EXPECT_EQ(position.x, 5 + first.cx - Extent(canvas.Dc(), "ab").cx);
}

TEST(TextOut, OpaqueBackgroundFillsExactlyTheCell) {
    PixelCanvas canvas(200, 50);
    // Without smoothing each pixel of the cell is either pure background or pure ink, so the two
    // counts below can add up to the cell's area exactly.
    SelectedFont font(canvas.Dc(), "Tahoma", -13, FW_NORMAL, 0, NONANTIALIASED_QUALITY);
    const COLORREF background = RGB(0, 0, 255);
    const COLORREF ink = RGB(255, 255, 0);
    SetBkMode(canvas.Dc(), OPAQUE);
    SetBkColor(canvas.Dc(), background);
    SetTextColor(canvas.Dc(), ink);
    TextOutA(canvas.Dc(), 20, 10, "Приём", static_cast<int>(std::strlen("Приём")));
    SIZE size = Extent(canvas.Dc(), "Приём");
    // The blue background differs from white, so the box shows the filled cell and not just the
    // letters.
    EXPECT_EQ(InkBox(canvas, kTextOutWhite), (RECT{20, 10, 20 + size.cx, 10 + size.cy}));
    EXPECT_EQ(canvas.Count(background) + canvas.Count(ink), size.cx * size.cy);
    EXPECT_GT(canvas.Count(ink), size.cx);
}

TEST(TextOut, WrittenPixelsLoseTheirAlphaAsWithOtherDrawing) {
    PixelCanvas canvas(100, 30);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) canvas.SetRaw(x, y, 0xFFFFFFFFu);
    SelectedFont font(canvas.Dc(), "Arial", -16);
    // Transparent mode matters here: an opaque background would also write white pixels, and those
    // could not be told from untouched ones by colour.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TextOutA(canvas.Dc(), 5, 5, "Пуск", static_cast<int>(std::strlen("Пуск")));
    int written = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            bool touched = canvas.At(x, y) != kTextOutWhite;
            written += touched;
            // The top byte of the raw pixel is the alpha. It was set to 0xFF everywhere above;
            // drawing must leave 0 behind and touch no other pixel.
            EXPECT_EQ(canvas.RawAt(x, y) >> 24, touched ? 0u : 0xFFu) << x << "," << y;
        }
    }
    // Keeps the loop from passing on a canvas where nothing was drawn.
    EXPECT_GT(written, 20);
}

TEST(TextOut, AntialiasingFollowsTheQuality) {
    for (BYTE quality : {DEFAULT_QUALITY, ANTIALIASED_QUALITY, NONANTIALIASED_QUALITY}) {
        PixelCanvas canvas(200, 40);
        SelectedFont font(canvas.Dc(), "Arial", -18, FW_NORMAL, 0, quality);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        TextOutA(canvas.Dc(), 5, 5, "Обход", static_cast<int>(std::strlen("Обход")));
        std::set<COLORREF> colours;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) colours.insert(canvas.At(x, y));
        if (quality == NONANTIALIASED_QUALITY) {
            // Comparing whole sets rules out even a single blended pixel.
            EXPECT_EQ(colours, (std::set<COLORREF>{kTextOutWhite, kTextBlack}));
        } else {
            // More than four colours means at least three shades besides black and white.
            EXPECT_GT(colours.size(), 4u) << int(quality);
        }
    }
}

TEST(TextOut, UnderlineAndStrikeOutDrawLinesAcrossTheText) {
    PixelCanvas canvas(200, 40);
    LOGFONTA logFont;
    logFont.lfHeight = -20;
    logFont.lfUnderline = 1;
    logFont.lfStrikeOut = 1;
    std::strcpy(logFont.lfFaceName, "Arial");
    SelectedFont font(canvas.Dc(), logFont);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextAlign(canvas.Dc(), TA_BASELINE);
    TextOutA(canvas.Dc(), 10, 25, "и и и", static_cast<int>(std::strlen("и и и")));
    SIZE size = Extent(canvas.Dc(), "и и и");
    // True when the row is black over the full width of the text. The letters alone cannot do that
    // because the spaces between them stay white, so a solid row must belong to one of the two
    // lines.
    auto solidRow = [&](int y) {
        for (int x = 10; x < 10 + size.cx; ++x)
            if (canvas.At(x, y) != kTextBlack) return false;
        return true;
    };
    int below = 0, above = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        // The baseline lies at y 25 and y grows downwards, so solid rows with a greater y are the
        // underline and the others the strike-out.
        if (!solidRow(y)) continue;
        (y > 25 ? below : above)++;
    }
    EXPECT_GE(below, 1);  // the underline, under the gaps between letters too
    EXPECT_GE(above, 1);  // the strike-out
}

TEST(ExtTextOut, OpaqueRectangleAndClipping) {
    PixelCanvas canvas(200, 60);
    SelectedFont font(canvas.Dc(), "Arial", -30);
    const COLORREF fill = RGB(0, 128, 0);
    SetBkColor(canvas.Dc(), fill);
    // ETO_OPAQUE fills the rectangle with the background colour even though the mode is
    // transparent; the mode only governs the cells behind letters.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // With no text at all, ETO_OPAQUE is a plain fill.
    RECT area{10, 10, 60, 30};
    ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr));
    EXPECT_EQ(InkBox(canvas, kTextOutWhite), area);
    // Right and bottom edges are not part of the rectangle: 60 - 10 columns by 30 - 10 rows.
    EXPECT_EQ(canvas.Count(fill), 50 * 20);

    canvas.Fill(kTextOutWhite);
    RECT clip{20, 10, 70, 25};  // cuts the letters through the middle
    ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 10, 5, ETO_CLIPPED, &clip, "ЖЖЖЖЖ", std::strlen("ЖЖЖЖЖ"), nullptr));
    RECT ink = InkBox(canvas, kTextOutWhite);
    EXPECT_TRUE(Inside(ink, clip)) << Show(ink);
    // The text starts at 10 and runs on past 70, so ink must reach both edges of the clip: letters
    // are cut there, not moved or left out.
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.right, 70);
}

TEST(ExtTextOut, CharacterAdvancesPlaceEachLetter) {
    PixelCanvas canvas(300, 40);
    SelectedFont font(canvas.Dc(), "Courier New", -16);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // One advance per character, not per byte: the four letters take eight bytes.
    const INT dx[] = {40, 40, 40, 40};
    ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 10, 5, 0, nullptr, "ЁЁЁЁ", std::strlen("ЁЁЁЁ"), dx));
    // Four letters spread over 4 x 40 pixels: ink in each 40-pixel slot.
    for (int slot = 0; slot < 4; ++slot) {
        bool ink = false;
        // Looks at the first half of the slot, where its letter starts. With natural advances of
        // about 10 pixels all four letters would end near x 50 and leave the later slots empty.
        for (int x = 10 + slot * 40; x < 10 + slot * 40 + 20; ++x)
            for (int y = 0; y < canvas.Height(); ++y) ink = ink || canvas.At(x, y) != kTextOutWhite;
        EXPECT_TRUE(ink) << slot;
    }
    EXPECT_GT(InkBox(canvas, kTextOutWhite).right, 10 + 3 * 40);
}

TEST(TextOut, CharacterExtraWidensEveryAdvance) {
    PixelCanvas canvas(300, 40);
    SelectedFont font(canvas.Dc(), "Arial", -13);
    SIZE plain = Extent(canvas.Dc(), "Тяга");
    SetTextCharacterExtra(canvas.Dc(), 3);
    SIZE spaced = Extent(canvas.Dc(), "Тяга");
    // The extra goes behind each of the four characters, the last included, which adds 12.
    EXPECT_EQ(spaced.cx, plain.cx + 4 * 3);
    EXPECT_EQ(spaced.cy, plain.cy);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TextOutA(canvas.Dc(), 0, 0, "Тяга", static_cast<int>(std::strlen("Тяга")));
    // Drawing has to use the extra as well, or the ink would end within the plain width.
    EXPECT_GT(InkBox(canvas, kTextOutWhite).right, plain.cx);
}

TEST(TextOut, ClipRegionOfTheContextHolds) {
    PixelCanvas canvas(200, 40);
    SelectedFont font(canvas.Dc(), "Arial", -20);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    IntersectClipRect(canvas.Dc(), 0, 0, 30, 40);
    TextOutA(canvas.Dc(), 5, 5, "Длинная строка", static_cast<int>(std::strlen("Длинная строка")));
    RECT ink = InkBox(canvas, kTextOutWhite);
    // Some ink must remain, so that clipping away the whole text does not pass.
    EXPECT_GT(ink.right, 5);
    EXPECT_LE(ink.right, 30);
}

TEST(TextOut, ScaledMappingDrawsLargerGlyphsButMeasuresTheSame) {
    PixelCanvas canvas(400, 100);
    SelectedFont font(canvas.Dc(), "Arial", -13);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SIZE logical = Extent(canvas.Dc(), "Шаг");
    TextOutA(canvas.Dc(), 0, 0, "Шаг", static_cast<int>(std::strlen("Шаг")));
    RECT plain = InkBox(canvas, kTextOutWhite);
    canvas.Fill(kTextOutWhite);
    // The mode comes first, because the extents set next have no effect while the context is in
    // the default MM_TEXT.
    SetMapMode(canvas.Dc(), MM_ANISOTROPIC);
    // 100 logical units are spread over 300 device pixels, a factor of 3 both ways.
    SetWindowExtEx(canvas.Dc(), 100, 100, nullptr);
    SetViewportExtEx(canvas.Dc(), 300, 300, nullptr);
    SIZE scaled = Extent(canvas.Dc(), "Шаг");
    // Hinting rounds differently at the larger size.
    EXPECT_NEAR(scaled.cx, logical.cx, 2);
    EXPECT_NEAR(scaled.cy, logical.cy, 2);
    TextOutA(canvas.Dc(), 0, 0, "Шаг", static_cast<int>(std::strlen("Шаг")));
    RECT large = InkBox(canvas, kTextOutWhite);
    // The ink is counted in device pixels, so it grows threefold while the extent, in logical
    // units, stays nearly the same. The tolerance covers outlines rounded separately at the two
    // sizes.
    EXPECT_NEAR(large.bottom - large.top, 3 * (plain.bottom - plain.top), 4);
    EXPECT_NEAR(large.right - large.left, 3 * (plain.right - plain.left), 6);
    EXPECT_LE(large.right, 3 * scaled.cx + 1);
}

TEST(TextOut, SymbolFontsDrawOurOwnShapes) {
    PixelCanvas canvas(100, 40);
    SelectedFont font(canvas.Dc(), "Marlett", -16);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutA(canvas.Dc(), 10, 10, "u", 1));  // the drop-down arrow
    SIZE size = Extent(canvas.Dc(), "u");
    RECT ink = InkBox(canvas, kTextOutWhite);
    EXPECT_TRUE(Inside(ink, RECT{10, 10, 10 + size.cx, 10 + size.cy})) << Show(ink);
    // A downward triangle: its top row is wider than its bottom row.
    auto rowInk = [&](int y) {
        // Counts the non-white pixels of one row.
        int n = 0;
        for (int x = 0; x < canvas.Width(); ++x) n += canvas.At(x, y) != kTextOutWhite;
        return n;
    };
    // The bottom of the box is exclusive, so the last row with ink is bottom - 1.
    EXPECT_GT(rowInk(ink.top), rowInk(ink.bottom - 1));
}

TEST(TextOut, BadArgumentsFailWithoutDrawing) {
    // Cleared first, so the code read below must come from the failed call.
    SetLastError(0);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(TextOutA(reinterpret_cast<HDC>(0x12345), 0, 0, "a", 1));
    PixelCanvas canvas(20, 20);
    // A missing text with a positive count and a negative count are both errors, while an empty
    // text with count 0 succeeds and draws nothing.
    EXPECT_FALSE(TextOutA(canvas.Dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutA(canvas.Dc(), 0, 0, "a", -1));
    EXPECT_TRUE(TextOutA(canvas.Dc(), 0, 0, "", 0));
    // Broken UTF-8 still draws (as replacement characters), never reads past the count.
    EXPECT_TRUE(TextOutA(canvas.Dc(), 0, 0, "\xD0\xFF\x80", 3));
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.Dc(), "a", 1, nullptr));
}

}  // namespace
}  // namespace platform
