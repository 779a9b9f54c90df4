#pragma once
// Streams over system file handles: THandleStream over a handle the caller
// keeps, TFileStream over a file it opens and closes.

#include "ui/core/Stream.h"

#include "platform/system/Handles.h"

#include <cstdint>
#include <memory>
#include <string>

class TReplacementFile;

// Open modes; a share mode may be or-ed in and is accepted as the system does.
constexpr std::uint16_t fmCreate = 0xFF00;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareCompat = 0x0000;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

// Why a name that is not a regular file (a pipe, a device) is refused.
inline constexpr const char* kNotARegularFile = "это не обычный файл";

class THandleStream : public TStream {
    DECLARE_CLASS_INFO
public:
    explicit THandleStream(platform::HANDLE handle) : handle_(handle) {}
    platform::HANDLE Handle() const { return handle_; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Raises EStreamError with the system's text when the file cannot change size.
    void SetSize(std::int64_t size) override;

protected:
    platform::HANDLE handle_;
};

class TFileStream : public THandleStream {
    DECLARE_CLASS_INFO
public:
    // Raises EFCreateError "Не удалось создать файл "%s": <reason>" or EFOpenError
    // "Не удалось открыть файл "%s": <reason>"; a name that is not a regular file is
    // refused so, since reading or writing a pipe could wait for ever.
    // Created (fmCreate), the stream writes a new file beside the named one,
    // which takes the named one's place when the stream is freed; a write
    // that failed, an exception that ends the stream or a failure to put the
    // new file in place leaves the old file as it was.
    TFileStream(const std::string& fileName, std::uint16_t mode);
    ~TFileStream() override;
    const std::string& FileName() const { return fileName_; }

    std::int64_t Write(const void* buffer, std::int64_t count) override;

private:
    std::string fileName_;
    std::unique_ptr<TReplacementFile> replacement_;
    bool writeFailed_ = false;
    int unwindingAtStart_;
};
