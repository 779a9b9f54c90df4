#pragma once
// A log file mapped read-only for decoding where it lies: no copy of tens of
// MiB to fill first. A file shortened while it is mapped reads as zeros past
// its new end, and the file says so, instead of the read ending the program.

#include "common/FileHelpers.h"
#include "platform/system/ShortenedFileGuard.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class MappedLogFile {
public:
    explicit MappedLogFile(const std::string& fileName);
    ~MappedLogFile();
    MappedLogFile(const MappedLogFile&) = delete;
    MappedLogFile& operator=(const MappedLogFile&) = delete;

    // Why the file cannot be decoded at all, as far as mapping it tells.
    std::optional<std::string> Refusal() const;
    // Empty unless the file was mapped.
    std::span<const std::uint8_t> Bytes() const { return {mapped_.view, mapped_.size}; }
    // Someone shortened the file since it was mapped and a read went past its new end.
    bool Shortened() const { return guard_ && guard_->Shortened(); }

private:
    std::string fileName_;
    MappedFile mapped_;
    FileContents::Outcome outcome_ = FileContents::Outcome::Read;
    std::optional<platform::ShortenedFileGuard> guard_;
};
