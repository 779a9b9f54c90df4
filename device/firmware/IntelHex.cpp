/*
 * Decodes one text line into bytes, checks them as a whole and only then splits them into type,
 * address and data. ParseHexLine returns at the first rule broken, with the reason and ok left
 * false. The checks build on each other: the minimum length makes the count, address and type
 * bytes readable, and the type must be known before its fixed size is looked up.
 */
#include "device/firmware/IntelHex.h"

#include "ui/core/BigEndian.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

HexLineResult HexLineError(std::string error) {
    HexLineResult result;
    result.error = std::move(error);
    return result;
}

// The fixed data size a record type must have; -1 when any size goes.
int FixedDataSize(HexRecordType type) {
    switch (type) {
    case HexRecordType::Data: return -1;
    case HexRecordType::EndOfFile: return 0;
    case HexRecordType::ExtendedSegmentAddress:
    case HexRecordType::ExtendedLinearAddress: return 2;
    case HexRecordType::StartSegmentAddress:
    case HexRecordType::StartLinearAddress: return 4;
    }
    return -1;
}

}  // namespace

HexLineResult ParseHexLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() != ':') return HexLineError("строка не начинается с \":\"");
    std::string_view digits = line.substr(1);
    if (digits.size() % 2 != 0) return HexLineError("нечётное число шестнадцатеричных цифр");
    // Ten digits are the five bytes every record has: count, two of address, type and checksum.
    if (digits.size() < 10) return HexLineError("запись слишком короткая");

    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int high = HexDigit(digits[i]);
        int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return HexLineError("недопустимый символ в записи");
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }

    std::size_t count = bytes[0];
    // The count covers the data alone, hence the five other bytes on top.
    if (bytes.size() != count + 5) return HexLineError("длина записи не совпадает с её счётчиком байтов");
    // The checksum byte makes all bytes add up to 0 modulo 256: ":00000001FF" gives 0x01 + 0xFF =
    // 0x100, which is 0 in eight bits.
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    if (sum != 0) return HexLineError("неверная контрольная сумма записи");

    std::uint8_t type = bytes[3];
    // Tested before the cast, so the enum holds only values it names.
    if (type > static_cast<std::uint8_t>(HexRecordType::StartLinearAddress)) return HexLineError("неизвестный тип записи");

    HexLineResult result;
    result.record.type = static_cast<HexRecordType>(type);
    result.record.address = ReadBigEndian16(&bytes[1]);
    // Leaves out the four leading bytes and the checksum; a count of 0 gives empty data.
    result.record.data.assign(bytes.begin() + 4, bytes.end() - 1);

    int fixed = FixedDataSize(result.record.type);
    if (fixed >= 0 && count != static_cast<std::size_t>(fixed)) return HexLineError("неверная длина служебной записи");
    // Only data records may carry an address of their own.
    if (result.record.type != HexRecordType::Data && result.record.address != 0)
        return HexLineError("служебная запись с ненулевым адресом");
    result.ok = true;
    return result;
}
