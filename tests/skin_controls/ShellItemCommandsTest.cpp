/*
 * Runs shell verbs and Alt+Enter on the tree and list views and checks both the disk and what the
 * user is told. The fixture catches two kinds of message: failures reported through the skin's box
 * go to errors, while questions and property sheets shown through Application go to boxes. The
 * delete question gets its reply from the answer field, so a test sets that before it runs the
 * verb. Clipboard parsing, property texts, overlay images and the guarding of the tree's image
 * list are tested here too.
 */
#include "ShellFolderFixture.h"
#include "skin/controls/shell/ShellContextMenu.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/controls/shell/ShellItemCommands.h"
#include "skin/controls/shell/ShellListView.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "platform/shell/ShellIcons.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TreeViewMessages.h"
#include "tests/support/ScopedEnvironment.h"
#include "ui/controls/ClipboardText.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace {

// One box shown through Application; the fixture keeps them in the order they came.
struct ShellCommandsBox {
    std::string text, caption;
};

class ShellItemCommandsTest : public ShellFolderTest {
protected:
    // Beside the shared tree, a trash and a home of the test's own.
    void SetUp() override {
        ShellFolderTest::SetUp();
        trash = folder.Path() / "data" / "Trash";
        // Both variables point inside the test's folder, so deleted items land in data/Trash there
        // and the real user's trash is not touched.
        environment.Set("HOME", (folder.Path() / "home").string());
        environment.Set("XDG_DATA_HOME", (folder.Path() / "data").string());
        // Failures arrive through this hook and confirmations through the next one, so a test can
        // tell a refused question from a failed operation.
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { errors.push_back(text); });
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back({text, caption});
            return answer;
        });
        // The clipboard belongs to the whole program, so it is emptied before and after each test
        // to keep one test's paths from being pasted in another.
        ProgramClipboard().SetText("");
    }
    void TearDown() override {
        // The function holds this fixture's address, so it is taken off before the fixture is
        // destroyed.
        Application->SetMessageBoxFunction(nullptr);
        ProgramClipboard().SetText("");
        ShellFolderTest::TearDown();
    }
    // Focuses the control first, because keys go to the focused window. Alt stays down while Enter
    // is pressed and released, and Settle then lets the queued messages be handled before the test
    // looks at boxes.
    static void PressAltEnter(TWinControl& control) {
        control.SetFocus();
        platform::testing::PressKey(platform::VK_MENU);
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_MENU);
        Settle();
    }
    ScopedEnvironment environment;
    std::filesystem::path trash;
    std::vector<std::string> errors;
    std::vector<ShellCommandsBox> boxes;
    // What each Application box returns. Yes is the default, so a delete goes ahead unless the
    // test sets IDNO.
    int answer = IDYES;
};

}  // namespace

