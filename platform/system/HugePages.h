#pragma once
// Huge pages for large buffers: a hint for those about to be filled whole,
// and zeroed blocks for full-window pixel buffers.

#include <cstddef>
#include <cstdint>

namespace platform {

// Asks the system to back the whole pages of [start, start + bytes) with huge
// pages where it hands them out on request: tens of MiB are then made present
// in a few dozen page faults instead of thousands, which was most of the cost
// of first filling such a buffer. Refused, small pages do as before.
void AskForHugePages(void* start, std::size_t bytes);

// The size of one huge page on the machines the program runs on.
inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// The first huge-page boundary at or after `address`.
inline constexpr std::uintptr_t HugePageBoundaryFrom(std::uintptr_t address) {
    return (address + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

// From this size on a block gets a mapping of its own on huge pages: a fresh
// small page costs a page fault each, and a window's buffers made at its first
// paint were thousands of them.
inline constexpr std::size_t kHugePageBlockMinimum = kHugePageSize;

struct HugePageBlock {
    unsigned char* bytes = nullptr;
    std::size_t mapped = 0;
};

// The length mapped for a block of `bytes`: its last part is rounded up to a
// whole huge page when it fills at least half of one, else to small pages.
// The memory rounded up buys time: a fresh small page can cost a tenth of a
// millisecond to fault in, and a window's last rows take hundreds of them,
// where a whole huge page costs a few tenths of one.
std::size_t HugePageBlockLength(std::size_t bytes);

// A block of at least HugePageBlockLength(bytes) (kHugePageBlockMinimum or
// more), starting on a huge-page boundary, its first `bytes` zeroed; null
// bytes when the system refuses. A block given back is kept as a spare (two at
// most, the oldest unmapped first) and handed out again for a request whose
// length it holds with less than a huge page to spare.
HugePageBlock MapHugePageBlock(std::size_t bytes);
void UnmapHugePageBlock(const HugePageBlock& block);

// A new zeroed mapping of `length` bytes (whole small pages) starting on a
// huge-page boundary and asked to be backed by huge pages; null bytes when
// the system refuses. No spare is taken; munmap gives it back.
HugePageBlock MapFreshHugePages(std::size_t length);

// `length` bytes of addresses (whole small pages) from a huge-page boundary,
// not yet readable or writable, asked to be backed by huge pages once made
// so (mprotect): a block that grows into them stays where it is, keeping its
// pages. Null bytes when the system refuses; munmap gives them back.
HugePageBlock ReserveHugePages(std::size_t length);

}  // namespace platform
