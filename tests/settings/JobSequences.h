#pragma once
// Sequences of the jobs a user can start (log list, download, clear,
// settings read and write, unplug and replug) against a controller that
// answers each request its own way: on time, late by up to the longest an
// answer may be late, not at all, with noise, another command or another
// block, arriving on time or late; keeping its last answer readable or not;
// with the bytes no request names as a counter, zeros or new at every read.
// The controller holds something new before every job, so an answer taken
// for a request it does not belong to shows. After every job each success
// message is checked against what the controller holds or sent; a failure
// may end any job. On the stepped clock; seeded, so a sequence that finds a
// fault is run again from its seed.

#include "device/firmware/BootThread.h"
#include "device/firmware/FirmwareChecksum.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceLink.h"
#include "device/link/DeviceTransfer.h"
#include "device/logs/LogFilesThread.h"
#include "settings/dip/DipBlocks.h"
#include "settings/dip/DipThread.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/singlestage/EasyThread.h"
#include "tests/device/MessagePump.h"
#include "tests/support/RecordingLogFilesView.h"
#include "tests/support/TempFolder.h"
#include "tools/emulator/EmulatorSession.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace job_sequences {

enum class JobKind { List, Download, Clear, SettingsRead, SettingsWrite, Replug, FirmwareUpdate };

struct Job {
    JobKind kind = JobKind::List;
    // The job waits this long after the one before it, and starts no
    // earlier than `startAtMs` of device time after the sequence began.
    std::uint32_t idleBeforeMs = 0;
    std::uint32_t startAtMs = 0;
    // How the controller answers the job's requests: each rule once, in order.
    std::vector<FaultRule> faults;
    // A download's rows (bit k: row k); a write's values; a firmware image.
    std::uint32_t choice = 0;
};

struct Sequence {
    std::uint64_t seed = 0;
    DeviceKind device = DeviceKind::FlightController;
    bool keepsLastAnswer = false;
    UnnamedBytes unnamed = UnnamedBytes::Counter;
    std::uint32_t usualAnswerMs = 20;
    int eraseSteps = 0;
    std::vector<Job> jobs;
};

inline const char* JobName(JobKind kind) {
    switch (kind) {
        case JobKind::List: return "list";
        case JobKind::Download: return "download";
        case JobKind::Clear: return "clear";
        case JobKind::SettingsRead: return "settings read";
        case JobKind::SettingsWrite: return "settings write";
        case JobKind::Replug: return "unplug and replug";
        case JobKind::FirmwareUpdate: return "firmware update";
    }
    return "";
}

inline std::string FaultText(const FaultRule& rule) {
    static const char* const kKinds[] = {"ignored", "wrong-command", "wrong-block", "garbage", "late"};
    std::string text = kKinds[static_cast<int>(rule.kind)];
    if (rule.delayMs > 0 && rule.kind != FaultKind::NoAnswer) text += " " + std::to_string(rule.delayMs) + "ms";
    if (rule.kind == FaultKind::SlowAnswer && rule.delayMs == 0) text = "on time";
    if (rule.command) text += " cmd " + std::to_string(*rule.command);
    if (rule.sub) text += "/" + std::to_string(*rule.sub);
    if (rule.count != 1) text += " x" + std::to_string(rule.count);
    if (rule.after > 0) text += " after " + std::to_string(rule.after);
    return text;
}

