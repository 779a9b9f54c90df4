/*
 * Replaces a file by way of a temporary sibling that is renamed into place. The TReplacementFile
 * constructor resolves links, checks the target and opens the temporary; the writer then fills it
 * through Handle, and Commit puts it in the target's place. A refusal by the constructor is kept
 * in opened_, which has to be looked at before writing. A non-empty temporary_ marks a file the
 * destructor still has to remove. ReplaceFileContents runs the whole sequence for bytes already in
 * memory.
 */
#include "ui/core/FileReplacement.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "ui/core/HandleStream.h"
#include "ui/core/OSError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>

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
        // A relative link is read from the link's own folder: /a/link pointing to b/f becomes
        // /a/b/f.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A new file of its own beside the target; an existing file or link of that
// name is never opened.
platform::HANDLE CreateTemporary(const std::filesystem::path& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The process id separates programs and the counter separates calls within one, as in
        // f.txt.tmp512-0. Staying in the target's folder lets the later rename work within one
        // file system.
        name = target.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        platform::HANDLE file =
            platform::CreateFileA(name.c_str(), platform::GENERIC_READ | platform::GENERIC_WRITE, 0, nullptr,
                                  platform::CREATE_NEW, platform::FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name leads to another try; other errors go straight back to the caller.
        if (file != platform::INVALID_HANDLE_VALUE || platform::GetLastError() != platform::ERROR_FILE_EXISTS)
            return file;
    }
    return platform::INVALID_HANDLE_VALUE;
}

bool WriteAll(platform::HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<platform::DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<platform::DWORD>::max()));
        platform::DWORD put = 0;
        if (!platform::WriteFile(file, bytes.data(), chunk, &put, nullptr)) return false;
        bytes.remove_prefix(put);
    }
    return true;
}

FileReplacement Failure(std::uint32_t error) { return {FileReplacement::Outcome::Failed, error}; }

}  // namespace

std::string FileReplacement::Reason() const {
    return outcome == Outcome::NotARegularFile ? kNotARegularFile : SysErrorMessage(error);
}

std::string FileReplacement::FailureText(const std::string& fileName) const {
    return "Не удалось записать файл \"" + fileName + "\": " + Reason();
}

TReplacementFile::TReplacementFile(const std::string& fileName) : target_(WriteTarget(fileName)) {
    struct stat existing {};
    keepsMode_ = ::stat(target_.c_str(), &existing) == 0;
    mode_ = existing.st_mode & 07777;
    if (keepsMode_ && !S_ISREG(existing.st_mode)) {
        opened_ = {FileReplacement::Outcome::NotARegularFile, 0};
        return;
    }
    // The folder may let a read-only file be renamed over; its owner meant it to stay.
    if (keepsMode_ && ::access(target_.c_str(), W_OK) != 0) {
        opened_ = Failure(platform::ErrorFromErrno(errno));
        return;
    }
    handle_ = CreateTemporary(target_, temporary_);
    if (handle_ == platform::INVALID_HANDLE_VALUE) {
        // The last name tried may be someone else's file, so it is forgotten before the destructor
        // could unlink it.
        temporary_.clear();
        opened_ = Failure(platform::GetLastError());
        return;
    }
    opened_ = {FileReplacement::Outcome::Written, 0};
}

TReplacementFile::~TReplacementFile() {
    if (handle_ != platform::INVALID_HANDLE_VALUE) platform::CloseHandle(handle_);
    // The name is still set when Commit failed or was not called; a successful Commit has cleared
    // it.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

FileReplacement TReplacementFile::Commit() {
    if (!opened_.Written() || temporary_.empty()) return opened_;
    const int fd = platform::FileDescriptorOf(handle_);
    // Permissions and bytes are flushed before the rename, so the target's name is not given to
    // contents still waiting to be written.
    bool written = (!keepsMode_ || ::fchmod(fd, mode_) == 0) && ::fsync(fd) == 0;
    // Kept now, because closing the handle may change errno.
    int error = written ? 0 : errno;
    platform::CloseHandle(handle_);
    handle_ = platform::INVALID_HANDLE_VALUE;
    if (written && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) return Failure(platform::ErrorFromErrno(error));
    temporary_.clear();
    return {FileReplacement::Outcome::Written, 0};
}

FileReplacement ReplaceFileContents(const std::string& fileName, std::string_view bytes) {
    TReplacementFile file(fileName);
    if (!file.Opened().Written()) return file.Opened();
    if (!WriteAll(file.Handle(), bytes)) return Failure(platform::GetLastError());
    return file.Commit();
}
