/*
 * Tells the program its own path and command line, both read from /proc. The command line is
 * assembled once and kept, unless a test has put its own in place.
 */
#include "platform/system/Process.h"

#include "platform/system/LastError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform {

DWORD GetModuleFileNameA(void*, char* buffer, DWORD size) {
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    char path[4096];
    // readlink adds no terminator and reports only the bytes it wrote.
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length < 0) {
        SetLastError(ErrorFromErrno(errno));
        buffer[0] = '\0';
        return 0;
    }
    // One byte is left for the terminator: a 20-byte path in a buffer of 10 keeps 9 bytes and sets
    // the error.
    DWORD kept = static_cast<DWORD>(length) < size ? static_cast<DWORD>(length) : size - 1;
    std::memcpy(buffer, path, kept);
    buffer[kept] = '\0';
    if (kept < static_cast<DWORD>(length)) SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return kept;
}

namespace {

// A test's command line, while one is set.
std::optional<std::string>& TestCommandLine() {
    static std::optional<std::string> line;
    return line;
}

}  // namespace

const char* GetCommandLineA() {
    if (TestCommandLine()) return TestCommandLine()->c_str();
    // Static, so the pointer returned stays valid between calls.
    static const std::string commandLine = [] {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string line;
        std::size_t start = 0;
        while (start < raw.size()) {
            // The kernel ends each argument with a NUL. Arguments that are empty or hold blanks
            // get quotes to keep their bounds: prog, a b and an empty one become prog "a b" "".
            std::size_t end = raw.find('\0', start);
            if (end == std::string::npos) end = raw.size();
            std::string argument = raw.substr(start, end - start);
            if (!line.empty()) line += ' ';
            bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
            line += quote ? '"' + argument + '"' : argument;
            start = end + 1;
        }
        return line;
    }();
    return commandLine.c_str();
}

namespace testing {

// Null brings the real command line back. Either way, pointers obtained from an earlier test line
// may no longer be used.
void SetCommandLine(const char* line) {
    if (line) TestCommandLine() = line;
    else TestCommandLine().reset();
}

}  // namespace testing

}  // namespace platform
