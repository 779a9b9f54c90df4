#pragma once
// The controller's side of the conversation: transfer modes, the request
// frame with its command codes, and where an answer's fields stand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// TransferMode values: which kind of device is current, and so its transfer path.
constexpr std::int32_t tmNone = 0;
constexpr std::int32_t tmFlightController = 1;  // feature reports both ways
constexpr std::int32_t tmDip = 2;               // output reports out, input reports back
constexpr std::int32_t tmBootloader = 3;        // feature reports both ways

// Product strings, exact and case-sensitive.
constexpr const char* kFlightControllerProduct = "Velzar flight controller";
constexpr const char* kDipProduct = "Velzar DIP";
constexpr const char* kBootloaderProduct = "Velzar mini bootloader";

constexpr std::size_t kSendBufferSize = 68;
constexpr std::size_t kReceiveBufferSize = 84;

// DeviceCommand: the command codes; each answer echoes its command.
enum DeviceCommand : std::uint8_t {
    cmdReadSettings = 1,
    cmdWriteSettings = 2,
    cmdLog = 7,
    cmdBoot = 0x32,
    cmdEnterBoot = 0xFE,
};

// Sub-commands of cmdLog.
enum : std::uint8_t { logInfo = 1, logFileInfo = 2, logData = 3, logClear = 4 };
// Sub-commands of cmdBoot.
enum : std::uint8_t { bootStatus = 0, bootErase = 2, bootData = 3, bootChecksum = 4, bootApply = 5, bootLeave = 8 };
// cmdEnterBoot's sub-command and payload byte.
constexpr std::uint8_t kEnterBootSub = 0xAA;
constexpr std::uint8_t kEnterBootKey = 0xBB;

// The bytes of each settings block that its device kind's layout names;
// block 9 has no layout.
constexpr std::size_t kFlightControllerSettingsBlock1Size = 39;
constexpr std::size_t kFlightControllerSettingsBlock2Size = 20;
constexpr std::size_t kDipSettingsBlock1Size = 30;
constexpr std::size_t kDipSettingsBlock2Size = 35;
// A log packet's bytes.
constexpr std::size_t kLogPacketSize = 32;
// The image bytes of one firmware data request.
constexpr std::size_t kFirmwareBlockSize = 32;

// Length bytes of the frames.
constexpr std::uint8_t kLengthSettingsOrBoot = 0x2A;
constexpr std::uint8_t kLengthLogInfo = 3;
constexpr std::uint8_t kLengthFileInfoOrClear = 4;
constexpr std::uint8_t kLengthLogData = 8;

// A request frame as it stands in the send buffer: report ID 0, 0x03, the
// length byte, 0x12, command, sub-command or block, payload from byte 6 with
// multi-byte values big-endian.
struct DeviceRequest {
    static constexpr std::size_t kPayloadOffset = 6;
    static constexpr std::size_t kMostPayload = kSendBufferSize - kPayloadOffset;

    DeviceRequest(std::uint8_t length, std::uint8_t command, std::uint8_t sub)
        : Length(length), Command(command), Sub(sub) {}

    std::uint8_t Length;
    std::uint8_t Command;
    std::uint8_t Sub;
    std::vector<std::uint8_t> Payload;

    DeviceRequest& Byte(std::uint8_t value);
    DeviceRequest& Word16(std::uint32_t value);
    DeviceRequest& Word24(std::uint32_t value);
    DeviceRequest& Word32(std::uint32_t value);
    DeviceRequest& Bytes(const std::uint8_t* data, std::size_t count);

    // Writes the frame's bytes; the buffer's other bytes keep what they held.
    // Raises std::length_error for a payload that does not fit.
    void WriteTo(std::array<std::uint8_t, kSendBufferSize>& buffer) const;
};

// How long each kind's reports must be, report ID included, to carry its
// longest request and its longest answer whole: a settings block 1 write
// (its answer, 44 bytes, is shorter), a firmware data block, a DIP block 2
// write, and a DIP block 2 answer (an input report: ID, then 0x03, length,
// command, block and the data).
constexpr std::size_t kFlightControllerFeatureNeed = DeviceRequest::kPayloadOffset + kFlightControllerSettingsBlock1Size;
constexpr std::size_t kBootloaderFeatureNeed = DeviceRequest::kPayloadOffset + 3 + kFirmwareBlockSize;
constexpr std::size_t kDipOutputNeed = DeviceRequest::kPayloadOffset + kDipSettingsBlock2Size;
constexpr std::size_t kDipInputNeed = 5 + kDipSettingsBlock2Size;

// The data bytes an answer of this command and sub-command carries for the
// program from a device in `mode`: log info's count, memory in use and size,
// a file's number and size, a log packet, a status, a settings block as long
// as that device's layout of it. The device's own bytes beside them are never
// read, nor compared.
bool AnswerDataNamed(std::int32_t mode, std::uint8_t command, std::uint8_t sub, std::size_t place);

// An answer of this kind tells of the controller's memory: what it holds (a
// settings block, log info, a file's row, a log packet) or that it took a
// settings block: the kinds whose answers a copy of an earlier answer could
// pass for.
bool AnswerTellsOfMemory(std::uint8_t command, std::uint8_t sub);

// DeviceAnswer: the fields of the answer in the receive buffer. Modes 1 and 3
// read a feature report with its ID in byte 0; mode 2 an input report without it.
class DeviceAnswer {
public:
    DeviceAnswer(const std::array<std::uint8_t, kReceiveBufferSize>& buffer, std::int32_t mode)
        : buffer_(buffer), mode_(mode), base_(mode == tmDip ? 2 : 3) {}

    std::uint8_t Command() const { return At(base_); }
    std::uint8_t Sub() const { return At(base_ + 1); }
    // Data byte i; 0 beyond the buffer.
    std::uint8_t Data(std::size_t i) const { return At(base_ + 2 + i); }
    std::uint32_t DataWord24(std::size_t i) const;
    std::uint32_t DataWord32(std::size_t i) const;
    // Copies up to `count` data bytes from data byte 0; gives how many fitted.
    std::size_t CopyData(std::uint8_t* out, std::size_t count) const;
    // Command, sub-command and every named data byte are the same.
    bool SameNamedFields(const DeviceAnswer& other) const;

private:
    std::uint8_t At(std::size_t i) const { return i < buffer_.size() ? buffer_[i] : 0; }
    const std::array<std::uint8_t, kReceiveBufferSize>& buffer_;
    std::int32_t mode_;
    std::size_t base_;
};
