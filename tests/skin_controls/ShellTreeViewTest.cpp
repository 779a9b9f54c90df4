/*
 * Drives the shell tree view over real folders and compares its nodes, selection and drawing with
 * what is on disk. Nodes are read when their parent opens, so many tests expand a node first and
 * only then look at its children. Object types and the OnAddFolder veto are set before the root,
 * because SetRoot fills the tree at once. Changes that arrive by posted message or from outside
 * the program show only after messages are handled, which Settle and StepUntil take care of. A
 * refresh can replace nodes, so tests then find them again by text or compare folder paths.
 */
#include "tests/support/ColorPixels.h"
#include "ShellFolderFixture.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Painting.h"
#include "platform/shell/ShellIcons.h"
#include "platform/window/Placement.h"
#include "ui/graphics/Bitmap.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Thread.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Screen.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

class ShellTreeViewTest : public ShellFolderTest {
protected:
    void SetUp() override {
        ShellFolderTest::SetUp();
        // Catches the text of failures such as a root that cannot be opened, so no real box waits
        // for a click.
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { boxes.push_back(text); });
    }
    // For trees with the default settings. A test that needs files among the nodes, or a handler
    // that must see the first fill, adds its tree itself and calls SetRoot last.
    TSkShellTreeView* AddTree(const std::filesystem::path& root) {
        auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
        tree->SetRoot(root.string());
        return tree;
    }
    // Handles messages and calls queued for the main thread until the condition holds. With 500
    // rounds waiting up to 20 ms each, the waits add up to about 10 seconds before it gives up;
    // the last call looks once more after the final wait. The condition runs many times, so it
    // should have no side effects.
    template <class Condition>
    static bool StepUntil(Condition condition) {
        for (int i = 0; i < 500; ++i) {
            Settle();
            if (condition()) return true;
            CheckSynchronize(20);
        }
        return condition();
    }
    // Where in the shot's rows fromY..toY the list's image `index`, drawn
    // over `background`, shows whole; {-1, -1} when nowhere.
    static TPoint FindImage(const Shot& shot, int width, int fromY, int toY, TCustomImageList& images, int index,
                            TColor background) {
        // The picture to look for is drawn by the same list over the same background, so
        // half-transparent edges blend to the same colours as in the tree.
        TBitmap expected(images.Width(), images.Height(), TPixelFormat::pf32bit);
        expected.Canvas()->Brush()->SetColor(background);
        expected.Canvas()->FillRect({0, 0, images.Width(), images.Height()});
        images.Draw(expected.Canvas(), 0, 0, index);
        // The shot's pixels are compared without alpha, so the top byte is masked off here.
        auto pixel = [&](int x, int y) { return static_cast<std::uint32_t*>(expected.ScanLine(y))[x] & 0xFFFFFFu; };
        // Only places where the image fits whole are tried: rows 0 to 20 with an image 16 high
        // give tops 0 to 4. The search goes from top to bottom and left to right, so the first
        // match is the topmost one.
        for (int top = fromY; top + images.Height() <= toY; ++top)
            for (int left = 0; left + images.Width() <= width; ++left) {
                bool same = true;
                // Both loops stop at the first pixel that differs, which keeps the search over all
                // places cheap.
                for (int y = 0; same && y < images.Height(); ++y)
                    for (int x = 0; same && x < images.Width(); ++x) same = shot(left + x, top + y) == pixel(x, y);
                if (same) return {left, top};
            }
        return {-1, -1};
    }
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(ShellTreeViewTest, ARootPathShowsOneTopNodeWhoseFoldersOpenOnDemand) {
    // The slash at the end must not cost the node its name: the text is still "logs".
    TSkShellTreeView* tree = AddTree(logs.string() + "/");
    ASSERT_EQ(tree->Items().TopLevelCount(), 1);
    TTreeNode* top = tree->Items().GetFirstNode();
    EXPECT_EQ(top->Text(), "logs");
    EXPECT_TRUE(top->Expanded());
    EXPECT_EQ(tree->Selected(), top);
    EXPECT_EQ(ChildTexts(top), (std::vector<std::string>{"alpha", "Полёты"}));  // folders only

    TTreeNode* flights = Child(top, "Полёты");
    // A closed node already knows that it has something to open, though no child nodes exist yet;
    // Expand makes them.
    EXPECT_TRUE(flights->HasChildren());
    EXPECT_EQ(flights->Count(), 0) << "not read before it opens";
    // An empty folder offers nothing to open.
    EXPECT_FALSE(Child(top, "alpha")->HasChildren());
    flights->Expand();
    EXPECT_EQ(ChildTexts(flights), (std::vector<std::string>{"2024"}));
    EXPECT_EQ(TxCustomShellTreeView::NodeFolder(flights->GetFirstChild())->PathName(), (logs / "Полёты" / "2024").string());
}

