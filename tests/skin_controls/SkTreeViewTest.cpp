#include "tests/support/ColorPixels.h"
#include "SkinnedControlFixture.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/lists/SkListView.h"
#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/controls/trees/SkTreeView.h"
#include "ui/graphics/Bitmap.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/TreeViewMessages.h"
#include "platform/window/WindowTree.h"

namespace {

// The classic skin's "SELECTION" colour and font colour as the pixels hold them.
constexpr std::uint32_t kSkTreeSelection = 0x2E7DD0;
// Text in the selection's light font colour: every channel well above the selection's own.
constexpr std::uint32_t kSkTreeLightChannel = 0xC0;
// Text in a dark font colour.
constexpr std::uint32_t kSkTreeDarkChannel = 0x40;

class SkTreeViewTest : public SkinnedControlTest {
protected:
    // A loaded tree (as a form stream leaves it) with two roots, the first open with a child.
    TSkTreeView* AddTree() {
        auto* tree = Add<TSkTreeView>(10, 10, 200, 150);
        TTreeNode* flights = tree->Items().Add(nullptr, "Полёты");
        tree->Items().AddChild(flights, "2024");
        tree->Items().Add(nullptr, "Журналы");
        flights->SetExpanded(true);
        tree->Loaded();
        return tree;
    }
    static std::uint32_t Pixels(TColor color) { return RgbToPixel(ColorToRGB(color)); }
    // A client point in the window's pixels.
    static std::uint32_t At(const Shot& shot, platform::HWND window, int x, int y) {
        platform::POINT p{x, y};
        platform::ClientToScreen(window, &p);
        platform::RECT w;
        platform::GetWindowRect(window, &w);
        return shot(p.x - w.left, p.y - w.top);
    }
    static int Count(const Shot& shot, platform::HWND window, const TRect& r, std::uint32_t color) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(shot, window, x, y) == color;
        return n;
    }
    // Pixels of a client rectangle whose every channel is at least (light) or below (dark) the bound.
    static int CountByChannels(const Shot& shot, platform::HWND window, const TRect& r, bool light) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t p = At(shot, window, x, y);
                const std::uint32_t channels[] = {p >> 16, (p >> 8) & 0xFF, p & 0xFF};
                n += std::all_of(std::begin(channels), std::end(channels),
                                 [&](std::uint32_t c) { return light ? c >= kSkTreeLightChannel : c < kSkTreeDarkChannel; });
            }
        return n;
    }
    static int CountLight(const Shot& shot, platform::HWND window, const TRect& r) { return CountByChannels(shot, window, r, true); }
    static int CountDark(const Shot& shot, platform::HWND window, const TRect& r) { return CountByChannels(shot, window, r, false); }
    // The outer two rings of a window's pixels, its frame.
    static std::vector<std::uint32_t> FramePixels(platform::HWND window) {
        const Shot shot(window);
        platform::RECT r;
        platform::GetWindowRect(window, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < 2; ++i) {
            for (int x = 0; x < width; ++x) ring.insert(ring.end(), {shot(x, i), shot(x, height - 1 - i)});
            for (int y = 0; y < height; ++y) ring.insert(ring.end(), {shot(i, y), shot(width - 1 - i, y)});
        }
        return ring;
    }
};

}  // namespace

