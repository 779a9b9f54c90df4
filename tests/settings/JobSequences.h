#pragma once
// Sequences of the jobs a user can start (log list, download, clear,
// settings read and write, the second stage's read, connecting to the
// bootloader and leaving it, a firmware update, unplug and replug, the
// controller changing its kind) against a controller that
// answers each request its own way: on time, late by up to the longest an
// answer may be late, not at all, with noise, another command or another
// block, arriving on time or late; keeping its last answer readable or not;
// with the bytes no request names as a counter, zeros or new at every read;
// giving an answer twice; with reports shorter than or as long as its
// longest block; with a spare controller of its kind or of the other on the
// bus; and swapped for another connection (the spare, or itself replugged
// with other contents) between two exchanges of a job.
// The controller holds something new before every job, so an answer taken
// for a request it does not belong to shows. After every job each success
// message is checked against what the controller the job began with holds
// or sent (a cut listing's rows, the memory gauge and the bytes a later
// download holds against the controller's own files, a written block's
// line against the block it holds); a failure may end any job. On the stepped clock; seeded, so a sequence that finds a
// fault is run again from its seed.

#include "device/firmware/BootThread.h"
#include "device/firmware/FirmwareChecksum.h"
#include "device/hid/HidDevice.h"
#include "device/hid/HidDeviceController.h"
#include "device/link/DeviceAnnouncements.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceLink.h"
#include "device/link/DeviceTransfer.h"
#include "device/logs/LogFilesThread.h"
#include "settings/dip/DipBlocks.h"
#include "settings/dip/DipThread.h"
#include "settings/layout/StoredValues.h"
#include "settings/secondstage/Stage2Thread.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/singlestage/EasyThread.h"
#include "tests/device/MessagePump.h"
#include "tests/device/WorkerHold.h"
#include "tests/support/RecordingLogFilesView.h"
#include "tests/support/TempFolder.h"
#include "tools/emulator/EmulatorSession.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace job_sequences {

enum class JobKind {
    List,
    Download,
    Clear,
    SettingsRead,
    SettingsWrite,
    Replug,
    FirmwareUpdate,
    Connect,
    Leave,
    Stage2Read,
    KindChange
};

// Another controller on the bus from the sequence's start.
enum class Spare { None, SameKind, OtherKind };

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
    // Before the job's transaction of this number (0: none) its controller
    // goes; the spare of its kind, when asked for and there, or itself
    // plugged in again with other contents, is taken up meanwhile.
    int swapBefore = 0;
    bool swapToSpare = false;
};

struct Sequence {
    std::uint64_t seed = 0;
    DeviceKind device = DeviceKind::FlightController;
    bool keepsLastAnswer = false;
    UnnamedBytes unnamed = UnnamedBytes::Counter;
    std::uint32_t usualAnswerMs = 20;
    int eraseSteps = 0;
    // Input, output and feature reports, report ID included.
    std::uint16_t reportLength = 65;
    Spare spare = Spare::None;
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
        case JobKind::Connect: return "connect to the bootloader";
        case JobKind::Leave: return "leave the bootloader";
        case JobKind::Stage2Read: return "second-stage read";
        case JobKind::KindChange: return "kind change";
    }
    return "";
}

inline DeviceKind OtherKind(DeviceKind kind) {
    return kind == DeviceKind::FlightController ? DeviceKind::Dip : DeviceKind::FlightController;
}

// The shortest reports a device of the kind is taken with.
inline std::uint16_t ReportNeed(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::FlightController: return kFlightControllerFeatureNeed;
        case DeviceKind::Bootloader: return kBootloaderFeatureNeed;
        case DeviceKind::Dip: return kDipOutputNeed;
    }
    return 0;
}

