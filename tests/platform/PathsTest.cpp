/*
 * Draws through the GDI layer into small in-memory canvases and then reads pixels back, so an
 * expected result is a colour at a point or a count of pixels. The path tests record an outline
 * between BeginPath and EndPath and then spend it on drawing or clipping. The region tests probe
 * shapes by point and by comparison with regions built from rectangles. The last test relies on
 * inversion being its own reverse. Each test builds its own canvas or regions, so the tests share
 * nothing but three colour constants.
 */
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/Regions.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
constexpr COLORREF kPathsWhite = RGB(255, 255, 255);
constexpr COLORREF kPathsBlack = RGB(0, 0, 0);
constexpr COLORREF kPathsGreen = RGB(0, 255, 0);
}  // namespace

TEST(Paths, RecordedShapesDrawOnlyWhenStrokedOrFilled) {
    PixelCanvas direct(12, 12);
    PixelCanvas viaPath(12, 12);
    // The same brush and the default black pen serve both canvases, so the outline and the
    // interior can be compared colour by colour afterwards.
    for (PixelCanvas* canvas : {&direct, &viaPath}) {
        HBRUSH green = CreateSolidBrush(kPathsGreen);
        HGDIOBJ old = SelectObject(canvas->Dc(), green);
        if (canvas == &viaPath) {
            ASSERT_TRUE(BeginPath(canvas->Dc()));
            MoveToEx(canvas->Dc(), 1, 1, nullptr);
            LineTo(canvas->Dc(), 10, 1);
            LineTo(canvas->Dc(), 10, 9);
            LineTo(canvas->Dc(), 1, 9);
            // Adds the edge from (1, 9) back to (1, 1). Polygon draws that edge by itself, so
            // without this call the left side would be missing from the stroked outline.
            ASSERT_TRUE(CloseFigure(canvas->Dc()));
            ASSERT_TRUE(EndPath(canvas->Dc()));
            // 144 is 12 x 12, the whole canvas.
            EXPECT_EQ(canvas->Count(kPathsWhite), 144) << "recording draws nothing";
            ASSERT_TRUE(StrokeAndFillPath(canvas->Dc()));
        } else {
            POINT square[] = {{1, 1}, {10, 1}, {10, 9}, {1, 9}};
            Polygon(canvas->Dc(), square, 4);
        }
        // The brush has to leave the device context before it is deleted, since GDI does not free
        // an object that is still selected.
        SelectObject(canvas->Dc(), old);
        DeleteObject(green);
    }
    EXPECT_EQ(viaPath.Picture(kPathsBlack), direct.Picture(kPathsBlack));
    EXPECT_EQ(viaPath.Picture(kPathsGreen), direct.Picture(kPathsGreen));
    EXPECT_FALSE(StrokePath(viaPath.Dc())) << "the path is used up";
}

TEST(Paths, ClipToAPathAndAroundAWidenedLine) {
    PixelCanvas canvas(10, 10);
    BeginPath(canvas.Dc());
    // The recorded outline runs from 2 to 7, because Rectangle leaves out its right and bottom
    // edges. Turned into a region it loses one more column and row, which leaves pixels 2 to 6
    // each way: 5 x 5 = 25.
    Rectangle(canvas.Dc(), 2, 2, 8, 8);
    EndPath(canvas.Dc());
    ASSERT_TRUE(SelectClipPath(canvas.Dc(), RGN_COPY));
    RECT all{0, 0, 10, 10};
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.Count(kPathsBlack), 25) << "the path's interior, right and bottom edges out";
    EXPECT_EQ(canvas.At(2, 2), kPathsBlack);
    EXPECT_EQ(canvas.At(7, 7), kPathsWhite);

    // Widen a line with a 3-pixel pen and cut it out of the clip.
    SelectClipRgn(canvas.Dc(), nullptr);
    canvas.Fill(kPathsWhite);
    LOGBRUSH brush{BS_SOLID, kPathsBlack, 0};
    // Widening needs a pen that has a real width, hence a geometric one. Flat caps keep the
    // widened shape from reaching past the ends of the line.
    HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(canvas.Dc(), wide);
    BeginPath(canvas.Dc());
    MoveToEx(canvas.Dc(), 0, 5, nullptr);
    LineTo(canvas.Dc(), 10, 5);
    EndPath(canvas.Dc());
    ASSERT_TRUE(WidenPath(canvas.Dc()));
    // The clip was removed above, so the difference is taken from the whole canvas and not from
    // the earlier 5 x 5 square. The line at y = 5 widened to 3 pixels covers rows 4, 5 and 6,
    // which stay white while rows 3 and 7 are painted.
    ASSERT_TRUE(SelectClipPath(canvas.Dc(), RGN_DIFF));
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.At(5, 5), kPathsWhite);
    EXPECT_EQ(canvas.At(5, 4), kPathsWhite);
    EXPECT_EQ(canvas.At(5, 6), kPathsWhite);
    EXPECT_EQ(canvas.At(5, 3), kPathsBlack);
    EXPECT_EQ(canvas.At(5, 7), kPathsBlack);
    SelectObject(canvas.Dc(), old);
    DeleteObject(wide);
}

