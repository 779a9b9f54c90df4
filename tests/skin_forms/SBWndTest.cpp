/*
 * Checks a skin wrapper around a live scroll bar control through its part rectangles, window
 * pixels and the control's reaction to mouse and messages. Each test builds a form, bar, skin data
 * and wrapper through MakeBar, then compares the wrapper's geometry and states with what the
 * window shows. Part rectangles are computed on request, so tests call CalcRects before reading
 * them after a change of range or position. Settle lets pending work run before results are read,
 * and the few checks that leave it out are about painting that must not wait.
 */
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/EditedSkinFixture.h"

#include "skin/forms/scrollbars/SBWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/ScrollBar.h"
#include "ui/core/Rounding.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/SystemMetrics.h"

#include <set>
#include <vector>

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

// Written as 0xRRGGBB without a top byte, so pixels read from the window are masked with 0xFFFFFF
// before they are compared with these.
constexpr std::uint32_t kSliderFace = 0xDADEE3, kSliderPressed = 0xADB4BD, kButtonFace = 0xF5F6F8;

// The bar belongs to its form, while the skin data and the wrapper belong to the fixture. The
// wrapper uses both, so it has to be the first of the three to go.
class SBWndTest : public FormSkinTest {
protected:
    // Can be called repeatedly in one test: each call shows a form and replaces bar, data and
    // wrapper, so references to the earlier bar or its rectangles should not be kept across calls.
    TScrollBar& MakeBar(TScrollBarKind kind, int width, int height, int max, int page, int pos) {
        // A wrapper made before goes ahead of the skin data it reads.
        wrapper.reset();
        TForm& form = ShownForm(TFormBorderStyle::bsSingle, 320, 300);
        bar = new TScrollBar(&form);
        bar->SetKind(kind);
        bar->SetBounds(20, 20, width, height);
        bar->SetParent(&form);
        bar->SetParams(0, 0, max);
        bar->SetPageSize(page);
        bar->SetPosition(pos);
        data = std::make_unique<TSkCommonData>(bar, true);
        data->SetSkinSection("CHECKBOX");
        wrapper = MakeWrapper<TxSBWnd>(true, bar, "CHECKBOX", &manager, data.get());
        // The range, page and position were set before the wrapper existed, so it has not seen
        // those changes and has to fetch them from the control here.
        wrapper->SyncFromControl();
        Settle();
        return *bar;
    }
    void TearDown() override {
        // The wrapper goes before the data it was given a pointer to, and both go before the base
        // class cleans up.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // Collects the distinct colours in r, with Right and Bottom excluded, so a test can ask
    // whether a part's colour appears anywhere without knowing the exact shape drawn.
    std::set<std::uint32_t> Colours(const TRect& r) const {
        std::set<std::uint32_t> colours;
        const auto pixels = platform::testing::WindowPixels(bar->Handle());
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) colours.insert(pixels->Get(x, y) & 0xFFFFFFu);
        return colours;
    }
    TPoint Screen(int x, int y) const { return bar->ClientToScreen(TPoint{x, y}); }

    TScrollBar* bar = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxSBWnd> wrapper;
};

// Read from the system rather than fixed, so expected positions follow the arrow height of the
// machine the tests run on.
int Arrow() { return platform::GetSystemMetrics(platform::SM_CYVSCROLL); }

TEST_F(SBWndTest, TheSliderKeepsItsSmallestLengthAndSitsOnTheBottomArrowAtTheEnd) {
    struct Case {
        int max, page, pos;
        bool lastPosition;
    } cases[] = {
        {99, 0, 0, false},     // no page: the smallest slider
        {9, 50, 0, false},     // a page over the whole range
        {99, 10, 30, false},
        {99, 10, 90, true},    // the last position
        {999, 1, 999, true},
    };
    for (const Case& c : cases) {
        MakeBar(TScrollBarKind::sbVertical, 17, 200, c.max, c.page, c.pos);
        wrapper->CalcRects();
        // With 17-pixel arrows the track is 200 - 34 = 166. A range of 0..99 has 100 positions, so
        // page 10 gives 16.6, rounded to 17, before the lower limit applies. Page 50 over 0..9 is
        // cut to 10 and fills the track, while page 1 over 0..999 rounds to 0 and is raised to
        // kSbMinThumb.
        const int track = 200 - 2 * Arrow();
        const int want = c.page == 0 ? kSbMinThumb
                                     : std::max(static_cast<int>(Round(static_cast<double>(track) /
                                                                       (c.max + 1) * std::min(c.page, c.max + 1))),
                                                kSbMinThumb);
        EXPECT_EQ(wrapper->ThumbLength(), want) << c.max << " " << c.page << " " << c.pos;
        EXPECT_EQ(wrapper->ThumbRect.Height(), want);
        // The last reachable position is max - page + 1, so 90 for 0..99 with page 10. There the
        // slider must touch the arrow exactly, even when its length was raised to the minimum;
        // elsewhere it just must not overlap it.
        if (c.lastPosition) EXPECT_EQ(wrapper->ThumbRect.Bottom, wrapper->EndArrowRect.Top) << c.max;
        else EXPECT_LE(wrapper->ThumbRect.Bottom, wrapper->EndArrowRect.Top) << c.max;
        EXPECT_GE(wrapper->ThumbRect.Top, wrapper->StartArrowRect.Bottom);
    }
}

