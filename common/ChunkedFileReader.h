#pragma once
// A regular file read from its start one chunk at a time: a file of any
// length costs one chunk of memory, so a reader can go through all of it
// instead of a first part that fits in memory.

#include "common/FileHelpers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ChunkedFileReader {
public:
    // Reads no more than `limit` bytes of the file.
    ChunkedFileReader(const std::string& fileName, std::size_t chunkBytes, std::uint64_t limit);
    ~ChunkedFileReader();
    ChunkedFileReader(const ChunkedFileReader&) = delete;
    ChunkedFileReader& operator=(const ChunkedFileReader&) = delete;

    // Read while the file opened and every chunk so far came whole; else why
    // the reading stopped, with the system's code in Error.
    FileContents::Outcome Outcome() const { return outcome_; }
    std::uint32_t Error() const { return error_; }
    // What the file held when it was opened; nothing past it is read.
    std::uint64_t Size() const { return size_; }
    // Where reading ends: the file's size or the limit, the smaller.
    std::uint64_t End() const { return end_; }
    // Bytes handed out so far.
    std::uint64_t Offset() const { return offset_; }

    // The next chunk, valid until the next call; empty at the end of the
    // file or the limit, or after a failure.
    std::span<const std::uint8_t> Next();
    // Back to the start of the file.
    void Rewind();

private:
    platform::HANDLE file_ = platform::INVALID_HANDLE_VALUE;
    FileContents::Outcome outcome_ = FileContents::Outcome::CannotOpen;
    std::uint32_t error_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t end_ = 0;
    std::uint64_t offset_ = 0;
    std::vector<std::uint8_t> chunk_;
};
