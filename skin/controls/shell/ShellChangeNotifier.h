#pragma once
// Watches a folder on disk and runs OnChange on the GUI thread after each
// change. The worker sleeps in the system's change watch and is woken when
// the options change or the notifier goes, so freeing the notifier never
// waits on a sleeping worker and no change is reported after it.

#include "platform/shell/FolderWatch.h"
#include "ui/core/Component.h"
#include "ui/core/Set.h"
#include "ui/core/Thread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

enum class TxNotifyFilter {
    nfFileNameChange,
    nfDirNameChange,
    nfAttributeChange,
    nfSizeChange,
    nfWriteChange,
    nfSecurityChange
};
using TxNotifyFilters = TSet<TxNotifyFilter>;

// The system's change flags of a filter set: the low five bits as they are,
// the sixth moved to FILE_NOTIFY_CHANGE_SECURITY.
platform::DWORD NotifyFilterFlags(TxNotifyFilters filters);

class TxShellChangeThread : public TThread {
public:
    explicit TxShellChangeThread(TThreadMethod changeHandler);
    // Stops the worker and waits for it; a change it was handing over then runs nothing.
    ~TxShellChangeThread() override;

    void SetChangeHandler(TThreadMethod handler);
    // Watched from the return on, also while the worker waits.
    void SetWatchOptions(const std::string& folder, bool subfolders, platform::DWORD flags);

protected:
    void Execute() override;

private:
    void RunChangeHandler();

    std::mutex lock_;
    TThreadMethod changeHandler_;
    std::atomic<bool> stopSignal_{false};
    platform::shell::FolderWatch watch_;
};

class TxCustomShellChangeNotifier : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TxCustomShellChangeNotifier(TComponent* owner);
    ~TxCustomShellChangeNotifier() override;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    bool WatchSubTree() const { return watchSubTree_; }
    void SetWatchSubTree(bool value);
    TxNotifyFilters NotifyFilters() const { return notifyFilters_; }
    void SetNotifyFilters(TxNotifyFilters value);
    const TThreadMethod& OnChange() const { return onChange_; }
    void SetOnChange(TThreadMethod value);

    // The worker, while OnChange is set.
    TxShellChangeThread* NotifyThread() const { return notifyThread_.get(); }

private:
    void PassOptions();
    void StartThread();

    std::string root_;
    bool watchSubTree_ = true;
    TxNotifyFilters notifyFilters_{TxNotifyFilter::nfFileNameChange, TxNotifyFilter::nfDirNameChange};
    TThreadMethod onChange_;
    std::unique_ptr<TxShellChangeThread> notifyThread_;
};

class TxShellChangeNotifier : public TxCustomShellChangeNotifier {
    DECLARE_CLASS_INFO
public:
    using TxCustomShellChangeNotifier::TxCustomShellChangeNotifier;
};
