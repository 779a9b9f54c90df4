/*
 * Draws lines, boxes, curves and polygons on small canvases through the GDI calls and reads the
 * pixels back, as character pictures, counts or single colours. The usual path is a new canvas for
 * each case, a pen and brush selected through Tools, the context's modes set, the shape drawn,
 * then the pixels compared. Modes such as the raster operation or arc direction stay in the
 * context, so they are set before the call they affect and set again where one canvas serves
 * several steps. Tools is declared after its canvas, so it is destroyed first, while the device
 * context still exists.
 */
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/detail/RasterOps.h"
#include "tests/support/PixelCanvas.h"

#include <climits>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Pixels are matched by exact colour, so pen, brush, background and untouched canvas need distinct
// colours wherever a test has to tell them apart.
constexpr COLORREF kLinesShapesWhite = RGB(255, 255, 255);
constexpr COLORREF kLinesShapesBlack = RGB(0, 0, 0);
constexpr COLORREF kLinesShapesRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Selects a pen and a brush for the life of a test step.
class Tools {
public:
    // Takes over the pen and the brush: callers pass freshly created handles inline and keep no
    // copy to delete. What was selected before is kept for the destructor.
    Tools(HDC dc, HPEN pen, HBRUSH brush) : dc_(dc), pen_(pen), brush_(brush) {
        oldPen_ = SelectObject(dc, pen);
        oldBrush_ = SelectObject(dc, brush);
    }
    // The old objects go back first, because GDI does not delete a pen or brush while a device
    // context still has it selected.
    ~Tools() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_, oldBrush_;
};

// Builds the expected text for a picture, with a newline after each row, the last one included:
// two rows "#." and ".." become "#.\n..\n".
std::string Rows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) text += std::string(row) + "\n";
    return text;
}

}  // namespace

TEST(LinesShapes, LineToLeavesOutItsEndPoint) {
    // Both directions are listed because the open end follows the drawing order: (1,1) to (5,1)
    // inks columns 1 to 4, the way back inks 5 down to 2. The shallow line from (0,3) to (5,0)
    // takes the nearest row in each column: the exact heights 3, 2.4, 1.8, 1.2 and 0.6 give rows
    // 3, 2, 2, 1 and 1. A line of no length inks nothing.
    struct Case {
        POINT from, to;
        std::string picture;
    } cases[] = {
        {{1, 1}, {5, 1}, Rows({"......", ".####.", "......", "......"})},
        {{5, 1}, {1, 1}, Rows({"......", "..####", "......", "......"})},
        {{0, 0}, {0, 3}, Rows({"#.....", "#.....", "#.....", "......"})},
        {{0, 0}, {3, 3}, Rows({"#.....", ".#....", "..#...", "......"})},
        {{0, 3}, {5, 0}, Rows({"......", "...##.", ".##...", "#....."})},
        {{2, 2}, {2, 2}, Rows({"......", "......", "......", "......"})},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(6, 4);
        MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.Dc(), c.to.x, c.to.y));
        EXPECT_EQ(canvas.Picture(kLinesShapesBlack), c.picture) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        // The current position still moves onto the end point that was left undrawn, so a
        // following LineTo starts there and inks it once.
        POINT now{};
        GetCurrentPositionEx(canvas.Dc(), &now);
        EXPECT_EQ(now, c.to);
    }
}

TEST(LinesShapes, PolylineDrawsEachCornerOnceAndLeavesOutTheLastPoint) {
    PixelCanvas canvas(6, 4);
    POINT points[] = {{0, 0}, {4, 0}, {4, 3}};
    // Inverting white gives black and inverting again gives white, so the corner at (4,0) is black
    // only if the first segment leaves it out and the second one starts with it.
    SetROP2(canvas.Dc(), R2_NOT);  // a corner drawn twice would vanish
    ASSERT_TRUE(Polyline(canvas.Dc(), points, 3));
    EXPECT_EQ(canvas.Picture(kLinesShapesBlack), Rows({"#####.", "....#.", "....#.", "......"}));
    // One point makes no segment, and a null array has no points to read; both are reported as
    // failure.
    EXPECT_FALSE(Polyline(canvas.Dc(), points, 1));
    EXPECT_FALSE(Polyline(canvas.Dc(), nullptr, 3));
}

