// Late answers across two kinds of request, for each ordered pair of the
// kinds a job asks (log info, file info, log data, clear of either
// controller, each settings block read and write of both controllers, the
// second stage's block 9 read and write, each bootloader request). A sequence:
// the first kind asked with its answer `late` ms late (given up on when that
// is past its wait), the second kind asked with its answer as late (each late
// answer in turn the right one, noise, another command or block), the first
// kind asked once more and ignored by the controller, then the first and the
// second kind asked again, answered at once, with one more try each as their
// jobs allow. Before a request of another kind than the one before, the
// controller changes what it holds, so that request has an answer of its own.
// Every wait that says it was answered holds the controller's answer to its
// very request over the bytes the answer names; the ignored request fails
// (unless it is an earlier request that awaited an answer again, whose
// answer is its own: a status asked meanwhile may await none); the
// last two are answered. Every pair at every delay of a list across the
// whole 0-15 s in which a late answer is waited out; on the stepped clock,
// so the table takes no real waiting.

#include "device/firmware/FirmwareChecksum.h"
#include "settings/secondstage/Stage2Thread.h"
#include "tests/device/DeviceLinkFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using PairBytes = std::vector<std::uint8_t>;

// A controller that answers at once, as far as the stepped clock goes.
constexpr std::uint32_t kPromptAnswerMs = 20;
constexpr std::uint32_t kDelaysMs[] = {0, 120, 450, 1050, 1700, 2600, 3300, 4800, 7000, 9500, 12500, 14900};
// No wait longer than this, so that more of the delays fall past the wait
// (the bootloader's apply waits 15 s) and the table stays quick.
constexpr std::uint32_t kLongestTableWaitMs = 1000;

// A request as a job makes it, and the data a controller answers it with.
struct AskedRequest {
    DeviceRequest request;
    // Empty when the answer names nothing the test can know beforehand.
    std::optional<PairBytes> data;
};

// One kind of request as its job asks it.
struct AskedKind {
    const char* name;
    std::uint8_t command;
    std::uint8_t sub;
    // The job's wait, and whether it names the sub-command (else the job
    // takes any answer of the command and refuses one of another sub-command).
    std::uint32_t waitMs;
    bool waitNamesSub;
    // The `n`-th request of a sequence, made against the controller as it is now.
    std::function<AskedRequest(EmulatedDevice&, int n)> make;
    // Its answer names nothing: one readable already says all a new one would.
    bool answerSaysNothing = false;
};

PairBytes KindPairPattern(std::size_t size, int seed) {
    PairBytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 37 + i * 11 + 5);
    return bytes;
}

