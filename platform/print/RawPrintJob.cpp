/*
 * Spools raw printer bytes in a temporary file and sends that file as one job. Start makes the
 * file, Write appends to it, and Finish closes it, submits it by path and deletes it. The
 * descriptor doubles as the started flag: while it is -1, Write and Finish fail with
 * ERROR_INVALID_HANDLE.
 */
#include "platform/print/RawPrintJob.h"

#include "platform/print/detail/CupsJobs.h"
#include "platform/system/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform {

RawPrintJob::~RawPrintJob() { Discard(); }

bool RawPrintJob::Start(const std::string& queue, const std::string& title) {
    Discard();
    std::string name = (std::filesystem::temp_directory_path() / "velzar-raw-XXXXXX").string();
    // mkstemp fills in the X characters in place, so name now holds the real path that Finish
    // submits and Discard unlinks.
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    queue_ = queue;
    title_ = title;
    file_ = name;
    fd_ = fd;
    return true;
}

bool RawPrintJob::Write(std::string_view bytes) {
    if (fd_ < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        // After a short write only the rest is tried again: 3 bytes taken of 10 leave 7.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool RawPrintJob::Finish(std::string& message) {
    if (fd_ < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    ::close(fd_);
    fd_ = -1;
    bool taken = SubmitRawToQueue(queue_, file_, title_, message);
    Discard();
    return taken;
}

void RawPrintJob::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!file_.empty()) ::unlink(file_.c_str());
    file_.clear();
}

}  // namespace platform
