/*
 * Checks that a resizable block keeps its leading bytes while it moves between the heap and a
 * mapping or grows in place. Each Resize takes the new size and how much of the old content to
 * keep. The tests fill the block with a pattern derived from the position and count the bytes that
 * differ afterwards.
 */
#include "platform/system/GrowingBlock.h"
#include "platform/system/HugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// 2 MiB, the step in which the tests measure sizes and alignment.
constexpr std::size_t kGrowingBlockTestHuge = std::size_t{2} << 20;

// The product alone repeats every 256 bytes, which would make all 4 KiB pages identical. The
// second term shifts each page: offset 0 gives 0 and offset 4096 gives 1, so swapped pages are
// noticed.
unsigned char GrowingBlockTestByte(std::size_t at) { return static_cast<unsigned char>(at * 7 + at / 4096); }

void GrowingBlockTestFill(const GrowingBlock& block, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) block.Bytes()[at] = GrowingBlockTestByte(at);
}

// Returns 0 for a length of 0, so a first step that keeps nothing passes.
std::size_t GrowingBlockTestWrong(const GrowingBlock& block, std::size_t bytes) {
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < bytes; ++at) wrong += block.Bytes()[at] != GrowingBlockTestByte(at);
    return wrong;
}

}  // namespace

// Each step keeps what the block held, whether it stays on the heap, leaves
// it for a mapping, grows inside its room or past it, or goes back.
TEST(GrowingBlock, KeepsItsBytesThroughEveryKindOfGrowth) {
    const struct Case {
        const char* what;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"heap to heap", {1000, 64000}},
        {"heap to a mapping", {kGrowingBlockTestHuge - 1, kGrowingBlockTestHuge}},
        {"inside the room", {3 * kGrowingBlockTestHuge, 6 * kGrowingBlockTestHuge, 12 * kGrowingBlockTestHuge}},
        {"past the room", {kGrowingBlockTestHuge, 9 * kGrowingBlockTestHuge}},
        {"uneven sizes", {kGrowingBlockTestHuge + 12345, 5 * kGrowingBlockTestHuge + 77, 30 * kGrowingBlockTestHuge + 1}},
        {"back to the heap", {4 * kGrowingBlockTestHuge, 100000}},
    };
    for (const Case& c : cases) {
        GrowingBlock block;
        std::size_t held = 0;
        for (const std::size_t size : c.sizes) {
            // Shrinking can keep only what still fits: going from 8 MiB to 100000 bytes keeps
            // 100000. The first step keeps 0.
            const std::size_t kept = std::min(held, size);
            block.Resize(size, kept);
            EXPECT_EQ(GrowingBlockTestWrong(block, kept), 0u) << c.what << " at " << size;
            // The new size alone decides where the block lives, so shrinking below the minimum has
            // to bring it back to the heap.
            EXPECT_EQ(block.Mapped(), size >= kHugePageBlockMinimum) << c.what << " at " << size;
            // Fills only the new tail. Rewriting the kept part would hide bytes lost in an earlier
            // step.
            GrowingBlockTestFill(block, kept, size);
            held = size;
        }
    }
}

// A mapping grows where it is while its room holds it: the pages written
// stay present and are neither copied nor made again.
TEST(GrowingBlock, AMappingGrowsInPlaceOnAHugePageBoundary) {
    GrowingBlock block;
    block.Resize(2 * kGrowingBlockTestHuge, 0);
    // Remembered so that the later comparisons can tell growth in place from a move.
    unsigned char* const first = block.Bytes();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % kGrowingBlockTestHuge, 0u);
    GrowingBlockTestFill(block, 0, 2 * kGrowingBlockTestHuge);
    block.Resize(4 * kGrowingBlockTestHuge, 2 * kGrowingBlockTestHuge);
    EXPECT_EQ(block.Bytes(), first);
    GrowingBlockTestFill(block, 2 * kGrowingBlockTestHuge, 4 * kGrowingBlockTestHuge);
    // The block already has the size passed as kept, and those four units are all filled, so the
    // count below covers everything written.
    block.Resize(8 * kGrowingBlockTestHuge, 4 * kGrowingBlockTestHuge);
    EXPECT_EQ(block.Bytes(), first);
    EXPECT_EQ(GrowingBlockTestWrong(block, 4 * kGrowingBlockTestHuge), 0u);
    // Past its room it moves, its bytes with it, to a new boundary.
    block.Resize(20 * kGrowingBlockTestHuge, 4 * kGrowingBlockTestHuge);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Bytes()) % kGrowingBlockTestHuge, 0u);
    EXPECT_EQ(GrowingBlockTestWrong(block, 4 * kGrowingBlockTestHuge), 0u);
    // Writes the very last byte to show that the block is usable up to its full new size.
    block.Bytes()[20 * kGrowingBlockTestHuge - 1] = 1;
}

TEST(GrowingBlock, AnArrayOfValuesKeepsThemAcrossTheStepToAMapping) {
    GrowingArray<double> values;
    constexpr std::size_t kBefore = 1000;
    // Sizes count elements here, not bytes: 2097152 doubles of 8 bytes make 16 MiB, while the
    // first 1000 take only 8000 bytes.
    constexpr std::size_t kAfter = kGrowingBlockTestHuge;  // doubles: 16 MiB
    values.Resize(kBefore, 0);
    for (std::size_t i = 0; i < kBefore; ++i) values[i] = i * 0.25;
    values.Resize(kAfter, kBefore);
    EXPECT_TRUE(values.Mapped());
    // Multiples of 0.25 are exact in a double, so plain equality is enough.
    for (std::size_t i = 0; i < kBefore; ++i) ASSERT_EQ(values[i], i * 0.25) << i;
    values[kAfter - 1] = -1;
    EXPECT_EQ(values.get()[kAfter - 1], -1);
}
