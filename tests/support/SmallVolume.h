#pragma once
// A folder on a volume with little room: a small memory file system where
// the test may mount one (as root), else a limit on the size of any file this
// process writes, which fails the same write the same way short of its text.

#include "tests/support/TempFolder.h"
#include "ui/core/ScopeGuards.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>

class SmallVolume {
public:
    // Room for a small old file but not for anything the tests write over it.
    static constexpr const char* kOptions = "size=16k";
    static constexpr rlim_t kRoomLeft = 4096;

    SmallVolume() {
        mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, kOptions) == 0;
        if (mounted_) return;
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~SmallVolume() {
        if (mounted_) ::umount(folder_.Path().c_str());
        else std::signal(SIGXFSZ, savedSignal_);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

    // Runs `write` while the volume is short of room.
    void WhileFull(const std::function<void()>& write) {
        if (mounted_) return write();
        rlimit small = saved_;
        small.rlim_cur = kRoomLeft;
        ::setrlimit(RLIMIT_FSIZE, &small);
        ScopeExit restore([this] { ::setrlimit(RLIMIT_FSIZE, &saved_); });
        write();
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};
