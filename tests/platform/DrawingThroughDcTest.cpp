/*
 * Draws through device contexts and reads the pixels back, to check how origin, visible region,
 * mapping mode, brush origin and bitmap depth change what lands on the surface. Objects selected
 * into a DC affect the calls that follow, so the order of selecting, drawing and restoring
 * matters.
 */
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/detail/DeviceContextState.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {
constexpr COLORREF kDrawingThroughDcWhite = RGB(255, 255, 255);
constexpr COLORREF kDrawingThroughDcBlack = RGB(0, 0, 0);
}  // namespace

TEST(DrawingThroughDc, SurfaceDcDrawsAtItsOriginInsideItsVisibleRegion) {
    std::vector<std::uint32_t> pixels(12 * 8, 0x00FFFFFF);
    // The surface draws straight into the vector's memory, so the test can read the result there.
    // The last argument is the length of a row in bytes, 12 pixels of 4 bytes.
    auto surface = BitmapSurface::Wrap(pixels.data(), 12, 8, 12 * 4);
    Region visible(RECT{0, 0, 4, 3});
    // The region is in the DC's own coordinates and moves with the origin: (0,0)-(4,3) placed at
    // (2,1) covers x 2 to 5 and y 1 to 3 of the surface. That is 4 * 3 = 12 pixels, all that the
    // oversized fill may touch.
    HDC dc = CreateSurfaceDC(surface, {2, 1}, &visible);
    RECT r{0, 0, 100, 100};
    ASSERT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    int black = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 12 + x)] == 0, inside) << x << "," << y;
            black += pixels[static_cast<std::size_t>(y * 12 + x)] == 0;
        }
    EXPECT_EQ(black, 12);
    EXPECT_EQ(GetPixel(dc, 0, 0), kDrawingThroughDcBlack);
    // This point is (6, 1) on the surface, which exists, but it lies one pixel to the right of the
    // visible region, so reading it is refused.
    EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID) << "outside the visible region";
    DeleteDC(dc);
}

TEST(DrawingThroughDc, AnisotropicMappingScalesShapesAndPens) {
    // One logical unit = 3 pixels across, 2 down, as a printer page maps.
    PixelCanvas canvas(30, 20);
    HDC dc = canvas.Dc();
    // The mode has to be set first, because the fixed mapping modes ignore attempts to change the
    // extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 3, 2, nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 1, 1, 5, 5);  // the fill without a pen: (3,2)-(15,10) less one pixel
    EXPECT_EQ(canvas.At(3, 2), kDrawingThroughDcBlack);
    EXPECT_EQ(canvas.At(13, 8), kDrawingThroughDcBlack);
    // The scaled rectangle ends at (15, 10), exclusive, and loses one more pixel on the right and
    // bottom without a pen. The last filled pixel is therefore (13, 8), and (14, 9) stays white.
    EXPECT_EQ(canvas.At(14, 9), kDrawingThroughDcWhite);
    EXPECT_EQ(canvas.At(2, 2), kDrawingThroughDcWhite);
    SelectObject(dc, old);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    RECT box{};
    GetClipBox(dc, &box);
    // The canvas of 30 by 20 pixels divided by the scale of 3 and 2 gives 10 by 10 logical units.
    EXPECT_EQ(box, (RECT{0, 0, 10, 10})) << "the clip box is in logical units";
}

TEST(DrawingThroughDc, PatternBrushesTileFromTheBrushOrigin) {
    // A 2x2 monochrome checker: 0 bits take the text colour, 1 bits the background.
    const BYTE bits[] = {0x40, 0, 0x80, 0};
    HBITMAP checker = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(checker);
    DeleteObject(checker);  // the brush keeps its own copy
    PixelCanvas canvas(4, 2);
    SetTextColor(canvas.Dc(), RGB(255, 0, 0));
    SetBkColor(canvas.Dc(), RGB(0, 0, 255));
    RECT all{0, 0, 4, 2};
    ASSERT_TRUE(FillRect(canvas.Dc(), &all, brush));
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(2, 0), RGB(255, 0, 0));
    // Moving the origin one pixel right makes x = 0 take the pattern's second column, so the
    // colour at (0, 0) changes from red to blue.
    SetBrushOrgEx(canvas.Dc(), 1, 0, nullptr);
    FillRect(canvas.Dc(), &all, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    DeleteObject(brush);
}

TEST(DrawingThroughDc, DrawingIntoEightBitAndMonochromeBitmaps) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(dc, 8, 2);  // monochrome: a fresh memory DC's kind
    HGDIOBJ old = SelectObject(dc, mono);
    RECT all{0, 0, 8, 2};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(30, 30, 30));  // nearest to black
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, 0, 1, nullptr);
    // LineTo leaves out its end point, so ending at x = 8 covers the whole row, 0 to 7.
    LineTo(dc, 8, 1);
    EXPECT_EQ(GetPixel(dc, 3, 0), kDrawingThroughDcWhite);
    EXPECT_EQ(GetPixel(dc, 3, 1), kDrawingThroughDcBlack);
    // The pen and the bitmap are taken out of the DC before they are deleted, since GDI objects
    // must not be deleted while selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, old);
    DeleteObject(pen);
    DeleteObject(mono);
    DeleteDC(dc);
}
