/*
 * Runs the folder list, folder tree, folder combo box and name masks against real folders on disk,
 * and checks what they show and do. A typical test adds a control, gives it the `logs` folder as
 * root, shows the form, sends window messages through Perform, and then compares the rows, the
 * current folder or the disk with what is expected. Showing the form comes before focus, keys and
 * clicks. Message boxes don't open: their texts collect in `boxes`, and the application's
 * questions get "no". The last test also puts a script of its own on PATH to see what opening a
 * file starts.
 */
#include "ShellFolderFixture.h"
#include "skin/controls/shell/ShellComboBox.h"
#include "skin/controls/shell/ShellContextMenu.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellListView.h"
#include "skin/controls/shell/ShellMask.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/menus/MenuTracking.h"
#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/ScopedEnvironment.h"
#include "ui/core/ScopeGuards.h"
#include "ui/controls/ClipboardText.h"
#include "ui/core/Exceptions.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "ui/core/Thread.h"

#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture of the tests that need folders and a form; the mask test does without it. It adds two
// files whose extensions differ in case, and keeps the clipboard, the trash location and the
// message boxes under the test's control.
class ShellViewsTest : public ShellFolderTest {
protected:
    // Beside the shared tree, logs/a.LOG and logs/b.cfg for the masks.
    void SetUp() override {
        // Runs first because an ofstream creates a file but no missing folder, so `logs` has to
        // exist before the next two lines.
        ShellFolderTest::SetUp();
        std::ofstream(logs / "a.LOG") << "x";
        std::ofstream(logs / "b.cfg") << "y";
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { boxes.push_back(text); });
        // A trash of the test's own; questions are answered "no".
        environment.Set("XDG_DATA_HOME", (folder.Path() / "data").string());
        // Returning IDNO without opening a window keeps the test from blocking, and makes a delete
        // stop after its question.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return IDNO;
        });
        // The clipboard belongs to the program, not to one test. A file path left in it would give
        // folders a "paste" command, which changes the expected command lists and moves the menu
        // items that the key tests count.
        ProgramClipboard().SetText("");
    }
    void TearDown() override {
        // The handler captures this fixture while the application object goes on, so it is taken
        // out before the fixture is gone.
        Application->SetMessageBoxFunction(nullptr);
        ShellFolderTest::TearDown();
    }
    // The captions from top to bottom, so that one comparison checks the contents, the order and
    // the absence of extra rows.
    static std::vector<std::string> Captions(TCustomListView& list) {
        std::vector<std::string> captions;
        for (int i = 0; i < list.Items().Count(); ++i) captions.push_back(list.Items().Item(i)->Caption());
        return captions;
    }
    // The item texts in box order. An item's depth is not part of its text; it is held in Indent
    // and checked separately.
    static std::vector<std::string> ComboTexts(TCustomComboBoxEx& box) {
        std::vector<std::string> texts;
        for (int i = 0; i < box.ItemCount(); ++i) texts.push_back(box.ItemEx(i).Caption);
        return texts;
    }
    ScopedEnvironment environment;
    // Skin boxes and application boxes share this vector in order of appearance, so comparing it
    // whole also shows that no other box came up.
    std::vector<std::string> boxes;
};

// The keys a context menu gets while its loop idles on `control`, one an
// idle; an idle with none left ends the menu. The control's own procedure
// comes back when this goes.
class ShellViewsMenuKeys {
public:
    // Tracking a menu blocks the caller, so keys can't be typed after the call that opens it; they
    // have to come from inside the menu's own loop. `previous_` is copied in the initializer list,
    // before the body replaces the procedure. The control has to outlive this object.
    ShellViewsMenuKeys(TControl& control, std::initializer_list<platform::UINT> keys)
        : control_(control), keys_(keys), previous_(control.WindowProc) {
        control.WindowProc = [this](TMessage& m) {
            // The key goes in before the message is passed on, and the control still gets each
            // message, the idle one included.
            if (m.Msg == platform::WM_ENTERIDLE) TypeNext();
            previous_(m);
        };
    }
    // Puts back the procedure saved at construction, so one installed on the control in between
    // would be lost too.
    ~ShellViewsMenuKeys() { control_.WindowProc = previous_; }
    // The installed lambda holds this object's address, so a copy would restore the procedure
    // while the lambda still served the first object.
    ShellViewsMenuKeys(const ShellViewsMenuKeys&) = delete;
    ShellViewsMenuKeys& operator=(const ShellViewsMenuKeys&) = delete;

    // True shows that the menu really opened and idled at least once for each key; if it had never
    // come up, the keys would still be waiting.
    bool AllTyped() const { return keys_.empty(); }

private:
    void TypeNext() {
        // Reached when the keys did not close the menu. Ending it here lets the test go on to its
        // failing check instead of hanging in the menu's loop.
        if (keys_.empty()) {
            platform::EndMenu();
            return;
        }
        platform::testing::PressKey(keys_.front());
        platform::testing::ReleaseKey(keys_.front());
        keys_.pop_front();
    }
    TControl& control_;
    std::deque<platform::UINT> keys_;
    std::function<void(TMessage&)> previous_;
};

}  // namespace

