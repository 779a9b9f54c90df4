/*
 * Reads a firmware file from disk and, once it is accepted whole, copies it into the globals from
 * which the update takes its snapshot. OpenFirmwareFile runs the steps in order: read, check,
 * header, image, checksum. The lines for the window are appended to the caller's memo along the
 * way.
 */
#include "device/firmware/FirmwareImage.h"

#include "common/TextFormatting.h"
#include "device/firmware/FirmwareChecksum.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

std::array<std::uint8_t, FirmwareImageCapacity> FirmwareImage = [] {
    std::array<std::uint8_t, FirmwareImageCapacity> image;
    image.fill(0xFF);
    return image;
}();
std::uint32_t FirmwareSize = 0;
std::uint32_t FirmwareId = 0;
std::uint32_t FirmwareChecksum = 0xFFFFFFFFu;
bool FirmwareLoaded = false;

namespace {

// Far above any file that fits the 64 KiB window; keeps a wrong pick from
// filling memory.
constexpr std::uintmax_t kLargestFile = 16u << 20;

std::string ReadWholeFile(const std::string& fileName) {
    std::error_code error;
    std::ifstream in;
    // With the error code a missing file or a folder does not throw here; the stream stays closed
    // and the next line reports it.
    if (std::filesystem::is_regular_file(fileName, error)) in.open(fileName, std::ios::binary);
    if (!in.is_open()) throw EFirmwareFileError("Не удалось открыть файл прошивки: " + fileName);
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length < 0) throw EFirmwareFileError("Не удалось прочитать файл прошивки: " + fileName);
    // Tested before the string is allocated, so the limit really bounds the memory used.
    if (static_cast<std::uintmax_t>(length) > kLargestFile)
        throw EFirmwareFileError("Файл прошивки слишком велик: " + fileName);
    in.seekg(0);
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!in.read(text.data(), length)) throw EFirmwareFileError("Не удалось прочитать файл прошивки: " + fileName);
    return text;
}

}  // namespace

void ReadHexHeader(const FirmwareHexFile& file, std::vector<std::string>& memo) {
    memo.push_back("Marker: " + FormatString("%04X", {file.marker}));
    FirmwareId = file.id;
    memo.push_back("Record Id: " + FormatString("%08X", {file.id}));
}

void LoadFirmwareHex(const FirmwareHexFile& file, std::vector<std::string>& memo) {
    // Wipes the image chosen before, whose tail would otherwise remain behind a shorter one.
    FirmwareImage.fill(0xFF);
    // The size is at most FirmwareWindowSize, 65536, which fits the 128001 bytes of the array.
    std::copy(file.image.begin(), file.image.begin() + file.size, FirmwareImage.begin());
    FirmwareSize = file.size;
    memo.insert(memo.end(), file.loadLines.begin(), file.loadLines.end());
}

void OpenFirmwareFile(const std::string& fileName, std::vector<std::string>& memo) {
    // Checked whole before anything is taken: a refused file leaves the
    // firmware chosen before it ready to send.
    FirmwareHexResult read = ReadFirmwareHex(ReadWholeFile(fileName));
    if (!read.ok) throw EFirmwareFileError("Файл прошивки повреждён и не принят. " + read.error + ".");

    ReadHexHeader(read.file, memo);
    LoadFirmwareHex(read.file, memo);
    // Needs the image and size just stored by LoadFirmwareHex; the 0xFF bytes beyond the size are
    // not counted.
    FirmwareChecksum = ChecksumOfBytes(FirmwareImage.data(), FirmwareSize);
    memo.push_back("Размер файла: " + std::to_string(FirmwareSize) + " байт");
    memo.push_back("Контрольная сумма: 0\xD1\x85" + FormatString("%08X", {FirmwareChecksum}));
    memo.push_back(std::string(27, '-'));
    FirmwareLoaded = FirmwareSize > 0;
}
