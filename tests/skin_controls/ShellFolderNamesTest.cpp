// A shell item's shown name with the extension as the system gives it,
// always shown or hidden, and renaming an item in place.

#include "skin/controls/shell/ShellFolder.h"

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
