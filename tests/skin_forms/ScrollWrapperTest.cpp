/*
 * Drives wrapped windows with simulated mouse input and, where timing matters, a virtual clock,
 * then compares the window's pixels, the scroll messages its procedure logged and the shared
 * ScrollTrackState with what is expected. Mouse positions and hit tests are in screen coordinates
 * while pixel reads are in window coordinates, so kLeft and kTop are added or taken off between
 * them. The later tests leave scrolling aside and check how a wrapper joins the window's procedure
 * chain, leaves it in either order, and answers skin commands.
 */
#include "tests/skin_forms/ScrollTargetFixture.h"
#include "tests/skin_forms/EditedSkinFixture.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"

#include "platform/system/Clock.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowProcedures.h"

#include <set>

namespace {

using platform::testing::AdvanceClock;
using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

constexpr int kLeft = 100, kTop = 100, kWidth = 200, kHeight = 150;

// These are the 24-bit colours the internal skin is expected to paint, compared exactly, so a
// change to that skin's scroll bar art must be matched here.
constexpr std::uint32_t kTrackFace = 0xF0F2F5, kScrollWrapperSliderFace = 0xDADEE3, kSliderHot = 0xC4CAD1, kScrollWrapperSliderPressed = 0xADB4BD;
constexpr std::uint32_t kScrollWrapperButtonFace = 0xF5F6F8, kButtonPressed = 0xCDD3DA;
constexpr std::uint32_t kGlyphNormal = 0x9AA1AA, kGlyphActive = 0x262A30;

int Thick() { return platform::GetSystemMetrics(platform::SM_CXVSCROLL); }
int ScrollWrapperArrow() { return platform::GetSystemMetrics(platform::SM_CXHSCROLL); }

// Takes window coordinates, with 0,0 at the outer corner, so the bars outside the client area can
// be read too. The mask drops the top byte, which the colour constants leave at zero.
std::uint32_t ScrollWrapperPixel(platform::HWND window, int x, int y) {
    return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
}

// Gathers the distinct colours inside r, whose right and bottom edges are excluded. Tests ask
// whether a colour occurs at all, which spares them from knowing where a glyph's pixels lie. One
// snapshot serves the whole rectangle, so the colours belong to the same moment.
std::set<std::uint32_t> ScrollWrapperColours(platform::HWND window, const TRect& r) {
    std::set<std::uint32_t> colours;
    const auto pixels = platform::testing::WindowPixels(window);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) colours.insert(pixels->Get(x, y) & 0xFFFFFFu);
    return colours;
}

// Asks the window procedure directly, without moving the mouse, so no hot state arises.
// WM_NCHITTEST carries screen coordinates, x in the low word and y in the high word.
platform::LRESULT ScrollWrapperHitAt(platform::HWND window, int x, int y) {
    return platform::SendMessage(window, platform::WM_NCHITTEST, 0,
                                 platform::MAKELPARAM(static_cast<platform::WORD>(x), static_cast<platform::WORD>(y)));
}

TEST_F(ScrollWrapperTest, TheBarsTakeTheirRoomAndAnswerHitTests) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(window);
    platform::RECT client{};
    platform::GetClientRect(window, &client);
    EXPECT_EQ(client.right, kWidth - Thick());
    EXPECT_EQ(client.bottom, kHeight - platform::GetSystemMetrics(platform::SM_CYHSCROLL));
    // Three pixels in from an outer edge lies on a bar: x is 100 + 200 - 3 = 297, while the window
    // ends before 300.
    EXPECT_EQ(ScrollWrapperHitAt(window, kLeft + kWidth - 3, kTop + 40), platform::HTVSCROLL);
    EXPECT_EQ(ScrollWrapperHitAt(window, kLeft + 40, kTop + kHeight - 3), platform::HTHSCROLL);
    EXPECT_EQ(ScrollWrapperHitAt(window, kLeft + 40, kTop + 40), platform::HTCLIENT);
    // A page covering the whole range leaves the bar shown but unusable.
    SetRange(window, platform::SB_VERT, 0, 9, 10, 0);
    EXPECT_EQ(ScrollWrapperHitAt(window, kLeft + kWidth - 3, kTop + 40), platform::HTNOWHERE);
}

