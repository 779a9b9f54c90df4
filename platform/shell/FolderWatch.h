#pragma once
// Watching a folder for changes on disk (inotify). The waiting thread
// sleeps in the kernel until a change or a wake-up (an eventfd that any
// thread may signal), never polling. Another thread may change what is
// watched while one waits: the descriptor waited on stays open, only its
// watches change, and changes made after Watch returns are told.

#include "platform/system/Handles.h"

#include <map>
#include <mutex>
#include <string>

namespace platform::shell {

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x1;
constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x2;
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x8;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;
constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x100;

class FolderWatch {
public:
    enum class WaitResult { Changed, Woken, Failed };

    // Raises std::system_error when the system gives no descriptors.
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the folder (and its subfolders, also those made later, with
    // subTree) for the kinds of change in filter, dropping what was watched
    // before. False with the last error set when the folder cannot be watched.
    bool Watch(const std::string& folder, bool subTree, DWORD filter);
    bool Watching() const;
    // Sleeps until a change of the kinds asked for, or Wake. Several changes
    // that came together are one. Failed when nothing is watched.
    WaitResult Wait();
    // Ends a Wait now, or the next one. Any thread.
    void Wake();

private:
    void AddFolder(const std::string& folder);
    void AddTree(const std::string& folder);
    bool ReadChanges();
    void Clear();

    mutable std::mutex lock_;  // the watches and options
    int inotify_ = -1;
    int wake_ = -1;
    bool subTree_ = false;
    DWORD filter_ = 0;
    std::map<int, std::string> watches_;  // watch descriptor to its folder
};

}  // namespace platform::shell