TEST_F(ShellItemCommandsTest, DeletingAsksFirstThenMovesTheItemToTheTrashAndItsNodeGoes) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetRoot(logs.string());
    ShowForm();
    TTreeNode* top = tree->Items().GetFirstNode();
    TTreeNode* flights = Child(top, "Полёты");
    tree->SetSelected(flights);

    answer = IDNO;
    // A refused question makes the verb return false, with nothing moved on disk.
    EXPECT_FALSE(RunShellVerb(*tree, "delete"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Переместить «Полёты» в корзину?");
    EXPECT_TRUE(std::filesystem::exists(logs / "Полёты" / "2024"));
    // The same node pointer as before: declining must not rebuild the branch.
    EXPECT_EQ(Child(top, "Полёты"), flights);

    answer = IDYES;
    EXPECT_TRUE(RunShellVerb(*tree, "delete"));
    EXPECT_FALSE(std::filesystem::exists(logs / "Полёты"));
    // The folder travels whole, with its subfolder inside, and the trash keeps a .trashinfo record
    // of the same name beside it.
    EXPECT_TRUE(std::filesystem::is_directory(trash / "files" / "Полёты" / "2024"));
    EXPECT_TRUE(std::filesystem::exists(trash / "info" / "Полёты.trashinfo"));
    EXPECT_EQ(Child(top, "Полёты"), nullptr);
    EXPECT_EQ(tree->Selected(), top) << "the parent takes the selection";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ShellItemCommandsTest, AnItemTheTrashCannotTakeStaysAndTheBoxSaysWhy) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    // The trash's folder of items blocked by a file.
    std::filesystem::create_directories(trash);
    // A plain file named "files" sits where the trash needs a directory, so the move must fail.
    // The trash folder itself is made first, since the stream does not create missing parents.
    std::ofstream(trash / "files") << "x";
    list->SetSelected(list->Items().Item(Row(*list, "notes.txt")));
    // The answer is yes by default, so false here comes from the failed move and not from the
    // question.
    EXPECT_FALSE(RunShellVerb(*list, "delete"));
    EXPECT_TRUE(std::filesystem::exists(logs / "notes.txt"));
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 is a "starts with" check: the reason after the colon is left
    // open and shown if the test fails.
    EXPECT_EQ(errors[0].rfind("Не удалось переместить «notes.txt» в корзину: ", 0), 0u) << errors[0];
    EXPECT_GE(Row(*list, "notes.txt"), 0);
}

TEST_F(ShellItemCommandsTest, TheListReadsItselfAgainAfterDeleting) {
    auto* list = Add<TSkShellListView>(10, 10, 330, 200);
    list->SetRoot(logs.string());
    ShowForm();
    list->SetSelected(list->Items().Item(Row(*list, "notes.txt")));
    EXPECT_TRUE(RunShellVerb(*list, "delete"));
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "notes.txt"));
    // Rows are looked up again by caption after the delete, because earlier row numbers no longer
    // hold once the list has been read anew.
    EXPECT_EQ(Row(*list, "notes.txt"), -1);
    EXPECT_GE(Row(*list, "alpha"), 0);
}

// A text is either wholly a file list or none at all. Both line endings, a "#" line, and file
// addresses with or without localhost are accepted; a relative name is not. Addresses are
// percent-decoded as UTF-8, so %D0%9F becomes "П", while the cut-off escape in "%D0%9" empties the
// result.
TEST_F(ShellItemCommandsTest, TheClipboardNamesFilesByPathsOrFileAddressesOnly) {
    const std::string notes = (logs / "notes.txt").string(), flights = (logs / "Полёты").string();
    struct Case {
        std::string text;
        std::vector<std::string> files;
    } cases[] = {
        {notes + "\n" + flights + "\n", {notes, flights}},
        {"# copied\r\nfile://" + logs.string() + "/%D0%9F%D0%BE%D0%BB%D1%91%D1%82%D1%8B\r\n", {flights}},
        {"file://localhost" + notes, {notes}},
        {notes + "\n" + (logs / "нет").string(), {}},  // one missing: no file list at all
        {"notes.txt", {}},
        {"file://" + logs.string() + "/%D0%9", {}},
        {"просто текст", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipboardFileList(c.text), c.files) << c.text;
}

TEST_F(ShellItemCommandsTest, PastingCopiesTheClipboardsFilesIntoTheFolderAndNeverOverAnything) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetRoot(logs.string());
    ShowForm();
    TTreeNode* alpha = Child(tree->Items().GetFirstNode(), "alpha");
    tree->SetSelected(alpha);
    // One path to a line, a file and a folder together, so a single paste covers both kinds of
    // copying.
    ProgramClipboard().SetText((logs / "notes.txt").string() + "\n" + (logs / "Полёты").string());

    EXPECT_TRUE(RunShellVerb(*tree, "paste"));
    EXPECT_TRUE(std::filesystem::is_directory(logs / "alpha" / "Полёты" / "2024"));
    EXPECT_TRUE(std::filesystem::exists(logs / "Полёты" / "2024")) << "copied, not moved";
    EXPECT_EQ(std::filesystem::file_size(logs / "alpha" / "notes.txt"), 5u);
    // The folder was empty until now, so the node has children only if the paste made the tree
    // look at the disk again.
    EXPECT_TRUE(alpha->HasChildren()) << "the node is read again";
    alpha->Expand();
    EXPECT_NE(Child(alpha, "Полёты"), nullptr);
    EXPECT_TRUE(errors.empty());

    // Again: both names are taken now; a folder is never copied into itself.
    std::ofstream(logs / "alpha" / "notes.txt") << "mine";
    // The verb still returns true when every item is refused; the refusals are known only from
    // errors.
    EXPECT_TRUE(RunShellVerb(*tree, "paste"));
    ProgramClipboard().SetText((logs / "alpha").string());
    EXPECT_TRUE(RunShellVerb(*tree, "paste"));
    // Each paste that meets trouble gives one box with a line for each refused item: the second
    // paste has two lines under one heading, the third has one. The first paste added nothing
    // here.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Не удалось вставить в «alpha»:\n«notes.txt»: в папке уже есть элемент с таким именем\n"
                          "«Полёты»: в папке уже есть элемент с таким именем",
                          "Не удалось вставить в «alpha»:\n«alpha»: папку нельзя скопировать в неё саму",
                      }));
    // The size tells whose file survived: "mine" is 4 bytes, the one on the clipboard 5.
    EXPECT_EQ(std::filesystem::file_size(logs / "alpha" / "notes.txt"), 4u) << "the folder's own file kept";
    EXPECT_FALSE(std::filesystem::exists(logs / "alpha" / "alpha"));
}