TEST_F(ScrollWrapperTest, AWindowNarrowerThanTheBarShowsNoVerticalBar) {
    // Four pixels less than a bar's thickness leaves no room for the bar, although the style asks
    // for one.
    platform::HWND window = MakeTarget(kLeft, kTop, Thick() - 4, kHeight, platform::WS_VSCROLL);
    TxScrollWnd& wrapper = Wrap(window);
    EXPECT_EQ(wrapper.VertBar->BarVisible, 0);
    EXPECT_NE(ScrollWrapperHitAt(window, kLeft + 2, kTop + 40), platform::HTVSCROLL);
}

TEST_F(ScrollWrapperTest, TheVerticalBarIsPaintedFromTheSkinsSections) {
    // The clock stands still: the arrow under the mouse turns hot only at a
    // tick, so the looks read here are the plain and the pressed ones.
    platform::testing::VirtualClockScope clock;
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    const int x = kWidth - Thick() / 2;
    // The vertical bar stops where the horizontal one begins; the square below it is the corner
    // box.
    const int barBottom = kHeight - Thick();
    const int sliderCentre = ScrollWrapperArrow() + 8;  // 0..99 with a page of 10: the slider starts below the top arrow
    // Without this check the match after Wrap would prove nothing, since the colour might have
    // been there before the wrapper painted.
    ASSERT_NE(ScrollWrapperPixel(window, x, sliderCentre), kScrollWrapperSliderFace);  // the system's own bar first
    Wrap(window);
    EXPECT_EQ(ScrollWrapperPixel(window, x, sliderCentre), kScrollWrapperSliderFace);
    // At position 0 the slider lies against the top arrow, so a point below the middle of the bar
    // shows bare track. With a bar 17 thick, barBottom is 133 and y is (133 + 20) / 2 + 10 = 86.
    EXPECT_EQ(ScrollWrapperPixel(window, x, (barBottom - ScrollWrapperArrow() + ScrollWrapperArrow() + 20) / 2 + 10), kTrackFace);
    const TRect topButton(kWidth - Thick(), 0, kWidth, ScrollWrapperArrow());
    const auto normal = ScrollWrapperColours(window, topButton);
    EXPECT_TRUE(normal.count(kScrollWrapperButtonFace));
    EXPECT_TRUE(normal.count(kGlyphNormal));
    // The horizontal bar's track and the corner box between the bars.
    EXPECT_EQ(ScrollWrapperPixel(window, kWidth - Thick() - ScrollWrapperArrow() - 10, kHeight - Thick() / 2), kTrackFace);
    EXPECT_NE(ScrollWrapperPixel(window, kWidth - Thick() / 2, kHeight - Thick() / 2), ScrollWrapperPixel(window, x, sliderCentre));

    MoveMouse(kLeft + x, kTop + ScrollWrapperArrow() / 2);
    PressMouse(0);
    Settle();
    const auto pressed = ScrollWrapperColours(window, topButton);
    EXPECT_TRUE(pressed.count(kButtonPressed));
    EXPECT_TRUE(pressed.count(kGlyphActive));
    // The pressed face must replace the normal one entirely, not merely be drawn over a part of
    // the button.
    EXPECT_FALSE(pressed.count(kScrollWrapperButtonFace));
    ReleaseMouse(0);
    Settle();
    EXPECT_TRUE(ScrollWrapperColours(window, topButton).count(kScrollWrapperButtonFace));
}

// Each bar is painted from its own first track section: a skin without the
// horizontal one leaves only the horizontal bar unpainted.
TEST_F(ScrollWrapperTest, ASkinWithoutTheHorizontalTrackStillPaintsTheVerticalBar) {
    UseEditedInternalSkin(manager,
                          [](const std::string& options) { return WithoutSkinSection(options, "SCROLLBAR1H"); });
    const TSkinContent& skin = manager.Skin();
    // Index 0 is the horizontal bar and 1 the vertical. Asserting both first shows that the edit
    // removed just the intended section; otherwise the pixel checks below could pass or fail for
    // another reason.
    ASSERT_FALSE(skin.SectionIndexValid(skin.StdIndexes.ScrollBars[0].Section));
    ASSERT_TRUE(skin.SectionIndexValid(skin.StdIndexes.ScrollBars[1].Section));
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(window);
    const int x = kWidth - Thick() / 2;
    EXPECT_EQ(ScrollWrapperPixel(window, x, ScrollWrapperArrow() + 8), kScrollWrapperSliderFace);
    EXPECT_NE(ScrollWrapperPixel(window, kWidth - Thick() - ScrollWrapperArrow() - 10, kHeight - Thick() / 2),
              kTrackFace);
}

