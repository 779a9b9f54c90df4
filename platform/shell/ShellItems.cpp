/*
 * Turns file-system paths into shell items and lists, orders and renames them. ItemFromPath is
 * where a file-system item gets its kind, attributes and size; EnumerateFolder calls it for the
 * entries that pass the flags, and RenameItem calls it again to refresh the item after a rename.
 * The two virtual folders have no path, so listing branches to the shell roots code for them,
 * which in turn builds its folders through ItemFromPath. No state is shared apart from the last
 * error, set when a path, a folder or a rename fails.
 */
#include "platform/shell/ShellItems.h"

#include "platform/shell/ShellRoots.h"
#include "platform/system/FilePaths.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {

// Every file-system item starts with these bits; ItemFromPath takes some away again for "/".
constexpr DWORD kFileSystemCapabilities =
    SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_HASPROPSHEET;

struct ShellItemsDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using ShellItemsDir = std::unique_ptr<DIR, ShellItemsDirCloser>;

// "/a/b.txt" gives "b.txt". The root is returned whole, as the text after its only slash would be
// an empty name.
std::string ShellItemsLastName(const std::string& path) {
    if (path == "/") return path;
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether a directory entry is a folder, without opening anything.
bool ShellItemsEntryIsFolder(const std::string& folder, const dirent& entry) {
    // The type in the entry usually settles the answer without a system call. A link needs stat()
    // to learn what it points to, and some file systems report DT_UNKNOWN for everything. A
    // dangling link fails stat() and counts as no folder, which agrees with ItemFromPath.
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat target {};
    return ::stat(JoinPath(folder, entry.d_name).c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

bool ShellItemsIsDotName(const char* name) {
    return std::string_view(name) == "." || std::string_view(name) == "..";
}

}  // namespace

std::string ShellItem::ParsingName() const {
    switch (kind) {
        case ShellItemKind::Desktop: return kDesktopKey;
        case ShellItemKind::Computer: return kComputerKey;
        default: return path;
    }
}

std::optional<ShellItem> ItemFromPath(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    struct stat own {};
    // lstat() looks at the link itself, so a link whose target is gone still yields an item.
    if (::lstat(path.c_str(), &own) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return std::nullopt;
    }
    struct stat target = own;
    bool link = S_ISLNK(own.st_mode);
    if (link && ::stat(path.c_str(), &target) != 0) target = own;  // a dangling link is shown as a file

    ShellItem item;
    // One trailing slash is dropped so that the last name isn't empty: "/home/u/" becomes
    // "/home/u" with the name "u". The size test keeps "/" whole.
    item.path = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    item.name = ShellItemsLastName(item.path);
    item.modified = target.st_mtime;
    item.attributes = SFGAO_FILESYSTEM | kFileSystemCapabilities;
    if (link) item.attributes |= SFGAO_LINK;
    if (item.name.size() > 1 && item.name.front() == '.') item.attributes |= SFGAO_HIDDEN;
    if (::access(path.c_str(), W_OK) != 0) item.attributes |= SFGAO_READONLY;
    if (S_ISDIR(target.st_mode)) {
        item.kind = ShellItemKind::Folder;
        item.iconName = "folder";
        item.attributes |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
        // This system shares a folder among its users by letting everyone write into it (as /tmp).
        if (target.st_mode & S_IWOTH) item.attributes |= SFGAO_SHARE;
        // Kind and path must be set before this call, which opens item.path. It looks one level
        // down only and builds no items, so it does not recurse through the tree.
        if (FolderHasItems(item, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN)) item.attributes |= SFGAO_HASSUBFOLDER;
    } else {
        item.kind = ShellItemKind::File;
        item.size = static_cast<std::int64_t>(target.st_size);
    }
    // The root has no parent to be renamed or moved in. RenameItem relies on the missing rename
    // bit.
    if (item.path == "/") item.attributes &= ~(SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANMOVE);
    return item;
}

bool EnumerateFolder(const ShellItem& folder, DWORD flags, std::vector<ShellItem>& items) {
    items.clear();
    if (folder.kind == ShellItemKind::Desktop || folder.kind == ShellItemKind::Computer) {
        // The virtual folders hold nothing but folders, so without the folders flag the list stays
        // empty and the call still succeeds.
        if (flags & SHCONTF_FOLDERS) items = folder.kind == ShellItemKind::Desktop ? DesktopChildren() : ComputerChildren();
        return true;
    }
    ShellItemsDir dir(::opendir(folder.path.c_str()));
    if (!dir) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (ShellItemsIsDotName(entry->d_name)) continue;
        if (entry->d_name[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        bool isFolder = ShellItemsEntryIsFolder(folder.path, *entry);
        // Filtering by the entry's type first spares the several system calls of ItemFromPath for
        // unwanted entries.
        if (!(flags & (isFolder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS))) continue;
        // An entry gone meanwhile is left out.
        if (auto item = ItemFromPath(JoinPath(folder.path, entry->d_name))) items.push_back(std::move(*item));
    }
    return true;
}

int CompareItems(const ShellItem& a, const ShellItem& b) {
    if (a.IsFolder() != b.IsFolder()) return a.IsFolder() ? -1 : 1;
    // Names compare by bytes, without locale or case folding: "Z" (0x5A) comes before "a" (0x61).
    return a.name.compare(b.name);
}

void SortChildren(const ShellItem& folder, std::vector<ShellItem>& items) {
    // Virtual folders lack the file-system bit, so their hand-made order survives.
    if (!folder.IsFileSystem()) return;
    std::stable_sort(items.begin(), items.end(),
                     [](const ShellItem& a, const ShellItem& b) { return CompareItems(a, b) < 0; });
}

bool FolderHasItems(const ShellItem& folder, DWORD flags) {
    // Answered without building the children: the desktop always lists the computer.
    if (folder.kind == ShellItemKind::Desktop || folder.kind == ShellItemKind::Computer)
        return (flags & SHCONTF_FOLDERS) != 0;
    ShellItemsDir dir(::opendir(folder.path.c_str()));
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (ShellItemsIsDotName(entry->d_name)) continue;
        if (entry->d_name[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        // Stops at the first match, so a large folder is read to its end only when nothing fits.
        if (flags & (ShellItemsEntryIsFolder(folder.path, *entry) ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) return true;
    }
    return false;
}

bool RenameItem(ShellItem& item, const std::string& newName) {
    if (!(item.attributes & SFGAO_CANRENAME) || !item.IsFileSystem()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // A slash would move the item to another folder, and a zero byte would cut the name short in
    // the system call: "a", zero, "b" would become "a".
    if (newName.empty() || newName == "." || newName == ".." || newName.find('/') != std::string::npos ||
        newName.find('\0') != std::string::npos) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    auto parent = ParentPath(item.path);
    if (!parent) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::string target = JoinPath(*parent, newName);
    // An unchanged name has to succeed here, since the lstat() below would find the item itself
    // and report the name as taken.
    if (target == item.path) return true;
    // rename() would silently replace an existing file: a taken name is refused first.
    struct stat taken {};
    if (::lstat(target.c_str(), &taken) == 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (::rename(item.path.c_str(), target.c_str()) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    if (auto renamed = ItemFromPath(target)) item = std::move(*renamed);
    return true;
}

}  // namespace platform::shell
