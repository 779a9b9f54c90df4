// The skinned memo: the section's colours on its client, its events, skin
// removal and deferred painting.

#include "SkinnedControlFixture.h"

#include "skin/controls/edits/SkMemo.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "ui/graphics/Colors.h"

#include <algorithm>

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"

namespace {

using SkMemoTest = SkinnedControlTest;

// The form is passed as owner and set as parent, and callers keep only a bare pointer. At 80
// pixels high, memos with tops 10 and 100 leave a gap of 10 between them.
TSkMemo* AddMemo(TForm& form, int top) {
    auto* memo = new TSkMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(20, top, 200, 80);
    return memo;
}

// A memo full of log lines with a vertical bar.
TMemo* FillLog(TMemo* memo) {
    memo->SetScrollBars(TScrollStyle::ssVertical);
    // Two hundred lines are far more than an 80-pixel memo shows, so the bar has a range to scroll
    // through.
    for (int line = 0; line < 200; ++line) memo->Lines()->Add("Строка журнала " + std::to_string(line));
    return memo;
}

// The pixels of a window's right strip of `width`, row by row, inside the frame's top and bottom.
std::vector<std::uint32_t> RightStrip(platform::HWND window, int width) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    const auto surface = platform::testing::WindowPixels(window);
    std::vector<std::uint32_t> pixels;
    // The size comes from differences of screen coordinates, while x and y count from the window's
    // own corner. Four rows are left out at the top and bottom and two columns at the right, so a
    // row gives width - 2 pixels. Callers pass the bar's width plus 2 to get exactly the bar's
    // columns.
    for (int y = 4; y < r.bottom - r.top - 4; ++y)
        for (int x = r.right - r.left - width; x < r.right - r.left - 2; ++x)
            pixels.push_back(surface->Get(x, y) & 0xFFFFFFu);
    return pixels;
}

TEST_F(SkMemoTest, ASkinnedMemoShowsTheSkinsScrollBarAndScrollsByIt) {
    TSkMemo* memo = static_cast<TSkMemo*>(FillLog(AddMemo(*form, 10)));
    // The plain memo has the same text, size and bar style, so the two strips are equally long and
    // can be compared pixel by pixel.
    auto* plain = static_cast<TMemo*>(FillLog(new TMemo(form.get())));
    plain->SetParent(form.get());
    plain->SetBounds(20, 100, 200, 80);
    ShowForm();
    ASSERT_NE(memo->EditWrapper(), nullptr);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), memo->EditWrapper());
    // The bar is the skin's, not the one the plain memo beside it paints.
    const int barWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    const std::vector<std::uint32_t> skinned = RightStrip(memo->Handle(), barWidth + 2);
    const std::vector<std::uint32_t> own = RightStrip(plain->Handle(), barWidth + 2);
    ASSERT_EQ(skinned.size(), own.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < skinned.size(); ++i) differing += skinned[i] != own[i] ? 1 : 0;
    // More than a quarter of the strip must differ, so a few stray pixels don't pass for another
    // bar. With a bar 16 wide and 72 rows read, that is more than 288 of 1152 pixels.
    EXPECT_GT(differing, skinned.size() / 4);

    // A click on the lower arrow scrolls a line; dragging the slider follows the mouse.
    const TRect bar = memo->EditWrapper()->VertBarRect();
    const int x = (bar.Left + bar.Right) / 2;
    const int arrow = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    // Half an arrow's height above the bar's bottom is the middle of the lower arrow.
    platform::testing::MoveMouse(x, bar.Bottom - arrow / 2);
    platform::testing::PressMouse(0);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_EQ(platform::GetScrollPos(memo->Handle(), platform::SB_VERT), 1);
    int size = 0, start = 0;
    // The slider is measured after the arrow click, because the scrolled line may have moved it.
    // The press must land on its middle, start + size / 2, to begin a drag.
    CalcSlider(*memo->EditWrapper()->VertBar, bar, size, start);
    platform::testing::MoveMouse(x, start + size / 2);
    platform::testing::PressMouse(0);
    Settle();
    platform::testing::MoveMouse(x, bar.Bottom + 50);  // past the end: the last position
    Settle();
    platform::testing::ReleaseMouse(0);
    Settle();
    platform::SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(memo->Handle(), platform::SB_VERT, &info);
    EXPECT_EQ(info.nPos, info.nMax - static_cast<int>(info.nPage) + 1);
    // The wrapper's bar holds its own scroll info, which must agree with the window's after the
    // drag.
    EXPECT_EQ(memo->EditWrapper()->VertBar->Info.nPos, info.nPos);
}