inline std::string FaultText(const FaultRule& rule) {
    static const char* const kKinds[] = {"ignored", "wrong-command", "wrong-block", "garbage", "late", "twice"};
    std::string text = kKinds[static_cast<int>(rule.kind)];
    if (rule.delayMs > 0 && rule.kind != FaultKind::NoAnswer) text += " " + std::to_string(rule.delayMs) + "ms";
    if (rule.kind == FaultKind::SlowAnswer && rule.delayMs == 0) text = "on time";
    if (rule.command) text += " cmd " + std::to_string(*rule.command);
    if (rule.sub) text += "/" + std::to_string(*rule.sub);
    if (rule.count < 0) text += " always";
    if (rule.count > 1) text += " x" + std::to_string(rule.count);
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
                       " ms, erase steps " + std::to_string(s.eraseSteps) + ", reports of " +
                       std::to_string(s.reportLength) + " bytes" +
                       (s.spare == Spare::SameKind    ? ", a spare of its kind"
                        : s.spare == Spare::OtherKind ? ", a spare of the other kind"
                                                      : "") +
                       "\n";
    for (std::size_t i = 0; i < s.jobs.size(); ++i) {
        const Job& job = s.jobs[i];
        text += "  " + std::to_string(i + 1) + ". " + JobName(job.kind);
        if (job.idleBeforeMs) text += " after " + std::to_string(job.idleBeforeMs) + " ms idle";
        if (job.startAtMs) text += " at " + std::to_string(job.startAtMs) + " ms";
        if (job.choice) text += " choice " + std::to_string(job.choice);
        if (job.swapBefore)
            text += std::string(job.swapToSpare ? ", the spare" : ", itself replugged") + " before exchange " +
                    std::to_string(job.swapBefore);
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

// What the first model left out, drawn apart so that the sequences keep the
// rest as their seeds once gave them: a half of them keep to that model.
inline void Widen(Sequence& s) {
    std::mt19937_64 random(s.seed ^ 0x3D1CEull);
    auto below = [&](std::uint64_t n) { return static_cast<std::uint32_t>(random() % n); };
    if (below(2) == 0) return;
    static const Spare kSpares[] = {Spare::None, Spare::None, Spare::SameKind, Spare::OtherKind};
    s.spare = s.device == DeviceKind::Bootloader && below(2) ? Spare::SameKind : kSpares[below(4)];
    const std::uint16_t need = ReportNeed(s.device);
    switch (below(6)) {
        case 0: s.reportLength = static_cast<std::uint16_t>(need - 1 - below(12)); break;
        case 1: s.reportLength = need; break;
        default: break;
    }
    // A controller that gives some answers twice, the copy a few ms to a
    // few answers later.
    const bool twice = below(3) == 0;
    static const std::uint32_t kCopyGaps[] = {3, 8, 15, 30, 70, 200};
    const std::uint32_t gap = kCopyGaps[below(std::size(kCopyGaps))];
    static const JobKind kControllerExtras[] = {JobKind::Connect, JobKind::Stage2Read, JobKind::KindChange,
                                                JobKind::Stage2Read};
    static const JobKind kBootloaderExtras[] = {JobKind::Leave, JobKind::Connect};
    // A user who has connected to the bootloader mostly updates next; drawn
    // apart so that the rest stays as its seeds gave it.
    std::mt19937_64 follow(s.seed ^ 0xB007ull);
    for (std::size_t j = 0; j < s.jobs.size(); ++j) {
        Job& job = s.jobs[j];
        if (below(6) == 0)
            job.kind = s.device == DeviceKind::Bootloader ? kBootloaderExtras[below(std::size(kBootloaderExtras))]
                                                          : kControllerExtras[below(std::size(kControllerExtras))];
        if (j > 0 && s.jobs[j - 1].kind == JobKind::Connect && follow() % 3 != 0) {
            job.kind = JobKind::FirmwareUpdate;
            // A bootloader slow to answer its first request after starting.
            static const std::uint32_t kFirstAnswerLate[] = {0, 10, 40, 150, 600};
            const std::uint32_t late = kFirstAnswerLate[follow() % std::size(kFirstAnswerLate)];
            const FaultRule slow{FaultKind::SlowAnswer, 1, std::nullopt, std::nullopt, late, 0};
            if (late > 0 && job.faults.empty()) job.faults.push_back(slow);
            if (late > 0) job.faults[0] = slow;
        }
        if (twice)
            for (FaultRule& rule : job.faults)
                if (rule.kind == FaultKind::SlowAnswer && rule.delayMs == 0 && below(4) == 0) {
                    rule.kind = FaultKind::Twice;
                    rule.delayMs = gap;
                }
        if (below(5) == 0) {
            job.swapBefore = 2 + static_cast<int>(below(8));
            job.swapToSpare = s.spare == Spare::SameKind && below(2);
        }
    }
}

// The firmware jobs wait this long for a status answer; a late one comes
// a poll or two before the wait ends.
constexpr std::uint32_t kStatusWaitMs = 200;
constexpr std::uint32_t kStatusSpareMs = 10;

// A user who first connects to the bootloader and updates, against a
// bootloader that answers every request rightly, its status a few ms
// late, and keeps its last answer: the connect job's status is still
// readable when the update begins. A flight controller is then taken back
// from its bootloader and the jobs drawn follow. Drawn apart, for a
// quarter of the sequences that can reach a bootloader, so that the rest
// keep what their seeds gave them; the seeds once found are none of them.
inline void ConnectAndUpdateFirst(Sequence& s) {
    std::mt19937_64 random(s.seed ^ 0x57A70Aull);
    if (random() % 4 != 0 || s.device == DeviceKind::Dip) return;
    static const std::uint32_t kStatusLateMs[] = {1, 4, 10, 25, 40};
    const std::uint32_t late = std::min(kStatusLateMs[random() % std::size(kStatusLateMs)],
                                        kStatusWaitMs - s.usualAnswerMs - kStatusSpareMs);
    const FaultRule slowStatus{FaultKind::SlowAnswer, -1, cmdBoot, bootStatus, late, 0};
    s.keepsLastAnswer = true;
    Job connect;
    connect.kind = JobKind::Connect;
    connect.faults = {slowStatus};
    Job update = connect;
    update.kind = JobKind::FirmwareUpdate;
    update.choice = 1 + static_cast<std::uint32_t>(random() % 0xFFFF);
    Job leave;
    leave.kind = JobKind::Leave;
    std::vector<Job> first = {connect, update};
    if (s.device == DeviceKind::FlightController) first.push_back(leave);
    s.jobs.insert(s.jobs.begin(), first.begin(), first.end());
}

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
    Widen(s);
    ConnectAndUpdateFirst(s);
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
    SequenceRunner() : link_(std::make_unique<TDeviceLink>()) {
        DeviceAnnouncements().MainLog = [this](const std::string& line) { heard_.push_back(line); };
        DeviceAnnouncements().FirmwareLog = [this](const std::string& line) { heard_.push_back(line); };
    }
    ~SequenceRunner() {
        RunMessagesUntil(NoJobRuns);
        link_.reset();
        RunMessages();
        DeviceAnnouncements() = TDeviceAnnouncements{};
    }

    // How many jobs of each kind said they succeeded, and so were checked.
    const std::map<JobKind, int>& Successes() const { return succeeded_; }

    // Runs `change` on the controller the job running began with.
    template <class Change>
    auto Controller(Change change) {
        return session_.Emulator().WithDevice(jobDevice_ >= 0 ? jobDevice_ : device_, change);
    }

    // Every success message that the controller contradicts, one line each;
    // empty when there is none.
    std::vector<std::string> Run(const Sequence& s) {
        faults_.clear();
        sequence_ = &s;
        jobDevice_ = -1;
        refused_ = false;
        wrongAnswered_ = false;
        LogFileTable = TLogFileTable{};
        // One controller slot for every sequence, made new for each. One of
        // the kind before, with reports as long, stays plugged in: the link
        // forgets what it knew of it, once what was on its way has come.
        if (device_ < 0) device_ = session_.Emulator().AddDevice(s.device, false);
        if (spare_ >= 0) session_.Emulator().Unplug(spare_);
        const bool sameKind = CurrentSlot() == device_ && s.reportLength == reportLength_ &&
                              Controller([&](EmulatedDevice& d) { return d.Kind() == s.device; });
        if (!sameKind) {
            session_.Emulator().Unplug(device_);
            if (!RunMessagesUntil([] { return CurrentDevice() == nullptr; })) faults_.push_back("the unplug was not heard");
        }
        reportLength_ = s.reportLength;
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
            d.inputLength = d.outputLength = d.featureLength = s.reportLength;
            NewFlights(d);
        });
        if (sameKind) SetCurrentDevice(CurrentDevice(), TransferMode());
        heard_.clear();
        session_.Emulator().Plug(device_);
        const std::int32_t mode = ModeOf(s.device);
        if (s.reportLength < ReportNeed(s.device)) {
            if (!RefusedForItsReports(device_, 0)) return faults_;
        } else if (!Connect(mode)) {
            faults_.push_back("the controller was not taken up");
        }
        if (s.spare != Spare::None) PlugSpare(s.spare == Spare::SameKind ? s.device : OtherKind(s.device));
        const std::uint64_t start = DeviceNow();
        for (std::size_t i = 0; i < s.jobs.size() && faults_.empty() && !refused_; ++i) {
            const Job& job = s.jobs[i];
            Idle(job.idleBeforeMs);
            if (DeviceNow() - start < job.startAtMs) Idle(static_cast<std::uint32_t>(job.startAtMs - (DeviceNow() - start)));
            jobNumber_ = i + 1;
            RunJob(job);
        }
        return faults_;
    }

