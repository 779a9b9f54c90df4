/*
 * Follows a memo's scroll-bar wrapper from its making to its loss, working on a real shown memo
 * with simulated mouse input and sent messages. Every test goes through UpdateScrollWnd, which
 * looks at the memo's skin data and fills, empties or replaces the fixture's wrapper pointer. The
 * first tests use the skinned bar by arrow, track and slider and look at an empty one; the later
 * ones take the skin or the window away. What the wrapper did is read back from the memo itself:
 * its scroll position, pixels, hit test and registered wrapper.
 */
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/CustomEdit.h"

#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"

#include <cstdint>
#include <set>

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

// The fixture owns the skin data and the wrapper made from it, so TearDown drops the wrapper
// first, then the data, and only then lets the base class clean up.
class MemoScrollWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        TForm& form = ShownForm(TFormBorderStyle::bsSingle, 400, 300);
        memo = new TMemo(&form);
        memo->SetBounds(10, 10, 250, 150);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        memo->SetParent(&form);
        // Two hundred lines are far more than 150 pixels of height can show, so the bar has a
        // range to scroll.
        for (int line = 0; line < 200; ++line) memo->Lines()->Add("Строка журнала " + std::to_string(line));
        Settle();
        data = std::make_unique<TSkCommonData>(memo, true);
        data->SetSkinSection("EDIT");
    }
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // Asks the memo what lies on its vertical bar, at a point 4 pixels in from the right edge and
    // 60 down. The message goes through whatever window procedure is installed at the time, so the
    // answer tells whether the memo's own one is back.
    platform::LRESULT HitOnBar() {
        platform::RECT window{};
        platform::GetWindowRect(memo->Handle(), &window);
        const int x = window.right - 4, y = window.top + 60;
        return platform::SendMessage(memo->Handle(), platform::WM_NCHITTEST, 0,
                                     platform::MAKELPARAM(static_cast<platform::WORD>(x), static_cast<platform::WORD>(y)));
    }

    TMemo* memo = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxScrollWnd> wrapper;
};

TEST_F(MemoScrollWrapperTest, ASkinnedMemoGetsTheWrapperAndScrollsByItsArrow) {
    UpdateScrollWnd(*data, wrapper);
    Settle();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), wrapper.get());
    const TRect bar = wrapper->VertBarRect();
    const int arrow = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    // The middle of the lower arrow: with a bar ending at 300 and an arrow 17 high, y is 300 - 8 =
    // 292. One click there moves the memo by one line.
    MoveMouse((bar.Left + bar.Right) / 2, bar.Bottom - arrow / 2);
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(platform::GetScrollPos(memo->Handle(), platform::SB_VERT), 1);
    MoveMouse((bar.Left + bar.Right) / 2, bar.Bottom - arrow - 2);  // the track below the slider
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    // The position was 1, and another line step would give only 2, so more than 2 means the track
    // scrolled by a larger step.
    EXPECT_GT(platform::GetScrollPos(memo->Handle(), platform::SB_VERT), 2);
}

TEST_F(MemoScrollWrapperTest, DraggingTheSkinnedSliderScrollsTheMemoAsItMoves) {
    UpdateScrollWnd(*data, wrapper);
    Settle();
    const TRect bar = wrapper->VertBarRect();
    int size = 0, start = 0;
    // The slider's start comes in the same screen coordinates as the bar, so start + size / 2 is
    // its middle and can go straight to the mouse.
    CalcSlider(*wrapper->VertBar, bar, size, start);
    const int x = (bar.Left + bar.Right) / 2;
    MoveMouse(x, start + size / 2);
    PressMouse(0);
    Settle();
    MoveMouse(x, start + size / 2 + 40);
    Settle();
    // Read while the button is still down: a memo that moved only on release would still be at 0
    // here.
    const int whileDragging = platform::GetScrollPos(memo->Handle(), platform::SB_VERT);
    EXPECT_GT(whileDragging, 0);
    EXPECT_EQ(whileDragging, wrapper->VertBar->Info.nTrackPos);
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(platform::GetScrollPos(memo->Handle(), platform::SB_VERT), whileDragging);
}