// A semicolon separates masks, and one match among them is enough. `*` stands for a run of
// characters that may be empty, `?` for exactly one character, and the mask has to cover the whole
// name.
TEST(ShellMaskTest, WordsMatchWholeNamesInEitherCase) {
    struct Case {
        const char* masks;
        const char* name;
        bool matches;
    };
    // Cases where a simple matcher slips: "ab*ba" fails on "aba" because the start and the end
    // would have to share the b, and "x*x" fails on "x" for the same reason. "?ёт" takes "лЁТ", so
    // `?` counts a letter and not a byte, as л is two bytes in UTF-8. ";;" holds only empty masks
    // and matches nothing.
    const Case cases[] = {
        {"*.log;*.cfg", "a.LOG", true},   {"*.log;*.cfg", "b.cfg", true},    {"*.log;*.cfg", "notes.txt", false},
        {"a?c", "abc", true},             {"a?c", "abcd", false},            {"abc", "ab", false},
        {"*", "", true},                  {"a*b*c", "aXbYc", true},          {"a*b*c", "acb", false},
        {"ab*ba", "aba", false},          {"*полёт*", "ПОЛЁТЫ.txt", true},    {"?ёт", "лЁТ", true},
        {"x*x", "x", false},              {";;", "x", false},                {"*.txt", "file.txt.bak", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShellMaskMatches(c.masks, c.name), c.matches) << c.masks << " / " << c.name;
}

TEST_F(ShellViewsTest, TheListShowsAFoldersItemsWithDetailsFoldersFirst) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(logs.string());
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"alpha", "Полёты", "a.LOG", "b.cfg", "notes.txt"}));
    // An ASSERT, since the lines below index the columns 0 to 3.
    ASSERT_EQ(list->Columns().Count(), 4);
    EXPECT_EQ(list->Columns().Items(0)->Caption(), "Name");
    EXPECT_EQ(list->Columns().Items(1)->Caption(), "Size");
    EXPECT_EQ(list->Columns().Items(2)->Caption(), "Type");
    EXPECT_EQ(list->Columns().Items(3)->Caption(), "Modified");
    TListItem* notes = list->Items().Item(Row(*list, "notes.txt"));
    // SubItems starts after the caption: string 0 belongs to column 1 (Size), 1 to Type and 2 to
    // Modified.
    EXPECT_EQ(notes->SubItems().Strings(0), "5");
    EXPECT_EQ(notes->SubItems().Strings(1), ".txt");
    // The time differs from run to run, so only the length of its format is compared: 10
    // characters of date, a space and 8 of time make 19.
    EXPECT_EQ(notes->SubItems().Strings(2).size(), std::string("13.12.2026 09:56:08").size());
    TListItem* alpha = list->Items().Item(Row(*list, "alpha"));
    // A folder leaves size, type and time empty.
    EXPECT_EQ(alpha->SubItems().Strings(0), "");
    EXPECT_EQ(alpha->SubItems().Strings(1), "");
    EXPECT_EQ(alpha->SubItems().Strings(2), "");
    EXPECT_NE(alpha->ImageIndex, notes->ImageIndex);
    // One ImageIndex serves both the small and the large pictures, so it has to lie within both
    // lists.
    EXPECT_LT(notes->ImageIndex, list->SmallImages()->Count());
    EXPECT_LT(notes->ImageIndex, list->LargeImages()->Count());

    // The mask sifts files only: the two folders stay although neither name fits it, while
    // notes.txt goes. "*.log" also keeps a.LOG, as case doesn't count.
    list->Mask = "*.log;*.cfg";
    list->Refresh();
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"alpha", "Полёты", "a.LOG", "b.cfg"}));
}

// Building the columns brings the skinned scroll bar up to date at once: a
// list narrower than its columns can be scrolled across them.
TEST_F(ShellViewsTest, BuildingTheColumnsUpdatesTheSkinnedScrollBar) {
    auto* list = Add<TSkShellListView>(10, 10, 120, 200);
    list->SetViewStyle(TViewStyle::vsReport);
    ShowForm();
    // The wrapper has to exist before SetRoot builds the columns; otherwise a bar set up later
    // would already have the right range and the test would prove nothing.
    ASSERT_NE(list->EditWrapper(), nullptr);
    list->SetRoot(logs.string());
    int columns = 0;
    for (int i = 0; i < list->Columns().Count(); ++i) columns += list->Columns().Items(i)->Width();
    // Makes sure that the columns really overflow the list, as scrolling is only needed then.
    ASSERT_GT(columns, list->ClientWidth());
    const TxScrollBar& bar = *list->EditWrapper()->HorzBar;
    // Both ends of the range count, hence the + 1: nMin 0 and nMax 399 span 400 pixels.
    EXPECT_GE(bar.Info.nMax - bar.Info.nMin + 1, columns);
}

TEST_F(ShellViewsTest, UnsortedRowsKeepTheFoldersOwnOrderAndSortedPutsFoldersFirst) {
    // More names than the shared tree, so that the folder's own order is no sorted one by chance.
    for (const char* name : {"z.txt", "m", "c.txt", "k", "e.txt"}) {
        // A name without a dot becomes a folder, the others become files, so both kinds are mixed
        // in the folder's own order.
        if (std::string(name).find('.') == std::string::npos) std::filesystem::create_directory(logs / name);
        else std::ofstream(logs / name) << name;
    }
    std::vector<std::string> own;
    // The standard leaves the order of a directory_iterator open, so the expected order is read
    // from the same folder instead of being written down. Nothing may change in `logs` between
    // this and the list's own reading.
    for (const auto& entry : std::filesystem::directory_iterator(logs)) own.push_back(entry.path().filename().string());
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    // Set before the root, so that the first reading already fills the rows unsorted.
    list->SetSorted(false);
    list->SetRoot(logs.string());
    EXPECT_EQ(Captions(*list), own);

    // Sorting takes effect at once, with no Refresh: folders by name, then files by name, with
    // Latin names ahead of the Cyrillic one.
    list->SetSorted(true);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"alpha", "k", "m", "Полёты", "a.LOG", "b.cfg", "c.txt",
                                                          "e.txt", "notes.txt", "z.txt"}));
}

