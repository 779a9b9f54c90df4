// A spare block goes back to the system once idle for the time asked, not
// before: a block taken again meanwhile still serves the next bitmap.

#include "platform/system/Clock.h"
#include "platform/system/HugePageSpares.h"
#include "platform/system/HugePages.h"
#include "platform/system/HugePagesTesting.h"

#include <sys/mman.h>

#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Above one huge page of 2 MiB, so the block is of the kind that is kept as a spare.
constexpr std::size_t kSpareTestBytes = std::size_t{3} << 20;
constexpr std::uint64_t kSpareTestIdleMs = 200;

// The first page of the block is still mapped in the process.
bool StillMapped(unsigned char* bytes) {
    // mincore writes one byte for each page, here one. The byte itself is not looked at, since a
    // mapped page need not be in memory; only a failure with ENOMEM says that the range is
    // unmapped. The address is never read through, so asking about a block that is gone does no
    // harm.
    std::vector<unsigned char> resident(1);
    return mincore(bytes, 4096, resident.data()) == 0 || errno != ENOMEM;
}

TEST(HugePageSpares, GoBackOnlyOnceIdleForTheTimeAsked) {
    const platform::testing::VirtualClockScope clock;
    // Spares left by other tests go first, or the block could be one of theirs.
    platform::testing::UnmapSpareHugePageBlocks();
    const platform::HugePageBlock block = platform::MapHugePageBlock(kSpareTestBytes);
    ASSERT_NE(block.bytes, nullptr);
    platform::UnmapHugePageBlock(block);
    // One millisecond short: 199 of 200. The later step of 1 reaches the limit exactly, which
    // already counts as idle long enough.
    platform::testing::AdvanceClock(kSpareTestIdleMs - 1);
    platform::GiveBackIdleSpareHugePageBlocks(kSpareTestIdleMs);
    EXPECT_TRUE(StillMapped(block.bytes)) << "a spare went back before it was idle long enough";
    platform::testing::AdvanceClock(1);
    platform::GiveBackIdleSpareHugePageBlocks(kSpareTestIdleMs);
    EXPECT_FALSE(StillMapped(block.bytes)) << "an idle spare stayed mapped";
}

TEST(HugePageSpares, ABlockTakenAgainIsNotGivenBack) {
    const platform::testing::VirtualClockScope clock;
    platform::testing::UnmapSpareHugePageBlocks();
    const platform::HugePageBlock first = platform::MapHugePageBlock(kSpareTestBytes);
    ASSERT_NE(first.bytes, nullptr);
    platform::UnmapHugePageBlock(first);
    platform::testing::AdvanceClock(kSpareTestIdleMs);
    // The spare has been idle for the full time, but it is taken before the idle ones are
    // collected. The collection must leave it alone now that it is in use.
    const platform::HugePageBlock again = platform::MapHugePageBlock(kSpareTestBytes);
    EXPECT_EQ(again.bytes, first.bytes) << "the spare was not handed out again";
    platform::GiveBackIdleSpareHugePageBlocks(kSpareTestIdleMs);
    EXPECT_TRUE(StillMapped(again.bytes));
    platform::UnmapHugePageBlock(again);
    platform::testing::UnmapSpareHugePageBlocks();
}

}  // namespace
