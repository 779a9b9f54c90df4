/*
 * Checks the platform's GDI-style block transfers by drawing on small in-memory canvases and
 * reading single pixels back. Each test sets up known pixels, selects the brush, colours or
 * stretch mode the call depends on, runs BitBlt, StretchBlt, PatBlt or a DIB call, and compares
 * the result with values worked out by hand. No canvas is shared between tests, but several tests
 * draw repeatedly on one canvas, so their later expectations rest on the earlier calls.
 */
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelCanvas.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

constexpr COLORREF kBlitsWhite = RGB(255, 255, 255);
constexpr COLORREF kBlitsBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Equal channels make the value read the same as a COLORREF (0x00BBGGRR) and as a raw pixel
// (0x00RRGGBB), so byte order plays no part where greys are used.
COLORREF Grey(BYTE v) { return RGB(v, v, v); }

// Pixels of one row of a canvas, left to right.
std::vector<COLORREF> Row(const PixelCanvas& canvas, int y) {
    std::vector<COLORREF> row;
    for (int x = 0; x < canvas.Width(); ++x) row.push_back(canvas.At(x, y));
    return row;
}

}  // namespace

TEST(Blits, EveryRasterOperationOnKnownPixels) {
    // Pattern 0xF0, source 0xCC, destination 0xAA in every channel: the
    // result byte is the operation's own code.
    struct Case {
        const char* name;
        DWORD rop;
        BYTE result;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, 0xCC},     {"SRCPAINT", SRCPAINT, 0xEE},     {"SRCAND", SRCAND, 0x88},
        {"SRCINVERT", SRCINVERT, 0x66}, {"SRCERASE", SRCERASE, 0x44},     {"NOTSRCCOPY", NOTSRCCOPY, 0x33},
        {"NOTSRCERASE", NOTSRCERASE, 0x11}, {"MERGECOPY", MERGECOPY, 0xC0}, {"MERGEPAINT", MERGEPAINT, 0xBB},
        {"PATCOPY", PATCOPY, 0xF0},     {"PATPAINT", PATPAINT, 0xFB},     {"PATINVERT", PATINVERT, 0x5A},
        {"DSTINVERT", DSTINVERT, 0x55}, {"BLACKNESS", BLACKNESS, 0x00},   {"WHITENESS", WHITENESS, 0xFF},
    };
    for (const Case& c : cases) {
        // Both canvases are made anew for each operation, because many operations read the
        // destination and would otherwise start from the previous result.
        PixelCanvas dest(4, 3, Grey(0xAA));
        PixelCanvas source(4, 3, Grey(0xCC));
        HBRUSH pattern = CreateSolidBrush(Grey(0xF0));
        // The pattern operand is the brush selected into the destination. PATPAINT, for example,
        // is D \| P \| ~S: 0xAA \| 0xF0 \| 0x33 = 0xFB.
        HGDIOBJ old = SelectObject(dest.Dc(), pattern);
        // The 2x1 rectangle at (1, 1) covers x = 1 and 2 only, so (3, 1) and (1, 0) are the
        // neighbours that must keep 0xAA.
        ASSERT_TRUE(BitBlt(dest.Dc(), 1, 1, 2, 1, source.Dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dest.At(1, 1), Grey(c.result)) << c.name;
        EXPECT_EQ(dest.At(2, 1), Grey(c.result)) << c.name;
        EXPECT_EQ(dest.At(3, 1), Grey(0xAA)) << c.name << " right edge untouched";
        EXPECT_EQ(dest.At(1, 0), Grey(0xAA)) << c.name;
        // The brush has to leave the context before it is deleted, since GDI does not allow
        // deleting a selected object.
        SelectObject(dest.Dc(), old);
        DeleteObject(pattern);
    }
}