TEST_F(ShellItemCommandsTest, PropertiesNameTheItemsTypeSizeDatesAndPlace) {
    const auto notes = logs / "notes.txt";
    // Access and modification time get the same fixed value, so one date text serves for both
    // lines of the properties.
    utimbuf times{1700000000, 1700000000};
    ASSERT_EQ(::utime(notes.c_str(), &times), 0);
    std::filesystem::create_directory_symlink(logs / "Полёты", logs / "ссылка");
    // The expected date is made by the same function the properties should use, so the test does
    // not depend on how dates are written.
    const std::string when = ShellTimeText(1700000000);
    ASSERT_FALSE(when.empty());
    EXPECT_EQ(ShellItemPropertiesText(TxShellFolder(nullptr, *platform::shell::ItemFromPath(notes.string()))),
              "Имя: notes.txt\nТип: text/plain\nРазмер: 5 байт\nИзменён: " + when + "\nОткрыт: " + when +
                  "\nРасположение: " + logs.string());
    // A link: a folder by its target, with the target named; no size for a folder.
    const std::string link =
        ShellItemPropertiesText(TxShellFolder(nullptr, *platform::shell::ItemFromPath((logs / "ссылка").string())));
    // The date line follows the type line directly, which shows that a folder gets no size line.
    EXPECT_EQ(link.rfind("Имя: ссылка\nТип: Папка\nИзменён: ", 0), 0u) << link;
    // The target is named by its full path, while the place is the folder that holds the link
    // itself.
    EXPECT_NE(link.find("\nСсылка на: " + (logs / "Полёты").string() + "\nРасположение: " + logs.string()),
              std::string::npos)
        << link;
}

