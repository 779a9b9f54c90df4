/*
 * Draws report shapes and lines on small white bitmaps and judges them by reading pixels back. A
 * sheet helper prepares the white ground and reads single pixels or the set of colours in an area;
 * a second helper adds one shape with known bounds. Tests set properties, draw at scale 1 without
 * offset, then probe points worked out from those bounds, so changing the bounds means working the
 * points out again. The closing gallery draws at scale 2 and can save its sheet as a picture.
 */
#include "report/objects/LineView.h"
#include "report/objects/ShapeView.h"
#include "tests/support/PngDump.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImagePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

struct ShapeLineDrawingSheet {
    TBitmap bitmap;
    // The white fill is what gives the checks their meaning: a pixel that is still clWhite counts
    // as not drawn on.
    explicit ShapeLineDrawingSheet(int width = 120, int height = 80) {
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(width, height);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect(0, 0, width, height));
    }
    TCanvas& Canvas() { return *bitmap.Canvas(); }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
    // Right and Bottom are left out, so TRect(12, 12, 48, 38) reads x 12 to 47 and y 12 to 37.
    // Comparing the whole set catches stray colours that a single probe would miss.
    std::set<TColor> ColoursIn(const TRect& r) {
        std::set<TColor> colours;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) colours.insert(At(x, y));
        return colours;
    }
};

// A shape of 40 x 30 at (10, 10), black frame of width 1.
struct ShapeOnSheet : ShapeLineDrawingSheet {
    TrpShapeView shape{nullptr};
    explicit ShapeOnSheet(TrpShapeKind kind) {
        shape.SetShape(kind);
        shape.SetBounds(10, 10, 40, 30);
    }
    void Draw(double scale = 1) { shape.Draw(Canvas(), scale, scale, 0, 0); }
};

TEST(ShapeDrawingTest, EachKindMarksItsOwnOutline) {
    // The bounds run from (10, 10) to (50, 40), and the far edge itself is inked: (50, 40) is
    // black while (51, 41) is blank. The centre is (30, 25), which the rectangle leaves empty and
    // the second diagonal crosses.
    const struct {
        TrpShapeKind kind;
        TPoint ink, blank;
    } cases[] = {
        {TrpShapeKind::skRectangle, {10, 10}, {30, 25}},
        {TrpShapeKind::skRectangle, {50, 40}, {51, 41}},
        {TrpShapeKind::skEllipse, {30, 10}, {11, 11}},
        {TrpShapeKind::skTriangle, {30, 10}, {12, 12}},   // apex up in the middle, top corners empty
        {TrpShapeKind::skTriangle, {12, 40}, {47, 12}},
        {TrpShapeKind::skDiamond, {10, 25}, {11, 11}},
        {TrpShapeKind::skDiagonal1, {10, 40}, {10, 10}},  // bottom-left to top-right
        {TrpShapeKind::skDiagonal2, {30, 25}, {10, 40}},
    };
    for (const auto& c : cases) {
        ShapeOnSheet s(c.kind);
        s.Draw();
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(s.At(c.ink.X, c.ink.Y), clBlack);
        EXPECT_EQ(s.At(c.blank.X, c.blank.Y), clWhite);
    }
}

TEST(ShapeDrawingTest, FillAndOutlineEachStandAlone) {
    ShapeOnSheet outline(TrpShapeKind::skRectangle);
    outline.Draw();
    // The area starts 2 pixels inside the frame, so it shows the interior alone, which stays white
    // because no fill colour was set.
    EXPECT_EQ(outline.ColoursIn(TRect(12, 12, 48, 38)), std::set<TColor>{clWhite});

    ShapeOnSheet fill(TrpShapeKind::skRectangle);
    fill.shape.SetColor(clYellow);
    fill.shape.Frame()->SetColor(clNone);
    fill.Draw();
    // Reads the whole sheet, so a single black pixel from a frame that should be off would fail.
    EXPECT_EQ(fill.ColoursIn(TRect(0, 0, 120, 80)), (std::set<TColor>{clWhite, clYellow}));
    EXPECT_EQ(fill.At(30, 25), clYellow);
}

