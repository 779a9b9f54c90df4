#pragma once
// One emulated controller as the program sees it over HID: the flight
// controller, the DIP controller or the bootloader, with its memories, its
// answer timing and the faults it is told to show.
//
// Requests arrive as feature reports (flight controller, bootloader) or
// output reports (DIP controller): report ID, then 0x03, length, 0x12,
// command, sub-command, payload. Answers are 0x03, length, command,
// sub-command, data after the report ID; every byte of an answer that the
// program has no use for (the frame's start and length, the data no request
// names, the report's tail) comes from a running counter, so a program that
// reads one reads nothing it could rely on (or, as told, is zero, or is
// drawn anew at every read of the answer). A feature-report device latches
// each answer a set delay after its request; a get returns the answer
// latched last and consumes it, and a get with nothing new to give returns
// a report of zeros, or with keepsLastAnswer the answer latched last again.
// The DIP controller sends each answer as an input report once its delay
// has passed.

#include "tools/emulator/LogMemory.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class DeviceKind { FlightController, Dip, Bootloader };

// The steady clock, or the platform's virtual clock while a test uses one:
// the emulator's answers and switches then keep to the program's waits.
struct EmulatorClock {
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<EmulatorClock>;
    static constexpr bool is_steady = false;  // the virtual clock may be ahead of the real one it gives way to
    static time_point now();
};

// "Velzar flight controller", "Velzar DIP", "Velzar mini bootloader".
const char* ProductStringOf(DeviceKind kind);

enum class FaultKind {
    NoAnswer,      // the request is ignored
    WrongCommand,  // the answer echoes another command code
    WrongBlock,    // the answer carries another sub-command or block number
    Garbage,       // the answer is noise whose command byte is not the request's
    SlowAnswer,    // the answer comes late, as any of the above may
    Twice,         // the answer comes, and the same answer again delayMs after it
};

// What an answer holds in the bytes no request names.
enum class UnnamedBytes {
    Counter,         // a running counter, drawn once an answer
    Zeros,           // all zero
    NewAtEveryRead,  // a running counter, drawn anew at every feature read of the answer
};

// Applies to the requests it matches, `count` times (negative: for ever),
// once the first `after` of them have passed untouched; the answer it shapes
// comes `delayMs` later than usual (Twice: on time, and again that much later).
struct FaultRule {
    FaultKind kind = FaultKind::NoAnswer;
    int count = -1;
    std::optional<std::uint8_t> command;
    std::optional<std::uint8_t> sub;
    std::uint32_t delayMs = 0;
    int after = 0;
};

// What the emulator around the device must do after a request.
struct DeviceAction {
    bool unplug = false;
    // Stay on the bus this long before going (a switch finishes its transfer first).
    std::uint32_t unplugDelayMs = 0;
    // Plug in again as this kind, after the delay (the bootloader switch).
    std::optional<DeviceKind> replugAs;
    std::uint32_t replugDelayMs = 0;
};

class EmulatedDevice {
public:
    using Clock = EmulatorClock;

    static constexpr std::size_t kFirmwareCapacity = 128 * 1024;

    explicit EmulatedDevice(DeviceKind kind);

    DeviceKind Kind() const { return kind_; }
    // A switch between the flight controller and the DIP brings the new
    // kind's settings blocks; one into or out of the bootloader keeps them.
    void SetKind(DeviceKind kind);
    // Answers as input reports rather than latched feature reports.
    bool AnswersByInputReports() const { return kind_ == DeviceKind::Dip; }

    // Report lengths with the report ID byte, as the device's capabilities give them.
    std::uint16_t inputLength = 65;
    std::uint16_t outputLength = 65;
    std::uint16_t featureLength = 65;

    std::uint32_t answerDelayMs = 0;
    // A feature get with nothing new gives the last answer again, until the
    // next answer takes its place, instead of a report of zeros.
    bool keepsLastAnswer = false;
    UnnamedBytes unnamedBytes = UnnamedBytes::Counter;
    // A log clear answers "still erasing" this many times, one answer per interval.
    int eraseSteps = 0;
    std::uint32_t eraseIntervalMs = 50;
    // A switch between the flight controller and the bootloader: how long
    // the device stays after the request, and how long it is away.
    std::uint32_t switchDelayMs = 100;
    std::uint32_t replugDelayMs = 100;
    // The device can be opened for queries only.
    bool refuseReadWrite = false;