TEST(LinesShapes, RectangleLeavesOutRightAndBottomEdges) {
    PixelCanvas canvas(7, 6);
    {
        // The box 1,1 to 6,5 has its outline on columns 1 to 5 and rows 1 to 4, which leaves
        // columns 2 to 4 of rows 2 and 3 for the brush. Pen and brush differ in colour so that
        // each part can be pictured on its own.
        Tools tools(canvas.Dc(), CreatePen(PS_SOLID, 1, kLinesShapesRed), CreateSolidBrush(kGreen));
        ASSERT_TRUE(Rectangle(canvas.Dc(), 1, 1, 6, 5));
    }
    EXPECT_EQ(canvas.Picture(kLinesShapesRed), Rows({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
    EXPECT_EQ(canvas.Picture(kGreen), Rows({".......", ".......", "..###..", "..###..", ".......", "......."}));

    // Without a pen the fill shrinks by one on the right and bottom.
    canvas.Fill(kLinesShapesWhite);
    // With the same box the fill now covers columns 1 to 4 and rows 1 to 3: it reaches the left
    // and top edges, where the outline was, but not column 5 or row 4.
    HGDIOBJ old = SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
    HBRUSH green = CreateSolidBrush(kGreen);
    HGDIOBJ oldBrush = SelectObject(canvas.Dc(), green);
    Rectangle(canvas.Dc(), 1, 1, 6, 5);
    EXPECT_EQ(canvas.Picture(kGreen), Rows({".......", ".####..", ".####..", ".####..", ".......", "......."}));
    // Both earlier objects are selected again before the green brush is deleted, as it must not be
    // in use by then.
    SelectObject(canvas.Dc(), old);
    SelectObject(canvas.Dc(), oldBrush);
    DeleteObject(green);
}

// The patterns are built from runs of three pixels. A dot is 3 on and 3 off, a dash 18 on and 6
// off, dash-dot 9, 6, 3, 6 and dash-dot-dot 9, 3, 3, 3, 3, 3. The last three repeat after 24
// pixels, so a line of 30 also shows the first 6 pixels of the next round.
TEST(LinesShapes, CosmeticPenStylesAndTheirGaps) {
    struct Case {
        int style;
        int bkMode;
        std::string ink;   // 'k' pen, 'r' background colour, '.' untouched
    } cases[] = {
        {PS_SOLID, OPAQUE, std::string(30, 'k')},
        {PS_DOT, TRANSPARENT, "kkk...kkk...kkk...kkk...kkk..."},
        {PS_DOT, OPAQUE, "kkkrrrkkkrrrkkkrrrkkkrrrkkkrrr"},
        {PS_DASH, TRANSPARENT, std::string(18, 'k') + std::string(6, '.') + "kkkkkk"},
        {PS_DASHDOT, TRANSPARENT, "kkkkkkkkk......kkk......kkkkkk"},
        {PS_DASHDOTDOT, TRANSPARENT, "kkkkkkkkk...kkk...kkk...kkkkkk"},
        {PS_NULL, OPAQUE, std::string(30, '.')},
    };
    for (const Case& c : cases) {
        // Two columns wider than the line, so that the end point at x = 30 lies on the canvas and
        // can be checked.
        PixelCanvas canvas(32, 1);
        Tools tools(canvas.Dc(), CreatePen(c.style, 1, kLinesShapesBlack), CreateSolidBrush(kLinesShapesWhite));
        SetBkMode(canvas.Dc(), c.bkMode);
        // Red is neither the pen's colour nor the canvas's, so a gap painted in OPAQUE mode can be
        // told from one left alone in TRANSPARENT mode.
        SetBkColor(canvas.Dc(), kLinesShapesRed);
        MoveToEx(canvas.Dc(), 0, 0, nullptr);
        LineTo(canvas.Dc(), 30, 0);
        std::string seen;
        for (int x = 0; x < 30; ++x) seen += canvas.At(x, 0) == kLinesShapesBlack ? 'k' : canvas.At(x, 0) == kLinesShapesRed ? 'r' : '.';
        EXPECT_EQ(seen, c.ink) << "style " << c.style << " mode " << c.bkMode;
        EXPECT_EQ(canvas.At(30, 0), kLinesShapesWhite) << "end point stays out";
    }
}

TEST(LinesShapes, WidePenCapsReachAsTheirStyleSays) {
    struct Case {
        DWORD cap;
        // Right and bottom are exclusive. Width 4 around y = 5 covers rows 3 to 6. A flat cap
        // stops at the line's ends, columns 5 to 14, while square and round caps add half the
        // width, 2 pixels, on both sides: columns 3 to 16.
        RECT box;  // the pixels a horizontal line (5,5)-(15,5) of width 4 covers
    } cases[] = {
        {PS_ENDCAP_FLAT, {5, 3, 15, 7}},
        {PS_ENDCAP_SQUARE, {3, 3, 17, 7}},
        {PS_ENDCAP_ROUND, {3, 3, 17, 7}},
    };
    LOGBRUSH black{BS_SOLID, kLinesShapesBlack, 0};
    for (const Case& c : cases) {
        PixelCanvas canvas(20, 10);
        Tools tools(canvas.Dc(), ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.cap, 4, &black, 0, nullptr),
                    CreateSolidBrush(kLinesShapesWhite));
        MoveToEx(canvas.Dc(), 5, 5, nullptr);
        LineTo(canvas.Dc(), 15, 5);
        // Starts inside out, with left and top at the far limits and right and bottom at zero, so
        // the first black pixel sets all four sides. If nothing is drawn it stays that way and
        // cannot equal an expected box.
        RECT seen{20, 10, 0, 0};
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                if (canvas.At(x, y) == kLinesShapesBlack) {
                    // One is added on the right and bottom to turn the last inked pixel into an
                    // exclusive edge.
                    seen = {std::min<LONG>(seen.left, x), std::min<LONG>(seen.top, y), std::max<LONG>(seen.right, x + 1),
                            std::max<LONG>(seen.bottom, y + 1)};
                }
        EXPECT_EQ(seen, c.box) << "cap " << c.cap;
        // Square and round caps have the same bounding box, so the box alone cannot tell them
        // apart. The pixel in its top left corner can: only the round cap leaves it bare.
        bool roundCorner = canvas.At(c.box.left, c.box.top) != kLinesShapesBlack;
        EXPECT_EQ(roundCorner, c.cap == PS_ENDCAP_ROUND) << "cap " << c.cap;
    }
}

TEST(LinesShapes, NotXorDrawingIsErasedByDrawingAgain) {
    // The zoom rectangle: a geometric dashed pen two pixels wide with flat
    // ends, in NotXor, over a busy picture.
    PixelCanvas canvas(40, 30);
    // The pixels vary from place to place, so a restore that merely painted one colour would be
    // noticed. The largest product, 4372 times 0x010203, still fits an int, and the mask keeps the
    // three colour bytes.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) canvas.SetRaw(x, y, static_cast<std::uint32_t>((x * 37 + y * 101) * 0x010203) & 0xFFFFFF);
    // The reference is read back from the canvas rather than computed again, and it serves the
    // three cases in turn: each must leave the picture as it found it for the next.
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) before.push_back(canvas.RawAt(x, y));
    LOGBRUSH pen{BS_SOLID, RGB(12, 200, 77), 0};
    struct Case {
        int rop;
        // The pens are created with the table, and each is handed to a Tools object once, which
        // deletes it at the end of its turn.
        HPEN pen;
    } cases[] = {
        {R2_NOTXORPEN, ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 2, &pen, 0, nullptr)},
        {R2_XORPEN, CreatePen(PS_DOT, 1, RGB(1, 2, 3))},
        {R2_NOT, CreatePen(PS_SOLID, 3, kLinesShapesBlack)},
    };
    for (const Case& c : cases) {
        Tools tools(canvas.Dc(), c.pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        SetROP2(canvas.Dc(), c.rop);
        Rectangle(canvas.Dc(), 3, 4, 33, 25);
        // Counted after the first drawing, because a Rectangle that did nothing would also pass
        // the comparison below.
        int changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) changed += canvas.RawAt(x, y) != before[static_cast<std::size_t>(y * 40 + x)];
        EXPECT_GT(changed, 40) << "rop " << c.rop;
        // The same call with the same pen must touch the same pixels: with xor, d ^ p ^ p is d
        // again. Dashes that began at another place the second time would leave traces of both
        // drawings.
        Rectangle(canvas.Dc(), 3, 4, 33, 25);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.RawAt(x, y), before[static_cast<std::size_t>(y * 40 + x)]) << "rop " << c.rop << " at " << x << "," << y;
    }
}

