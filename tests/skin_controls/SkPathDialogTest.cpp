/*
 * Drives the folder chooser through its real modal loop and checks what it answers, shows and
 * changes on disk. Each fixture test sets the dialog's properties, then hands ExecuteWith a lambda
 * that acts on the open window as a user would. That lambda has to end by closing the window,
 * since Execute returns only after that. Results are copied into locals inside the lambda and
 * compared once Execute is back. The folders are made anew under the test's own root, and the
 * process's current folder, which Execute may change, is put back afterwards. The last test needs
 * no window and checks the naming of new folders alone.
 */
#include "SkinnedControlFixture.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/SystemMetrics.h"
#include "skin/controls/shell/PathDialogForm.h"
#include "skin/controls/shell/SkPathDialog.h"
#include "skin/controls/shell/ShellRootFolders.h"
#include "skin/core/boundlabel/BoundLabel.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Holds a dialog rooted at `logs`, which has one subfolder at the start. `shown` is set anew by
// each run and is meant for use only while that run's window is open.
class SkPathDialogTest : public SkinnedControlTest {
protected:
    void SetUp() override {
        SkinnedControlTest::SetUp();
        // Execute may move the current folder into the test's folders, which go after it.
        startFolder = fs::current_path();
        logs = folder.Path() / "logs";
        fs::create_directories(logs / "Полёты");
        dialog = std::make_unique<TSkPathDialog>(form.get());
        dialog->Root = logs.string();
        dialog->Caption = "Выберите каталог для сохранения";
        ShowForm();
    }
    // Undoes SetUp in reverse: the process leaves the test's folders first, then the dialog goes
    // while the form it was constructed with still exists, and the base fixture comes last.
    void TearDown() override {
        fs::current_path(startFolder);
        dialog.reset();
        SkinnedControlTest::TearDown();
    }
    // Runs `inside` on the shown window once its modal loop runs.
    bool ExecuteWith(std::function<void(TPathDialogForm&)> inside) {
        // The hook runs before the modal loop does, so clicking here would be too early. It only
        // wraps the form's window procedure and posts a message, which is handled once the loop
        // pumps messages.
        dialog->OnShowWindow = [this, inside](TPathDialogForm& window) {
            shown = &window;
            auto inner = form->WindowProc;
            form->WindowProc = [this, inner, inside](TMessage& m) {
                if (m.Msg != platform::WM_APP + 11) return inner(m);
                // Putting the procedure back frees this lambda: what it needs is copied first.
                auto run = inside;
                // Read before the procedure is put back, because `shown` is reached through the
                // `this` captured by the lambda about to be freed.
                TPathDialogForm* target = shown;
                // Restored before the run, so the next ExecuteWith wraps the plain procedure again
                // and wrappers do not pile up over the loops below.
                form->WindowProc = inner;
                run(*target);
            };
            // Posted, not sent: a sent message would be handled at once, inside the hook and ahead
            // of the modal loop.
            platform::PostMessage(form->Handle(), platform::WM_APP + 11, 0, 0);
        };
        return dialog->Execute();
    }
    fs::path startFolder, logs;
    std::unique_ptr<TSkPathDialog> dialog;
    TPathDialogForm* shown = nullptr;
};

}  // namespace

// Starts on the subfolder and picks the root before OK, so the path handed back differs from the
// one put in and cannot pass by being left untouched.
TEST_F(SkPathDialogTest, OkGivesTheSelectedFolderAndTheCurrentFolderStaysPut) {
    const fs::path before = fs::current_path();
    dialog->NoChangeDir = true;
    dialog->Path = (logs / "Полёты").string();
    std::string label, rootLabel, selectedAtStart;
    bool labelAboveTree = false, followsDisk = true;
    EXPECT_TRUE(ExecuteWith([&](TPathDialogForm& window) {
        label = window.skShellTreeView1->BoundLabel()->Caption();
        rootLabel = window.skLabel1->Caption();
        const TLabel* shownLabel = window.skShellTreeView1->BoundLabel()->LabelControl();
        // The label's bottom edge may touch the tree's top but not pass it, and its left edge may
        // not stand left of the tree's. A missing label control gives false instead of being
        // dereferenced.
        labelAboveTree = shownLabel && shownLabel->Visible() &&
                         shownLabel->Top() + shownLabel->Height() <= window.skShellTreeView1->Top() &&
                         shownLabel->Left() >= window.skShellTreeView1->Left();
        selectedAtStart = window.skShellTreeView1->SelectedPath();
        followsDisk = window.skShellTreeView1->AutoRefresh();
        window.skShellTreeView1->SetSelected(window.skShellTreeView1->Items().GetFirstNode());
        window.skBitBtn1->Click();
    }));
    EXPECT_EQ(label, "Выберите каталог для сохранения");
    EXPECT_EQ(rootLabel, "Root :");
    EXPECT_TRUE(labelAboveTree);
    EXPECT_EQ(selectedAtStart, (logs / "Полёты").string());
    EXPECT_FALSE(followsDisk) << "the chooser's tree watches no folder";
    EXPECT_EQ(dialog->Path, logs.string());
    EXPECT_EQ(fs::current_path(), before);
}