// The change has two stages: the mouse move records the bar in HotBar at once, and the next timer
// tick works out the part and repaints it. Leaving goes the same way, and the tick that finds the
// mouse gone also ends the timer. The virtual clock keeps a tick from slipping in between a move
// and the check that follows it.
TEST_F(ScrollWrapperTest, TheSliderUnderTheMouseTurnsHotAndBackWithinOneTick) {
    platform::testing::VirtualClockScope clock;
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(window);
    const int x = kWidth - Thick() / 2, sliderCentre = ScrollWrapperArrow() + 8;
    MoveMouse(kLeft + x, kTop + sliderCentre);
    Settle();
    EXPECT_EQ(ScrollTrackState().HotBar, kVertBar);
    EXPECT_EQ(ScrollWrapperPixel(window, x, sliderCentre), kScrollWrapperSliderFace);  // hot only at the next tick
    AdvanceClock(20);
    Settle();
    EXPECT_EQ(ScrollTrackState().HotPart, kPartSlider);
    EXPECT_EQ(ScrollWrapperPixel(window, x, sliderCentre), kSliderHot);
    // A point well inside the client area, so neither bar is under the mouse.
    MoveMouse(kLeft + 40, kTop + 40);
    Settle();
    AdvanceClock(20);
    Settle();
    // -1 means that no bar is hot. A HotTimer of 0 shows that the timer does not go on running
    // once there is nothing to watch.
    EXPECT_EQ(ScrollTrackState().HotBar, -1);
    EXPECT_EQ(ScrollTrackState().HotTimer, 0u);
    EXPECT_EQ(ScrollWrapperPixel(window, x, sliderCentre), kScrollWrapperSliderFace);
}

TEST_F(ScrollWrapperTest, AHeldArrowRepeatsOnTheClockWhileTheMouseStaysOnIt) {
    platform::testing::VirtualClockScope clock;
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(window);
    const int x = kLeft + kWidth - Thick() / 2;
    // The middle of the bottom arrow: up from the window's lower edge by the horizontal bar's
    // thickness, then by half an arrow.
    const int downArrow = kTop + kHeight - Thick() - ScrollWrapperArrow() / 2;
    // A live reference, so each later call of lineDowns sees the messages that have arrived since.
    auto& log = Scrolls(window);
    auto lineDowns = [&] {
        int n = 0;
        for (const LoggedScroll& s : log) n += s.Code == platform::SB_LINEDOWN ? 1 : 0;
        return n;
    };
    MoveMouse(x, downArrow);
    PressMouse(0);
    Settle();
    // The press itself scrolls one line at once, before any timer. Asserting the size also makes
    // log[0] valid to read.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], (LoggedScroll{platform::WM_VSCROLL, platform::SB_LINEDOWN, 0}));
    // Advances are relative to the step before, while the wanted counts are totals. The steps end
    // at 299, 300, 354, 355, 410 and 465 ms after the press, so the repeats fall at 355, 410 and
    // 465 and the count goes from 1 to 4.
    struct Step {
        platform::DWORD advance;
        int wantLineDowns;
    } steps[] = {
        {299, 1},  // the first delay
        {1, 1},    // 300 ms: the repeat timer starts
        {54, 1},
        {1, 2},    // then every 55 ms
        {55, 3},
        {55, 4},
    };
    for (const Step& s : steps) {
        AdvanceClock(s.advance);
        Settle();
        EXPECT_EQ(lineDowns(), s.wantLineDowns) << "after " << s.advance << " ms more";
    }
    MoveMouse(kLeft + 50, kTop + 50);  // off the arrow: the repeats pause
    Settle();
    // Three whole repeat intervals pass, so a repeat that failed to pause would raise the count to
    // 7.
    AdvanceClock(165);
    Settle();
    EXPECT_EQ(lineDowns(), 4);
    MoveMouse(x, downArrow);  // back on it: they go on
    Settle();
    AdvanceClock(55);
    Settle();
    EXPECT_EQ(lineDowns(), 5);
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(log.back(), (LoggedScroll{platform::WM_VSCROLL, platform::SB_ENDSCROLL, 0}));
    // Five line-downs of 1 from position 0 give 5; SB_ENDSCROLL moves nothing.
    EXPECT_EQ(platform::GetScrollPos(window, platform::SB_VERT), 5);
    // Ten repeat intervals, ample for a timer left running to show itself.
    AdvanceClock(550);
    Settle();
    EXPECT_EQ(lineDowns(), 5);  // the timers stopped with the release
}

