/*
 * Tests a folder watch against real changes on disk. Watch starts it, Wait blocks until there is
 * something to report, and Wake makes Wait return without a change. Most cases make the change,
 * call Wake and then Wait, in that order, so that Wait has an answer ready and a change that went
 * unnoticed shows as Woken instead of hanging the test.
 */
#include "platform/shell/FolderWatch.h"
#include "platform/system/LastError.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

using namespace platform;
using namespace platform::shell;
using WaitResult = FolderWatch::WaitResult;

// Each case changes the folder, then wakes the watch: a change of a kind
// asked for is answered first, anything else leaves only the wake-up.
TEST(FolderWatch, ReportsOnlyTheKindsOfChangeAskedFor) {
    struct Case {
        const char* what;
        DWORD filter;
        bool subTree;
        // Receives the watched folder and makes one change in it. Files are written through
        // temporary streams, which close at the end of the statement, so the change is complete
        // before the wake-up.
        std::function<void(const std::filesystem::path&)> change;
        WaitResult expected;
    } cases[] = {
        {"folder made", FILE_NOTIFY_CHANGE_DIR_NAME, false,
         [](const auto& root) { std::filesystem::create_directory(root / "Новая папка"); }, WaitResult::Changed},
        {"folder removed", FILE_NOTIFY_CHANGE_DIR_NAME, false,
         [](const auto& root) { std::filesystem::remove(root / "old"); }, WaitResult::Changed},
        {"file made, folders watched", FILE_NOTIFY_CHANGE_DIR_NAME, false,
         [](const auto& root) { std::ofstream(root / "a.txt") << "x"; }, WaitResult::Woken},
        {"file made, files watched", FILE_NOTIFY_CHANGE_FILE_NAME, false,
         [](const auto& root) { std::ofstream(root / "a.txt") << "x"; }, WaitResult::Changed},
        {"file in a subfolder, no subtree", FILE_NOTIFY_CHANGE_FILE_NAME, false,
         [](const auto& root) { std::ofstream(root / "old" / "a.txt") << "x"; }, WaitResult::Woken},
        {"file in a subfolder, subtree", FILE_NOTIFY_CHANGE_FILE_NAME, true,
         [](const auto& root) { std::ofstream(root / "old" / "a.txt") << "x"; }, WaitResult::Changed},
        {"file written, writes watched", FILE_NOTIFY_CHANGE_LAST_WRITE, false,
         [](const auto& root) { std::ofstream(root / "kept.txt", std::ios::app) << "more"; }, WaitResult::Changed},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // The subfolder and the file exist before the watch starts, so that making them is not
        // reported as a change.
        std::filesystem::create_directory(folder.Path() / "old");
        folder.Write("kept.txt", "x");
        FolderWatch watch;
        ASSERT_TRUE(watch.Watch(folder.Path().string(), c.subTree, c.filter)) << c.what;
        c.change(folder.Path());
        // Must come before Wait: in the cases where no change is reported, nothing else would end
        // it.
        watch.Wake();
        EXPECT_EQ(watch.Wait(), c.expected) << c.what;
    }
}

TEST(FolderWatch, SubtreeFollowsFoldersMadeLater) {
    TempFolder folder;
    FolderWatch watch;
    ASSERT_TRUE(watch.Watch(folder.Path().string(), true, FILE_NOTIFY_CHANGE_FILE_NAME));
    std::filesystem::create_directories(folder.Path() / "new" / "deeper");
    watch.Wake();
    // Making folders is not a change of file names, so only the wake-up is answered. It is also
    // used up here, which leaves the next answer to depend on the new file alone.
    ASSERT_EQ(watch.Wait(), WaitResult::Woken);
    // The file is two levels down, in folders that did not exist when the watch began, so the
    // watch must have taken in both.
    std::ofstream(folder.Path() / "new" / "deeper" / "f.log") << "x";
    watch.Wake();
    EXPECT_EQ(watch.Wait(), WaitResult::Changed);
}

TEST(FolderWatch, AWakeUpFromAnotherThreadEndsAWaitingWait) {
    TempFolder folder;
    FolderWatch watch;
    ASSERT_TRUE(watch.Watch(folder.Path().string(), false, FILE_NOTIFY_CHANGE_FILE_NAME));
    // std::launch::async forces a separate thread; a deferred call would only run inside get().
    // Wake may come before or after the other thread reaches Wait, and both orders have to end in
    // Woken.
    auto waiting = std::async(std::launch::async, [&] { return watch.Wait(); });
    watch.Wake();
    EXPECT_EQ(waiting.get(), WaitResult::Woken);
}

TEST(FolderWatch, AFolderThatCannotBeWatchedFails) {
    TempFolder folder;
    FolderWatch watch;
    EXPECT_FALSE(watch.Watch((folder.Path() / "missing").string(), false, FILE_NOTIFY_CHANGE_FILE_NAME));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // With no folder being watched, Wait must fail at once instead of blocking.
    EXPECT_EQ(watch.Wait(), WaitResult::Failed);
}

TEST(FolderWatch, TheWatchedFolderRemovedEndsTheWatch) {
    TempFolder folder;
    auto watched = folder.Path() / "watched";
    std::filesystem::create_directory(watched);
    FolderWatch watch;
    ASSERT_TRUE(watch.Watch(watched.string(), false, FILE_NOTIFY_CHANGE_DIR_NAME));
    std::filesystem::remove(watched);
    // There is no Wake in this test, so the removal itself has to end the wait. It is reported
    // once as a change; after that the watch is over and further waits fail.
    EXPECT_EQ(watch.Wait(), WaitResult::Changed);
    EXPECT_EQ(watch.Wait(), WaitResult::Failed);
    EXPECT_FALSE(watch.Watching());
}
