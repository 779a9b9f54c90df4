/*
 * Runs a tree view inside a shown form and checks keys, mouse, label editing, scrolling, images
 * and painting against the node model behind it. The fixture builds either lazy folders that log
 * their events or flat numbered rows whose index is easy to compute. Input goes in through
 * simulated keys, clicks and wheel turns, and results are read from the control, its scroll bar or
 * its pixels. Pixel arithmetic rests on one layout: rows begin two pixels below the client top,
 * inside the frame, and each is RowHeight high.
 */
#include "ControlFixture.h"

#include "ui/controls/Button.h"
#include "ui/controls/TreeView.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/TreeViewMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

#include <functional>
#include <string>

namespace {

struct TreeViewControl : ControlFixture {
    // Folders whose children are made when first opened.
    TTreeView* MakeTree() {
        auto* tree = Add<TTreeView>(10, 10, 200, 150);
        // Children are added before the answer is given, so "locked" receives its two even though
        // it stays closed. Only top-level nodes are filled; a second-level folder claims children
        // but gets none.
        tree->OnExpanding = [this, tree](TObject*, TTreeNode* node, bool& allow) {
            log.push_back("expanding " + node->Text());
            if (node->Count() == 0 && node->Level() < 1)
                for (const char* name : {"logs", "settings"})
                    tree->Items().AddChild(node, node->Text() + "/" + name)->SetHasChildren(true);
            allow = node->Text() != "locked";
        };
        tree->OnChange = [this](TObject*, TTreeNode* node) { log.push_back("select " + node->Text()); };
        for (const char* name : {"home", "locked"}) tree->Items().Add(nullptr, name)->SetHasChildren(true);
        return tree;
    }
    std::vector<std::string> log;

    // Flat nodes "row 0" .. "row n-1" in a view of the given height.
    TTreeView* MakeRows(int count, int height = 150) {
        auto* tree = Add<TTreeView>(10, 10, 200, height);
        for (int i = 0; i < count; ++i) tree->Items().Add(nullptr, "row " + std::to_string(i));
        return tree;
    }
    // Counts along visible nodes, so children of closed nodes take no number. A node that is not
    // visible gives the total number of visible rows.
    static int RowOf(TTreeView* tree, const TTreeNode* node) {
        int row = 0;
        for (TTreeNode* n = tree->Items().GetFirstNode(); n && n != node; n = n->GetNextVisible()) ++row;
        return row;
    }
    // The mask must name the wanted fields before the call. The result is a copy, so tests call
    // this again after each change.
    static platform::SCROLLINFO Bar(TTreeView* tree) {
        platform::SCROLLINFO info;
        info.fMask = platform::SIF_ALL;
        EXPECT_TRUE(platform::GetScrollInfo(tree->Handle(), platform::SB_VERT, &info));
        return info;
    }
    static bool HasBar(TTreeView* tree) {
        return (platform::GetWindowLongPtr(tree->Handle(), platform::GWL_STYLE) & platform::WS_VSCROLL) != 0;
    }
    // The pointer is put over the tree first, then the wheel turns. A negative delta scrolls down.
    static void Wheel(TTreeView* tree, int delta) {
        TPoint p = tree->ClientToScreen({40, 40});
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::TurnWheel(delta);
        Pump();
    }
};

TEST_F(TreeViewControl, KeysExpandLazilyAndWalkTheRows) {
    auto* tree = MakeTree();
    ShowForm();
    Focus(tree);
    Key(platform::VK_DOWN);  // nothing selected: the first node
    Key(platform::VK_RIGHT);
    ASSERT_EQ(tree->Items().GetFirstNode()->Count(), 2);
    EXPECT_TRUE(tree->Items().GetFirstNode()->Expanded());
    Key(platform::VK_RIGHT);
    EXPECT_EQ(tree->Selected()->Text(), "home/logs");
    Key(platform::VK_RIGHT);  // a second-level folder makes nothing: its button goes
    EXPECT_FALSE(tree->Selected()->HasChildren());
    // The first Left goes from the closed home/logs up to home, and only the second one closes
    // home.
    Key(platform::VK_LEFT);
    Key(platform::VK_LEFT);  // the open parent closes
    EXPECT_FALSE(tree->Items().GetFirstNode()->Expanded());
    Key(platform::VK_ADD);
    Key(platform::VK_END);
    Key(platform::VK_ADD);  // refused by the handler
    EXPECT_FALSE(tree->Selected()->Expanded());
    // Opening with a key leaves the selection alone, so it adds only an "expanding" line.
    // "expanding locked" appears although the opening was refused, because the handler logs before
    // it answers.
    EXPECT_EQ(log, (std::vector<std::string>{"select home", "expanding home", "select home/logs",
                                              "expanding home/logs", "select home", "expanding home",
                                              "select locked", "expanding locked"}));
}

TEST_F(TreeViewControl, TheMouseOpensByTheButtonAndSelectsByTheLabel) {
    auto* tree = MakeTree();
    ShowForm();
    int row = tree->RowHeight();
    // The 2 skips the frame and half a row reaches the middle of the first row. The button opens
    // the node without selecting it, as the next two checks show.
    ClickAt(tree, 10, 2 + row / 2);  // the first row's button
    EXPECT_TRUE(tree->Items().GetFirstNode()->Expanded());
    EXPECT_EQ(tree->Selected(), nullptr);
    ClickAt(tree, 60, 2 + row + row / 2);  // the second row: home/logs
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), "home/logs");
    // With home open the rows are home, home/logs, home/settings and locked, so the fourth starts
    // at 2 + 3 * row.
    EXPECT_EQ(tree->GetNodeAt(60, 2 + 3 * row + 1)->Text(), "locked");
}

