#include "platform/system/HeapOnHugePages.h"

#include "platform/system/HugePages.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// The stretch asked for huge pages: more than a start's blocks take.
constexpr int kHugeHeapStretch = 16 << 20;
// The huge pages asked for at the stretch's start: what a start's blocks fill
// in every run (4.0 MiB of the heap is resident at rest with huge pages
// refused). The heap past them grows on small pages: asked for huge pages, a
// start reaching a few KiB into a third one made 2 MiB resident, and the
// system's collapsing thread fills any huge page asked for once a page of it
// is written.
constexpr std::size_t kHugeHeapPages = 2;
// The C library's own pad at the heap's top, for the growths after it.
constexpr int kDefaultTopPad = 128 << 10;
// Blocks from this size on get a mapping of their own: where the C library's
// sliding limit ends up once blocks that large are freed.
constexpr int kLargestHeapBlock = 32 << 20;
// The heap's top is given back to the system only past this, so the stretch
// stays: given back and taken again, it would come on small pages.
constexpr int kHeapTrimThreshold = 2 * kLargestHeapBlock;
// Less than a block the C library maps on its own; enough of them outgrow
// the heap's top before its first growth.
constexpr std::size_t kGrowthProbe = std::size_t{64} << 10;
constexpr std::size_t kMostGrowthProbes = 64;
// How far into a block its first byte lies.
constexpr std::uintptr_t kMostBlockHeader = 64;

std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

void PutHeapOnHugePages() {
    static bool done = false;
    if (done) return;
    done = true;
    // mallopt answers 0 where the heap is not the C library's.
    if (mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold) == 0) return;
    // Setting any limit stops the C library's sliding ones; this is where
    // its mapping threshold goes once a block of that size is freed.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    // Probes are taken until one finds the heap's top too small and the heap
    // grows by the stretch.
    mallopt(M_TOP_PAD, kHugeHeapStretch);
    const std::uintptr_t before = Address(sbrk(0));
    std::array<void*, kMostGrowthProbes> probes{};
    for (void*& probe : probes) {
        probe = std::malloc(kGrowthProbe);
        if (Address(sbrk(0)) != before) break;
    }
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const std::uintptr_t end = Address(sbrk(0));
    // The top is the heap's last block, up to the break; only its header is
    // written yet.
    const struct mallinfo2 heap = mallinfo2();
    const std::uintptr_t top = end - heap.keepcost;
    const std::uintptr_t boundary = HugePageBoundaryFrom(top + kMostBlockHeader);
    if (end != before && top > end - heap.arena && boundary < end) {
        // Asked for before the block below writes the top's next header past
        // the boundary: a small page there would keep that huge page's
        // stretch on small pages.
        AskForHugePages(reinterpret_cast<void*>(boundary), std::min(end - boundary, kHugeHeapPages * kHugePageSize));
        // A block from the top up to the boundary, never used and kept for
        // good: the heap's next blocks start on a huge page. Only its header
        // is ever written, so it costs no memory.
        static void* filler = nullptr;
        filler = std::malloc(boundary - top);
        if (Address(filler) < top || Address(filler) > top + kMostBlockHeader) {
            std::free(filler);
            filler = nullptr;
        }
    }
    // Given back below the boundary, where the first small blocks reuse them.
    for (void* probe : probes) std::free(probe);
}

}  // namespace platform