inline std::string Describe(const Sequence& s) {
    static const char* const kUnnamed[] = {"counter", "zeros", "new at every read"};
    std::string text = "seed " + std::to_string(s.seed) + ": " +
                       (s.device == DeviceKind::Dip          ? "DIP controller"
                        : s.device == DeviceKind::Bootloader ? "bootloader"
                                                             : "flight controller") +
                       (s.keepsLastAnswer ? ", keeps its last answer" : ", reports nothing new") + ", unnamed bytes " +
                       kUnnamed[static_cast<int>(s.unnamed)] + ", answers in " + std::to_string(s.usualAnswerMs) +
                       " ms, erase steps " + std::to_string(s.eraseSteps) + "\n";
    for (std::size_t i = 0; i < s.jobs.size(); ++i) {
        const Job& job = s.jobs[i];
        text += "  " + std::to_string(i + 1) + ". " + JobName(job.kind);
        if (job.idleBeforeMs) text += " after " + std::to_string(job.idleBeforeMs) + " ms idle";
        if (job.startAtMs) text += " at " + std::to_string(job.startAtMs) + " ms";
        if (job.choice) text += " choice " + std::to_string(job.choice);
        if (!job.faults.empty()) {
            text += ":";
            for (const FaultRule& rule : job.faults) text += " [" + FaultText(rule) + "]";
        }
        text += "\n";
    }
    return text;
}

// Every answer comes within this of its request: the link's promise holds
// for controllers that keep to it.
constexpr std::uint32_t kLatestAnswerMs = kResynchroniseLimitMs;

inline Sequence Generate(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto below = [&](std::uint64_t n) { return static_cast<std::uint32_t>(random() % n); };
    Sequence s;
    s.seed = seed;
    s.device = below(2) ? DeviceKind::Dip : DeviceKind::FlightController;
    // A fifth of the sequences talk to the bootloader, drawn apart so that
    // the other sequences stay as their seeds once gave them.
    if (std::mt19937_64(seed ^ 0xF1A5)() % 5 == 0) s.device = DeviceKind::Bootloader;
    s.keepsLastAnswer = below(2) == 1;
    s.unnamed = static_cast<UnnamedBytes>(below(3));
    static const std::uint32_t kUsual[] = {2, 20, 60, 150};
    s.usualAnswerMs = kUsual[below(4)];
    s.eraseSteps = static_cast<int>(below(4));
    const int jobs = 3 + static_cast<int>(below(6));
    for (int j = 0; j < jobs; ++j) {
        Job job;
        static const JobKind kKinds[] = {JobKind::List,         JobKind::List,          JobKind::Download,
                                         JobKind::Download,     JobKind::Clear,         JobKind::SettingsRead,
                                         JobKind::SettingsRead, JobKind::SettingsWrite, JobKind::SettingsWrite,
                                         JobKind::Replug};
        // The bootloader knows its own requests only.
        static const JobKind kBootloaderKinds[] = {JobKind::FirmwareUpdate, JobKind::FirmwareUpdate, JobKind::FirmwareUpdate,
                                                   JobKind::Replug, JobKind::List};
        job.kind = s.device == DeviceKind::Bootloader ? kBootloaderKinds[below(std::size(kBootloaderKinds))]
                                                      : kKinds[below(std::size(kKinds))];
        job.choice = 1 + below(0xFFFF);
        // Mostly right after the job before; now and then long enough for
        // late answers to come meanwhile, or for owed ones to count as lost.
        static const std::uint32_t kIdle[] = {0, 0, 0, 300, 2000, 9000, 15500};
        job.idleBeforeMs = kIdle[below(std::size(kIdle))];
        // How often this job's requests go wrong, in percent.
        static const std::uint32_t kFaultRates[] = {0, 10, 30, 60};
        const std::uint32_t rate = kFaultRates[below(std::size(kFaultRates))];
        const std::uint32_t latest = kLatestAnswerMs - s.usualAnswerMs - 10;
        for (int r = 0; r < 48 && rate > 0; ++r) {
            FaultRule rule;
            rule.count = 1;
            if (below(100) >= rate) {
                rule.kind = FaultKind::SlowAnswer;  // on time
            } else {
                static const FaultKind kFaults[] = {FaultKind::SlowAnswer, FaultKind::SlowAnswer, FaultKind::NoAnswer,
                                                    FaultKind::Garbage,    FaultKind::WrongCommand, FaultKind::WrongBlock};
                rule.kind = kFaults[below(std::size(kFaults))];
                // Late answers: a spread over the whole range, more of them short.
                if (rule.kind == FaultKind::SlowAnswer || below(2))
                    rule.delayMs = below(3) ? below(2500) : below(latest + 1);
            }
            job.faults.push_back(rule);
        }
        s.jobs.push_back(std::move(job));
    }
    return s;
}

