/*
 * Checks the scroll bars of a window from two sides: the numbers a bar keeps, and the messages
 * that the mouse makes it send. Numbers go in through SetScrollInfo, which also decides whether
 * the bar shows, and come back through GetScrollInfo. For the mouse, a test lays out the bar from
 * its current numbers, aims at one of its parts, pumps the messages and then reads the log. The
 * parts are relative to the window, so its origin of (100, 100) is added to reach screen
 * coordinates.
 */
#include "platform/window/Input.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

class ScrollBars : public WindowTest {
protected:
    // Scroll messages a window got, as (code, position).
    std::vector<std::pair<WORD, int>> ScrollCodes(HWND window, UINT message) {
        // Keeps the order of the log, which the tests compare. The position is the high word of
        // wParam, read as signed so that a negative one would not turn into a large number.
        std::vector<std::pair<WORD, int>> codes;
        for (const Logged& e : Log())
            if (e.window == window && e.message == message)
                codes.emplace_back(LOWORD(e.wParam), static_cast<SHORT>(HIWORD(e.wParam)));
        return codes;
    }
    // A window at (100, 100) with a vertical bar over 1000 lines, 100 a page, at line 400.
    HWND MakeThousandLinesAtFourHundred() {
        HWND window = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 200);
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMax = 999;
        info.nPage = 100;
        info.nPos = 400;
        SetScrollInfo(window, SB_VERT, &info, TRUE);
        return window;
    }
    SCROLLINFO Info(HWND window, int bar) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(window, bar, &info);
        return info;
    }
};

TEST_F(ScrollBars, PageAndPositionStayInsideTheRange) {
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int wantMin, wantMax;
        UINT wantPage;
        // The page is cut to the number of positions in the range, then the position is held
        // between min and max - page + 1. For 0..99 with page 10 and position 95 that is 99 - 10 +
        // 1 = 90; for 0..9 a page of 50 becomes 10, which leaves only position 0.
        int wantPos;
    } cases[] = {
        {0, 99, 10, 50, 0, 99, 10, 50},
        {0, 99, 10, 95, 0, 99, 10, 90},   // the last page starts at 90
        {0, 99, 0, 120, 0, 99, 0, 99},    // no page: the end itself
        {0, 9, 50, 5, 0, 9, 10, 0},       // a page larger than the range
        {10, 20, 1, -5, 10, 20, 1, 10},
        {5, 2, 0, 3, 0, 0, 0, 0},         // a reversed range is no range
    };
    // One window serves all the cases, so each call must replace everything the case before it
    // left.
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    for (const Case& c : cases) {
        SCROLLINFO set;
        set.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        set.nMin = c.min;
        set.nMax = c.max;
        set.nPage = c.page;
        set.nPos = c.pos;
        int answered = SetScrollInfo(window, SB_VERT, &set, TRUE);
        SCROLLINFO got = Info(window, SB_VERT);
        // The answer is the position after it was held inside the range, not the one asked for.
        EXPECT_EQ(answered, c.wantPos);
        EXPECT_EQ(got.nMin, c.wantMin);
        EXPECT_EQ(got.nMax, c.wantMax);
        EXPECT_EQ(got.nPage, c.wantPage);
        EXPECT_EQ(got.nPos, c.wantPos) << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
    }
}

TEST_F(ScrollBars, ABarShowsWhenThereIsMoreThanAPageAndHidesOtherwise) {
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    RECT client;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 199;
    info.nPage = 100;
    // Range 0..199 is 200 positions against a page of 100, so the bar appears and takes its width
    // from the client area.
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    // Now the page covers all 200 positions: the bar goes and the client area is 200 wide again.
    info.nPage = 200;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    EXPECT_FALSE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200);
    // The same numbers as before, but with this flag the bar stays although there is nothing to
    // scroll.
    info.fMask |= SIF_DISABLENOSCROLL;
    ShowScrollBar(window, SB_VERT, TRUE);
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL) << "kept, disabled";
}

