/*
 * Connects a component's watch settings to a worker thread and brings its findings back to the GUI
 * thread. The notifier's setters store a value and pass the whole set of options on if a worker
 * exists; the first non-empty OnChange creates and starts that worker. The worker loops on the
 * folder watch and hands a change over through Synchronize, which ends in the current handler. The
 * handler is shared between threads under a lock, and an atomic flag tells the worker to stop.
 */
#include "skin/controls/shell/ShellChangeNotifier.h"

#include "platform/shell/ShellRoots.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"


namespace {

// The masks follow the order of TxNotifyFilter: its first five members fill bits 0 to 4 (0x1F) and
// nfSecurityChange is bit 5 (0x20). Reordering the enum would break the flags.
constexpr platform::DWORD kNotifierLowFilterBits = 0x1F;
constexpr platform::DWORD kNotifierSecurityBit = 0x20;

const TEnumInfo& NotifyFilterInfo() {
    static const TEnumInfo info("TxNotifyFilter", {"nfFileNameChange", "nfDirNameChange", "nfAttributeChange",
                                                   "nfSizeChange", "nfWriteChange", "nfSecurityChange"});
    return info;
}

}  // namespace

// For example, the default pair of name filters has mask 1 + 2 = 3 and passes through as 3; adding
// nfSecurityChange makes the mask 0x23, which gives 3 plus the security flag.
platform::DWORD NotifyFilterFlags(TxNotifyFilters filters) {
    platform::DWORD mask = filters.Mask();
    platform::DWORD flags = mask & kNotifierLowFilterBits;
    if (mask & kNotifierSecurityBit) flags |= platform::shell::FILE_NOTIFY_CHANGE_SECURITY;
    return flags;
}

TxShellChangeThread::TxShellChangeThread(TThreadMethod changeHandler) : changeHandler_(std::move(changeHandler)) {}

// The handler goes first, then the flag is set, then the worker is woken. The flag has to precede
// the wake, or the worker could look at it too early and go back to sleep, leaving the wait below
// without an end.
TxShellChangeThread::~TxShellChangeThread() {
    {
        std::lock_guard guard(lock_);
        changeHandler_ = nullptr;
    }
    stopSignal_ = true;
    watch_.Wake();
    // Waiting on the GUI thread runs a change the worker is handing over, which then finds no handler.
    if (Started() && !Finished()) WaitFor();
}

void TxShellChangeThread::SetChangeHandler(TThreadMethod handler) {
    std::lock_guard guard(lock_);
    changeHandler_ = std::move(handler);
}

void TxShellChangeThread::SetWatchOptions(const std::string& folder, bool subfolders, platform::DWORD flags) {
    watch_.Watch(folder, subfolders, flags);
}

// The handler is copied under the lock but called outside it, so it may set OnChange itself
// without blocking on a mutex its own thread holds.
void TxShellChangeThread::RunChangeHandler() {
    TThreadMethod handler;
    {
        std::lock_guard guard(lock_);
        handler = changeHandler_;
    }
    if (handler && !stopSignal_) handler();
}

void TxShellChangeThread::Execute() {
    // A folder that cannot be watched ends the worker: no change is ever told.
    while (!Terminated() && !stopSignal_) {
        auto result = watch_.Wait();
        if (result == platform::shell::FolderWatch::WaitResult::Failed || stopSignal_) break;
        // A wake for changed options is neither Failed nor Changed, so the loop simply waits
        // again. Synchronize holds the worker until the GUI thread has run the handler.
        if (result == platform::shell::FolderWatch::WaitResult::Changed) Synchronize([this] { RunChangeHandler(); });
    }
    Terminate();
}

const TClassInfo& TxCustomShellChangeNotifier::StaticClass() {
    static const TClassInfo info =
        TPublished<TxCustomShellChangeNotifier>("TxCustomShellChangeNotifier", TComponent::StaticClass()).Build();
    return info;
}

// The 3 is the mask of the two filters notifyFilters_ starts with, and true matches watchSubTree_;
// these defaults and the fields must change together.
const TClassInfo& TxShellChangeNotifier::StaticClass() {
    static const TClassInfo info =
        TPublished<TxShellChangeNotifier>("TxShellChangeNotifier", TxCustomShellChangeNotifier::StaticClass())
            .String("Root", &TxShellChangeNotifier::Root, &TxShellChangeNotifier::SetRoot)
            .Boolean("WatchSubTree", &TxShellChangeNotifier::WatchSubTree, &TxShellChangeNotifier::SetWatchSubTree, true)
            .Set("NotifyFilters", NotifyFilterInfo(), &TxShellChangeNotifier::NotifyFilters,
                 &TxShellChangeNotifier::SetNotifyFilters, 3)
            .Event("OnChange", &TxShellChangeNotifier::OnChange, &TxShellChangeNotifier::SetOnChange)
            .Build();
    return info;
}

// The file system has no drive to default to: the user's home folder is watched unless told otherwise.
TxCustomShellChangeNotifier::TxCustomShellChangeNotifier(TComponent* owner)
    : TComponent(owner), root_(platform::shell::HomeFolder()) {}

TxCustomShellChangeNotifier::~TxCustomShellChangeNotifier() {
    onChange_ = nullptr;
    notifyThread_.reset();
}

void TxCustomShellChangeNotifier::SetRoot(const std::string& value) {
    if (value == root_) return;  // "logs" and "Logs" are two folders here
    root_ = value;
    PassOptions();
}

void TxCustomShellChangeNotifier::SetWatchSubTree(bool value) {
    watchSubTree_ = value;
    PassOptions();
}

void TxCustomShellChangeNotifier::SetNotifyFilters(TxNotifyFilters value) {
    notifyFilters_ = value;
    PassOptions();
}

// A running worker gets the new handler in place, without a restart. An empty handler does not end
// it: the worker goes on watching and its changes call nothing.
void TxCustomShellChangeNotifier::SetOnChange(TThreadMethod value) {
    onChange_ = std::move(value);
    if (notifyThread_) notifyThread_->SetChangeHandler(onChange_);
    else StartThread();
}

// Does nothing without a worker; the values wait in the fields until StartThread passes them on.
void TxCustomShellChangeNotifier::PassOptions() {
    if (notifyThread_) notifyThread_->SetWatchOptions(root_, watchSubTree_, NotifyFilterFlags(notifyFilters_));
}

void TxCustomShellChangeNotifier::StartThread() {
    if (!onChange_) return;
    notifyThread_ = std::make_unique<TxShellChangeThread>(onChange_);
    // The options must be in place before Start, so that the worker's first wait already has a
    // folder.
    PassOptions();
    notifyThread_->Start();
}