// Unless NoChangeDir, a start folder that exists becomes the process's
// current folder before the window shows; "." and a missing one do not.
TEST_F(SkPathDialogTest, AnExistingStartFolderBecomesTheCurrentFolderUnlessNoChangeDir) {
    const fs::path before = fs::current_path();
    const struct {
        std::string path;
        bool noChangeDir;
        fs::path current;  // while the window shows
    } cases[] = {
        {(logs / "Полёты").string(), false, logs / "Полёты"},
        {logs.string(), false, logs},
        {(logs / "Полёты").string(), true, before},
        {".", false, before},
        {(logs / "missing").string(), false, before},
        {"", false, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.noChangeDir ? " NoChangeDir" : ""));
        // An earlier row may have moved the current folder. Without this reset the rows that
        // expect `before` would see the folder left by the row ahead of them.
        fs::current_path(before);
        dialog->Path = c.path;
        dialog->NoChangeDir = c.noChangeDir;
        // Stays empty if the lambda never runs, which matches no row's expected folder.
        fs::path current;
        EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
            current = fs::current_path();
            window.skBitBtn2->Click();
        }));
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(dialog->Path, c.path) << "Cancel leaves Path";
    }
}

TEST_F(SkPathDialogTest, CancelOrAFolderRemovedMeanwhileAnswerFalseAndKeepPath) {
    dialog->Path = (logs / "Полёты").string();
    EXPECT_FALSE(ExecuteWith([](TPathDialogForm& window) { window.skBitBtn2->Click(); }));
    EXPECT_EQ(dialog->Path, (logs / "Полёты").string());

    EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
        // The subfolder is empty, so a plain remove deletes it while it is still the selected
        // node. OK then closes the window with false, as Cancel does.
        fs::remove(logs / "Полёты");
        window.skBitBtn1->Click();
    }));
    EXPECT_EQ(dialog->Path, (logs / "Полёты").string());
}

TEST_F(SkPathDialogTest, StartPathsThatAreNoFolderSelectTheFirstNode) {
    for (const std::string& start : {std::string("."), (logs / "missing").string(), std::string()}) {
        // Set in each round because an accepted OK writes the selected folder back into Path.
        dialog->Path = start;
        std::string selected;
        EXPECT_TRUE(ExecuteWith([&](TPathDialogForm& window) {
            selected = window.skShellTreeView1->SelectedPath();
            window.skBitBtn1->Click();
        })) << start;
        EXPECT_EQ(selected, logs.string()) << start;
    }
}

// Two rounds create "New folder1" and "New folder2". The first edit is cancelled and its folder
// keeps the given name; the second stays open so that OK meets an edit in progress.
TEST_F(SkPathDialogTest, CreateMakesNumberedNewFoldersWithTheLabelOpenAndOkFirstEndsTheEdit) {
    dialog->Path = logs.string();
    std::vector<std::string> editing;
    bool stayedOpen = false;
    EXPECT_TRUE(ExecuteWith([&](TPathDialogForm& window) {
        for (int i = 0; i < 2; ++i) {
            // Creating a folder leaves the new one selected, so the root is selected again to make
            // the second folder a sibling of the first, not its child.
            window.skShellTreeView1->SelectPath(logs.string());
            window.skBitBtn3->Click();
            // An empty entry stands for a label that was not open for editing, so the comparison
            // below checks the edit and the path together.
            editing.push_back(window.skShellTreeView1->IsEditing() ? window.skShellTreeView1->SelectedPath() : "");
            if (i == 0) window.skShellTreeView1->EndEdit(false);
        }
        window.skShellTreeView1->LabelEditor()->SetText("Полёт 7");
        window.skBitBtn1->Click();  // ends the edit, renaming the folder
        // The first OK must only finish the rename: no modal result is set yet and the editor is
        // closed. The second OK is the one that accepts the folder.
        stayedOpen = window.ModalResult == mrNone && !window.skShellTreeView1->IsEditing();
        window.skBitBtn1->Click();
    }));
    EXPECT_EQ(editing, (std::vector<std::string>{(logs / "New folder1").string(), (logs / "New folder2").string()}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(fs::is_directory(logs / "New folder1"));
    EXPECT_TRUE(fs::is_directory(logs / "Полёт 7"));
    EXPECT_FALSE(fs::exists(logs / "New folder2"));
    EXPECT_EQ(dialog->Path, (logs / "Полёт 7").string());
}

// A new folder named in the tree takes its place among its siblings, and
// the window's buttons show no focus mark.
TEST_F(SkPathDialogTest, ANamedNewFolderTakesItsPlaceAmongItsSiblings) {
    fs::create_directories(logs / "Яблоки");
    dialog->Path = logs.string();
    std::vector<std::string> siblings;
    std::vector<bool> focusMarks;
    EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
        for (TSkBitBtn* button : {window.skBitBtn3, window.skBitBtn1, window.skBitBtn2})
            focusMarks.push_back(button->ShowFocus());
        window.skShellTreeView1->SelectPath(logs.string());
        window.skBitBtn3->Click();
        window.skShellTreeView1->LabelEditor()->SetText("Ааа");
        window.skShellTreeView1->EndEdit(true);
        // The siblings are reached from the selection, so this also needs the renamed node to be
        // still selected after it has moved.
        const TTreeNode* parent = window.skShellTreeView1->Selected()->Parent();
        for (const TTreeNode* n = parent->GetFirstChild(); n; n = n->GetNextSibling()) siblings.push_back(n->Text());
        window.skBitBtn2->Click();
    }));
    EXPECT_EQ(focusMarks, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(siblings, (std::vector<std::string>{"Ааа", "Полёты", "Яблоки"}));
}