TEST(LinesShapes, AWideDashedRectangleLeavesGapsAlongEachEdge) {
    // Dashes of a geometric pen two pixels wide: 6 pixels on, 2 off.
    LOGBRUSH ink{BS_SOLID, kLinesShapesBlack, 0};
    struct Case {
        const char* what;
        HPEN pen;
        // The solid pen is the control: it shows that the sampled rows and columns really lie on
        // the outline, so white pixels found with the dashed pen are gaps and not a missed edge.
        bool gaps;
    } cases[] = {
        {"dashed", ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 2, &ink, 0, nullptr), true},
        {"solid", ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 2, &ink, 0, nullptr), false},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(60, 50, kLinesShapesWhite);
        Tools tools(canvas.Dc(), c.pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        Rectangle(canvas.Dc(), 5, 5, 55, 45);
        // Along the middle of each edge, away from the corners.
        int top = 0, bottom = 0, left = 0, right = 0;
        // The lower and right edges are exclusive, so the box ending at 55 and 45 is sampled at
        // column 54 and row 44. With a period of 8 pixels, the 30 sampled across hold three full
        // periods, at least 6 gap pixels.
        for (int x = 15; x < 45; ++x) {
            top += canvas.At(x, 5) == kLinesShapesWhite;
            bottom += canvas.At(x, 44) == kLinesShapesWhite;
        }
        // The 20 pixels sampled down hold two full periods and so at least 4 gap pixels, which
        // still clears the limit of 2 below.
        for (int y = 15; y < 35; ++y) {
            left += canvas.At(5, y) == kLinesShapesWhite;
            right += canvas.At(54, y) == kLinesShapesWhite;
        }
        for (int gapPixels : {top, bottom, left, right}) {
            if (c.gaps)
                EXPECT_GT(gapPixels, 2) << c.what;
            else
                EXPECT_EQ(gapPixels, 0) << c.what;
        }
        EXPECT_EQ(canvas.At(30, 25), kLinesShapesWhite) << c.what << ": the inside stays";
    }
}