TEST_F(TreeViewControl, F2EditsTheSelectedTextEnterKeepsItEscapeDropsIt) {
    // edited lists the texts OnEdited should be given, before the handler changes them. It stays
    // empty where the handler must not be called.
    struct Case {
        const char* name;
        bool readOnly;
        platform::UINT closeKey;
        const char* typed;
        std::string expected;
        std::vector<std::string> edited;
    };
    const Case cases[] = {
        {"enter keeps the handler's text", false, platform::VK_RETURN, "archive", "archive (2)", {"archive"}},
        {"escape drops it", false, platform::VK_ESCAPE, "archive", "home", {}},
        {"read-only opens no edit", true, platform::VK_RETURN, "", "home", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a fresh form by calling SetUp and TearDown by hand. The framework calls
        // them around the test body too, so both must bear being run twice in a row.
        SetUp();
        auto* tree = MakeTree();
        tree->ReadOnly = k.readOnly;
        std::vector<std::string> edited;
        tree->OnEdited = [&](TObject*, TTreeNode*, std::string& text) {
            edited.push_back(text);
            // The text comes by reference and what the handler leaves in it is stored: "archive"
            // is recorded, "archive (2)" ends up in the node.
            text += " (2)";
        };
        ShowForm();
        Focus(tree);
        Key(platform::VK_DOWN);
        Key(platform::VK_F2);
        EXPECT_EQ(tree->IsEditing(), !k.readOnly);
        if (!k.readOnly) {
            EXPECT_EQ(tree->LabelEditor()->Text(), "home");
            EXPECT_TRUE(tree->LabelEditor()->Focused());
        }
        Type(k.typed);  // replaces the whole text, which the edit opens selected
        Key(k.closeKey);
        EXPECT_FALSE(tree->IsEditing());
        EXPECT_EQ(tree->Items().GetFirstNode()->Text(), k.expected);
        EXPECT_EQ(edited, k.edited);
        EXPECT_TRUE(tree->Focused()) << "the tree has the keys back";
        TearDown();
    }
}

TEST_F(TreeViewControl, ASlowSecondClickEditsAndLeavingTheEditKeepsIt) {
    // Time moves only when the test passes it, which makes the waits below exact.
    platform::testing::VirtualClockScope clock;
    auto* tree = MakeTree();
    auto* other = Add<TTreeView>(220, 10, 100, 100);
    ShowForm();
    int row = tree->RowHeight();
    int second = 2 + row + row / 2;  // "locked"
    ClickAt(tree, 30, second);
    // Waiting here keeps the next click from being joined with this one into a double click.
    PassDoubleClickTime();
    EXPECT_FALSE(tree->IsEditing()) << "the first click only selects";
    // The edit waits a double-click time for a second click that would make it a double.
    ClickAt(tree, 30, second);
    // One millisecond before the time is up there is still no edit; the single one after it opens
    // the edit.
    PassTime(platform::GetDoubleClickTime() - 1);
    EXPECT_FALSE(tree->IsEditing());
    PassTime(1);
    ASSERT_TRUE(tree->IsEditing());
    Type("old");
    // Moving the focus away accepts the typed text just as Enter does.
    Focus(other);
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_EQ(tree->Items().GetFirstNode()->GetNextSibling()->Text(), "old");
    // A double click on the selected node opens it instead of editing.
    ClickAt(tree, 30, 2 + row / 2);
    PassDoubleClickTime();
    ClickAt(tree, 30, 2 + row / 2);
    ClickAt(tree, 30, 2 + row / 2);
    // The first of the two quick clicks hit a selected node and could have started an edit.
    // Letting the time run out shows that the double click called it off.
    PassDoubleClickTime();
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_TRUE(tree->Items().GetFirstNode()->Expanded());
}

TEST_F(TreeViewControl, EnterAndEscapeInTheEditPassTheFormsButtonsBy) {
    auto* tree = MakeTree();
    auto* ok = Add<TButton>(220, 10);
    ok->SetDefault(true);
    auto* cancel = Add<TButton>(220, 50);
    cancel->Cancel = true;
    int presses = 0;
    // Both buttons share one counter, so a press of either would show.
    ok->OnClick = cancel->OnClick = [&](TObject*) { ++presses; };
    ShowForm();
    Focus(tree);
    Key(platform::VK_DOWN);
    // F2 opens the edit anew for each key, and both keys must close it without reaching the form.
    for (platform::UINT key : {platform::VK_ESCAPE, platform::VK_RETURN}) {
        Key(platform::VK_F2);
        ASSERT_TRUE(tree->IsEditing());
        Key(key);
        EXPECT_FALSE(tree->IsEditing());
    }
    EXPECT_EQ(presses, 0);
    Key(platform::VK_RETURN);
    EXPECT_EQ(presses, 1) << "outside the edit Enter is the form's again";
}

TEST_F(TreeViewControl, TheScrollRangeFollowsTheOpenRows) {
    auto* tree = MakeRows(4);
    ShowForm();
    int page = tree->VisibleRows();
    // More than four rows must fit for two reasons: the four starting rows need no bar, and
    // neither do the five left after the final collapse.
    ASSERT_GT(page, 4);
    EXPECT_FALSE(HasBar(tree)) << "four rows fit";
    TTreeNode* first = tree->Items().GetFirstNode();
    for (int i = 0; i < page; ++i) tree->Items().AddChild(first, "child " + std::to_string(i));
    EXPECT_FALSE(HasBar(tree)) << "children of a closed node add no rows";
    first->Expand();
    ASSERT_TRUE(HasBar(tree));
    // nMax is the index of the last row, not the number of rows. With a page of 7 there would be
    // 11 rows and nMax would be 10.
    EXPECT_EQ(Bar(tree).nMax, 4 + page - 1);
    EXPECT_EQ(static_cast<int>(Bar(tree).nPage), page);
    tree->Items().Add(nullptr, "added while shown");
    EXPECT_EQ(Bar(tree).nMax, 4 + page);
    // Deleting a child of an open node removes a row, which takes back the one added above.
    tree->Items().GetFirstNode()->Item(0)->Delete();
    EXPECT_EQ(Bar(tree).nMax, 4 + page - 1);
    first->Collapse();
    EXPECT_FALSE(HasBar(tree)) << "closed again, the rows fit";
}

TEST_F(TreeViewControl, TheWheelAndTheBarScrollWithinTheRows) {
    auto* tree = MakeRows(40);
    ShowForm();
    int page = tree->VisibleRows();
    int last = 40 - page;  // the top row of the last page
    // Each step starts where the one before it stopped. A notch is three rows, so the top goes 0,
    // 3, 9, 6; twenty more notches ask for 60 rows and stop at the last page.
    const struct {
        const char* step;
        std::function<void()> act;
        int top;
    } steps[] = {
        {"a notch down", [&] { Wheel(tree, -platform::WHEEL_DELTA); }, 3},
        {"two notches down", [&] { Wheel(tree, -2 * platform::WHEEL_DELTA); }, 9},
        {"a notch up", [&] { Wheel(tree, platform::WHEEL_DELTA); }, 6},
        {"far down stops at the last page", [&] { Wheel(tree, -20 * platform::WHEEL_DELTA); }, last},
        {"a line up by the bar", [&] { platform::SendMessage(tree->Handle(), platform::WM_VSCROLL, platform::SB_LINEUP, 0); }, last - 1},
        {"a page up by the bar", [&] { platform::SendMessage(tree->Handle(), platform::WM_VSCROLL, platform::SB_PAGEUP, 0); }, last - 1 - page},
        {"the top by the bar", [&] { platform::SendMessage(tree->Handle(), platform::WM_VSCROLL, platform::SB_TOP, 0); }, 0},
        {"far up stops at the first row", [&] { Wheel(tree, 5 * platform::WHEEL_DELTA); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        Pump();
        // The checks below need a top item: for a null node RowOf would just count all the rows.
        ASSERT_NE(tree->TopItem(), nullptr);
        EXPECT_EQ(RowOf(tree, tree->TopItem()), step.top);
        EXPECT_EQ(Bar(tree).nPos, step.top);
        // Clicks find what is shown: the first row under the pointer is the top item.
        EXPECT_EQ(tree->GetNodeAt(40, 2 + tree->RowHeight() / 2), tree->TopItem());
    }
}

TEST_F(TreeViewControl, TheSelectionIsKeptInView) {
    auto* tree = MakeRows(40);
    ShowForm();
    Focus(tree);
    int page = tree->VisibleRows();
    // A node is in view when its row lies from the top row up to, but not including, top + page.
    auto shown = [&](TTreeNode* node) {
        int top = RowOf(tree, tree->TopItem());
        int row = RowOf(tree, node);
        return row >= top && row < top + page;
    };
    Key(platform::VK_DOWN);  // selects the first row
    Key(platform::VK_END);
    ASSERT_EQ(tree->Selected()->Text(), "row 39");
    EXPECT_TRUE(shown(tree->Selected()));
    // Row 39 is the bottom row of the view, so the top is 39 - page + 1.
    EXPECT_EQ(RowOf(tree, tree->TopItem()), 40 - page);
    EXPECT_EQ(Bar(tree).nPos, 40 - page);
    Wheel(tree, 20 * platform::WHEEL_DELTA);  // the selection scrolled away
    EXPECT_FALSE(shown(tree->Selected()));
    Key(platform::VK_UP);  // the keys bring it back, at the bottom
    EXPECT_EQ(tree->Selected()->Text(), "row 38");
    // The view scrolls only as far as needed: row 38 enters from below and becomes the last row
    // shown.
    EXPECT_EQ(RowOf(tree, tree->TopItem()), 38 - page + 1);
    tree->SetSelected(tree->Items().GetFirstNode()->GetNextSibling());  // above the top: it becomes the top
    EXPECT_EQ(tree->TopItem()->Text(), "row 1");
    // A collapse that hides the top row brings its closed parent to the top.
    TTreeNode* parent = tree->Items().GetFirstNode();
    for (int i = 0; i < 30; ++i) tree->Items().AddChild(parent, "inner " + std::to_string(i));
    parent->Expand();
    tree->SetSelected(parent->Item(20));
    ASSERT_TRUE(shown(parent->Item(20)));
    // With 30 inner rows open, top-level item 5 is at row 35, which scrolls the view down among
    // the inner rows. After the collapse it is row 5 again.
    tree->SetSelected(tree->Items().TopLevelItem(5));
    parent->Collapse();
    EXPECT_TRUE(shown(tree->Selected()));
    EXPECT_EQ(RowOf(tree, tree->TopItem()), 0);
}

TEST_F(TreeViewControl, TheImageListMessageSetsAndAnswersTheNodeImages) {
    auto* tree = MakeRows(2);
    TImageList first(nullptr), second(nullptr);
    ShowForm();
    auto send = [&](platform::UINT msg, platform::WPARAM which, TCustomImageList* list) {
        return platform::SendMessage(tree->Handle(), msg, which, reinterpret_cast<platform::LPARAM>(list));
    };
    // Setting a list answers with the one it replaces: nothing the first time, then the first list
    // when the second is set.
    EXPECT_EQ(send(platform::TVM_SETIMAGELIST, platform::TVSIL_NORMAL, &first), 0);
    EXPECT_EQ(tree->Images(), &first);
    EXPECT_EQ(send(platform::TVM_SETIMAGELIST, platform::TVSIL_NORMAL, &second), reinterpret_cast<platform::LRESULT>(&first));
    EXPECT_EQ(send(platform::TVM_GETIMAGELIST, platform::TVSIL_NORMAL, nullptr), reinterpret_cast<platform::LRESULT>(&second));
    // State images are not drawn here: the node images stay.
    EXPECT_EQ(send(platform::TVM_SETIMAGELIST, platform::TVSIL_STATE, &first), 0);
    EXPECT_EQ(tree->Images(), &second);
    // A null list takes the images away again.
    send(platform::TVM_SETIMAGELIST, platform::TVSIL_NORMAL, nullptr);
    EXPECT_EQ(tree->Images(), nullptr);
}

TEST_F(TreeViewControl, ANodesOverlayImageIsDrawnOverItsImage) {
    auto* tree = MakeRows(2);
    TImageList images(nullptr);
    images.SetSize(16, 16);
    // 16 by 16 makes 256 pixels, all opaque red, with alpha in the top byte.
    images.AddPixels(TPixels(256, 0xFFFF0000u));  // red
    // Zero pixels are fully transparent, so the overlay changes nothing but the one corner set
    // next.
    TPixels corner(256, 0);
    corner[0] = 0xFF0000FFu;  // blue in its top-left pixel
    images.AddPixels(corner);
    // Makes image 1 overlay number 0, which is the number OverlayIndex refers to below.
    images.Overlay(1, 0);
    tree->SetImages(&images);
    tree->Items().TopLevelItem(0)->ImageIndex = 0;
    tree->Items().TopLevelItem(1)->ImageIndex = 0;
    tree->Items().TopLevelItem(1)->OverlayIndex = 0;
    ShowForm();
    const WindowShot shot = WindowShot::OfClientArea(tree->Handle());
    // The image's top-left pixel in each row: the first red image pixel found, stepping back over the overlay's.
    auto imageCorner = [&](int row) {
        const TRect rect = tree->DisplayRect(tree->Items().TopLevelItem(row), false);
        // Scanning goes along each line from the left, then down, so the first red pixel found is
        // the image's top-left one unless something covers it. Without any red the result is -1,
        // -1.
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = 0; x < tree->ClientWidth(); ++x)
                if (shot(x, y) == PixelColor(clRed)) return TPoint{x, y};
        return TPoint{-1, -1};
    };
    const TPoint plain = imageCorner(0), overlaid = imageCorner(1);
    // Both must be found before their coordinates are used to read the shot.
    ASSERT_GE(plain.X, 0);
    ASSERT_GE(overlaid.X, 0);
    EXPECT_EQ(shot(plain.X, plain.Y), PixelColor(clRed)) << "no overlay: the image's own corner";
    // With the overlay the red image begins one pixel later: its corner pixel is blue.
    EXPECT_EQ(overlaid.X, plain.X + 1);
    EXPECT_EQ(shot(plain.X, overlaid.Y), PixelColor(clBlue));
}

TEST_F(TreeViewControl, OnlyWholeRowsArePaintedWhereClicksFindThem) {
    auto* tree = MakeRows(6);
    int row = tree->RowHeight();
    // Room for three rows and half of a fourth inside the two-pixel frame.
    tree->SetBounds(10, 10, 200, 4 + 3 * row + row / 2);
    // Keeps the selection painted while the button has the focus; the fill checks depend on it.
    tree->HideSelection = false;
    // Wide labels make sure that the sampled column lies inside the selected label and that the
    // text leaves ink to find.
    for (int i = 0; i < 6; ++i) tree->Items().TopLevelItem(i)->SetText("WWWWWWWWWW");
    tree->SetSelected(tree->Items().GetFirstNode());
    auto* other = Add<TButton>(250, 10);
    ShowForm();
    Focus(other);  // the selection shows filled, without a focus rectangle
    ASSERT_EQ(tree->VisibleRows(), 3);
    const int x = tree->Indent + 4;  // inside the selected label
    const std::uint32_t fill = PixelColor(clBtnFace);
    // The selected first row fills from the frame's inside edge down one row, as GetNodeAt reads it.
    EXPECT_EQ(ClientPixel(tree, x, 2), fill);
    // The first row covers y from 2 to 1 + row, so this is its last line, and 2 + row already
    // belongs to the second row.
    EXPECT_EQ(ClientPixel(tree, x, 1 + row), fill);
    EXPECT_NE(ClientPixel(tree, x, 2 + row), fill);
    EXPECT_EQ(tree->GetNodeAt(x, 1 + row), tree->Items().GetFirstNode());
    // Below the third row nothing is drawn and nothing is hit.
    int belowRows = 2 + 3 * row;
    EXPECT_EQ(tree->GetNodeAt(x, belowRows + 1), nullptr);
    const WindowShot shot = WindowShot::OfClientArea(tree->Handle());
    // The frame's two pixels are left out at the bottom and on the right, and the scan starts at
    // the indent where labels begin.
    for (int y = belowRows; y < tree->ClientHeight() - 2; ++y)
        for (int px = tree->Indent; px < tree->ClientWidth() - 2; ++px)
            ASSERT_EQ(shot(px, y), PixelColor(clWindow)) << "a cut row at " << px << "," << y;
    // The third row's text is there to see.
    bool inked = false;
    // Without this, a view that painted no rows at all would pass the empty-area check above. The
    // search stops at the first pixel that differs from the background.
    for (int y = 2 + 2 * row; y < belowRows && !inked; ++y)
        for (int px = tree->Indent; px < tree->Indent + 60 && !inked; ++px)
            inked = shot(px, y) != PixelColor(clWindow);
    EXPECT_TRUE(inked);
}

}  // namespace
