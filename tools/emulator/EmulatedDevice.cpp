/*
 * Turns each request report into an answer frame, keeps it in a queue sorted by due time, and
 * gives it out through a latch for feature reads or as input reports. TakeRequest counts the
 * request, applies the unplug countdown and the fault rules, lets Answer change the device's
 * memories and build a reply, and schedules it; the caller carries out the returned action. Time
 * comes in as an argument, so a due answer waits until a read collects it. A log clear goes on
 * through delivery: giving out one unfinished status schedules the next.
 */
#include "tools/emulator/EmulatedDevice.h"

#include "tools/emulator/EmulatedBlock9.h"

#include "device/firmware/FirmwareChecksum.h"
#include "platform/system/Clock.h"
#include "tools/emulator/EmulatedDipSettings.h"

#include <algorithm>

namespace {

// The commands the controller and its bootloader know.
constexpr std::uint8_t kReadSettings = 0x01;
constexpr std::uint8_t kWriteSettings = 0x02;
constexpr std::uint8_t kLog = 0x07;
constexpr std::uint8_t kLogInfo = 1, kLogFileInfo = 2, kLogData = 3, kLogClear = 4;
constexpr std::uint8_t kBoot = 0x32;
constexpr std::uint8_t kBootStatus = 0, kBootErase = 2, kBootData = 3, kBootChecksum = 4, kBootApply = 5,
                       kBootLeave = 8;
constexpr std::uint8_t kEnterBoot = 0xFE;
constexpr std::uint8_t kEnterBootSub = 0xAA, kEnterBootKey = 0xBB;

constexpr std::uint8_t kFrameStart = 0x03;
// Found in requests only. An answer has its command right after the length, so the command is at
// report[4] in a request but at frame[2], which is report[3], in an answer.
constexpr std::uint8_t kRequestMark = 0x12;
constexpr std::size_t kFirmwareBlock = 32;
// 0x03, length, command, sub-command: the data follow.
constexpr std::size_t kFrameHead = 4;

}  // namespace

// `unnamedData`: the data places that no request names.
EmulatedDevice::Reply EmulatedDevice::Frame(std::uint8_t command, std::uint8_t sub, const std::vector<std::uint8_t>& data,
                                            const std::vector<std::size_t>& unnamedData) {
    Reply reply;
    reply.frame.resize(kFrameHead + data.size());
    reply.frame[0] = kFrameStart;
    // Counts command, sub-command and data: a 39-byte block gives 41. Schedule later overwrites
    // this place, since it is listed as unnamed below.
    reply.frame[1] = static_cast<std::uint8_t>(2 + data.size());
    reply.frame[2] = command;
    reply.frame[3] = sub;
    std::copy(data.begin(), data.end(), reply.frame.begin() + kFrameHead);
    // Start and length: no request reads them.
    reply.unnamed = {0, 1};
    // Callers count places from the start of the data; the shift makes them frame places, so 4
    // becomes 8.
    for (std::size_t place : unnamedData) reply.unnamed.push_back(kFrameHead + place);
    return reply;
}

namespace {

void Put24(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    Put24(out, v);
}

// Big-endian from the payload; missing bytes read as 0.
std::uint32_t Get(const std::vector<std::uint8_t>& payload, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Each step moves the earlier bytes up by eight bits: three bytes from a payload of 0x12, 0x34
    // give 0x123400.
    for (int i = 0; i < bytes; ++i) v = v << 8 | (at + i < payload.size() ? payload[at + i] : 0);
    return v;
}

}  // namespace

EmulatorClock::time_point EmulatorClock::now() {
    // Finer than the tick count while real: a delay is never cut by a part of a millisecond.
    if (!platform::testing::VirtualClockInUse()) return time_point(std::chrono::steady_clock::now().time_since_epoch());
    return time_point(std::chrono::milliseconds(platform::GetTickCount64()));
}

const char* ProductStringOf(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::FlightController: return "Velzar flight controller";
    case DeviceKind::Dip: return "Velzar DIP";
    case DeviceKind::Bootloader: return "Velzar mini bootloader";
    }
    return "";
}

EmulatedDevice::EmulatedDevice(DeviceKind kind) : firmwareMemory(kFirmwareCapacity, 0xFF), kind_(kind) {
    // featureLength still has its default of 65 here, so block 9 starts with 59 bytes. Changing
    // featureLength later does not resize it; only a rebuild in SetKind does.
    settingsBlocks = FactorySettingsBlocks();
}