TEST_F(ScrollWrapperTest, APressOnTheTrackPagesTowardsTheMouse) {
    platform::testing::VirtualClockScope clock;
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    // Starting at 40 leaves track on both sides of the slider, so the same bar can be paged both
    // ways.
    SetRange(window, platform::SB_HORZ, 0, 99, 10, 40);
    Wrap(window);
    const int y = kTop + kHeight - Thick() / 2;
    MoveMouse(kLeft + ScrollWrapperArrow() + 2, y);  // the track before the slider
    // The clock does not move between press and release, so a press gives exactly one page message
    // and no repeats.
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    MoveMouse(kLeft + kWidth - Thick() - ScrollWrapperArrow() - 2, y);  // the track after it
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    const std::vector<LoggedScroll> want{{platform::WM_HSCROLL, platform::SB_PAGELEFT, 0},
                                         {platform::WM_HSCROLL, platform::SB_ENDSCROLL, 0},
                                         {platform::WM_HSCROLL, platform::SB_PAGERIGHT, 0},
                                         {platform::WM_HSCROLL, platform::SB_ENDSCROLL, 0}};
    // The log matters more than the final position: 40 - 10 = 30 and then 30 + 10 = 40, so the
    // position alone looks the same as if nothing had happened.
    EXPECT_EQ(Scrolls(window), want);
    EXPECT_EQ(platform::GetScrollPos(window, platform::SB_HORZ), 40);
}

// Drags each bar far past each end in four steps and expects the position to stop at 0 or 90, the
// latter being 99 - 10 + 1. The start position of 30 lies away from both ends, so every case
// involves real movement.
TEST_F(ScrollWrapperTest, TheDraggedSliderStopsAtBothEndsOfTheTrack) {
    struct Case {
        int kind;
        int pull;  // how far past the track the mouse goes, signed
        int want;
    } cases[] = {
        {kHorzBar, 400, 90}, {kHorzBar, -400, 0}, {kVertBar, 400, 90}, {kVertBar, -400, 0},
    };
    for (const Case& c : cases) {
        // The windows of earlier cases stay open until TearDown, so handles are not reused and
        // this case starts with an empty log.
        platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
        const bool vertical = c.kind == kVertBar;
        SetRange(window, vertical ? platform::SB_VERT : platform::SB_HORZ, 0, 99, 10, 30);
        TxScrollWnd& wrapper = Wrap(window);
        TRect bar;
        wrapper.BarRectByKind(c.kind, bar);
        int size = 0, start = 0;
        // Size and start run along the bar in the same screen coordinates as the rectangle, so
        // start + size / 2 is a point the mouse can be sent to as it is.
        CalcSlider(*wrapper.BarByKind(c.kind), bar, size, start);
        const int across = vertical ? (bar.Left + bar.Right) / 2 : (bar.Top + bar.Bottom) / 2;
        const int grab = start + size / 2;
        auto moveTo = [&](int along) { vertical ? MoveMouse(across, along) : MoveMouse(along, across); };
        moveTo(grab);
        PressMouse(0);
        Settle();
        moveTo(grab);  // no move along the bar: no message
        Settle();
        EXPECT_TRUE(Scrolls(window).empty());
        const TRect barInWindow(bar.Left - kLeft, bar.Top - kTop, bar.Right - kLeft, bar.Bottom - kTop);
        for (int step = 1; step <= 4; ++step) {
            // With a pull of 400 the mouse goes 100, 200, 300 and 400 pixels from the grab point.
            // The window is only 200 by 150, so the later steps lie beyond the track and must
            // leave the slider at its end.
            moveTo(grab + c.pull * step / 4);
            Settle();
            EXPECT_TRUE(ScrollWrapperColours(window, barInWindow).count(kScrollWrapperSliderPressed)) << "step " << step;  // the dragged look
        }
        ReleaseMouse(0);
        Settle();
        const auto& log = Scrolls(window);
        // The checks below index back from the end; with fewer than three entries the unsigned
        // subtraction would wrap round.
        ASSERT_GE(log.size(), 3u);
        const platform::UINT msg = vertical ? platform::WM_VSCROLL : platform::WM_HSCROLL;
        // The release repeats the last tracked position as SB_THUMBPOSITION and then ends the
        // scroll, so the same position closes the log three times.
        EXPECT_EQ(log[log.size() - 3], (LoggedScroll{msg, platform::SB_THUMBTRACK, c.want})) << c.kind << " " << c.pull;
        EXPECT_EQ(log[log.size() - 2], (LoggedScroll{msg, platform::SB_THUMBPOSITION, c.want}));
        EXPECT_EQ(log[log.size() - 1], (LoggedScroll{msg, platform::SB_ENDSCROLL, c.want}));
        // Compares neighbouring SB_THUMBTRACK entries only; the two closing messages are left out
        // because they repeat the position on purpose. Steps made while the slider already stands
        // at its end must therefore log nothing.
        for (std::size_t i = 1; i + 2 < log.size(); ++i) EXPECT_NE(log[i].Pos, log[i - 1].Pos);  // only changes
        EXPECT_EQ(platform::GetScrollPos(window, vertical ? platform::SB_VERT : platform::SB_HORZ), c.want);
    }
}