// NodeFolder by place in the whole tree; ResetTree empties the tree and lets
// the system list go; PostRefresh reads the selected folder again once its
// message arrives.
TEST_F(ShellTreeViewTest, TheTreesOperationsByPlaceResetAndPostedRefresh) {
    TSkShellTreeView* tree = AddTree(logs);
    ShowForm();
    TTreeNode* top = tree->Items().GetFirstNode();
    TTreeNode* flights = Child(top, "Полёты");
    ASSERT_TRUE(flights);
    flights->Expand();
    // The place is the number of GetNext steps from the first node, through children before
    // siblings: logs is 0, alpha 1, "Полёты" 2 and its child "2024" 3.
    int place = 0;
    for (TTreeNode* n = top; n && n != flights; n = n->GetNext()) ++place;
    EXPECT_EQ(tree->NodeFolder(place), TxCustomShellTreeView::NodeFolder(flights));
    EXPECT_EQ(tree->NodeFolder(place + 1)->PathName(), (logs / "Полёты" / "2024").string());
    // Count is one past the last place, so this and -1 check both ends of the range; each gives
    // nullptr.
    EXPECT_EQ(tree->NodeFolder(tree->Items().Count()), nullptr);
    EXPECT_EQ(tree->NodeFolder(-1), nullptr);

    // The posted refresh reads the selected folder, so the one that gains a subfolder has to be
    // selected.
    tree->SetSelected(top);
    std::filesystem::create_directories(logs / "Новая");
    tree->PostRefresh();
    EXPECT_FALSE(Child(top, "Новая")) << "read before the message arrived";
    Settle();
    EXPECT_TRUE(Child(tree->Items().GetFirstNode(), "Новая"));

    ASSERT_EQ(tree->Images(), &TxShellImages::List(platform::shell::kSmallIconSize));
    tree->ResetTree();
    EXPECT_EQ(tree->Items().Count(), 0);
    EXPECT_EQ(tree->Images(), nullptr);
    // ResetTree does not forget the root: LoadRoot alone brings back the top node and the system
    // list.
    tree->LoadRoot();
    EXPECT_EQ(tree->Items().TopLevelCount(), 1);
    EXPECT_EQ(tree->Images(), &TxShellImages::List(platform::shell::kSmallIconSize));
}

TEST_F(ShellTreeViewTest, NodesShowTheirFolderAndFileIconsFromTheSystemList) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    // Files are left out by default, so both types are set before the root is read.
    tree->SetObjectTypes({TxShellObjectType::otFolders, TxShellObjectType::otNonFolders});
    tree->SetRoot(logs.string());
    ShowForm();
    TSkAlphaImageList& system = TxShellImages::List(platform::shell::kSmallIconSize);
    ASSERT_EQ(tree->Images(), &system);
    TTreeNode* flights = Child(tree->Items().GetFirstNode(), "Полёты");
    TTreeNode* notes = Child(tree->Items().GetFirstNode(), "notes.txt");
    ASSERT_TRUE(flights && notes);
    EXPECT_EQ(flights->ImageIndex, platform::shell::kFolderIconIndex);
    EXPECT_EQ(flights->SelectedIndex, platform::shell::kOpenFolderIconIndex) << "a selected folder shows open";
    EXPECT_NE(notes->ImageIndex, flights->ImageIndex);
    ASSERT_LT(notes->ImageIndex, system.Count()) << "every index shown is in the list";

    const Shot shot(tree->Handle());
    platform::RECT window{};
    platform::GetWindowRect(tree->Handle(), &window);
    // The shot covers the whole window with its frame, while DisplayRect counts from the client
    // area. The distance between the two origins is added to each row position below.
    const TPoint client = tree->ClientToScreen({0, 0});
    const int dx = client.X - window.left, dy = client.Y - window.top;  // the frame's width in the shot
    for (TTreeNode* node : {flights, notes}) {
        // The row's background, seen at its right end.
        const std::uint32_t rgb = shot(tree->Width() - dx - 8, tree->DisplayRect(node, true).Top + dy + 2);
        // The shot's RGB value is turned into the channel order TColor uses, so that FindImage can
        // fill its background with it.
        const auto background = static_cast<TColor>(RgbToPixel(rgb));
        // With false the rectangle is the whole row, the area to search; with true, further down,
        // it is the label alone.
        const TRect row = tree->DisplayRect(node, false);
        const TPoint at = FindImage(shot, tree->Width(), row.Top + dy, row.Bottom + dy, system, node->ImageIndex, background);
        ASSERT_GE(at.X, 0) << node->Text() << ": its icon is drawn";
        const TRect label = tree->DisplayRect(node, true);
        // Just before the label, within the node's row.
        EXPECT_LE(at.X + system.Width(), label.Left + dx) << node->Text();
        // Together with the check above this allows a gap of 0 to 4 pixels between the icon and
        // its label.
        EXPECT_GE(at.X + system.Width(), label.Left + dx - 4) << node->Text();
        EXPECT_GE(at.Y, label.Top + dy) << node->Text();
        EXPECT_LE(at.Y + system.Height(), label.Bottom + dy) << node->Text();
    }
}

