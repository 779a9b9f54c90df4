/*
 * Sleeps in poll on two descriptors, inotify for disk changes and an eventfd for Wake, and tells
 * which one ended the wait. Watch replaces the set of watches; ReadChanges drains the queued
 * events, filters them and keeps the map in step with the kernel. lock_ guards the map and the
 * options but is not held during poll, so another thread can call Watch while one sleeps in Wait.
 * With no watch held, Wait returns Failed at once.
 */
#include "platform/shell/FolderWatch.h"

#include "platform/shell/ShellItems.h"
#include "platform/system/FilePaths.h"
#include "platform/system/LastError.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace platform::shell {

namespace {

// The two SELF events report the watched folder itself being deleted or moved.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::size_t kEventBufferSize = 16 * 1024;

// inotify's kinds are coarser than the filter's: file and folder names share the same events,
// which FolderWatchWanted tells apart afterwards.
std::uint32_t FolderWatchMask(DWORD filter) {
    std::uint32_t mask = 0;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
    if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    return mask;
}

// Whether an event is a change of a kind the filter asks for: names of
// files and of folders are told apart.
bool FolderWatchWanted(const inotify_event& event, DWORD filter) {
    if (event.mask & kNameEvents) {
        // SELF events concern a watched folder, so they count as folder names even without
        // IN_ISDIR. A new file is thus no change when only FILE_NOTIFY_CHANGE_DIR_NAME was asked
        // for.
        bool folder = (event.mask & (IN_ISDIR | IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
        return (filter & (folder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)) != 0;
    }
    return (event.mask & (IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE)) != 0;
}

}  // namespace

FolderWatch::FolderWatch() {
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) throw std::system_error(errno, std::generic_category(), "inotify_init1");
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        // Saved before close can change it. The destructor does not run when a constructor throws,
        // so inotify_ has to be closed here.
        int error = errno;
        ::close(inotify_);
        throw std::system_error(error, std::generic_category(), "eventfd");
    }
}

FolderWatch::~FolderWatch() {
    ::close(wake_);
    ::close(inotify_);
}

// The caller must hold lock_. Each removed watch queues an IN_IGNORED event, which also wakes a
// thread sleeping in Wait so that it looks at the watches again.
void FolderWatch::Clear() {
    for (const auto& [descriptor, folder] : watches_) ::inotify_rm_watch(inotify_, descriptor);
    watches_.clear();
}

bool FolderWatch::Watching() const {
    std::lock_guard guard(lock_);
    return !watches_.empty();
}

bool FolderWatch::Watch(const std::string& folder, bool subTree, DWORD filter) {
    std::lock_guard guard(lock_);
    // The old watches go before the folder is checked, so after a failed Watch nothing is watched.
    Clear();
    subTree_ = subTree;
    filter_ = filter;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (subTree) AddTree(folder);
    else AddFolder(folder);
    // With a subtree, a single watch that could be set is enough for success.
    if (watches_.empty()) SetLastError(ERROR_ACCESS_DENIED);
    return !watches_.empty();
}

void FolderWatch::AddFolder(const std::string& folder) {
    // IN_ONLYDIR refuses a path that is no longer a folder. Adding a folder already watched gives
    // the same descriptor, so its map entry is overwritten, not doubled. A refused folder is just
    // left out.
    int descriptor = ::inotify_add_watch(inotify_, folder.c_str(), FolderWatchMask(filter_) | IN_ONLYDIR);
    if (descriptor >= 0) watches_[descriptor] = folder;
}

void FolderWatch::AddTree(const std::string& folder) {
    // Watched before it is listed, so a subfolder made during the walk is either listed or
    // reported as an event.
    AddFolder(folder);
    std::error_code error;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        // Links are left out because inotify would follow them and watch a folder outside the
        // tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) AddFolder(it->path().string());
    }
}

bool FolderWatch::ReadChanges() {
    alignas(inotify_event) std::array<char, kEventBufferSize> buffer;
    bool changed = false;
    std::lock_guard guard(lock_);
    for (;;) {
        // The descriptor does not block: once the queue is empty, read fails and the loop ends.
        ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Events vary in length with the name that follows them. The position moves on here,
            // before the continue below, which would otherwise repeat the same event for ever.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            auto folder = watches_.find(event.wd);
            // The kernel has dropped this watch, for example because its folder was deleted.
            // Descriptors already removed by Clear are not in the map.
            if (event.mask & IN_IGNORED) {
                if (folder != watches_.end()) watches_.erase(folder);
                continue;
            }
            if (FolderWatchWanted(event, filter_)) changed = true;
            // A folder made or moved in is watched too when the subtree is.
            if (subTree_ && folder != watches_.end() && (event.mask & IN_ISDIR) &&
                (event.mask & (IN_CREATE | IN_MOVED_TO)) && event.len > 0)
                AddTree(JoinPath(folder->second, event.name));
        }
    }
    return changed;
}

FolderWatch::WaitResult FolderWatch::Wait() {
    for (;;) {
        // Asked again on each turn, since a deleted folder or another thread's Watch can empty the
        // set in between.
        if (!Watching()) return WaitResult::Failed;
        std::array<pollfd, 2> waits{{{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}}};
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) continue;
            SetLastError(ErrorFromErrno(errno));
            return WaitResult::Failed;
        }
        // Changes first: a change and a wake-up that came together give the change, and the next Wait the wake-up.
        if ((waits[0].revents & POLLIN) && ReadChanges()) return WaitResult::Changed;
        // Reading sets the eventfd's counter back to zero, so several Wakes before this point end
        // only one Wait.
        if (waits[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] auto ignored = ::read(wake_, &count, sizeof count);
            return WaitResult::Woken;
        }
    }
}

void FolderWatch::Wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
}

}  // namespace platform::shell