TEST_F(ShellItemCommandsTest, AltEnterShowsTheSelectedItemsPropertiesInTheTreeAndTheList) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 150, 200);
    auto* list = Add<TSkShellListView>(170, 10, 300, 200);
    tree->SetRoot(logs.string());
    list->SetRoot(logs.string());
    ShowForm();
    tree->SetSelected(Child(tree->Items().GetFirstNode(), "alpha"));
    PressAltEnter(*tree);
    list->SetSelected(list->Items().Item(Row(*list, "notes.txt")));
    PressAltEnter(*list);
    // Stops here on a wrong count, because the checks below index both entries: the tree's box
    // came first, then the list's.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Свойства: alpha");
    EXPECT_EQ(boxes[0].text.rfind("Имя: alpha\nТип: Папка\n", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[1].caption, "Свойства: notes.txt");
    EXPECT_EQ(list->RootFolder()->PathName(), logs.string()) << "Alt+Enter opens nothing";
    EXPECT_FALSE(tree->Selected()->Expanded());
}

TEST_F(ShellItemCommandsTest, SharedFoldersAndLinksShowTheirOverlayImages) {
    // Write permission for others is what marks a folder as shared. It is set on one folder and
    // cleared on the other, so the result does not depend on the umask the tests run under.
    std::filesystem::permissions(logs / "alpha", std::filesystem::perms::others_write, std::filesystem::perm_options::add);
    std::filesystem::permissions(logs / "Полёты", std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::create_directory_symlink(logs / "Полёты", logs / "ссылка");
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetRoot(logs.string());
    TTreeNode* top = tree->Items().GetFirstNode();
    EXPECT_EQ(Child(top, "alpha")->OverlayIndex, TxShellImages::SharedOverlay);
    EXPECT_EQ(Child(top, "ссылка")->OverlayIndex, TxShellImages::LinkOverlay);
    // -1 stands for no overlay: this folder is neither shared nor a link.
    EXPECT_EQ(Child(top, "Полёты")->OverlayIndex, -1);
    TSkAlphaImageList& system = TxShellImages::List(platform::shell::kSmallIconSize);
    ASSERT_EQ(tree->Images(), &system);
    // An overlay number is not an image index; the list maps each one to the image it draws on
    // top.
    EXPECT_EQ(system.OverlayImage(TxShellImages::SharedOverlay), platform::shell::kSharedOverlayIconIndex);
    EXPECT_EQ(system.OverlayImage(TxShellImages::LinkOverlay), platform::shell::kLinkOverlayIconIndex);
    EXPECT_GT(system.Count(), platform::shell::kLinkOverlayIconIndex) << "the emblems are in the list";
}

TEST_F(ShellItemCommandsTest, AnImageListSentFromOutsideIsReplacedByTheTreesOwn) {
    auto* tree = Add<TSkShellTreeView>(10, 10, 300, 200);
    tree->SetRoot(logs.string());
    ShowForm();
    TSkAlphaImageList& system = TxShellImages::List(platform::shell::kSmallIconSize);
    // Lives on the stack while the form's tree outlives the test body, so the tree must let go of
    // it before the end.
    TImageList other(nullptr);
    // Hands a list straight to the control by window message, going round SetImages, as outside
    // code could.
    auto send = [&](TCustomImageList* list) {
        return platform::SendMessage(tree->Handle(), platform::TVM_SETIMAGELIST, platform::TVSIL_NORMAL,
                                     reinterpret_cast<platform::LPARAM>(list));
    };
    send(&other);
    EXPECT_EQ(tree->Images(), &system);
    send(nullptr);
    EXPECT_EQ(tree->Images(), &system);

    // Without shell images the property is empty, and the message must not fill it.
    tree->SetUseShellImages(false);
    EXPECT_EQ(tree->Images(), nullptr);
    send(&other);
    EXPECT_EQ(tree->Images(), nullptr) << "without shell images the tree keeps having none";
    tree->SetUseShellImages(true);
    EXPECT_EQ(tree->Images(), &system);

    // A list of the user's own stays through both.
    tree->SetImages(&other);
    tree->SetUseShellImages(false);
    EXPECT_EQ(tree->Images(), &other);
    // Even the shell's own list is turned away while the user's list is set.
    send(&system);
    EXPECT_EQ(tree->Images(), &other);
    // Drops the pointer to the local list before it is destroyed.
    tree->SetImages(nullptr);
}
