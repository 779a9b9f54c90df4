/*
 * Checks the large blocks that are mapped in 2 MiB huge pages: how their length is rounded, that
 * they start aligned and zeroed, and how blocks given back are kept as spares for later requests.
 * UnmapHugePageBlock may keep a block mapped, so the next MapHugePageBlock of a like size can
 * return the same address. The spares outlive a single test, and the last test reaches such blocks
 * through CreateDIBSection.
 */
#include "platform/gdi/Bitmaps.h"
#include "platform/system/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr std::size_t kHugePageBlocksTestUnit = std::size_t{2} << 20;
constexpr std::size_t kHugePageBlocksTestPage = 4096;

bool HugePageBlocksTestAllZero(const unsigned char* bytes, std::size_t count) {
    return std::all_of(bytes, bytes + count, [](unsigned char byte) { return byte == 0; });
}

}  // namespace

// A last part under half a huge page is rounded up to 4 KiB pages, from half on to a whole huge
// page. The window case is 3214800 bytes: 1117648 lie past the first 2 MiB, more than the half of
// 1048576, so it takes 4 MiB.
TEST(HugePageBlocks, TheirLastPartIsRoundedByHowFullItIs) {
    struct Case {
        std::size_t bytes;
        std::size_t mapped;
    } cases[] = {
        {kHugePageBlocksTestUnit, kHugePageBlocksTestUnit},
        {kHugePageBlocksTestUnit + 1, kHugePageBlocksTestUnit + kHugePageBlocksTestPage},
        // A main window's pixels: the last part over half full takes a whole huge page.
        {1140 * 695 * 4 + 10 * 1140 * 4, 2 * kHugePageBlocksTestUnit},
        {kHugePageBlocksTestUnit + kHugePageBlocksTestUnit / 2, 2 * kHugePageBlocksTestUnit},
        {kHugePageBlocksTestUnit + kHugePageBlocksTestUnit / 2 - 1, kHugePageBlocksTestUnit + kHugePageBlocksTestUnit / 2},
    };
    for (const Case& c : cases) EXPECT_EQ(HugePageBlockLength(c.bytes), c.mapped) << c.bytes;
}

TEST(HugePageBlocks, StartOnAHugePageZeroedAndWritableThroughTheirLength) {
    // The second size is 5 MiB and 3 bytes, which is no multiple of a page.
    for (const std::size_t bytes : {kHugePageBlocksTestUnit, 5 * kHugePageBlocksTestUnit / 2 + 3}) {
        const HugePageBlock block = MapHugePageBlock(bytes);
        ASSERT_NE(block.bytes, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % kHugePageBlocksTestUnit, 0u) << bytes;
        // At least, not exactly: a spare kept from an earlier block may be longer than what was
        // asked for.
        EXPECT_GE(block.mapped, HugePageBlockLength(bytes)) << bytes;
        EXPECT_TRUE(HugePageBlocksTestAllZero(block.bytes, bytes)) << bytes;
        // Fills the whole mapped length, not just the bytes asked for, so a tail that cannot be
        // written would crash here.
        std::memset(block.bytes, 0x5A, block.mapped);
        UnmapHugePageBlock(block);
    }
}

TEST(HugePageBlocks, ABlockGivenBackComesBackZeroedForTheNextOfItsSize) {
    // Two and a half huge pages, 5 MiB.
    const std::size_t bytes = 3 * kHugePageBlocksTestUnit / 2 + kHugePageBlocksTestUnit;
    const HugePageBlock first = MapHugePageBlock(bytes);
    ASSERT_NE(first.bytes, nullptr);
    std::memset(first.bytes, 0xFF, first.mapped);
    UnmapHugePageBlock(first);
    const HugePageBlock again = MapHugePageBlock(bytes);
    // Only the same address shows that the spare was used again; fresh memory from the system
    // would be zero anyway.
    EXPECT_EQ(again.bytes, first.bytes);
    EXPECT_TRUE(HugePageBlocksTestAllZero(again.bytes, bytes));
    UnmapHugePageBlock(again);
}

TEST(HugePageBlocks, ASpareIsNotHandedOutForAMuchSmallerOrALargerBlock) {
    const HugePageBlock large = MapHugePageBlock(3 * kHugePageBlocksTestUnit);
    ASSERT_NE(large.bytes, nullptr);
    UnmapHugePageBlock(large);
    // The spare is 6 MiB: three times what the first request needs, and too short for the 8 MiB of
    // the second.
    const HugePageBlock smaller = MapHugePageBlock(kHugePageBlocksTestUnit);
    const HugePageBlock larger = MapHugePageBlock(4 * kHugePageBlocksTestUnit);
    EXPECT_NE(smaller.bytes, large.bytes);
    EXPECT_NE(larger.bytes, large.bytes);
    EXPECT_EQ(smaller.mapped, kHugePageBlocksTestUnit);
    EXPECT_EQ(larger.mapped, 4 * kHugePageBlocksTestUnit);
    UnmapHugePageBlock(smaller);
    UnmapHugePageBlock(larger);
}

TEST(HugePageBlocks, TheNewestSparesAreKept) {
    const std::size_t bytes = 2 * kHugePageBlocksTestUnit;
    HugePageBlock blocks[3];
    // All three are held at the same time, which gives them different addresses. Given back one by
    // one, a single spare could serve each request in turn.
    for (HugePageBlock& block : blocks) {
        block = MapHugePageBlock(bytes);
        ASSERT_NE(block.bytes, nullptr);
    }
    for (const HugePageBlock& block : blocks) UnmapHugePageBlock(block);
    // The last given back first, then the one before; the oldest was let go.
    const HugePageBlock newest = MapHugePageBlock(bytes);
    const HugePageBlock next = MapHugePageBlock(bytes);
    EXPECT_EQ(newest.bytes, blocks[2].bytes);
    EXPECT_EQ(next.bytes, blocks[1].bytes);
    UnmapHugePageBlock(newest);
    UnmapHugePageBlock(next);
}

TEST(HugePageBlocks, AFullWindowDibSectionStartsZeroedAfterADirtyOneOfItsSizeWasDeleted) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 1140;
    // A negative height puts the top row first. Rows of 32-bit pixels need no padding, so the bits
    // take 1140 * 695 * 4 = 3169200 bytes, more than one huge page.
    info.bmiHeader.biHeight = -695;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::size_t bytes = std::size_t{1140} * 695 * 4;
    void* bits = nullptr;
    HBITMAP dirty = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dirty, nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(HugePageBlocksTestAllZero(static_cast<unsigned char*>(bits), bytes));
    // Dirt for the second section: if it gets the same memory, these bytes must be gone.
    std::memset(bits, 0xC0, bytes);
    DeleteObject(dirty);
    void* freshBits = nullptr;
    HBITMAP fresh = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &freshBits, nullptr, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(HugePageBlocksTestAllZero(static_cast<unsigned char*>(freshBits), bytes));
    DeleteObject(fresh);
}