TEST_F(ScrollBars, ArrowsAndTrackSendStepsToTheWindow) {
    HWND window = MakeThousandLinesAtFourHundred();
    RECT bar = ScrollBarRect(window, SB_VERT);
    ScrollBarLayout layout = LayoutScrollBar(bar, true, Info(window, SB_VERT));
    ASSERT_TRUE(layout.hasThumb);
    // Clicks the middle of a part and pumps at once, so that each click is dealt with before the
    // next one is made.
    auto clickIn = [&](const RECT& r) {
        platform::testing::Click(100 + (r.left + r.right) / 2, 100 + (r.top + r.bottom) / 2);
        platform::testing::PumpMessages();
    };
    clickIn(layout.startArrow);
    clickIn(layout.endArrow);
    clickIn(layout.startTrack);
    clickIn(layout.endTrack);
    // Each click gives its step and then SB_ENDSCROLL. The position is 0 throughout, as only the
    // thumb codes carry one.
    std::vector<std::pair<WORD, int>> want = {{SB_LINEUP, 0},   {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0},
                                              {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0},   {SB_ENDSCROLL, 0},
                                              {SB_PAGEDOWN, 0},  {SB_ENDSCROLL, 0}};
    EXPECT_EQ(ScrollCodes(window, WM_VSCROLL), want);
}

// Two quick clicks on an arrow are two steps: the second press, paired by
// the desktop into a double click, is not lost.
TEST_F(ScrollBars, AQuickSecondClickOnAnArrowStepsAgain) {
    HWND window = MakeThousandLinesAtFourHundred();
    ScrollBarLayout layout = LayoutScrollBar(ScrollBarRect(window, SB_VERT), true, Info(window, SB_VERT));
    const RECT& arrow = layout.endArrow;
    for (int click = 0; click < 2; ++click)
        platform::testing::Click(100 + (arrow.left + arrow.right) / 2, 100 + (arrow.top + arrow.bottom) / 2);
    // Pumped only after both clicks, so nothing comes between them.
    platform::testing::PumpMessages();
    std::vector<std::pair<WORD, int>> want = {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(ScrollCodes(window, WM_VSCROLL), want);
}

TEST_F(ScrollBars, DraggingTheThumbPastTheEndReportsTheLastPageStart) {
    HWND window = Make(WS_POPUP | WS_VISIBLE | WS_HSCROLL, 100, 100, 300, 100);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 99;
    info.nPage = 10;
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    RECT bar = ScrollBarRect(window, SB_HORZ);
    ScrollBarLayout layout = LayoutScrollBar(bar, false, Info(window, SB_HORZ));
    int y = 100 + (bar.top + bar.bottom) / 2;
    // The thumb is gripped 2 pixels from its leading edge. The drag keeps that distance, so the
    // pointer goes to x + 2 to bring the edge to x.
    platform::testing::MoveMouse(100 + layout.thumb.left + 2, y);
    platform::testing::PressMouse(0);
    // Halfway: the thumb's leading edge in the middle of the room it moves in.
    int room = (layout.track.right - layout.track.left) - (layout.thumb.right - layout.thumb.left);
    // With page 10 the positions run 0..90, so half the room means 45; the check allows 1 either
    // way for whole pixels.
    platform::testing::MoveMouse(100 + layout.track.left + room / 2 + 2, y);
    // 50 pixels beyond the bar's end the position must stop at 90, the start of the last page, and
    // not reach 99.
    platform::testing::MoveMouse(100 + bar.right + 50, y);
    platform::testing::ReleaseMouse(0);
    platform::testing::PumpMessages();
    auto codes = ScrollCodes(window, WM_HSCROLL);
    // Two moves give two SB_THUMBTRACK messages, the release gives SB_THUMBPOSITION and
    // SB_ENDSCROLL; the press alone gives none.
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].first, SB_THUMBTRACK);
    EXPECT_NEAR(codes[0].second, 45, 1);
    EXPECT_EQ(codes[1], (std::pair<WORD, int>{SB_THUMBTRACK, 90}));
    EXPECT_EQ(codes[2], (std::pair<WORD, int>{SB_THUMBPOSITION, 90}));
    EXPECT_EQ(codes[3].first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
