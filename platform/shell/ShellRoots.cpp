/*
 * Builds the virtual top of the shell's tree from the environment, the user-dirs file and the
 * kernel's mount table. Desktop and computer children follow the same path: read the whole file as
 * text, parse it into plain records, then turn each record's path into an item that is dropped
 * unless it is an existing folder. The parsers and the volume filter work only on their arguments,
 * without touching the disk. Nothing is cached, so each call sees the current mounts and settings.
 */
#include "platform/shell/ShellRoots.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr const char* kMountTableFile = "/proc/self/mounts";
constexpr const char* kHomeFolderName = "Домашняя папка";
constexpr const char* kComputerName = "Компьютер";
constexpr const char* kDesktopName = "Рабочий стол";
constexpr const char* kFileSystemName = "Файловая система";
// The closing slash keeps the folders themselves out: "/mnt/usb" matches, "/mnt" does not.
const char* const kRemovableMediaFolders[] = {"/media/", "/mnt/", "/run/media/"};
// Written without a closing slash because VolumeFolders matches both the folder itself and what
// lies below it.
const char* const kSystemFolders[] = {"/boot", "/usr", "/var", "/tmp", "/opt", "/srv", "/proc", "/sys", "/dev", "/run", "/etc"};

// A file that cannot be opened gives empty text, from which the parsers make an empty list.
// Reading to the end of the stream also suits files under /proc, which report a size of 0.
std::string ShellRootsReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table writes a space, tab, newline and backslash in a name as \ooo.
std::string ShellRootsDecodeOctal(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
            // "\040" gives 0*64 + 4*8 + 0 = 32, a space. A backslash without three octal digits
            // after it is copied as it stands.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The path stays empty and the file-system bit unset; this is how sorting and renaming tell these
// folders from real ones.
ShellItem ShellRootsVirtualFolder(ShellItemKind kind, const char* name, const char* icon) {
    ShellItem item;
    item.kind = kind;
    item.name = name;
    item.iconName = icon;
    item.attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    return item;
}

// A file-system folder shown under a name of its own.
std::optional<ShellItem> ShellRootsNamedFolder(const std::string& path, std::string name, std::string icon) {
    auto item = ItemFromPath(path);
    // A configured folder that was deleted, or a path that names a file, simply doesn't appear in
    // the tree.
    if (!item || !item->IsFolder()) return std::nullopt;
    // An empty name keeps the last part of the path, which ItemFromPath has filled in.
    if (!name.empty()) item->name = std::move(name);
    item->iconName = std::move(icon);
    return item;
}

}  // namespace

std::string HomeFolder() {
    std::string home;
    // An empty HOME counts as unset and falls through to the password database, then to "/".
    if (const char* env = std::getenv("HOME"); env && *env) home = env;
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    else home = "/";
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

ShellItem DesktopFolder() { return ShellRootsVirtualFolder(ShellItemKind::Desktop, kDesktopName, "user-desktop"); }

ShellItem ComputerFolder() { return ShellRootsVirtualFolder(ShellItemKind::Computer, kComputerName, "computer"); }

std::optional<ShellItem> HomeFolderItem() { return ShellRootsNamedFolder(HomeFolder(), kHomeFolderName, "user-home"); }

std::string ConfigHomeFolder() {
    // A relative value is ignored, so the result does not depend on the current folder.
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && env[0] == '/') return env;
    return HomeFolder() + "/.config";
}

std::string DataHomeFolder() {
    if (const char* env = std::getenv("XDG_DATA_HOME"); env && env[0] == '/') return env;
    return HomeFolder() + "/.local/share";
}

namespace {

std::vector<UserFolder> ShellRootsUserFolders() {
    return ParseUserDirs(ShellRootsReadFile(ConfigHomeFolder() + "/user-dirs.dirs"), HomeFolder());
}

}  // namespace

std::string UserFolderPath(const std::string& key) {
    // The file is read anew on each call, and the first assignment wins when a key is repeated.
    for (const UserFolder& folder : ShellRootsUserFolders())
        if (folder.key == key) return folder.path;
    return {};
}

std::vector<ShellItem> DesktopChildren() {
    std::vector<ShellItem> items;
    // The order here is the order shown: home, computer, then the user folders as their file lists
    // them. The computer is added unconditionally, so the desktop is never empty.
    if (auto item = HomeFolderItem()) items.push_back(std::move(*item));
    items.push_back(ComputerFolder());
    for (const auto& folder : ShellRootsUserFolders())
        if (auto item = ShellRootsNamedFolder(folder.path, "", UserFolderIconName(folder.key))) items.push_back(std::move(*item));
    return items;
}

