/*
 * Opens files by packed flags and gets their bytes in one of two ways. MapFileReadOnly leaves its
 * handles and view in a MappedFile that UnmapFile must release. OpenRegularFile checks that a
 * handle is a disk file and notes its size, and ReadOpenFile then copies up to that size;
 * ReadRegularFile joins the two and closes the handle. Failures to open, map or read come back in
 * the result.
 */
#include "common/FileHelpers.h"

#include "common/SystemText.h"
#include "platform/system/FileMapping.h"
#include "platform/system/HugePages.h"
#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <climits>

namespace {
// One byte short of 256 MiB; a longer file is mapped only up to here.
constexpr std::uint64_t kLargestView = 0xFFFFFFF;
// Read access to an existing file that others may still read and write.
constexpr std::uint32_t kOpenForReading =
    platform::GENERIC_READ | platform::FILE_SHARE_READ | platform::FILE_SHARE_WRITE | (platform::OPEN_EXISTING << 8);
}

std::string ExtractPathPart(std::string_view fileName) {
    // "C:\logs\a.txt" gives "C:\logs\" and "C:a.txt" gives "C:".
    auto last = fileName.find_last_of(":\\/");
    if (last == std::string_view::npos) return {};
    return std::string(fileName.substr(0, last + 1));
}

std::uint64_t FileSizeByName(const std::string& fileName) {
    platform::WIN32_FIND_DATAA found;
    platform::HANDLE search = platform::FindFirstFileA(fileName.c_str(), &found);
    if (search == platform::INVALID_HANDLE_VALUE) return 0;
    platform::FindClose(search);
    // The high half counts units of 4 GiB: high 1 and low 5 make 4294967301.
    return (std::uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

platform::HANDLE OpenFileHandle(const std::string& fileName, std::uint32_t packedFlags) {
    // The two masks leave bits 29-31, since the attributes take bits 16-28. kOpenForReading,
    // 0x80000303, splits into access 0x80000000, share mode 3, disposition 3 and attributes 0,
    // which become normal.
    std::uint32_t access = packedFlags & 0xFFFF0000u & ~0x1FFF0000u;
    std::uint32_t shareMode = packedFlags & 0xFF;
    std::uint32_t disposition = (packedFlags >> 8) & 0xFF;
    std::uint32_t attributes = (packedFlags >> 16) & 0x1FFF;
    if (attributes == 0) attributes = platform::FILE_ATTRIBUTE_NORMAL;
    return platform::CreateFileA(fileName.c_str(), access, shareMode, nullptr, disposition, attributes, nullptr);
}

MappedFile MapFileReadOnly(const std::string& fileName) {
    MappedFile mapped;
    mapped.file = OpenFileHandle(fileName, kOpenForReading);
    if (mapped.file == platform::INVALID_HANDLE_VALUE) {
        mapped.error = platform::GetLastError();
        return mapped;
    }
    std::int64_t fileSize = 0;
    platform::GetFileSizeEx(mapped.file, &fileSize);
    // Zero sizes mean the file's whole current length, which the system refuses for an empty file.
    // The file handle then stays in the result for UnmapFile.
    mapped.mapping = platform::CreateFileMappingA(mapped.file, nullptr, platform::PAGE_READONLY, 0, 0, nullptr);
    if (!mapped.mapping) {
        mapped.error = platform::GetLastError();
        return mapped;
    }
    std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kLargestView));
    mapped.view = static_cast<const std::uint8_t*>(platform::MapViewOfFile(mapped.mapping, platform::FILE_MAP_READ, 0, 0, bytes));
    if (!mapped.view) {
        mapped.error = platform::GetLastError();
        return mapped;
    }
    mapped.size = bytes;
    return mapped;
}

void UnmapFile(const MappedFile& mapped) {
    // Tested one by one, since a mapping that failed halfway holds only some of them. No mapping
    // is null, but no file is INVALID_HANDLE_VALUE.
    if (mapped.view) platform::UnmapViewOfFile(mapped.view);
    if (mapped.mapping) platform::CloseHandle(mapped.mapping);
    if (mapped.file != platform::INVALID_HANDLE_VALUE) platform::CloseHandle(mapped.file);
}

std::string ReadOnlyFileView::ErrorText() const {
    return IsOpen() ? std::string() : SysErrorText(mapped_.error);
}

FileContents ReadOpenFile(platform::HANDLE file, std::uint64_t size, std::size_t limit) {
    FileContents contents;
    contents.outcome = FileContents::Outcome::Read;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(size, limit));
    std::vector<std::uint8_t> bytes;
    // A file of tens of MiB (a long log) would otherwise take a page fault
    // for every 4 KiB as the buffer is filled.
    bytes.reserve(count);
    // The request comes between reserve and resize, because resize writes zeros to the whole
    // buffer and so touches its pages.
    platform::AskForHugePages(bytes.data(), count);
    bytes.resize(count);
    std::size_t done = 0;
    platform::SetFilePointerEx(file, 0, nullptr, platform::FILE_BEGIN);
    while (done < bytes.size()) {
        // ReadFile takes a 32-bit count, so 3 GiB is asked for as 2147483647 and then 1073741825
        // bytes if each read comes whole.
        auto chunk = static_cast<platform::DWORD>(std::min<std::size_t>(bytes.size() - done, INT_MAX));
        platform::DWORD got = 0;
        if (!platform::ReadFile(file, bytes.data() + done, chunk, &got, nullptr)) {
            contents.outcome = FileContents::Outcome::ReadFailed;
            contents.error = platform::GetLastError();
            return contents;
        }
        if (got == 0) {
            contents.outcome = FileContents::Outcome::Changed;
            return contents;
        }
        done += got;
    }
    // Handed over only when complete; both failure returns leave contents.bytes empty.
    contents.bytes = std::move(bytes);
    return contents;
}

OpenedRegularFile OpenRegularFile(const std::string& fileName) {
    OpenedRegularFile opened;
    platform::HANDLE file = OpenFileHandle(fileName, kOpenForReading);
    if (file == platform::INVALID_HANDLE_VALUE) {
        opened.error = platform::GetLastError();
        return opened;
    }
    // Closes the handle on the early returns below; Dismiss leaves it open for the caller on
    // success.
    ScopeExit close([file] { platform::CloseHandle(file); });
    if (platform::GetFileType(file) != platform::FILE_TYPE_DISK) {
        opened.outcome = FileContents::Outcome::NotARegularFile;
        return opened;
    }
    std::int64_t size = 0;
    if (!platform::GetFileSizeEx(file, &size)) {
        opened.outcome = FileContents::Outcome::ReadFailed;
        opened.error = platform::GetLastError();
        return opened;
    }
    close.Dismiss();
    opened.outcome = FileContents::Outcome::Read;
    opened.file = file;
    opened.size = static_cast<std::uint64_t>(size);
    return opened;
}

FileContents ReadRegularFile(const std::string& fileName, std::size_t limit) {
    const OpenedRegularFile opened = OpenRegularFile(fileName);
    if (opened.file == platform::INVALID_HANDLE_VALUE) {
        FileContents contents;
        contents.outcome = opened.outcome;
        contents.error = opened.error;
        return contents;
    }
    // Also closes the handle if allocating the buffer throws.
    ScopeExit close([&opened] { platform::CloseHandle(opened.file); });
    return ReadOpenFile(opened.file, opened.size, limit);
}