TEST_F(ShellTreeViewTest, OpeningAFileNodeNeverRunsIt) {
    std::string marker = (folder.Path() / "ran").string();
    std::string script = (logs / "run.sh").string();
    // If the script ever ran, it would leave the marker file, which lies outside the tree being
    // shown.
    std::ofstream(script) << "#!/bin/sh\ntouch '" << marker << "'\n";
    ::chmod(script.c_str(), 0755);
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetObjectTypes({TxShellObjectType::otFolders, TxShellObjectType::otNonFolders});
    tree->SetRoot(logs.string());
    TTreeNode* file = Child(tree->Items().GetFirstNode(), "run.sh");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->HasChildren());
    // A file has no children to read, so the request must leave the node closed and start nothing.
    file->Expand();
    EXPECT_FALSE(file->Expanded());
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ShellTreeViewTest, SelectingAPathOpensTheWayDownToIt) {
    TSkShellTreeView* tree = AddTree(logs);
    const std::string deep = (logs / "Полёты" / "2024" / "март").string();
    // The path is given with a slash at the end and read back without it.
    tree->SelectPath(deep + "/");
    EXPECT_EQ(tree->SelectedPath(), deep);
    EXPECT_EQ(tree->Selected()->Text(), "март");
    // Both folders on the way down had to be opened, since their child nodes do not exist before
    // that.
    EXPECT_TRUE(tree->Selected()->Parent()->Expanded());
    EXPECT_TRUE(tree->Selected()->Parent()->Parent()->Expanded());

    // One path does not exist; the other exists but lies above the root, so no node can stand for
    // it. Both are refused with the same message.
    for (const std::string& bad : {(logs / "missing").string(), folder.Path().string()}) {
        try {
            tree->SelectPath(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Не удалось открыть папку: " + bad);
        }
        // A refused path leaves the earlier selection in place.
        EXPECT_EQ(tree->SelectedPath(), deep);
    }
}

// With files among the nodes, a file's path selects its node as a folder's does.
TEST_F(ShellTreeViewTest, SelectingAFilesPathSelectsItsNode) {
    // A space and letters outside ASCII in the name check that the path is matched as it is
    // written on disk.
    const std::filesystem::path file = logs / "Полёты" / "2024" / "полёт 1.txt";
    std::ofstream(file) << "1";
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetObjectTypes({TxShellObjectType::otFolders, TxShellObjectType::otNonFolders});
    tree->SetRoot(logs.string());
    tree->SelectPath(file.string());
    EXPECT_EQ(tree->SelectedPath(), file.string());
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), "полёт 1.txt");
    EXPECT_TRUE(tree->Selected()->Parent()->Expanded());
}

TEST_F(ShellTreeViewTest, TheDesktopRootLeadsToHomeAndTheFileSystem) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    // No root was set, so the tree starts from the desktop.
    tree->LoadRoot();
    TTreeNode* top = tree->Items().GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Рабочий стол");
    EXPECT_NE(Child(top, "Компьютер"), nullptr);
    // The path is found from the desktop down, though logs lies nowhere near the top node.
    tree->SelectPath(logs.string());
    EXPECT_EQ(tree->SelectedPath(), logs.string());
}