// A settings window whose values stay as they are for a job: each try
// sends the same bytes.
struct SettingsView {
    std::vector<std::string> log, balloons;
    std::map<std::uint8_t, std::vector<std::uint8_t>> decoded, encoded;
    std::uint32_t values = 0;
    std::vector<std::uint8_t> Values(std::uint8_t block, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(values * 131 + block * 17 + i * 7);
        return encoded[block] = bytes;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

struct EasyView : TEasySettingsView, SettingsView {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TEasyEncoding EncodeBlock(std::uint8_t block) override { return {Values(block, EasyBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>& bytes) override { decoded[block] = bytes; }
    void ShowStatusBalloon(bool ok, const std::string& text) override { balloons.push_back((ok ? "ok " : "failed ") + text); }
};

struct DipView : TDipSettingsView, SettingsView {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TDipEncoding EncodeBlock(std::uint8_t block) override { return {Values(block, DipBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>& bytes) override { decoded[block] = bytes; }
    void BlockWritten(std::uint8_t block) override { log.push_back("Блок " + std::to_string(block) + " успешно записан!"); }
};

// Runs sequences one after another against one emulator, each with a
// controller of its own; the test's thread is the GUI thread.
class SequenceRunner {
public:
    SequenceRunner() : link_(std::make_unique<TDeviceLink>()) {}
    ~SequenceRunner() {
        RunMessagesUntil(NoJobRuns);
        link_.reset();
        RunMessages();
    }

    // How many jobs of each kind said they succeeded, and so were checked.
    const std::map<JobKind, int>& Successes() const { return succeeded_; }

    // Runs `change` on the controller of the sequence running.
    template <class Change>
    auto Controller(Change change) {
        return session_.Emulator().WithDevice(device_, change);
    }

    // Every success message that the controller contradicts, one line each;
    // empty when there is none.
    std::vector<std::string> Run(const Sequence& s) {
        faults_.clear();
        sequence_ = &s;
        LogFileTable = TLogFileTable{};
        // One controller slot for every sequence, made new for each. One of
        // the kind before stays plugged in: the link forgets what it knew of
        // it, once what was on its way has come.
        if (device_ < 0) device_ = session_.Emulator().AddDevice(s.device, false);
        const bool sameKind = CurrentDevice() && Controller([&](EmulatedDevice& d) { return d.Kind() == s.device; });
        if (!sameKind && CurrentDevice()) {
            session_.Emulator().Unplug(device_);
            if (!RunMessagesUntil([] { return CurrentDevice() == nullptr; })) faults_.push_back("the unplug was not heard");
        }
        Idle(kIdleStepMs);
        generation_ = 0;
        listed_.clear();
        Controller([&](EmulatedDevice& d) {
            d = EmulatedDevice(s.device);
            d.keepsLastAnswer = s.keepsLastAnswer;
            d.unnamedBytes = s.unnamed;
            d.answerDelayMs = s.usualAnswerMs;
            d.eraseSteps = s.eraseSteps;
            d.logs.SetCapacity(0x20000);
            NewFlights(d);
        });
        if (sameKind) SetCurrentDevice(CurrentDevice(), TransferMode());
        session_.Emulator().Plug(device_);
        const std::int32_t mode = s.device == DeviceKind::Dip          ? tmDip
                                  : s.device == DeviceKind::Bootloader ? tmBootloader
                                                                       : tmFlightController;
        if (!Connect(mode)) faults_.push_back("the controller was not taken up");
        const std::uint64_t start = DeviceNow();
        for (std::size_t i = 0; i < s.jobs.size() && faults_.empty(); ++i) {
            const Job& job = s.jobs[i];
            Idle(job.idleBeforeMs);
            if (DeviceNow() - start < job.startAtMs) Idle(static_cast<std::uint32_t>(job.startAtMs - (DeviceNow() - start)));
            jobNumber_ = i + 1;
            RunJob(job, mode);
        }
        return faults_;
    }

private:
    bool Connect(std::int32_t mode) {
        return RunMessagesUntil([&] {
            if (!session_.Emulator().Watched()) return false;
            link_->tmrFindDeviceTimer();
            return TransferMode() == mode;
        });
    }

    // No job runs: the clock moves on in one step, and what falls due meanwhile comes.
    static void Idle(std::uint32_t ms) {
        if (ms == 0) return;
        DevicePause(ms);
        RunMessages();
    }

    // New flights in place of what the memory held: other numbers, other bytes.
    void NewFlights(EmulatedDevice& d) {
        d.logs.Clear();
        const int files = 1 + (generation_ + static_cast<int>(sequence_->seed % 3)) % 3;
        for (int f = 0; f < files; ++f) {
            const std::size_t size = 256 + 256 * static_cast<std::size_t>((generation_ + f) % 2);
            std::vector<std::uint8_t> bytes(size);
            for (std::size_t i = 0; i < size; ++i)
                bytes[i] = static_cast<std::uint8_t>(i / 32 * 29 + i + generation_ * 53 + f * 101);
            d.logs.AddFile(static_cast<std::uint32_t>(10 * generation_ + f + 1), bytes);
        }
        ++generation_;
    }

    // The controller's settings change before every job, so a stale answer
    // shows as other values.
    void NewSettings(EmulatedDevice& d, int n) {
        for (std::uint8_t block : {1, 2}) {
            std::vector<std::uint8_t>& bytes = d.settingsBlocks[block];
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(n * 37 + block * 91 + i * 3);
        }
    }

    void NoteSuccess() { ++succeeded_[sequence_->jobs[jobNumber_ - 1].kind]; }

    void Fault(const std::string& what) {
        faults_.push_back("job " + std::to_string(jobNumber_) + " (" + JobName(sequence_->jobs[jobNumber_ - 1].kind) + "): " + what);
    }

    static bool NoJobRuns() { return !LogBusy && !EasyBusy && !DipBusy && !BootBusy; }

    void Finish() {
        RunMessagesUntil(NoJobRuns);
        RunMessages();
    }

    void RunJob(const Job& job, std::int32_t mode) {
        Controller([&](EmulatedDevice& d) {
            d.ClearFaults();
            for (const FaultRule& rule : job.faults) d.AddFault(rule);
            NewSettings(d, static_cast<int>(jobNumber_ + 100 * generation_));
        });
        switch (job.kind) {
            case JobKind::List: return List();
            case JobKind::Download: return Download(job.choice);
            case JobKind::Clear: return Clear();
            case JobKind::SettingsRead:
            case JobKind::SettingsWrite: return Settings(job, mode);
            case JobKind::Replug: return Replug(mode);
            case JobKind::FirmwareUpdate: return FirmwareUpdate(job.choice);
        }
    }

    void List() {
        auto view = std::make_shared<RecordingLogFilesView>();
        LogListClick(view);
        Finish();
        // The rows of a listing cut short stand in the table all the same.
        if (!view->Said("Log info timeout")) NoteListing();
        if (view->Said("Log info timeout") || view->Said("File info timeout")) return;
        NoteSuccess();
        std::vector<std::string> expected;
        Controller([&](EmulatedDevice& d) {
            for (const LogFile& file : d.logs.Files())
                if (expected.size() < TLogFileTable::kCapacity)
                    expected.push_back(LogFileRowCaption({file.number, static_cast<std::uint32_t>(file.bytes.size())}));
        });
        if (view->rows != expected)
            Fault("the list shows " + std::to_string(view->rows.size()) + " rows, not the controller's " +
                  std::to_string(expected.size()) + (view->rows.empty() ? "" : ", first " + view->rows[0]));
    }

    // What the listed rows named: the bytes the controller held for each when it was listed.
    void NoteListing() {
        listed_.clear();
        Controller([&](EmulatedDevice& d) {
            std::uint32_t base = 0;
            for (std::size_t k = 0; k < LogFileTable.Count; ++k) {
                const TLogFileEntry entry = LogFileTable.Entries[k];
                std::vector<std::uint8_t> bytes;
                for (std::uint32_t at = 0; at < entry.Size; at += LogMemory::kPacketSize) {
                    const auto packet = d.logs.Read(base + at);
                    bytes.insert(bytes.end(), packet.begin(), packet.end());
                }
                bytes.resize(entry.Size);
                listed_.push_back(std::move(bytes));
                base += entry.Size;
            }
        });
    }

    void Download(std::uint32_t choice) {
        const std::size_t rows = LogFileTable.Count;
        if (rows == 0) return;
        std::vector<bool> selected(rows);
        for (std::size_t k = 0; k < rows; ++k) selected[k] = (choice >> k) & 1;
        if (std::find(selected.begin(), selected.end(), true) == selected.end()) selected[0] = true;
        const std::filesystem::path into = folder_.Path() / ("job" + std::to_string(++downloads_));
        std::filesystem::create_directory(into);
        auto view = std::make_shared<RecordingLogFilesView>();
        LogDownloadClick(view, selected, [&] { return std::optional<std::string>(into.string()); });
        Finish();
        if (view->memo.empty() || view->memo.back() != "Загрузка закончена") return;
        NoteSuccess();
        std::set<std::string> written;
        for (std::size_t k = 0; k < rows; ++k) {
            const TLogFileEntry entry = LogFileTable.Entries[k];
            if (selected[k]) {
                const std::string name = LogFileDownloadName(entry.Number, written);
                written.insert(name);
                // The file a user asked for is the one listed: memory changed since is no excuse.
                if (k >= listed_.size()) {
                    Fault("\"Загрузка закончена\" for row " + std::to_string(k) + ", never listed in this sequence");
                    continue;
                }
                const std::vector<std::uint8_t>& expected = listed_[k];
                std::ifstream in(into / name, std::ios::binary);
                const std::vector<std::uint8_t> got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                if (got != expected) {
                    std::size_t at = 0;
                    while (at < std::min(got.size(), expected.size()) && got[at] == expected[at]) ++at;
                    Fault("\"Загрузка закончена\" but " + name + " differs from the file listed at byte " +
                          std::to_string(at) + " (" + std::to_string(got.size()) + " bytes)");
                }
            }
        }
    }

    void Clear() {
        auto view = std::make_shared<RecordingLogFilesView>();
        LogClearClick(view, [] { return true; });
        Finish();
        Controller([&](EmulatedDevice& d) {
            if (view->Said("Лог очищен!")) NoteSuccess();
            if (view->Said("Лог очищен!") && !d.logs.Files().empty()) Fault("\"Лог очищен!\" but the controller holds flights");
            // Flights are recorded meanwhile.
            NewFlights(d);
        });
    }

    void Settings(const Job& job, std::int32_t mode) {
        const bool write = job.kind == JobKind::SettingsWrite;
        const bool dip = mode == tmDip;
        auto easy = std::make_shared<EasyView>();
        auto dipView = std::make_shared<DipView>();
        easy->values = dipView->values = job.choice;
        SettingsView& view = dip ? static_cast<SettingsView&>(*dipView) : static_cast<SettingsView&>(*easy);
        const bool started = dip ? StartDipJob(write ? djWrite : djRead, dipView) : StartEasyJob(write ? ejWrite : ejRead, easy);
        if (!started) return Fault("did not start");
        Finish();
        auto size = [&](std::uint8_t block) { return dip ? DipBlockSize(block) : EasyBlockSize(block); };
        Controller([&](EmulatedDevice& d) {
            for (std::uint8_t block : {1, 2}) {
                const std::vector<std::uint8_t> held(d.settingsBlocks[block].begin(),
                                                     d.settingsBlocks[block].begin() + static_cast<std::ptrdiff_t>(size(block)));
                const std::string name = "block " + std::to_string(block);
                // Each block the window shows as read is the controller's.
                if (view.decoded.count(block) && !write && view.decoded[block] != held)
                    Fault(name + " shown as read holds other values than the controller's");
                if (write && view.Logged("Блок " + std::to_string(block) + " успешно записан!") && view.encoded[block] != held)
                    Fault("\"Блок " + std::to_string(block) + " успешно записан!\" but the controller holds other values");
            }
            const bool done = dip ? write ? view.Logged(kDipWriteEnded) : view.decoded.size() == kDipBlockCount
                                  : !easy->balloons.empty() && easy->balloons.back().rfind("ok ", 0) == 0;
            if (done) NoteSuccess();
            if (done && write)
                for (std::uint8_t block : {1, 2})
                    if (!std::equal(view.encoded[block].begin(), view.encoded[block].end(), d.settingsBlocks[block].begin()))
                        Fault("the write said done but block " + std::to_string(block) + " holds other values");
        });
    }

    // An image of 2 to 11 blocks, other bytes for every choice.
    static TFirmwareSnapshot Firmware(std::uint32_t choice) {
        constexpr std::uint32_t kBlock = 32;
        TFirmwareSnapshot firmware;
        firmware.Size = 40 + choice % 300;
        firmware.Image.assign((firmware.Size + kBlock - 1) / kBlock * kBlock, 0xFF);
        for (std::uint32_t i = 0; i < firmware.Size; ++i) firmware.Image[i] = static_cast<std::uint8_t>(choice * 7 + i * 13);
        firmware.Checksum = ChecksumOfBytes(firmware.Image.data(), firmware.Size);
        return firmware;
    }

    struct BootView : TBootView {
        void AddMemoLine(const std::string& line) override { memo.push_back(line); }
        void SetStatus(const std::string&) override {}
        void SetGauge(int) override {}
        void SetConnectChecked(bool) override {}
        bool Said(const std::string& line) const { return std::find(memo.begin(), memo.end(), line) != memo.end(); }
        std::vector<std::string> memo;
    };

    void FirmwareUpdate(std::uint32_t choice) {
        const TFirmwareSnapshot firmware = Firmware(choice);
        auto view = std::make_shared<BootView>();
        if (!StartBootJob(bjUpdate, view, firmware)) return Fault("did not start");
        Finish();
        UpdateSucceeded = false;
        Controller([&](EmulatedDevice& d) {
            const std::vector<std::uint8_t> image(firmware.Image.begin(), firmware.Image.begin() + firmware.Size);
            if (view->Said(">>> Контрольная сумма совпала!") &&
                ChecksumOfBytes(d.firmwareMemory.data(), firmware.Size) != firmware.Checksum)
                Fault("\">>> Контрольная сумма совпала!\" but the bootloader's memory holds another image");
            if (view->Said(">>> Прошивка успешно обновлена!")) NoteSuccess();
            if (view->Said(">>> Прошивка успешно обновлена!") && d.installedFirmware != image)
                Fault("\">>> Прошивка успешно обновлена!\" but the bootloader took another image");
        });
    }

    void Replug(std::int32_t mode) {
        session_.Emulator().Unplug(device_);
        if (!RunMessagesUntil([] { return CurrentDevice() == nullptr; })) return Fault("the unplug was not heard");
        // Flown meanwhile, or another controller plugged in: other flights.
        Controller([&](EmulatedDevice& d) { NewFlights(d); });
        session_.Emulator().Plug(device_);
        if (!Connect(mode)) Fault("the controller was not taken up again");
    }

    EmulatorSession session_;
    std::unique_ptr<TDeviceLink> link_;
    device_testing::SteppedDeviceClock clock_;
    TempFolder folder_;
    const Sequence* sequence_ = nullptr;
    int device_ = -1;
    int generation_ = 0;
    int downloads_ = 0;
    std::size_t jobNumber_ = 0;
    std::vector<std::string> faults_;
    std::map<JobKind, int> succeeded_;
    // The bytes of each row of this sequence's last listing, as the controller held them then.
    std::vector<std::vector<std::uint8_t>> listed_;
};

}  // namespace job_sequences