TEST_F(ShellViewsTest, TypedLettersSelectTheNextRowThatBeginsWithThem) {
    // Whether a letter continues the text or starts a new one depends on the time since the last
    // key. The test moves the clock itself, so the pauses cost no waiting and can't vary.
    platform::testing::VirtualClockScope clock;
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(logs.string());  // alpha, Полёты, a.LOG, b.cfg, notes.txt
    ShowForm();
    list->SetFocus();
    // "-" stands for no selection, so a step that loses the selection fails with a readable value
    // instead of reading through null.
    auto selected = [&] { return list->Selected() ? list->Selected()->Caption() : std::string("-"); };
    struct Step {
        const char* typed;
        platform::DWORD pauseBefore;
        const char* selected;
    } steps[] = {
        {"a", 0, "alpha"},      {"a", 10, "a.LOG"},   {"a", 10, "alpha"},  // the same letter again moves on, wrapping
        {"a.", 2000, "a.LOG"},  {"ПО", 2000, "Полёты"},                     // a longer text, in either case
        {"nOtEs", 2000, "notes.txt"},                                       // the last row
        {"x", 2000, "notes.txt"},                                           // nothing: the selection stays
    };
    for (const Step& step : steps) {
        platform::testing::AdvanceClock(step.pauseBefore);
        platform::testing::TypeText(step.typed);
        Settle();
        EXPECT_EQ(selected(), step.selected) << "typed " << step.typed;
    }

    // The search itself, from a start row, wrapping or not.
    EXPECT_EQ(list->OwnerDataFind("NOT", 4, false), 4);
    EXPECT_EQ(list->OwnerDataFind("alpha", 1, false), -1);
    EXPECT_EQ(list->OwnerDataFind("alpha", 1, true), 0);
    EXPECT_EQ(list->OwnerDataFind("b", 4, true), 3);
    EXPECT_EQ(list->OwnerDataFind("q", 0, true), -1);
    // With extensions hidden the row reads "notes", so the dot in "notes." no longer has anything
    // to match.
    list->ShowExt = TxShowExtension::seHide;
    EXPECT_EQ(list->OwnerDataFind("notes.", 0, true), -1) << "the caption as shown";
}

TEST_F(ShellViewsTest, ReadingAFolderShowsTheHourglassAndHoldsTheSkinsPaintingUntilDone) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    ShowForm();
    std::vector<std::pair<TCursor, int>> during;
    // The handler runs in the middle of the reading, which is the only moment the cursor and the
    // update depth can be seen in their held state.
    list->OnAddFolder = [&](TObject*, TxShellFolder*, bool&) {
        during.emplace_back(Screen->Cursor(), list->SkinData()->UpdateDepth);
    };
    // Gives the cursor a known value, so that the check after the reading compares with what was
    // really set before.
    Screen->SetCursor(crDefault);
    list->SetRoot(logs.string());
    // Without samples the loop below would pass without checking anything.
    ASSERT_FALSE(during.empty());
    for (const auto& [cursor, depth] : during) {
        EXPECT_EQ(cursor, crHourGlass);
        EXPECT_GT(depth, 0);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Back at 0, each hold on painting was released; one left over would keep the skin from
    // painting.
    EXPECT_EQ(list->SkinData()->UpdateDepth, 0);
    // The handler refers to the local vector, so it is taken out before the vector goes.
    list->OnAddFolder = nullptr;
}

TEST_F(ShellViewsTest, FoldersOpenWithEnterAndBackspaceGoesUpToTheComputer) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    list->SetFocus();
    list->SetSelected(list->Items().Item(Row(*list, "Полёты")));
    // Enter acts on the selected row, here a folder, and makes it the list's current folder.
    platform::WORD enter = platform::VK_RETURN;
    list->Perform(platform::WM_KEYDOWN, enter, 0);
    EXPECT_EQ(list->RootFolder()->PathName(), (logs / "Полёты").string());
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"2024"}));
    list->SetSelected(list->Items().Item(0));
    list->Perform(platform::WM_KEYDOWN, platform::VK_RETURN, 0);
    EXPECT_EQ(list->RootFolder()->PathName(), (logs / "Полёты" / "2024").string());

    // Two steps up undo the two Enters: 2024 to Полёты, then Полёты to logs.
    list->GoUp();
    list->GoUp();
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string());
    // "/" has no parent on disk; the step up from it leads to the computer item, whose path name
    // is a key and not a file path.
    list->OpenPath("/");
    list->Perform(platform::WM_KEYDOWN, platform::VK_BACK, 0);
    EXPECT_EQ(list->RootFolder()->PathName(), platform::shell::kComputerKey);
}

