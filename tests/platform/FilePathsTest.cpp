/*
 * Checks joining a folder with a name, and finding a path's parent, against tables of expected
 * strings.
 */
#include "platform/system/FilePaths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FilePaths, PathsJoinWithOneSeparator) {
    struct Case {
        std::string folder, name, joined;
    } cases[] = {{"/", "logs", "/logs"}, {"/home/u", "a.log", "/home/u/a.log"}, {"/home/u/", "a.log", "/home/u/a.log"},
                 {"", "a.log", "a.log"}};
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
}

TEST(FilePaths, TheParentOfAPathIsTheFolderAboveItsLastName) {
    struct Case {
        std::string path;
        // Empty when there is no folder above: a bare name has none, and neither does the root. A
        // trailing slash does not count as a name, so "/a/b/" gives "/a".
        std::optional<std::string> parent;
    } cases[] = {{"/a", "/"}, {"/a/b", "/a"}, {"/a/b/", "/a"}, {"relative/name", "relative"},
                 {"name", std::nullopt}, {"/", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParentPath(c.path), c.parent) << c.path;
}