TEST_F(SBWndTest, AHorizontalBarAtItsEndIsPlacedByTheCentre) {
    MakeBar(TScrollBarKind::sbHorizontal, 200, 17, 99, 10, 90);
    wrapper->CalcRects();
    // The left edge is derived from the centre and half the length, with one rounding at the end.
    // Halving in integers would lose half a pixel for odd lengths.
    EXPECT_EQ(wrapper->ThumbRect.Left, static_cast<int>(Round(wrapper->ThumbCenter() - wrapper->ThumbLength() / 2.0)));
    EXPECT_EQ(wrapper->ThumbRect.Top, 0);
    EXPECT_EQ(wrapper->ThumbRect.Bottom, 17);
}

TEST_F(SBWndTest, AShortBarHasTwoHalfArrowsAndNoSlider) {
    MakeBar(TScrollBarKind::sbVertical, 17, 20, 99, 10, 0);
    wrapper->CalcRects();
    // Two full arrows do not fit into 20 pixels at the usual arrow size, so the bar is split at 20
    // / 2 = 10 and nothing is left for a track or slider.
    EXPECT_EQ(wrapper->StartArrowRect, TRect(0, 0, 17, 10));
    EXPECT_EQ(wrapper->EndArrowRect, TRect(0, 10, 17, 20));
    EXPECT_FALSE(Colours(TRect(0, 0, 17, 20)).count(kSliderFace));
}

TEST_F(SBWndTest, ThePaintedBarShowsTheSkinsSliderAndButtons) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    wrapper->CalcRects();
    const TRect thumb = wrapper->ThumbRect;
    // Samples column 8, the middle of the 17-pixel bar, halfway down the slider, away from its
    // borders and corners.
    EXPECT_EQ(platform::testing::WindowPixel(bar->Handle(), 8, (thumb.Top + thumb.Bottom) / 2) & 0xFFFFFFu, kSliderFace);
    EXPECT_TRUE(Colours(wrapper->StartArrowRect).count(kButtonFace));
}

// Without the track's section the wrapper paints nothing: what the bar's
// device context held stays, enabled or disabled.
TEST_F(SBWndTest, ASkinWithoutTheTrackSectionLeavesTheBarUnpainted) {
    // A TColor keeps red in its lowest byte, so 0x123456 reads back as 0x563412 in the 0xRRGGBB
    // order the loop below compares with.
    constexpr TColor kHeld = 0x123456;
    UseEditedInternalSkin(manager, [](const std::string& options) { return WithoutSkinSection(options, "SCROLLBAR1V"); });
    for (const bool enabled : {true, false}) {
        MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
        bar->SetEnabled(enabled);
        Settle();
        TBitmap held(17, 200, TPixelFormat::pf32bit);
        held.Canvas()->Brush()->SetColor(kHeld);
        held.Canvas()->FillRect(TRect(0, 0, 17, 200));
        // The device context is passed in the message, so the bar paints into the bitmap instead
        // of its window. The bitmap is as large as the bar and filled beforehand, so a single
        // painted pixel shows up in the count.
        platform::SendMessage(bar->Handle(), platform::WM_PAINT,
                              reinterpret_cast<platform::WPARAM>(held.Canvas()->Handle()), 0);
        int changed = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 17; ++x) changed += Rgb(held, x, y) != 0x563412u;
        EXPECT_EQ(changed, 0) << (enabled ? "enabled" : "disabled");
    }
}

TEST_F(SBWndTest, ADisabledBarShowsNoSlider) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    // Taken before disabling as a control sample: the slider colour being absent later means
    // something only if it was there at first.
    const auto enabledColours = Colours(TRect(0, 0, 17, 200));
    bar->SetEnabled(false);
    Settle();
    const auto disabled = Colours(TRect(0, 0, 17, 200));
    EXPECT_TRUE(enabledColours.count(kSliderFace));
    EXPECT_FALSE(disabled.count(kSliderFace));
    EXPECT_FALSE(disabled.count(kButtonFace));  // faded towards the background
}

