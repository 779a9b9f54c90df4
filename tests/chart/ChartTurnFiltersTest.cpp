// Turning and mirroring pictures: the filters the turned gradient uses.

#include "chart/effects/FilterItems.h"
#include "chart/effects/FlipFilter.h"
#include "chart/effects/RotateFilter.h"

#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// Every pixel's blue byte numbers it: 10 * row + column.
std::unique_ptr<TBitmap> Numbered(int width, int height) {
    // Twenty-four-bit rows are arrays of blue, green and red bytes, so the number goes first. It
    // stays unique while the width is at most 10, and the largest picture here, 10 by 10, ends at
    // 99, well within a byte.
    auto bitmap = std::make_unique<TBitmap>(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<TRGBTriple*>(bitmap->ScanLine(y))[x] = {static_cast<std::uint8_t>(10 * y + x), 0, 0};
    return bitmap;
}

int ChartTurnFiltersAt(TBitmap& bitmap, int x, int y) { return static_cast<TRGBTriple*>(bitmap.ScanLine(y))[x].Blue; }

}  // namespace

TEST(RotateFilter, QuarterAndHalfTurns) {
    auto bitmap = Numbered(4, 2);
    TRotateFilter turn;
    // A full turn is taken off: 450 - 360 leaves 90, which is what Angle reads back. The quarter
    // turn then swaps the sides, 4 by 2 becoming 2 by 4.
    turn.SetAngle(450);
    turn.ApplyToBitmap(*bitmap);
    EXPECT_EQ(turn.Angle(), 90);
    ASSERT_EQ(bitmap->Width(), 2);
    ASSERT_EQ(bitmap->Height(), 4);
    EXPECT_EQ(ChartTurnFiltersAt(*bitmap, 1, 0), 0);   // the source's top-left at the top right
    EXPECT_EQ(ChartTurnFiltersAt(*bitmap, 0, 0), 10);  // its bottom-left beside it
    EXPECT_EQ(ChartTurnFiltersAt(*bitmap, 0, 3), 13);

    auto other = Numbered(4, 2);
    // The opposite quarter turn: source pixel (x, y) lands at (y, 3 - x), so 13 from (3, 1) comes
    // to (1, 0).
    turn.SetAngle(270);
    turn.ApplyToBitmap(*other);
    ASSERT_EQ(other->Width(), 2);
    EXPECT_EQ(ChartTurnFiltersAt(*other, 0, 3), 0);  // the top-left goes to the bottom-left
    EXPECT_EQ(ChartTurnFiltersAt(*other, 1, 0), 13);

    auto half = Numbered(3, 3);
    turn.SetAngle(180);
    turn.ApplyToBitmap(*half);
    // A half turn sends (x, y) to (2 - x, 2 - y) and keeps the size. Position (2, 1) therefore
    // shows source (0, 1), which is 10.
    EXPECT_EQ(ChartTurnFiltersAt(*half, 0, 0), 22);
    EXPECT_EQ(ChartTurnFiltersAt(*half, 2, 2), 0);
    EXPECT_EQ(ChartTurnFiltersAt(*half, 2, 1), 10);
}

TEST(RotateFilter, AnyAngleSizesAndBackground) {
    struct Case {
        double angle;
        bool autoSize;
        int width, height;
    };
    // The grown side is 10 * (cos + sin), rounded: 14.14 gives 14 at 45 degrees and 13.66 gives 14
    // at 30. Without auto size the picture keeps its 10 by 10.
    const Case cases[] = {{45, true, 14, 14}, {45, false, 10, 10}, {30, true, 14, 14}, {0, true, 10, 10}};
    for (const Case& c : cases) {
        auto bitmap = Numbered(10, 10);
        TRotateFilter turn;
        turn.SetAngle(c.angle);
        turn.SetAutoSize(c.autoSize);
        turn.SetBackColor(clRed);
        turn.ApplyToBitmap(*bitmap);
        EXPECT_EQ(bitmap->Width(), c.width) << c.angle;
        EXPECT_EQ(bitmap->Height(), c.height) << c.angle;
    }
    // the corners a slanted picture leaves uncovered take the back colour
    auto bitmap = Numbered(10, 10);
    TRotateFilter turn;
    turn.SetAngle(45);
    turn.SetBackColor(clRed);
    turn.ApplyToBitmap(*bitmap);
    const TRGBTriple corner = static_cast<TRGBTriple*>(bitmap->ScanLine(0))[0];
    EXPECT_EQ(corner.Red, 255);
    EXPECT_EQ(corner.Blue, 0);
    // the centre stays where it was
    EXPECT_EQ(ChartTurnFiltersAt(*bitmap, 7, 7), 55);

    // The filter still stands at 45 degrees, yet a picture one pixel wide must keep its width and
    // its last pixel.
    auto thin = Numbered(1, 5);
    turn.ApplyToBitmap(*thin);
    EXPECT_EQ(thin->Width(), 1);
    EXPECT_EQ(ChartTurnFiltersAt(*thin, 0, 4), 40);
}

TEST(FlipFilter, RowsAndColumnsWithinTheRegion) {
    auto even = Numbered(2, 4);
    TFlipFilter flip;
    flip.ApplyToBitmap(*even);
    // With no region set the whole picture is flipped, so row 0 reads 31 and row 3 reads 1.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(ChartTurnFiltersAt(*even, 1, y), 10 * (3 - y) + 1);

    auto tall = std::make_unique<TBitmap>(1, 20, TPixelFormat::pf24bit);
    for (int y = 0; y < 20; ++y) static_cast<TRGBTriple*>(tall->ScanLine(y))[0] = {static_cast<std::uint8_t>(y), 0, 0};
    TFlipFilter part;
    // The region's last row is Top + Height, so six rows change places in pairs, 10 with 15 and 12
    // with 13, while rows 9 and 16 stay.
    part.Region().Top = 10;
    part.Region().Height = 5;  // rows 10..15
    part.ApplyToBitmap(*tall);
    const int expected[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 14, 13, 12, 11, 10, 16, 17, 18, 19};
    for (int y = 0; y < 20; ++y) EXPECT_EQ(ChartTurnFiltersAt(*tall, 0, y), expected[y]) << y;

    auto wide = Numbered(5, 2);
    TReverseFilter reverse;
    reverse.ApplyToBitmap(*wide);
    // Columns mirror within each row: row 1 becomes 14, 13, 12, 11, 10, and the middle column
    // keeps its value.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(ChartTurnFiltersAt(*wide, x, 1), 10 + 4 - x);
}

TEST(FilterItems, TurnAndMirrorListsReadBack) {
    TFilterItems items;
    static_cast<TRotateFilter*>(items.Add(TRotateFilter::StaticClass()))->SetAngle(33.5);
    items.Add(TReverseFilter::StaticClass());
    TFilterItems copy;
    copy.Assign(&items);
    ASSERT_EQ(copy.Count(), 2);
    // The copy must rebuild each item in its own class, with its settings, and in the same order;
    // the casts fail if a plain filter stands in.
    auto* turn = dynamic_cast<TRotateFilter*>(copy.Items(0));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->Angle(), 33.5);
    EXPECT_NE(dynamic_cast<TReverseFilter*>(copy.Items(1)), nullptr);
    EXPECT_EQ(copy.Items(1)->DisplayName(), "Reverse");
}
