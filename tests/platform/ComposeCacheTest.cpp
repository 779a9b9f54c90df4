/*
 * Checks how the program chooses the folder in which Xlib keeps its compiled compose table. Each
 * test arranges HOME, XDG_CACHE_HOME and XCOMPOSECACHE, calls KeepComposeTableCompiled, and then
 * looks at XCOMPOSECACHE and the file system. The environment must be arranged before the call,
 * since the variables are both its input and its result.
 */
#include "platform/display/ComposeCache.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
namespace {

constexpr mode_t kOwnerOnlyFolder = 0700;

// An unset variable gives nullopt, which keeps it apart from one set to an empty string.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A missing path or one that is not a folder gives 0, which can never equal the expected 0700.
mode_t FolderPermissions(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? status.st_mode & 0777 : 0;
}

struct CacheCase {
    const char* name;
    std::optional<std::string> xdgCache;  // relative to the test's folder unless it starts with '!'
    std::string expected;                 // relative to the test's folder
};

TEST(ComposeCache, XlibIsPointedAtTheProgramsCacheFolderWhichIsMadeForTheOwnerAlone) {
    const CacheCase cases[] = {
        {"the cache home", "xdg", "xdg/velzar/compose"},
        {"no cache home", std::nullopt, "home/.cache/velzar/compose"},
        {"a relative cache home", "!relative", "home/.cache/velzar/compose"},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case matters because two cases expect the same path under home;
        // one left by the earlier case would hide a failure to create it.
        TempFolder folder;
        const std::string root = folder.Path().string() + "/";
        ScopedEnvironment environment;
        // A value already present would be kept, as the next test shows, and the choice under test
        // would not happen.
        environment.Unset("XCOMPOSECACHE");
        environment.Set("HOME", root + "home");
        if (!c.xdgCache)
            environment.Unset("XDG_CACHE_HOME");
        else if (c.xdgCache->starts_with('!'))
            environment.Set("XDG_CACHE_HOME", c.xdgCache->substr(1));
        else
            environment.Set("XDG_CACHE_HOME", root + *c.xdgCache);

        KeepComposeTableCompiled();

        EXPECT_EQ(Variable("XCOMPOSECACHE"), root + c.expected);
        EXPECT_EQ(FolderPermissions(root + c.expected), kOwnerOnlyFolder);
    }
}

TEST(ComposeCache, AFolderTheEnvironmentNamesStaysAndNoneIsMade) {
    TempFolder folder;
    const std::string home = folder.Path().string() + "/home";
    ScopedEnvironment environment;
    environment.Set("HOME", home);
    environment.Unset("XDG_CACHE_HOME");
    environment.Set("XCOMPOSECACHE", "/elsewhere/compose");

    KeepComposeTableCompiled();

    EXPECT_EQ(Variable("XCOMPOSECACHE"), "/elsewhere/compose");
    // The home folder is never created here, so its absence shows that no part of the default path
    // was made either.
    EXPECT_FALSE(std::filesystem::exists(home));
}

TEST(ComposeCache, WithoutAHomeXlibIsLeftAsItWas) {
    ScopedEnvironment environment;
    environment.Unset("XCOMPOSECACHE");
    environment.Unset("XDG_CACHE_HOME");
    // A relative HOME cannot serve as a base, and with no cache home set there is nowhere left to
    // put the folder, so the variable must stay unset.
    environment.Set("HOME", "relative-home");

    KeepComposeTableCompiled();

    EXPECT_EQ(Variable("XCOMPOSECACHE"), std::nullopt);
}

}  // namespace
}  // namespace platform