std::map<std::uint8_t, std::vector<std::uint8_t>> EmulatedDevice::FactorySettingsBlocks() const {
    if (SettingsKind(kind_) == DeviceKind::Dip) return DipFactorySettingsBlocks();
    std::map<std::uint8_t, std::vector<std::uint8_t>> blocks;
    blocks[1].assign(39, 0);
    blocks[2].assign(20, 0);
    blocks[kBlock9] = EmptyBlock9(featureLength);
    return blocks;
}

DeviceKind EmulatedDevice::SettingsKind(DeviceKind kind) {
    // The bootloader counts as a flight controller here, so a device made as a bootloader already
    // holds the flight controller's blocks.
    return kind == DeviceKind::Dip ? DeviceKind::Dip : DeviceKind::FlightController;
}

void EmulatedDevice::SetKind(DeviceKind kind) {
    // The bootloader keeps the memory of the controller it came from.
    const bool blocksChange = kind != DeviceKind::Bootloader && SettingsKind(kind) != settingsKind_;
    // The comparison above needs the old settingsKind_, and FactorySettingsBlocks reads the new
    // kind_, so this order matters. Flight controller to bootloader and back keeps the blocks;
    // going on from the bootloader to the DIP replaces them.
    kind_ = kind;
    if (kind != DeviceKind::Bootloader) settingsKind_ = SettingsKind(kind);
    if (blocksChange) settingsBlocks = FactorySettingsBlocks();
}

DeviceAction EmulatedDevice::TakeRequest(const std::vector<std::uint8_t>& report, Clock::time_point now) {
    DeviceAction action;
    // Counted before any check, so malformed and unanswered requests are included;
    // requestsByCommand_ counts only well-formed ones that get past the unplug countdown.
    ++requestCount_;
    // The countdown drops before the test, so a value of 1 unplugs at the very next request. That
    // request changes no memory and spends no fault rule.
    if (unplugAfterRequests_ && --*unplugAfterRequests_ <= 0) {
        unplugAfterRequests_.reset();
        action.unplug = true;
        return action;
    }
    if (report.size() < 6 || report[1] != kFrameStart || report[3] != kRequestMark) return action;
    std::uint8_t command = report[4];
    std::uint8_t sub = report[5];
    ++requestsByCommand_[command];
    // Takes all that follows the sub-command, padding included; the request's length byte is not
    // consulted.
    std::vector<std::uint8_t> payload(report.begin() + 6, report.end());

    // The rule is spent even if Answer then has no reply. NoAnswer returns before Answer runs, so
    // a write under it stores nothing, while the other faults shape only the reply and the request
    // still takes effect. The pointer stays valid because nothing below adds or clears rules.
    const FaultRule* fault = TakeFault(command, sub);
    if (fault && fault->kind == FaultKind::NoAnswer) return action;
    std::optional<Reply> reply = Answer(command, sub, payload, action);
    // The action may still ask for an unplug: entering and leaving the bootloader are both done
    // without an answer.
    if (!reply) return action;

    // AnswerLog has just set eraseLeft_, so this is true exactly when the clear's first status
    // says unfinished.
    bool eraseInProgress = command == kLog && sub == kLogClear && eraseLeft_ > 0;
    std::uint32_t delay = answerDelayMs;
    const bool twice = fault && fault->kind == FaultKind::Twice;
    if (fault && !twice) {
        delay += fault->delayMs;
        switch (fault->kind) {
        // Flips one bit, so the echoed command always differs: 0x07 becomes 0x47.
        case FaultKind::WrongCommand: reply->frame[2] ^= 0x40; break;
        case FaultKind::WrongBlock: reply->frame[3] = static_cast<std::uint8_t>(reply->frame[3] + 1); break;
        case FaultKind::Garbage: *reply = Garbage(command); break;
        case FaultKind::SlowAnswer:
        case FaultKind::NoAnswer:
        case FaultKind::Twice: break;
        }
    }
    // Schedule returns a copy with its unnamed bytes already filled, which lets Twice queue the
    // same bytes again without drawing new ones from the counter.
    Scheduled given = Schedule(now + std::chrono::milliseconds(delay), std::move(*reply), eraseInProgress);
    if (twice) {
        // The very same report again; it starts nothing of its own.
        given.due += std::chrono::milliseconds(fault->delayMs);
        given.eraseInProgress = false;
        Insert(std::move(given));
    }
    return action;
}

