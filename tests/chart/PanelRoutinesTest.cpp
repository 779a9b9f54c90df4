/*
 * Tests free helper routines of the chart: the default colour palette, hit tests on segments and
 * polygons, a sort working through callbacks, and character replacement. The palette is shared
 * global state, so each test that loads another one ends by restoring the default with
 * LoadColorPalette(nullptr, 0). Palette, polygon and sort calls take the highest index, not a
 * count, so two colours are passed as 1 and an empty range ends at -1.
 */
#include "chart/core/ColorPalette.h"
#include "chart/geometry/PointHitTests.h"
#include "chart/series/SortRange.h"
#include "chart/text/TextRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

TEST(ColorPalette, WrapsAfterTwentyColoursAndLoadsAnother) {
    EXPECT_EQ(DefaultColorAt(0), 0x0000FF);
    EXPECT_EQ(DefaultColorAt(3), 0xFF0000);
    EXPECT_EQ(DefaultColorAt(19), 0xA4A0A0);
    EXPECT_EQ(DefaultColorAt(20), 0x0000FF);
    const TColor two[] = {0x111111, 0x222222};
    LoadColorPalette(two, 1);
    EXPECT_EQ(DefaultColorPalette.size(), 2u);
    // The index wraps by the size of the loaded palette: 3 modulo 2 is 1, the second colour.
    EXPECT_EQ(DefaultColorAt(3), 0x222222);
    LoadColorPalette(nullptr, 0);
    EXPECT_EQ(DefaultColorPalette.size(), 20u);
    EXPECT_EQ(DefaultColorAt(1), 0x008000);
}

TEST(ColorPalette, AHighBelowZeroLoadsNoColours) {
    const TColor two[] = {0x111111, 0x222222};
    // A high of -1 already means zero colours. With an empty palette there is no size to wrap by,
    // so every lookup must give clDefault.
    for (const int high : {-1, -2, INT_MIN}) {
        SCOPED_TRACE(high);
        LoadColorPalette(two, high);
        EXPECT_TRUE(DefaultColorPalette.empty());
        EXPECT_EQ(DefaultColorAt(4), clDefault);
    }
    LoadColorPalette(nullptr, 0);
    EXPECT_EQ(DefaultColorAt(0), 0x0000FF);
}

TEST(PointHitTests, DistanceToASegment) {
    EXPECT_DOUBLE_EQ(PointToSegmentDistance({5, 3}, 0, 0, 10, 0), 3);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance({-3, 4}, 0, 0, 10, 0), 5);  // before the start
    EXPECT_DOUBLE_EQ(PointToSegmentDistance({13, 4}, 0, 0, 10, 0), 5);  // past the end
    // Both ends coincide, so the length is zero and the distance is that to the single point, 5
    // from (3, 4).
    EXPECT_DOUBLE_EQ(PointToSegmentDistance({3, 4}, 0, 0, 0, 0), 5);    // a point segment
}

TEST(PointHitTests, PointOnLineWithinOnePixel) {
    // the segment (0, 0)-(10, 0)
    const struct {
        TPoint p;
        // The reach is one pixel more than the tolerance: 0 accepts a distance of 1 but not 2, and
        // 2 accepts 3 but not 4. With INT_MAX that extra pixel must not overflow.
        int tolerance;
        bool on;
    } cases[] = {{{5, 1}, 0, true},  {{5, 2}, 0, false}, {{5, 3}, 2, true},
                 {{5, 4}, 2, false}, {{0, 0}, 0, true},  {{12, 0}, 0, false},
                 {{5, 2000000000}, INT_MAX, true}, {{5, -2000000000}, INT_MAX - 1, true}};
    for (const auto& c : cases) EXPECT_EQ(PointOnLine(c.p, 0, 0, 10, 0, c.tolerance), c.on) << c.p.X << "," << c.p.Y;
    EXPECT_TRUE(PointOnLine({10, 10}, 0, 0, 10, 10));
}

TEST(PointHitTests, PointInPolygonCountsTheLeftEdgeOnly) {
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInPolygon({5, 5}, square, 3));
    EXPECT_TRUE(PointInPolygon({0, 5}, square, 3));
    EXPECT_FALSE(PointInPolygon({10, 5}, square, 3));
    EXPECT_FALSE(PointInPolygon({15, 5}, square, 3));
    // A highest index of -1 means no corners, so nothing is inside.
    EXPECT_FALSE(PointInPolygon({5, 5}, square, -1));
    const TPoint triangle[] = {{0, 0}, {20, 0}, {10, 20}};
    EXPECT_TRUE(PointInPolygon({10, 10}, triangle, 2));
    EXPECT_FALSE(PointInPolygon({2, 15}, triangle, 2));
}

TEST(PointHitTests, PointInPolygonOfFarCorners) {
    // Corners far off the canvas must not wrap the edge arithmetic.
    const TPoint square[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                             {-2000000000, 2000000000}};
    // Corner differences reach 4000000000, beyond a 32-bit int. The sloping edges make the
    // crossing depend on both coordinates.
    const TPoint slanted[] = {{-2000000000, 0}, {2000000000, -2000000000}, {2000000000, 2000000000}};
    const struct {
        const TPoint* points;
        TPoint p;
        bool inside;
    } cases[] = {
        {square, {0, 0}, true},
        {square, {1999999999, 5}, true},
        {slanted, {0, 0}, true},
        {slanted, {-1999999999, 1999999999}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInPolygon(c.p, c.points, c.points == square ? 3 : 2), c.inside) << c.p.X << "," << c.p.Y;
}

TEST(SortRange, SortsThroughCallbacksWithDuplicates) {
    std::mt19937 random(7);
    // For 0 items the range is 0 to -1 and nothing may be touched; 257 items drawn from 20 values
    // must contain duplicates.
    for (int n : {0, 1, 2, 3, 10, 257}) {
        std::vector<int> items(n);
        for (int& v : items) v = static_cast<int>(random() % 20);
        std::vector<int> expected = items;
        std::sort(expected.begin(), expected.end());
        SortRange(
            0, n - 1, [&](int a, int b) { return items[a] < items[b] ? -1 : (items[a] > items[b] ? 1 : 0); },
            [&](int a, int b) { std::swap(items[a], items[b]); });
        EXPECT_EQ(items, expected) << n;
    }
}

TEST(TextRoutines, ReplaceAndRemoveCharacters) {
    EXPECT_EQ(ReplaceChar("a b c", ' ', '\r'), "a\rb\rc");
    // A replacement of '\0' removes the character instead of storing a zero byte.
    EXPECT_EQ(ReplaceChar("a,b,,c", ',', '\0'), "abc");
    EXPECT_EQ(ReplaceChar("", ',', '.'), "");
    EXPECT_EQ(IntToText(-42), "-42");
}
