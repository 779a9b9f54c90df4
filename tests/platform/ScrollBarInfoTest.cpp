/*
 * Checks what GetScrollBarInfo reports for the bars of a window: their place on the screen, the
 * thumb's span and the state flags. Each test makes its own window; SetRange gives a bar its range
 * and page where these matter, and Info reads the bar back. Of the state array, entry 0 speaks for
 * the whole bar, 1 for the start arrow and 5 for the end arrow.
 */
#include "platform/system/LastError.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

class ScrollBarInfoTest : public WindowTest {
protected:
    // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll in view but disabled. Without it the
    // bar would be hidden, and the case of a page over the whole range could not show the
    // unavailable state.
    static void SetRange(HWND window, int bar, int max, UINT page) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
        info.nMax = max;
        info.nPage = page;
        SetScrollInfo(window, bar, &info, TRUE);
    }
    static SCROLLBARINFO Info(HWND window, LONG object) {
        SCROLLBARINFO info;
        EXPECT_TRUE(GetScrollBarInfo(window, object, &info));
        return info;
    }
};

TEST_F(ScrollBarInfoTest, TheBarsPlaceAndThumbOnTheScreen) {
    HWND window = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 50, 60, 200, 150);
    SetRange(window, SB_VERT, 99, 10);
    const SCROLLBARINFO info = Info(window, OBJID_VSCROLL);
    const int thick = GetSystemMetrics(SM_CXVSCROLL);
    // The popup has no border, so the bar lies flush with its right edge, 50 + 200 = 250, and runs
    // its full height.
    EXPECT_EQ(info.rcScrollBar.left, 50 + 200 - thick);
    EXPECT_EQ(info.rcScrollBar.right, 50 + 200);
    EXPECT_EQ(info.rcScrollBar.top, 60);
    EXPECT_EQ(info.rcScrollBar.bottom, 60 + 150);
    // The thumb's offsets are counted from the start of the bar, not from the screen's origin.
    EXPECT_EQ(info.dxyLineButton, GetSystemMetrics(SM_CYVSCROLL));
    EXPECT_EQ(info.xyThumbTop, info.dxyLineButton);  // position 0: just below the top arrow
    EXPECT_GT(info.xyThumbBottom, info.xyThumbTop);
    EXPECT_EQ(info.rgstate[0], 0u);
}

TEST_F(ScrollBarInfoTest, StatesOfBarsThatCannotScroll) {
    struct Case {
        const char* what;
        int max;
        UINT page;
        UINT disabledArrows;
        bool enabled;
        // Whatever disables the whole bar marks both arrows as well; one disabled arrow marks only
        // itself and leaves the bar usable.
        DWORD wantBar, wantStartArrow, wantEndArrow;
    } cases[] = {
        {"a range beyond its page", 99, 10, ESB_ENABLE_BOTH, true, 0, 0, 0},
        {"a page over the whole range", 9, 10, ESB_ENABLE_BOTH, true, STATE_SYSTEM_UNAVAILABLE,
         STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE},
        {"both arrows disabled", 99, 10, ESB_DISABLE_BOTH, true, STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE,
         STATE_SYSTEM_UNAVAILABLE},
        {"the start arrow disabled", 99, 10, ESB_DISABLE_LTUP, true, 0, STATE_SYSTEM_UNAVAILABLE, 0},
        {"a disabled window", 99, 10, ESB_ENABLE_BOTH, false, STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE,
         STATE_SYSTEM_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that arrows or a window disabled in one do not carry over
        // to the next.
        HWND window = Make(WS_POPUP | WS_VISIBLE | WS_HSCROLL, 0, 0, 200, 100);
        SetRange(window, SB_HORZ, c.max, c.page);
        EnableScrollBar(window, SB_HORZ, c.disabledArrows);
        EnableWindow(window, c.enabled);
        const SCROLLBARINFO info = Info(window, OBJID_HSCROLL);
        EXPECT_EQ(info.rgstate[0], c.wantBar) << c.what;
        EXPECT_EQ(info.rgstate[1], c.wantStartArrow) << c.what;
        EXPECT_EQ(info.rgstate[5], c.wantEndArrow) << c.what;
    }
}

TEST_F(ScrollBarInfoTest, ABarTheStyleHidesIsInvisible) {
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    // The call still succeeds for a bar the window does not have; only the flag tells that it is
    // absent.
    EXPECT_TRUE(Info(window, OBJID_VSCROLL).rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

TEST_F(ScrollBarInfoTest, BadArgumentsFail) {
    HWND window = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 100);
    SCROLLBARINFO info;
    EXPECT_FALSE(GetScrollBarInfo(window, 12, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    info.cbSize = 20;
    EXPECT_FALSE(GetScrollBarInfo(window, OBJID_VSCROLL, &info));
    // A structure with its size untouched, so that the null window is what makes the next call
    // fail, not the wrong size set above.
    SCROLLBARINFO good;
    EXPECT_FALSE(GetScrollBarInfo(nullptr, OBJID_VSCROLL, &good));
    EXPECT_FALSE(GetScrollBarInfo(window, OBJID_VSCROLL, nullptr));
}

}  // namespace
