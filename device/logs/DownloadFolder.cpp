/*
 * Opens the target folder once and makes every create, check, rename and delete relative to that
 * descriptor. A download file is created under its part name, filled by writes, then committed:
 * flushed, closed and renamed. If it is destroyed before that, the part file is deleted. The file
 * object holds a reference to the folder, which must outlive it.
 */
#include "device/logs/DownloadFolder.h"

#include "platform/system/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0644;

// Must come straight after the failed call, before another call can change errno.
std::uint32_t LastSystemError() { return platform::ErrorFromErrno(errno); }

}  // namespace

// What a name in the folder holds, its links not followed; nullopt when nothing.
std::optional<struct stat> TDownloadFolder::StatusOf(const std::string& name) const {
    struct stat status {};
    if (::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return status;
}

TDownloadFolder::TDownloadFolder(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) error_ = LastSystemError();
}

TDownloadFolder::~TDownloadFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::string TDownloadFolder::PathOf(const std::string& name) const {
    if (path_.empty() || path_.back() == '/') return path_ + name;
    return path_ + "/" + name;
}

int TDownloadFolder::CreateNew(const std::string& name, std::uint32_t& error) const {
    // O_EXCL makes the call fail when the name exists in any form, a dangling link included.
    int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    error = fd < 0 ? LastSystemError() : 0;
    return fd;
}

// A link count above 1 means the same file has another name elsewhere, so it is not treated as a
// leftover.
bool TDownloadFolder::IsOwnLeftover(const std::string& name) const {
    const std::optional<struct stat> status = StatusOf(name);
    return status && S_ISREG(status->st_mode) && status->st_uid == ::geteuid() && status->st_nlink == 1;
}

bool TDownloadFolder::Rename(const std::string& from, const std::string& to, std::uint32_t& error) const {
    const std::optional<struct stat> existing = StatusOf(to);
    if (existing && !S_ISREG(existing->st_mode)) {
        error = platform::ERROR_FILE_EXISTS;
        return false;
    }
    bool renamed = ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
    error = renamed ? 0 : LastSystemError();
    return renamed;
}

void TDownloadFolder::Remove(const std::string& name) const { ::unlinkat(fd_, name.c_str(), 0); }

TDownloadFile::TDownloadFile(const TDownloadFolder& folder, std::string name) : folder_(folder), name_(std::move(name)) {
    fd_ = folder_.CreateNew(PartName(), error_);
    // An interrupted download's own ".part" stands in no one's way.
    if (fd_ < 0 && error_ == platform::ERROR_FILE_EXISTS && folder_.IsOwnLeftover(PartName())) {
        folder_.Remove(PartName());
        fd_ = folder_.CreateNew(PartName(), error_);
    }
}

TDownloadFile::~TDownloadFile() { Drop(); }

bool TDownloadFile::Write(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        ssize_t put = ::write(fd_, data, count);
        // A signal came before anything was written; the same bytes are tried again.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of zero bytes sets no errno, so a code is chosen here.
            error_ = put < 0 ? LastSystemError() : platform::ERROR_DISK_FULL;
            return false;
        }
        // A write may take fewer bytes than asked: of 32 with 20 taken, the loop goes on with the
        // last 12.
        data += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

bool TDownloadFile::Commit() {
    // On the disk before it takes the name: a crash leaves the old file or the whole new one.
    bool closed = ::fsync(fd_) == 0;
    if (!closed) error_ = LastSystemError();
    // Closes even after a failed flush, so the descriptor is not leaked, but keeps the first
    // error.
    if (::close(fd_) != 0 && closed) {
        closed = false;
        error_ = LastSystemError();
    }
    fd_ = -1;
    if (closed && folder_.Rename(PartName(), name_, error_)) return true;
    folder_.Remove(PartName());
    return false;
}

// Does nothing after Commit or when the file never opened, so a part file that belongs to someone
// else is not deleted.
void TDownloadFile::Drop() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    folder_.Remove(PartName());
}
