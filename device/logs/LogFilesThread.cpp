/*
 * Runs the three log jobs, listing, downloading and clearing, on a worker thread, one at a time. A
 * click handler checks the input, StartLogJob claims LogBusy and stores the job, and Execute
 * carries it out and releases the claim. Listing fills LogFileTable, and a download takes its file
 * sizes and offsets from there, so a listing from the same connection must come first. Results
 * reach the window only as queued calls, which are dropped when the window is gone.
 */
#include "device/logs/LogFilesThread.h"

#include "common/SystemText.h"
#include "common/TextFormatting.h"
#include "device/link/DeviceAnnouncements.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceTransfer.h"
#include "device/link/DeviceWorkers.h"
#include "device/link/JobConnection.h"
#include "device/logs/DownloadFolder.h"
#include "platform/system/LastError.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <optional>
#include <set>

std::atomic<std::int32_t> LogJob{0};
std::atomic<bool> LogBusy{false};
// The jobs use it without a lock of its own; LogBusy keeps two of them from overlapping.
TLogFileTable LogFileTable;

namespace {

constexpr std::uint32_t kLogInfoWaitMs = 5000;
constexpr std::uint32_t kFileInfoWaitMs = 500;
constexpr std::uint32_t kPacketWaitMs = 100;
constexpr int kMostPacketRetries = 5;  // the sixth time-out in a row ends the download
constexpr std::uint32_t kClearWaitMs = 500;
constexpr std::uint64_t kClearLimitMs = 20000;
constexpr std::uint32_t kPacketSize = 32;
constexpr std::string_view kLogFileExtension = ".log";

std::string WriteError(const std::string& path, std::uint32_t code) {
    if (code == platform::ERROR_FILE_EXISTS)
        return "Ошибка записи файла: " + path + ": " + kNameTakenText;
    return "Ошибка записи файла: " + path + ": " + SysErrorText(code);
}

// part × 100 / whole, rounded, kept within 0-100; 0 for an empty whole.
int Percent(double part, double whole) {
    if (whole <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(Round(part * 100 / whole), 0, 100));
}

}  // namespace

// Number 7 with size 512 gives "LOG0007.log (512)" and the trailing spaces.
std::string LogFileRowCaption(const TLogFileEntry& entry) {
    return "LOG000" + std::to_string(entry.Number) + ".log (" + std::to_string(entry.Size) + ")       ";
}

// Number 7 gives "LOG00007.log".
std::string LogFileDownloadName(std::uint32_t number) {
    return "LOG00" + IntToZeroPaddedText(number, 3) + std::string(kLogFileExtension);
}

std::string LogFileDownloadName(std::uint32_t number, const std::set<std::string>& taken) {
    std::string name = LogFileDownloadName(number);
    if (!taken.count(name)) return name;
    const std::string stem = name.substr(0, name.size() - kLogFileExtension.size());
    // Counting starts at 2: with LOG00007.log taken the next name is LOG00007_2.log, then
    // LOG00007_3.log. The set is finite, so a free name is found.
    for (int copy = 2;; ++copy) {
        name = stem + "_" + std::to_string(copy) + std::string(kLogFileExtension);
        if (!taken.count(name)) return name;
    }
}

TnewThread::TnewThread(std::weak_ptr<TLogFilesView> view, TLogDownloadOrder order)
    : view_(std::move(view)), order_(std::move(order)) {}

// The call captures the weak pointer and not the thread object, as it may run after the worker has
// been freed. The window is looked up only when the call runs.
void TnewThread::ToWindow(std::function<void(TLogFilesView&)> show) {
    Queue([view = view_, show = std::move(show)] {
        if (auto shown = view.lock()) show(*shown);
    });
}

void TnewThread::Memo(const std::string& line) {
    ToWindow([line](TLogFilesView& view) { view.AddMemoLine(line); });
}

// Sends only changes, so a file of thousands of packets queues about a hundred updates and not one
// for each packet.
void TnewThread::Progress(int percent) {
    if (percent == shownProgress_) return;
    shownProgress_ = percent;
    ToWindow([percent](TLogFilesView& view) { view.SetProgress(percent); });
}