TEST(Blits, MonochromeMasksMeetColourThroughTextAndBackgroundColours) {
    // Mask bits: 1 0 1 0 (white, black, white, black).
    const BYTE bits[] = {0xA0, 0x00};
    // Bitmap rows are padded to 16 bits, so four pixels take two bytes, and only the high half of
    // the first one counts: 0xA0 is 1010 0000.
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);

    PixelCanvas colour(4, 1, kBlitsWhite);
    SetTextColor(colour.Dc(), kRed);           // 0 bits
    SetBkColor(colour.Dc(), RGB(0, 0, 255));   // 1 bits
    ASSERT_TRUE(BitBlt(colour.Dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(colour, 0), (std::vector<COLORREF>{RGB(0, 0, 255), kRed, RGB(0, 0, 255), kRed}));

    // The classic transparent draw: AND with the mask (white bits keep the
    // destination), then OR the picture where the mask was black.
    PixelCanvas scene(4, 1, Grey(0x40));
    // With black text and a white background the mask expands to 0x000000 and 0xFFFFFF, which
    // makes AND either clear a pixel or keep it.
    SetTextColor(scene.Dc(), kBlitsBlack);
    SetBkColor(scene.Dc(), kBlitsWhite);
    PixelCanvas sprite(4, 1, kBlitsBlack);
    // Raw pixels are 0x00RRGGBB, the reverse of COLORREF, so this one reads back as kRed. The
    // sprite stays black where the mask is white, so that the later OR changes nothing there.
    sprite.SetRaw(1, 0, 0x00FF0000);
    sprite.SetRaw(3, 0, 0x0000FF00);
    // The AND must come first: it clears x = 1 and 3 to black, so OR then gives the pure sprite
    // colour. At x = 0 the steps are 0x40 & 0xFF = 0x40, then 0x40 \| 0x00 = 0x40.
    BitBlt(scene.Dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCAND);
    BitBlt(scene.Dc(), 0, 0, 4, 1, sprite.Dc(), 0, 0, SRCPAINT);
    EXPECT_EQ(Row(scene, 0), (std::vector<COLORREF>{Grey(0x40), kRed, Grey(0x40), RGB(0, 255, 0)}));

    // Colour into monochrome: the source background colour becomes white.
    PixelCanvas picture(4, 1, kRed);
    picture.SetRaw(2, 0, 0x0000FF00);
    // In this direction the colour that matters belongs to the source context. Only the pixel at x
    // = 2 equals it, so the mask becomes 0 0 1 0.
    SetBkColor(picture.Dc(), RGB(0, 255, 0));
    ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 1, picture.Dc(), 0, 0, SRCCOPY));
    std::vector<COLORREF> bitsNow;
    for (int x = 0; x < 4; ++x) bitsNow.push_back(GetPixel(maskDc, x, 0));
    EXPECT_EQ(bitsNow, (std::vector<COLORREF>{kBlitsBlack, kBlitsBlack, kBlitsWhite, kBlitsBlack}));
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
}

