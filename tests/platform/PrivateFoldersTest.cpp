/*
 * Checks on temporary folders that missing folders are made with mode 0700, that existing ones
 * keep their mode, and that a file in the way makes the call fail with its contents unharmed.
 */
#include "platform/system/PrivateFolders.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace platform;

namespace {

constexpr mode_t kOwnerOnly = 0700;

// Masks off the file type and keeps the permission, set-id and sticky bits. A path that can't be
// read gives 0, which matches none of the expected modes, so a missing folder fails the
// comparison.
mode_t ModeBits(const std::string& path) {
    struct stat own {};
    return ::stat(path.c_str(), &own) == 0 ? own.st_mode & 07777 : 0;
}

}  // namespace

TEST(PrivateFolders, EveryMissingFolderIsMadeForTheOwnerAlone) {
    for (const char* tail : {"/a/b/c", "/a/b/c/"}) {
        SCOPED_TRACE(tail);
        TempFolder folder;
        const std::string root = folder.Path().string();
        ASSERT_TRUE(MakePrivateFolders(root + tail));
        for (const char* made : {"/a", "/a/b", "/a/b/c"}) EXPECT_EQ(ModeBits(root + made), kOwnerOnly) << made;
    }
}

TEST(PrivateFolders, AFolderThereIsKeptAsItIs) {
    TempFolder folder;
    const std::string shared = folder.Path().string() + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    EXPECT_TRUE(MakePrivateFolders(shared + "/own"));
    EXPECT_EQ(ModeBits(shared), 0755u);
    EXPECT_EQ(ModeBits(shared + "/own"), kOwnerOnly);
}

TEST(PrivateFolders, AFileInTheWayFailsWithNotAFolder) {
    TempFolder folder;
    const std::string file = folder.Write("taken", "keep");
    // Cleared first, so that ENOTDIR below can only come from this call.
    errno = 0;
    EXPECT_FALSE(MakePrivateFolder(file));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(MakePrivateFolders(file + "/below"));
    std::ifstream kept(file);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
}
