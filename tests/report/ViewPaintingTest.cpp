/*
 * Draws a view onto a small white bitmap and reads single pixels back to check fill, frame, shadow
 * and hatch. PrepareDrawing turns the view's bounds into whole device pixels; the painting that
 * follows works from that rectangle, and tests that call DrawWideLine directly must prepare first.
 * With the default sheet at scale 1 the rectangle runs from (10, 5) to (30, 25), and the expected
 * coordinates are derived from it. Extreme widths check that the cost and the numbers stay
 * bounded.
 */
#include "report/objects/View.h"
#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A white sheet and one view 20 x 20 at (10, 5) on it.
struct ViewPaintingSheet {
    TBitmap bitmap;
    TrpView view{nullptr};

    // The frame gets a colour but no sides, so a view drawn without further settings leaves the
    // sheet white.
    explicit ViewPaintingSheet(int width = 60, int height = 50) {
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(width, height);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect(0, 0, width, height));
        view.SetBounds(10, 5, 20, 20);
        view.Frame()->SetColor(clBlack);
    }
    void Draw(double scale = 1) { view.Draw(*bitmap.Canvas(), scale, scale, 0, 0); }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
    // Right and bottom are excluded. A result of a single colour proves that the whole area is
    // uniform.
    std::set<TColor> ColoursIn(const TRect& r) {
        std::set<TColor> colours;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) colours.insert(At(x, y));
        return colours;
    }
};

// Left times scale plus offset is rounded: 10 * 2 + 3 = 23, and the right edge is (10 + 20) * 2 +
// 3 = 63. The shadow's width scales too, so at scale 2 it takes 8 pixels and 60 becomes 52.
TEST(ViewPaintingTest, TheDeviceRectangleFollowsScaleOffsetAndShadow) {
    const struct {
        double left, scale, offset;
        bool shadow;
        int x, x1;
    } cases[] = {
        {10, 1, 0, false, 10, 30},
        {10, 2, 3, false, 23, 63},
        {0.5, 1, 0, false, 0, 20},   // halves go to the even neighbour
        {1.5, 1, 0, false, 2, 22},
        {10, 1, 0, true, 10, 26},    // the shadow of width 4 is taken off
        {10, 2, 0, true, 20, 52},
    };
    for (const auto& c : cases) {
        ViewPaintingSheet s;
        s.view.SetLeft(c.left);
        s.view.Frame()->SetDropShadow(c.shadow);
        s.view.PrepareDrawing(*s.bitmap.Canvas(), c.scale, c.scale, c.offset, 0);
        EXPECT_EQ(s.view.Device().X, c.x) << c.left << " " << c.scale;
        EXPECT_EQ(s.view.Device().X1, c.x1) << c.left << " " << c.scale;
        EXPECT_EQ(s.view.Device().DX, c.x1 - c.x);
        // The default frame width is 1, so its width in pixels equals the scale.
        EXPECT_EQ(s.view.FrameWidthPixels(), static_cast<int>(c.scale));
    }
}

TEST(ViewPaintingTest, TheFillCoversTheDeviceRectangleOnly) {
    ViewPaintingSheet s;
    s.view.SetColor(clYellow);
    s.Draw();
    EXPECT_EQ(s.ColoursIn(TRect(10, 5, 30, 25)), std::set<TColor>{clYellow});
    // Pixel 30 is the first one beyond the fill, as the right and bottom edges do not belong to
    // it.
    EXPECT_EQ(s.At(30, 15), clWhite);
    EXPECT_EQ(s.At(9, 15), clWhite);
    EXPECT_EQ(s.At(20, 25), clWhite);
}

TEST(ViewPaintingTest, FrameSidesAreDrawnOnlyWhereAsked) {
    const struct {
        TrpFrameTypes typ;
        bool left, right, top, bottom;
    } cases[] = {
        {{TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop, TrpFrameType::ftBottom}, true, true, true, true},
        {{TrpFrameType::ftLeft}, true, false, false, false},
        {{TrpFrameType::ftTop, TrpFrameType::ftBottom}, false, false, true, true},
        {{}, false, false, false, false},
    };
    for (const auto& c : cases) {
        ViewPaintingSheet s;
        s.view.Frame()->SetTyp(c.typ);
        s.Draw();
        SCOPED_TRACE(c.typ.Mask());
        EXPECT_EQ(s.At(10, 15) == clBlack, c.left);
        // The right side is drawn on x = 30 itself, one pixel past the last filled column; the
        // bottom side lies on y = 25 in the same way.
        EXPECT_EQ(s.At(30, 15) == clBlack, c.right);
        EXPECT_EQ(s.At(20, 5) == clBlack, c.top);
        EXPECT_EQ(s.At(20, 25) == clBlack, c.bottom);
        EXPECT_EQ(s.At(20, 15), clWhite);
    }
}

