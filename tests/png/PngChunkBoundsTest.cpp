// A chunk's length and the number of chunks are only what the file claims:
// a file past the bounds on the chunks kept is refused before the claim is
// read, in a fresh process that measures the memory and time it took.
#include "PngFixtures.h"

#include "../support/PictureLoadProbe.h"
#include "../support/TempFolder.h"

#include "png/PngPicture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

const std::string OnePixel = Ihdr(1, 1, 8, 2);
const std::string OnePixelData = Chunk("IDAT", Deflate(std::string(4, '\0')));
constexpr std::uint32_t HeaderDataBytes = 13;

// A chunk of `length` zero bytes with its true CRC, built without holding them.
std::uint32_t ZeroChunkCrc(std::string_view type, std::uint64_t length) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    const std::string zeros(1 << 16, '\0');
    for (std::uint64_t left = length; left > 0;) {
        const auto block = std::min<std::uint64_t>(left, zeros.size());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), uInt(block));
        left -= block;
    }
    return std::uint32_t(crc);
}

// The signature and the one-pixel header, then a chunk whose `length` bytes
// are a hole in a sparse file, then `tail`. Only the ends take disk space.
std::string SparseFile(const TempFolder& folder, std::string_view type, std::uint64_t length, const std::string& tail) {
    const std::string head = Signature() + OnePixel + Be32(std::uint32_t(length)) + std::string(type);
    const std::string name = folder.Write("claim.png", head);
    std::filesystem::resize_file(name, head.size() + length);
    std::ofstream(name, std::ios::binary | std::ios::app) << tail;
    return name;
}

PictureLoadCost ProbeSmallPicture(const TempFolder& folder) {
    return ProbePictureLoad(folder.Write("small.png", File({OnePixel, OnePixelData, Iend()})));
}

struct ClaimCase {
    const char* Name;
    const char* Type;
    std::uint64_t Length;
    bool TrueCrc;  // a CRC the data really has, so nothing but the bound refuses it
    bool Loads;
};

const ClaimCase ClaimCases[] = {
    {"an unknown chunk at the bound", "prVt", MaxKeptChunkBytes - HeaderDataBytes, true, true},
    {"a text at the bound", "tEXt", MaxKeptChunkBytes - HeaderDataBytes, true, true},
    {"an unknown chunk one byte past", "prVt", MaxKeptChunkBytes - HeaderDataBytes + 1, true, false},
    {"a chunk claiming 4 GiB", "prVt", 0xFFFFFFFFu, false, false},
    {"a text claiming 2 GiB", "tEXt", 0x80000000u, false, false},
};

TEST(PngChunkBounds, KeptChunksUpToTheBoundLoadAndLargerOnesAreRefusedUnread) {
    TempFolder folder;
    const PictureLoadCost small = ProbeSmallPicture(folder);
    ASSERT_EQ(small.Outcome, "loaded 1x1");
    for (const auto& c : ClaimCases) {
        SCOPED_TRACE(c.Name);
        const std::uint32_t crc = c.TrueCrc ? ZeroChunkCrc(c.Type, c.Length) : 0;
        const std::string name = SparseFile(folder, c.Type, c.Length, Be32(crc) + OnePixelData + Iend());
        const PictureLoadCost cost = ProbePictureLoad(name);
        std::filesystem::remove(name);
        const double growthMiB = cost.PeakMiB - small.PeakMiB;
        std::printf("%s: %s, peak %.1f MiB (%.1f above a 1-pixel picture), %lld ms\n", c.Name, cost.Outcome.c_str(),
                    cost.PeakMiB, growthMiB, cost.Milliseconds);
        if (c.Loads) {
            EXPECT_EQ(cost.Outcome, "loaded 1x1");
            // The chunk's data and, for a text, the text taken from it.
            EXPECT_LT(growthMiB, 4.0 * double(MaxKeptChunkBytes >> 20));
        } else {
            EXPECT_EQ(cost.Outcome, "refused Изображение PNG не прочитано: его блоки, кроме самого изображения, "
                                    "занимают больше 16 МБ.");
            EXPECT_LT(growthMiB, 8.0);
            // Reading the claim took many seconds; a refusal from the length alone, a moment.
            EXPECT_LT(cost.Milliseconds, 3000);
        }
    }
}

// Empty ancillary chunks until the file holds `count` chunks in all.
std::string FileOfChunks(std::size_t count) {
    std::string file = Signature() + OnePixel;
    const std::string empty = Chunk("prVt", "");
    for (std::size_t i = 3; i < count; ++i) file += empty;
    return file + OnePixelData + Iend();
}

TEST(PngChunkBounds, UpToTheMostChunksLoadAndOneMoreIsRefused) {
    TempFolder folder;
    const PictureLoadCost small = ProbeSmallPicture(folder);
    const PictureLoadCost atBound = ProbePictureLoad(folder.Write("most.png", FileOfChunks(MaxPngChunks)));
    EXPECT_EQ(atBound.Outcome, "loaded 1x1");
    const PictureLoadCost past = ProbePictureLoad(folder.Write("past.png", FileOfChunks(MaxPngChunks + 1)));
    EXPECT_EQ(past.Outcome, "refused Изображение PNG не прочитано: в нём больше 4096 блоков.");
    for (const auto* cost : {&atBound, &past}) {
        std::printf("%s: peak %.1f MiB (%.1f above a 1-pixel picture), %lld ms\n", cost->Outcome.c_str(),
                    cost->PeakMiB, cost->PeakMiB - small.PeakMiB, cost->Milliseconds);
        EXPECT_LT(cost->PeakMiB - small.PeakMiB, 8.0);
    }
}

}  // namespace
