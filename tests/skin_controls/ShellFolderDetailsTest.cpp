// A shell item's capabilities, its find data and the details columns made
// from them, over a folder of the test's own.

#include "skin/controls/shell/ShellFolder.h"

#include "platform/shell/ShellRoots.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using C = TxItemCapability;

class ShellFolderDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local times in a zone of the test's own, three hours east.
        environment.Set("TZ", "MSK-3");
        ::tzset();
        fs::create_directory(folder.Path() / "alpha");
        std::ofstream(folder.Path() / "notes.txt") << "12345";
        root = std::make_unique<TxShellFolder>(nullptr, *platform::shell::ItemFromPath(folder.Path().string()));
    }
    std::unique_ptr<TxShellFolder> Child(const std::string& name) {
        return std::make_unique<TxShellFolder>(root.get(), *platform::shell::ItemFromPath((folder.Path() / name).string()));
    }
    static platform::WIN32_FIND_DATAA Found(platform::DWORD attributes, std::int64_t size, std::int64_t written,
                                            const char* name) {
        platform::WIN32_FIND_DATAA found{};
        found.dwFileAttributes = attributes;
        found.nFileSizeHigh = static_cast<platform::DWORD>(static_cast<std::uint64_t>(size) >> 32);
        found.nFileSizeLow = static_cast<platform::DWORD>(size & 0xFFFFFFFF);
        found.ftLastWriteTime = platform::UnixTimeToFileTime(written);
        std::snprintf(found.cFileName, sizeof found.cFileName, "%s", name);
        return found;
    }

    // Declared before the environment, so the zone is read again once TZ is back.
    struct ZoneReread {
        ~ZoneReread() { ::tzset(); }
    } zoneReread;
    TempFolder folder;
    ScopedEnvironment environment;
    std::unique_ptr<TxShellFolder> root;
};

}  // namespace

TEST_F(ShellFolderDetailsTest, CapabilitiesFollowWhatTheItemAllows) {
    const TxItemCapabilities file{C::caCopy, C::caDelete, C::caLink, C::caMove, C::caRename, C::caPropertySheet};
    TxItemCapabilities folderCaps = file;
    folderCaps.Include(C::caDropTarget);
    EXPECT_EQ(Child("notes.txt")->Capabilities(), file);
    EXPECT_EQ(Child("alpha")->Capabilities(), folderCaps);
    // The file system's root is neither renamed, moved nor deleted.
    EXPECT_EQ(TxShellFolder(nullptr, *platform::shell::ItemFromPath("/")).Capabilities(),
              (TxItemCapabilities{C::caCopy, C::caLink, C::caDropTarget, C::caPropertySheet}));
    EXPECT_TRUE(TxShellFolder(nullptr, platform::shell::ComputerFolder()).Capabilities().Empty());
}

TEST_F(ShellFolderDetailsTest, FindDataColumnsGiveSizeExtensionLocalTimeAndAttributes) {
    using platform::FILE_ATTRIBUTE_DIRECTORY;
    using platform::FILE_ATTRIBUTE_NORMAL;
    // 5 March 2024 11:07:09 UTC: 14:07 in the test's zone, the odd second dropped as a DOS time does.
    constexpr std::int64_t kWritten = 1709636829;
    const std::int64_t fiveGiB = 5LL << 30;
    struct Case {
        platform::WIN32_FIND_DATAA found;
        int column;
        std::string text;
    } cases[] = {
        {Found(FILE_ATTRIBUTE_NORMAL, fiveGiB, kWritten, "big.bin"), 1, "5368709120"},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "notes.txt"), 2, ".txt"},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "a.b.LOG"), 2, ".LOG"},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "README"), 2, ""},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "notes.txt"), 3, "05.03.2024 14:07:08"},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, 0, "old.txt"), 3, ""},  // 1970 is before any DOS date
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "notes.txt"), 4, "128"},
        {Found(FILE_ATTRIBUTE_NORMAL, 5, kWritten, "notes.txt"), 5, ""},
        // A folder has no size, type or time of its own.
        {Found(FILE_ATTRIBUTE_DIRECTORY, 0, kWritten, "alpha"), 1, ""},
        {Found(FILE_ATTRIBUTE_DIRECTORY, 0, kWritten, "2024.03"), 2, ""},
        {Found(FILE_ATTRIBUTE_DIRECTORY, 0, kWritten, "alpha"), 3, ""},
        {Found(FILE_ATTRIBUTE_DIRECTORY, 0, kWritten, "alpha"), 4, "16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataColumnText(c.found, c.column), c.text) << c.found.cFileName << " column " << c.column;
}