TEST_F(SkMemoTest, TheWrapperLeavesWithTheSkinAndComesBackWithIt) {
    TSkMemo* memo = static_cast<TSkMemo*>(FillLog(AddMemo(*form, 10)));
    ShowForm();
    ASSERT_NE(memo->EditWrapper(), nullptr);
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(memo->EditWrapper(), nullptr);
    // The memo's pointer and the lookup by window handle are checked separately, as either could
    // still lead to the old wrapper.
    EXPECT_EQ(GetWndWrapper(memo->Handle()), nullptr);
    manager.SetActive(true);
    Settle();
    ASSERT_NE(memo->EditWrapper(), nullptr);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), memo->EditWrapper());
    // A window made anew is wrapped again.
    memo->Perform(CM_RECREATEWND, 0, 0);
    Settle();
    ASSERT_NE(memo->EditWrapper(), nullptr);
    EXPECT_FALSE(memo->EditWrapper()->Unhooked);
    EXPECT_EQ(GetWndWrapper(memo->Handle()), memo->EditWrapper());
}

TEST_F(SkMemoTest, PaintingGivesTheMemoTheSectionsColoursUnlessItKeepsItsOwn) {
    TSkMemo* skinned = AddMemo(*form, 10);
    TSkMemo* own = AddMemo(*form, 100);
    own->SkinData()->SetCustomColor(true);
    // Both memos get the same red, so only the custom colour flag can account for the different
    // results below.
    skinned->SetColor(clRed);
    own->SetColor(clRed);
    ShowForm();
    const TSkGeneralData& edit =
        manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("EDIT")));
    EXPECT_EQ(skinned->SkinData()->SkinSection(), "EDIT");
    EXPECT_EQ(skinned->Color(), static_cast<TColor>(edit.Color));
    EXPECT_EQ(skinned->Font()->Color(), static_cast<TColor>(edit.FontColor[0]));
    EXPECT_EQ(own->Color(), clRed);
}

TEST_F(SkMemoTest, ScrollingToTheCaretAndVerticalScrollingAreTold) {
    TSkMemo* memo = AddMemo(*form, 10);
    memo->SetScrollBars(TScrollStyle::ssBoth);
    memo->SetWordWrap(false);
    for (int i = 0; i < 30; ++i) memo->Lines()->Add("строка " + std::to_string(i) + " с длинным продолжением вправо");
    int scrollCaret = 0, vscroll = 0;
    memo->OnScrollCaret = [&](TObject*) { ++scrollCaret; };
    memo->OnVScroll = [&](TObject*) { ++vscroll; };
    ShowForm();
    // The expected numbers are running totals, since the counters are not reset between cases. The
    // horizontal scroll therefore repeats the 1 and 1 of the case before it.
    struct Case {
        platform::UINT msg;
        platform::WPARAM wParam;
        int scrollCarets, vscrolls;
    } cases[] = {
        {platform::EM_SCROLLCARET, 0, 1, 0},
        {platform::WM_VSCROLL, platform::SB_LINEDOWN, 1, 1},
        {platform::WM_HSCROLL, platform::SB_LINERIGHT, 1, 1},  // nothing told
    };
    for (const Case& c : cases) {
        platform::SendMessage(memo->Handle(), c.msg, c.wParam, 0);
        EXPECT_EQ(scrollCaret, c.scrollCarets) << c.msg;
        EXPECT_EQ(vscroll, c.vscrolls) << c.msg;
    }
    EXPECT_EQ(memo->TopLine(), 1);
}