TEST_F(ShellTreeViewTest, AnUnreadableRootKeepsThePreviousTreeAndSaysSoOnce) {
    TSkShellTreeView* tree = AddTree(logs);
    const std::string missing = (folder.Path() / "nowhere").string();
    // Unlike SelectPath, which throws, a bad root is reported through the message box and SetRoot
    // returns normally.
    tree->SetRoot(missing);
    // Comparing the whole vector also proves that the failure was told exactly once.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Не удалось открыть папку: " + missing}));
    EXPECT_EQ(tree->Root(), logs.string());
    EXPECT_EQ(tree->Items().GetFirstNode()->Text(), "logs");
    // A file is no root either.
    const std::string file = (logs / "notes.txt").string();
    tree->SetRoot(file);
    EXPECT_EQ(boxes.back(), "Не удалось открыть папку: " + file);
    EXPECT_EQ(tree->Root(), logs.string());
    EXPECT_EQ(tree->Items().GetFirstNode()->Text(), "logs");
    std::string upper = logs.string();
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    tree->SetRoot(upper);  // other letters name another folder, and none is there
    EXPECT_EQ(tree->Root(), logs.string());
}

TEST_F(ShellTreeViewTest, AVetoedFolderIsLeftOutAlone) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    std::vector<std::string> offered;
    // Set before the root, because the folders are offered while SetRoot fills the tree. The
    // handler sees every candidate, and setting canAdd to false drops that one only.
    tree->OnAddFolder = [&](TObject*, TxShellFolder* f, bool& canAdd) {
        offered.push_back(f->Item().name);
        canAdd = f->Item().name != "alpha";
    };
    tree->SetRoot(logs.string());
    // The root itself is not offered, nor is notes.txt, since files are not among the object
    // types.
    EXPECT_EQ(offered, (std::vector<std::string>{"alpha", "Полёты"}));
    EXPECT_EQ(ChildTexts(tree->Items().GetFirstNode()), (std::vector<std::string>{"Полёты"}));
}

TEST_F(ShellTreeViewTest, RenamingByLabelEditRenamesOnDiskOrKeepsTheOldLabelAndSaysWhy) {
    TSkShellTreeView* tree = AddTree(logs);
    ShowForm();
    TTreeNode* alpha = Child(tree->Items().GetFirstNode(), "alpha");
    struct Case {
        std::string newName;
        std::string error;  // empty: renamed
    } cases[] = {
        {"Полёты", "Не удалось переименовать «alpha» в «Полёты»: Невозможно создать файл: такой файл уже существует."},
        {"a/b", "Не удалось переименовать «alpha» в «a/b»: Неверное имя файла, папки или метки тома."},
        {"бета", ""},
    };
    // The successful rename comes last: it reads the parent again, after which the alpha pointer
    // must not be used.
    for (const auto& c : cases) {
        tree->EditText(alpha);
        // The label's editor is used on the next line, so the test stops if editing did not start.
        ASSERT_TRUE(tree->IsEditing());
        tree->LabelEditor()->SetText(c.newName);
        if (c.error.empty()) {
            tree->EndEdit(true);
            // The parent is read again: the renamed folder's node is a new one in its place.
            TTreeNode* renamed = Child(tree->Items().GetFirstNode(), c.newName);
            ASSERT_NE(renamed, nullptr);
            EXPECT_EQ(TxCustomShellTreeView::NodeFolder(renamed)->PathName(), (logs / c.newName).string());
            EXPECT_TRUE(std::filesystem::is_directory(logs / c.newName));
            EXPECT_FALSE(std::filesystem::exists(logs / "alpha"));
        } else {
            try {
                // Ending the edit with true applies the new name; a refusal comes back as an
                // exception carrying the text the user would see.
                tree->EndEdit(true);
                ADD_FAILURE() << c.newName;
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), c.error);
            }
            // A refused rename does not read the parent again, so the old node, its label and its
            // folder are all still valid.
            EXPECT_EQ(alpha->Text(), "alpha");
            EXPECT_EQ(TxCustomShellTreeView::NodeFolder(alpha)->PathName(), (logs / "alpha").string());
            EXPECT_TRUE(std::filesystem::is_directory(logs / "alpha"));
        }
    }
}