// Folder names differ by case here: a root that differs only in case is
// another folder, which each view then shows.
TEST_F(ShellViewsTest, ARootDifferingOnlyInCaseIsAnotherFolder) {
    std::filesystem::create_directories(folder.Path() / "Logs" / "другая");
    const std::string lower = logs.string(), upper = (folder.Path() / "Logs").string();
    auto* tree = Add<TSkShellTreeView>(10, 10, 200, 200);
    auto* list = Add<TSkShellListView>(220, 10, 200, 200);
    auto* combo = Add<TSkShellComboBox>(10, 220, 200, 22);
    ShowForm();
    // All three get the lower-case root first. A setter that compared paths without case would
    // take the second root for no change and keep showing the first folder.
    tree->SetRoot(lower);
    list->SetRoot(lower);
    combo->SetRoot(lower);
    tree->SetRoot(upper);
    list->SetRoot(upper);
    combo->SetRoot(upper);
    EXPECT_EQ(tree->Root(), upper);
    EXPECT_EQ(list->Root(), upper);
    EXPECT_EQ(combo->Root(), upper);
    // Root is the path that was set, while RootFolder and the rows show which folder was really
    // read.
    EXPECT_EQ(list->RootFolder()->PathName(), upper);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"другая"}));
}

// The keys the list acts on still reach its own OnKeyDown afterwards.
TEST_F(ShellViewsTest, NavigatingKeysStillReachTheListsOnKeyDown) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    list->SetFocus();
    std::vector<platform::WORD> heard;
    // Collects the keys in order of arrival, each once, so a key that was swallowed or reported
    // twice shows up in the comparison.
    list->OnKeyDown = [&](TObject*, platform::WORD& key, TShiftState) { heard.push_back(key); };
    list->SetSelected(list->Items().Item(Row(*list, "Полёты")));
    constexpr platform::WORD kRefreshF5 = 0x74;
    // Enter goes into Полёты, Backspace returns to logs and F5 stays there, so the final folder
    // shows that the list acted on the keys as well as passing them on.
    for (const platform::WORD key : {platform::WORD(platform::VK_RETURN), platform::WORD(platform::VK_BACK), kRefreshF5})
        list->Perform(platform::WM_KEYDOWN, key, 0);
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string()) << "into Полёты and up again";
    EXPECT_EQ(heard, (std::vector<platform::WORD>{platform::VK_RETURN, platform::VK_BACK, kRefreshF5}));
}

TEST_F(ShellViewsTest, RenamingARowRenamesOnDiskOrKeepsTheOldCaptionAndSaysWhy) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    // The same row object is used before and after the rename, so the test relies on a rename
    // changing the row in place.
    TListItem* notes = list->Items().Item(Row(*list, "notes.txt"));
    list->EditCaption(notes);
    // The new name is put into the open editor; EndEdit(true) then accepts it and renames the file
    // on disk.
    list->LabelEditor()->SetText("заметки.txt");
    list->EndEdit(true);
    EXPECT_EQ(notes->Caption(), "заметки.txt");
    EXPECT_TRUE(std::filesystem::exists(logs / "заметки.txt"));
    EXPECT_FALSE(std::filesystem::exists(logs / "notes.txt"));

    list->EditCaption(notes);
    // A folder called alpha exists already, so this rename has to fail.
    list->LabelEditor()->SetText("alpha");  // taken
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    // ADD_FAILURE is reached only if the name was accepted.
    try {
        list->EndEdit(true);
        ADD_FAILURE() << "a taken name is refused";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Не удалось переименовать"), std::string::npos) << e.Message();
    }
    // After the refusal the row and the disk still agree on the earlier name.
    EXPECT_EQ(notes->Caption(), "заметки.txt");
    EXPECT_TRUE(std::filesystem::exists(logs / "заметки.txt"));
}

TEST_F(ShellViewsTest, WithAutoRefreshItemsMadeOutsideShowUp) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    list->SetAutoRefresh(true);
    std::filesystem::create_directory(logs / "новая");
    bool shown = false;
    // The change arrives by itself after an unknown delay, so the loop waits in short steps while
    // letting synchronized calls and messages run. It ends as soon as the row appears, and after
    // 500 turns at the latest.
    for (int i = 0; i < 500 && !shown; ++i) {
        CheckSynchronize(20);
        Settle();
        shown = Row(*list, "новая") >= 0;
    }
    EXPECT_TRUE(shown);
}

