// A shell item's shown name with the extension as the system gives it,
// always shown or hidden, and renaming an item in place.

#include "skin/controls/shell/ShellFolder.h"

#include "platform/shell/ShellIcons.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

class ShellFolderNamesTest : public ::testing::Test {
protected:
    std::unique_ptr<TxShellFolder> Item(TxShellFolder* parent, const fs::path& path) {
        return std::make_unique<TxShellFolder>(parent, *platform::shell::ItemFromPath(path.string()));
    }
    TempFolder folder;
};

}  // namespace

// Names on this system are what the file system holds: a leading "?" and a
// digit are letters too, and a name that is all extension keeps it.
TEST_F(ShellFolderNamesTest, TheShownNameFollowsTheExtensionRule) {
    const struct {
        const char* name;
        bool folder;
        const char* hidden;  // with seHide; seSystem and seShow give the name
    } cases[] = {
        {"report.txt", false, "report"},
        {"archive.tar.gz", false, "archive.tar"},
        {"README", false, "README"},
        {"name.", false, "name"},
        {".bashrc", false, ".bashrc"},
        {"?5abc?", false, "?5abc?"},
        {"2024.03", true, "2024.03"},
    };
    auto root = Item(nullptr, folder.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.Path() / c.name;
        if (c.folder) fs::create_directory(path);
        else std::ofstream(path) << "x";
        auto item = Item(root.get(), path);
        EXPECT_EQ(item->DisplayName(TxShowExtension::seSystem), c.name);
        EXPECT_EQ(item->DisplayName(TxShowExtension::seShow), c.name);
        EXPECT_EQ(item->DisplayName(TxShowExtension::seHide), c.hidden);
    }
}

TEST_F(ShellFolderNamesTest, RenameKeepsTheItemUnderItsParentsOrLeavesItAsItWas) {
    fs::create_directories(folder.Path() / "a" / "b");
    std::ofstream(folder.Path() / "a" / "b" / "c.txt") << "x";
    std::ofstream(folder.Path() / "a" / "b" / "taken.txt") << "x";
    auto a = Item(nullptr, folder.Path() / "a");
    auto b = Item(a.get(), folder.Path() / "a" / "b");
    auto c = Item(b.get(), folder.Path() / "a" / "b" / "c.txt");
    ASSERT_TRUE(c->Rename("d.txt"));
    EXPECT_EQ(fs::path(c->PathName()), folder.Path() / "a" / "b" / "d.txt");
    EXPECT_EQ(c->DisplayName(TxShowExtension::seSystem), "d.txt");
    EXPECT_TRUE(fs::exists(folder.Path() / "a" / "b" / "d.txt"));

    // A name already there is refused, saying so, and the item stays.
    try {
        c->Rename("taken.txt");
        ADD_FAILURE() << "renamed over another file";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("«d.txt» в «taken.txt»"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(fs::path(c->PathName()), folder.Path() / "a" / "b" / "d.txt");

    // An item that cannot be renamed answers false and is left alone.
    TxShellFolder top(nullptr, *platform::shell::ItemFromPath("/"));
    EXPECT_FALSE(top.Rename("x"));
    EXPECT_EQ(top.PathName(), "/");
}

// An item's icon is its closed one in either list size (the lists share
// their indexes), and a zip file counts as a folder unless told otherwise.
TEST_F(ShellFolderNamesTest, TheIconIsTheClosedOneInEitherSizeAndZipsAreFoldersUnlessToldOtherwise) {
    fs::create_directory(folder.Path() / "Полёты");
    fs::create_directory(folder.Path() / "archive.zip");
    std::ofstream(folder.Path() / "notes.txt") << "x";
    auto root = Item(nullptr, folder.Path());
    const int textIcon = platform::shell::SystemIconIndex(Item(root.get(), folder.Path() / "notes.txt")->Item(), false);
    const struct {
        const char* name;
        int icon;
    } icons[] = {
        {"Полёты", platform::shell::kFolderIconIndex},
        {"notes.txt", textIcon},
    };
    for (const auto& c : icons) {
        SCOPED_TRACE(c.name);
        auto item = Item(root.get(), folder.Path() / c.name);
        EXPECT_EQ(item->ImageIndex(false), c.icon);
        EXPECT_EQ(item->ImageIndex(true), c.icon);
    }
    const struct {
        const char* item;
        const char* fileName;
        bool zipAsFolder;
        bool folder;
    } kinds[] = {
        {"Полёты", "", false, true},
        {"archive.zip", "", false, true},
        {"archive.zip", "archive.zip", true, true},
        {"archive.zip", "archive.zip", false, false},
        {"archive.zip", "ARCHIVE.ZIP", false, false},
        {"notes.txt", "notes.txt", true, false},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(std::string(c.item) + " / " + c.fileName);
        EXPECT_EQ(Item(root.get(), folder.Path() / c.item)->IsFolder(c.fileName, c.zipAsFolder), c.folder);
    }
}
