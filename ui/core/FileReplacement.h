#pragma once
// Writing a whole file so that a failure never spoils what was there: the
// bytes go to a new file beside the target, which is then renamed over it.
//
// A full disk or any failed write leaves the old file whole and no new one.
// A name that is a symbolic link is written through to the file it names; a
// target that is there but not a regular file (a pipe, a device) is never
// opened. The new file keeps the old one's permissions.

#include "platform/system/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

struct FileReplacement {
    enum class Outcome { Written, NotARegularFile, Failed };
    Outcome outcome = Outcome::Failed;
    // The system's error code when the outcome is Failed.
    std::uint32_t error = 0;

    bool Written() const { return outcome == Outcome::Written; }
    // Why the file was not written, in Russian.
    std::string Reason() const;
    // What the user reads: the file and the reason.
    std::string FailureText(const std::string& fileName) const;
};

FileReplacement ReplaceFileContents(const std::string& fileName, std::string_view bytes);

// The new file for writers that produce their bytes bit by bit: open for
// reading and writing from construction, put in the target's place by Commit,
// and removed, the old file untouched, when it goes uncommitted.
class TReplacementFile {
public:
    explicit TReplacementFile(const std::string& fileName);
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // Written once the new file is open; why it is not otherwise.
    const FileReplacement& Opened() const { return opened_; }
    platform::HANDLE Handle() const { return handle_; }
    // Once only; a failure leaves the old file as it was.
    FileReplacement Commit();

private:
    std::string target_;
    std::string temporary_;
    platform::HANDLE handle_ = platform::INVALID_HANDLE_VALUE;
    bool keepsMode_ = false;
    mode_t mode_ = 0;
    FileReplacement opened_;
};