TEST_F(ShellTreeViewTest, WithAutoRefreshFoldersMadeOrRemovedOutsideShowAndGo) {
    TSkShellTreeView* tree = AddTree(logs);
    ShowForm();
    tree->SetAutoRefresh(true);
    TTreeNode* top = tree->Items().GetFirstNode();
    std::filesystem::create_directory(logs / "Новая папка");
    // The change is noticed some time after it is made, so the test waits for it. The node is
    // fetched anew on each try rather than trusted to survive the refresh.
    EXPECT_TRUE(StepUntil([&] { return Child(tree->Items().GetFirstNode(), "Новая папка") != nullptr; }));
    std::filesystem::remove(logs / "alpha");
    EXPECT_TRUE(StepUntil([&] { return Child(tree->Items().GetFirstNode(), "alpha") == nullptr; }));
    // The top node is still the same object and still selected after both refreshes.
    EXPECT_EQ(tree->Items().GetFirstNode(), top);
    EXPECT_EQ(tree->Selected(), top);
}

TEST_F(ShellTreeViewTest, ASelectedFolderRemovedOutsideGoesAndItsParentIsSelected) {
    TSkShellTreeView* tree = AddTree(logs);
    ShowForm();
    // Selected before watching begins, so the folder removed next is the selected one.
    tree->SelectPath((logs / "Полёты" / "2024").string());
    tree->SetAutoRefresh(true);
    std::filesystem::remove_all(logs / "Полёты" / "2024");
    // The selection moves up to the parent, which has also lost its only child and with it the
    // sign that it can be opened.
    EXPECT_TRUE(StepUntil([&] { return tree->SelectedPath() == (logs / "Полёты").string(); }));
    EXPECT_EQ(tree->Selected()->Count(), 0);
    EXPECT_FALSE(tree->Selected()->HasChildren());
}

// A right click selects the node under it only while RightClickSelect, set
// by name as a form stores it, is on.
TEST_F(ShellTreeViewTest, ARightClickSelectsItsNodeOnlyWithRightClickSelect) {
    TSkShellTreeView* tree = AddTree(logs);
    // A right click would otherwise bring up the context menu, which is not what is tested here.
    tree->AutoContextMenus = false;
    ShowForm();
    TTreeNode* top = tree->Items().GetFirstNode();
    TTreeNode* alpha = Child(top, "alpha");
    for (const bool select : {false, true}) {
        SCOPED_TRACE(select);
        // Both rounds start from the top node, so a selection left from the round before cannot
        // pass for a result.
        tree->SetSelected(top);
        SetOrdProp(*tree, "RightClickSelect", select ? 1 : 0);
        // Aims at the middle of the label, in screen coordinates, as the mouse functions take
        // them.
        const TRect r = tree->DisplayRect(alpha, true);
        const TPoint at = tree->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        platform::testing::MoveMouse(at.X, at.Y);
        platform::testing::PressMouse(1);
        platform::testing::ReleaseMouse(1);
        Settle();
        EXPECT_EQ(tree->Selected(), select ? alpha : top);
    }
}

// Refreshing a node keeps the row the view starts with, and filling a node
// shows the hourglass until the node is filled.
TEST_F(ShellTreeViewTest, RefreshingANodeKeepsTheTopRowAndFillingShowsTheHourglass) {
    // Two digits with a leading zero, d00 to d29, make the order by name the same as the order by
    // number. Each name takes 3 characters and the closing zero, well within the buffer.
    for (int i = 0; i < 30; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "d%02d", i);
        std::filesystem::create_directories(logs / "alpha" / name);
    }
    TSkShellTreeView* tree = AddTree(logs.string());
    ShowForm();
    std::vector<TCursor> during;
    // Called for each folder while a node is being filled, so it records the cursor the user would
    // see at that moment.
    tree->OnAddFolder = [&](TObject*, TxShellFolder*, bool&) { during.push_back(Screen->Cursor()); };
    Screen->SetCursor(crDefault);
    TTreeNode* alpha = Child(tree->Items().GetFirstNode(), "alpha");
    alpha->Expand();
    ASSERT_EQ(alpha->Count(), 30);
    // With nothing recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(during.empty());
    for (TCursor cursor : during) EXPECT_EQ(cursor, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crDefault);

    TTreeNode* d10 = Child(alpha, "d10");
    // Scrolls to a row in the middle of the branch, so that a view jumping back to its start would
    // be noticed.
    tree->SetTopItem(d10);
    ASSERT_EQ(tree->TopItem(), d10);
    during.clear();
    tree->RefreshNode(alpha);
    ASSERT_NE(tree->TopItem(), nullptr);
    // Compared by path and not by pointer, since the refresh may have put a new node in place of
    // d10.
    EXPECT_EQ(TxCustomShellTreeView::NodeFolder(tree->TopItem())->PathName(), (logs / "alpha" / "d10").string());
    for (TCursor cursor : during) EXPECT_EQ(cursor, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The handler refers to the local vector, and the tree lives longer than this function.
    tree->OnAddFolder = nullptr;
}

