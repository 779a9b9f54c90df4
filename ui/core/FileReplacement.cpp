#include "ui/core/FileReplacement.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "ui/core/ScopeGuards.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace {

// As the system follows links before it gives up on a loop.
constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameAttempts = 100;

// The file a write lands in: the name itself, or the end of its chain of links.
std::filesystem::path WriteTarget(const std::string& fileName) {
    std::filesystem::path path = platform::NativePath(fileName.c_str());
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A new file of its own beside the target; an existing file or link of that
// name is never opened.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = target.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

FileReplacement Failure() { return {FileReplacement::Outcome::Failed, platform::ErrorFromErrno(errno)}; }

}  // namespace

FileReplacement ReplaceFileContents(const std::string& fileName, std::string_view bytes) {
    const std::filesystem::path target = WriteTarget(fileName);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return {FileReplacement::Outcome::NotARegularFile, 0};
    if (exists && ::access(target.c_str(), W_OK) != 0) return Failure();

    std::string temporary;
    int fd = CreateTemporary(target, temporary);
    if (fd < 0) return Failure();
    ScopeExit removeTemporary([&] { ::unlink(temporary.c_str()); });
    bool written = WriteAll(fd, bytes) && (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) return {FileReplacement::Outcome::Failed, platform::ErrorFromErrno(error)};
    removeTemporary.Dismiss();
    return {FileReplacement::Outcome::Written, 0};
}