private:
    // Longer than a bootloader takes to go once asked to leave.
    static constexpr std::uint32_t kReplugWaitMs = 300;

    static std::int32_t ModeOf(DeviceKind kind) {
        return kind == DeviceKind::Dip ? tmDip : kind == DeviceKind::Bootloader ? tmBootloader : tmFlightController;
    }

    // The emulated device the link has taken, or -1.
    int CurrentSlot() {
        THidDevice* current = CurrentDevice();
        if (!current) return -1;
        for (int slot : {device_, spare_})
            if (slot >= 0 && session_.Emulator().DevicePath(slot) == current->PnPInfo().DevicePath) return slot;
        return -1;
    }

    // A controller whose reports are too short must be refused, and the
    // user told; one the link takes all the same goes through the jobs. The
    // controller in `slot` was plugged in (or set to switch) when heard_
    // held `heardFrom` lines: the search may refuse it, and say so, as soon
    // as it is back on the bus.
    bool RefusedForItsReports(int slot, std::size_t heardFrom) {
        if (!RunMessagesUntil([&] { return session_.Emulator().Watched() && session_.Emulator().IsPlugged(slot); }))
            return true;
        if (!RunMessagesUntil([&] { return Listed(slot); })) {
            faults_.push_back("the link never heard of a controller plugged in");
            return false;
        }
        // Heard of, it is taken up or refused at the search's next tick, if not at one before.
        link_->tmrFindDeviceTimer();
        if (CurrentDevice()) return true;
        const bool told = std::any_of(heard_.begin() + static_cast<std::ptrdiff_t>(heardFrom), heard_.end(), [](const std::string& line) {
            return line.find("не используется") != std::string::npos;
        });
        if (!told) faults_.push_back("a controller with short reports was neither taken up nor refused with a message");
        return false;
    }

    // The link's device controller lists the controller in `slot` as present: it has heard of its arrival.
    bool Listed(int slot) {
        const std::string path = session_.Emulator().DevicePath(slot);
        const THidDeviceController* hid = link_->HID();
        for (int i = 0; i < hid->Count(); ++i)
            if (hid->Devices(i)->IsPresent() && hid->Devices(i)->PnPInfo().DevicePath == path) return true;
        return false;
    }

    // Another controller plugged in beside the one in use; a spare
    // bootloader has a checksum matched for an earlier image of its own.
    void PlugSpare(DeviceKind kind) {
        if (spare_ < 0) spare_ = session_.Emulator().AddDevice(kind, false);
        session_.Emulator().WithDevice(spare_, [&](EmulatedDevice& d) {
            d = EmulatedDevice(kind);
            d.keepsLastAnswer = sequence_->keepsLastAnswer;
            d.unnamedBytes = sequence_->unnamed;
            d.answerDelayMs = sequence_->usualAnswerMs;
            d.logs.SetCapacity(0x20000);
            NewFlights(d);
            NewSettings(d, 7000 + generation_);
            if (kind == DeviceKind::Bootloader) MatchEarlierImage(d);
        });
        session_.Emulator().Plug(spare_);
    }

    static void MatchEarlierImage(EmulatedDevice& d) {
        const std::uint32_t size = 64;
        DeviceRequest request(kLengthSettingsOrBoot, cmdBoot, bootChecksum);
        request.Word24(size).Word32(ChecksumOfBytes(d.firmwareMemory.data(), size));
        std::array<std::uint8_t, kSendBufferSize> frame{};
        request.WriteTo(frame);
        d.TakeRequest(std::vector<std::uint8_t>(frame.begin(), frame.end()), EmulatedDevice::Clock::now());
        d.DropAnswers();
    }

    // The link has heard that the connection it had went: an emulated
    // device's path is gone from the moment it is unplugged, the link's
    // notice comes later.
    bool Gone(std::uint64_t connection, std::chrono::milliseconds within = std::chrono::milliseconds(120000)) {
        return RunMessagesUntil([&] { return CurrentConnection() != connection; }, within);
    }

    // The controller plugged in again, or a spare on the bus: whichever the link takes up.
    bool ConnectAny() {
        return RunMessagesUntil([&] {
            link_->tmrFindDeviceTimer();
            return CurrentDevice() != nullptr;
        });
    }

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

    // The controller the job began with, as it was then.
    struct Snapshot {
        std::vector<LogFile> files;
        std::uint32_t used = 0, capacity = 0;
        std::map<std::uint8_t, std::vector<std::uint8_t>> blocks;
        DeviceKind kind = DeviceKind::FlightController;
    };

    void Fault(const std::string& what) {
        faults_.push_back("job " + std::to_string(jobNumber_) + " (" + JobName(sequence_->jobs[jobNumber_ - 1].kind) + "): " + what);
    }

    static bool NoJobRuns() { return !LogBusy && !EasyBusy && !DipBusy && !BootBusy && !Stage2Busy; }

    // Lets the job run to its end, doing `meanwhile` at every look; when it
    // is to lose its controller between two exchanges, swaps the controller
    // there. A job still running when the wait runs out never ends: the link
    // hangs.
    template <class Meanwhile = void (*)()>
    void Finish(Meanwhile meanwhile = [] {}) {
        if (hold_) {
            RunMessagesUntil([&] {
                meanwhile();
                return hold_->Holding() || NoJobRuns();
            });
            if (hold_->Holding()) Swap();
            hold_->Release();
        }
        const bool ended = RunMessagesUntil([&] {
            meanwhile();
            return NoJobRuns();
        });
        if (!ended) Fault("the job never ended");
        RunMessages();
    }

    void Swap() {
        const Job& job = sequence_->jobs[jobNumber_ - 1];
        const int current = CurrentSlot();
        if (current < 0) return;
        const std::uint64_t connection = CurrentConnection();
        session_.Emulator().Unplug(current);
        // A spare on the bus may be taken up at once.
        if (!Gone(connection)) return Fault("the unplug was not heard");
        const bool spareThere = job.swapToSpare && spare_ >= 0 && spare_ != current && session_.Emulator().IsPlugged(spare_);
        if (!spareThere) {
            // Flown meanwhile, or set otherwise: other contents.
            session_.Emulator().WithDevice(current, [&](EmulatedDevice& d) {
                blocksBeforeSwap_ = d.settingsBlocks;
                NewFlights(d);
                NewSettings(d, 5000 + generation_);
            });
            session_.Emulator().Plug(current);
        }
        if (!ConnectAny()) Fault("no controller was taken up after the swap");
    }

    void RunJob(const Job& job) {
        if (jobNumber_ > 1) NoteWrongAnswers();
        blocksBeforeSwap_.clear();
        if (std::getenv("VELZAR_JOB_SEQUENCES_TRACE")) std::fprintf(stderr, "  job %zu\n", jobNumber_);
        jobDevice_ = CurrentSlot() >= 0 ? CurrentSlot() : device_;
        Controller([&](EmulatedDevice& d) {
            d.ClearFaults();
            for (const FaultRule& rule : job.faults) d.AddFault(rule);
            NewSettings(d, static_cast<int>(jobNumber_ + 100 * generation_));
            snapshot_ = Snapshot{d.logs.Files(), d.logs.UsedBytes(), d.logs.Capacity(), d.settingsBlocks, d.Kind()};
        });
        const std::int32_t mode = ModeOf(snapshot_.kind);
        if (job.swapBefore > 0) hold_.emplace(job.swapBefore);
        switch (job.kind) {
            case JobKind::List: List(); break;
            case JobKind::Download: Download(job.choice); break;
            case JobKind::Clear: Clear(); break;
            case JobKind::SettingsRead:
            case JobKind::SettingsWrite: Settings(job, mode); break;
            case JobKind::Replug: Replug(); break;
            case JobKind::FirmwareUpdate: FirmwareUpdate(job.choice); break;
            case JobKind::Connect: ConnectToBootloader(); break;
            case JobKind::Leave: LeaveBootloader(); break;
            case JobKind::Stage2Read: Stage2Read(); break;
            case JobKind::KindChange: KindChange(); break;
        }
        hold_.reset();
    }

    void List() {
        auto view = std::make_shared<RecordingLogFilesView>();
        LogListClick(view);
        Finish();
        // The rows of a listing cut short stand in the table all the same.
        if (!view->Said("Log info timeout")) NoteListing(view->rows.size());
        std::vector<std::string> expected;
        for (const LogFile& file : snapshot_.files)
            if (expected.size() < TLogFileTable::kCapacity)
                expected.push_back(LogFileRowCaption({file.number, static_cast<std::uint32_t>(file.bytes.size())}));
        // Each row shown, of a listing cut short too, is the controller's file in its place.
        for (std::size_t k = 0; k < view->rows.size(); ++k)
            if (k >= expected.size() || view->rows[k] != expected[k])
                Fault("row " + std::to_string(k) + " shows " + view->rows[k] + ", not the controller's " +
                      (k < expected.size() ? expected[k] : "nothing"));
        if (view->gauge >= 0) {
            const double inUse = (snapshot_.used + LogMemory::kPageSize - 1) / LogMemory::kPageSize * 256.0;
            const int percent = snapshot_.capacity ? static_cast<int>(Round(inUse * 100 / snapshot_.capacity)) : 0;
            if (view->gauge != percent)
                Fault("the memory gauge shows " + std::to_string(view->gauge) + "%, the controller has " +
                      std::to_string(percent) + "% in use");
        }
        if (view->Said("Log info timeout") || view->Said("File info timeout") || view->Said(kControllerChangedText)) return;
        NoteSuccess();
        if (view->rows != expected)
            Fault("the list shows " + std::to_string(view->rows.size()) + " rows, not the controller's " +
                  std::to_string(expected.size()) + (view->rows.empty() ? "" : ", first " + view->rows[0]));
    }

    // What the listed rows named: the controller's own files in their
    // places when it was listed, whatever the program's table holds.
    void NoteListing(std::size_t rows) {
        listed_.clear();
        for (std::size_t k = 0; k < rows && k < snapshot_.files.size(); ++k) listed_.push_back(snapshot_.files[k].bytes);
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
                const std::vector<std::uint8_t>& before = snapshot_.blocks[block];
                const std::string name = "block " + std::to_string(block);
                // Each block the window shows as read is the controller's.
                if (view.decoded.count(block) && !write &&
                    (before.size() < size(block) || !std::equal(view.decoded[block].begin(), view.decoded[block].end(), before.begin())))
                    Fault(name + " shown as read holds other values than the controller's");
                // Written before the controller went, and set otherwise since.
                const auto& beforeSwap = blocksBeforeSwap_[block];
                const bool heldBeforeSwap = beforeSwap.size() >= size(block) &&
                                            std::equal(view.encoded[block].begin(), view.encoded[block].end(), beforeSwap.begin());
                if (write && view.Logged("Блок " + std::to_string(block) + " успешно записан!") && view.encoded[block] != held &&
                    !heldBeforeSwap)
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
        // A bootloader that never gave a wrong answer, nor one twice, is never told it did.
        if (!WrongAnswersGiven())
            for (const std::string& line : view->memo)
                if (line.rfind("Не верный ответ!", 0) == 0) Fault("\"" + line + "\" though every answer was right");
    }

    // The controller of a job of the sequence so far, this one included,
    // answered a request wrongly or twice, or this job lost its controller
    // midway. Rules left for requests never sent count for nothing.
    bool WrongAnswersGiven() {
        NoteWrongAnswers();
        return wrongAnswered_ || sequence_->jobs[jobNumber_ - 1].swapBefore > 0;
    }

    void NoteWrongAnswers() {
        Controller([&](EmulatedDevice& d) {
            for (const FaultRule& rule : d.Faults())
                if (rule.count == 0 && rule.kind != FaultKind::SlowAnswer && rule.kind != FaultKind::NoAnswer)
                    wrongAnswered_ = true;
        });
    }

    void Replug() {
        const int current = CurrentSlot();
        if (current < 0) return;
        const std::uint64_t connection = CurrentConnection();
        session_.Emulator().Unplug(current);
        if (!Gone(connection)) return Fault("the unplug was not heard");
        // Flown meanwhile, or another controller plugged in: other flights.
        session_.Emulator().WithDevice(current, [&](EmulatedDevice& d) { NewFlights(d); });
        session_.Emulator().Plug(current);
        if (!ConnectAny()) Fault("no controller was taken up again");
    }

    // The firmware window's connect job: a flight controller switches into
    // its bootloader, which the link takes up.
    void ConnectToBootloader() {
        auto view = std::make_shared<BootView>();
        ConnectChecked = true;
        if (!StartBootJob(bjConnect, view)) {
            ConnectChecked = false;
            return Fault("did not start");
        }
        // The bootloader it switches into is taken up by the search; a
        // worker held between two exchanges waits for its swap meanwhile.
        Finish([&] { link_->tmrFindDeviceTimer(); });
        if (!view->Said("Подключено!")) return;
        NoteSuccess();
        if (TransferMode() != tmBootloader) Fault("\"Подключено!\" but no bootloader is taken up");
    }

    void LeaveBootloader() {
        const int leaving = CurrentSlot();
        if (TransferMode() != tmBootloader || leaving < 0) return;
        const std::uint64_t connection = CurrentConnection();
        const std::size_t heardFrom = heard_.size();
        BootLeaveClick();
        // Past the time it takes to go, it has gone, or it ignored the request
        // and stays.
        Idle(kReplugWaitMs);
        const bool stays = session_.Emulator().IsPlugged(leaving) &&
                           session_.Emulator().WithDevice(leaving, [](EmulatedDevice& d) { return d.Kind(); }) ==
                               DeviceKind::Bootloader;
        if (stays) return;
        if (!Gone(connection)) return Fault("the bootloader's going was not heard");
        TakeUpAs(DeviceKind::FlightController, leaving, heardFrom);
    }

    // The controller comes back as the other kind of controller.
    void KindChange() {
        const int changing = CurrentSlot();
        if (changing < 0) return;
        const DeviceKind was = session_.Emulator().WithDevice(changing, [](EmulatedDevice& d) { return d.Kind(); });
        if (was == DeviceKind::Bootloader) return;
        const DeviceKind kind = OtherKind(was);
        const std::uint64_t connection = CurrentConnection();
        const std::size_t heardFrom = heard_.size();
        session_.Emulator().Replug(changing, kind, 100);
        Gone(connection);
        TakeUpAs(kind, changing, heardFrom);
    }

    // The controller in `slot` back as `kind` (or a spare): taken up, or
    // refused for its reports with a line heard after `heardFrom`.
    void TakeUpAs(DeviceKind kind, int slot, std::size_t heardFrom) {
        if (reportLength_ >= ReportNeed(kind)) {
            // A spare on the bus may be taken up first.
            if (!ConnectAny()) Fault("the controller was not taken up as its new kind");
            return;
        }
        // Refused: no job has a controller any more.
        if (!RefusedForItsReports(slot, heardFrom)) refused_ = true;
    }

    struct Stage2View : TStage2View {
        void AddLogLine(const std::string& line) override { log.push_back(line); }
        std::vector<std::string> log;
    };

    void Stage2Read() {
        auto view = std::make_shared<Stage2View>();
        if (!StartStage2Job(s2Read, view)) return Fault("did not start");
        Finish();
        // Every pass answered: the read logs nothing then.
        if (!view->log.empty()) return;
        NoteSuccess();
        // The read keeps to no controller: one taken up meanwhile may have answered.
        const int now = CurrentSlot();
        const bool flightNow = now >= 0 && session_.Emulator().WithDevice(now, [](EmulatedDevice& d) {
            return d.Kind() == DeviceKind::FlightController;
        });
        if (snapshot_.kind != DeviceKind::FlightController && !flightNow)
            Fault("a second-stage read said answered by a controller without block 9");
    }

    EmulatorSession session_;
    std::unique_ptr<TDeviceLink> link_;
    std::vector<std::string> heard_;
    device_testing::SteppedDeviceClock clock_;
    TempFolder folder_;
    const Sequence* sequence_ = nullptr;
    int device_ = -1;
    int spare_ = -1;
    // The controller the job running began with.
    int jobDevice_ = -1;
    Snapshot snapshot_;
    // The settings blocks of the controller a swap replugged, as they were when it went.
    std::map<std::uint8_t, std::vector<std::uint8_t>> blocksBeforeSwap_;
    std::optional<WorkerHold> hold_;
    std::uint16_t reportLength_ = 65;
    // The controller came back as a kind its reports are too short for.
    bool refused_ = false;
    // A controller of this sequence answered wrongly or twice.
    bool wrongAnswered_ = false;
    int generation_ = 0;
    int downloads_ = 0;
    std::size_t jobNumber_ = 0;
    std::vector<std::string> faults_;
    std::map<JobKind, int> succeeded_;
    // The bytes of each row of this sequence's last listing, as the controller held them then.
    std::vector<std::vector<std::uint8_t>> listed_;
};

}  // namespace job_sequences