// While an animation runs the tree leaves its frame alone, with the skin
// or without it: what the animation shows there stays until it ends.
TEST_F(ShellTreeViewTest, AFrameRequestDuringAnAnimationPaintsNothing) {
    TSkShellTreeView* tree = AddTree(logs);
    ShowForm();
    Settle();
    // Pure green is the same number in COLORREF's blue-green-red order and in the shot's
    // red-green-blue order, so it can be compared directly.
    constexpr platform::COLORREF kMarked = 0x00FF00;
    for (const bool skinned : {true, false}) {
        // The skin is switched off for the second half of the test and stays off.
        if (!skinned) manager.SetActive(false);
        Settle();
        for (const bool animating : {true, false}) {
            SCOPED_TRACE(std::string(skinned ? "skinned, " : "without the skin, ") +
                         (animating ? "animating" : "at rest"));
            // A window DC reaches the frame as well as the client area, so the fill leaves the
            // mark at (0, 0), where only a frame paint would cover it.
            const platform::HDC dc = platform::GetWindowDC(tree->Handle());
            platform::RECT all{0, 0, tree->Width(), tree->Height()};
            const platform::HBRUSH brush = platform::CreateSolidBrush(kMarked);
            platform::FillRect(dc, &all, brush);
            platform::DeleteObject(brush);
            platform::ReleaseDC(tree->Handle(), dc);
            AnimationRunning = animating;
            // For this message a first parameter of 1 asks for the whole frame. SendMessage
            // returns after the message is handled, so the flag can be cleared right away.
            platform::SendMessage(tree->Handle(), platform::WM_NCPAINT, 1, 0);
            // The flag is global, so it is put back before the shot is taken and before another
            // round begins.
            AnimationRunning = false;
            const Shot shot(tree->Handle());
            if (animating)
                EXPECT_EQ(shot(0, 0), kMarked);
            else
                EXPECT_NE(shot(0, 0), kMarked) << "the frame is painted at rest";
        }
    }
}

// The image events are asked as a node's image is drawn, so only while the
// tree has a list (the system's with UseShellImages); the selected node is
// asked for its selected image as well.
TEST_F(ShellTreeViewTest, TheImageEventsAreAskedOnlyWhileTheTreeHasImages) {
    // The captions of the nodes each event asked about, in the order of asking.
    struct Asked {
        std::vector<std::string> image, selected;
    };
    const struct {
        bool shellImages;
        Asked expected;
    } cases[] = {
        {true, {{"logs", "alpha", "Полёты"}, {"logs"}}},
        {false, {}},
    };
    // Sized before the handlers are set: they write through asked by index while the form paints,
    // so the elements must already exist.
    std::vector<Asked> asked(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The trees stand side by side at x = 10 and x = 170, each 150 wide, so neither hides the
        // other from painting.
        auto* tree = Add<TSkShellTreeView>(10 + 160 * static_cast<int>(i), 10, 150, 200);
        tree->SetUseShellImages(cases[i].shellImages);
        tree->SetRoot(logs.string());
        // The index is captured by value, because the loop variable is gone by the time painting
        // calls the handler. Both handlers are in place before ShowForm, so the first paint is
        // recorded.
        tree->OnGetImageIndex = [&asked, i](TObject*, TTreeNode* node) { asked[i].image.push_back(node->Text()); };
        tree->OnGetSelectedIndex = [&asked, i](TObject*, TTreeNode* node) { asked[i].selected.push_back(node->Text()); };
    }
    ShowForm();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shellImages ? "shell images" : "no images");
        // Each paint asks again: the first paint's questions are what count.
        asked[i].image.resize(std::min(asked[i].image.size(), cases[i].expected.image.size()));
        asked[i].selected.resize(std::min(asked[i].selected.size(), cases[i].expected.selected.size()));
        EXPECT_EQ(asked[i].image, cases[i].expected.image);
        EXPECT_EQ(asked[i].selected, cases[i].expected.selected);
    }
}