// Round boxes and curves drawn by a wide dashed pen leave gaps along their
// outline as a dashed line does: of the pixels the same pen solid inks, a
// good part stays white.
TEST(LinesShapes, WideDashedCurvesLeaveGapsAlongTheirOutline) {
    LOGBRUSH ink{BS_SOLID, kLinesShapesBlack, 0};
    struct Shape {
        const char* what;
        // Arc, pie and chord run from the right at (75,30) to the bottom at (40,55). In the
        // default counter-clockwise direction that is three quarters of the ellipse, by way of the
        // top and the left.
        std::function<void(HDC)> draw;
    } shapes[] = {
        {"ellipse", [](HDC dc) { Ellipse(dc, 5, 5, 75, 55); }},
        {"round rectangle", [](HDC dc) { RoundRect(dc, 5, 5, 75, 55, 30, 24); }},
        {"arc", [](HDC dc) { Arc(dc, 5, 5, 75, 55, 75, 30, 40, 55); }},
        {"pie", [](HDC dc) { Pie(dc, 5, 5, 75, 55, 75, 30, 40, 55); }},
        {"chord", [](HDC dc) { Chord(dc, 5, 5, 75, 55, 75, 30, 40, 55); }},
    };
    // Draws one shape on a canvas of its own and returns the number of black pixels. Only the
    // style differs between two calls for a shape, so their counts can be compared directly.
    auto inked = [&](DWORD style, const Shape& shape) {
        PixelCanvas canvas(80, 60, kLinesShapesWhite);
        Tools tools(canvas.Dc(), ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &ink, 0, nullptr),
                    static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        shape.draw(canvas.Dc());
        return canvas.Count(kLinesShapesBlack);
    };
    for (const Shape& shape : shapes) {
        const int solid = inked(PS_SOLID, shape), dashed = inked(PS_DASH, shape);
        // Makes sure there is a real outline to compare with. For 200 solid pixels the dashed
        // count must then lie above 100 and below 180.
        EXPECT_GT(solid, 100) << shape.what;
        EXPECT_LT(dashed, solid * 9 / 10) << shape.what << ": drawn solid";
        EXPECT_GT(dashed, solid / 2) << shape.what << ": the dashes are missing";
    }
}

