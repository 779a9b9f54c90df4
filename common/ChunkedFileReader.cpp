/*
 * Hands out a file in pieces through one reused buffer. The constructor opens the file and fixes
 * the end, Next fills the buffer and advances offset_, and Rewind starts over. A failed read sets
 * outcome_, which stops both for good.
 */
#include "common/ChunkedFileReader.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <climits>

ChunkedFileReader::ChunkedFileReader(const std::string& fileName, std::size_t chunkBytes, std::uint64_t limit) {
    const OpenedRegularFile opened = OpenRegularFile(fileName);
    file_ = opened.file;
    outcome_ = opened.outcome;
    error_ = opened.error;
    size_ = opened.size;
    end_ = std::min(size_, limit);
    // No longer than what will be read; INT_MAX keeps each request within a DWORD.
    if (file_ != platform::INVALID_HANDLE_VALUE)
        chunk_.resize(static_cast<std::size_t>(std::min<std::uint64_t>({chunkBytes, end_, INT_MAX})));
}

ChunkedFileReader::~ChunkedFileReader() {
    if (file_ != platform::INVALID_HANDLE_VALUE) platform::CloseHandle(file_);
}

std::span<const std::uint8_t> ChunkedFileReader::Next() {
    if (outcome_ != FileContents::Outcome::Read || offset_ >= end_) return {};
    // With end_ 10 and a 4-byte buffer the calls return 4, 4 and 2 bytes.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_.size(), end_ - offset_));
    std::size_t done = 0;
    while (done < wanted) {
        platform::DWORD got = 0;
        if (!platform::ReadFile(file_, chunk_.data() + done, static_cast<platform::DWORD>(wanted - done), &got,
                                nullptr)) {
            outcome_ = FileContents::Outcome::ReadFailed;
            error_ = platform::GetLastError();
            return {};
        }
        if (got == 0) {
            // Someone shortened the file since it was opened.
            outcome_ = FileContents::Outcome::Changed;
            return {};
        }
        done += got;
    }
    offset_ += done;
    return {chunk_.data(), done};
}

void ChunkedFileReader::Rewind() {
    if (outcome_ != FileContents::Outcome::Read) return;
    // Next reads at the file pointer but finds the end by offset_, so both must go back together.
    platform::SetFilePointerEx(file_, 0, nullptr, platform::FILE_BEGIN);
    offset_ = 0;
}