// A folder renamed in the tree is read again with its parent: it moves to
// its place among its siblings and its open subfolders lie under the new
// name, not under the name that is gone.
TEST_F(SkPathDialogTest, ARenamedFolderIsReadAgainUnderItsNewName) {
    fs::create_directories(logs / "Яблоки" / "Внутри");
    dialog->Path = logs.string();
    std::vector<std::string> siblings;
    std::string inner;
    EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
        TSkShellTreeView& tree = *window.skShellTreeView1;
        // Selecting the inner folder first makes the tree read and open its parent, so there are
        // subfolders under the old name when the rename happens.
        tree.SelectPath((logs / "Яблоки" / "Внутри").string());
        TTreeNode* node = tree.Selected()->Parent();
        tree.SetSelected(node);
        tree.EditText(node);
        tree.LabelEditor()->SetText("Ааа");
        tree.EndEdit(true);
        // Taken afresh from the selection, since reading the parent again may replace its nodes;
        // `node` is not used past the edit.
        TTreeNode* renamed = tree.Selected();
        for (const TTreeNode* n = renamed->Parent()->GetFirstChild(); n; n = n->GetNextSibling())
            siblings.push_back(n->Text());
        // With no child `inner` stays empty and the check below fails, so a subfolder lost in the
        // rename shows too.
        if (TTreeNode* child = renamed->GetFirstChild()) {
            tree.SetSelected(child);
            inner = tree.SelectedPath();
        }
        window.skBitBtn2->Click();
    }));
    EXPECT_EQ(siblings, (std::vector<std::string>{"Ааа", "Полёты"}));
    EXPECT_EQ(inner, (logs / "Ааа" / "Внутри").string());
}

// The root buttons' column follows its thumb while it is dragged, as a
// window made too low for all the buttons needs.
TEST_F(SkPathDialogTest, TheRootColumnScrollsWhileItsThumbIsDragged) {
    // The third step drags back from 30 to 5, so a column that only follows downward movement
    // fails as well.
    dialog->ShowRootBtns = true;
    const struct {
        platform::WORD code;
        int thumb;
        int position;
    } steps[] = {
        {platform::SB_THUMBPOSITION, 10, 10},
        {platform::SB_THUMBTRACK, 30, 30},
        {platform::SB_THUMBTRACK, 5, 5},
    };
    std::vector<int> positions;
    EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
        // Makes the window too low for the buttons, which gives the scroll bar a range to move in.
        window.SetHeight(250);
        for (const auto& step : steps) {
            // WM_VSCROLL carries the scroll code in the low word and the thumb's position in the
            // high word.
            platform::SendMessage(window.skScrollBox1->Handle(), platform::WM_VSCROLL,
                                  platform::MAKEWPARAM(step.code, static_cast<platform::WORD>(step.thumb)), 0);
            positions.push_back(window.skScrollBox1->VertScrollBar()->Position());
        }
        window.skBitBtn2->Click();
    }));
    std::vector<int> expected;
    for (const auto& step : steps) expected.push_back(step.position);
    EXPECT_EQ(positions, expected);
}