TEST(ViewPaintingTest, NoColourOrNoWidthDrawsNoSides) {
    for (int variant = 0; variant < 2; ++variant) {
        ViewPaintingSheet s;
        s.view.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftTop});
        // Either setting alone must suppress the sides, though both are asked for in Typ.
        if (variant == 0) s.view.Frame()->SetColor(clNone);
        else s.view.Frame()->SetWidth(0);
        s.Draw();
        EXPECT_EQ(s.ColoursIn(TRect(0, 0, 60, 50)), std::set<TColor>{clWhite}) << variant;
    }
}

TEST(ViewPaintingTest, TheDropShadowFillsTheStripsTakenOff) {
    ViewPaintingSheet s;
    s.view.Frame()->SetDropShadow(true);
    s.view.Frame()->SetShadowColor(clGray);
    s.Draw();
    // The view keeps (10, 5)-(26, 21); the shadow lies 4 pixels right and below, offset by 4.
    EXPECT_EQ(s.ColoursIn(TRect(26, 9, 30, 21)), std::set<TColor>{clGray});
    EXPECT_EQ(s.ColoursIn(TRect(14, 21, 30, 25)), std::set<TColor>{clGray});
    // These two points lie in the strips taken off but before the shadow's offset of 4, so they
    // stay white.
    EXPECT_EQ(s.At(27, 6), clWhite);
    EXPECT_EQ(s.At(11, 23), clWhite);
    // The view has no fill, so a shadow painted as one full rectangle would show through here.
    EXPECT_EQ(s.At(20, 15), clWhite);
}

TEST(ViewPaintingTest, ADoubleFrameShowsTheFillBetweenItsTwoLines) {
    ViewPaintingSheet s;
    s.view.SetColor(clYellow);
    s.view.Frame()->SetStyle(TrpFrameStyle::fsDouble);
    s.view.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop, TrpFrameType::ftBottom});
    s.Draw();
    // The two lines lie one pixel to either side of the edge, x = 9 and 11 around 10, so the outer
    // one is outside the filled rectangle.
    EXPECT_EQ(s.At(9, 15), clBlack);
    EXPECT_EQ(s.At(10, 15), clYellow);
    EXPECT_EQ(s.At(11, 15), clBlack);
    EXPECT_EQ(s.At(20, 4), clBlack);
    EXPECT_EQ(s.At(20, 5), clYellow);
    EXPECT_EQ(s.At(20, 6), clBlack);
}

TEST(ViewPaintingTest, WideAndDashedSidesAtScale) {
    ViewPaintingSheet s;
    s.view.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftTop});
    // Only the top line gets the dash; the left side keeps its solid style and can be measured
    // across.
    s.view.Frame()->TopLine()->SetStyle(TrpFrameStyle::fsDash);
    s.Draw(2);  // the left side 2 pixels wide at x = 20; the top dashed at y = 10
    int wide = 0;
    for (int x = 15; x < 26; ++x) wide += s.At(x, 30) == clBlack;
    EXPECT_EQ(wide, 2);
    std::set<TColor> top;
    // The range starts beyond the left side and stops short of the view's right edge at 60, so the
    // white found can only come from gaps in the dashes.
    for (int x = 24; x < 58; ++x) top.insert(s.At(x, 10));
    EXPECT_EQ(top, (std::set<TColor>{clBlack, clWhite}));
}

// No side is switched on, so any red inside must come from the hatch. White must remain between
// its lines, because no fill colour was set.
TEST(ViewPaintingTest, AHatchOnNoFillShowsOnlyTheHatchInTheFrameColour) {
    ViewPaintingSheet s;
    s.view.SetBrushStyle(TBrushStyle::bsCross);
    s.view.Frame()->SetColor(clRed);
    s.Draw();
    EXPECT_EQ(s.ColoursIn(TRect(12, 7, 29, 24)), (std::set<TColor>{clRed, clWhite}));
}

// The first row is 10 minus half the width, rounded down: width 3 covers 9 to 11, and width 4
// covers 8 to 11 with the extra row above the centre. Width 0 still draws one row.
TEST(ViewPaintingTest, WideLinesLieAroundTheirCentre) {
    const struct {
        int width, first, last;
    } cases[] = {{0, 10, 10}, {1, 10, 10}, {3, 9, 11}, {4, 8, 11}};
    for (const auto& c : cases) {
        ViewPaintingSheet s;
        // DrawWideLine takes no canvas, so the view has to be given one here beforehand.
        s.view.PrepareDrawing(*s.bitmap.Canvas(), 1, 1, 0, 0);
        s.bitmap.Canvas()->Pen()->SetColor(clBlack);
        s.view.DrawWideLine(2, 10, 40, 10, c.width);
        for (int y = 5; y < 16; ++y)
            EXPECT_EQ(s.At(20, y) == clBlack, y >= c.first && y <= c.last) << c.width << " at " << y;
    }
}