    LogMemory logs;
    std::map<std::uint8_t, std::vector<std::uint8_t>> settingsBlocks;
    // A controller that rounds or adjusts what it stores: after a settings
    // write these bytes (block, offset) hold their own value, whatever came.
    std::map<std::pair<std::uint8_t, std::size_t>, std::uint8_t> storedOverrides;
    // Written by the bootloader's data blocks; 0xFF where erased.
    std::vector<std::uint8_t> firmwareMemory;
    // The data blocks taken since the last erase: block number and sequence, in order.
    std::vector<std::pair<std::uint16_t, std::uint8_t>> receivedBlocks;
    // The image the last confirmed apply took; empty before.
    std::vector<std::uint8_t> installedFirmware;

    void AddFault(const FaultRule& rule) { faults_.push_back(rule); }
    // The rules as they stand: a rule whose count is used up has been applied.
    const std::vector<FaultRule>& Faults() const { return faults_; }
    void ClearFaults() {
        faults_.clear();
        unplugAfterRequests_.reset();
    }
    // The n-th request from now unplugs the device in place of an answer.
    void UnplugAfterRequests(int n) { unplugAfterRequests_ = n; }

    // Requests taken since the device was made, answered or not; of one command.
    int RequestCount() const { return requestCount_; }
    int RequestCount(std::uint8_t command) const {
        auto found = requestsByCommand_.find(command);
        return found == requestsByCommand_.end() ? 0 : found->second;
    }

    // A feature or output report from the program.
    DeviceAction TakeRequest(const std::vector<std::uint8_t>& report, Clock::time_point now);

    // The whole feature report a get returns now.
    std::vector<std::uint8_t> ReadFeature(Clock::time_point now);

    // Input reports due by now, oldest first, for a device that answers so.
    std::vector<std::vector<std::uint8_t>> TakeDueInputReports(Clock::time_point now);

    // When the next input report falls due.
    std::optional<Clock::time_point> NextInputDue() const;

    // Forgets answers not yet given, as a device does when it is unplugged.
    void DropAnswers();

private:
    // An answer's frame (0x03, length, command, sub-command, data) and the
    // places in it that no request names.
    struct Reply {
        std::vector<std::uint8_t> frame;
        std::vector<std::size_t> unnamed;
        bool noise = false;  // filled whole, nothing to add
    };
    struct Scheduled {
        Clock::time_point due;
        std::vector<std::uint8_t> frame;
        bool eraseInProgress = false;  // a "still erasing" status: another follows
        // The frame's places that no request names, the tail included.
        std::vector<std::size_t> unnamed;
    };

    static Reply Frame(std::uint8_t command, std::uint8_t sub, const std::vector<std::uint8_t>& data = {},
                       const std::vector<std::size_t>& unnamedData = {});
    std::optional<Reply> Answer(std::uint8_t command, std::uint8_t sub, const std::vector<std::uint8_t>& payload,
                                DeviceAction& action);
    std::optional<Reply> AnswerLog(std::uint8_t sub, const std::vector<std::uint8_t>& payload);
    std::optional<Reply> AnswerBoot(std::uint8_t sub, const std::vector<std::uint8_t>& payload, DeviceAction& action);
    const FaultRule* TakeFault(std::uint8_t command, std::uint8_t sub);
    // Fills the unnamed places and the tail as unnamedBytes says, then keeps
    // the answer for its time; gives what it keeps.
    Scheduled Schedule(Clock::time_point due, Reply reply, bool eraseInProgress);
    void Insert(Scheduled answer);
    void FillUnnamed(std::vector<std::uint8_t>& frame, const std::vector<std::size_t>& unnamed);
    void FollowErase(const Scheduled& given, Clock::time_point now);
    std::vector<std::uint8_t> AsReport(const std::vector<std::uint8_t>& frame, std::uint16_t length) const;
    Reply Garbage(std::uint8_t command);

    // The blocks of a new controller of the kind the device now is (or, in
    // the bootloader, was).
    std::map<std::uint8_t, std::vector<std::uint8_t>> FactorySettingsBlocks() const;
    // The kind whose settings blocks a kind answers with.
    static DeviceKind SettingsKind(DeviceKind kind);

    DeviceKind kind_;
    DeviceKind settingsKind_ = SettingsKind(kind_);
    std::vector<FaultRule> faults_;
    std::optional<int> unplugAfterRequests_;
    int requestCount_ = 0;
    std::map<std::uint8_t, int> requestsByCommand_;
    std::deque<Scheduled> scheduled_;
    std::optional<Scheduled> latched_;
    bool latchedFresh_ = false;
    int eraseLeft_ = 0;
    bool checksumMatched_ = false;
    std::uint32_t checkedSize_ = 0;
    std::uint32_t noise_ = 0x9E3779B9u;
    // Gives the answers' unnamed bytes.
    std::uint8_t counter_ = 0xA7;
};
