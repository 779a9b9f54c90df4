/*
 * Moves an item into a trash folder by a rename within one file system, so its content is never
 * copied. MoveToTrash picks the trash by comparing device numbers, claims a name by creating the
 * info file, writes that file and only then renames the item. A failure after the claim removes
 * the info file again, which leaves the item in place and the name free. Errors travel in errno
 * between the steps, so each must be picked up before another call can overwrite it.
 */
#include "platform/shell/ShellTrash.h"

#include "platform/shell/ShellItems.h"
#include "platform/system/FilePaths.h"
#include "platform/system/LastError.h"
#include "platform/system/PrivateFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr mode_t kTrashInfoMode = 0600;
// Bounds the search for a free name, so a trash full of equal names ends in an error.
constexpr int kTrashNameAttempts = 10000;

// Returns false so that a caller can record the error and leave in one statement.
bool ShellTrashFail(int error) {
    SetLastError(ErrorFromErrno(error));
    return false;
}

bool ShellTrashMakeTrash(const std::string& trash, bool withParents) {
    // Parents are made only for the home trash; on another file system the trash sits directly in
    // a top folder that already exists.
    return (withParents ? MakePrivateFolders(trash) : MakePrivateFolder(trash)) && MakePrivateFolder(trash + "/files") && MakePrivateFolder(trash + "/info");
}

// The top folder of the file system `path` lies on: the last folder up the way of the same device.
std::string ShellTrashTopFolder(const std::string& path, dev_t device) {
    std::string top = path;
    while (auto parent = ParentPath(top)) {
        struct stat up {};
        // For "/mnt/usb/a" the walk accepts "/mnt/usb" and stops at "/mnt", which lies on another
        // device, so "/mnt/usb" is the top.
        if (::stat(parent->c_str(), &up) != 0 || up.st_dev != device) break;
        top = *parent;
    }
    return top;
}

std::string ShellTrashEscape(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string escaped;
    // Bytes are taken as unsigned, since a negative char would give a negative index into the hex
    // digits. A space (0x20) becomes "%20"; a UTF-8 letter is escaped byte by byte, such as C3 A9
    // to "%C3%A9".
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

std::string ShellTrashBaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Claims a free name in the trash by creating its info file exclusively;
// the descriptor is open for writing. -1 when no name could be claimed.
int ShellTrashClaimName(const std::string& trash, const std::string& base, std::string& name) {
    for (int k = 1; k <= kTrashNameAttempts; ++k) {
        // The names tried are "a.txt", "a.txt.2", "a.txt.3" and so on.
        name = k == 1 ? base : base + "." + std::to_string(k);
        struct stat taken {};
        // An item may lie in files/ without an info file, and the later rename() could replace it.
        if (::lstat((trash + "/files/" + name).c_str(), &taken) == 0) continue;
        // O_EXCL makes creation the claim itself: of two processes after the same name, one gets
        // the file and the other sees EEXIST and tries the next number.
        int fd = ::open((trash + "/info/" + name + ".trashinfo").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        kTrashInfoMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    // The lstat() branch leaves no fitting errno behind, so it is set for the caller to report.
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string HomeTrashFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return JoinPath(data, "Trash");
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return JoinPath(home, ".local/share/Trash");
    return {};
}

std::string TrashInfoText(const std::string& originalPath, std::time_t deletedAt) {
    std::tm local{};
    ::localtime_r(&deletedAt, &local);
    // The formatted time takes 19 characters and a zero for a four-digit year.
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + ShellTrashEscape(originalPath) + "\nDeletionDate=" + when + "\n";
}

bool MoveToTrash(const std::string& path, std::string* trashedAs) {
    struct stat item {};
    // The root and relative paths are refused. The parent lookup further down depends on this
    // check, as it dereferences ParentPath(path) untested.
    if (path.empty() || path.front() != '/' || !ParentPath(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (::lstat(path.c_str(), &item) != 0) return ShellTrashFail(errno);

    std::string trash = HomeTrashFolder();
    std::string recordedPath = path;
    if (trash.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Without the home trash nothing is moved anywhere else.
    struct stat home {};
    if (!ShellTrashMakeTrash(trash, true) || ::stat(trash.c_str(), &home) != 0) return ShellTrashFail(errno);
    // rename() cannot cross file systems, so the devices must match. The item's comes from
    // lstat(), so a link is judged by where it lies, not by its target.
    if (home.st_dev != item.st_dev) {
        // Another file system: its own trash at its top, the path recorded from there.
        const std::string top = ShellTrashTopFolder(*ParentPath(path), item.st_dev);
        trash = JoinPath(top, ".Trash-" + std::to_string(::getuid()));
        if (!ShellTrashMakeTrash(trash, false)) return ShellTrashFail(errno);
        // With the top "/mnt/usb", "/mnt/usb/a/b.txt" is recorded as "a/b.txt". The root needs its
        // own case: its slash is already the separator, and size() + 1 would cut one character too
        // many.
        recordedPath = top == "/" ? path.substr(1) : path.substr(top.size() + 1);
    }

    std::string name;
    const int fd = ShellTrashClaimName(trash, ShellTrashBaseName(path), name);
    if (fd < 0) return ShellTrashFail(errno);
    const std::string info = trash + "/info/" + name + ".trashinfo";
    const std::string text = TrashInfoText(recordedPath, std::time(nullptr));
    // A partly written info file counts as a failure.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved at once, because close() may change errno.
    const int writeError = errno;
    ::close(fd);
    const std::string target = trash + "/files/" + name;
    // The rename comes last, so an item this call puts into files/ already has its info file.
    if (!written || ::rename(path.c_str(), target.c_str()) != 0) {
        // The error is picked before unlink(), which may overwrite errno.
        const int error = written ? errno : writeError;
        ::unlink(info.c_str());
        return ShellTrashFail(error);
    }
    if (trashedAs) *trashedAs = target;
    return true;
}

}  // namespace platform::shell
