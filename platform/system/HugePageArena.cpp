/*
 * Carves zeroed blocks out of one mapping that is made by the first request and can be dropped
 * once nothing is out. A sorted list of free stretches is the only record of what is taken: blocks
 * carry no header, so the caller must hand back the size it asked for. Taking, giving back and
 * releasing hold the same lock, and after a release the next request maps anew.
 */
#include "platform/system/HugePageArena.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

HugePageArena::HugePageArena(std::size_t length) : length_(Rounded(length)) {}

HugePageArena::~HugePageArena() {
    if (base_) munmap(base_, mapped_);
}

// Rounds up to whole alignment units: 100 becomes 163 / 64 * 64 = 128, while 128 stays 128.
std::size_t HugePageArena::Rounded(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

unsigned char* HugePageArena::Take(std::size_t bytes) {
    if (bytes == 0 || bytes > length_) return nullptr;
    const std::size_t wanted = Rounded(bytes);
    std::lock_guard guard(lock_);
    if (!base_) {
        const HugePageBlock block = MapFreshHugePages(length_);
        if (!block.bytes) return nullptr;
        base_ = block.bytes;
        mapped_ = block.mapped;
        free_.assign(1, Stretch{0, length_});
        untouched_ = 0;
    }
    // First fit keeps the blocks low, so the huge page fills from its start.
    const auto fit = std::find_if(free_.begin(), free_.end(), [wanted](const Stretch& s) { return s.length >= wanted; });
    if (fit == free_.end()) return nullptr;
    const std::size_t offset = fit->offset;
    if (fit->length == wanted) {
        free_.erase(fit);
    } else {
        fit->offset += wanted;
        fit->length -= wanted;
    }
    // With untouched_ at 128, a 200-byte block at offset 64 has only its first 64 bytes cleared;
    // the rest is still zero from the fresh mapping.
    unsigned char* block = base_ + offset;
    // Only the part handed out before holds old pixels.
    if (offset < untouched_) std::memset(block, 0, std::min(untouched_ - offset, bytes));
    untouched_ = std::max(untouched_, offset + wanted);
    return block;
}

void HugePageArena::Give(unsigned char* block, std::size_t bytes) {
    if (!block) return;
    std::lock_guard guard(lock_);
    // Rounding the size asked for once more gives the very length Take cut off.
    const Stretch given{static_cast<std::size_t>(block - base_), Rounded(bytes)};
    auto next = std::lower_bound(free_.begin(), free_.end(), given.offset,
                                 [](const Stretch& s, std::size_t offset) { return s.offset < offset; });
    const bool joinsNext = next != free_.end() && given.offset + given.length == next->offset;
    const bool joinsPrevious = next != free_.begin() && std::prev(next)->offset + std::prev(next)->length == given.offset;
    if (joinsPrevious && joinsNext) {
        std::prev(next)->length += given.length + next->length;
        free_.erase(next);
    } else if (joinsPrevious) {
        std::prev(next)->length += given.length;
    } else if (joinsNext) {
        next->offset = given.offset;
        next->length += given.length;
    } else {
        free_.insert(next, given);
    }
}

bool HugePageArena::ReleaseIfIdle() {
    std::lock_guard guard(lock_);
    if (!base_) return true;
    // As neighbours are merged, one stretch of full length means every block is back; with
    // everything handed out the list is empty.
    if (free_.size() != 1 || free_.front().length != length_) return false;
    munmap(base_, mapped_);
    base_ = nullptr;
    mapped_ = 0;
    free_.clear();
    return true;
}

HugePageArena& PixelArena() {
    // Never destroyed: a bitmap freed by another static's destructor at exit
    // still gives its block back here.
    static auto* const arena = new HugePageArena(kHugePageSize);
    return *arena;
}

}  // namespace platform