TEST_F(ShellViewsTest, TheComboShowsTheRootItsChildrenAndTheChainDownIndented) {
    auto* box = Add<TSkShellComboBox>(10, 10, 300, 22);
    box->SetRoot(logs.string());
    // At the start the box holds the root and its child folders; files such as notes.txt are left
    // out.
    EXPECT_EQ(ComboTexts(*box), (std::vector<std::string>{"logs", "alpha", "Полёты"}));
    EXPECT_EQ(box->ItemIndex(), 0);

    int changes = 0;
    box->OnChange = [&changes](TObject*) { ++changes; };
    const std::string deep = (logs / "Полёты" / "2024" / "март").string();
    box->ShowPath(deep);
    box->ShowPath(deep);  // shown already: nothing happens
    // Two calls with the same path count as one change, because the second finds the path shown
    // already.
    EXPECT_EQ(changes, 1);
    box->OnChange = nullptr;
    EXPECT_EQ(ComboTexts(*box), (std::vector<std::string>{"logs", "alpha", "Полёты", "2024", "март"}));
    // The chain is inserted right below the child it runs through: logs 0, alpha 1, Полёты 2, 2024
    // 3, март 4.
    EXPECT_EQ(box->ItemIndex(), 4);
    EXPECT_EQ(box->IndexOfPath(deep), 4);
    std::vector<int> levels, indents;
    for (int i = 0; i < box->ItemCount(); ++i) {
        levels.push_back(box->ItemFolder(i)->Level());
        indents.push_back(box->ItemEx(i).Indent);
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(indents, levels) << "the extended box indents each item by its level";
    // An index past the end yields the folder of item 4, which here is both the last item and the
    // chosen one.
    EXPECT_EQ(box->ItemFolder(99), box->ItemFolder(4));

    // Going back to the root takes out the part of the chain below the children, so 2024 and март
    // disappear.
    box->ShowPath(logs.string());
    EXPECT_EQ(ComboTexts(*box), (std::vector<std::string>{"logs", "alpha", "Полёты"}));
}

TEST_F(ShellViewsTest, TheComboIsASkinnedExtendedDropDownListWithTheSystemsSmallIcons) {
    auto* box = Add<TSkShellComboBox>(10, 10, 300, 22);
    // The assignment compiles only if the shell combo derives from the skinned extended one.
    TSkCustomComboBoxEx* extended = box;
    EXPECT_EQ(extended->Style(), TComboBoxExStyle::csExDropDownList);
    TSkAlphaImageList& shared = TxShellImages::List(platform::shell::kSmallIconSize);
    // The addresses are compared: the box has to use the shared list itself and not a copy of it.
    EXPECT_EQ(box->Images(), &shared);
    box->SetRoot(logs.string());
    const TComboExItem& alpha = box->ItemEx(1);
    ASSERT_EQ(alpha.Caption, "alpha");
    EXPECT_EQ(alpha.ImageIndex, box->ItemFolder(1)->ImageIndex(false));
    EXPECT_EQ(alpha.SelectedImageIndex, alpha.ImageIndex);
    EXPECT_LT(alpha.ImageIndex, shared.Count()) << "the icon is in the list";
    EXPECT_EQ(alpha.Data, box->ItemFolder(1));

    // The handler may change the image of a child the folder's listing adds;
    // the root and the chain down to a folder shown keep their own.
    box->OnGetItemImage = [](TObject*, int index, int& image) { image = 100 + index; };
    box->ShowPath((logs / "Полёты" / "2024").string());
    const struct {
        const char* caption;
        bool asked;
    } items[] = {{"logs", false}, {"alpha", true}, {"Полёты", true}, {"2024", false}};
    ASSERT_EQ(box->ItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(box->ItemEx(i).Caption, items[i].caption);
        EXPECT_EQ(box->ItemEx(i).ImageIndex, items[i].asked ? 100 + i : box->ItemFolder(i)->ImageIndex(false))
            << items[i].caption;
    }

    // Without shell images, the shared list goes and new items have none.
    box->OnGetItemImage = nullptr;
    // The image list goes at once, but items keep the index they were made with, so LoadRoot fills
    // the box again before item 1 is checked for -1.
    box->SetUseShellImages(false);
    EXPECT_EQ(box->Images(), nullptr);
    box->LoadRoot();
    EXPECT_EQ(box->ItemEx(1).ImageIndex, -1);
    box->SetUseShellImages(true);
    EXPECT_EQ(box->Images(), &shared);
}

TEST_F(ShellViewsTest, UnderTheDesktopTheComboListsTheComputersVolumes) {
    auto* box = Add<TSkShellComboBox>(10, 10, 300, 22);
    box->LoadRoot();
    const int computer = box->IndexOfPath(platform::shell::kComputerKey);
    // Rules out both -1, for not found, and 0, the first item, which is the root the computer lies
    // under.
    ASSERT_GT(computer, 0);
    const int root = box->IndexOfPath("/");
    ASSERT_GT(root, computer);
    // "/" stands below the computer in the box and exactly one level deeper.
    EXPECT_EQ(box->ItemFolder(root)->Level(), box->ItemFolder(computer)->Level() + 1);
}

TEST_F(ShellViewsTest, TheComboDrawsEachItemsIconIndentedByItsLevel) {
    auto* box = Add<TSkShellComboBox>(10, 10, 300, 22);
    box->SetRoot(logs.string());
    // logs, alpha, Полёты, 2024, март: the last one chosen, so the rows measured are drawn unselected.
    box->ShowPath((logs / "Полёты" / "2024" / "март").string());
    ShowForm();
    box->SetDroppedDown(true);
    Settle();
    TComboListWindow* list = box->Combo().ListWindow();
    ASSERT_NE(list, nullptr);
    const Shot shot(list->Handle());
    // The first column, left to right, where each item's row stops being background.
    auto inkStart = [&](int item) {
        const int y = item * box->ItemHeight() + box->ItemHeight() / 2 + 1;
        const std::uint32_t background = shot(list->Width() - 4, y);
        for (int x = 1; x < 120; ++x)
            if (shot(x, y) != background) return x;
        return -1;
    };
    // Items 0, 2 and 3 have the levels 0, 1 and 2, so neighbouring results differ by one indent.
    // Comparing differences keeps the test independent of the icon's own margin.
    const int top = inkStart(0), child = inkStart(2), grandchild = inkStart(3);
    EXPECT_EQ(box->ItemIndex(), 4);
    ASSERT_GE(top, 0);
    EXPECT_EQ(child - top, TCustomComboBoxEx::IndentStep);
    EXPECT_EQ(grandchild - child, TCustomComboBoxEx::IndentStep);
    box->SetDroppedDown(false);
}

TEST_F(ShellViewsTest, LinkedViewsFollowTheTreeTheComboAndTheList) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 150, 150);
    auto* box = Add<TSkShellComboBox>(170, 10, 170, 22);
    auto* list = Add<TSkShellListView>(170, 40, 170, 150);
    tree->SetRoot(logs.string());
    // The box and the list are given no root of their own; linking them to the tree hands them its
    // root.
    tree->SetShellComboBox(box);
    tree->SetShellListView(list);
    list->SetShellComboBox(box);
    EXPECT_EQ(box->Root(), logs.string());
    EXPECT_EQ(list->Root(), logs.string());
    ShowForm();

    const std::string flights = (logs / "Полёты").string();
    tree->SelectPath(flights);
    EXPECT_EQ(list->RootFolder()->PathName(), flights);
    EXPECT_EQ(box->ItemFolder(box->ItemIndex())->PathName(), flights);

    // A folder opened in the list moves the tree and the combo.
    list->SetFocus();
    // The list now shows Полёты, whose only row is 2024.
    list->SetSelected(list->Items().Item(0));
    list->Perform(platform::WM_KEYDOWN, platform::VK_RETURN, 0);
    const std::string year = (logs / "Полёты" / "2024").string();
    EXPECT_EQ(list->RootFolder()->PathName(), year);
    EXPECT_EQ(tree->SelectedPath(), year);
    EXPECT_EQ(box->ItemFolder(box->ItemIndex())->PathName(), year);

    // A pick in the combo moves the others once its list closes.
    box->SetFocus();
    box->SetDroppedDown(true);
    // Moves up until the root is chosen. The limit of 10 keeps a box that ignores the key from
    // looping forever; the ASSERT below then reports it.
    for (int i = 0; i < 10 && box->ItemIndex() > 0; ++i) box->Combo().Perform(platform::WM_KEYDOWN, platform::VK_UP, 0);
    ASSERT_EQ(box->ItemIndex(), 0);
    // Browsing in the open list changes the box's own index only; the other views move when Enter
    // closes it.
    EXPECT_EQ(tree->SelectedPath(), year) << "not while the list is open";
    box->Combo().Perform(platform::WM_KEYDOWN, platform::VK_RETURN, 0);
    Settle();
    EXPECT_EQ(tree->SelectedPath(), logs.string());
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string());

    // A new root given to one goes to all.
    box->SetRoot(flights);
    EXPECT_EQ(tree->Root(), flights);
    EXPECT_EQ(list->Root(), flights);
    EXPECT_EQ(tree->Items().GetFirstNode()->Text(), "Полёты");
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"2024"}));
}

