// The font stream's block cache: every read gives the file's own bytes,
// wherever it falls, and reads near earlier ones make no system call.

#include "platform/text/detail/CachedFontStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr unsigned long kStreamTestBlock = CachedFontStream::kBlockBytes;
// More blocks than the stream keeps, and a piece of one at the end.
constexpr unsigned long kStreamTestBlocks = CachedFontStream::kBlocks + 5;

std::string PatternBytesForStreamTest(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Read system calls this process has made so far.
long ReadCallsOfStreamTest() {
    std::ifstream io("/proc/self/io");
    for (std::string field; io >> field;) {
        long value = 0;
        io >> value;
        if (field == "syscr:") return value;
    }
    return -1;
}

std::string ReadThroughStream(FT_Stream stream, unsigned long offset, unsigned long count) {
    std::string got(count, '\0');
    got.resize(stream->read(stream, offset, reinterpret_cast<unsigned char*>(got.data()), count));
    return got;
}

class CachedFontStreamTest : public ::testing::Test {
protected:
    const std::string bytes_ = PatternBytesForStreamTest(kStreamTestBlocks * kStreamTestBlock + 123);
    TempFolder folder_;
    const std::string path_ = folder_.Write("pattern.ttf", bytes_);
};

TEST_F(CachedFontStreamTest, ReadsGiveTheFileBytesWhereverTheyFall) {
    auto cached = CachedFontStream::Open(path_);
    ASSERT_NE(cached, nullptr);
    FT_Stream stream = cached->Stream();
    EXPECT_EQ(stream->size, bytes_.size());
    const unsigned long size = bytes_.size();
    struct Case {
        const char* what;
        unsigned long offset, count;
    };
    const Case cases[] = {
        {"start", 0, 12},
        {"across two blocks", kStreamTestBlock - 5, 10},
        {"a whole block", 2 * kStreamTestBlock, kStreamTestBlock},
        {"a block's length across two", 2 * kStreamTestBlock + 1, kStreamTestBlock},
        {"longer than a block", 100, kStreamTestBlock + 1},
        {"the last bytes", size - 3, 3},
        {"past the end", size - 3, 10},
        {"long, past the end", size - 40, 2 * kStreamTestBlock},
        {"at the end", size, 4},
        {"beyond the end", size + kStreamTestBlock, 4},
    };
    for (const Case& c : cases) {
        const std::string expected = c.offset < size ? bytes_.substr(c.offset, c.count) : std::string();
        EXPECT_EQ(ReadThroughStream(stream, c.offset, c.count), expected) << c.what;
    }
    // Seeks: inside the file or at its end succeed, beyond it fail.
    EXPECT_EQ(stream->read(stream, size, nullptr, 0), 0u);
    EXPECT_NE(stream->read(stream, size + 1, nullptr, 0), 0u);

    // Scattered reads over more blocks than are kept evict and refill them.
    std::mt19937 random(11);
    for (int read = 0; read < 2000; ++read) {
        const unsigned long offset = random() % size;
        const unsigned long count = 1 + random() % 300;
        ASSERT_EQ(ReadThroughStream(stream, offset, count), bytes_.substr(offset, count))
            << "read " << read << " at " << offset;
    }
}

TEST_F(CachedFontStreamTest, ReadsInKeptBlocksMakeNoSystemCall) {
    auto cached = CachedFontStream::Open(path_);
    ASSERT_NE(cached, nullptr);
    FT_Stream stream = cached->Stream();
    for (unsigned long block = 0; block < 5; ++block) ReadThroughStream(stream, block * kStreamTestBlock, 4);
    const long before = ReadCallsOfStreamTest();
    ASSERT_GE(before, 0);
    for (int read = 0; read < 500; ++read) {
        const unsigned long offset = static_cast<unsigned long>(read) * 97 % (5 * kStreamTestBlock);
        ASSERT_EQ(ReadThroughStream(stream, offset, 40), bytes_.substr(offset, 40));
    }
    // A few reads are the probe's own, of /proc.
    EXPECT_LE(ReadCallsOfStreamTest() - before, 5);
}

}  // namespace
}  // namespace platform