TEST_F(SBWndTest, DraggingTheSliderKeepsWhereItWasGrabbed) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    wrapper->CalcRects();
    const TRect thumb = wrapper->ThumbRect;
    // Grabbing off the centre tells a drag that keeps its offset from one that centres the slider
    // under the pointer. With 17-pixel arrows and slider, 5 pixels are about 5 * 90 / 149 = 3
    // positions, beyond the tolerance of 1 used after the first move.
    const int grabY = (thumb.Top + thumb.Bottom) / 2 + 5;  // below the centre
    const TPoint grab = Screen(8, grabY);
    MoveMouse(grab.X, grab.Y);
    PressMouse(0);
    Settle();
    EXPECT_EQ(wrapper->ThumbState, 2);
    EXPECT_TRUE(Colours(wrapper->ThumbRect).count(kSliderPressed));
    MoveMouse(grab.X, grab.Y + 1);  // the first move does not jump by the 5 pixels off the centre
    Settle();
    EXPECT_NEAR(bar->Position(), 30, 1);
    MoveMouse(grab.X, grab.Y + 40);
    Settle();
    // Positions run from 0 to 99 - (10 - 1) = 90 and are spread over the track less the slider.
    // With 17-pixel arrows and slider that is 149 pixels, so 40 pixels add about 24 and the bar
    // ends near 54.
    const double range = 99 - 9;
    const int track = 200 - 2 * Arrow() - wrapper->ThumbLength();
    EXPECT_NEAR(bar->Position(), 30 + 40 * range / track, 1.0);
    // Far below the bar, so the position has to stop at the last one, 90, instead of running on to
    // 99.
    MoveMouse(grab.X, grab.Y + 400);
    Settle();
    EXPECT_EQ(bar->Position(), 90);
    ReleaseMouse(0);
    Settle();
    EXPECT_NE(wrapper->ThumbState, 2);
    EXPECT_EQ(wrapper->LastScrollCode, 8);
}

TEST_F(SBWndTest, AClickOnTheArrowScrollsTheControl) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    const TPoint down = Screen(8, 200 - Arrow() / 2);
    MoveMouse(down.X, down.Y);
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(bar->Position(), 31);
    EXPECT_NE(wrapper->EndArrowState, 2);
}

