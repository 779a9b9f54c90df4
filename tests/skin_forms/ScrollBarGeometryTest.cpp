/*
 * Checks the arithmetic of skinned scroll bars on plain TxScrollBar values, without showing a
 * window. Bar fills in range, page, position and arrow size, and the tests pass the result with a
 * rectangle to CalcSlider or HitTestBar. Both have to agree on the same layout of arrow, track,
 * slider, track and arrow along the bar. The last test covers how bar and arrow thickness are
 * chosen.
 */
#include "skin/forms/scrollbars/ScrollBar.h"

#include "platform/window/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

// The arrow size is fixed at 17 by default, so the expected numbers do not depend on the system's
// metrics.
TxScrollBar Bar(int kind, int min, int max, unsigned page, int pos, int arrow = 17) {
    TxScrollBar bar(nullptr, kind);
    bar.ArrowSize = arrow;
    bar.Info.nMin = min;
    bar.Info.nMax = max;
    bar.Info.nPage = page;
    bar.Info.nPos = pos;
    return bar;
}

// For 200 pixels the track is 200 - 2 * 17 = 166, and a slider of 17 leaves 149 to move in.
// Position 30 of the 90 reachable ones gives 149 * 30 / 90 = 49.7, so 50. In the last row the
// track is 66, the slider 33, and position 30 is 20 of 50 steps from nMin, so 13.
TEST(ScrollBarGeometry, SliderSizeAndPlace) {
    struct Case {
        int kind, min, max;
        unsigned page;
        int pos, length;
        int wantSize, wantPos;
    } cases[] = {
        {kHorzBar, 0, 99, 10, 0, 200, 17, 17},         // 166 of track: 10 % of it
        {kHorzBar, 0, 99, 10, 90, 200, 17, 17 + 149},  // the last page: the slider at the track's end
        {kVertBar, 0, 99, 10, 30, 200, 17, 17 + 50},
        {kHorzBar, 0, 99, 0, 50, 200, 17, 17 + 75},    // no page: as long as an arrow
        {kHorzBar, 0, 999, 1, 0, 200, 10, 17},         // raised to the smallest slider
        {kHorzBar, 0, 99, 10, 500, 200, 17, 17 + 149}, // a position past the range stays at the end
        {kHorzBar, 5, 4, 10, 0, 200, 0, 17},           // an empty range: no slider
        {kVertBar, 10, 109, 50, 30, 100, 33, 17 + 13}, // positions count from nMin
    };
    for (const Case& c : cases) {
        const TxScrollBar bar = Bar(c.kind, c.min, c.max, c.page, c.pos);
        const TRect rect = c.kind == kHorzBar ? TRect(0, 0, c.length, 17) : TRect(0, 0, 17, c.length);
        // Starting at -1 shows that both results are written even for an empty range, where a size
        // of 0 is expected.
        int size = -1, pos = -1;
        CalcSlider(bar, rect, size, pos);
        EXPECT_EQ(size, c.wantSize) << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
        EXPECT_EQ(pos, c.wantPos) << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
    }
}

TEST(ScrollBarGeometry, SliderPlaceFollowsTheBarsOrigin) {
    const TxScrollBar bar = Bar(kVertBar, 0, 99, 10, 90);
    int size = 0, pos = 0;
    // The result is a coordinate, not an offset: the rectangle's top, 40, is added to the arrow
    // and the 149 pixels of free track.
    CalcSlider(bar, TRect(300, 40, 317, 240), size, pos);
    EXPECT_EQ(pos, 40 + 17 + 149);
}

TEST(ScrollBarGeometry, HitTestGivesThePartUnderAPoint) {
    // A horizontal bar 200 x 17 at (10, 20) with its slider at 17 + 50 (pos 30).
    const TxScrollBar horz = Bar(kHorzBar, 0, 99, 10, 30);
    const TRect h(10, 20, 210, 37);
    // The same bar standing upright.
    const TxScrollBar vert = Bar(kVertBar, 0, 99, 10, 30);
    const TRect v(20, 10, 37, 210);
    // The points sit on both sides of each border. Starting at 10, the parts begin at 27, 77, 94
    // and 193, and the bar ends at 210; each part owns its first pixel but not its end.
    struct Case {
        int along, across, want;
    } cases[] = {
        {10, 25, kPartStartArrow},  {26, 25, kPartStartArrow}, {27, 25, kPartStartTrack},
        {76, 25, kPartStartTrack},  {77, 25, kPartSlider},     {93, 25, kPartSlider},
        {94, 25, kPartEndTrack},   {192, 25, kPartEndTrack},  {193, 25, kPartEndArrow},
        {209, 25, kPartEndArrow},   {210, 25, kPartNone},      {100, 19, kPartNone},
        {100, 37, kPartNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestBar(horz, h, c.along, c.across), c.want) << "x " << c.along << " y " << c.across;
        // The upright bar is the same one with x and y exchanged, so swapping the arguments must
        // give the same part.
        EXPECT_EQ(HitTestBar(vert, v, c.across, c.along), c.want) << "x " << c.across << " y " << c.along;
    }
}

TEST(ScrollBarGeometry, AShortBarHasOnlyItsTwoHalfButtons) {
    const TxScrollBar bar = Bar(kHorzBar, 0, 99, 10, 0);
    const TRect rect(0, 0, 30, 17);  // shorter than two 17-pixel arrows
    // The 30 pixels are halved, so the first button covers 0 to 14 and the second 15 to 29.
    EXPECT_EQ(HitTestBar(bar, rect, 0, 5), kPartStartArrow);
    EXPECT_EQ(HitTestBar(bar, rect, 14, 5), kPartStartArrow);
    EXPECT_EQ(HitTestBar(bar, rect, 15, 5), kPartEndArrow);
    EXPECT_EQ(HitTestBar(bar, rect, 29, 5), kPartEndArrow);
}

TEST(ScrollBarGeometry, ASliderFillingTheTrackLeavesNoTrackToHit) {
    const TxScrollBar bar = Bar(kVertBar, 0, 9, 10, 0);
    const TRect rect(0, 0, 17, 100);
    // A page of 10 covers all of 0..9, which leaves nothing to scroll. The middle then reports no
    // part at all, not even the slider, while the arrows still answer.
    EXPECT_EQ(HitTestBar(bar, rect, 5, 50), kPartNone);
    EXPECT_EQ(HitTestBar(bar, rect, 5, 5), kPartStartArrow);
}

TEST(ScrollBarGeometry, MetricsOfSetAndDefaultSizes) {
    TxScrollBar bar(nullptr, kVertBar);
    bar.BarSize = 12;
    bar.ArrowSize = 9;
    EXPECT_EQ(GetScrollMetric(bar, true, false), 12);
    EXPECT_EQ(GetScrollMetric(bar, false, false), 9);
    // A positive size is taken as it is, while a negative one is a multiple of the system's: -2
    // gives twice the system width.
    bar.BarSize = -2;
    EXPECT_EQ(GetScrollMetric(bar, true, false), 2 * platform::GetSystemMetrics(platform::SM_CXVSCROLL));
    // A kind that is neither horizontal nor vertical yields 0 for both measures, even though
    // ArrowSize is still 9.
    bar.Kind = 7;
    EXPECT_EQ(GetScrollMetric(bar, true, false), 0);
    EXPECT_EQ(GetScrollMetric(bar, false, false), 0);
}

}  // namespace
