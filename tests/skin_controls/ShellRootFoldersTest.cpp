// The root folders a Root property names: each name's place on this
// desktop under a home of the test's own, and the names with no place here
// refused with a message that says so.

#include "skin/controls/shell/ShellRootFolders.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ShellRootFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = folder.Path() / "home";
        for (const char* made : {".config/autostart", ".local/share/fonts", ".local/share/applications",
                                 ".local/share/Trash/files", "Рабочий стол", "Шаблоны"})
            fs::create_directories(home / made);
        std::ofstream(home / ".config/user-dirs.dirs")
            << "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\nXDG_TEMPLATES_DIR=\"$HOME/Шаблоны\"\n";
        environment.Set("HOME", home.string());
        environment.Unset("XDG_CONFIG_HOME");
        environment.Unset("XDG_DATA_HOME");
    }
    TempFolder folder;
    ScopedEnvironment environment;
    fs::path home;
};

}  // namespace

TEST_F(ShellRootFoldersTest, EachNameWithAPlaceOpensItsFolder) {
    const struct {
        const char* name;
        fs::path place;  // relative to the test's home
    } cases[] = {
        {"rfPersonal", ""},
        {"rfAppData", ".config"},
        {"rfStartup", ".config/autostart"},
        {"rfFonts", ".local/share/fonts"},
        {"rfPrograms", ".local/share/applications"},
        {"rfStartMenu", ".local/share/applications"},
        {"rfRecycleBin", ".local/share/Trash/files"},
        {"rfDesktopDirectory", "Рабочий стол"},
        {"rfTemplates", "Шаблоны"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = RootFolderItem(c.name);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(fs::path(item->ParsingName()), c.place.empty() ? home : home / c.place);
    }
    // The desktop and the computer are the shell's own roots.
    EXPECT_TRUE(RootFolderItem("rfDesktop").has_value());
    EXPECT_TRUE(RootFolderItem("rfMyComputer").has_value());
}

TEST_F(ShellRootFoldersTest, NamesWithNoPlaceHereAreRefusedSayingSo) {
    for (const char* name : {"rfNetwork", "rfControlPanel", "rfPrinters", "rfPrintHood", "rfInternet", "rfFavorites",
                             "rfRecent", "rfSendTo", "rfCommonDesktopDirectory"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RootFolderItem(name).has_value());
        EXPECT_EQ(ShellRootError(name), std::string("Корневой папки «") + name + "» в этой системе нет");
    }
    // A folder of the user's that is not there now is a folder that cannot be opened.
    fs::remove_all(home / "Шаблоны");
    EXPECT_FALSE(RootFolderItem("rfTemplates").has_value());
    EXPECT_EQ(ShellRootError("rfTemplates"), "Не удалось открыть папку: " + (home / "Шаблоны").string());
    // One the user-dirs file does not set.
    fs::remove(home / ".config/user-dirs.dirs");
    EXPECT_FALSE(RootFolderItem("rfDesktopDirectory").has_value());
    EXPECT_EQ(ShellRootError("rfDesktopDirectory"), "Папка «rfDesktopDirectory» не задана в каталогах пользователя");
}

TEST_F(ShellRootFoldersTest, TheIndexIsTheNamesOrdinalInAnyCase) {
    EXPECT_EQ(RootFolderInfo().Count(), 23);
    EXPECT_EQ(RootFolderIndex("rfDesktop"), 0);
    EXPECT_EQ(RootFolderIndex("RFMYCOMPUTER"), 1);
    EXPECT_EQ(RootFolderIndex("rfPersonal"), static_cast<int>(TxRootFolder::rfPersonal));
    EXPECT_EQ(RootFolderIndex("rfTemplates"), 22);
    EXPECT_EQ(RootFolderIndex("/home"), -1);
    EXPECT_EQ(RootFolderIndex(""), -1);
}