std::vector<std::uint8_t> EmulatedDevice::ReadFeature(Clock::time_point now) {
    if (!AnswersByInputReports()) {
        // Each due answer replaces the one before it: with answers due at 10 and 20 ms, a read at
        // 25 ms gives only the second. An overwritten erase status never reaches FollowErase.
        while (!scheduled_.empty() && scheduled_.front().due <= now) {
            latched_ = std::move(scheduled_.front());
            latchedFresh_ = true;
            scheduled_.pop_front();
        }
    }
    if (latchedFresh_) {
        latchedFresh_ = false;
        // Done only on the first read of an answer, so repeats under keepsLastAnswer do not
        // advance the erase. The follow-up goes into the queue and leaves latched_ alone.
        FollowErase(*latched_, now);
    } else if (!keepsLastAnswer || !latched_) {
        return std::vector<std::uint8_t>(featureLength, 0);
    }
    if (unnamedBytes == UnnamedBytes::NewAtEveryRead) FillUnnamed(latched_->frame, latched_->unnamed);
    return AsReport(latched_->frame, featureLength);
}

std::vector<std::vector<std::uint8_t>> EmulatedDevice::TakeDueInputReports(Clock::time_point now) {
    std::vector<std::vector<std::uint8_t>> reports;
    if (!AnswersByInputReports()) return reports;
    while (!scheduled_.empty() && scheduled_.front().due <= now) {
        // Moved out before FollowErase, which may insert into the deque and would invalidate a
        // reference to its front. With an interval of 0 the follow-up is due at once and this same
        // loop gives it; eraseLeft_ falls each time, so the loop ends.
        Scheduled given = std::move(scheduled_.front());
        scheduled_.pop_front();
        reports.push_back(AsReport(given.frame, inputLength));
        FollowErase(given, now);
    }
    return reports;
}

std::optional<EmulatedDevice::Clock::time_point> EmulatedDevice::NextInputDue() const {
    if (!AnswersByInputReports() || scheduled_.empty()) return std::nullopt;
    return scheduled_.front().due;
}

void EmulatedDevice::DropAnswers() {
    scheduled_.clear();
    latched_.reset();
    latchedFresh_ = false;
    // The queued status that would have continued the erase is gone, so the sequence ends too.
    // Settings, logs, firmware and fault rules stay.
    eraseLeft_ = 0;
}

