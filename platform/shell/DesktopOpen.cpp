#include "platform/shell/DesktopOpen.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr const char* kDesktopOpener = "xdg-open";
constexpr int kOpenerMissing = 127;

// The opener's full path on PATH; empty when it is not there.
std::string OpenerOnPath() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + kDesktopOpener;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace

bool OpenWithDesktop(const std::string& path, const std::string& folder) {
    const std::string opener = OpenerOnPath();
    if (opener.empty()) return false;
    // Two forks: the opener's parent ends at once and is reaped here, so the
    // opener belongs to no one and leaves nothing behind when it ends.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        const pid_t opened = ::fork();
        if (opened != 0) ::_exit(opened < 0 ? 1 : 0);
        ::close_range(3, ~0U, 0);
        // A folder gone meanwhile: the opener still opens the item by its full path.
        [[maybe_unused]] const int moved = folder.empty() ? 0 : ::chdir(folder.c_str());
        ::execl(opener.c_str(), kDesktopOpener, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(kOpenerMissing);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::shell