TEST(ShapeDrawingTest, AHatchLiesOverTheFillInTheFrameColour) {
    ShapeOnSheet s(TrpShapeKind::skRectangle);
    s.shape.SetColor(clYellow);
    s.shape.SetBrushStyle(TBrushStyle::bsCross);
    s.shape.Frame()->SetColor(clRed);
    s.Draw();
    // The frame's lines lie at x 10 and 50 and y 10 and 40, outside this area, so red here can
    // come only from the hatch. White in the set would mean the hatch had displaced the fill.
    EXPECT_EQ(s.ColoursIn(TRect(12, 12, 48, 38)), (std::set<TColor>{clRed, clYellow}));
}

TEST(ShapeDrawingTest, RoundedCornersFollowCurveOrTheShorterSide) {
    const struct {
        int curve;
        int blankAlongTop;  // pixels of the top edge left empty at the corner
    } cases[] = {{0, 2}, {2, 5}};
    for (const auto& c : cases) {
        ShapeOnSheet s(TrpShapeKind::skRoundRectangle);
        s.shape.SetBounds(10, 10, 100, 40);  // Curve 0: corners of min(100, 40) / 4 = 10
        s.shape.SetCurve(c.curve);           // Curve 2: 2 x 10 = 20
        s.Draw();
        // Probes x 12 for Curve 0 and x 15 for Curve 2: the larger corner keeps the top edge empty
        // further in. The probe at x 60 is the middle of that edge, which must be drawn in both
        // cases.
        EXPECT_EQ(s.At(10 + c.blankAlongTop, 10), clWhite) << c.curve;
        EXPECT_EQ(s.At(60, 10), clBlack) << c.curve;
    }
}

TEST(ShapeDrawingTest, ADoubleFrameDrawsASecondShapeInsideAndKeepsTheFrame) {
    ShapeOnSheet s(TrpShapeKind::skRectangle);
    s.shape.Frame()->SetStyle(TrpFrameStyle::fsDouble);
    // One side gets a style of its own, so that a draw which resets all sides to a common style
    // would be noticed below.
    s.shape.Frame()->TopLine()->SetStyle(TrpFrameStyle::fsDot);
    s.Draw();
    EXPECT_EQ(s.At(10, 25), clBlack);
    EXPECT_EQ(s.At(11, 25), clWhite);
    EXPECT_EQ(s.At(12, 25), clBlack);
    EXPECT_EQ(s.At(13, 25), clWhite);
    EXPECT_EQ(s.At(48, 25), clBlack);  // the inner one ends 2 units before the outer
    // Drawing the inner shape must leave no trace in the object: styles, position and size read
    // the same after Draw as before.
    EXPECT_EQ(s.shape.Frame()->Style(), TrpFrameStyle::fsDouble);
    EXPECT_EQ(s.shape.Frame()->TopLine()->Style(), TrpFrameStyle::fsDot);
    EXPECT_DOUBLE_EQ(s.shape.Left(), 10);
    EXPECT_DOUBLE_EQ(s.shape.Width(), 40);
}

// Draw itself changes the line here. The longer dimension wins and the other becomes 0, so 100 x
// 20 turns horizontal with ftTop and 10 x 30 vertical with ftLeft. A tie such as 20 x 20 goes to
// vertical.
TEST(LineDrawingTest, LinesThatAreNotDiagonalAreMadeStraight) {
    const struct {
        double width, height;
        double newWidth, newHeight;
        TrpFrameType side;
    } cases[] = {
        {100, 20, 100, 0, TrpFrameType::ftTop},
        {10, 30, 0, 30, TrpFrameType::ftLeft},
        {20, 20, 0, 20, TrpFrameType::ftLeft},
    };
    for (const auto& c : cases) {
        ShapeLineDrawingSheet s;
        TrpLineView line(nullptr);
        line.SetBounds(10, 10, c.width, c.height);
        line.Draw(s.Canvas(), 1, 1, 0, 0);
        EXPECT_DOUBLE_EQ(line.Width(), c.newWidth);
        EXPECT_DOUBLE_EQ(line.Height(), c.newHeight);
        EXPECT_EQ(line.Frame()->Typ(), TrpFrameTypes{c.side});
    }
}