// However wide, a line costs what the sheet can show of it: lines that miss
// the sheet are not drawn at all.
TEST(ViewPaintingTest, AWideLineDrawsOnlyWhatTheSheetCanShow) {
    const struct {
        int x, y, x1, y1, width;
        TRect covered;
        TColor colour;
    } cases[] = {
        {2, 10, 40, 10, 100000, TRect(2, 0, 40, 50), clBlack},          // flat, around y = 10
        {20, 2, 20, 40, 100000, TRect(0, 2, 60, 40), clBlack},          // steep, around x = 20
        {-5000, 25, 5000, 25, 1999999, TRect(0, 0, 60, 50), clBlack},   // far ends
        {2, 1000000, 40, 1000000, 2000, TRect(0, 0, 60, 50), clWhite},  // misses the sheet
    };
    for (const auto& c : cases) {
        ViewPaintingSheet s;
        s.view.PrepareDrawing(*s.bitmap.Canvas(), 1, 1, 0, 0);
        s.bitmap.Canvas()->Pen()->SetColor(clBlack);
        int lines = 0;
        // Attached after the pen is set, so only changes made by DrawWideLine are counted. The
        // limit of 120 is twice the sheet's longer side, far below the 100000 rows the widest
        // lines would otherwise cost.
        s.bitmap.Canvas()->OnChange = [&lines](TObject*) { ++lines; };
        s.view.DrawWideLine(c.x, c.y, c.x1, c.y1, c.width);
        EXPECT_LT(lines, 2 * 60) << c.width;
        // In the last case the line reaches up only to about 1000000 - 1000 = 999000, still far
        // below the sheet, so everything stays white.
        EXPECT_EQ(s.ColoursIn(c.covered), std::set<TColor>{c.colour}) << c.width;
    }
}

TEST(ViewPaintingTest, AShadowOrASideWiderThanAnySheetCoversWhatItReaches) {
    // 2E9 still fits a 32-bit integer but leaves little room for adding to it; 1E10 does not fit,
    // and 1E300 exceeds 64 bits as well. Widths must be limited before they become pixels.
    const double widths[] = {2E9, 1E10, 1E300};
    for (double width : widths) {
        ViewPaintingSheet shadowed;
        shadowed.view.Frame()->SetDropShadow(true);
        shadowed.view.Frame()->SetShadowColor(clGray);
        shadowed.view.Frame()->SetShadowWidth(width);
        shadowed.Draw();
        // The view shrinks to nothing; its shadow's strips reach from far off up to x 29 and y 24.
        EXPECT_EQ(shadowed.ColoursIn(TRect(0, 0, 30, 50)), std::set<TColor>{clGray}) << width;
        EXPECT_EQ(shadowed.ColoursIn(TRect(31, 0, 60, 25)), std::set<TColor>{clGray}) << width;
        EXPECT_EQ(shadowed.ColoursIn(TRect(31, 25, 60, 50)), std::set<TColor>{clWhite}) << width;

        for (TrpFrameStyle style : {TrpFrameStyle::fsDash, TrpFrameStyle::fsSolid,
                                    TrpFrameStyle::fsAltDot, TrpFrameStyle::fsSquare}) {
            ViewPaintingSheet side;
            side.view.SetColor(clYellow);
            side.view.Frame()->SetTyp({TrpFrameType::ftLeft});
            side.view.Frame()->SetStyle(style);
            side.view.Frame()->SetWidth(width);
            side.Draw();
            // Styles differ in the gaps they leave, so the test asks only for some black within
            // the view's height.
            EXPECT_TRUE(side.ColoursIn(TRect(0, 5, 60, 25)).count(clBlack)) << width << " " << int(style);
        }
    }
}

// Only what differs from the default view is written, in alphabetical order with a space before
// each attribute. Enumerations and sets appear as numbers: ftTop alone is mask 4. Yellow is 65535
// because red sits in the lowest byte: 255 + 255 * 256.
TEST(ViewPaintingTest, ViewDifferenceTextAddsFillAndFrame) {
    TrpView reference(nullptr), copy(nullptr);
    copy.SetColor(clYellow);
    copy.SetBrushStyle(TBrushStyle::bsCross);
    copy.Frame()->SetTyp({TrpFrameType::ftTop});
    copy.SetPrintable(false);
    EXPECT_EQ(copy.DifferenceText(reference), " BrushStyle=\"6\" Color=\"65535\" Frame.Typ=\"4\" Printable=\"0\"");
}

}  // namespace