void TnewThread::Execute() {
    // However the job ends, even when telling why fails as well, the window may start the next.
    ScopeExit jobEnded([] { LogBusy = false; });
    try {
        switch (LogJob) {
            case ljList:
                ListFiles();
                break;
            case ljDownload:
                Download();
                break;
            case ljClear:
                ClearLog();
                break;
        }
    } catch (const std::exception& error) {
        Memo(std::string("Ошибка: ") + error.what());
    } catch (...) {
        Memo("Ошибка");
    }
    ToWindow([](TLogFilesView& view) { view.RefreshGauge(); });
}

// Asks for the file count first, then for one row at a time. Each request has its own transaction,
// so the link is free for other workers during the pauses between them.
void TnewThread::ListFiles() {
    std::size_t count;
    std::uint64_t connection;
    {
        TDeviceTransaction transaction;
        transaction.SetRequest(DeviceRequest(kLengthLogInfo, cmdLog, logInfo));
        transaction.SendReport();
        if (!transaction.WaitForReply(cmdLog, kLogInfoWaitMs, logInfo)) {
            Memo("Log info timeout");
            return;
        }
        DeviceAnswer answer = transaction.Answer();
        connection = transaction.Connection();
        count = answer.Data(0);
        // The first figure counts blocks of 256 and the second is taken as it is: 1024 blocks are
        // 262144, which against 1048576 shows 25 percent.
        double inUse = answer.DataWord24(1) * 256.0;
        int percent = Percent(inUse, answer.DataWord32(5));
        ToWindow([percent](TLogFilesView& view) { view.SetGauge(percent); });
    }
    DevicePause(50);
    // The old rows are given up before the new connection is stored, so they can never pass for
    // rows of this controller. From here Count grows with each row read: a time-out at row 3
    // leaves rows 0 to 2 usable.
    LogFileTable.Count = 0;
    LogFileTable.Connection = connection;
    ToWindow([](TLogFilesView& view) { view.ClearList(); });
    if (count > TLogFileTable::kCapacity) {
        Memo("Файлов в памяти: " + std::to_string(count) + ", показаны первые " +
             std::to_string(TLogFileTable::kCapacity));
        count = TLogFileTable::kCapacity;
    }
    for (std::size_t k = 0; k < count && !Terminated(); ++k) {
        Memo("Read File info: " + std::to_string(k));
        TLogFileEntry entry;
        {
            TDeviceTransaction transaction;
            // Rows of another controller than the one counted would stand among its own.
            if (transaction.Connection() != 0 && transaction.Connection() != connection) {
                Memo(kControllerChangedText);
                return;
            }
            transaction.SetRequest(
                DeviceRequest(kLengthFileInfoOrClear, cmdLog, logFileInfo).Byte(static_cast<std::uint8_t>(k)));
            transaction.SendReport();
            // A late answer about another file cannot come now: the link waits out what is owed first.
            if (!transaction.WaitForReply(cmdLog, kFileInfoWaitMs, logFileInfo)) {
                Memo("File info timeout");
                return;
            }
            DeviceAnswer answer = transaction.Answer();
            entry.Number = answer.Data(2);
            // The largest 24-bit value times 256 is 4294967040, which still fits 32 bits.
            entry.Size = answer.DataWord24(3) * 256;
        }
        Memo("Files name: LOG000" + std::to_string(entry.Number) + ".log");
        Memo("File size: " + std::to_string(entry.Size));
        std::string caption = LogFileRowCaption(entry);
        ToWindow([caption](TLogFilesView& view) { view.AddListRow(caption); });
        LogFileTable.Entries[k] = entry;
        // Raised only after the entry is stored, so rows below Count are filled.
        LogFileTable.Count = k + 1;
        DevicePause(50);
    }
    ToWindow([](TLogFilesView& view) { view.RefreshWindow(); });
}

