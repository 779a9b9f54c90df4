#pragma once
// zlib streams owned by their holders (ended on every path out), and whole
// blocks inflated or deflated in memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>
#include <zlib.h>

class TInflater {
public:
    TInflater();  // raises EPNGZLIBError when zlib cannot start
    ~TInflater() { inflateEnd(&stream_); }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

class TDeflater {
public:
    // Raises EPNGZLIBError for a level zlib refuses. The window, hash table
    // and strategy are zlib's defaults.
    // zlib writes the bare deflate stream; its frame (StreamHeader, then the
    // Adler-32 of the input) is the holder's to write, so that the checksum
    // can be taken faster than zlib's byte loop takes it. The bytes are
    // those zlib would write with the frame.
    explicit TDeflater(int level);
    ~TDeflater() { deflateEnd(&stream_); }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;
    z_stream& Stream() { return stream_; }
    // The two bytes zlib puts before the stream at this level.
    std::array<std::uint8_t, 2> StreamHeader() const;

private:
    z_stream stream_{};
    int level_;
};

struct TZlibBlockResult {
    bool Success = false;
    std::vector<std::uint8_t> Output;
    std::string ErrorText;
};

// A whole zlib stream held in memory; a damaged, cut or dictionary-bound
// stream fails, and so does one that inflates past `mostBytes`.
TZlibBlockResult InflateBuffer(const std::uint8_t* bytes, std::size_t count,
                               std::size_t mostBytes = std::numeric_limits<std::size_t>::max());
TZlibBlockResult DeflateBuffer(const std::uint8_t* bytes, std::size_t count, int level);