TEST_F(SkPathDialogTest, RootButtonsWidenTheWindowAndOpenTheirRoots) {
    dialog->ShowRootBtns = true;
    int width = 0, buttons = 0;
    std::vector<std::intptr_t> tags;
    std::string top;
    // Starts as true, the opposite of what is expected, so the check fails if the lambda never
    // gets to read the button.
    bool okOnComputer = true;
    EXPECT_FALSE(ExecuteWith([&](TPathDialogForm& window) {
        width = window.Width();
        buttons = window.skScrollBox1->ControlCount();
        for (int i = 0; i < window.skScrollBox1->ControlCount(); ++i) {
            auto* button = dynamic_cast<TSkSpeedButton*>(window.skScrollBox1->Controls(i));
            if (button) tags.push_back(button->Tag());
        }
        // A second pass, so that the tags are all collected before a click changes the tree's
        // root.
        for (int i = 0; i < window.skScrollBox1->ControlCount(); ++i) {
            auto* button = dynamic_cast<TSkSpeedButton*>(window.skScrollBox1->Controls(i));
            if (button && button->Caption() == "Компьютер") button->Click();
        }
        top = window.skShellTreeView1->Items().GetFirstNode()->Text();
        okOnComputer = window.skBitBtn1->Enabled();
        window.skBitBtn2->Click();
    }));
    EXPECT_EQ(width, 350 + 101 + 4 + platform::GetSystemMetrics(platform::SM_CXFRAME));
    EXPECT_EQ(buttons, 3);
    // Each button's Tag is the ordinal of its root folder.
    std::sort(tags.begin(), tags.end());
    // Only the collected tags are sorted, so the expected ones have to be listed in ascending
    // ordinal order.
    EXPECT_EQ(tags, (std::vector<std::intptr_t>{static_cast<std::intptr_t>(TxRootFolder::rfDesktop),
                                                static_cast<std::intptr_t>(TxRootFolder::rfMyComputer),
                                                static_cast<std::intptr_t>(TxRootFolder::rfPersonal)}));
    EXPECT_EQ(top, "Компьютер");
    EXPECT_FALSE(okOnComputer);
}

TEST_F(SkPathDialogTest, TheChoosersTreeShowsItsSelectionInTheSkinsSelectionSection) {
    // The classic skin's "SELECTION" colour as the pixels hold it.
    constexpr std::uint32_t kSelection = 0x2E7DD0;
    dialog->Path = (logs / "Полёты").string();
    // Stays -1 if the lambda never runs; the check for more than 0 fails then too.
    int selectionPixels = -1;
    ExecuteWith([&](TPathDialogForm& window) {
        TSkShellTreeView& tree = *window.skShellTreeView1;
        // The selection is captured with the tree focused and freshly repainted; Settle lets that
        // painting finish before the shot is taken.
        tree.SetFocus();
        tree.Invalidate();
        Settle();
        const TRect label = tree.DisplayRect(tree.Selected(), true);
        const Shot shot(tree.Handle());
        platform::RECT outer;
        platform::GetWindowRect(tree.Handle(), &outer);
        platform::POINT origin{0, 0};
        platform::ClientToScreen(tree.Handle(), &origin);
        selectionPixels = 0;
        // The label's rectangle is in client coordinates while the shot starts at the window's
        // outer corner, so each point is shifted by the distance between them. With the client
        // origin at screen x 102 and the window's left at 100, column 5 is read at 7.
        for (int y = label.Top; y < label.Bottom; ++y)
            for (int x = label.Left; x < label.Right; ++x)
                selectionPixels += shot(x + origin.x - outer.left, y + origin.y - outer.top) == kSelection;
        window.skBitBtn2->Click();
    });
    EXPECT_GT(selectionPixels, 0);
}

// Number 1 is free at first; then a folder takes 1 and a plain file takes 2, which leaves 3. The
// trailing slash given with the second call must not be doubled.
TEST(PathDialogForm, NewFolderNamesTakeTheFirstFreeNumberWithOneSeparator) {
    TempFolder folder;
    EXPECT_EQ(TPathDialogForm::NewFolderName(folder.Path().string()), (folder.Path() / "New folder1").string());
    fs::create_directory(folder.Path() / "New folder1");
    folder.Write("New folder2", "a file takes the name too");
    EXPECT_EQ(TPathDialogForm::NewFolderName(folder.Path().string() + "/"), (folder.Path() / "New folder3").string());
    // rfind from position 0 tests the start of the name only: the root already ends in a
    // separator, and the number depends on what the machine's root holds.
    EXPECT_EQ(TPathDialogForm::NewFolderName("/").rfind("/New folder", 0), 0u);
}