TEST(LinesShapes, Rop2ModesOnKnownPixels) {
    // Pen 0xF0 over destination 0xAA in every channel: the result's byte is the
    // mode's truth table.
    struct Case {
        // Between them, 0xF0 and 0xAA hold the four pairings of a pen bit with a destination bit,
        // so one byte identifies a mode. R2_MASKPENNOT, for example, is pen and not destination:
        // 0xF0 & 0x55 = 0x50.
        int rop;
        BYTE result;
    } cases[] = {
        {R2_BLACK, 0x00},       {R2_NOTMERGEPEN, 0x05}, {R2_MASKNOTPEN, 0x0A}, {R2_NOTCOPYPEN, 0x0F},
        {R2_MASKPENNOT, 0x50},  {R2_NOT, 0x55},         {R2_XORPEN, 0x5A},     {R2_NOTMASKPEN, 0x5F},
        {R2_MASKPEN, 0xA0},     {R2_NOTXORPEN, 0xA5},   {R2_NOP, 0xAA},        {R2_MERGENOTPEN, 0xAF},
        {R2_COPYPEN, 0xF0},     {R2_MERGEPENNOT, 0xF5}, {R2_MERGEPEN, 0xFA},   {R2_WHITE, 0xFF},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(3, 1, RGB(0xAA, 0xAA, 0xAA));
        Tools tools(canvas.Dc(), CreatePen(PS_SOLID, 1, RGB(0xF0, 0xF0, 0xF0)), CreateSolidBrush(kLinesShapesWhite));
        SetROP2(canvas.Dc(), c.rop);
        MoveToEx(canvas.Dc(), 0, 0, nullptr);
        LineTo(canvas.Dc(), 2, 0);
        EXPECT_EQ(canvas.At(1, 0), RGB(c.result, c.result, c.result)) << "mode " << c.rop;
        // The line stops before x = 2, so this pixel keeps the destination colour even in modes
        // that ignore it, such as R2_BLACK and R2_WHITE.
        EXPECT_EQ(canvas.At(2, 0), RGB(0xAA, 0xAA, 0xAA));
    }
}

TEST(LinesShapes, EllipseStaysInsideItsBoxAndIsSymmetric) {
    PixelCanvas canvas(14, 12);
    Tools tools(canvas.Dc(), CreatePen(PS_SOLID, 1, kLinesShapesRed), CreateSolidBrush(kGreen));
    ASSERT_TRUE(Ellipse(canvas.Dc(), 1, 1, 13, 11));
    std::string picture = canvas.Picture(kLinesShapesWhite, '.');
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) {
            // The box 1,1 to 13,11 covers columns 1 to 12 and rows 1 to 10, centred on the canvas.
            // Mirroring is therefore 13 - x and 11 - y, which pairs column 1 with 12 and row 1
            // with 10.
            bool inBox = x >= 1 && x < 13 && y >= 1 && y < 11;
            if (!inBox) {
                EXPECT_EQ(canvas.At(x, y), kLinesShapesWhite) << x << "," << y;
            }
            EXPECT_EQ(canvas.At(x, y), canvas.At(13 - x, y)) << "mirror in x at " << x << "," << y;
            EXPECT_EQ(canvas.At(x, y), canvas.At(x, 11 - y)) << "mirror in y at " << x << "," << y;
        }
    EXPECT_EQ(canvas.At(1, 5), kLinesShapesRed);
    EXPECT_EQ(canvas.At(1, 1), kLinesShapesWhite) << "corners are outside";
    EXPECT_EQ(canvas.At(6, 5), kGreen);
    canvas.Dump("ellipse");
}