TEST(Paths, MisuseFails) {
    PixelCanvas canvas(4, 4);
    EXPECT_FALSE(EndPath(canvas.Dc())) << "no path open";
    EXPECT_FALSE(FillPath(canvas.Dc()));
    EXPECT_FALSE(SelectClipPath(canvas.Dc(), RGN_AND));
    // From here a path is open but not finished, a different state from having none: drawing calls
    // still refuse it.
    BeginPath(canvas.Dc());
    EXPECT_FALSE(StrokePath(canvas.Dc())) << "still recording";
    EXPECT_FALSE(CloseFigure(canvas.Dc())) << "no figure yet";
    EXPECT_TRUE(AbortPath(canvas.Dc()));
    // AbortPath dropped the open path, so there is nothing to convert.
    EXPECT_EQ(PathToRegion(canvas.Dc()), nullptr);
    EXPECT_FALSE(BeginPath(reinterpret_cast<HDC>(0x7FFF0004)));
}

TEST(Regions, ShapedRegionsAndRegionsFromBitmaps) {
    HRGN ellipse = CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(PtInRegion(ellipse, 5, 5));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
    EXPECT_TRUE(PtInRegion(ellipse, 0, 5));
    // The right edge of the bounding box is exclusive: x = 0 can be inside, x = 10 cannot.
    EXPECT_FALSE(PtInRegion(ellipse, 10, 5));
    RECT box{};
    EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));

    // The corner ellipse is 6 x 6, so each corner is rounded over 3 pixels. The points (10, 0) and
    // (0, 5) lie on the straight parts of the edges.
    HRGN rounded = CreateRoundRectRgn(0, 0, 20, 10, 6, 6);
    EXPECT_FALSE(PtInRegion(rounded, 0, 0)) << "corner cut";
    EXPECT_TRUE(PtInRegion(rounded, 10, 0));
    EXPECT_TRUE(PtInRegion(rounded, 0, 5));

    POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN polygon = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // The slanted side is the line x + y = 10: the point (1, 1) sums to 2 and is inside, (8, 8)
    // sums to 16 and is outside.
    EXPECT_TRUE(PtInRegion(polygon, 1, 1));
    EXPECT_FALSE(PtInRegion(polygon, 8, 8));
    // One point encloses no area, and 7 is neither of the two polygon fill modes.
    EXPECT_EQ(CreatePolygonRgn(triangle, 1, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolygonRgn(triangle, 3, 7), nullptr);

    // A picture whose magenta pixels are see-through.
    PixelCanvas picture(4, 3, RGB(255, 0, 255));
    picture.SetRaw(1, 0, 0);
    picture.SetRaw(2, 0, 0);
    picture.SetRaw(1, 1, 0);
    picture.SetRaw(2, 1, 0);
    picture.SetRaw(0, 2, 0);
    HRGN shape = CreateRegionFromBitmap(picture.Bitmap(), RGB(255, 0, 255), false);
    // Columns 1 and 2 of rows 0 and 1 make this rectangle, and the lone pixel at (0, 2) makes the
    // corner one.
    HRGN expected = CreateRectRgn(1, 0, 3, 2);
    HRGN corner = CreateRectRgn(0, 2, 1, 3);
    CombineRgn(expected, expected, corner, RGN_OR);
    EXPECT_TRUE(EqualRgn(shape, expected));
    EXPECT_EQ(CreateRegionFromBitmap(reinterpret_cast<HBITMAP>(0x7FFF0004), 0, false), nullptr);
    for (HRGN r : {ellipse, rounded, polygon, shape, expected, corner}) DeleteObject(r);
}

TEST(RectFills, FocusRectangleAndInversionUndoThemselves) {
    PixelCanvas canvas(8, 6, RGB(10, 20, 30));
    RECT r{1, 1, 7, 5};
    ASSERT_TRUE(DrawFocusRect(canvas.Dc(), &r));
    // Inversion takes each channel from 255: 10, 20, 30 becomes 245, 235, 225.
    EXPECT_EQ(canvas.At(1, 1), RGB(245, 235, 225));
    EXPECT_EQ(canvas.At(2, 1), RGB(10, 20, 30)) << "dotted";
    EXPECT_EQ(canvas.At(3, 3), RGB(10, 20, 30)) << "inside untouched";
    ASSERT_TRUE(DrawFocusRect(canvas.Dc(), &r));
    EXPECT_EQ(canvas.Count(RGB(10, 20, 30)), 48);
    ASSERT_TRUE(InvertRect(canvas.Dc(), &r));
    // The rectangle is 6 wide and 4 high, so 24 of the 48 pixels are inverted.
    EXPECT_EQ(canvas.Count(RGB(245, 235, 225)), 24);
    ASSERT_TRUE(InvertRect(canvas.Dc(), &r));
    EXPECT_EQ(canvas.Count(RGB(10, 20, 30)), 48);
    HBRUSH bad = reinterpret_cast<HBRUSH>(0x7FFF0004);
    EXPECT_FALSE(FillRect(canvas.Dc(), &r, bad));
    EXPECT_FALSE(FrameRect(canvas.Dc(), &r, bad));
    EXPECT_FALSE(FillRect(canvas.Dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    ASSERT_TRUE(FrameRect(canvas.Dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // A one-pixel frame around 6 x 4 takes 2 x 6 for the rows and 2 x 2 for the remaining sides,
    // 16 in all. Its last pixel is (6, 4), as the right and bottom bounds are exclusive.
    EXPECT_EQ(canvas.Count(kPathsBlack), 16);
    EXPECT_EQ(canvas.At(6, 4), kPathsBlack);
    EXPECT_EQ(canvas.At(7, 5), RGB(10, 20, 30));
}
