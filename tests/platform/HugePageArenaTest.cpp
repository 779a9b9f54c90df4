/*
 * Checks an arena that hands out zeroed, aligned blocks from one stretch of memory, takes them
 * back, joins free neighbours and can be released while no block is out. The tests dirty a block
 * before giving it back, so that a later Take which skipped the clearing would show. Most use an
 * arena of their own; the last goes through BitmapSurface to the shared pixel arena. Give is told
 * the same byte count that Take was asked for.
 */
#include "platform/gdi/BitmapSurface.h"
#include "platform/system/HugePageArena.h"
#include "platform/system/HugePagesTesting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// The arena holds exactly four test blocks, 4 * 16 = 64 units, so the tests can fill it to the
// last byte.
constexpr std::size_t kArenaTestLength = 64 * HugePageArena::kAlignment;
constexpr std::size_t kArenaTestBlock = 16 * HugePageArena::kAlignment;

bool ArenaTestAllZero(const unsigned char* bytes, std::size_t count) {
    return std::all_of(bytes, bytes + count, [](unsigned char byte) { return byte == 0; });
}

}  // namespace

TEST(HugePageArena, BlocksAreZeroedAlignedAndApart) {
    HugePageArena arena(kArenaTestLength);
    struct Taken {
        unsigned char* block;
        std::size_t bytes;
    };
    std::vector<Taken> taken;
    // Odd sizes round up to whole cache lines.
    for (const std::size_t bytes : {std::size_t{1}, kArenaTestBlock - 1, kArenaTestBlock, std::size_t{100}}) {
        // The sizes round up to 1, 16 and 16 units, which leaves 31 of the 64 for the last 100
        // bytes.
        unsigned char* block = arena.Take(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePageArena::kAlignment, 0u) << bytes;
        EXPECT_TRUE(ArenaTestAllZero(block, bytes)) << bytes;
        // The marks run from 1, as the size is read before the push. Zero is left out because an
        // untouched block holds it too.
        std::memset(block, static_cast<int>(taken.size() + 1), bytes);
        taken.push_back({block, bytes});
    }
    // No block was written over by another's fill.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto mark = static_cast<unsigned char>(i + 1);
        EXPECT_TRUE(std::all_of(taken[i].block, taken[i].block + taken[i].bytes,
                                [mark](unsigned char b) { return b == mark; }))
            << i;
    }
}

TEST(HugePageArena, ABlockGivenBackComesBackZeroed) {
    HugePageArena arena(kArenaTestLength);
    unsigned char* first = arena.Take(kArenaTestBlock);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xFF, kArenaTestBlock);
    arena.Give(first, kArenaTestBlock);
    // A larger block over the old one and fresh bytes beyond it.
    unsigned char* again = arena.Take(2 * kArenaTestBlock);
    // The same address proves that the larger block lies over the dirty bytes; at another place
    // the zero check would say nothing about clearing.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(ArenaTestAllZero(again, 2 * kArenaTestBlock));
}

TEST(HugePageArena, RefusesWhatNoFreeStretchHoldsAndJoinsNeighboursGivenBack) {
    HugePageArena arena(kArenaTestLength);
    EXPECT_EQ(arena.Take(kArenaTestLength + 1), nullptr);
    EXPECT_EQ(arena.Take(0), nullptr);
    unsigned char* blocks[4];
    for (unsigned char*& block : blocks) {
        block = arena.Take(kArenaTestBlock);
        ASSERT_NE(block, nullptr);
    }
    // The four blocks fill the arena, so even one byte finds no room.
    EXPECT_EQ(arena.Take(1), nullptr);
    // Given back in an order that joins a stretch on either side.
    struct Step {
        int given;
        std::size_t nowFits;
        std::size_t stillRefused;
    } steps[] = {
        {1, kArenaTestBlock, kArenaTestBlock + 1},
        {3, kArenaTestBlock, kArenaTestBlock + 1},
        {2, 3 * kArenaTestBlock, 3 * kArenaTestBlock + 1},
        {0, kArenaTestLength, kArenaTestLength + 1},
    };
    // After 1 and 3 are back, two stretches of one block each are free, but block 2 parts them, so
    // one byte more than a block is refused. Giving back 2 joins them into three blocks, and 0
    // completes the arena.
    for (const Step& step : steps) {
        arena.Give(blocks[step.given], kArenaTestBlock);
        EXPECT_EQ(arena.Take(step.stillRefused), nullptr) << step.given;
        unsigned char* fits = arena.Take(step.nowFits);
        ASSERT_NE(fits, nullptr) << step.given;
        // Given back at once, so that the next step starts with only the blocks of the steps so
        // far free.
        arena.Give(fits, step.nowFits);
    }
}

