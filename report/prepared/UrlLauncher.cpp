#include "report/prepared/UrlLauncher.h"

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kDesktopOpener = "xdg-open";
constexpr int kExecFailed = 127;

// The URL is one argument of its own, never read by a shell. The opener runs
// in a grandchild so that nothing is left for this process to wait for.
void OpenWithDesktop(const std::string& url) {
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        if (::fork() == 0) {
            ::execlp(kDesktopOpener, kDesktopOpener, url.c_str(), static_cast<char*>(nullptr));
            ::_exit(kExecFailed);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

TrpUrlLauncher& Launcher() {
    static TrpUrlLauncher launcher;
    return launcher;
}

bool Acceptable(const std::string& url) {
    constexpr unsigned char kFirstPrintable = 0x20, kDelete = 0x7F;
    if (url.empty() || url[0] == '-') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < kFirstPrintable || byte == kDelete;
    });
}

}  // namespace

bool rpOpenUrl(const std::string& url) {
    if (!Acceptable(url)) return false;
    if (Launcher()) Launcher()(url);
    else OpenWithDesktop(url);
    return true;
}

TrpUrlLauncher rpSetUrlLauncher(TrpUrlLauncher launcher) {
    TrpUrlLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}