void TnewThread::Download() {
    // Without a device the packets go unanswered, as the design has it.
    if (ListingOutdated(CurrentConnection())) {
        Memo(kListingOutdatedText);
        return;
    }
    std::optional<TDownloadFolder> folder;
    // Names written by this download: a second row with the same file number
    // must not replace the first one's file.
    std::set<std::string> written;
    // Where the current row's data starts in the log memory. It is 64 bits wide so that a sum of
    // sizes past 32 bits is noticed in DownloadFile and does not wrap round to a wrong offset.
    std::uint64_t base = 0;
    // The selection comes from the window and may differ in length from the table; only rows
    // present in both are used.
    std::size_t rows = std::min(order_.Selected.size(), LogFileTable.Count);
    for (std::size_t k = 0; k < rows; ++k) {
        const TLogFileEntry entry = LogFileTable.Entries[k];
        if (order_.Selected[k]) {
            // No percentage equals -1, so the Progress(0) that follows is sent even if 0 was shown
            // last.
            shownProgress_ = -1;
            Progress(0);
            Memo("Начало загрузки файла: " + LogFileRowCaption(entry));
            // Opened at the first selected row and kept for the rest, so all files of one download
            // land in the same folder.
            if (!folder) folder.emplace(order_.Folder);
            if (!folder->IsOpen()) {
                Memo(WriteError(order_.Folder, folder->Error()));
                return;
            }
            std::string name = LogFileDownloadName(entry.Number, written);
            if (name != LogFileDownloadName(entry.Number))
                Memo("Файл с номером " + std::to_string(entry.Number) + " уже загружен, этот сохраняется как " + name);
            if (!DownloadFile(*folder, k, base, entry, name)) {
                Progress(0);
                return;
            }
            written.insert(name);
        }
        // Rows that are not selected count too, as the files lie one after another: with sizes 512
        // and 256, row 2 starts at 768 even when only row 2 is wanted.
        base += entry.Size;
    }
    Memo("Загрузка закончена");
    Progress(0);
}

// Written under a temporary name and renamed once whole, so a failed
// download never leaves a file that looks complete (nor spoils an older one).
bool TnewThread::DownloadFile(const TDownloadFolder& folder, std::size_t row, std::uint64_t base,
                              const TLogFileEntry& entry, const std::string& name) {
    // Every early return below destroys this object, which removes the part file.
    TDownloadFile file(folder, name);
    if (!file.IsOpen()) return Failed(WriteError(folder.PathOf(file.PartName()), file.Error()));
    std::uint32_t done = 0;
    int failures = 0;
    // A file of size 0 skips the loop and is committed empty.
    while (done < entry.Size) {
        if (Terminated()) return Failed("Загрузка прервана");
        Progress(Percent(done, entry.Size));
        std::uint64_t offset = base + done;
        // The request carries the offset as a 32-bit word; a larger one would be cut and fetch
        // other data.
        if (offset > 0xFFFFFFFFu) return Failed("Ошибка загрузки файла");
        DevicePause(5);
        std::uint8_t packet[kPacketSize];
        // Stays 0 both on a time-out and on an answer without data, so the two are retried alike.
        std::size_t taken = 0;
        {
            // The transaction ends with this block, before the packet is written, so a slow disk
            // does not hold the link's lock.
            TDeviceTransaction transaction;
            // Checked for each packet, because the controller can be swapped between two
            // transactions.
            if (ListingOutdated(transaction.Connection())) return Failed(kListingOutdatedText);
            transaction.SetRequest(DeviceRequest(kLengthLogData, cmdLog, logData)
                                       .Byte(static_cast<std::uint8_t>(row))
                                       .Word32(static_cast<std::uint32_t>(offset)));
            transaction.SendReport();
            DevicePause(5);
            if (transaction.WaitForReply(cmdLog, kPacketWaitMs, logData))
                taken = transaction.Answer().CopyData(packet, std::min(kPacketSize, entry.Size - done));
        }
        if (taken == 0) {
            // A wait ends early while the workers are being stopped, so an empty result may mean a
            // stop and must not be reported as a download error.
            if (Terminated()) return Failed("Загрузка прервана");
            if (failures >= kMostPacketRetries) return Failed("Ошибка загрузки файла");
            ++failures;
            // done has not moved, so the same offset is asked for again.
            continue;
        }
        if (!file.Write(packet, taken)) return Failed(WriteError(folder.PathOf(name), file.Error()));
        // Advances by what really came: after an answer of 20 bytes the next request starts 20
        // further on, not 32. The reset of failures below makes the retry limit count only
        // failures in a row.
        done += static_cast<std::uint32_t>(taken);
        failures = 0;
    }
    if (!file.Commit()) return Failed(WriteError(folder.PathOf(name), file.Error()));
    return true;
}