TEST(Blits, StretchModesWhenShrinkingAndGrowing) {
    // Source row: black white black white, shrunk to two pixels.
    struct Case {
        int mode;
        COLORREF first;
    } cases[] = {
        {COLORONCOLOR, kBlitsWhite},   // nearest pixel by centres: the 2nd and 4th
        {BLACKONWHITE, kBlitsBlack},   // dropped pixels ANDed
        {WHITEONBLACK, kBlitsWhite},   // dropped pixels ORed
        {HALFTONE, Grey(0x80)},   // averaged
    };
    // Each destination pixel covers one black and one white source pixel. AND gives black, OR
    // gives white, and the average of 0 and 255, 127.5, is expected rounded up to 0x80.
    PixelCanvas source(4, 1, kBlitsWhite);
    source.SetRaw(0, 0, 0);
    source.SetRaw(2, 0, 0);
    for (const Case& c : cases) {
        PixelCanvas dest(2, 1, kRed);
        SetStretchBltMode(dest.Dc(), c.mode);
        ASSERT_TRUE(StretchBlt(dest.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(dest.At(0, 0), c.first) << "mode " << c.mode;
        EXPECT_EQ(dest.At(1, 0), c.first) << "mode " << c.mode;
    }
    // Growing repeats pixels; a negative width mirrors.
    PixelCanvas grown(8, 1, kRed);
    SetStretchBltMode(grown.Dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(grown.Dc(), 0, 0, 8, 1, source.Dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(Row(grown, 0), (std::vector<COLORREF>{kBlitsBlack, kBlitsBlack, kBlitsWhite, kBlitsWhite, kBlitsBlack, kBlitsBlack, kBlitsWhite, kBlitsWhite}));
    PixelCanvas mirrored(4, 1, kRed);
    // Changed only now, because the shrinking and growing checks above need white here. The red
    // end shows which way round the row lands.
    source.SetRaw(3, 0, 0x00FF0000);
    // Starting at x = 4 with width -4 covers x = 0 to 3, and the source row black, white, black,
    // red comes out reversed.
    ASSERT_TRUE(StretchBlt(mirrored.Dc(), 4, 0, -4, 1, source.Dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(Row(mirrored, 0), (std::vector<COLORREF>{kRed, kBlitsBlack, kBlitsWhite, kBlitsBlack}));
}

TEST(Blits, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
    PixelCanvas canvas(6, 6, kBlitsWhite);
    // Each pixel holds its own index, so a wrong pixel tells where it was read from.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) canvas.SetRaw(x, y, static_cast<std::uint32_t>(y * 6 + x));
    // Scroll down-right by one, as a window scroll does.
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 1, 5, 5, canvas.Dc(), 0, 0, SRCCOPY));
    // Pixel (2, 2) must hold 7, the old value of (1, 1). A plain copy from the top left would
    // already have overwritten (1, 1) with 0 and would carry that 0 down the diagonal.
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 6; ++x) EXPECT_EQ(canvas.RawAt(x, y), static_cast<std::uint32_t>((y - 1) * 6 + x - 1));
    // And back up-left, through the stretching path (mirror twice).
    ASSERT_TRUE(StretchBlt(canvas.Dc(), 0, 0, 5, 5, canvas.Dc(), 1, 1, 5, 5, NOTSRCCOPY));
    // After the scroll (1, 1) holds 0 and (5, 5) holds 4 * 6 + 4 = 28. These are the sources of
    // the two corners checked, inverted by NOTSRCCOPY, with the unused top byte masked off.
    EXPECT_EQ(canvas.RawAt(0, 0), ~0u & 0x00FFFFFF);
    EXPECT_EQ(canvas.RawAt(4, 4), ~static_cast<std::uint32_t>(28) & 0x00FFFFFF);
}

TEST(Blits, BadHandlesAndSizes) {
    PixelCanvas dest(4, 4, kBlitsWhite);
    PixelCanvas source(4, 4, kBlitsBlack);
    HDC bad = reinterpret_cast<HDC>(0x7FFF0004);
    EXPECT_FALSE(BitBlt(bad, 0, 0, 2, 2, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dest.Dc(), 0, 0, 2, 2, bad, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dest.Dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    // This call does paint, but a new context's default brush is white, so the count of white
    // pixels below still holds.
    EXPECT_TRUE(BitBlt(dest.Dc(), 0, 0, 2, 2, nullptr, 0, 0, PATCOPY)) << "no source needed";
    // BitBlt refuses a negative width, where StretchBlt mirrors and PatBlt paints leftwards. A
    // zero width succeeds in BitBlt and draws nothing, yet StretchBlt fails on a zero size on
    // either side.
    EXPECT_FALSE(BitBlt(dest.Dc(), 0, 0, -2, 2, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dest.Dc(), 0, 0, 0, 2, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 0, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.Dc(), 0, 0, 0, 2, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(PatBlt(dest.Dc(), 0, 0, 2, 2, SRCCOPY)) << "PatBlt takes no source";
    // The source is black, so a single pixel drawn by a call above would lower this count.
    EXPECT_EQ(dest.Count(kBlitsWhite), 16) << "no failed call drew";
    // Huge sizes and sources off the surface leave what lies outside alone.
    EXPECT_TRUE(BitBlt(dest.Dc(), -5, -5, INT_MAX, INT_MAX, source.Dc(), -5, -5, SRCCOPY));
    EXPECT_EQ(dest.Count(kBlitsBlack), 16);
    dest.Fill(kBlitsWhite);
    // INT_MIN + INT_MAX is -1, so the rectangle ends left of and above the canvas. The call
    // succeeds without drawing, and the white expected at (3, 3) below depends on that.
    EXPECT_TRUE(StretchBlt(dest.Dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, source.Dc(), 0, 0, INT_MAX, INT_MAX, SRCCOPY));
    // Destination (1, 1) reads source (3, 3), the last one on the surface, while (3, 3) would read
    // (5, 5).
    EXPECT_TRUE(BitBlt(dest.Dc(), 0, 0, 4, 4, source.Dc(), 2, 2, SRCCOPY));
    EXPECT_EQ(dest.At(1, 1), kBlitsBlack);
    EXPECT_EQ(dest.At(3, 3), kBlitsWhite) << "the source there is off its surface";
}

TEST(Blits, PatBltPaintsTheBrushTowardsNegativeSizes) {
    PixelCanvas canvas(6, 1, kBlitsWhite);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(canvas.Dc(), red);
    // From x = 4 with width -3 the brush covers x = 1 to 3; the starting column itself is left
    // out.
    ASSERT_TRUE(PatBlt(canvas.Dc(), 4, 0, -3, 1, PATCOPY));
    EXPECT_EQ(Row(canvas, 0), (std::vector<COLORREF>{kBlitsWhite, kRed, kRed, kRed, kBlitsWhite, kBlitsWhite}));
    // DSTINVERT ignores the selected brush: white turns black and red turns cyan.
    ASSERT_TRUE(PatBlt(canvas.Dc(), 0, 0, 6, 1, DSTINVERT));
    EXPECT_EQ(canvas.At(0, 0), kBlitsBlack);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 255));
    SelectObject(canvas.Dc(), old);
    DeleteObject(red);
}

TEST(Blits, DibRowsReachTheDeviceInTheirOwnOrder) {
    // A 2x2 bottom-up 32-bit DIB: bottom row red red, top row white black.
    std::uint32_t bits[] = {0x00FF0000, 0x00FF0000, 0x00FFFFFF, 0x00000000};
    // The zeroed header means BI_RGB, uncompressed, so the 32-bit values above read as 0x00RRGGBB.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 32;
    PixelCanvas canvas(4, 4, Grey(0x40));
    // The result is the number of scan lines, not a flag. The first row in memory lands at the
    // bottom, which puts red at (0, 1) and white at (0, 0).
    EXPECT_EQ(StretchDIBits(canvas.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(canvas.At(0, 0), kBlitsWhite);
    EXPECT_EQ(canvas.At(1, 0), kBlitsBlack);
    EXPECT_EQ(canvas.At(0, 1), kRed);
    // Source y counts from the bottom: row 1 is the top one.
    EXPECT_GT(StretchDIBits(canvas.Dc(), 2, 2, 2, 1, 0, 1, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(canvas.At(2, 2), kBlitsWhite);
    info.bmiHeader.biHeight = -2;  // top-down: row 1 is the second in memory
    // Returns 2, the scan lines supplied, although only one row is drawn.
    EXPECT_EQ(SetDIBitsToDevice(canvas.Dc(), 0, 3, 2, 1, 0, 1, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.At(0, 3), kBlitsWhite);
    EXPECT_EQ(canvas.At(1, 3), kBlitsBlack);
    // Missing bits and, below, a zero width both give 0 lines.
    EXPECT_EQ(StretchDIBits(canvas.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, nullptr, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(StretchDIBits(canvas.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
}
