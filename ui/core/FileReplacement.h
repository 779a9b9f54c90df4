#pragma once
// Writing a whole file so that a failure never spoils what was there: the
// bytes go to a new file beside the target, which is then renamed over it.

#include <cstdint>
#include <string>
#include <string_view>

struct FileReplacement {
    enum class Outcome { Written, NotARegularFile, Failed };
    Outcome outcome = Outcome::Failed;
    // The system's error code when the outcome is Failed.
    std::uint32_t error = 0;

    bool Written() const { return outcome == Outcome::Written; }
};

// A full disk or any failed write leaves the old file whole and no new one.
// A name that is a symbolic link is written through to the file it names; a
// target that is there but not a regular file (a pipe, a device) is never
// opened. The new file keeps the old one's permissions.
FileReplacement ReplaceFileContents(const std::string& fileName, std::string_view bytes);