TEST(LinesShapes, PolygonFillModes) {
    // Two squares wound the same way, one inside the other.
    POINT points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
    // Splits the eight points into two closed figures of four: the outer square, then the inner
    // one.
    INT counts[] = {4, 4};
    struct Case {
        int mode;
        // A ray from the centre crosses two edges, an even number, so ALTERNATE leaves a hole.
        // Both squares turn the same way, which makes the winding number 2, and WINDING fills
        // wherever it is not zero.
        COLORREF centre;
    } cases[] = {{ALTERNATE, kLinesShapesWhite}, {WINDING, kGreen}};
    for (const Case& c : cases) {
        PixelCanvas canvas(12, 12);
        Tools tools(canvas.Dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(kGreen));
        SetPolyFillMode(canvas.Dc(), c.mode);
        ASSERT_TRUE(PolyPolygon(canvas.Dc(), points, counts, 2));
        EXPECT_EQ(canvas.At(5, 5), c.centre) << c.mode;
        EXPECT_EQ(canvas.At(1, 1), kGreen);
        EXPECT_EQ(canvas.At(9, 9), kGreen);
        EXPECT_EQ(canvas.At(10, 5), kLinesShapesWhite) << "right edge is outside";
    }
}

TEST(LinesShapes, PieAndChordFillOnlyTheirPart) {
    PixelCanvas canvas(21, 21);
    Tools tools(canvas.Dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(kGreen));
    // Counter-clockwise from the right (3 o'clock) to the top (12 o'clock).
    ASSERT_TRUE(Pie(canvas.Dc(), 0, 0, 21, 21, 20, 10, 10, 0));
    // The quarter asked for is the upper right one, so one point is probed inside it and two in
    // other quarters.
    EXPECT_EQ(canvas.At(15, 5), kGreen);
    EXPECT_EQ(canvas.At(5, 5), kLinesShapesWhite);
    EXPECT_EQ(canvas.At(15, 15), kLinesShapesWhite);
    canvas.Fill(kLinesShapesWhite);
    // The same two end points now bound the other three quarters, so the filled and empty probes
    // change places.
    SetArcDirection(canvas.Dc(), AD_CLOCKWISE);
    ASSERT_TRUE(Pie(canvas.Dc(), 0, 0, 21, 21, 20, 10, 10, 0));
    EXPECT_EQ(canvas.At(15, 5), kLinesShapesWhite);
    EXPECT_EQ(canvas.At(5, 15), kGreen);
    canvas.Fill(kLinesShapesWhite);
    // The direction stays in the context, so it has to be turned back before the chord is drawn.
    SetArcDirection(canvas.Dc(), AD_COUNTERCLOCKWISE);
    ASSERT_TRUE(Chord(canvas.Dc(), 0, 0, 21, 21, 20, 10, 10, 0));
    // The chord joins (20,10) and (10,0), the line where x - y is 10. At (16,4) the difference is
    // 12, beyond the line and filled; at (11,9) it is 2, on the centre's side and left white.
    EXPECT_EQ(canvas.At(16, 4), kGreen);
    EXPECT_EQ(canvas.At(11, 9), kLinesShapesWhite) << "the centre is on the other side of the chord";
}

TEST(LinesShapes, ClippingLimitsEveryShape) {
    PixelCanvas canvas(10, 10);
    Tools tools(canvas.Dc(), CreatePen(PS_SOLID, 1, kLinesShapesBlack), CreateSolidBrush(kLinesShapesBlack));
    IntersectClipRect(canvas.Dc(), 2, 2, 8, 8);
    // Cuts a hole in the region just set: columns and rows 2 to 7 remain, less 4 and 5 in the
    // middle.
    ExcludeClipRect(canvas.Dc(), 4, 4, 6, 6);
    // The outline of this box falls on rows and columns 0 and 9, outside the clip, so what the
    // picture shows is the fill.
    Rectangle(canvas.Dc(), 0, 0, 10, 10);
    EXPECT_EQ(canvas.Picture(kLinesShapesBlack), Rows({"..........", "..........", "..######..", "..######..", "..##..##..",
                                            "..##..##..", "..######..", "..######..", "..........", ".........."}));
    EXPECT_EQ(GetPixel(canvas.Dc(), 4, 4), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(SetPixel(canvas.Dc(), 0, 0, kLinesShapesRed), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.Dc(), 2, 2, kLinesShapesRed), kLinesShapesRed);
}

