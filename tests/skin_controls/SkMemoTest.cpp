// The skinned memo: the section's colours on its client, its events, skin
// removal and deferred painting.

#include "SkinnedControlFixture.h"

#include "skin/controls/edits/SkMemo.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/graphics/Colors.h"

#include <algorithm>

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"

namespace {

using SkMemoTest = SkinnedControlTest;

TSkMemo* AddMemo(TForm& form, int top) {
    auto* memo = new TSkMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(20, top, 200, 80);
    return memo;
}

TEST_F(SkMemoTest, PaintingGivesTheMemoTheSectionsColoursUnlessItKeepsItsOwn) {
    TSkMemo* skinned = AddMemo(*form, 10);
    TSkMemo* own = AddMemo(*form, 100);
    own->SkinData()->SetCustomColor(true);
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

TEST_F(SkMemoTest, RemovingTheSkinRecreatesTheWindowInTheStandardColours) {
    TSkMemo* memo = AddMemo(*form, 10);
    ShowForm();
    const platform::HWND before = memo->Handle();
    manager.SetActive(false);
    Settle();
    EXPECT_NE(memo->Handle(), before);
    EXPECT_EQ(memo->Color(), clWindow);
    EXPECT_EQ(memo->Font()->Color(), clWindowText);
}

// The memo's background is still erased; its text waits.
TEST_F(SkMemoTest, PaintingWaitsWhileTheParentUpdates) {
    TSkMemo* memo = AddMemo(*form, 10);
    memo->SetText("первая");
    ShowForm();
    const auto before = Shot(memo->Handle());
    auto client = [&](const Shot& shot) {
        std::vector<std::uint32_t> out;
        for (int y = 4; y < 30; ++y)
            for (int x = 4; x < 120; ++x) out.push_back(shot(x, y));
        return out;
    };
    const auto first = client(before);
    auto inked = [](const std::vector<std::uint32_t>& pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p != pixels.front(); });
    };
    ASSERT_TRUE(inked(first));
    memo->SkinData()->DeferPaint = true;
    memo->SetText("вторая");
    Settle();
    EXPECT_FALSE(inked(client(Shot(memo->Handle()))));
    memo->SkinData()->DeferPaint = false;
    memo->Invalidate();
    Settle();
    const auto second = client(Shot(memo->Handle()));
    EXPECT_TRUE(inked(second));
    EXPECT_NE(second, first);
}

}  // namespace
