/*
 * Moves files, folders and links into a trash folder and checks where they land, under which name,
 * and with what info record beside them. The tests that move items first build a
 * ShellTrashTestHome, which points HOME and XDG_DATA_HOME into a temporary folder; they then
 * create items under its home, call MoveToTrash and look into the files and info folders of the
 * trash. The tests of the trash location and the info text set environment variables and compare
 * returned strings only.
 */
#include "platform/shell/ShellTrash.h"
#include "platform/system/LastError.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace platform::shell;

namespace {

// A home of its own: the trash lands in the test's folder, never the user's.
struct ShellTrashTestHome {
    // Members are destroyed in reverse order, so the folder outlives the environment object whose
    // values point into it.
    TempFolder folder;
    ScopedEnvironment environment;
    std::filesystem::path trash;
    ShellTrashTestHome() {
        environment.Set("HOME", (folder.Path() / "home").string());
        environment.Set("XDG_DATA_HOME", (folder.Path() / "data").string());
        std::filesystem::create_directories(folder.Path() / "home");
        // Only the path is worked out here. Neither data nor Trash exists yet, so the first
        // successful MoveToTrash has to create the whole chain.
        trash = folder.Path() / "data" / "Trash";
    }
};

}  // namespace

TEST(ShellTrash, TheHomeTrashFollowsXdgDataHomeElseHome) {
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/пилот");
    environment.Set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(HomeTrashFolder(), "/data/Trash");
    environment.Set("XDG_DATA_HOME", "relative");  // not absolute: passed over
    EXPECT_EQ(HomeTrashFolder(), "/home/пилот/.local/share/Trash");
    environment.Unset("XDG_DATA_HOME");
    EXPECT_EQ(HomeTrashFolder(), "/home/пилот/.local/share/Trash");
    environment.Unset("HOME");
    // With both variables gone there is no place to derive, and an empty result says so.
    EXPECT_EQ(HomeTrashFolder(), "");
}

TEST(ShellTrash, InfoTextEscapesThePathAndStampsTheLocalTime) {
    ScopedEnvironment environment;
    // The stamp is local time, so the zone is pinned to UTC; tzset makes the C library take up
    // each change of TZ.
    environment.Set("TZ", "UTC");
    ::tzset();
    // Escaping works on UTF-8 bytes: П is D0 9F and becomes %D0%9F, the space becomes %20 and the
    // percent sign itself %25, while slashes and plain letters stay.
    EXPECT_EQ(TrashInfoText("/tmp/Полёт 1/a%b.log", 1700000000),
              "[Trash Info]\nPath=/tmp/%D0%9F%D0%BE%D0%BB%D1%91%D1%82%201/a%25b.log\nDeletionDate=2023-11-14T22:13:20\n");
    environment.Unset("TZ");
    ::tzset();
}

TEST(ShellTrash, ItemsMoveIntoTheTrashWithTheirInfoAndSameNamesGetNumbers) {
    ShellTrashTestHome home;
    const auto logs = home.folder.Path() / "home" / "журналы";
    std::filesystem::create_directories(logs / "Полёты" / "2024");
    std::ofstream(logs / "Полёты" / "2024" / "a.log") << "данные";
    std::ofstream(logs / "b.log") << "x";

    std::string trashed;
    ASSERT_TRUE(MoveToTrash((logs / "Полёты").string(), &trashed));
    EXPECT_EQ(trashed, (home.trash / "files" / "Полёты").string());
    EXPECT_FALSE(std::filesystem::exists(logs / "Полёты"));
    EXPECT_EQ(ReadFileBytes(home.trash / "files" / "Полёты" / "2024" / "a.log"), "данные");
    const std::string info = ReadFileBytes(home.trash / "info" / "Полёты.trashinfo");
    // rfind with position 0 can match only at the start, which makes this a prefix test; the date
    // after it changes with each run and is left open.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + (home.folder.Path() / "home").string() +
                             "/%D0%B6%D1%83%D1%80%D0%BD%D0%B0%D0%BB%D1%8B/%D0%9F%D0%BE%D0%BB%D1%91%D1%82%D1%8B\n"
                             "DeletionDate=",
                         0),
              0u)
        << info;

    // A second item of the same name takes the next free one.
    std::filesystem::create_directory(logs / "Полёты");
    ASSERT_TRUE(MoveToTrash((logs / "Полёты").string(), &trashed));
    EXPECT_EQ(trashed, (home.trash / "files" / "Полёты.2").string());
    EXPECT_TRUE(std::filesystem::exists(home.trash / "info" / "Полёты.2.trashinfo"));
    EXPECT_TRUE(std::filesystem::exists(home.trash / "files" / "Полёты" / "2024" / "a.log")) << "the first kept";
}

TEST(ShellTrash, ALinkGoesAsItselfAndItsTargetStays) {
    ShellTrashTestHome home;
    const auto base = home.folder.Path() / "home";
    std::filesystem::create_directory(base / "цель");
    std::ofstream(base / "цель" / "f.txt") << "x";
    std::filesystem::create_directory_symlink(base / "цель", base / "ссылка");
    ASSERT_TRUE(MoveToTrash((base / "ссылка").string()));
    // is_symlink looks at the entry without following it, so a copy of the target folder would
    // fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(home.trash / "files" / "ссылка"));
    EXPECT_TRUE(std::filesystem::exists(base / "цель" / "f.txt"));
}

TEST(ShellTrash, WhatCannotBeTrashedStaysAndSaysWhy) {
    ShellTrashTestHome home;
    const auto base = home.folder.Path() / "home";
    struct Case {
        std::string path;
        std::uint32_t error;
    } cases[] = {
        {(base / "нет").string(), ERROR_FILE_NOT_FOUND},
        {"/", ERROR_ACCESS_DENIED},
        {"relative/path", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        // Cleared each round: two neighbouring cases expect the same code, and one left over from
        // the first would satisfy the second.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(MoveToTrash(c.path)) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }

    // The trash's own folder of items cannot be made: the item stays, no info is left behind.
    std::ofstream(base / "keep.txt") << "x";
    std::filesystem::create_directories(home.trash);
    // A regular file under the name of the needed folder makes its creation fail whatever rights
    // the test runs with.
    std::ofstream(home.trash / "files") << "a file in the way";
    EXPECT_FALSE(MoveToTrash((base / "keep.txt").string()));
    EXPECT_TRUE(std::filesystem::exists(base / "keep.txt"));
    EXPECT_FALSE(std::filesystem::exists(home.trash / "info" / "keep.txt.trashinfo"));
}