// While a slider is dragged the bars are left to the drag: a paint of both
// bars meanwhile paints neither, the other bar included; after the release
// they are painted as the window's scroll information says.
TEST_F(ScrollWrapperTest, WhileASliderIsDraggedNeitherBarIsPaintedByTheBarsPaint) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    SetRange(window, platform::SB_VERT, 0, 99, 10, 30);
    SetRange(window, platform::SB_HORZ, 0, 99, 10, 0);
    TxScrollWnd& wrapper = Wrap(window);
    TRect vert, horz;
    wrapper.BarRectByKind(kVertBar, vert);
    wrapper.BarRectByKind(kHorzBar, horz);
    const TRect horzInWindow(horz.Left - kLeft, horz.Top - kTop, horz.Right - kLeft, horz.Bottom - kTop);
    int size = 0, start = 0;
    CalcSlider(*wrapper.BarByKind(kVertBar), vert, size, start);
    const int across = (vert.Left + vert.Right) / 2, grab = start + size / 2;
    MoveMouse(across, grab);
    PressMouse(0);
    Settle();
    MoveMouse(across, grab + 20);
    Settle();
    // Both paint checks depend on a drag being under way; had the press missed the slider, the
    // bars would be painted as usual.
    ASSERT_TRUE(wrapper.DraggingSlider);
    const auto before = ScrollWrapperColours(window, horzInWindow);
    // One row through the middle of the horizontal bar is enough, since its slider moves only
    // sideways and any shift changes pixels in that row.
    const auto horzPixels = [&] {
        std::vector<std::uint32_t> pixels;
        for (int x = horzInWindow.Left; x < horzInWindow.Right; ++x)
            pixels.push_back(ScrollWrapperPixel(window, x, (horzInWindow.Top + horzInWindow.Bottom) / 2));
        return pixels;
    };
    const auto shown = horzPixels();
    // Moves the horizontal position from 0 to 80 behind the drag's back, so a paint that did
    // happen would show the slider in a clearly different place.
    SetRange(window, platform::SB_HORZ, 0, 99, 10, 80);
    wrapper.UpdateScrolls(false);
    wrapper.PaintScrollBars(nullptr);
    EXPECT_EQ(horzPixels(), shown) << "painted during the drag";
    ReleaseMouse(0);
    Settle();
    wrapper.PaintScrollBars(nullptr);
    EXPECT_NE(horzPixels(), shown) << "the horizontal slider stands where its bar now says";
    EXPECT_FALSE(before.empty());
}

