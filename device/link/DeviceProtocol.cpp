/*
 * Turns requests into the bytes of the send buffer and picks the fields out of received answers.
 * The appending methods grow a payload, high byte first, and return the request itself so calls
 * can be chained; WriteTo then lays it behind a six-byte header. An answer is read in place at an
 * offset its mode sets, and AnswerDataNamed decides which of its data bytes count when two answers
 * are compared.
 */
#include "device/link/DeviceProtocol.h"

#include <algorithm>
#include <stdexcept>

DeviceRequest& DeviceRequest::Byte(std::uint8_t value) {
    Payload.push_back(value);
    return *this;
}

DeviceRequest& DeviceRequest::Word16(std::uint32_t value) {
    return Byte(static_cast<std::uint8_t>(value >> 8)).Byte(static_cast<std::uint8_t>(value));
}

DeviceRequest& DeviceRequest::Word24(std::uint32_t value) {
    return Byte(static_cast<std::uint8_t>(value >> 16)).Word16(value & 0xFFFF);
}

DeviceRequest& DeviceRequest::Word32(std::uint32_t value) {
    // Each width sends its top byte and leaves the rest to the next narrower one: 0x01020304 gives
    // 01, then 02, then 03 04.
    return Byte(static_cast<std::uint8_t>(value >> 24)).Word24(value & 0xFFFFFF);
}

DeviceRequest& DeviceRequest::Bytes(const std::uint8_t* data, std::size_t count) {
    Payload.insert(Payload.end(), data, data + count);
    return *this;
}

void DeviceRequest::WriteTo(std::array<std::uint8_t, kSendBufferSize>& buffer) const {
    // Checked before the first write, so a payload over 62 bytes (68 less the header's 6) leaves
    // the buffer as it was.
    if (Payload.size() > kMostPayload) throw std::length_error("request payload too long");
    buffer[0] = 0;
    buffer[1] = 0x03;
    buffer[2] = Length;
    buffer[3] = 0x12;
    buffer[4] = Command;
    buffer[5] = Sub;
    std::copy(Payload.begin(), Payload.end(), buffer.begin() + kPayloadOffset);
}

std::uint32_t DeviceAnswer::DataWord24(std::size_t i) const {
    return (std::uint32_t{Data(i)} << 16) | (std::uint32_t{Data(i + 1)} << 8) | Data(i + 2);
}

std::uint32_t DeviceAnswer::DataWord32(std::size_t i) const {
    return (std::uint32_t{Data(i)} << 24) | DataWord24(i + 1);
}

std::size_t DeviceAnswer::CopyData(std::uint8_t* out, std::size_t count) const {
    std::size_t start = base_ + 2;
    // The test keeps the unsigned subtraction from wrapping. With base_ 3 the data starts at byte
    // 5, so at most 79 of the 84 bytes can be copied.
    std::size_t available = start < buffer_.size() ? buffer_.size() - start : 0;
    std::size_t n = std::min(count, available);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(start), n, out);
    return n;
}

namespace {

std::size_t NamedSettingsBlockSize(std::int32_t mode, std::uint8_t block) {
    const bool dip = mode == tmDip;
    switch (block) {
        case 1: return dip ? kDipSettingsBlock1Size : kFlightControllerSettingsBlock1Size;
        case 2: return dip ? kDipSettingsBlock2Size : kFlightControllerSettingsBlock2Size;
        // Size 0 means no place passes the caller's "less than" test, so answers for such a block
        // compare by command and block alone.
        default: return 0;
    }
}

}  // namespace

bool AnswerDataNamed(std::int32_t mode, std::uint8_t command, std::uint8_t sub, std::size_t place) {
    switch (command) {
        case cmdReadSettings: return place < NamedSettingsBlockSize(mode, sub);
        case cmdLog:
            switch (sub) {
                case logInfo: return place <= 3 || (place >= 5 && place <= 8);  // byte 4 is the device's
                case logFileInfo: return place >= 2 && place <= 5;
                case logData: return place < kLogPacketSize;
                case logClear: return place == 0;
                default: return false;
            }
        // Other boot answers name no data byte: two with the same sub-command count as alike
        // whatever else they carry.
        case cmdBoot: return (sub == bootChecksum || sub == bootApply) && place == 0;
        default: return false;
    }
}

bool AnswerTellsOfMemory(std::uint8_t command, std::uint8_t sub) {
    return command == cmdReadSettings || command == cmdWriteSettings ||
           (command == cmdLog && (sub == logInfo || sub == logFileInfo || sub == logData));
}

bool DeviceAnswer::SameNamedFields(const DeviceAnswer& other) const {
    // Must come first: the sub-command chooses which bytes are named, and the loop asks only for
    // this answer's.
    if (Command() != other.Command() || Sub() != other.Sub()) return false;
    for (std::size_t place = 0; base_ + 2 + place < buffer_.size(); ++place)
        if (AnswerDataNamed(mode_, Command(), Sub(), place) && Data(place) != other.Data(place)) return false;
    return true;
}