TEST(LineDrawingTest, ArrowHeadsSitAtTheirEnds) {
    // A horizontal line from (10, 30) to (110, 30) and a vertical one from (60, 5) to (60, 75).
    const struct {
        bool vertical, atEnd;
        TPoint inside, outside;
    } cases[] = {
        {false, true, {97, 31}, {97, 37}},   // base at x 90, wings 5 up and down
        {false, false, {23, 29}, {23, 23}},
        {true, true, {59, 60}, {53, 60}},    // base at y 55, wings 5 left and right
        {true, false, {61, 20}, {67, 20}},
    };
    for (const auto& c : cases) {
        ShapeLineDrawingSheet s;
        TrpLineView line(nullptr);
        if (c.vertical) line.SetBounds(60, 5, 0, 70);
        else line.SetBounds(10, 30, 100, 0);
        line.SetArrowSolid(true);
        line.SetArrowEnd(c.atEnd);
        // Exactly one head is on in each case, so a head drawn at the wrong end leaves the inside
        // point blank.
        line.SetArrowStart(!c.atEnd);
        line.Draw(s.Canvas(), 1, 1, 0, 0);
        SCOPED_TRACE(::testing::Message() << c.vertical << c.atEnd);
        EXPECT_EQ(s.At(c.inside.X, c.inside.Y), clBlack);
        EXPECT_EQ(s.At(c.outside.X, c.outside.Y), clWhite);
    }
}

TEST(LineDrawingTest, DiagonalLinesRunCornerToCornerUnlessInvisible) {
    for (bool visible : {true, false}) {
        ShapeLineDrawingSheet s;
        TrpLineView line(nullptr);
        // Equal sides would otherwise be straightened to a vertical line at x 10, and the midpoint
        // (30, 30) would stay blank.
        line.SetDiagonal(true);
        line.SetBounds(10, 10, 40, 40);
        if (!visible) line.Frame()->SetColor(clNone);
        line.Draw(s.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(s.At(30, 30) == clBlack, visible);
        EXPECT_EQ(s.At(30, 12), clWhite);
        EXPECT_DOUBLE_EQ(line.Height(), 40);
    }
}

// Every kind side by side at 200 %, for a person to look at (VELZAR_DUMP_DIR=/some/folder).
TEST(ShapeDrawingTest, GalleryAtTwiceTheSize) {
    ShapeLineDrawingSheet s(760, 200);
    for (int kind = 0; kind < 7; ++kind) {
        TrpShapeView shape(nullptr);
        shape.SetShape(static_cast<TrpShapeKind>(kind));
        // Shapes are 44 wide in steps of 52, which leaves gaps of 8. The last one ends at 5 + 6 x
        // 52 + 44 = 361, or 722 when doubled, within the 760 of the sheet.
        shape.SetBounds(5 + kind * 52, 5, 44, 30);
        shape.SetColor(kind % 2 ? clSkyBlue : clNone);
        shape.Frame()->SetWidth(kind < 3 ? 1 : 2);
        if (kind == 2) shape.Frame()->SetStyle(TrpFrameStyle::fsDouble);
        if (kind == 4) shape.SetBrushStyle(TBrushStyle::bsFDiagonal);
        shape.Draw(s.Canvas(), 2, 2, 0, 0);
        // The same bounds doubled: x 5 becomes 10, the step 52 becomes 104, the width 44 becomes
        // 88, and y 5 to 35 becomes 10 to 70. Change them together.
        TRect cell(10 + kind * 104, 10, 10 + kind * 104 + 88, 70);
        EXPECT_GT(s.ColoursIn(cell).size(), 1u) << kind;
    }
    TrpLineView arrow(nullptr);
    arrow.SetDiagonal(true);
    arrow.SetBounds(10, 45, 150, 40);
    arrow.SetArrowEnd(true);
    arrow.SetArrowStart(true);
    arrow.Frame()->SetColor(clNavy);
    arrow.Draw(s.Canvas(), 2, 2, 0, 0);
    // The start (10, 45) doubled, where the tip of the first arrow head lies, below the row of
    // shapes.
    EXPECT_EQ(s.At(20, 90), clNavy);
    if (const char* dir = std::getenv("VELZAR_DUMP_DIR")) {
        // The area and the sizes passed on must match the 760 x 200 sheet made at the top of the
        // test.
        TPixels pixels = ReadPixels(s.bitmap, TRect(0, 0, 760, 200));
        png_dump::WritePng(std::string(dir) + "/report-shapes.png", pixels.data(), 760, 200, 760);
    }
}

}  // namespace