TEST_F(ScrollWrapperTest, DestroyingTheWindowTakesTheWrapperOffCleanly) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    TxScrollWnd& wrapper = Wrap(window);
    ASSERT_EQ(GetWndWrapper(window), &wrapper);
    platform::DestroyWindow(window);
    // A count of exactly 1 shows that the wrapper passed the message on and did not send it a
    // second time while taking itself off.
    EXPECT_EQ(Count(window, platform::WM_DESTROY), 1);
    EXPECT_EQ(Count(window, platform::WM_NCDESTROY), 1);
    // The reference is still valid here: the window is gone, but the fixture owns the wrapper
    // object. What must be released with the window is the hook and the bar data.
    EXPECT_TRUE(wrapper.Unhooked);
    EXPECT_EQ(wrapper.HorzBar, nullptr);
    wrappers.clear();  // freeing it afterwards touches nothing
}

// The held part, the repeat timer and the window that owns the mouse live in the shared
// ScrollTrackState, not in the wrapper. If they outlived the window, the next wrapped window would
// inherit a press it never received.
TEST_F(ScrollWrapperTest, AWindowDestroyedWhileItsArrowIsHeldLeavesNoHeldBar) {
    platform::testing::VirtualClockScope clock;
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(window);
    MoveMouse(kLeft + kWidth - Thick() / 2, kTop + kHeight - Thick() - ScrollWrapperArrow() / 2);
    PressMouse(0);
    Settle();
    // Makes sure an arrow really is held, since the values expected after the destruction are also
    // those of a state that was never pressed.
    ASSERT_EQ(ScrollTrackState().HeldPart, kPartEndArrow);
    platform::DestroyWindow(window);
    EXPECT_EQ(ScrollTrackState().HeldPart, kPartNone);
    EXPECT_EQ(ScrollTrackState().RepeatTimerId, 0u);
    EXPECT_EQ(ScrollTrackState().MouseWnd, nullptr);
    // Another wrapped window takes mouse moves as its own again.
    platform::HWND other = MakeTarget(kLeft, kTop, kWidth, kHeight);
    Wrap(other);
    // The button is still down from the first window, and the new one stands in the same place
    // with its arrow under the mouse. The release must not reach it as the end of a scroll it did
    // not start.
    ReleaseMouse(0);
    Settle();
    EXPECT_TRUE(Scrolls(other).empty());
}

TEST_F(ScrollWrapperTest, RemovingTheHookGivesTheSystemBarsBack) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight);
    // Held locally rather than through Wrap, because RemoveWndHook takes the owning pointer itself
    // and leaves it null.
    std::unique_ptr<TxScrollWnd> wrapper = MakeWrapper<TxScrollWnd>(true, window, "EDIT", &manager, nullptr);
    Settle();
    RemoveWndHook(true, true, wrapper);
    Settle();
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(window), nullptr);
    EXPECT_EQ(reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(window, platform::GWLP_WNDPROC)),
              &ScrollTargetProc);
    EXPECT_NE(ScrollWrapperPixel(window, kWidth - Thick() / 2, ScrollWrapperArrow() + 8), kScrollWrapperSliderFace);
    EXPECT_EQ(ScrollWrapperHitAt(window, kLeft + kWidth - 3, kTop + 40), platform::HTVSCROLL);  // the system's own answer
}

// A procedure put above the wrapper's, as another library would.
platform::WNDPROC foreignSaved = nullptr;
// Not reset by the fixture, so a test that reads it must set it to 0 first.
int foreignCalls = 0;
// Counts each message and hands it down to the procedure it replaced. foreignSaved must hold that
// procedure while this one is installed, and must keep working even after the wrapper it belonged
// to has been freed.
platform::LRESULT ForeignProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
    ++foreignCalls;
    return platform::CallWindowProc(foreignSaved, window, msg, wParam, lParam);
}

// A private message number, so the counts reflect only what the test itself sends.
constexpr platform::UINT kProbe = platform::WM_USER + 7;