// Without a device the listing counts as current. After a clear the stored connection is 0, which
// no connected device has, so a new listing is needed before the next download.
bool TnewThread::ListingOutdated(std::uint64_t connection) {
    return connection != 0 && connection != LogFileTable.Connection;
}

bool TnewThread::Failed(const std::string& line) {
    Memo(line);
    return false;
}

void TnewThread::ClearLog() {
    // One request, many answers: the whole conversation is one transaction.
    TDeviceTransaction transaction;
    transaction.SetRequest(DeviceRequest(kLengthFileInfoOrClear, cmdLog, logClear));
    transaction.SendReport();
    // The memory may be erased now even if no status says so.
    LogFileTable.Connection = 0;
    Progress(0);
    // Number of "still erasing" answers, used only to move the progress bar.
    int count = 0;
    std::uint64_t start = DeviceNow();
    for (;;) {
        if (Terminated()) return;
        // A time-out here is not yet a failure: the loop waits again until the limit below is
        // passed or the device is gone.
        if (transaction.WaitForReply(cmdLog, kClearWaitMs, logClear)) {
            if (transaction.Answer().Data(0) == 0) {
                ++count;
                Announce(&TDeviceAnnouncements::MainLog, std::string("Очистка"));
                // The device reports no percentage, so each status adds 3.33: 10 of them show 33,
                // 30 show 100, and later ones stay there.
                Progress(static_cast<int>(std::clamp<std::int64_t>(Round(count * 3.33), 0, 100)));
            } else {
                Memo("Лог очищен!");
                Progress(0);
                LogFileTable.Count = 0;
                ToWindow([](TLogFilesView& view) {
                    view.ClearList();
                    view.SetGauge(0);
                });
                return;
            }
        }
        // Without the device no answer can come: no use waiting out the 20 s.
        if (!transaction.DeviceStillCurrent() || DeviceNow() - start > kClearLimitMs) {
            Memo("Ошибка очистки лога");
            return;
        }
    }
}

bool StartLogJob(std::int32_t job, std::weak_ptr<TLogFilesView> view, TLogDownloadOrder order) {
    // The exchange tests and claims in one step, so of two simultaneous starts only one goes on.
    if (LogBusy.exchange(true)) return false;
    // Set before the worker starts, since Execute reads it to choose the job.
    LogJob = job;
    // A worker that could not start leaves the job free for the next click.
    ScopeExit freeOnFailure([] { LogBusy = false; });
    if (!StartDeviceWorker(std::make_unique<TnewThread>(std::move(view), std::move(order)), TDeviceWorkerKind::LogFiles))
        return false;
    // From here the worker releases LogBusy itself; releasing it here as well could let a second
    // job in while this one runs.
    freeOnFailure.Dismiss();
    return true;
}

void LogListClick(const std::shared_ptr<TLogFilesView>& view) { StartLogJob(ljList, view); }

void LogDownloadClick(const std::shared_ptr<TLogFilesView>& view, const std::vector<bool>& selected,
                      const std::function<std::optional<std::string>()>& chooseFolder) {
    // Only spares the user a useless dialog; the binding check is the claim in StartLogJob, made
    // after the folder is chosen.
    if (LogBusy) return;
    if (selected.empty()) {
        view->AddMemoLine("Нет файлов для загрузки!");
        return;
    }
    if (std::find(selected.begin(), selected.end(), true) == selected.end()) {
        view->AddMemoLine("Файлы не выбраны!");
        return;
    }
    // No value means no folder was chosen, and nothing starts.
    std::optional<std::string> folder = chooseFolder();
    if (folder) StartLogJob(ljDownload, view, TLogDownloadOrder{*folder, selected});
}

void LogClearClick(const std::shared_ptr<TLogFilesView>& view, const std::function<bool()>& confirm) {
    // The question is asked only when no job runs, and a job begun while it is open still makes
    // StartLogJob refuse.
    if (!LogBusy && confirm()) StartLogJob(ljClear, view);
}