TEST_F(ShellViewsTest, AViewFreedFirstIsUnlinked) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 150, 150);
    auto* list = Add<TSkShellListView>(170, 40, 170, 150);
    tree->SetRoot(logs.string());
    tree->SetShellListView(list);
    // The tree still holds a link at this point. Deleting the list has to clear it, or SelectPath
    // below would call into freed memory.
    delete list;
    EXPECT_EQ(tree->ShellListView(), nullptr);
    tree->SelectPath((logs / "alpha").string());  // tells no freed list
    EXPECT_EQ(tree->SelectedPath(), (logs / "alpha").string());
}

TEST_F(ShellViewsTest, ItemsOfferTheCommandsTheyAllow) {
    // Joins verb and caption into one text, so the comparison covers the names, the captions and
    // their order.
    auto verbsOf = [](const platform::shell::ShellItem& item) {
        std::vector<std::string> verbs;
        for (const TxShellVerb& v : ShellVerbsOf(TxShellFolder(nullptr, item))) verbs.push_back(v.Verb + "=" + v.Caption);
        return verbs;
    };
    const auto alpha = *platform::shell::ItemFromPath((logs / "alpha").string());
    const auto notes = *platform::shell::ItemFromPath((logs / "notes.txt").string());
    EXPECT_EQ(verbsOf(alpha), (std::vector<std::string>{"open=Открыть", "delete=Удалить", "rename=Переименовать",
                                                        "properties=Свойства"}));
    // A file is not offered "open"; the computer offers nothing else, and "/" can be neither
    // deleted nor renamed.
    EXPECT_EQ(verbsOf(notes),
              (std::vector<std::string>{"delete=Удалить", "rename=Переименовать", "properties=Свойства"}));
    EXPECT_EQ(verbsOf(platform::shell::ComputerFolder()), (std::vector<std::string>{"open=Открыть"}));
    EXPECT_EQ(verbsOf(*platform::shell::ItemFromPath("/")), (std::vector<std::string>{"open=Открыть", "properties=Свойства"}));
    // While the clipboard names files, a folder takes them.
    ProgramClipboard().SetText((logs / "notes.txt").string());
    EXPECT_EQ(verbsOf(alpha), (std::vector<std::string>{"open=Открыть", "paste=Вставить", "delete=Удалить",
                                                        "rename=Переименовать", "properties=Свойства"}));
    // "paste" would stand ahead of "delete", so looking at the first verb is enough to show that a
    // file doesn't offer it.
    EXPECT_EQ(verbsOf(notes).front(), "delete=Удалить");
    EXPECT_EQ(verbsOf(platform::shell::ComputerFolder()), (std::vector<std::string>{"open=Открыть"}));
}