TEST(LinesShapes, ExtremeCoordinatesAndBadArgumentsNeverCrash) {
    PixelCanvas canvas(16, 16);
    HDC dc = canvas.Dc();
    Tools tools(canvas.Dc(), CreatePen(PS_DASH, 1, kLinesShapesBlack), CreateSolidBrush(kGreen));
    // The width here is 4294967295, more than an int can hold, so a plain subtraction of the edges
    // would overflow. The centre pixel shows that the box is still filled.
    EXPECT_TRUE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(canvas.At(8, 8), kGreen);
    EXPECT_TRUE(Ellipse(dc, -2000000000, -2000000000, 2000000000, 2000000000));
    EXPECT_TRUE(RoundRect(dc, INT_MIN, 0, INT_MAX, 10, INT_MAX, INT_MAX));
    EXPECT_TRUE(Pie(dc, -1000000000, -1000000000, 1000000000, 1000000000, 0, 0, 5, 5));
    // The diagonal passes through about four thousand million points, of which the canvas holds
    // 16.
    MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
    EXPECT_TRUE(LineTo(dc, INT_MAX, INT_MAX));
    POINT huge[] = {{INT_MIN, 0}, {INT_MAX, 5}, {0, INT_MAX}};
    EXPECT_TRUE(Polygon(dc, huge, 3));
    LOGBRUSH black{BS_SOLID, kLinesShapesBlack, 0};
    HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_DASHDOT, 7, &black, 0, nullptr);
    // Replaces the pen that Tools selected. That pen is put back below before this one is deleted,
    // and Tools then restores the original.
    HGDIOBJ old = SelectObject(dc, wide);
    EXPECT_TRUE(Polyline(dc, huge, 3));
    EXPECT_TRUE(Rectangle(dc, 5, 5, 5, 20)) << "an empty box draws nothing and succeeds";
    SelectObject(dc, old);
    DeleteObject(wide);
    EXPECT_FALSE(Polygon(dc, huge, -1));
    EXPECT_FALSE(Polygon(dc, huge, 1));
    // A handle that no call in this test returned. Drawing calls answer false for it and GetPixel
    // answers CLR_INVALID.
    HDC bad = reinterpret_cast<HDC>(0x7FFF0004);
    EXPECT_FALSE(Rectangle(bad, 0, 0, 5, 5));
    EXPECT_FALSE(LineTo(bad, 1, 1));
    EXPECT_FALSE(Ellipse(bad, 0, 0, 5, 5));
    EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
}

TEST(LinesShapes, HatchBrushesHonourBackgroundMode) {
    struct Case {
        int mode;
        COLORREF gap;
    } cases[] = {{TRANSPARENT, kLinesShapesWhite}, {OPAQUE, kLinesShapesRed}};
    for (const Case& c : cases) {
        PixelCanvas canvas(8, 8);
        Tools tools(canvas.Dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateHatchBrush(HS_CROSS, kLinesShapesBlack));
        SetBkMode(canvas.Dc(), c.mode);
        SetBkColor(canvas.Dc(), kLinesShapesRed);
        // Without a pen the fill stops one pixel short on the right and bottom, so a box of 9 by 9
        // fills exactly the 8 by 8 canvas.
        Rectangle(canvas.Dc(), 0, 0, 9, 9);
        // A row of 8 and a column of 8 share one pixel, which makes 15. The other 49 keep the
        // canvas's white or take the red background.
        EXPECT_EQ(canvas.Count(kLinesShapesBlack), 15) << "one row and one column of the 8x8 cell";
        EXPECT_EQ(canvas.Count(c.gap), 64 - 15);
    }
}
