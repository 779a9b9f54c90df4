/*
 * Runs a folder watcher against real temporary folders and counts how often its callback fires.
 * Setting a root and then a callback starts a worker thread, and what the worker finds reaches the
 * callback while the test thread is inside CheckSynchronize. The counters can therefore be plain
 * ints, but a test that expects a change has to keep pumping until it arrives.
 */
#include "skin/controls/shell/ShellChangeNotifier.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the workers' handovers until the condition holds, at most `steps` waits of 20 ms.
template <class Condition>
bool ShellNotifierTestStepUntil(Condition condition, int steps = 500) {
    // With the default 500 steps this gives up after about 10 seconds, so a lost notification
    // fails the test instead of hanging it.
    for (int i = 0; i < steps; ++i) {
        if (condition()) return true;
        CheckSynchronize(20);
    }
    // The last CheckSynchronize may be the one that meets the condition, so it is tested once
    // more.
    return condition();
}

}  // namespace

TEST(ShellChangeNotifier, FilterFlagsMoveTheSecurityBit) {
    using F = TxNotifyFilter;
    // Name, attribute, size and write flags lie within bits 0 to 4, but security is bit 8: 0x4 |
    // 0x100 gives 0x104, where the next bit in a row would be 0x20.
    EXPECT_EQ(NotifyFilterFlags({F::nfFileNameChange, F::nfDirNameChange}), 0x3u);
    EXPECT_EQ(NotifyFilterFlags({F::nfSizeChange, F::nfWriteChange}), 0x18u);
    EXPECT_EQ(NotifyFilterFlags({F::nfSecurityChange}), 0x100u);
    EXPECT_EQ(NotifyFilterFlags({F::nfAttributeChange, F::nfSecurityChange}), 0x104u);
}

TEST(ShellChangeNotifier, AThreadRunsOnlyWhileOnChangeIsSet) {
    TempFolder folder;
    TxShellChangeNotifier notifier(nullptr);
    notifier.SetRoot(folder.Path().string());
    EXPECT_EQ(notifier.NotifyThread(), nullptr);
    int first = 0, second = 0;
    notifier.SetOnChange([&] { ++first; });
    TxShellChangeThread* thread = notifier.NotifyThread();
    ASSERT_NE(thread, nullptr);
    // Replacing the callback keeps the running thread, and only the new callback may hear of later
    // changes.
    notifier.SetOnChange([&] { ++second; });
    EXPECT_EQ(notifier.NotifyThread(), thread);

    std::filesystem::create_directory(folder.Path() / "made");
    EXPECT_TRUE(ShellNotifierTestStepUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
}

TEST(ShellChangeNotifier, FoldersMadeAndRemovedOutsideAreTold) {
    TempFolder folder;
    TxShellChangeNotifier notifier(nullptr);
    notifier.SetRoot(folder.Path().string());
    int changes = 0;
    notifier.SetOnChange([&] { ++changes; });

    std::filesystem::create_directory(folder.Path() / "Новая папка");
    ASSERT_TRUE(ShellNotifierTestStepUntil([&] { return changes > 0; }));
    // One creation may be told more than once, so the removal is measured from the count reached
    // here, not from 1.
    int afterMade = changes;
    std::filesystem::remove(folder.Path() / "Новая папка");
    EXPECT_TRUE(ShellNotifierTestStepUntil([&] { return changes > afterMade; }));
}

TEST(ShellChangeNotifier, ANewRootIsWatchedAtOnceAndARootInOtherCaseIsAnother) {
    TempFolder first, second;
    TxShellChangeNotifier notifier(nullptr);
    notifier.SetRoot(first.Path().string());
    int changes = 0;
    notifier.SetOnChange([&] { ++changes; });
    // Two folders whose names differ only in case.
    const std::filesystem::path lower = second.Path() / "logs", upper = second.Path() / "Logs";
    // Both are made while the first folder is still the root, so they add nothing to the count.
    std::filesystem::create_directory(lower);
    std::filesystem::create_directory(upper);
    notifier.SetRoot(lower.string());
    // If roots were compared without case, this call would be taken for no change and "b" would go
    // unseen.
    notifier.SetRoot(upper.string());
    EXPECT_EQ(notifier.Root(), upper.string());

    // The worker takes the new root without waiting for a change in the old one.
    std::filesystem::create_directory(upper / "b");
    EXPECT_TRUE(ShellNotifierTestStepUntil([&] { return changes > 0; }));
}

TEST(ShellChangeNotifier, FreeingWhileTheWorkerWaitsEndsItWithoutAFurtherChange) {
    TempFolder folder;
    // Outlives the notifier, because the callback holds a reference to it and it is read after the
    // inner scope.
    int changes = 0;
    {
        TxShellChangeNotifier notifier(nullptr);
        notifier.SetRoot(folder.Path().string());
        notifier.SetOnChange([&] { ++changes; });
        // A change the worker is about to hand over while the notifier goes.
        std::filesystem::create_directory(folder.Path() / "late");
    }
    // A handover left in the queue by the destroyed notifier would run here and raise the count.
    CheckSynchronize(50);
    EXPECT_EQ(changes, 0);
}

TEST(ShellChangeNotifier, AMissingRootEndsTheWorkerAndNothingIsTold) {
    TempFolder folder;
    TxShellChangeNotifier notifier(nullptr);
    notifier.SetRoot((folder.Path() / "missing").string());
    int changes = 0;
    notifier.SetOnChange([&] { ++changes; });
    // The thread object stays reachable through the notifier after its run has ended.
    ASSERT_TRUE(ShellNotifierTestStepUntil([&] { return notifier.NotifyThread()->Finished(); }));
    // Creating the folder afterwards must not bring the finished worker back.
    std::filesystem::create_directory(folder.Path() / "missing");
    CheckSynchronize(50);
    EXPECT_EQ(changes, 0);
}