TEST_F(ShellViewsTest, TheViewsCarryOutTheVerbsTheyOffer) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 150, 150);
    auto* list = Add<TSkShellListView>(170, 40, 170, 150);
    tree->SetRoot(logs.string());
    list->SetRoot(logs.string());
    ShowForm();
    // Opening starts nothing that would run in the folder: the program's current folder stays.
    const std::filesystem::path current = std::filesystem::current_path();

    // The children are sorted, so the sibling after alpha is Полёты.
    TTreeNode* flights = tree->Items().GetFirstNode()->GetFirstChild()->GetNextSibling();
    tree->SetSelected(flights);
    // Verbs are matched without regard to case. In the tree, "open" expands the selected node.
    EXPECT_TRUE(RunShellVerb(*tree, "OPEN"));
    EXPECT_TRUE(flights->Expanded());
    EXPECT_EQ(std::filesystem::current_path(), current);
    EXPECT_TRUE(RunShellVerb(*tree, "rename"));
    EXPECT_TRUE(tree->IsEditing());
    // Leaves the label editor without renaming, so the next verb starts with no edit open.
    tree->EndEdit(false);
    // The result tells whether the command was carried out, not just whether it was known: the
    // "no" makes it false, and folder and selection stay.
    EXPECT_FALSE(RunShellVerb(*tree, "delete")) << "answered no";
    EXPECT_EQ(boxes, (std::vector<std::string>{"Переместить «Полёты» в корзину?"}));
    EXPECT_TRUE(std::filesystem::exists(logs / "Полёты"));
    EXPECT_EQ(tree->Selected(), flights);

    list->SetSelected(list->Items().Item(Row(*list, "notes.txt")));
    // Through the list, "open" works for folders only. The folder object's own InvokeVerb, used in
    // the last test, does open a file.
    EXPECT_FALSE(RunShellVerb(*list, "open")) << "a file is never run";
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string());
    list->SetSelected(list->Items().Item(Row(*list, "alpha")));
    EXPECT_TRUE(RunShellVerb(*list, "open"));
    EXPECT_EQ(list->RootFolder()->PathName(), (logs / "alpha").string());
    EXPECT_EQ(std::filesystem::current_path(), current);
}

TEST_F(ShellViewsTest, ARightClickOffersTheSelectedItemsCommandsAndRunsTheChosenOne) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 200, 150);
    tree->SetRoot(logs.string());
    ShowForm();
    TTreeNode* alpha = tree->Items().GetFirstNode()->GetFirstChild();
    ASSERT_EQ(alpha->Text(), "alpha");
    // The menu's loop idles on the tree: the keys go in then, and an idle with none left ends it.
    ShellViewsMenuKeys keys(*tree, {platform::VK_DOWN, platform::VK_DOWN, platform::VK_DOWN, platform::VK_RETURN});
    const TRect label = tree->DisplayRect(alpha, true);
    // The button message takes client coordinates and WM_CONTEXTMENU takes screen coordinates, so
    // the same spot is needed in both forms.
    const TPoint at = tree->ClientToScreen({label.Left + 3, label.Top + 3});
    // Pressing the right button selects the node; the menu that follows offers the selected item's
    // commands.
    tree->Perform(platform::WM_RBUTTONDOWN, 0, platform::MakePointParam(label.Left + 3, label.Top + 3));
    EXPECT_EQ(tree->Selected(), alpha);
    // Returns only after the menu's loop has ended, so the checks below see the result of the
    // chosen command.
    tree->Perform(platform::WM_CONTEXTMENU, reinterpret_cast<platform::WPARAM>(tree->Handle()),
                  platform::MakePointParam(at.X, at.Y));
    EXPECT_TRUE(keys.AllTyped());
    EXPECT_TRUE(tree->IsEditing()) << "the third command renames";
    tree->EndEdit(false);
}

TEST_F(ShellViewsTest, ARightClickOnARowOffersItsCommandsAndOpeningAFolderShowsIt) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(logs.string());
    ShowForm();
    // Another row is selected first, so that the click has to move the selection before the menu
    // can act on alpha.
    list->SetSelected(list->Items().Item(Row(*list, "notes.txt")));
    // One Down and Enter pick "open", the first command of a folder.
    ShellViewsMenuKeys keys(*list, {platform::VK_DOWN, platform::VK_RETURN});
    const TRect caption = list->CaptionRect(Row(*list, "alpha"));
    const TPoint at = list->ClientToScreen({caption.Left + 2, caption.Top + 2});
    list->Perform(platform::WM_RBUTTONDOWN, 0, platform::MakePointParam(caption.Left + 2, caption.Top + 2));
    ASSERT_EQ(list->SelectedFolder()->Item().name, "alpha") << "the row under the click";
    list->Perform(platform::WM_CONTEXTMENU, reinterpret_cast<platform::WPARAM>(list->Handle()),
                  platform::MakePointParam(at.X, at.Y));
    EXPECT_TRUE(keys.AllTyped());
    EXPECT_EQ(list->RootFolder()->PathName(), (logs / "alpha").string()) << "the first command opens the folder";
}