void PutBigEndian(PairBytes& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A settings frame as the windows send it: zeros after the block's bytes.
DeviceRequest SettingsRequest(std::uint8_t command, std::uint8_t block, const PairBytes& bytes) {
    PairBytes payload(DeviceRequest::kMostPayload, 0);
    std::copy(bytes.begin(), bytes.end(), payload.begin());
    return DeviceRequest(kLengthSettingsOrBoot, command, block).Bytes(payload.data(), payload.size());
}

AskedKind SettingsRead(const char* name, std::uint8_t block) {
    return {name, cmdReadSettings, block, 200, false, [block](EmulatedDevice& d, int) {
                return AskedRequest{SettingsRequest(cmdReadSettings, block, {}), d.settingsBlocks[block]};
            }};
}

AskedKind SettingsWrite(const char* name, std::uint8_t block) {
    return {name, cmdWriteSettings, block, 200, false, [block](EmulatedDevice& d, int n) {
                return AskedRequest{SettingsRequest(cmdWriteSettings, block, KindPairPattern(d.settingsBlocks[block].size(), n)),
                                    std::nullopt};
            }};
}

// The second stage's job: a read of the bare frame, a write of zeros.
AskedKind Block9Read() {
    return {"block 9 read", cmdReadSettings, kStage2Block, kStage2AnswerMs, false, [](EmulatedDevice&, int) {
                return AskedRequest{DeviceRequest(kStage2ReadLength, cmdReadSettings, kStage2Block), std::nullopt};
            }};
}

AskedKind Block9Write() {
    return {"block 9 write", cmdWriteSettings, kStage2Block, kStage2AnswerMs, false, [](EmulatedDevice&, int) {
                return AskedRequest{SettingsRequest(cmdWriteSettings, kStage2Block, {}), std::nullopt};
            }};
}

AskedKind Boot(const char* name, std::uint8_t sub, std::uint32_t waitMs,
               std::function<AskedRequest(EmulatedDevice&, int n)> make, bool saysNothing = false) {
    return {name, cmdBoot, sub, waitMs, false, std::move(make), saysNothing};
}

// The log window's requests, which it asks of either controller.
const std::vector<AskedKind>& LogKinds() {
    static const std::vector<AskedKind> kinds = {
        {"log info", cmdLog, logInfo, 5000, true,
         [](EmulatedDevice& d, int) {
             PairBytes data{static_cast<std::uint8_t>(d.logs.Files().size())};
             PutBigEndian(data, (d.logs.UsedBytes() + LogMemory::kPageSize - 1) / LogMemory::kPageSize, 3);
             data.push_back(0);  // the device's own byte
             PutBigEndian(data, d.logs.Capacity(), 4);
             return AskedRequest{DeviceRequest(kLengthLogInfo, cmdLog, logInfo), data};
         }},
        {"file info", cmdLog, logFileInfo, 500, true,
         [](EmulatedDevice& d, int) {
             const std::size_t newest = d.logs.Files().size() - 1;
             const LogFile& file = d.logs.Files()[newest];
             PairBytes data{0, 0, static_cast<std::uint8_t>(file.number)};
             PutBigEndian(data, static_cast<std::uint32_t>(file.bytes.size() / LogMemory::kPageSize), 3);
             return AskedRequest{
                 DeviceRequest(kLengthFileInfoOrClear, cmdLog, logFileInfo).Byte(static_cast<std::uint8_t>(newest)), data};
         }},
        {"log data", cmdLog, logData, 100, true,
         [](EmulatedDevice& d, int n) {
             const std::uint32_t offset = d.logs.UsedBytes() - LogMemory::kPageSize + kLogPacketSize * (n % 8);
             const auto packet = d.logs.Read(offset);
             return AskedRequest{DeviceRequest(kLengthLogData, cmdLog, logData).Byte(0).Word32(offset),
                                 PairBytes(packet.begin(), packet.end())};
         }},
        {"clear", cmdLog, logClear, 500, true,
         [](EmulatedDevice&, int) { return AskedRequest{DeviceRequest(kLengthFileInfoOrClear, cmdLog, logClear), PairBytes{1}}; }},
    };
    return kinds;
}

// The log window's requests followed by `settings`.
std::vector<AskedKind> LogAndSettingsKinds(std::initializer_list<AskedKind> settings) {
    std::vector<AskedKind> kinds = LogKinds();
    kinds.insert(kinds.end(), settings.begin(), settings.end());
    return kinds;
}

const std::vector<AskedKind>& ControllerKinds() {
    static const std::vector<AskedKind> kinds = LogAndSettingsKinds({
        SettingsRead("block 1 read", 1),
        SettingsRead("block 2 read", 2),
        SettingsWrite("block 1 write", 1),
        SettingsWrite("block 2 write", 2),
        Block9Read(),
        Block9Write(),
    });
    return kinds;
}

const std::vector<AskedKind>& DipKinds() {
    static const std::vector<AskedKind> kinds = LogAndSettingsKinds(
        {SettingsRead("block 1 read", 1), SettingsRead("block 2 read", 2), SettingsWrite("block 1 write", 1),
         SettingsWrite("block 2 write", 2)});
    return kinds;
}

const std::vector<AskedKind>& BootloaderKinds() {
    static const std::vector<AskedKind> kinds = {
        Boot("status", bootStatus, 200,
             [](EmulatedDevice&, int) { return AskedRequest{DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootStatus), std::nullopt}; },
             true),
        Boot("erase", bootErase, 5000,
             [](EmulatedDevice&, int) {
                 return AskedRequest{DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootErase).Byte(0xFF), std::nullopt};
             }),
        Boot("firmware data", bootData, 500,
             [](EmulatedDevice&, int n) {
                 const PairBytes bytes = KindPairPattern(32, n);
                 DeviceRequest request(kLengthSettingsOrBoot, cmdBoot, bootData);
                 request.Word16(static_cast<std::uint32_t>(n)).Byte(static_cast<std::uint8_t>(n & 7)).Bytes(bytes.data(), bytes.size());
                 return AskedRequest{request, std::nullopt};
             }),
        Boot("checksum", bootChecksum, 1000,
             [](EmulatedDevice& d, int n) {
                 // Every other request names the right checksum, so the answers alternate.
                 const std::uint32_t size = 32 * (1 + n % 4);
                 const std::uint32_t sum = ChecksumOfBytes(d.firmwareMemory.data(), size) ^ static_cast<std::uint32_t>(n % 2);
                 return AskedRequest{DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootChecksum).Word24(size).Word32(sum),
                                     PairBytes{static_cast<std::uint8_t>(n % 2 == 0 ? 1 : 0)}};
             }),
        Boot("apply", bootApply, 15000,
             [](EmulatedDevice&, int) { return AskedRequest{DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootApply), std::nullopt}; }),
    };
    return kinds;
}

struct DeviceUnderTable {
    const char* name;
    DeviceKind kind;
    std::int32_t mode;
    const std::vector<AskedKind>& (*kinds)();
};

const DeviceUnderTable kDevicesUnderTable[] = {
    {"FlightController", DeviceKind::FlightController, tmFlightController, ControllerKinds},
    {"Dip", DeviceKind::Dip, tmDip, DipKinds},
    {"Bootloader", DeviceKind::Bootloader, tmBootloader, BootloaderKinds},
};

