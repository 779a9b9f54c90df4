/*
 * Checks the chart's helpers for rectangles, point bounds, winding, colours and bitmap size by
 * calling them with fixed values. The helpers keep no state between calls here, so the tests can
 * run in any order. Much of what is pinned down lies at the edges: inclusive borders, rounding
 * toward zero, channels held within 0..255 and coordinates whose sums or differences exceed 32
 * bits.
 */
#include "chart/geometry/ChartGeometry.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <gtest/gtest.h>

// The right and bottom borders count as inside. RectExtent does not put the corners in order
// first, so a reversed rectangle gives negative sizes: 2 - 10 = -8.
TEST(ChartGeometry, RectangleRoutines) {
    EXPECT_TRUE(PointInsideRect(RectOf(0, 0, 10, 10), 10, 10));
    EXPECT_TRUE(PointInsideRect(RectOf(0, 0, 10, 10), PointOf(0, 0)));
    EXPECT_FALSE(PointInsideRect(RectOf(0, 0, 10, 10), 11, 5));
    EXPECT_EQ(NormalizeRect(RectOf(10, 8, 2, 4)), RectOf(2, 4, 10, 8));
    int w, h;
    RectExtent(RectOf(10, 8, 2, 4), w, h);
    EXPECT_EQ(w, -8);
    EXPECT_EQ(h, -4);
    int x, y;
    RectMidPoint(RectOf(-3, 0, 0, 0), x, y);
    EXPECT_EQ(x, -1);  // toward zero, not -2
    RectMidPoint(RectOf(0, 3, 10, 8), x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
}

// PointsBounds takes the last index, so 2 means three points and -1 none, which gives a zero
// rectangle. PolygonRect takes a count and puts right and bottom one past the outermost point.
TEST(ChartGeometry, BoundsOfPoints) {
    const TPoint points[] = {{5, 7}, {-2, 9}, {4, 1}};
    EXPECT_EQ(PointsBounds(points, 2), RectOf(-2, 1, 5, 9));
    EXPECT_EQ(PointsBounds(points, -1), RectOf(0, 0, 0, 0));
    EXPECT_EQ(PolygonRect(points, 1), RectOf(5, 7, 6, 8));
    EXPECT_EQ(PolygonRect(points, 3), RectOf(-2, 1, 6, 10));
}

TEST(ChartGeometry, BackFaceFollowsTheWinding) {
    // (P0 - P1) x (P2 - P1) < 0: clockwise on the screen, whose y grows downward
    EXPECT_TRUE(IsBackFace({0, 0}, {10, 0}, {10, 10}));
    EXPECT_FALSE(IsBackFace({10, 10}, {10, 0}, {0, 0}));
    const TPoint face[3] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_TRUE(IsBackFace(face));
}

TEST(ChartGeometry, FarPointsDoNotOverflow) {
    // A projected point can lie far off the canvas; the routines must not wrap.
    struct Row {
        TPoint p0, p1, p2;
        bool back;
    };
    // In the second row the product is 4000000000 * 1 - 0, which is positive. In 32 bits the
    // difference would wrap to a negative number and turn the answer round.
    const Row rows[] = {
        {{0, 0}, {10, 0}, {10, 10}, true},
        {{2000000000, 0}, {-2000000000, 0}, {0, 1}, false},
        {{-2000000000, 0}, {2000000000, 0}, {0, 1}, true},
        {{0, 2000000000}, {0, -2000000000}, {1, 0}, true},
    };
    for (const Row& r : rows) EXPECT_EQ(IsBackFace(r.p0, r.p1, r.p2), r.back) << r.p0.X << "," << r.p0.Y;
    struct Mid {
        TRect rect;
        int x, y;
    };
    // The sum 2000000000 + 2000000001 does not fit an int; half of it, cut toward zero, is
    // 2000000000.
    const Mid mids[] = {
        {RectOf(-3, 0, 0, 0), -1, 0},
        {RectOf(2000000000, 2000000000, 2000000000, 2000000001), 2000000000, 2000000000},
        {RectOf(-2000000000, -2000000000, -2000000000, -2000000001), -2000000000, -2000000000},
    };
    for (const Mid& m : mids) {
        int x, y;
        RectMidPoint(m.rect, x, y);
        EXPECT_EQ(x, m.x);
        EXPECT_EQ(y, m.y);
    }
}

// The amount is taken from or added to each channel by itself: 0x40, 0x60 and 0x80 less 0x30 give
// 0x10, 0x30 and 0x50, while 0xF0 + 32 stops at 0xFF.
TEST(ChartGeometry, ColourRoutines) {
    EXPECT_EQ(DarkerColor(0x000080, 128), 0x000000);
    EXPECT_EQ(DarkerColor(0x406080, 0x30), 0x103050);
    // A system colour is its RGB value, darkened like any other.
    EXPECT_EQ(DarkerColor(clBtnFace, 0), static_cast<TColor>(ColorToRGB(clBtnFace)));
    EXPECT_EQ(DarkerColor(clBtnFace, 0x10), DarkerColor(static_cast<TColor>(ColorToRGB(clBtnFace)), 0x10));
    EXPECT_EQ(LighterColor(0xF0F0F0, 32), 0xFFFFFF);
    EXPECT_EQ(LighterColor(0x102030, 16), 0x203040);
    const TRGBTriple t = ColorToRGBTriple(0x123456);
    EXPECT_EQ(t.Red, 0x56);
    EXPECT_EQ(t.Green, 0x34);
    EXPECT_EQ(t.Blue, 0x12);
    int a = 1, b = 2;
    ExchangeIntegers(a, b);
    EXPECT_EQ(a, 2);
    double c = 1.5, d = 2.5;
    ExchangeDoubles(c, d);
    EXPECT_EQ(c, 2.5);
}

// The width grows while the height shrinks from 4 to 3, so one call covers both; pixel (1, 1) lies
// within both sizes.
TEST(ChartGeometry, BitmapSizeKeepsThePixelsThatStillFit) {
    TBitmap bitmap(4, 4);
    bitmap.Canvas()->SetPixel(1, 1, clRed);
    SetBitmapSize(bitmap, 10, 3);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
}