TEST_F(SkTreeViewTest, AFocusedTreeShowsTheSkinsColoursFrameAndSelection) {
    form->SetBounds(40, 30, 480, 260);
    TSkTreeView* tree = AddTree();
    auto* edit = Add<TSkEdit>(220, 10, 200, 150);
    edit->SetAutoSize(false);  // as tall as the tree
    auto* elsewhere = Add<TSkEdit>(10, 170, 60, 22);
    ShowForm();
    // Unfocused, the frame is the skinned edit's, pixel for pixel.
    elsewhere->SetFocus();
    Settle();
    EXPECT_EQ(FramePixels(tree->Handle()), FramePixels(edit->Handle()));

    TTreeNode* selected = tree->Items().GetFirstNode()->GetNext();  // "2024"
    tree->SetSelected(selected);
    tree->SetFocus();
    tree->Invalidate();
    Settle();

    ASSERT_NE(tree->TreeWrapper(), nullptr);
    const platform::HWND window = tree->Handle();
    const Shot shot(window);
    const TSkGeneralData& section = manager.Skin().GeneralData[static_cast<std::size_t>(tree->SkinData()->SectionIndex)];
    const std::uint32_t background = Pixels(static_cast<TColor>(section.Color));
    EXPECT_EQ(tree->Color(), static_cast<TColor>(section.Color));
    EXPECT_EQ(tree->Font()->Color(), static_cast<TColor>(section.FontColor[0]));

    // The background below the rows and the unselected labels in the section's colour.
    EXPECT_EQ(At(shot, window, 150, 120), background);
    const TRect other = tree->DisplayRect(tree->Items().GetFirstNode(), true);
    EXPECT_EQ(At(shot, window, other.Right - 1, other.Top + 1), background);
    EXPECT_EQ(Count(shot, window, other, kSkTreeSelection), 0);

    // The selected label in the "SELECTION" section, its text in the section's font colour.
    const TRect label = tree->DisplayRect(selected, true);
    EXPECT_EQ(At(shot, window, label.Left, label.Top + 1), kSkTreeSelection);
    EXPECT_EQ(At(shot, window, label.Right - 1, label.Bottom - 2), kSkTreeSelection);
    EXPECT_GT(CountLight(shot, window, label), 0);
    EXPECT_EQ(CountDark(shot, window, label), 0);
    EXPECT_GT(CountDark(shot, window, other), 0) << "other labels keep the section's dark font colour";

}

TEST_F(SkTreeViewTest, AUsersOwnItemHandlerRunsFirstAndMayKeepTheNode) {
    auto* tree = Add<TSkTreeView>(10, 10, 200, 150);
    tree->Items().Add(nullptr, "Полёты");
    std::vector<TCustomDrawStage> seen;
    tree->OnAdvancedCustomDrawItem = [&](TCustomTreeView*, TTreeNode*, TCustomDrawState, TCustomDrawStage stage, bool&,
                                         bool& defaultDraw) {
        seen.push_back(stage);
        defaultDraw = stage != TCustomDrawStage::cdPostPaint;  // the handler paints the selection itself
    };
    tree->Loaded();
    ShowForm();
    tree->SetSelected(tree->Items().GetFirstNode());
    tree->SetFocus();
    seen.clear();
    tree->Invalidate();
    Settle();
    EXPECT_EQ(seen, (std::vector<TCustomDrawStage>{TCustomDrawStage::cdPrePaint, TCustomDrawStage::cdPostPaint}));
    const Shot shot(tree->Handle());
    EXPECT_EQ(Count(shot, tree->Handle(), tree->DisplayRect(tree->Items().GetFirstNode(), true), kSkTreeSelection), 0);
}

TEST_F(SkTreeViewTest, RemovingTheSkinGivesBackTheSystemColours) {
    TSkTreeView* tree = AddTree();
    ShowForm();
    ASSERT_NE(tree->TreeWrapper(), nullptr);
    ASSERT_NE(tree->Color(), clWindow);
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(tree->TreeWrapper(), nullptr);
    EXPECT_EQ(tree->Color(), clWindow);
    EXPECT_EQ(tree->Font()->Color(), clWindowText);
    EXPECT_EQ(platform::SendMessage(tree->Handle(), platform::TVM_GETBKCOLOR, 0, 0),
              static_cast<platform::LRESULT>(ColorToRGB(clWindow)));
}

// A tree's and a list view's bound label follows the control's place and
// visibility, but stays enabled when the control is disabled.
TEST_F(SkTreeViewTest, DisablingATreeOrAListLeavesItsBoundLabelAlone) {
    const auto check = [&](TWinControl& control, TSkBoundLabel& bound) {
        bound.SetCaption("Папки");
        bound.SetActive(true);
        ShowForm();
        TLabel* label = bound.LabelControl();
        ASSERT_NE(label, nullptr);
        control.SetEnabled(false);
        Settle();
        EXPECT_TRUE(label->Enabled());
        control.SetVisible(false);
        Settle();
        EXPECT_FALSE(label->Visible()) << "the label still follows the control's visibility";
    };
    {
        SCOPED_TRACE("tree");
        TSkTreeView* tree = AddTree();
        check(*tree, *tree->BoundLabel());
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("list view");
        auto* list = Add<TSkListView>(10, 10, 200, 150);
        check(*list, *list->BoundLabel());
    }
}
