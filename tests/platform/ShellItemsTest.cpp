/*
 * Checks the shell model on real temporary folders and on texts given to its parsers. Items come
 * from ItemFromPath for one path or from EnumerateFolder for a folder's children, and SortChildren
 * puts them in the order that name lists and indexes here rely on. Further tests cover renaming,
 * the volumes and user folders that make up the roots, and the choice of icons. Parsers get their
 * text directly, so those results do not depend on the machine; tests that need other environment
 * variables set them through ScopedEnvironment.
 */
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellItems.h"
#include "platform/shell/ShellRoots.h"
#include "platform/system/FilePaths.h"
#include "platform/system/LastError.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

using namespace platform;
using namespace platform::shell;

namespace {

// Keeps the order of the items, so comparing the names checks the sorting too.
std::vector<std::string> ShellItemsTestNames(const std::vector<ShellItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.name);
    return names;
}

// A folder tree: two folders (one Cyrillic, one with a subfolder), two files, a hidden file.
struct ShellItemsTree {
    // The items hold paths into this folder, so the tree has to live as long as they are used.
    TempFolder folder;
    ShellItemsTree() {
        std::filesystem::create_directories(folder.Path() / "Полёты" / "2024");
        std::filesystem::create_directories(folder.Path() / "alpha");
        folder.Write("журнал.log", "0123456789");
        folder.Write("b.txt", "x");
        folder.Write(".hidden", "");
    }
    // Taken without a check: the folder must still exist when this is called.
    ShellItem Root() const { return *ItemFromPath(folder.Path().string()); }
};

}  // namespace