// A memo with nothing to scroll shows its bar without a slider, as the
// skin's stand-alone bar does: no slider over the whole track, split
// where its middle would be.
TEST_F(MemoScrollWrapperTest, AnEmptyMemoShowsNoSliderOnItsBar) {
    memo->Lines()->Clear();
    UpdateScrollWnd(*data, wrapper);
    Settle();
    ASSERT_NE(wrapper, nullptr);
    TxScrollBar& bar = *wrapper->VertBar;
    ASSERT_TRUE(bar.BarVisible);
    const TRect barRect = wrapper->VertBarRect();
    platform::RECT window{};
    platform::GetWindowRect(memo->Handle(), &window);
    // Down the middle of the track between the arrows: one plain track, no
    // slider and no seam where a slider's middle would be.
    const int arrow = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    // The bar's rectangle is in screen coordinates, but WindowPixel counts from the window's
    // corner, so the window's left and top are taken off.
    const int x = (barRect.Left + barRect.Right) / 2 - window.left;
    std::set<std::uint32_t> track;
    // The set keeps one entry for each different colour, so a slider or seam would make it larger
    // than 1. A track too short to sample would leave it empty and fail as well.
    for (int y = barRect.Top + arrow + 2; y < barRect.Bottom - arrow - 2; ++y)
        track.insert(platform::testing::WindowPixel(memo->Handle(), x, y - window.top) & 0xFFFFFFu);
    EXPECT_EQ(track.size(), 1u);
    EXPECT_EQ(HitTestBar(bar, barRect, (barRect.Left + barRect.Right) / 2, (barRect.Top + barRect.Bottom) / 2),
              kPartNone);
}

TEST_F(MemoScrollWrapperTest, AMemoLosingItsSkinGetsItsOwnBarsBack) {
    UpdateScrollWnd(*data, wrapper);
    Settle();
    ASSERT_NE(wrapper, nullptr);
    data->SetSkinSection("NO_SUCH_SECTION");
    // The section name and the index are both changed, and the check below makes sure that the
    // data really has no skin before the update runs.
    data->SectionIndex = -1;
    ASSERT_FALSE(data->HasSkin());
    UpdateScrollWnd(*data, wrapper);
    Settle();
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), nullptr);
    EXPECT_EQ(HitOnBar(), platform::HTVSCROLL);  // the memo's own answer again
    // Its window procedure is its own again: a message reaches it and nothing else.
    memo->Lines()->Add("ещё");
    Settle();
    // 200 lines from SetUp and the new one: the line arrived, and only once.
    EXPECT_EQ(memo->Lines()->Count(), 201);
}

// The wheel's message runs on in the wrapper after the memo's own handling,
// so the wrapper the skin's loss lets go there must outlive that message.
TEST_F(MemoScrollWrapperTest, AWrapperThatLosesItsSkinDuringItsOwnMessageGoesWhenTheMessageReturns) {
    // The memo's own handling, below the wrapper made next.
    const auto own = memo->WindowProc;
    bool lostInside = false;
    // This handler is installed before the wrapper, so the wrapper calls down into it. The wrapper
    // is thus still on the call stack when UpdateScrollWnd lets it go here. The flag keeps this to
    // the first wheel message.
    memo->WindowProc = [&](TMessage& m) {
        own(m);
        if (m.Msg != platform::WM_MOUSEWHEEL || lostInside) return;
        lostInside = true;
        data->SetSkinSection("NO_SUCH_SECTION");
        data->SectionIndex = -1;
        UpdateScrollWnd(*data, wrapper);
    };
    UpdateScrollWnd(*data, wrapper);
    Settle();
    ASSERT_NE(wrapper, nullptr);
    // The wheel's turn is a signed value in the high word of wParam; -120 is one notch down.
    platform::SendMessage(memo->Handle(), platform::WM_MOUSEWHEEL,
                          platform::MAKEWPARAM(0, static_cast<platform::WORD>(-120)), 0);
    ASSERT_TRUE(lostInside);
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), nullptr);
    EXPECT_EQ(HitOnBar(), platform::HTVSCROLL);
    // The handler refers to this test's local variables, so it must not stay on the memo after the
    // test returns.
    memo->WindowProc = own;
}

TEST_F(MemoScrollWrapperTest, AWrapperUnhookedByARecreatedWindowIsReplaced) {
    UpdateScrollWnd(*data, wrapper);
    Settle();
    TxScrollWnd* first = wrapper.get();
    memo->Perform(CM_RECREATEWND, 0, 0);
    Settle();
    // The old wrapper is still held by the fixture here, so it may be read; after the next update
    // the pointer must not be used. The checks below go by the Unhooked flag and the registered
    // wrapper, since a new object could get the old address.
    ASSERT_TRUE(first->Unhooked);
    UpdateScrollWnd(*data, wrapper);
    Settle();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->Unhooked);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), wrapper.get());
}

}  // namespace