std::optional<EmulatedDevice::Reply> EmulatedDevice::Answer(std::uint8_t command, std::uint8_t sub,
                                                            const std::vector<std::uint8_t>& payload,
                                                            DeviceAction& action) {
    if (kind_ == DeviceKind::Bootloader) {
        if (command == kBoot) return AnswerBoot(sub, payload, action);
        return std::nullopt;
    }
    switch (command) {
    case kReadSettings: {
        auto block = settingsBlocks.find(sub);
        // The keys of the map decide which blocks exist; a request for another block gets silence,
        // not an error answer.
        if (block == settingsBlocks.end()) return std::nullopt;
        return Frame(kReadSettings, sub, block->second);
    }
    case kWriteSettings: {
        auto block = settingsBlocks.find(sub);
        if (block == settingsBlocks.end()) return std::nullopt;
        // The block keeps its size. A 59-byte payload fills a 39-byte block with its first 39
        // bytes; a shorter payload leaves the rest of the block as it was.
        std::copy_n(payload.begin(), std::min(payload.size(), block->second.size()), block->second.begin());
        for (const auto& [place, byte] : storedOverrides)
            if (place.first == sub && place.second < block->second.size()) block->second[place.second] = byte;
        return Frame(kWriteSettings, sub);
    }
    case kLog: return AnswerLog(sub, payload);
    case kEnterBoot:
        if (kind_ == DeviceKind::FlightController && sub == kEnterBootSub && Get(payload, 0, 1) == kEnterBootKey) {
            action.unplug = true;
            action.replugAs = DeviceKind::Bootloader;
            action.unplugDelayMs = switchDelayMs;
            action.replugDelayMs = replugDelayMs;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<EmulatedDevice::Reply> EmulatedDevice::AnswerLog(std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
    const std::vector<LogFile>& files = logs.Files();
    std::vector<std::uint8_t> data;
    switch (sub) {
    case kLogInfo:
        data.push_back(static_cast<std::uint8_t>(files.size()));
        // Rounds up, so a single used byte already counts as one page.
        Put24(data, (logs.UsedBytes() + LogMemory::kPageSize - 1) / LogMemory::kPageSize);
        data.push_back(0);
        Put32(data, logs.Capacity());
        // Place 4 is the zero after the one-byte file count and the three-byte page count.
        return Frame(kLog, sub, data, {4});
    case kLogFileInfo: {
        std::size_t index = Get(payload, 0, 1);
        if (index >= files.size()) return std::nullopt;
        // The request gives an index into the list, but the answer carries the file's own number,
        // which may differ.
        data = {0, 0, static_cast<std::uint8_t>(files[index].number)};
        Put24(data, static_cast<std::uint32_t>(files[index].bytes.size() / LogMemory::kPageSize));
        return Frame(kLog, sub, data, {0, 1});
    }
    case kLogData: {
        // The address is the four bytes from payload place 1; the byte before them is not read.
        auto packet = logs.Read(Get(payload, 1, 4));
        return Frame(kLog, sub, std::vector<std::uint8_t>(packet.begin(), packet.end()));
    }
    case kLogClear:
        logs.Clear();
        // The logs are already empty; only the statuses are drawn out. With eraseSteps of 2 the
        // answers carry 0, 0 and then 1; with 0 the first answer carries 1.
        eraseLeft_ = eraseSteps;
        return Frame(kLog, sub, {static_cast<std::uint8_t>(eraseLeft_ > 0 ? 0 : 1)});
    default: return std::nullopt;
    }
}

std::optional<EmulatedDevice::Reply> EmulatedDevice::AnswerBoot(std::uint8_t sub, const std::vector<std::uint8_t>& payload,
                                                                DeviceAction& action) {
    switch (sub) {
    case kBootStatus: return Frame(kBoot, sub);
    case kBootErase:
        std::fill(firmwareMemory.begin(), firmwareMemory.end(), 0xFF);
        receivedBlocks.clear();
        // Without this, an apply after the erase would install erased bytes on the strength of an
        // older checksum. installedFirmware is untouched until a confirmed apply.
        checksumMatched_ = false;
        return Frame(kBoot, sub);
    case kBootData: {
        std::size_t block = Get(payload, 0, 2);
        std::size_t offset = block * kFirmwareBlock;
        // The memory holds 4096 blocks: block 4095 ends exactly at 131072 bytes, and block 4096
        // gets no answer.
        if (offset + kFirmwareBlock > firmwareMemory.size()) return std::nullopt;
        // The payload is block number (two bytes), sequence (one), then 32 data bytes from place
        // 3. Bytes the request lacks are stored as 0.
        for (std::size_t i = 0; i < kFirmwareBlock; ++i) firmwareMemory[offset + i] = static_cast<std::uint8_t>(Get(payload, 3 + i, 1));
        receivedBlocks.emplace_back(static_cast<std::uint16_t>(block), static_cast<std::uint8_t>(Get(payload, 2, 1)));
        // A block written after a check makes the result stale, so the checksum must be asked for
        // again before applying.
        checksumMatched_ = false;
        return Frame(kBoot, sub);
    }
    case kBootChecksum: {
        std::uint32_t size = Get(payload, 0, 3);
        std::uint32_t expected = Get(payload, 3, 4);
        // The size tests come first so that the checksum never reads past firmwareMemory; a 24-bit
        // size can be far larger than it.
        checksumMatched_ = size > 0 && size <= firmwareMemory.size() && ChecksumOfBytes(firmwareMemory.data(), size) == expected;
        checkedSize_ = checksumMatched_ ? size : 0;
        return Frame(kBoot, sub, {static_cast<std::uint8_t>(checksumMatched_ ? 1 : 0)});
    }
    case kBootApply:
        // Takes only the checked length, not the whole memory. Without a match the installed image
        // stays and the answer carries 0.
        if (checksumMatched_) installedFirmware.assign(firmwareMemory.begin(), firmwareMemory.begin() + checkedSize_);
        return Frame(kBoot, sub, {static_cast<std::uint8_t>(checksumMatched_ ? 1 : 0)});
    case kBootLeave:
        action.unplug = true;
        action.replugAs = DeviceKind::FlightController;
        action.unplugDelayMs = switchDelayMs;
        action.replugDelayMs = replugDelayMs;
        return std::nullopt;
    default: return std::nullopt;
    }
}

const FaultRule* EmulatedDevice::TakeFault(std::uint8_t command, std::uint8_t sub) {
    // The first rule that fits wins, in the order added. With after=2 and count=1, two matching
    // requests lower after, the third is hit, and the rule is then skipped. While after is being
    // used up, later rules may still apply; a request taken by an earlier rule does not lower a
    // later rule's after.
    for (FaultRule& rule : faults_) {
        if (rule.count == 0) continue;
        if (rule.command && *rule.command != command) continue;
        if (rule.sub && *rule.sub != sub) continue;
        if (rule.after > 0) {
            --rule.after;
            continue;
        }
        if (rule.count > 0) --rule.count;
        return &rule;
    }
    return nullptr;
}

EmulatedDevice::Scheduled EmulatedDevice::Schedule(Clock::time_point due, Reply reply, bool eraseInProgress) {
    std::vector<std::uint8_t>& frame = reply.frame;
    std::vector<std::size_t> unnamed;
    // Noise keeps an empty unnamed list, so reads under NewAtEveryRead do not redraw it.
    if (!reply.noise) {
        // All a report holds after its ID; places the answer names keep their bytes.
        const std::size_t named = frame.size();
        // Lengths include the report ID, so 65 gives 64 places; the inner 1 keeps a length of 0
        // from wrapping below zero. Walking the resized frame keeps every listed place inside it.
        frame.resize(std::max<std::size_t>(std::max(featureLength, inputLength), 1) - 1);
        for (std::size_t place = 0; place < frame.size(); ++place)
            if (place >= named || std::find(reply.unnamed.begin(), reply.unnamed.end(), place) != reply.unnamed.end())
                unnamed.push_back(place);
        FillUnnamed(frame, unnamed);
    }
    Scheduled answer{due, std::move(frame), eraseInProgress, std::move(unnamed)};
    Insert(answer);
    return answer;
}

void EmulatedDevice::Insert(Scheduled answer) {
    // Finds the place after answers with the same due time, so these leave in order of arrival.
    // The readers look only at the front and rely on this sorting.
    auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), answer.due,
                               [](Clock::time_point t, const Scheduled& s) { return t < s.due; });
    scheduled_.insert(at, std::move(answer));
}

void EmulatedDevice::FillUnnamed(std::vector<std::uint8_t>& frame, const std::vector<std::size_t>& unnamed) {
    // The counter wraps from 255 to 0 and stands still while zeros are asked for.
    for (std::size_t place : unnamed) frame[place] = unnamedBytes == UnnamedBytes::Zeros ? 0 : counter_++;
}

void EmulatedDevice::FollowErase(const Scheduled& given, Clock::time_point now) {
    if (!given.eraseInProgress || eraseLeft_ <= 0) return;
    --eraseLeft_;
    // The interval runs from when the status was collected, not from when it fell due. Neither
    // answerDelayMs nor the fault rules touch these follow-ups.
    Schedule(now + std::chrono::milliseconds(eraseIntervalMs), Frame(kLog, kLogClear, {std::uint8_t(eraseLeft_ > 0 ? 0 : 1)}),
             eraseLeft_ > 0);
}

std::vector<std::uint8_t> EmulatedDevice::AsReport(const std::vector<std::uint8_t>& frame, std::uint16_t length) const {
    std::vector<std::uint8_t> report(length, 0);
    // Byte 0, the report ID, stays 0. The frame was sized for the longer of the two report
    // lengths, so it may be cut here.
    if (length > 1) std::copy_n(frame.begin(), std::min<std::size_t>(frame.size(), length - 1), report.begin() + 1);
    return report;
}

EmulatedDevice::Reply EmulatedDevice::Garbage(std::uint8_t command) {
    Reply reply;
    reply.noise = true;
    std::vector<std::uint8_t>& frame = reply.frame;
    frame.resize(std::max<std::size_t>(featureLength, inputLength));
    for (std::uint8_t& b : frame) {
        // The state starts from a fixed value, so the same sequence of requests gives the same
        // noise on every run.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        b = static_cast<std::uint8_t>(noise_);
    }
    if (frame.size() > 2 && frame[2] == command) frame[2] ^= 0x40;
    return reply;
}