TEST(ShellItems, EnumerationKeepsUtf8NamesAndTheShellsOrderPutsFoldersFirst) {
    ShellItemsTree tree;
    struct Case {
        DWORD flags;
        std::vector<std::string> names;
    } cases[] = {
        {SHCONTF_FOLDERS, {"alpha", "Полёты"}},
        {SHCONTF_NONFOLDERS, {"b.txt", "журнал.log"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, {"alpha", "Полёты", "b.txt", "журнал.log"}},
        {SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, {".hidden", "b.txt", "журнал.log"}},
    };
    for (const auto& c : cases) {
        std::vector<ShellItem> items;
        ASSERT_TRUE(EnumerateFolder(tree.Root(), c.flags, items));
        // Enumeration promises no order here, so the items are sorted before they are compared:
        // folders first, and Latin names before Cyrillic ones within each group.
        SortChildren(tree.Root(), items);
        EXPECT_EQ(ShellItemsTestNames(items), c.names) << "flags " << c.flags;
    }
}

TEST(ShellItems, ItemsCarryAttributesSizesAndDates) {
    ShellItemsTree tree;
    auto log = tree.folder.Path() / "журнал.log";
    // Access and modification time in seconds since 1970, set by hand so that the date can be
    // compared exactly.
    utimbuf times{1700000000, 1700000000};
    ASSERT_EQ(::utime(log.c_str(), &times), 0);

    std::vector<ShellItem> items;
    ASSERT_TRUE(EnumerateFolder(tree.Root(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items));
    // A missing name fails the test but still gives an empty item, so the checks after it can run
    // and report.
    auto find = [&](const std::string& name) {
        for (const auto& item : items)
            if (item.name == name) return item;
        ADD_FAILURE() << name;
        return ShellItem{};
    };
    ShellItem file = find("журнал.log");
    EXPECT_EQ(file.kind, ShellItemKind::File);
    // Bytes of content: "0123456789" is 10 long.
    EXPECT_EQ(file.size, 10);
    EXPECT_EQ(file.modified, 1700000000);
    EXPECT_EQ(file.path, log.string());
    EXPECT_EQ(file.attributes & (SFGAO_FOLDER | SFGAO_HIDDEN), 0u);
    EXPECT_TRUE(file.attributes & SFGAO_FILESYSTEM);
    EXPECT_TRUE(file.attributes & SFGAO_CANRENAME);

    ShellItem flights = find("Полёты");
    EXPECT_TRUE(flights.IsFolder());
    // "Полёты" holds the folder "2024", while "alpha" is empty.
    EXPECT_TRUE(flights.attributes & SFGAO_HASSUBFOLDER);
    EXPECT_FALSE(find("alpha").attributes & SFGAO_HASSUBFOLDER);
    EXPECT_TRUE(find(".hidden").attributes & SFGAO_HIDDEN);
}

TEST(ShellItems, LinksAndFoldersEveryoneMayWriteIntoAreMarked) {
    ShellItemsTree tree;
    const auto base = tree.folder.Path();
    // The mode of a new folder depends on the umask of the process, so the right of others to
    // write is taken away here and given below explicitly.
    std::filesystem::permissions(base / "alpha", std::filesystem::perms::others_write, std::filesystem::perm_options::remove);
    std::filesystem::create_directory(base / "общая");
    std::filesystem::permissions(base / "общая", std::filesystem::perms::others_write, std::filesystem::perm_options::add);
    std::filesystem::create_directory_symlink(base / "Полёты", base / "ссылка");
    // On Linux a link's own mode grants everything to everyone. Marking by that mode would show
    // each link as shared, so the cases expect links without the mark. Whether a link is a folder
    // follows its target.
    std::filesystem::create_symlink(base / "b.txt", base / "ссылка.txt");
    struct Case {
        std::string name;
        bool folder, link, shared;
    } cases[] = {
        {"общая", true, false, true},
        {"ссылка", true, true, false},
        {"ссылка.txt", false, true, false},
        {"alpha", true, false, false},
        {"b.txt", false, false, false},
    };
    for (const auto& c : cases) {
        auto item = ItemFromPath((base / c.name).string());
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->IsFolder(), c.folder) << c.name;
        EXPECT_EQ((item->attributes & SFGAO_LINK) != 0, c.link) << c.name;
        EXPECT_EQ((item->attributes & SFGAO_SHARE) != 0, c.shared) << c.name;
    }
}

TEST(ShellItems, EnumeratingNeverRunsAFile) {
    TempFolder folder;
    // The script would create this file if anything ran it, so its absence at the end is the
    // proof.
    std::string marker = (folder.Path() / "ran").string();
    std::string script = folder.Write("run.sh", "#!/bin/sh\ntouch '" + marker + "'\n");
    // Made executable, since otherwise an attempt to run it would fail and the test would pass for
    // the wrong reason.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    auto item = ItemFromPath(script);
    ASSERT_TRUE(item);
    std::vector<ShellItem> items;
    // Asked to open a file as a folder, the model refuses rather than running it.
    EXPECT_FALSE(EnumerateFolder(*item, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(items.empty());
    // Listing the folder that holds the script must not run it either.
    ASSERT_TRUE(EnumerateFolder(*ItemFromPath(folder.Path().string()), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ShellItems, MissingFolderFailsWithTheSystemsError) {
    TempFolder folder;
    std::string gone = (folder.Path() / "gone").string();
    EXPECT_FALSE(ItemFromPath(gone));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // ItemFromPath refuses a missing path, so an item whose folder has vanished since is built by
    // hand.
    ShellItem stale;
    stale.kind = ShellItemKind::Folder;
    stale.path = gone;
    // Starts with one item in it, to show that a failed call empties the list rather than leaving
    // old children there.
    std::vector<ShellItem> items{ShellItem{}};
    EXPECT_FALSE(EnumerateFolder(stale, SHCONTF_FOLDERS, items));
    EXPECT_TRUE(items.empty());
}

TEST(ShellItems, RenameKeepsTheItemWhenRefused) {
    ShellItemsTree tree;
    tree.folder.Write("taken.txt", "keep");
    struct Case {
        std::string newName;
        bool ok;
        DWORD error;
    } cases[] = {
        {"новое имя.log", true, 0},
        {"taken.txt", false, ERROR_ALREADY_EXISTS},
        {"a/b", false, ERROR_INVALID_NAME},
        {"", false, ERROR_INVALID_NAME},
        {"..", false, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because a successful rename takes the file away.
        std::string original = tree.folder.Write("source.log", "data");
        ShellItem item = *ItemFromPath(original);
        EXPECT_EQ(RenameItem(item, c.newName), c.ok) << c.newName;
        if (c.ok) {
            EXPECT_EQ(item.name, c.newName);
            // On success the item itself is updated, both name and path; on refusal it must still
            // name the old file.
            EXPECT_EQ(item.path, JoinPath(tree.folder.Path().string(), c.newName));
            EXPECT_FALSE(std::filesystem::exists(original));
            std::filesystem::remove(item.path);
        } else {
            EXPECT_EQ(GetLastError(), c.error) << c.newName;
            EXPECT_EQ(item.path, original);
            EXPECT_TRUE(std::filesystem::exists(original));
        }
    }
    // A plain POSIX rename replaces an existing target without a word, so the content is checked
    // as well as the error.
    std::ifstream taken(tree.folder.Path() / "taken.txt");
    std::string text;
    taken >> text;
    EXPECT_EQ(text, "keep");
}

TEST(ShellRoots, MountTableGivesTheVolumesAUserBrowses) {
    const char* table =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sda2 /boot ext4 rw 0 0\n"
        "/dev/sdb1 /media/user/USB\\040DISK vfat rw 0 0\n"
        "/dev/sdc1 /data ext4 rw 0 0\n"
        "/dev/loop0 /snapshots squashfs ro 0 0\n"
        "server:/share /mnt/share nfs rw 0 0\n"
        "/dev/sdc1 /data ext4 rw 0 0\n"
        "broken\n";
    auto mounts = ParseMountTable(table);
    // Nine lines give eight entries: "broken" lacks the fields and is dropped, while the repeated
    // /data line is still counted.
    ASSERT_EQ(mounts.size(), 8u);
    // Mount tables write a space in a path as the octal escape \040.
    EXPECT_EQ(mounts[3].folder, "/media/user/USB DISK");
    // The root, /proc, /boot and the squashfs image are left out, /data comes once, and the order
    // is that of the table.
    EXPECT_EQ(VolumeFolders(mounts), (std::vector<std::string>{"/media/user/USB DISK", "/data", "/mnt/share"}));
}

TEST(ShellRoots, UserDirsExpandHomeAndSkipTheHomeItself) {
    const char* text =
        "# comment\n"
        "XDG_DESKTOP_DIR=\"$HOME/\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n"
        "XDG_DOWNLOAD_DIR=\"/srv/загрузки/\"\n"
        "XDG_MUSIC_DIR=relative\n"
        "OTHER=\"$HOME/x\"\n";
    auto folders = ParseUserDirs(text, "/home/u");
    // Two of the five assignments remain. The desktop expands to the home folder itself,
    // "relative" is not an absolute path, and OTHER is not of the XDG_..._DIR form.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].key, "DOCUMENTS");
    EXPECT_EQ(folders[0].path, "/home/u/Документы");
    EXPECT_EQ(folders[1].key, "DOWNLOAD");
    // The slash at the end of the written path is gone.
    EXPECT_EQ(folders[1].path, "/srv/загрузки");
}

TEST(ShellRoots, DesktopHoldsHomeComputerAndUserFolders) {
    TempFolder home;
    std::filesystem::create_directories(home.Path() / "Документы");
    std::filesystem::create_directories(home.Path() / ".config");
    home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\nXDG_MUSIC_DIR=\"$HOME/Музыка\"\n");
    std::vector<ShellItem> items;
    {
        ScopedEnvironment environment;
        environment.Set("HOME", home.Path().string());
        // With this variable unset the configuration is looked for in .config under HOME, where
        // the test wrote it.
        environment.Unset("XDG_CONFIG_HOME");
        items = DesktopChildren();
    }

    // The music folder does not exist and is left out.
    ASSERT_EQ(ShellItemsTestNames(items), (std::vector<std::string>{"Домашняя папка", "Компьютер", "Документы"}));
    EXPECT_EQ(items[0].path, home.Path().string());
    EXPECT_EQ(items[1].kind, ShellItemKind::Computer);
    EXPECT_EQ(items[2].iconName, "folder-documents");

    std::vector<ShellItem> computer;
    // The computer is no folder on disk, yet it can be enumerated. Further volumes depend on the
    // machine, so only the first entry, the root, is checked.
    ASSERT_TRUE(EnumerateFolder(items[1], SHCONTF_FOLDERS, computer));
    ASSERT_FALSE(computer.empty());
    EXPECT_EQ(computer[0].path, "/");
    EXPECT_EQ(computer[0].name, "Файловая система");
    EXPECT_EQ(items[1].ParsingName(), kComputerKey);
}

TEST(ShellIcons, MimeTypesComeFromTheWeightiestLongestGlob) {
    const char* globs =
        "50:text/plain:*.txt\n"
        "50:application/x-compressed-tar:*.tar.gz\n"
        "50:application/gzip:*.gz\n"
        "60:text/x-makefile:makefile\n"
        "50:text/x-c++src:*.C:cs\n"
        "50:text/x-csrc:*.c\n";
    // At equal weight the longer glob wins: a.tar.gz matches both *.tar.gz and *.gz. Case is
    // ignored, as for notes.TXT, unless the glob carries "cs"; so main.C takes *.C and main.c
    // takes *.c. A name no glob matches gets application/octet-stream.
    struct Case {
        const char* name;
        const char* mime;
    } cases[] = {
        {"notes.TXT", "text/plain"},       {"a.tar.gz", "application/x-compressed-tar"},
        {"a.gz", "application/gzip"},      {"Makefile", "text/x-makefile"},
        {"main.C", "text/x-c++src"},       {"main.c", "text/x-csrc"},
        {"полёт.log", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(MimeTypeFromGlobs(globs, c.name), c.mime) << c.name;
    // Names go from the exact type to the generic one of its family, with text-x-generic as the
    // last resort; for text these two are the same and it is listed once.
    EXPECT_EQ(IconNamesForMime("text/plain"), (std::vector<std::string>{"text-plain", "text-x-generic"}));
    EXPECT_EQ(IconNamesForMime("image/png"), (std::vector<std::string>{"image-png", "image-x-generic", "text-x-generic"}));
}

TEST(ShellIcons, IndexesAreStableAndFoldersKnowTheirKind) {
    ShellItemsTree tree;
    std::vector<ShellItem> items;
    ASSERT_TRUE(EnumerateFolder(tree.Root(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
    SortChildren(tree.Root(), items);
    // Sorted, the two folders come first, so index 2 is the first file, b.txt.
    ShellItem folder = items[0], file = items[2];
    EXPECT_EQ(SystemIconIndex(folder, false), kFolderIconIndex);
    EXPECT_EQ(SystemIconIndex(folder, true), kOpenFolderIconIndex);
    int fileIndex = SystemIconIndex(file, false);
    // Asking again for the same item must give the same index, not a new one.
    EXPECT_EQ(SystemIconIndex(file, false), fileIndex);
    EXPECT_FALSE(SystemIconIsFolder(fileIndex));
    EXPECT_TRUE(SystemIconIsFolder(kFolderIconIndex));
    EXPECT_TRUE(SystemIconIsFolder(SystemIconIndex(DesktopFolder(), false)));
    // An index that was not handed out gives an empty path.
    EXPECT_TRUE(SystemIconFile(1000000, kSmallIconSize).empty());
}

TEST(ShellIcons, ThemeIconsAreFoundInTheDataFolders) {
    TempFolder data;
    std::filesystem::create_directories(data.Path() / "icons/hicolor/16x16/places");
    std::string folderIcon = data.Write("icons/hicolor/16x16/places/test-folder-icon.png", "png");
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_DIRS", data.Path().string());
    // Names are tried in turn: the first has no file, so the second one is used.
    std::string found = FindThemeIcon({"no-such-icon", "test-folder-icon"}, 16);
    // The icon exists only in 16x16, and no other size is put in its place.
    std::string otherSize = FindThemeIcon({"test-folder-icon"}, 32);
    EXPECT_EQ(found, folderIcon);
    EXPECT_TRUE(otherSize.empty());
}