std::vector<ShellItem> ComputerChildren() {
    std::vector<ShellItem> items;
    // The root is added by hand because VolumeFolders leaves "/" out.
    if (auto root = ShellRootsNamedFolder("/", kFileSystemName, "drive-harddisk")) items.push_back(std::move(*root));
    for (const auto& folder : VolumeFolders(ParseMountTable(ShellRootsReadFile(kMountTableFile)))) {
        if (auto item = ShellRootsNamedFolder(folder, "", "drive-harddisk")) {
            // ItemFromPath never sets this bit, so it is added to the finished item.
            item->attributes |= SFGAO_REMOVABLE;
            items.push_back(std::move(*item));
        }
    }
    return items;
}

std::vector<MountEntry> ParseMountTable(std::string_view table) {
    std::vector<MountEntry> mounts;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        // A line with fewer than three fields is skipped. Splitting comes before decoding,
        // otherwise an escaped space in a folder name would break the field in two.
        if (!(fields >> device >> folder >> type)) continue;
        mounts.push_back({ShellRootsDecodeOctal(device), ShellRootsDecodeOctal(folder), type});
    }
    return mounts;
}

std::vector<std::string> VolumeFolders(const std::vector<MountEntry>& mounts) {
    std::vector<std::string> folders;
    for (const auto& mount : mounts) {
        if (mount.folder == "/" || mount.folder.empty() || mount.folder.front() != '/') continue;
        bool removable = std::any_of(std::begin(kRemovableMediaFolders), std::end(kRemovableMediaFolders),
                                     [&](const char* prefix) { return mount.folder.rfind(prefix, 0) == 0; });
        // Loop devices are images mounted from files, not disks, so they don't count here; one
        // mounted under a removable-media folder is still listed.
        bool blockDevice = mount.device.rfind("/dev/", 0) == 0 && mount.device.rfind("/dev/loop", 0) != 0;
        // Block devices inside the system's own folders (/boot, /var...) are not volumes a user browses.
        bool systemFolder = std::any_of(std::begin(kSystemFolders), std::end(kSystemFolders), [&](const char* prefix) {
            std::string_view folder = mount.folder;
            // "/boot" and "/boot/efi" match the prefix "/boot", while "/bootdisk" does not.
            // Reading the character after the prefix is in range, as equal strings were settled
            // before.
            return folder == prefix || (folder.rfind(prefix, 0) == 0 && folder[std::string_view(prefix).size()] == '/');
        });
        // The removable test outranks the system one: "/run/media/u/disk" lies under "/run" and is
        // still kept. "/dev/sdb1" on "/data" passes as a block device, on "/var/lib" it is
        // dropped.
        if (!removable && (!blockDevice || systemFolder)) continue;
        // A folder mounted over several times keeps its first place in the list.
        if (std::find(folders.begin(), folders.end(), mount.folder) == folders.end()) folders.push_back(mount.folder);
    }
    return folders;
}

std::vector<UserFolder> ParseUserDirs(std::string_view text, const std::string& home) {
    std::vector<UserFolder> folders;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        auto equals = line.find('=', start);
        if (equals == std::string::npos) continue;
        std::string name = line.substr(start, equals - start);
        const std::string prefix = "XDG_", suffix = "_DIR";
        // The length test demands a key of at least one character. "XDG_DIR" passes both the
        // prefix and the suffix test by sharing an underscore, and its key length of 7 - 4 - 4
        // would wrap around.
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string value = line.substr(equals + 1);
        // The quote must follow the equals sign directly; what stands after the closing quote is
        // ignored.
        if (value.size() < 2 || value.front() != '"' || value.find('"', 1) == std::string::npos) continue;
        value = value.substr(1, value.find('"', 1) - 1);
        const std::string homeVariable = "$HOME";
        if (value.rfind(homeVariable, 0) == 0) value = home + value.substr(homeVariable.size());
        else if (value.empty() || value.front() != '/') continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // Trailing slashes have to be gone before this comparison: with the home "/home/u", the
        // value "$HOME/" becomes "/home/u/", then "/home/u", and is left out.
        if (value == home) continue;
        // XDG_MUSIC_DIR="$HOME/Music" gives the key "MUSIC" and the path "/home/u/Music".
        folders.push_back({name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), value});
    }
    return folders;
}

std::string UserFolderIconName(const std::string& key) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"DESKTOP", "user-desktop"},       {"DOCUMENTS", "folder-documents"}, {"DOWNLOAD", "folder-download"},
        {"MUSIC", "folder-music"},         {"PICTURES", "folder-pictures"},   {"VIDEOS", "folder-videos"},
        {"TEMPLATES", "folder-templates"}, {"PUBLICSHARE", "folder-publicshare"},
    };
    for (const auto& [name, icon] : kIcons)
        if (key == name) return icon;
    // A key outside the table still gets a usable icon.
    return "folder";
}

}  // namespace platform::shell