class LateAnswerKindPairs : public DeviceLinkFixture,
                            public testing::WithParamInterface<std::tuple<DeviceUnderTable, bool>> {
protected:
    static const DeviceUnderTable& Under() { return std::get<0>(GetParam()); }

    LateAnswerKindPairs() : DeviceLinkFixture(std::get<1>(GetParam())) {
        device = Emulator().AddDevice(Under().kind);
        Emulator().WithDevice(device, [](EmulatedDevice& d) {
            d.answerDelayMs = kPromptAnswerMs;
            d.logs.SetCapacity(0x100000);
        });
        EXPECT_TRUE(Connect(Under().mode));
    }

    // The controller holds something new: another log file and other
    // settings blocks (the bootloader's memory changes by the requests
    // themselves).
    void ChangeController(int n) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            if (d.Kind() == DeviceKind::Bootloader) return;
            if (d.logs.Files().size() >= 200) d.logs.Clear();
            EXPECT_EQ(d.logs.AddFile(static_cast<std::uint32_t>(n + 1), KindPairPattern(LogMemory::kPageSize, n)), "");
            for (std::uint8_t block : {1, 2}) d.settingsBlocks[block] = KindPairPattern(d.settingsBlocks[block].size(), n + block);
        });
    }
    void Fault(const AskedKind& kind, FaultKind fault, std::uint32_t ms = 0) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.AddFault(FaultRule{fault, 1, kind.command, kind.sub, ms, 0}); });
    }

    // Asks as the kind's job does, up to `tries` times; true when a try was
    // answered. An answer taken must be the controller's own to that try.
    bool Ask(const AskedKind& kind, int tries) {
        for (int attempt = 0; attempt < tries; ++attempt) {
            const int n = ++requests;
            if (std::exchange(lastKind, &kind) != &kind) ChangeController(n);
            AskedRequest asked = Emulator().WithDevice(device, [&](EmulatedDevice& d) { return kind.make(d, n); });
            TDeviceTransaction transaction;
            transaction.SetRequest(asked.request);
            repeated = transaction.SendBuffer() == lastAwaiting;
            if (!kind.answerSaysNothing) lastAwaiting = transaction.SendBuffer();
            transaction.SendReport();
            const bool waited = transaction.WaitForReply(
                kind.command, std::min(kind.waitMs, kLongestTableWaitMs), kind.waitNamesSub ? std::optional<std::uint8_t>(kind.sub) : std::nullopt);
            const DeviceAnswer answer = transaction.Answer();
            if (!waited || answer.Sub() != kind.sub) continue;
            if (asked.data) {
                for (std::size_t place = 0; place < asked.data->size(); ++place) {
                    if (!AnswerDataNamed(transaction.Mode(), kind.command, kind.sub, place)) continue;
                    EXPECT_EQ(answer.Data(place), (*asked.data)[place]) << kind.name << " answer, data byte " << place;
                }
            }
            return true;
        }
        return false;
    }

    // One sequence of the pair; the controller and the link are in step again after it.
    // The late answers take turns at being the right one, noise, another
    // command or another block: a wrong answer may be late as well.
    void Sequence(const AskedKind& first, const AskedKind& second, std::uint32_t late) {
        static constexpr FaultKind kLateAnswers[] = {FaultKind::SlowAnswer, FaultKind::Garbage, FaultKind::WrongCommand,
                                                     FaultKind::WrongBlock};
        ++turn;
        Fault(first, kLateAnswers[turn % 4], late);
        Ask(first, 1);
        Fault(second, kLateAnswers[(turn / 4 + turn) % 4], late);
        Ask(second, 1);
        Fault(first, FaultKind::NoAnswer);
        const bool ignoredAnswered = Ask(first, 1);
        // A status readable already is taken without asking: the rule meant
        // for it must not fall on a later status that sets apart two answers.
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        // The same request asked again may take its earlier copy's answer: its own.
        if (!first.answerSaysNothing && !repeated) {
            EXPECT_FALSE(ignoredAnswered) << "a request the controller ignored passed for answered";
        }
        EXPECT_TRUE(Ask(first, 2));
        EXPECT_TRUE(Ask(second, 2));
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        // Whatever is owed still can no longer come.
        DevicePause(kResynchroniseLimitMs + 100);
        RunMessages();
    }

    int device = -1;
    int requests = 0;
    int turn = 0;
    const AskedKind* lastKind = nullptr;
    // The last request asked was the last one that awaited an answer again, to the byte.
    bool repeated = false;
    std::array<std::uint8_t, kSendBufferSize> lastAwaiting{};
    device_testing::SteppedDeviceClock clock;
};

}  // namespace

TEST_P(LateAnswerKindPairs, EachAnswerTakenIsTheControllersOwnToItsRequest) {
    const std::vector<AskedKind>& kinds = Under().kinds();
    for (const AskedKind& first : kinds) {
        for (const AskedKind& second : kinds) {
            for (const std::uint32_t late : kDelaysMs) {
                SCOPED_TRACE(testing::Message() << first.name << " given up on, then " << second.name << "; answers " << late
                                                << " ms late");
                Sequence(first, second, late);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LateAnswerKindPairs,
                         testing::Combine(testing::ValuesIn(kDevicesUnderTable), testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "LastAnswerAgain" : "ReportOfNothing");
                         });