// F5 is one of the navigating keys: it reads the folder again only in a
// list that navigates by itself.
TEST_F(ShellViewsTest, F5ReadsTheFolderAgainOnlyInAListThatNavigates) {
    for (const bool navigates : {true, false}) {
        SCOPED_TRACE(navigates ? "navigates" : "does not navigate");
        auto* list = Add<TSkShellListView>(10, 10, 330, 200);
        list->AutoNavigate = navigates;
        list->SetRoot(logs.string());
        ShowForm();
        // The first turn leaves this file behind. Removing it and refreshing gives the second turn
        // the same start; in the first turn there is no file, and remove then does nothing.
        std::filesystem::remove(logs / "новый.txt");
        list->Refresh();
        ASSERT_EQ(Row(*list, "новый.txt"), -1);
        // Made after the list was read, so its row can only come from another reading.
        std::ofstream(logs / "новый.txt") << "x";
        list->Perform(platform::WM_KEYDOWN, 0x74, 0);
        // One check for both turns: the row has to be there in the list that navigates and missing
        // in the other.
        EXPECT_EQ(Row(*list, "новый.txt") >= 0, navigates);
        // Leaves the form without this list, so the second turn's list takes the same place alone.
        delete list;
    }
}

// A window made again reads the tree and the combo afresh from their root:
// the open folders and the chain shown go, a folder made meanwhile shows.
TEST_F(ShellViewsTest, AWindowMadeAgainReadsTheRootAfresh) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 150);
    tree->SetRoot(logs.string());
    auto* box = Add<TSkShellComboBox>(10, 170, 300, 22);
    box->SetRoot(logs.string());
    ShowForm();
    TTreeNode* flights = nullptr;
    // Found by its text, so the test doesn't depend on the node's position.
    for (TTreeNode* n = tree->Items().GetFirstNode()->GetFirstChild(); n; n = n->GetNextSibling())
        if (n->Text() == "Полёты") flights = n;
    ASSERT_TRUE(flights);
    flights->Expand();
    box->ShowPath((logs / "Полёты" / "2024").string());
    ASSERT_EQ(box->ItemCount(), 4);
    // Made after both views were read and before their windows are made again, so it shows only if
    // the folder is read anew.
    std::filesystem::create_directory(logs / "beta");

    tree->RecreateWnd();
    box->RecreateWnd();
    // The nodes are fetched again: `flights` comes from the earlier reading and must not be used
    // from here on.
    TTreeNode* top = tree->Items().GetFirstNode();
    ASSERT_TRUE(top);
    std::vector<std::string> children;
    for (TTreeNode* n = top->GetFirstChild(); n; n = n->GetNextSibling()) {
        children.push_back(n->Text());
        EXPECT_FALSE(n->Expanded()) << n->Text();
    }
    EXPECT_EQ(children, (std::vector<std::string>{"alpha", "beta", "Полёты"}));
    EXPECT_EQ(ComboTexts(*box), (std::vector<std::string>{"logs", "alpha", "beta", "Полёты"}));
    // The chain to 2024 is gone, and with it the choice, which falls back to the root.
    EXPECT_EQ(box->ItemIndex(), 0);
}

// With AutoNavigate a file's double click or Enter hands it to the
// desktop's opener, started in its folder; the opener here writes what it
// was given into a pipe the test reads.
TEST_F(ShellViewsTest, AFilesDoubleClickOrEnterOpensItByItsType) {
    const std::filesystem::path bin = folder.Path() / "bin", pipe = folder.Path() / "opened";
    std::filesystem::create_directory(bin);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    {
        // The inner block closes the stream, so the whole script is on disk before it is made
        // executable and run.
        std::ofstream opener(bin / "xdg-open");
        // Writes the argument and the working folder as "argument|folder", which lets one line
        // show both what was opened and where the opener was started.
        opener << "#!/bin/sh\necho \"$1|$PWD\" > '" << pipe.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // PATH holds nothing but this folder, so the desktop's real opener can't be found. The script
    // still runs, as it names its shell by full path and echo is built into it.
    environment.Set("PATH", bin.string());
    // Opened before anything is started: a writer blocks in opening a pipe until there is a
    // reader. O_NONBLOCK is needed here, since opening for reading would otherwise wait for a
    // writer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ScopeExit closeReader([reader] { ::close(reader); });
    // One line the opener wrote; empty when none came within five seconds.
    auto opened = [reader] {
        std::string line;
        for (char c = 0; line.empty() || line.back() != '\n';) {
            pollfd ready{reader, POLLIN, 0};
            if (::poll(&ready, 1, 5000) <= 0) return std::string();
            if (::read(reader, &c, 1) == 1) line += c;
        }
        return line;
    };

    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    list->SetFocus();
    list->SetSelected(list->Items().Item(Row(*list, "a.LOG")));
    // The message carries the point 0, 0; the file expected is that of the row selected just
    // before.
    list->Perform(platform::WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(opened(), (logs / "a.LOG").string() + "|" + logs.string() + "\n");
    list->SetSelected(list->Items().Item(Row(*list, "b.cfg")));
    list->Perform(platform::WM_KEYDOWN, platform::VK_RETURN, 0);
    EXPECT_EQ(opened(), (logs / "b.cfg").string() + "|" + logs.string() + "\n");
    // The third way in, through the folder object itself; it gives the same file and the same
    // starting folder.
    EXPECT_TRUE(list->SelectedFolder()->InvokeVerb("open"));
    EXPECT_EQ(opened(), (logs / "b.cfg").string() + "|" + logs.string() + "\n");
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string()) << "a file opens outside the list";

    // The folder "none" was never created, so the lookup finds no opener and the call has to
    // report false.
    environment.Set("PATH", (folder.Path() / "none").string());
    EXPECT_FALSE(list->SelectedFolder()->ExecuteDefault()) << "no opener on PATH";
    // A verb the item doesn't know also gives false.
    EXPECT_FALSE(list->SelectedFolder()->InvokeVerb("frobnicate"));
}