TEST(HugePageArena, IsReleasedOnlyWhenNoBlockIsOut) {
    HugePageArena arena(kArenaTestLength);
    // An arena that has handed out nothing counts as idle.
    EXPECT_TRUE(arena.ReleaseIfIdle());
    unsigned char* block = arena.Take(kArenaTestBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x11, kArenaTestBlock);
    EXPECT_FALSE(arena.ReleaseIfIdle());
    arena.Give(block, kArenaTestBlock);
    EXPECT_TRUE(arena.ReleaseIfIdle());
    // A released arena can be used again, and the 0x11 bytes written before the release must not
    // show.
    unsigned char* fresh = arena.Take(kArenaTestBlock);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(ArenaTestAllZero(fresh, kArenaTestBlock));
}

TEST(HugePageArena, ThreadsTakingAndGivingGetBlocksOfTheirOwn) {
    HugePageArena arena(kArenaTestLength);
    constexpr int kThreads = 4, kRounds = 500;
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized. Each thread writes its own element and the
    // counts are read after the joins, so no lock is needed.
    std::vector<int> clashes(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&arena, &clashes, t] {
            const auto mark = static_cast<unsigned char>(t + 1);
            for (int round = 0; round < kRounds; ++round) {
                unsigned char* block = arena.Take(kArenaTestBlock);
                // A refusal is no clash: the round is skipped, and only blocks really handed out
                // are checked.
                if (!block) continue;
                if (!ArenaTestAllZero(block, kArenaTestBlock)) ++clashes[static_cast<std::size_t>(t)];
                std::memset(block, mark, kArenaTestBlock);
                // Another thread's mark in here would mean that two threads hold the same bytes at
                // once.
                if (std::any_of(block, block + kArenaTestBlock, [mark](unsigned char b) { return b != mark; }))
                    ++clashes[static_cast<std::size_t>(t)];
                arena.Give(block, kArenaTestBlock);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(clashes[static_cast<std::size_t>(t)], 0) << t;
    EXPECT_TRUE(arena.ReleaseIfIdle());
}

TEST(HugePageArena, MiddleSizedBitmapsLiveInThePixelArenaAndStartZeroed) {
    platform::testing::UnmapSpareHugePageBlocks();
    struct Case {
        LONG width, height;
        bool pooled;
    } cases[] = {
        {16, 16, false},
        {64, 64, true},
        {290, 625, true},
        // From a huge page's size on a bitmap has a block of its own.
        {1024, 512, false},
    };
    // At 4 bytes a pixel the cases take 1 KiB, 16 KiB, 725000 bytes and exactly 2 MiB. The surface
    // goes at the end of each round, so the second round can meet the dirty memory of the first.
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            auto surface = BitmapSurface::Create(c.width, c.height, 32, true);
            ASSERT_NE(surface, nullptr) << c.width;
            EXPECT_TRUE(ArenaTestAllZero(surface->Bits(), surface->SizeBytes())) << c.width << " round " << round;
            // Left dirty for the next round's bitmap in the same place.
            std::memset(surface->Bits(), 0xC3, surface->SizeBytes());
            // The arena cannot be given back while the bitmap holds a block of it.
            if (c.pooled) {
                EXPECT_FALSE(PixelArena().ReleaseIfIdle()) << c.width;
            }
        }
    }
}