// The control takes a click with its own drawing switched off: while it
// scrolls, the bar is drawn by the skin alone. Afterwards it draws again,
// even where its owner had switched its drawing off before the press.
TEST_F(SBWndTest, TheControlTakesAClickWithItsDrawingSwitchedOff) {
    const struct {
        const char* name;
        int clicks;
        bool ownerLocked;  // the press and release then come posted to the bar
        int position;      // after the clicks
    } cases[] = {
        {"a click", 1, false, 31},
        {"a double click", 2, false, 32},
        {"a press on a bar its owner locked", 1, true, 31},
    };
    for (const auto& c : cases) {
        MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
        TWinControl& form = *bar->Parent();
        std::vector<bool> drawingOn;  // at each scroll the control tells of
        // A copy of the handler, which the hook calls and which is put back after the clicks. The
        // hook refers to locals of this loop pass, so it must not outlive it.
        const auto inner = form.WindowProc;
        form.WindowProc = [&, inner](TMessage& m) {
            // Switching a window's drawing off also makes it count as invisible, so
            // IsWindowVisible reads the switch. The closing SB_ENDSCROLL is skipped, leaving one
            // entry for each step scrolled.
            if (m.Msg == platform::WM_VSCROLL && platform::LOWORD(m.WParam) != platform::SB_ENDSCROLL)
                drawingOn.push_back(platform::IsWindowVisible(bar->Handle()));
            inner(m);
        };
        const int y = 200 - Arrow() / 2;
        const TPoint down = Screen(8, y);
        MoveMouse(down.X, down.Y);
        if (c.ownerLocked) {
            // A bar with drawing off counts as invisible and would not be found under the pointer,
            // so real mouse input cannot reach it. Posting both messages also has the release
            // waiting when the press is handled.
            platform::SendMessage(bar->Handle(), platform::WM_SETREDRAW, 0, 0);
            const platform::LPARAM at = platform::MakePointParam(8, y);
            platform::PostMessage(bar->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
            platform::PostMessage(bar->Handle(), platform::WM_LBUTTONUP, 0, at);
        } else {
            for (int i = 0; i < c.clicks; ++i) {
                PressMouse(0);
                ReleaseMouse(0);
            }
        }
        Settle();
        form.WindowProc = inner;
        EXPECT_EQ(bar->Position(), c.position) << c.name;
        // Checks the number of steps and the switch together: two clicks must give exactly two
        // entries, both false.
        EXPECT_EQ(drawingOn, std::vector<bool>(static_cast<std::size_t>(c.clicks), false)) << c.name;
        EXPECT_TRUE(platform::IsWindowVisible(bar->Handle())) << c.name;
        EXPECT_EQ(wrapper->RedrawLock, 0) << c.name;
        wrapper->CalcRects();
        const TRect thumb = wrapper->ThumbRect;
        EXPECT_EQ(platform::testing::WindowPixel(bar->Handle(), 8, (thumb.Top + thumb.Bottom) / 2) & 0xFFFFFFu,
                  kSliderFace)
            << c.name;
    }
}

TEST_F(SBWndTest, PartStatesResetTheOthers) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    struct Case {
        int part, state;
        int want[5];  // start arrow, end arrow, start track, end track, slider
    } cases[] = {
        {kSbStartArrow, 2, {2, 0, 1, 1, 0}},
        {kSbSlider, 1, {0, 0, 1, 1, 1}},
        {kSbEndTrack, 2, {0, 0, 1, 2, 0}},
        {kSbStartTrack, 1, {0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        wrapper->StartArrowState = 0;
        // The starting values differ from the resting ones where it matters: arrows and slider
        // rest at 0 but the tracks rest at 1. A reset that was left out therefore shows as a
        // leftover 2 or 0.
        wrapper->EndArrowState = wrapper->ThumbState = 2;
        wrapper->StartTrackState = wrapper->EndTrackState = 0;
        wrapper->SetPartState(c.part, c.state);
        const int got[5] = {wrapper->StartArrowState, wrapper->EndArrowState, wrapper->StartTrackState,
                            wrapper->EndTrackState, wrapper->ThumbState};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.want[i]) << "part " << c.part << " item " << i;
    }
    // Back to normal resets nothing else.
    wrapper->ThumbState = 2;
    wrapper->StartArrowState = 1;
    // Setting the end arrow to 1 first brings the tracks to their resting 1; the following 0 must
    // change the arrow and leave that 1 alone.
    wrapper->SetPartState(kSbEndArrow, 1);
    wrapper->SetPartState(kSbEndArrow, 0);
    EXPECT_EQ(wrapper->EndArrowState, 0);
    EXPECT_EQ(wrapper->StartTrackState, 1);
}

// A new range is painted at once, even on a bar whose owner switched its
// drawing off; the owner's switch is put back afterwards.
TEST_F(SBWndTest, ANewRangeIsPaintedAtOnceAndTheOwnersRedrawSwitchKept) {
    const struct {
        const char* name;
        bool ownerLocked, settle;
    } cases[] = {
        {"after the queue ran", false, true},
        {"at once", false, false},
        {"locked by its owner", true, false},
    };
    for (const auto& c : cases) {
        MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 0);
        if (c.ownerLocked) platform::SendMessage(bar->Handle(), platform::WM_SETREDRAW, 0, 0);
        platform::SCROLLINFO info;
        // Only the position is marked as valid, so range and page stay as they were and 80 lies
        // within the reachable 0..90.
        info.fMask = platform::SIF_POS;
        info.nPos = 80;
        platform::SendMessage(bar->Handle(), platform::SBM_SETSCROLLINFO, 1, reinterpret_cast<platform::LPARAM>(&info));
        if (c.settle) Settle();
        // Recomputed for position 80, so the pixel is read where the slider should be now. The bar
        // began at 0, and an unpainted change would show track there.
        wrapper->CalcRects();
        const TRect thumb = wrapper->ThumbRect;
        EXPECT_EQ(platform::testing::WindowPixel(bar->Handle(), 8, (thumb.Top + thumb.Bottom) / 2) & 0xFFFFFFu,
                  kSliderFace)
            << c.name;
        EXPECT_EQ(platform::IsWindowVisible(bar->Handle()), !c.ownerLocked) << c.name;
        // The owner's lock is still counted here, as setting a position must not release it,
        // unlike the click on a locked bar above, which ends with drawing on.
        EXPECT_EQ(wrapper->RedrawLock, c.ownerLocked ? 1 : 0) << c.name;
        if (c.ownerLocked) platform::SendMessage(bar->Handle(), platform::WM_SETREDRAW, 1, 0);
    }
}

TEST_F(SBWndTest, AReversedRangeIsStoredAsNone) {
    MakeBar(TScrollBarKind::sbVertical, 17, 200, 99, 10, 30);
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_RANGE;
    info.nMin = 50;
    info.nMax = 10;
    platform::SendMessage(bar->Handle(), platform::SBM_SETSCROLLINFO, 0, reinterpret_cast<platform::LPARAM>(&info));
    // The mirror is the wrapper's own copy of the scroll values. A minimum above the maximum must
    // arrive there as 0..0, not as 50..10 or swapped.
    EXPECT_EQ(wrapper->ScrollMirror.nMin, 0);
    EXPECT_EQ(wrapper->ScrollMirror.nMax, 0);
}

}  // namespace