TEST_F(ShellFolderDetailsTest, FindDataReadsTheFileSystemAndNamesAnItemThatWent) {
    const fs::path big = folder.Path() / "big.bin";
    std::ofstream(big).close();
    fs::resize_file(big, 5ULL << 30);  // sparse: no disk taken
    auto item = Child("big.bin");
    const platform::WIN32_FIND_DATAA found = item->FindData();
    EXPECT_STREQ(found.cFileName, "big.bin");
    EXPECT_EQ(FindDataColumnText(found, 1), "5368709120");
    EXPECT_EQ(platform::FileTimeToUnixTime(found.ftLastWriteTime),
              std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::file_clock::to_sys(fs::last_write_time(big)).time_since_epoch())
                  .count());

    fs::remove(big);
    try {
        item->FindData();
        ADD_FAILURE() << "a file that went has no find data";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Не удалось получить сведения о папке «big.bin». Код ошибки $2");
    }
}

// On this system '?', '*', '[' and '\\' are letters of a name: an item's find
// data is its own, never that of a file its name would match as a pattern.
TEST_F(ShellFolderDetailsTest, FindDataTakesTheItemsNameAsAName) {
    const struct {
        const char* name;
        const char* lookAlike;  // a file the name matches as a pattern, written first
    } cases[] = {
        {"a?c.txt", "abc.txt"}, {"*.txt", "a.txt"}, {"[ab]x?.log", "ax1.log"}, {"back\\slash", "back"},
        {"что?", "что1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.Path() / c.lookAlike) << "look-alike";
        std::ofstream(folder.Path() / c.name) << "123";
        const platform::WIN32_FIND_DATAA found = Child(c.name)->FindData();
        EXPECT_STREQ(found.cFileName, c.name);
        EXPECT_EQ(FindDataColumnText(found, 1), "3");
        fs::remove(folder.Path() / c.lookAlike);
        fs::remove(folder.Path() / c.name);
    }
}

TEST_F(ShellFolderDetailsTest, DetailsComeFromLoadColumnDetailsOncePerColumnCount) {
    auto notes = Child("notes.txt");
    try {
        notes->Details(1);
        ADD_FAILURE() << "details before they are loaded";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("«notes.txt»"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("LoadColumnDetails"), std::string::npos) << e.Message();
    }
    const auto view = reinterpret_cast<platform::HWND>(0x1234);
    notes->LoadColumnDetails(*root, view, 2);
    EXPECT_EQ(notes->ViewHandle(), view);
    EXPECT_EQ(notes->Details(1), "5");
    EXPECT_EQ(notes->Details(2), ".txt");
    EXPECT_THROW(notes->Details(3), Exception);

    // Loaded texts stay for as many columns; more columns read the item again.
    std::ofstream(folder.Path() / "notes.txt") << "1234567";
    notes->LoadColumnDetails(*root, view, 2);
    EXPECT_EQ(notes->Details(1), "5");
    notes->LoadColumnDetails(*root, view, 4);
    EXPECT_EQ(notes->Details(1), "7");
    EXPECT_EQ(notes->Details(4), "128");

    // A folder outside the file system gives its items no details.
    TxShellFolder computer(nullptr, platform::shell::ComputerFolder());
    TxShellFolder volume(&computer, *platform::shell::ItemFromPath("/"));
    volume.LoadColumnDetails(computer, view, 3);
    EXPECT_THROW(volume.Details(1), Exception);
}