// The chain is foreign, then wrapper, then window. Restoring the window's procedure from the
// middle would cut the foreign one off, so the wrapper withdraws as an object and leaves a
// forwarding procedure in its place.
TEST_F(ScrollWrapperTest, AWrapperLeavingFromTheMiddleOfTheChainKeepsItWhole) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight, 0);
    auto wrapper = MakeWrapper<TxMainWnd>(false, window, "PANEL", &manager, nullptr);
    foreignCalls = 0;
    foreignSaved = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&ForeignProc)));
    // The middle one leaves first: it cannot take its procedure out from under the foreign one.
    wrapper->DetachWndProc(false);
    // Unhooked stays false because the procedure is still in the chain, while GetWndWrapper
    // already finds no wrapper. The two answer different questions.
    EXPECT_FALSE(wrapper->Unhooked);
    EXPECT_EQ(GetWndWrapper(window), nullptr);
    // Freed before the probe, so the message has to get through without the object.
    wrapper.reset();
    foreignCalls = 0;
    platform::SendMessage(window, kProbe, 0, 0);
    EXPECT_EQ(foreignCalls, 1);
    // One foreign call and one arrival: the probe went through the whole chain once, neither lost
    // nor doubled.
    EXPECT_EQ(Count(window, kProbe), 1);
    // The top one leaves: the pass-through left behind still reaches the window.
    platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(foreignSaved));
    platform::SendMessage(window, kProbe, 0, 0);
    EXPECT_EQ(foreignCalls, 1);
    EXPECT_EQ(Count(window, kProbe), 2);
    platform::DestroyWindow(window);
    EXPECT_EQ(Count(window, platform::WM_NCDESTROY), 1);
}

// The counterpart of the test before: with the foreign procedure already gone the wrapper is on
// top again, so detaching can put ScrollTargetProc back and reports Unhooked as true.
TEST_F(ScrollWrapperTest, AWrapperWhoseTopLeavesFirstDetachesCleanly) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight, 0);
    auto wrapper = MakeWrapper<TxMainWnd>(false, window, "PANEL", &manager, nullptr);
    foreignSaved = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&ForeignProc)));
    platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(foreignSaved));
    wrapper->DetachWndProc(false);
    EXPECT_TRUE(wrapper->Unhooked);
    EXPECT_EQ(reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(window, platform::GWLP_WNDPROC)),
              &ScrollTargetProc);
}

TEST_F(ScrollWrapperTest, ADetachedWrapperNeverSendsWmDestroyToItsWindowAgain) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight, 0);
    auto wrapper = MakeWrapper<TxMainWnd>(false, window, "PANEL", &manager, nullptr);
    wrapper->DetachWndProc(false);
    ASSERT_TRUE(wrapper->Unhooked);
    // Built by hand and given straight to the wrapper, since after the detach the window no longer
    // routes messages through it. The window is still alive, so a forwarded WM_DESTROY would show
    // up in its log.
    TMessage destroy{platform::WM_DESTROY, 0, 0, 0};
    wrapper->WndProc(destroy);
    EXPECT_EQ(Count(window, platform::WM_DESTROY), 0);
}

TEST_F(ScrollWrapperTest, TheBaseAnswersTheSkinCommandsAndKeepsTheCaption) {
    platform::HWND window = MakeTarget(kLeft, kTop, kWidth, kHeight, 0);
    auto wrapper = MakeWrapper<TxMainWnd>(false, window, "PANEL", &manager, nullptr);
    EXPECT_EQ(platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScIsSkinned), 0), 1);
    EXPECT_EQ(platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScGetSkinData), 0),
              reinterpret_cast<platform::LRESULT>(wrapper->SkinData));
    EXPECT_EQ(wrapper->SkinData->SkinSection(), "PANEL");
    // The difference is checked rather than the total, so captions set earlier do not matter. The
    // window must get the text once and the wrapper must keep a copy.
    const int before = Count(window, platform::WM_SETTEXT);
    platform::SetWindowText(window, "Журнал");
    EXPECT_EQ(Count(window, platform::WM_SETTEXT), before + 1);
    EXPECT_EQ(wrapper->Caption, "Журнал");
    // A refresh for another manager is passed on untouched.
    wrapper->SkinData->BgDirty = false;
    TSkinManager other{nullptr};
    platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(&other));
    EXPECT_FALSE(wrapper->SkinData->BgDirty);
    // LParam names the manager by its address. The same command with the wrapper's own manager
    // marks the background dirty, which shows that the earlier one was ignored for its sender and
    // not for its form.
    platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(&manager));
    EXPECT_TRUE(wrapper->SkinData->BgDirty);
}

}  // namespace
