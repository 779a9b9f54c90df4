/*
 * Checks a reader that hands out a file in chunks: real files are written to a temporary folder,
 * read to the end and compared byte for byte. An empty chunk ends the reading whether the data ran
 * out or something failed, so the tests look at the outcome as well.
 */
#include "common/ChunkedFileReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every chunk the reader hands out, put together.
std::string ReadAllChunks(ChunkedFileReader& reader) {
    std::string bytes;
    for (auto chunk = reader.Next(); !chunk.empty(); chunk = reader.Next())
        bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    return bytes;
}

}  // namespace

TEST(ChunkedFileReader, HandsOutTheFileUpToTheLimitAndAgainAfterARewind) {
    std::string content(1000, '\0');
    // The values change from byte to byte, so a chunk that is skipped, repeated or out of place
    // shows in the comparison.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    // Chunk sizes that leave a short last chunk (1000 = 15 * 64 + 40), match the file or exceed
    // it; then limits that cut inside a chunk (100 = 64 + 36) or allow nothing.
    const struct {
        std::size_t chunk;
        std::uint64_t limit;
        std::size_t expected;
    } cases[] = {
        {64, 1u << 20, 1000}, {1000, 1u << 20, 1000}, {4096, 1u << 20, 1000}, {3, 1u << 20, 1000},
        {64, 100, 100},       {64, 0, 0},
    };
    TempFolder folder;
    const std::string file = folder.Write("data.bin", content);
    for (const auto& c : cases) {
        ChunkedFileReader reader(file, c.chunk, c.limit);
        ASSERT_EQ(reader.Outcome(), FileContents::Outcome::Read);
        EXPECT_EQ(reader.Size(), content.size());
        EXPECT_EQ(reader.End(), c.expected);
        EXPECT_EQ(ReadAllChunks(reader), content.substr(0, c.expected)) << c.chunk << " " << c.limit;
        EXPECT_EQ(reader.Offset(), c.expected);
        reader.Rewind();
        EXPECT_EQ(ReadAllChunks(reader), content.substr(0, c.expected)) << "after a rewind";
        EXPECT_EQ(reader.Outcome(), FileContents::Outcome::Read);
    }
}

TEST(ChunkedFileReader, AFileShortenedWhileReadStopsAsChanged) {
    TempFolder folder;
    const std::string file = folder.Write("log.bin", std::string(300, 'x'));
    ChunkedFileReader reader(file, 100, 1u << 20);
    EXPECT_EQ(reader.Next().size(), 100u);
    // 50 bytes remain after the first chunk, yet the next call returns none of them.
    std::filesystem::resize_file(file, 150);
    EXPECT_TRUE(reader.Next().empty());
    EXPECT_EQ(reader.Outcome(), FileContents::Outcome::Changed);
    EXPECT_TRUE(reader.Next().empty());
}

TEST(ChunkedFileReader, WhatCannotBeReadSaysWhy) {
    TempFolder folder;
    ChunkedFileReader missing((folder.Path() / "missing.bin").string(), 64, 1u << 20);
    // The failure is already known after construction, before the first read.
    EXPECT_EQ(missing.Outcome(), FileContents::Outcome::CannotOpen);
    EXPECT_NE(missing.Error(), 0u);
    EXPECT_TRUE(missing.Next().empty());
}