// The skinned frame of a disabled memo takes the look its DisabledKind asks
// for: none keeps the enabled frame, blended and grey ones differ from it.
TEST_F(SkMemoTest, ADisabledMemosFrameTakesItsDisabledKind) {
    TSkMemo* memo = AddMemo(*form, 10);
    ShowForm();
    // Collects the top rows and left columns within the border's width; the right and bottom edges
    // are not sampled.
    auto frame = [&] {
        const Shot shot(memo->Handle());
        std::vector<std::uint32_t> out;
        for (int y = 0; y < memo->Height(); ++y)
            for (int x = 0; x < memo->Width(); ++x)
                if (y < SingleBorderWidth(*memo) || x < SingleBorderWidth(*memo)) out.push_back(shot(x, y));
        return out;
    };
    const std::vector<std::uint32_t> enabled = frame();
    memo->SetEnabled(false);
    Settle();
    const std::vector<std::uint32_t> blended = frame();
    EXPECT_NE(blended, enabled);
    memo->SetDisabledKind(0);
    Settle();
    EXPECT_EQ(frame(), enabled);
    memo->SetDisabledKind(dkGrayed);
    Settle();
    const std::vector<std::uint32_t> grayed = frame();
    EXPECT_NE(grayed, enabled);
    // Being unlike the enabled frame is not enough: a grey kind drawn as the blend would pass that
    // check too.
    EXPECT_NE(grayed, blended);
}

TEST_F(SkMemoTest, RemovingTheSkinRecreatesTheWindowInTheStandardColours) {
    TSkMemo* memo = AddMemo(*form, 10);
    ShowForm();
    // The handle is kept from before the skin goes, because a changed handle is how the test
    // recognises a recreated window.
    const platform::HWND before = memo->Handle();
    manager.SetActive(false);
    Settle();
    EXPECT_NE(memo->Handle(), before);
    EXPECT_EQ(memo->Color(), clWindow);
    EXPECT_EQ(memo->Font()->Color(), clWindowText);
}

// Neither the background nor the text is painted while the parent updates:
// the client keeps what it showed.
TEST_F(SkMemoTest, PaintingWaitsWhileTheParentUpdates) {
    TSkMemo* memo = AddMemo(*form, 10);
    memo->SetText("первая");
    ShowForm();
    const auto before = Shot(memo->Handle());
    auto client = [&](const Shot& shot) {
        std::vector<std::uint32_t> out;
        // Rows 4 to 29 and columns 4 to 119 keep clear of the outer edge and take in the start of
        // the first line of text.
        for (int y = 4; y < 30; ++y)
            for (int x = 4; x < 120; ++x) out.push_back(shot(x, y));
        return out;
    };
    const auto first = client(before);
    // Pixels count as inked when one of them differs from the first, so an evenly filled area
    // gives false.
    auto inked = [](const std::vector<std::uint32_t>& pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p != pixels.front(); });
    };
    // Without visible text at the start, the later check for an unchanged client could pass on a
    // blank area.
    ASSERT_TRUE(inked(first));
    // The flag is set directly on the skin data, standing for a parent that is updating, and must
    // be set before the text changes.
    memo->SkinData()->DeferPaint = true;
    memo->SetText("вторая");
    Settle();
    EXPECT_EQ(client(Shot(memo->Handle())), first);
    memo->SkinData()->DeferPaint = false;
    memo->Invalidate();
    Settle();
    const auto second = client(Shot(memo->Handle()));
    EXPECT_TRUE(inked(second));
    // Ink alone could be the old text still standing, so the new picture must also differ from the
    // first.
    EXPECT_NE(second, first);
}

}  // namespace
