#include "platform/system/HugePages.h"
#include "platform/system/Clock.h"
#include "platform/system/HugePageArena.h"
#include "platform/system/HugePageSpares.h"
#include "platform/system/HugePagesTesting.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

void AskForHugePages(void* start, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + bytes) / page * page;
    if (first >= end) return;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

namespace {

// Blocks given back are kept for the next ones of about their size (a window
// made again, a buffer remade at its size), which then cost a zero fill
// instead of fresh pages; a few only, so that little memory lies idle.
constexpr std::size_t kHugePagesSpareBlocks = 2;

struct HugePagesSpares {
    std::mutex lock;
    std::array<HugePageBlock, kHugePagesSpareBlocks> blocks{};
    // When each block was given back (GetTickCount64), beside it.
    std::array<std::uint64_t, kHugePagesSpareBlocks> givenBack{};
};

// Never destroyed: a bitmap freed by another static's destructor at exit still
// gives its block back here.
HugePagesSpares& SpareHugePageBlocks() {
    static auto* const spares = new HugePagesSpares;
    return *spares;
}

HugePageBlock TakeSpareHugePageBlock(std::size_t length) {
    HugePagesSpares& spares = SpareHugePageBlocks();
    std::lock_guard guard(spares.lock);
    for (HugePageBlock& spare : spares.blocks) {
        if (spare.bytes && spare.mapped >= length && spare.mapped - length < kHugePageSize) {
            return std::exchange(spare, HugePageBlock{});
        }
    }
    return {};
}

}  // namespace

std::size_t HugePageBlockLength(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t whole = bytes / kHugePageSize * kHugePageSize;
    const std::size_t rest = bytes - whole;
    if (rest >= kHugePageSize / 2) return whole + kHugePageSize;
    return whole + (rest + page - 1) / page * page;
}

HugePageBlock MapHugePageBlock(std::size_t bytes) {
    const std::size_t length = HugePageBlockLength(bytes);
    if (const HugePageBlock spare = TakeSpareHugePageBlock(length); spare.bytes) {
        std::memset(spare.bytes, 0, bytes);
        return spare;
    }
    return MapFreshHugePages(length);
}

namespace {

// A mapping of `length` bytes from a huge-page boundary with the access
// `protection`, asked for huge pages.
HugePageBlock MapFromHugePageBoundary(std::size_t length, int protection, int flags) {
    // Mapped with a huge page's room to spare, then cut to start on a boundary.
    const std::size_t reserved = length + kHugePageSize;
    void* mapping = mmap(nullptr, reserved, protection, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (mapping == MAP_FAILED) return {};
    const auto base = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t start = HugePageBoundaryFrom(base);
    if (start > base) munmap(mapping, start - base);
    const std::uintptr_t end = start + length;
    if (base + reserved > end) munmap(reinterpret_cast<void*>(end), base + reserved - end);
    AskForHugePages(reinterpret_cast<void*>(start), length);
    return {reinterpret_cast<unsigned char*>(start), length};
}

}  // namespace

HugePageBlock MapFreshHugePages(std::size_t length) {
    return MapFromHugePageBoundary(length, PROT_READ | PROT_WRITE, 0);
}

HugePageBlock ReserveHugePages(std::size_t length) {
    return MapFromHugePageBoundary(length, PROT_NONE, MAP_NORESERVE);
}

void UnmapHugePageBlock(const HugePageBlock& block) {
    if (!block.bytes) return;
    HugePageBlock gone = block;
    {
        HugePagesSpares& spares = SpareHugePageBlocks();
        std::lock_guard guard(spares.lock);
        // The newest spare goes first; the oldest makes room for it when all are held.
        auto& blocks = spares.blocks;
        auto slot = std::find_if(blocks.begin(), blocks.end(), [](const HugePageBlock& spare) { return !spare.bytes; });
        if (slot == blocks.end()) slot = blocks.end() - 1;
        std::swap(gone, *slot);
        const auto index = slot - blocks.begin();
        std::rotate(blocks.begin(), slot, slot + 1);
        std::rotate(spares.givenBack.begin(), spares.givenBack.begin() + index, spares.givenBack.begin() + index + 1);
        spares.givenBack.front() = GetTickCount64();
    }
    if (gone.bytes) munmap(gone.bytes, gone.mapped);
}

void GiveBackIdleSpareHugePageBlocks(std::uint64_t idleMs) {
    std::array<HugePageBlock, kHugePagesSpareBlocks> idle{};
    {
        HugePagesSpares& kept = SpareHugePageBlocks();
        std::lock_guard guard(kept.lock);
        const std::uint64_t now = GetTickCount64();
        for (std::size_t i = 0; i < kept.blocks.size(); ++i)
            if (kept.blocks[i].bytes && now - kept.givenBack[i] >= idleMs) idle[i] = std::exchange(kept.blocks[i], {});
    }
    for (const HugePageBlock& spare : idle)
        if (spare.bytes) munmap(spare.bytes, spare.mapped);
}

namespace testing {

void UnmapSpareHugePageBlocks() {
    GiveBackIdleSpareHugePageBlocks(0);
    PixelArena().ReleaseIfIdle();
}

}  // namespace testing
}  // namespace platform
