/*
 * Streams over a system file handle, with file opening on top. THandleStream loops over the
 * platform calls so that a short count means end of data or failure. TFileStream either opens an
 * existing regular file and owns its handle, or, in create mode, writes to a TReplacementFile and
 * borrows that object's handle. In create mode the target changes only when the destructor
 * commits, so a caller sees the new contents after the stream is gone.
 */
#include "ui/core/HandleStream.h"

#include "ui/core/Exceptions.h"
#include "ui/core/FileReplacement.h"
#include "ui/core/OSError.h"
#include "ui/core/TypeInfo.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <exception>

const TClassInfo& THandleStream::StaticClass() {
    // Built on first use; asking the parent for its class here makes sure the parent's record
    // exists first.
    static const TClassInfo info("THandleStream", &TStream::StaticClass());
    return info;
}

const TClassInfo& TFileStream::StaticClass() {
    static const TClassInfo info("TFileStream", &THandleStream::StaticClass());
    return info;
}

std::int64_t THandleStream::Read(void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    auto* out = static_cast<char*>(buffer);
    while (total < count) {
        // One platform call takes a 32-bit count, so longer transfers are split into chunks.
        platform::DWORD chunk = static_cast<platform::DWORD>(std::min<std::int64_t>(count - total, INT_MAX));
        platform::DWORD done = 0;
        // Success with nothing read is the end of the file; without this test the loop would not
        // end.
        if (!platform::ReadFile(handle_, out + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
    }
    return total;
}

std::int64_t THandleStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    auto* in = static_cast<const char*>(buffer);
    while (total < count) {
        platform::DWORD chunk = static_cast<platform::DWORD>(std::min<std::int64_t>(count - total, INT_MAX));
        platform::DWORD done = 0;
        if (!platform::WriteFile(handle_, in + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
    }
    return total;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t position = -1;
    // The origin is passed on as a number, so TSeekOrigin's values have to match the platform's.
    if (!platform::SetFilePointerEx(handle_, offset, &position, static_cast<platform::DWORD>(origin))) return -1;
    return position;
}

void THandleStream::SetSize(std::int64_t size) {
    std::int64_t position = Position();
    int fd = platform::FileDescriptorOf(handle_);
    if (fd < 0 || ::ftruncate(fd, size) != 0)
        throw EStreamError(SysErrorMessage(fd < 0 ? platform::ERROR_INVALID_HANDLE : platform::ErrorFromErrno(errno)));
    // Truncating does not move the file position. Cut to 40 bytes while at 100, the stream goes
    // back to 40; otherwise the next write would leave a gap.
    if (position > size) SetPosition(size);
}

namespace {

platform::HANDLE OpenExistingFile(const std::string& name, std::uint16_t mode) {
    platform::DWORD access = 0;
    // The low two bits choose the access; a value that is neither read nor write opens for both.
    switch (mode & 3) {
        case fmOpenRead: access = platform::GENERIC_READ; break;
        case fmOpenWrite: access = platform::GENERIC_WRITE; break;
        default: access = platform::GENERIC_READ | platform::GENERIC_WRITE; break;
    }
    return platform::CreateFileA(name.c_str(), access, platform::FILE_SHARE_READ, nullptr, platform::OPEN_EXISTING,
                                 platform::FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The count of exceptions in flight is noted so that the destructor can tell a new one from one
// already under way when the stream was made.
TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode)
    : THandleStream(platform::INVALID_HANDLE_VALUE), fileName_(fileName),
      unwindingAtStart_(std::uncaught_exceptions()) {
    if ((mode & 0xFF00) == fmCreate) {
        auto replacement = std::make_unique<TReplacementFile>(fileName);
        if (!replacement->Opened().Written())
            throw EFCreateError("Не удалось создать файл \"" + fileName + "\": " + replacement->Opened().Reason());
        handle_ = replacement->Handle();
        replacement_ = std::move(replacement);
        return;
    }
    handle_ = OpenExistingFile(fileName, mode);
    std::string reason;
    if (handle_ == platform::INVALID_HANDLE_VALUE) {
        reason = SysErrorMessage(platform::GetLastError());
    } else if (platform::GetFileType(handle_) != platform::FILE_TYPE_DISK) {
        // Closed by hand: the constructor is about to throw, and the destructor does not run for
        // an object that was not fully built.
        platform::CloseHandle(handle_);
        handle_ = platform::INVALID_HANDLE_VALUE;
        reason = kNotARegularFile;
    } else {
        return;
    }
    throw EFOpenError("Не удалось открыть файл \"" + fileName + "\": " + reason);
}

// Commits only if no write fell short and no exception raised since construction is unwinding the
// stream. Otherwise replacement_ is destroyed uncommitted and removes its temporary file.
TFileStream::~TFileStream() {
    if (!replacement_) {
        platform::CloseHandle(handle_);
        return;
    }
    // Nothing to report a failure to here: the old file simply stays.
    if (!writeFailed_ && std::uncaught_exceptions() == unwindingAtStart_) replacement_->Commit();
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    const std::int64_t written = THandleStream::Write(buffer, count);
    // Stays set for the stream's life: a later successful write cannot make up for the missing
    // bytes.
    if (written < count) writeFailed_ = true;
    return written;
}
